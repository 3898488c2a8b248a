/*
 * Downloads one package and shows its root inside an inner container, reporting progress,
 * completion and failure as events on itself. Play_init() creates the container and the download,
 * whose events then drive the rest. A non-null loader_ marks a load as started, and
 * removeChild_loader() undoes everything and clears it. The handlers rely on that to ignore a
 * completion that arrives after removal.
 */
#include "player/LoaderExample.h"

#include "activity/CustomEvent.h"
#include "player/ProgressValue.h"
#include "runtime/base/Secrets.h"
#include "runtime/base/Trace.h"
#include "runtime/net/Http.h"
#include "runtime/net/PackageDownload.h"
#include "runtime/package/Package.h"
#include "runtime/scene/Runtime.h"

LoaderExample::LoaderExample(rt::Runtime& runtime, rt::Library& library) : runtime_(runtime), library_(library)
{
    setName("LoaderExample");
    addEventListener(rt::Event::REMOVED_FROM_STAGE, this, &LoaderExample::onRemovedFromStage);
}

LoaderExample::~LoaderExample()
{
    // After removeChild_loader() both pointers are already null; these checks cover a loader
    // destroyed without that call.
    if (download_)
        download_->cancel();
    if (package_)
        package_->unload();
}

void LoaderExample::Play_init()
{
    if (loader_) {
        rt::trace("LoaderExample: a container loads one package only");
        return;
    }
    // The address is moved out of url even when it is refused below, so another attempt needs url
    // set again.
    source_ = url;
    url.clear();
    if (!rt::isWebUrl(source_)) {
        rt::trace("LoaderExample: not a web address, not loaded: " + rt::clip(source_));
        fail("not a web address");
        return;
    }
    loader_ = std::make_shared<rt::DisplayObjectContainer>();
    loader_->setName("loader");
    download_ = std::make_shared<rt::PackageDownload>(rt::HttpClient::of(runtime_), source_, library_);
    // The listeners are attached before control returns to the caller, and the three kinds of
    // failure share one handler.
    download_->addEventListener(rt::Event::HTTP_STATUS, this, &LoaderExample::onStatus);
    download_->addEventListener(rt::Event::PROGRESS, this, &LoaderExample::onProgress);
    download_->addEventListener(rt::Event::COMPLETE, this, &LoaderExample::onComplete);
    download_->addEventListener(rt::Event::IO_ERROR, this, &LoaderExample::onError);
    download_->addEventListener(rt::Event::SECURITY_ERROR, this, &LoaderExample::onError);
    download_->addEventListener(rt::PackageDownload::PACKAGE_ERROR, this, &LoaderExample::onError);
    addChild(loader_);
}

// Kept for onProgress(), which must tell the body of an error answer from package data. Until a
// status arrives it is 0, which counts as no error.
void LoaderExample::onStatus(rt::StatusEvent& e) { status_ = e.status; }

void LoaderExample::onProgress(rt::ProgressEvent& e)
{
    // The body of an error answer is no package: a failed load moves no progress.
    if (status_ >= 400)
        return;
    CustomEvent out(CustomEvent::PERCENTAGE);
    out.setMydata(loading::progressValue(e.bytesLoaded, e.bytesTotal));
    dispatchEvent(out);
}

void LoaderExample::onComplete(rt::Event&)
{
    // Both are null once removeChild_loader() has run.
    if (!download_ || !loader_)
        return;
    package_ = download_->package();
    rt::DisplayObjectPtr root = package_ ? package_->root() : nullptr;
    if (!root) {
        rt::trace("LoaderExample: " + rt::clip(source_) + ": the package has no root");
        fail("the package has no root");
        return;
    }
    // The root joins the tree before the notice goes out, so a listener finds it already in place.
    // Nothing is touched after the dispatch, which lets a listener remove the loader from its
    // handler.
    loader_->addChild(root);
    CustomEvent out(CustomEvent::_SWF);
    out.setMydata(root);
    dispatchEvent(out);
}

void LoaderExample::onError(rt::ErrorEvent& e)
{
    rt::trace("LoaderExample: " + rt::clip(source_) + ": " + e.type + ": " + rt::clip(e.text));
    // Whatever the original type, listeners receive an IO_ERROR; the type itself is only in the
    // log line.
    fail(e.text);
}

void LoaderExample::fail(const std::string& why)
{
    rt::ErrorEvent out(rt::Event::IO_ERROR, why);
    dispatchEvent(out);
}

void LoaderExample::onRemovedFromStage(rt::Event& e)
{
    // Only our own removal counts; the package's children leaving the stage with us do not.
    if (e.target == this)
        removeChild_loader();
}

void LoaderExample::removeChild_loader()
{
    // Makes repeated calls harmless, including the one that follows when an owner unloads first
    // and then takes the container off the screen.
    if (!loader_)
        return;
    if (download_) {
        download_->cancel();
        download_.reset();
    }
    if (package_) {
        package_->unload();
        package_.reset();
    }
    // Moving the pointer out empties loader_ before removeChild() can trigger any listener, so a
    // nested call returns at the check above, while held keeps the container alive until the end.
    auto held = std::move(loader_);
    removeChild(held);
}
