// What the desktop program costs while the child only looks: the app in its window at 1334 x 750
// in real time, the loop and drawing exactly as the program runs them, for a stretch on the
// login screen and one on the course map (lesson 1 glowing). Reported as the share of one core
// the process used (user and system CPU seconds per wall second, from getrusage). Run it under
// Xvfb (DISPLAY set), else SDL's offscreen driver stands in. PINYIN_REST_SECONDS changes the
// stretch (default 10).

#ifdef PINYIN_HAVE_DESKTOP

#include "DesktopBenchSupport.h"
#include "app/AppHost.h"
#include "app/desktop/DesktopFrames.h"
#include "app/desktop/SdlWindow.h"
#include "devserver/ChildServer.h"
#include "runtime/base/Clock.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    const auto secs = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return secs(u.ru_utime) + secs(u.ru_stime);
}

double stretchMs()
{
    const char* s = std::getenv("PINYIN_REST_SECONDS");
    const double v = s && *s ? std::atof(s) : 10.0;
    return (v > 0 ? v : 10.0) * 1000.0;
}

struct DesktopApp {
    fs::path scratch;
    devserver::ChildServer server;
    std::unique_ptr<app::AppHost> host;
    std::unique_ptr<app::SdlWindow> window;
    std::unique_ptr<app::DesktopFrames> frames;
    std::string error;
    bool onMap = false;

    DesktopApp()
    {
        if (!benchsupport::startServer("rest", scratch, server, error))
            return;
        app::HostOptions options;
        options.server = server.address();
        options.wechat = "refuse";
        host = std::make_unique<app::AppHost>(options, std::make_unique<rt::RealClock>());
        auto& rt = host->runtime();
        window = std::make_unique<app::SdlWindow>(rt, 1334, 750, "pinyin rest bench", false);
        if (!window->ok()) {
            error = window->error();
            return;
        }
        rt.addIoSource(window.get());
        if (!host->start(error))
            return;
        frames = std::make_unique<app::DesktopFrames>(rt, *window);
        rt.setDrawHook([this] { frames->drawIfChanged(); });
        rt.runFor(2000); // the login screen settles
    }

    bool toMap()
    {
        if (onMap)
            return true;
        if (!benchsupport::signInAsGuest(*host, scratch, 4000, error))
            return false;
        onMap = true;
        return true;
    }

    ~DesktopApp()
    {
        if (host) {
            host->runtime().setDrawHook(nullptr);
            if (window)
                host->runtime().removeIoSource(window.get());
        }
        frames.reset();
        window.reset();
        host.reset();
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
};

DesktopApp& desktopApp()
{
    static DesktopApp app;
    return app;
}

void measure(benchmark::State& state, DesktopApp& a)
{
    for (auto _ : state) {
        const auto wall0 = std::chrono::steady_clock::now();
        const double cpu0 = cpuSeconds();
        const std::uint64_t drawn0 = a.frames->drawn();
        a.host->runtime().runFor(stretchMs());
        const double cpu = cpuSeconds() - cpu0;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        state.SetIterationTime(wall);
        state.counters["core_percent"] = 100.0 * cpu / wall;
        state.counters["cpu_s"] = cpu;
        state.counters["frames_drawn"] = double(a.frames->drawn() - drawn0);
    }
}

void BM_RestOnLogin(benchmark::State& state)
{
    DesktopApp& a = desktopApp();
    if (!a.error.empty()) {
        state.SkipWithError(a.error.c_str());
        return;
    }
    measure(state, a);
}
BENCHMARK(BM_RestOnLogin)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_RestOnCourseMap(benchmark::State& state)
{
    DesktopApp& a = desktopApp();
    if (!a.error.empty() || !a.toMap()) {
        state.SkipWithError(a.error.c_str());
        return;
    }
    measure(state, a);
}
BENCHMARK(BM_RestOnCourseMap)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

#else

#include <benchmark/benchmark.h>

// Built without SDL: there is no desktop window to rest in.
static void BM_RestOnLogin(benchmark::State& state) { state.SkipWithError("built without SDL"); }
BENCHMARK(BM_RestOnLogin);

#endif
