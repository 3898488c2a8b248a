/*
 * Brings one session up in a fixed order: settings, network client, simulated device, sound and
 * WeChat hooks, the package, and last Main on the stage. A failure along the way fills the
 * caller's error text and returns false, with main_ still null. Callbacks hung on the runtime turn
 * its events into text lines, and these all go through emit to the front end's sink.
 */
#include "app/AppHost.h"

#include "runtime/base/Secrets.h"
#include "runtime/base/Trace.h"
#include "runtime/net/Http.h"
#include "runtime/net/WeChatBridge.h"
#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/scene/Clip.h"
#include "shell/AppSettings.h"
#include "shell/Main.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#ifndef PINYIN_DEFAULT_APP_PACKAGE
#define PINYIN_DEFAULT_APP_PACKAGE "content/app.zip"
#endif

namespace app {

// A variable that is set but empty counts as not set, so the built-in path is used then too.
std::string defaultPackagePath()
{
    if (const char* env = std::getenv("PINYIN_APP_PACKAGE"); env && *env)
        return env;
    return PINYIN_DEFAULT_APP_PACKAGE;
}

AppHost::AppHost(HostOptions options, std::unique_ptr<rt::Clock> clock)
    : options_(std::move(options)), runtime_(std::make_unique<rt::Runtime>(std::move(clock)))
{
}

AppHost::~AppHost()
{
    // Main and its listeners go before the runtime they were made on.
    if (main_ && main_->parent())
        main_->parent()->removeChild(main_);
    // The stage's hold on Main was given up above and this drops the host's own, so Main is let go
    // while runtime_ is still alive.
    main_.reset();
    package_.reset();
    // out_ is declared last and so destroyed before runtime_. A sound notice sent while the
    // runtime goes down would otherwise reach emit with its sink already gone.
    runtime_->sound().setObserver(nullptr);
    rt::setTraceSink(nullptr);
}

// Without a sink the line is dropped, so a front end that wants the lines of start must call
// setTraceOutput first.
void AppHost::emit(const std::string& line) const
{
    if (out_)
        out_(line);
}

// The longer side is the width however the device reports itself: 750 x 1334 gives 1334 here and
// 750 from screenHeight.
int AppHost::screenWidth() const
{
    auto& d = runtime_->device();
    return static_cast<int>(std::max(d.fullScreenWidth(), d.fullScreenHeight()));
}

int AppHost::screenHeight() const
{
    auto& d = runtime_->device();
    return static_cast<int>(std::min(d.fullScreenWidth(), d.fullScreenHeight()));
}

// Each axis scales on its own, so a screen of other proportions stretches the design. On 2668 x
// 1500, the point 667, 375 becomes 1334, 750.
rt::Point AppHost::designToScreen(double x, double y) const
{
    return {x * screenWidth() / 1334.0, y * screenHeight() / 750.0};
}

bool AppHost::start(std::string& error)
{
    rt::Runtime& rt = *runtime_;
    // Installed before anything is loaded, so what the settings code traces is heard as well.
    rt::setTraceSink([this](const std::string& line) { emit("log: " + line); });

    std::string settingsError;
    auto settings = AppSettings::load(options_.settingsFile, &settingsError);
    if (!settings) {
        error = settingsError;
        return false;
    }
    // The command line has the last word over the settings file and the environment.
    nlohmann::json overrides = nlohmann::json::object();
    if (options_.server)
        overrides["server"] = *options_.server;
    if (options_.wechatApi)
        overrides["wechatApi"] = *options_.wechatApi;
    if (!overrides.empty() && !settings->applyJson(overrides, "the command line", &settingsError)) {
        error = settingsError;
        return false;
    }

    // Every transfer of the app goes through this one client.
    rt::HttpClient::of(rt).setTimeoutMs(options_.networkTimeoutMs.value_or(settings->networkTimeout * 1000.0));
    // In virtual time an answer is told whole and in sending order, not as loopback happened to
    // cut and finish the transfers, so a session replays line for line. Real time keeps the
    // real progress.
    if (rt.clock().isVirtual())
        rt::HttpClient::of(rt).simulate({});

    auto& device = rt.device();
    // The size has to be set before the stage is sized below, because screenWidth and screenHeight
    // read it back from the device.
    device.setFullScreenSize(options_.screenWidth, options_.screenHeight);
    device.setManufacturer(options_.manufacturer);
    rt.stage()->setStageSize(screenWidth(), screenHeight());
    rt.random().reseed(options_.seed);
    device.setOpener([this](const std::string& url) { emit("open: " + rt::clip(url)); });

    rt::HttpClient::of(rt).setObserver(
        [this](const std::string& method, const std::string& url, const rt::FormFields& form) {
            // Any value may hold an address with credentials (a guest avatar's, a WeChat avatar's).
            std::string line = "http: " + method + " " + rt::clip(url);
            for (const auto& [name, value] : form)
                line += " " + name + "=" + rt::clip(rt::maskValue(name, value));
            emit(line);
        });

    rt.sound().setObserver([this](const rt::SoundChannel& ch, rt::SoundNotice notice) {
        emit(std::string("sound: ") + rt::SoundMixer::noticeName(notice) + " " + ch.soundName());
    });

    rt::WeChatBridge::Behaviour bridge;
    // A mode that parseMode does not know becomes Absent. parseHostOption reports such a word, but
    // options filled in by code come here unchecked.
    bridge.mode = rt::WeChatBridge::parseMode(options_.wechat).value_or(rt::WeChatBridge::Mode::Absent);
    if (options_.wechatCode)
        bridge.code = *options_.wechatCode;
    rt::WeChatBridge::of(rt)->setBehaviour(bridge);

    const std::string path = options_.packagePath.empty() ? defaultPackagePath() : options_.packagePath;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the app package " + path;
        return false;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto& library = rt::Library::global();
    auto load = rt::loadPackage(std::move(bytes), path, library);
    if (!load) {
        error = load.error;
        return false;
    }
    package_ = load.package;
    library.installSoundResolver(rt.sound());
    rt.setFrameRate(package_->frameRate());

    // Main is built from the root's timeline, so a root of another kind, or a clip without a
    // timeline, ends the start here.
    auto rootClip = std::dynamic_pointer_cast<rt::Clip>(package_->root());
    if (!rootClip || !rootClip->timeline()) {
        error = path + ": the root symbol is not a clip";
        return false;
    }
    // Makes a clip just to read its timeline, and gives null for a name that yields no clip. The
    // library is captured by reference, which stays valid after start returns because the library
    // is the global one.
    auto lookup = [&library](const std::string& name) -> std::shared_ptr<const rt::Timeline> {
        auto clip = library.make<rt::Clip>(name);
        return clip ? clip->timeline() : nullptr;
    };
    // The settings are moved out here, so nothing after this line may read them.
    main_ = Main::create(rootClip->timeline(), rt, library, std::move(*settings), lookup, rt.stage());
    return true;
}

} // namespace app
