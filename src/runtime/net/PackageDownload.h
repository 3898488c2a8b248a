#pragma once
// Loading a package from a web address: a download with progress, then the bytes opened by the
// package loader.
//
// Sends on itself, from the loop: "httpStatus" (StatusEvent), "progress" (ProgressEvent, the
// bytes of the download; the last one states the total, so it reads 100), then either "complete"
// (package() holds the opened package and its symbols are in the library) or one error:
// "ioError" or "securityError" when the download fails on the way or the address is refused,
// "packageError" (ErrorEvent with the loader's message) when the server answers with an error
// status or the bytes are no package. Opening sends no progress.
//
// cancel() ends a download in progress: nothing more arrives. Dropping the object cancels it too,
// so a loader that was let go costs no more network. Once complete, the package belongs to the
// caller (unload it through package()).

#include "runtime/base/Event.h"
#include "runtime/net/Http.h"
#include "runtime/package/Library.h"
#include "runtime/package/Package.h"

#include <memory>
#include <string>

namespace rt {

class PackageDownload : public EventDispatcher {
public:
    static constexpr const char* PACKAGE_ERROR = "packageError";

    // Starts at once; handlers attached right after the call hear everything.
    PackageDownload(HttpClient& client, const std::string& url, Library& library);
    ~PackageDownload() override;

    const std::string& url() const { return url_; }
    const std::shared_ptr<Package>& package() const { return package_; }
    bool loading() const { return request_ != nullptr; }
    void cancel();

private:
    void onStatus(StatusEvent& e);
    void onProgress(ProgressEvent& e);
    void onComplete(Event& e);
    void onError(ErrorEvent& e);
    void fail(const char* type, const std::string& text);

    std::string url_;
    Library& library_;
    HttpRequestPtr request_;
    std::shared_ptr<Package> package_;
    int status_ = 0;
};

} // namespace rt
