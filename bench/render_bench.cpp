// A full stage frame: 1334 x 750, 300 shapes and 30 text fields of Chinese and pinyin.

#include "runtime/render/Renderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

namespace {

// Draws one fixed scene over and over into a bitmap of the stage's size. The scene is built once,
// before timing, and each pass repaints the bitmap opaque white and renders over it. Two
// benchmarks keep the renderer's text layouts between frames and differ in antialiasing; the third
// clears them before every frame.
std::shared_ptr<rt::DisplayObjectContainer> makeScene()
{
    using Op = rt::PathCommand::Op;
    // The fixed seed gives all three benchmarks the same scene. One more or one fewer draw changes
    // everything placed after it.
    std::mt19937 rng(7);
    const auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto stage = std::make_shared<rt::DisplayObjectContainer>();
    for (int i = 0; i < 300; ++i) {
        auto s = std::make_shared<rt::Shape>();
        const double w = uni(20, 120), h = uni(20, 120);
        const std::uint32_t color = 0xFF000000u | (static_cast<std::uint32_t>(rng()) & 0xFFFFFF);
        switch (i % 4) {
        case 0: s->addRect({0, 0, w, h}, color); break;
        case 1: s->addRect({0, 0, w, h}, color, 12); break;
        case 2: s->addEllipse({0, 0, w, h}, color); break;
        case 3:
            // With h = 100 the outline spans y 25 to 175, so it may reach below the stage although
            // setY() allows for h alone.
            s->addPath({{Op::MoveTo, 0, h},
                        {Op::QuadTo, w / 2, -h / 2, w, h},
                        {Op::CubicTo, w, 2 * h, 0, 2 * h, 0, h},
                        {Op::Close}},
                       color);
            break;
        }
        s->setX(uni(0, 1334 - w));
        s->setY(uni(0, 750 - h));
        // Turns 30 shapes, all plain rectangles or ellipses: a multiple of 10 leaves 0 or 2 when
        // divided by 4.
        if (i % 10 == 0)
            s->setRotation(uni(0, 360));
        stage->addChild(s);
    }
    const char* texts[] = {"拼音 bō pō mō fō", "ā á ǎ à", "ü ǖ ǘ ǚ ǜ", "第一课 声母", "ɑ o e i u ü", "zhī chī shī rì"};
    for (int i = 0; i < 30; ++i) {
        auto t = std::make_shared<rt::TextField>();
        t->setText(texts[i % 6]);
        t->setFontSize(24 + (i % 3) * 6);
        t->setBox(260, 50);
        // Each text comes up five times, always with the same size and alignment since 3 divides
        // 6, and is bold in one of the five.
        t->setBold(i % 5 == 0);
        t->setAlign(static_cast<rt::TextAlign>(i % 3));
        t->setX(uni(0, 1334 - 260));
        t->setY(uni(0, 700));
        stage->addChild(t);
    }
    return stage;
}

void frame(benchmark::State& state, bool antialias)
{
    auto stage = makeScene();
    rt::Renderer renderer(rt::RenderOptions{.antialias = antialias});
    rt::ImageData target{1334, 750, std::vector<std::uint32_t>(1334u * 750u)};
    for (auto _ : state) {
        // Inside the timed loop, so the fill counts towards the frame.
        std::fill(target.pixels.begin(), target.pixels.end(), 0xFFFFFFFFu);
        renderer.render(*stage, target, rt::Matrix::identity());
        benchmark::DoNotOptimize(target.pixels.data());
    }
}

void BM_StageFrame(benchmark::State& state) { frame(state, true); }
void BM_StageFrameNoAntialias(benchmark::State& state) { frame(state, false); }

// The first frame after start-up lays out every text field.
void BM_StageFrameColdText(benchmark::State& state)
{
    auto stage = makeScene();
    rt::Renderer renderer;
    rt::ImageData target{1334, 750, std::vector<std::uint32_t>(1334u * 750u)};
    for (auto _ : state) {
        // Without this, only the first pass would lay out the 30 fields.
        renderer.clearLayoutCache();
        std::fill(target.pixels.begin(), target.pixels.end(), 0xFFFFFFFFu);
        renderer.render(*stage, target, rt::Matrix::identity());
        benchmark::DoNotOptimize(target.pixels.data());
    }
}

} // namespace

BENCHMARK(BM_StageFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFrameNoAntialias)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageFrameColdText)->Unit(benchmark::kMillisecond);
