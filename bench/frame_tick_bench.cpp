// One frame tick of a display tree of 2,000 objects of which 200 clips play, each moving a child
// between two keyframes, with a few every-frame listeners. Target: at most 50 us per tick.

#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Counter : rt::Trackable {
    long frames = 0;
    void onFrame(rt::Event&) { ++frames; }
};

std::shared_ptr<rt::Timeline> movingTimeline()
{
    auto tl = std::make_shared<rt::Timeline>();
    tl->totalFrames = 24;
    tl->autoPlay = true;
    rt::TimelineChild child;
    child.name = "art";
    child.firstFrame = 1;
    child.lastFrame = 24;
    rt::FrameTransform from, to;
    to.x = 100;
    to.rotation = 90;
    child.keyframes = {{1, from, true}, {24, to, false}};
    child.make = [] {
        auto s = std::make_shared<rt::Shape>();
        s->addRect({0, 0, 20, 20}, 0xFF3366CC);
        return s;
    };
    tl->children.push_back(std::move(child));
    return tl;
}

void BM_FrameTick(benchmark::State& state)
{
    rt::Runtime runtime;
    const auto timeline = movingTimeline();
    Counter counter;
    int objects = 0;
    // 20 groups of 50 entries; 10 entries per group are playing clips (each clip with its
    // child makes two objects), the rest are static shapes.
    for (int g = 0; g < 20; ++g) {
        auto group = std::make_shared<rt::DisplayObjectContainer>();
        runtime.stage()->addChild(group);
        ++objects;
        for (int i = 0; i < 90; ++i) {
            if (i % 9 == 0) {
                auto clip = std::make_shared<rt::Clip>(timeline);
                clip->start();
                group->addChild(clip);
                objects += 2;
                if (i == 0)
                    clip->addEventListener(rt::Event::ENTER_FRAME, &counter, &Counter::onFrame);
            } else {
                auto s = std::make_shared<rt::Shape>();
                s->addRect({0, 0, 10, 10}, 0xFF000000);
                s->setX(i);
                group->addChild(s);
                ++objects;
            }
        }
    }
    const auto before = runtime.frameCount();
    for (auto _ : state)
        runtime.step();
    state.counters["objects"] = objects;
    state.counters["ticks_per_step"] = static_cast<double>(runtime.frameCount() - before) /
                                       static_cast<double>(state.iterations());
    benchmark::DoNotOptimize(counter.frames);
}
BENCHMARK(BM_FrameTick)->Unit(benchmark::kMicrosecond);

} // namespace
