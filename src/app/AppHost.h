#pragma once
// Brings the app up on a runtime for a front end: the device as the options simulate it, the
// settings, the WeChat bridge stand-in, the app's own package and Main on the stage. The
// headless runner and the desktop program differ only in the clock they hand in, where input
// comes from and where frames go.

#include "app/HostOptions.h"
#include "runtime/base/Geometry.h"
#include "runtime/scene/Runtime.h"

#include <functional>
#include <memory>
#include <string>

class Main;
namespace rt {
class Package;
}

namespace app {

class AppHost {
public:
    AppHost(HostOptions options, std::unique_ptr<rt::Clock> clock);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    // Where the front end's trace lines go ("log: ...", "http: ...", "open: ...", "exit").
    void setTraceOutput(std::function<void(const std::string&)> out) { out_ = std::move(out); }
    // A trace line of the front end's own (the runner's stall notice).
    void traceLine(const std::string& line) const { emit(line); }

    // Loads the settings and the app package and puts Main on the stage; false with error.
    bool start(std::string& error);

    rt::Runtime& runtime() { return *runtime_; }
    const std::shared_ptr<Main>& main() const { return main_; }

    // Screen size in landscape (larger, smaller) and the mapping of design points onto it.
    int screenWidth() const;
    int screenHeight() const;
    rt::Point designToScreen(double x, double y) const;

private:
    void emit(const std::string& line) const;

    HostOptions options_;
    std::unique_ptr<rt::Runtime> runtime_;
    std::shared_ptr<rt::Package> package_;
    std::shared_ptr<Main> main_;
    std::function<void(const std::string&)> out_;
};

// The app package the build generated, or the one PINYIN_APP_PACKAGE names.
std::string defaultPackagePath();

} // namespace app
