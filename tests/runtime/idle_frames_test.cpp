// Skipping idle frames: the loop does not wake for a frame in which nothing can happen, and
// every other frame comes exactly when it would without skipping. Each case plays the same
// story twice, with skipping off and on, and the logs must be equal.

#include "LoopSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace rt {
namespace {

using looptest::at;
using looptest::Log;
using looptest::playingClip;
using looptest::useSounds;
using looptest::VirtualLoop;

// Logs the target's x at each drawing where it differs from the last one logged.
void logChangesWhenDrawn(Runtime& rt, Log& log, const std::shared_ptr<DisplayObject>& target)
{
    auto last = std::make_shared<double>(target->x());
    rt.setDrawHook([&rt, &log, target, last] {
        if (target->x() != *last)
            log.add(at(rt, "drawn x " + std::to_string(target->x())));
        *last = target->x();
    });
}

struct Story {
    const char* name;
    // Sets things up at time 0 and logs what it sees; the loop then runs for 3 s.
    std::function<void(Runtime&, Log&, std::vector<std::shared_ptr<void>>&)> play;
};

std::vector<std::string> played(const Story& story, bool skip)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    rt.setSkipIdleFrames(skip);
    Log log;
    std::vector<std::shared_ptr<void>> keep;
    story.play(rt, log, keep);
    rt.runFor(3000);
    return log.lines;
}

const std::vector<Story>& stories()
{
    static const std::vector<Story> all = {
        {"a clip started by a timer on a frame boundary advances on that boundary",
         [](Runtime& rt, Log& log, auto& keep) {
             auto clip = playingClip(5);
             clip->stop();
             keep.push_back(clip); // off the display list, held
             rt.setTimeout(1000, [&rt, &log, clip] {
                 clip->play();
                 rt.setTimeout(250, [&rt, &log, clip] { log.add(at(rt, std::to_string(clip->currentFrame()))); });
             });
         }},
        {"a frame listener added later ticks every frame from the next boundary",
         [](Runtime& rt, Log& log, auto& keep) {
             auto watcher = std::make_shared<DisplayObject>();
             keep.push_back(watcher);
             rt.setTimeout(510, [&rt, &log, watcher] {
                 watcher->addListener(Event::ENTER_FRAME, &log, "frame", [&rt, &log, watcher](Event&) {
                     log.add(at(rt, "frame"));
                     if (log.lines.size() == 5)
                         watcher->removeListener(Event::ENTER_FRAME, &log, "frame");
                 });
             });
             rt.setTimeout(2000, [&rt, &log] { log.add(at(rt, "late timer")); });
         }},
        {"what an input between frames changes is drawn on the next boundary",
         [](Runtime& rt, Log& log, auto& keep) {
             auto target = std::make_shared<DisplayObject>();
             keep.push_back(target);
             rt.setTimeout(700, [&rt] { rt.queueInput({PointerInput::Kind::Down, 1, 1, 0}); });
             rt.stage()->addListener(PointerEvent::MOUSE_DOWN, &log, "down", [&rt, &log, target](Event&) {
                 log.add(at(rt, "input"));
                 target->setX(5);
             });
             logChangesWhenDrawn(rt, log, target);
         }},
        {"a sound end and a tween bring frames until the tween is done",
         [](Runtime& rt, Log& log, auto& keep) {
             useSounds(rt, {{"ding", 300}});
             auto target = std::make_shared<DisplayObject>();
             keep.push_back(target);
             rt.sound().play("ding")->addListener(Event::SOUND_COMPLETE, &log, "end", [&rt, &log, target](Event&) {
                 log.add(at(rt, "sound end"));
                 rt.tweens().to(target, 200, {{Prop::X, 10}}, [&rt, &log] { log.add(at(rt, "tween done")); });
             });
             logChangesWhenDrawn(rt, log, target);
         }},
        {"a clip playing off the display list keeps its playhead going",
         [](Runtime& rt, Log& log, auto& keep) {
             auto clip = playingClip(7);
             keep.push_back(clip);
             rt.setTimeout(1234, [&rt, &log, clip] { log.add(at(rt, std::to_string(clip->currentFrame()))); });
         }},
    };
    return all;
}

TEST(IdleFrames, EveryStoryPlaysTheSameWithAndWithoutSkipping)
{
    for (const Story& story : stories()) {
        const auto plain = played(story, false);
        EXPECT_FALSE(plain.empty()) << story.name;
        EXPECT_EQ(played(story, true), plain) << story.name;
    }
}

TEST(IdleFrames, NothingDueMeansNoFrameTicksAndTheClockGoesStraightToTheNextTimer)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    rt.setSkipIdleFrames(true);
    // A clip of one frame that plays and a stopped clip change nothing frame to frame.
    auto still = playingClip(1);
    auto stopped = playingClip(4);
    stopped->stop();
    rt.stage()->addChild(still);
    rt.stage()->addChild(stopped);
    int draws = 0;
    rt.setDrawHook([&] { ++draws; });
    rt.runFor(100); // the first frame is drawn
    const auto frames = rt.frameCount();
    EXPECT_EQ(draws, 1);

    Log log;
    rt.setTimeout(5000, [&] { log.add(at(rt, "timer")); });
    ASSERT_TRUE(rt.step());
    EXPECT_EQ(log.lines, std::vector<std::string>{"5100000us timer"});
    EXPECT_EQ(rt.frameCount(), frames);
    // What the timer did is drawn on the next frame boundary.
    rt.runFor(100);
    EXPECT_EQ(rt.frameCount(), frames + 1);
    EXPECT_EQ(draws, 2);

    // Asking for a frame brings exactly one.
    rt.requestFrame();
    rt.runFor(1000);
    EXPECT_EQ(rt.frameCount(), frames + 2);
}

// A clock that reads as real time but moves only while a source waits: each wait lasts as long
// as the loop allows, so a test can count the waits of a real-time loop exactly.
struct WaitedClock : Clock {
    double now = 0;
    double nowMs() const override { return now; }
    bool isVirtual() const override { return false; }
    void advanceTo(double) override {}
};

struct CountingSource : IoSource {
    CountingSource(WaitedClock& c, bool events) : clock(c), events(events) {}
    WaitedClock& clock;
    bool events;
    int polls = 0;
    double waited = 0;
    bool busy() const override { return false; }
    bool wakesOnEvents() const override { return events; }
    void poll(double maxWaitMs) override
    {
        ++polls;
        waited += maxWaitMs;
        clock.now += maxWaitMs;
    }
};

// Every wake costs a round of the window's event queue, so a frame of an animation at rest costs
// one poll of each source, and a screen where nothing moves wakes about once a second.
TEST(IdleFrames, ARealTimeLoopPollsEachSourceOncePerWait)
{
    auto* clock = new WaitedClock;
    Runtime rt{std::unique_ptr<Clock>(clock)};
    CountingSource window(*clock, true), network(*clock, false);
    rt.addIoSource(&window);
    rt.addIoSource(&network);
    rt.setSkipIdleFrames(true);
    auto glow = playingClip(12);
    rt.stage()->addChild(glow);
    rt.runFor(1000.0 / rt.frameRate()); // the first frame
    const auto frames = rt.frameCount();
    window.polls = network.polls = 0;

    rt.runFor(1000);
    const auto ticked = static_cast<int>(rt.frameCount() - frames);
    EXPECT_GE(ticked, 23);
    EXPECT_LE(window.polls, ticked + 1);
    EXPECT_LE(network.polls, ticked + 1);
    EXPECT_GE(window.waited, 990.0) << "the window is the one waited on";
    EXPECT_EQ(network.waited, 0.0);

    // Nothing moves: the waits run to the loop's longest, however long the quiet lasts.
    glow->stop();
    rt.runFor(100);
    window.polls = network.polls = 0;
    rt.runFor(10000);
    EXPECT_LE(window.polls, 11);
    EXPECT_LE(network.polls, 11);
    rt.removeIoSource(&window);
    rt.removeIoSource(&network);
}

TEST(IdleFrames, OffByDefaultOnAVirtualClockOnByDefaultOnARealOne)
{
    VirtualLoop loop;
    EXPECT_FALSE(loop.rt.skipIdleFrames());
    Runtime real(std::make_unique<RealClock>());
    EXPECT_TRUE(real.skipIdleFrames());
}

} // namespace
} // namespace rt
