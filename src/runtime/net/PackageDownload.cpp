#include "runtime/net/PackageDownload.h"

#include "runtime/base/Secrets.h"

#include <vector>

namespace rt {

PackageDownload::PackageDownload(HttpClient& client, const std::string& url, Library& library)
    : url_(url), library_(library), request_(client.download(url))
{
    request_->addEventListener(Event::HTTP_STATUS, this, &PackageDownload::onStatus);
    request_->addEventListener(Event::PROGRESS, this, &PackageDownload::onProgress);
    request_->addEventListener(Event::COMPLETE, this, &PackageDownload::onComplete);
    request_->addEventListener(Event::IO_ERROR, this, &PackageDownload::onError);
    request_->addEventListener(Event::SECURITY_ERROR, this, &PackageDownload::onError);
}

PackageDownload::~PackageDownload() { cancel(); }

void PackageDownload::cancel()
{
    if (!request_)
        return;
    request_->cancel();
    request_.reset();
}

void PackageDownload::onStatus(StatusEvent& e)
{
    status_ = e.status;
    StatusEvent out(Event::HTTP_STATUS, e.status);
    dispatchEvent(out);
}

void PackageDownload::onProgress(ProgressEvent& e)
{
    ProgressEvent out(Event::PROGRESS, e.bytesLoaded, e.bytesTotal);
    dispatchEvent(out);
}

void PackageDownload::onComplete(Event&)
{
    if (!request_)
        return;
    HttpRequestPtr req = std::move(request_);
    // An error page is no package, whatever its bytes.
    if (status_ >= 400) {
        fail(PACKAGE_ERROR, maskUrl(url_) + ": the server answered with status " + std::to_string(status_));
        return;
    }
    const std::string& bytes = req->bytes();
    PackageLoad load = loadPackage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), maskUrl(url_), library_);
    if (!load) {
        fail(PACKAGE_ERROR, load.error);
        return;
    }
    package_ = std::move(load.package);
    Event out(Event::COMPLETE);
    dispatchEvent(out);
}

void PackageDownload::onError(ErrorEvent& e)
{
    if (!request_)
        return;
    request_.reset();
    fail(e.type == Event::SECURITY_ERROR ? Event::SECURITY_ERROR : Event::IO_ERROR, e.text);
}

void PackageDownload::fail(const char* type, const std::string& text)
{
    ErrorEvent out(type, text);
    dispatchEvent(out);
}

} // namespace rt
