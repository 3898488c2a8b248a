#pragma once
// The activity package loader: a display container that loads one letter, writing, review or
// game package and shows it inside itself, at its origin and unscaled.
//
// Notices on itself (CustomEvent):
//   "percentage": mydata an int 0 to 100 (loading::progressValue), once per arrival of data;
//   "sendswf":    mydata the package root (rt::DisplayObjectPtr), once the package has loaded;
//   "ioError":    (rt::ErrorEvent) the load failed (no web address, unreachable, an error status,
//                 bytes that are no package); nothing follows it.
// A failed load leaves the container as it was; the debug log gets one line. Nothing retries.
//
// removeChild_loader() ends a load in progress (nothing more is sent) or unloads the package
// (its clips and sounds stop and its tree goes); taking the container off the screen does the
// same. A container holds one package in its life; a new package gets a new container.

#include "runtime/base/Event.h"
#include "runtime/scene/DisplayObject.h"

#include <memory>
#include <string>

namespace rt {
class Library;
class Package;
class PackageDownload;
class Runtime;
} // namespace rt

class LoaderExample : public rt::DisplayObjectContainer {
public:
    // Downloads on the runtime's HTTP client; the package joins library.
    LoaderExample(rt::Runtime& runtime, rt::Library& library);
    ~LoaderExample() override;

    std::string url; // set before Play_init; the empty text once the load has started

    // The content loader: holds the package while it loads and once loaded; a child of this
    // container; empty before Play_init and after unloading.
    const std::shared_ptr<rt::DisplayObjectContainer>& loader() const { return loader_; }
    const std::shared_ptr<rt::Package>& package() const { return package_; }

    // Starts loading the package at `url` and returns at once.
    void Play_init();
    void removeChild_loader();

    void onStatus(rt::StatusEvent& e);
    void onProgress(rt::ProgressEvent& e);
    void onComplete(rt::Event& e);
    void onError(rt::ErrorEvent& e);
    void onRemovedFromStage(rt::Event& e);

private:
    void fail(const std::string& why);

    rt::Runtime& runtime_;
    rt::Library& library_;
    std::string source_; // the address being loaded, for the debug log
    std::shared_ptr<rt::DisplayObjectContainer> loader_;
    std::shared_ptr<rt::PackageDownload> download_;
    std::shared_ptr<rt::Package> package_;
    int status_ = 0; // of the answer, once its status line is in
};
