#pragma once
// The story package loader: downloads one story package as bytes, opens it, and hands its root
// clip over. It is never shown itself; the lesson player puts the clip where it wants it.
//
// Notices on itself (CustomEvent):
//   "percentage":      mydata an int 0 to 100 (loading::progressValue), once per arrival of data;
//   "Firstletter_swf": mydata the root clip (rt::DisplayObjectPtr), once the bytes are open and
//                      the root is a timeline clip;
//   "ioError" (rt::ErrorEvent): the story cannot be had (the download failed, or the bytes are
//                      no story); nothing follows it.
// The start of the download, its HTTP status, each arrival's two byte counts and every failure go
// to the debug log. An address that is not a web address is not loaded (and fails).
//
// No unload and no cancel of its own: dropping the loader stops its download, so a lesson that
// was left never gets its story.

#include "runtime/base/Event.h"

#include <memory>
#include <string>

namespace rt {
class Library;
class Package;
class PackageDownload;
class Runtime;
} // namespace rt

class URLLoaderExample : public rt::EventDispatcher {
public:
    // Downloads on the runtime's HTTP client; the package joins library.
    URLLoaderExample(rt::Runtime& runtime, rt::Library& library);
    ~URLLoaderExample() override;

    std::string url; // set before Play_init

    void Play_init();

    void onStatus(rt::StatusEvent& e);
    void onProgress(rt::ProgressEvent& e);
    void onComplete(rt::Event& e);
    void onError(rt::ErrorEvent& e);

private:
    void fail(const std::string& why);

    rt::Runtime& runtime_;
    rt::Library& library_;
    std::string source_;
    std::shared_ptr<rt::PackageDownload> download_;
    // The opened package; its root belongs to the lesson player once handed over.
    std::shared_ptr<rt::Package> package_;
};
