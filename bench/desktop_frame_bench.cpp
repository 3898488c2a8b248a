// One frame of the course map at 1334 x 750 on the desktop, whole or only where the glow changed
// it: the stage drawn by the shared renderer straight into the window's buffer and shown through
// SdlWindow. Under X when DISPLAY is set (run it under Xvfb), else on SDL's offscreen video
// driver. The course map is the guest's, reached through the development server with the app's
// own package, as a child would reach it.

#ifdef PINYIN_HAVE_DESKTOP

#include "DesktopBenchSupport.h"
#include "app/AppHost.h"
#include "app/desktop/SdlWindow.h"
#include "devserver/ChildServer.h"
#include "runtime/base/Clock.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

namespace fs = std::filesystem;

namespace {

struct CourseMap {
    fs::path scratch;
    devserver::ChildServer server;
    std::unique_ptr<app::AppHost> host;
    std::unique_ptr<app::SdlWindow> window;
    rt::Renderer renderer;
    std::string error;

    CourseMap()
    {
        if (!benchsupport::startServer("frame", scratch, server, error))
            return;
        app::HostOptions options;
        options.server = server.address();
        options.wechat = "refuse";
        host = std::make_unique<app::AppHost>(options, std::make_unique<rt::VirtualClock>());
        if (!host->start(error))
            return;
        if (!benchsupport::signInAsGuest(*host, scratch, 3000, error))
            return;
        window = std::make_unique<app::SdlWindow>(host->runtime(), 1334, 750, "pinyin frame bench", false);
        if (!window->ok())
            error = window->error();
    }

    ~CourseMap()
    {
        window.reset();
        host.reset();
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
};

CourseMap& courseMap()
{
    static CourseMap map;
    return map;
}

// The same picture again: drawing and showing, nothing else.
void BM_CourseMapFrame(benchmark::State& state)
{
    CourseMap& m = courseMap();
    if (!m.error.empty()) {
        state.SkipWithError(m.error.c_str());
        return;
    }
    const auto& stage = *m.host->runtime().stage();
    for (auto _ : state)
        m.window->present(m.renderer, stage);
}
BENCHMARK(BM_CourseMapFrame)->Unit(benchmark::kMillisecond);

// As the map is seen: lesson 1's glow moves on a frame between pictures (the tick is not timed).
void BM_CourseMapFrameWithGlow(benchmark::State& state)
{
    CourseMap& m = courseMap();
    if (!m.error.empty()) {
        state.SkipWithError(m.error.c_str());
        return;
    }
    auto& rt = m.host->runtime();
    for (auto _ : state) {
        state.PauseTiming();
        rt.runFor(1000.0 / rt.frameRate());
        state.ResumeTiming();
        m.window->present(m.renderer, *rt.stage());
    }
}
BENCHMARK(BM_CourseMapFrameWithGlow)->Unit(benchmark::kMillisecond);

// The same, drawing only what the glow damaged, as the desktop program does: the damage walk,
// the redraw of the damaged areas and showing just them (area: pixels redrawn per frame).
void BM_CourseMapGlowDamagedFrame(benchmark::State& state)
{
    CourseMap& m = courseMap();
    if (!m.error.empty()) {
        state.SkipWithError(m.error.c_str());
        return;
    }
    auto& rt = m.host->runtime();
    rt::DamageTracker damage;
    const auto& stage = *rt.stage();
    m.window->present(m.renderer, stage);
    damage.collect(stage, m.window->baseFor(stage), m.window->width(), m.window->height());
    double pixels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        rt.runFor(1000.0 / rt.frameRate());
        state.ResumeTiming();
        const auto areas = damage.collect(stage, m.window->baseFor(stage), m.window->width(), m.window->height());
        m.window->present(m.renderer, stage, areas);
        for (const rt::Rect& r : areas)
            pixels += r.width * r.height;
    }
    state.counters["area"] = benchmark::Counter(pixels, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CourseMapGlowDamagedFrame)->Unit(benchmark::kMillisecond);

// Drawing alone, into an image of the frame's size, for comparison with the two above.
void BM_CourseMapDrawOnly(benchmark::State& state)
{
    CourseMap& m = courseMap();
    if (!m.error.empty()) {
        state.SkipWithError(m.error.c_str());
        return;
    }
    const auto& stage = *m.host->runtime().stage();
    rt::ImageData frame;
    frame.width = 1334;
    frame.height = 750;
    frame.pixels.assign(1334u * 750u, 0xFFFFFFFFu);
    for (auto _ : state)
        m.renderer.render(stage, frame, stage.concatenatedMatrix());
}
BENCHMARK(BM_CourseMapDrawOnly)->Unit(benchmark::kMillisecond);

} // namespace

#else

#include <benchmark/benchmark.h>

// Built without SDL: there is no desktop window to draw into.
static void BM_CourseMapFrame(benchmark::State& state) { state.SkipWithError("built without SDL"); }
BENCHMARK(BM_CourseMapFrame);

#endif
