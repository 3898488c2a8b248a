#pragma once
// Facts and services of the device the app runs on: full-screen size, manufacturer text, resize
// notices, keep-awake, a cancelable exit, opening a URL in the browser, and the request to release
// unreferenced objects at once. On the desktop and in tests they are settings and records.

#include "runtime/base/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace rt {

class Runtime;

class Device : public EventDispatcher {
public:
    explicit Device(Runtime& rt) : runtime_(rt) {}

    double fullScreenWidth() const { return fullWidth_; }
    double fullScreenHeight() const { return fullHeight_; }
    void setFullScreenSize(double w, double h)
    {
        fullWidth_ = w;
        fullHeight_ = h;
    }
    const std::string& manufacturer() const { return manufacturer_; }
    void setManufacturer(std::string m) { manufacturer_ = std::move(m); }

    // Sets the full-screen size and the stage size, then sends "resize" on the stage.
    void resize(double w, double h);

    bool keepAwake() const { return keepAwake_; }
    void setKeepAwake(bool on) { keepAwake_ = on; }

    // Sends a cancelable "exiting" on the device; unless a listener prevents it, the run ends.
    void requestExit();
    bool exited() const { return exited_; }

    // Opens the address in the browser (the front end's opener; recorded for tests).
    void openURL(const std::string& url);
    const std::vector<std::string>& openedURLs() const { return opened_; }
    void setOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

    // Release of unreferenced objects: shared ownership already frees them, so it is only counted.
    void requestGc() { ++gcRequests_; }
    int gcRequests() const { return gcRequests_; }

private:
    Runtime& runtime_;
    double fullWidth_ = 1334;
    double fullHeight_ = 750;
    std::string manufacturer_ = "Android";
    bool keepAwake_ = false;
    bool exited_ = false;
    std::vector<std::string> opened_;
    std::function<void(const std::string&)> opener_;
    int gcRequests_ = 0;
};

} // namespace rt
