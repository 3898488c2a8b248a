#include "player/URLLoaderExample.h"

#include "activity/CustomEvent.h"
#include "player/ProgressValue.h"
#include "runtime/base/Secrets.h"
#include "runtime/base/Trace.h"
#include "runtime/net/Http.h"
#include "runtime/net/PackageDownload.h"
#include "runtime/package/Package.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Runtime.h"

namespace {

std::string count(double bytes) { return std::to_string(static_cast<long long>(bytes)); }

} // namespace

URLLoaderExample::URLLoaderExample(rt::Runtime& runtime, rt::Library& library) : runtime_(runtime), library_(library) {}

URLLoaderExample::~URLLoaderExample() = default;

void URLLoaderExample::Play_init()
{
    if (download_)
        return; // one loader serves one story
    source_ = url;
    if (!rt::isWebUrl(source_)) {
        rt::trace("Unable to load requested document.");
        rt::trace("URLLoaderExample: not loaded: " + rt::clip(source_));
        fail("not loaded");
        return;
    }
    rt::trace("URLLoaderExample: load " + rt::clip(source_));
    download_ = std::make_shared<rt::PackageDownload>(rt::HttpClient::of(runtime_), source_, library_);
    download_->addEventListener(rt::Event::HTTP_STATUS, this, &URLLoaderExample::onStatus);
    download_->addEventListener(rt::Event::PROGRESS, this, &URLLoaderExample::onProgress);
    download_->addEventListener(rt::Event::COMPLETE, this, &URLLoaderExample::onComplete);
    download_->addEventListener(rt::Event::IO_ERROR, this, &URLLoaderExample::onError);
    download_->addEventListener(rt::Event::SECURITY_ERROR, this, &URLLoaderExample::onError);
    download_->addEventListener(rt::PackageDownload::PACKAGE_ERROR, this, &URLLoaderExample::onError);
}

void URLLoaderExample::onStatus(rt::StatusEvent& e)
{
    rt::trace("URLLoaderExample: status " + std::to_string(e.status));
}

void URLLoaderExample::onProgress(rt::ProgressEvent& e)
{
    rt::trace("URLLoaderExample: " + count(e.bytesLoaded) + " / " + (e.bytesTotal ? count(*e.bytesTotal) : "?"));
    CustomEvent out(CustomEvent::PERCENTAGE);
    out.setMydata(loading::progressValue(e.bytesLoaded, e.bytesTotal));
    dispatchEvent(out);
}

void URLLoaderExample::onComplete(rt::Event&)
{
    if (!download_)
        return;
    package_ = download_->package();
    rt::DisplayObjectPtr root = package_ ? package_->root() : nullptr;
    if (!std::dynamic_pointer_cast<rt::Clip>(root)) {
        rt::trace("URLLoaderExample: " + rt::clip(source_) + ": the package's root is no timeline clip");
        fail("the package's root is no timeline clip");
        return;
    }
    CustomEvent out(CustomEvent::FIRSTLETTER_SWF);
    out.setMydata(root);
    dispatchEvent(out);
}

void URLLoaderExample::onError(rt::ErrorEvent& e)
{
    rt::trace("URLLoaderExample: " + rt::clip(source_) + ": " + e.type + ": " + rt::clip(e.text));
    fail(e.text);
}

void URLLoaderExample::fail(const std::string& why)
{
    rt::ErrorEvent out(rt::Event::IO_ERROR, why);
    dispatchEvent(out);
}
