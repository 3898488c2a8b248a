// A press dispatched through the input router over 500 shapes: the hit search runs from the top
// shape down to the one at the bottom under the point, then the press bubbles to the stage.
// Target: at most 20 us per press.

#include "runtime/scene/Graphics.h"
#include "runtime/scene/Input.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Counter : rt::Trackable {
    long presses = 0;
    void onPress(rt::Event&) { ++presses; }
};

// The bottom button lies under the press; the 499 above it are near it but not under it,
// a mix of rectangles, rounded rectangles, ellipses and curved paths, each in its own clip.
std::shared_ptr<rt::Stage> makeStage(Counter& counter)
{
    using Op = rt::PathCommand::Op;
    auto stage = std::make_shared<rt::Stage>();
    for (int i = 0; i < 500; ++i) {
        auto button = std::make_shared<rt::DisplayObjectContainer>();
        auto s = std::make_shared<rt::Shape>();
        switch (i % 4) {
        case 0: s->addRect({0, 0, 60, 40}, 0xFF336699); break;
        case 1: s->addRect({0, 0, 60, 40}, 0xFF336699, 12); break;
        case 2: s->addEllipse({0, 0, 60, 40}, 0xFF336699); break;
        default:
            s->addPath({{Op::MoveTo, 0, 40}, {Op::QuadTo, 30, -20, 60, 40}, {Op::CubicTo, 40, 60, 20, 60, 0, 40}},
                       0xFF336699);
        }
        button->addChild(s);
        if (i == 0) {
            button->setX(500);
            button->setY(300);
            button->addEventListener("mouseDown", &counter, &Counter::onPress);
        } else {
            // Around the press point, so bounds checks alone do not always reject them.
            button->setX(440 + (i % 10) * 4.0);
            button->setY(250 + (i % 7) * 3.0);
            button->setRotation(i % 3 == 0 ? 30 : 0);
            if (i % 2 == 0)
                s->setY(-60);
        }
        stage->addChild(button);
    }
    stage->addEventListener("mouseDown", &counter, &Counter::onPress);
    return stage;
}

constexpr rt::PointerInput kPress{rt::PointerInput::Kind::Down, 530, 320, 0};

void BM_PressOver500Shapes(benchmark::State& state)
{
    Counter counter;
    auto stage = makeStage(counter);
    rt::InputRouter router{stage};
    const rt::PointerInput press = kPress;
    for (auto _ : state)
        router.handle(press);
    benchmark::DoNotOptimize(counter.presses);
    state.counters["presses_heard"] = static_cast<double>(counter.presses) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PressOver500Shapes)->Unit(benchmark::kMicrosecond);

// The search alone, without the dispatch.
void BM_SearchOver500Shapes(benchmark::State& state)
{
    Counter counter;
    auto stage = makeStage(counter);
    for (auto _ : state)
        benchmark::DoNotOptimize(stage->objectUnderPoint({kPress.x, kPress.y}, true));
}
BENCHMARK(BM_SearchOver500Shapes)->Unit(benchmark::kMicrosecond);

} // namespace
