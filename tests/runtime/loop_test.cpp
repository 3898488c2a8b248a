// The event loop: the order of a turn, the frame tick, how virtual time moves, determinism,
// transfers in flight, handlers that throw, and which runtime is current.

#include "LoopSupport.h"

#include "runtime/base/Trace.h"
#include "support/HandlerErrors.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

namespace rt {
namespace {

using looptest::at;
using looptest::Log;
using looptest::playingClip;
using looptest::useSounds;
using looptest::VirtualLoop;

TEST(LoopTurn, OneTurnDeliversInputTimersTasksSoundEndsFrameTweensThenDrawing)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    Log log;
    auto clip = playingClip(3);
    rt.stage()->addChild(clip);
    auto watcher = std::make_shared<DisplayObject>();
    watcher->addListener(Event::ENTER_FRAME, &log, "frame",
                         [&](Event&) { log.add("frame sees " + std::to_string(clip->currentFrame())); });
    rt.stage()->addListener(PointerEvent::MOUSE_DOWN, &log, "down", [&](Event&) { log.add("input"); });
    rt.setTimeout(10, [&] { log.add("timer"); });
    useSounds(rt, {{"ding", 10}});
    rt.sound().play("ding")->addListener(Event::SOUND_COMPLETE, &log, "end", [&](Event&) { log.add("sound end"); });
    rt.tweens().to(watcher, 10, {{Prop::X, 5}}, [&] { log.add("tween"); });
    rt.setDrawHook([&] { log.add("draw"); });

    // Everything falls due in one turn: input and a task queued at 50 ms, the rest before.
    loop.clock->advanceTo(50);
    rt.queueInput({PointerInput::Kind::Down, 10, 10, 0});
    rt.post([&] { log.add("task"); });
    ASSERT_TRUE(rt.step());

    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"input", "timer", "task", "sound end", "frame sees 2", "tween", "draw"}));
    EXPECT_EQ(rt.frameCount(), 1u);
}

TEST(FrameTick, ListenersSeeTheLastFrameBeforeALoopAndHiddenOrUnlistedClipsAdvance)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    Log log;
    auto hidden = playingClip(3);
    hidden->setVisible(false);
    rt.stage()->addChild(hidden);
    auto offList = playingClip(3); // held only here
    hidden->addListener(Event::ENTER_FRAME, &log, "watch", [&](Event&) {
        log.add(std::to_string(hidden->currentFrame()) + "/" + std::to_string(offList->currentFrame()));
    });

    rt.runFor(4 * 1000.0 / 24);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"2/2", "3/3", "1/1", "2/2"}));
}

TEST(FrameTick, PlayOnceAndHoldStopsAtTheLastFrameAndStopsListening)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    Log log;
    auto clip = playingClip(4);
    int calls = 0;
    clip->addListener(Event::ENTER_FRAME, &log, "hold", [&](Event&) {
        ++calls;
        if (clip->currentFrame() == clip->totalFrames()) {
            clip->stop();
            clip->removeListener(Event::ENTER_FRAME, &log, "hold");
        }
    });
    rt.runFor(1000);
    EXPECT_EQ(clip->currentFrame(), 4);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(calls, 3);

    // Played again, it is ticked again; a released clip is simply left out.
    clip->gotoAndPlay(1);
    rt.runFor(1000.0 / 24);
    EXPECT_EQ(clip->currentFrame(), 2);
    clip.reset();
    rt.runFor(1000);
    EXPECT_EQ(calls, 3);
}

TEST(FrameTick, FrameTimesDoNotDriftAndARateChangeCountsFromTheLastFrame)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    Log log;
    std::vector<double> times;
    rt.stage()->addListener(Event::ENTER_FRAME, &log, "t", [&](Event&) {
        times.push_back(rt.now());
        if (times.size() == 48)
            rt.setFrameRate(10);
    });
    rt.runFor(2300);
    ASSERT_EQ(times.size(), 51u);
    for (std::size_t n = 1; n <= 48; ++n)
        EXPECT_EQ(times[n - 1], static_cast<double>(n) * 1000.0 / 24) << "frame " << n;
    EXPECT_EQ(times[48], 2100);
    EXPECT_EQ(times[50], 2300);
    EXPECT_EQ(rt.frameCount(), 51u);
}

// The date of the app's stamps: held, or following virtual time from a start; the latest
// setting wins, and a followed date counts from when it was set, not from the clock's zero.
TEST(VirtualTime, TheEpochIsHeldOrFollowsTheClockFromWhenItWasSet)
{
    VirtualClock clock;
    clock.advanceTo(400);
    clock.holdEpochAt(1767225600000);
    clock.advanceTo(1400);
    EXPECT_EQ(clock.epochMs(), 1767225600000);

    clock.followEpochFrom(1798761600000);
    EXPECT_EQ(clock.epochMs(), 1798761600000);
    clock.advanceTo(2650.9);
    EXPECT_EQ(clock.epochMs(), 1798761601250); // whole milliseconds, cut

    clock.holdEpochAt(5);
    clock.advanceTo(9000);
    EXPECT_EQ(clock.epochMs(), 5);
}

TEST(VirtualTime, ClockJumpsStraightToTheNextDueTimeAndRunForStopsExactly)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    double firedAt = -1;
    rt.setTimeout(5000, [&] { firedAt = rt.now(); });
    rt.setTimeout(7000, [&] { firedAt = -2; });
    int draws = 0;
    rt.setDrawHook([&] { ++draws; });

    rt.runFor(7000 - 1);
    EXPECT_EQ(firedAt, 5000);
    EXPECT_EQ(rt.now(), 6999);
    EXPECT_EQ(draws, static_cast<int>(rt.frameCount()));
    EXPECT_EQ(rt.frameCount(), 167u); // 6999 * 24 / 1000, rounded down

    // A timer due exactly at the end of runFor fires within it.
    rt.runFor(1);
    EXPECT_EQ(firedAt, -2);

    // runFor(0) still runs what is ready now, without moving the clock.
    bool ran = false;
    rt.post([&] { ran = true; });
    rt.runFor(0);
    EXPECT_TRUE(ran);
    EXPECT_EQ(rt.now(), 7000);
}

TEST(VirtualTime, RunUntilStopsWhenThePredicateHoldsOrAtTheLimit)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    bool fired = false;
    rt.setTimeout(300, [&] { fired = true; });
    EXPECT_TRUE(rt.runUntil([&] { return fired; }, 1000));
    EXPECT_EQ(rt.now(), 300);
    EXPECT_FALSE(rt.runUntil([] { return false; }, 250));
    EXPECT_EQ(rt.now(), 550);
}

// Timers, intervals, sounds, tweens, clips, input and random choices, all by virtual time.
std::vector<std::string> scriptedRun()
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    Log log;
    useSounds(rt, {{"a", 130}, {"b", 95}});
    auto clip = playingClip(5);
    rt.stage()->addChild(clip);
    auto box = std::make_shared<DisplayObjectContainer>();
    rt.stage()->addChild(box);
    box->addListener(Event::ENTER_FRAME, &log, "f", [&](Event&) {
        if (clip->currentFrame() == 5)
            log.add(at(rt, "clip at 5, x " + std::to_string(box->x())));
    });
    rt.stage()->addListener(PointerEvent::MOUSE_DOWN, &log, "d", [&](Event&) { log.add(at(rt, "press")); });
    auto tick = rt.setInterval(70, [&] { log.add(at(rt, "tick " + std::to_string(rt.random().nextInt(100)))); });
    rt.setTimeout(200, [&] {
        log.add(at(rt, "play"));
        for (const char* name : {"a", "b"})
            rt.sound().play(name)->addListener(Event::SOUND_COMPLETE, &log, "end",
                                               [&, name](Event&) { log.add(at(rt, std::string("end ") + name)); });
        rt.tweens().to(box, 250, {{Prop::X, 100}}, [&] {
            log.add(at(rt, "tween done"));
            rt.queueInput({PointerInput::Kind::Down, 3, 4, 0});
        });
    });
    rt.setTimeout(600, [&] { tick.cancel(); });
    rt.runFor(1000);
    return log.lines;
}

TEST(VirtualTime, TheSameScriptGivesTheSameRunEveryTime)
{
    const auto first = scriptedRun();
    const auto second = scriptedRun();
    EXPECT_GT(first.size(), 15u);
    EXPECT_EQ(first, second);
    // The sound ends and the tween come where their lengths put them.
    EXPECT_NE(std::find(first.begin(), first.end(), "295000us end b"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "330000us end a"), first.end());
}

// A transfer that needs a few polls before its answer is ready.
struct FakeTransfer : IoSource {
    explicit FakeTransfer(Runtime& r) : rt(r) {}
    Runtime& rt;
    int pollsLeft = 0;
    std::function<void()> answer;
    int polls = 0;
    bool busy() const override { return pollsLeft > 0; }
    void poll(double) override
    {
        ++polls;
        if (pollsLeft > 0 && --pollsLeft == 0)
            rt.post(answer);
    }
};

TEST(VirtualTime, ATransferInFlightTakesNoVirtualTime)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    FakeTransfer net(rt);
    rt.addIoSource(&net);
    Log log;
    rt.setTimeout(100, [&] {
        net.pollsLeft = 3;
        net.answer = [&] { log.add(at(rt, "answer, frames " + std::to_string(rt.frameCount()))); };
    });
    rt.setTimeout(150, [&] { log.add(at(rt, "later")); });
    rt.runFor(200);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"100000us answer, frames 2", "150000us later"}));
    EXPECT_EQ(net.polls, 3);
    rt.removeIoSource(&net);
}

// The stall guard: an answer that comes is no stall; a transfer that never answers ends the wait
// once, in wall time, while the virtual clock stands still.
TEST(VirtualTime, TheStallGuardEndsAWaitOnATransferThatNeverAnswers)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    FakeTransfer net(rt);
    rt.addIoSource(&net);
    Log log;
    rt.setStallGuard(50, [&] {
        log.add(at(rt, "stall"));
        rt.quit();
    });
    rt.setTimeout(100, [&] {
        net.pollsLeft = 3;
        net.answer = [&] {
            log.add(at(rt, "answer"));
            net.pollsLeft = 1 << 30; // the next one never comes
        };
    });
    rt.runFor(500);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"100000us answer", "100000us stall"}));
    EXPECT_TRUE(rt.ended());
    rt.removeIoSource(&net);
}

TEST(LoopSafety, AThrowingHandlerIsLoggedAndTheLoopGoesOn)
{
    testsupport::allowHandlerErrors(); // on purpose
    struct Case {
        const char* where;
        std::function<void(Runtime&, Log&, const DisplayObjectPtr&)> arm;
    };
    const auto boom = [](const char* w) { return [w] { throw std::runtime_error(std::string("boom in ") + w); }; };
    const std::vector<Case> cases = {
        {"timeout", [&](Runtime& rt, Log&, const DisplayObjectPtr&) { rt.setTimeout(10, boom("timeout")); }},
        {"interval", [&](Runtime& rt, Log&, const DisplayObjectPtr&) { rt.setInterval(10, boom("interval")); }},
        {"task", [&](Runtime& rt, Log&, const DisplayObjectPtr&) { rt.post(boom("task")); }},
        {"tween",
         [&](Runtime& rt, Log&, const DisplayObjectPtr& o) {
             rt.tweens().to(o, 20, {{Prop::Alpha, 0}}, boom("tween"));
         }},
        {"draw", [&](Runtime& rt, Log&, const DisplayObjectPtr&) { rt.setDrawHook(boom("draw")); }},
        {"frame",
         [&](Runtime&, Log& log, const DisplayObjectPtr& o) {
             o->addListener(Event::ENTER_FRAME, &log, "x", [f = boom("frame")](Event&) { f(); });
         }},
        {"sound",
         [&](Runtime& rt, Log& log, const DisplayObjectPtr&) {
             useSounds(rt, {{"s", 30}});
             rt.sound().play("s")->addListener(Event::SOUND_COMPLETE, &log, "x", [f = boom("sound")](Event&) { f(); });
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        clearTrace();
        VirtualLoop loop;
        Log log;
        auto obj = std::make_shared<DisplayObjectContainer>();
        loop.rt.stage()->addChild(obj);
        c.arm(loop.rt, log, obj);
        bool later = false;
        loop.rt.setTimeout(150, [&] { later = true; });
        loop.rt.runFor(200);
        EXPECT_TRUE(later);
        bool logged = false;
        for (const auto& line : traceLines())
            logged = logged || line.find(std::string("boom in ") + c.where) != std::string::npos;
        EXPECT_TRUE(logged);
    }
}

TEST(LoopSafety, CurrentIsTheNewestLiveRuntimeWhateverOrderTheyGoIn)
{
    Runtime* before = Runtime::currentIfAny();
    {
        Runtime a;
        EXPECT_EQ(&Runtime::current(), &a);
        auto b = std::make_unique<Runtime>();
        auto c = std::make_unique<Runtime>();
        EXPECT_EQ(&Runtime::current(), c.get());
        b.reset();
        EXPECT_EQ(&Runtime::current(), c.get());
        c.reset();
        EXPECT_EQ(&Runtime::current(), &a);
    }
    EXPECT_EQ(Runtime::currentIfAny(), before);
}

TEST(LoopSafety, AskingForTheRuntimeWhereNoneLivesIsAProgrammingError)
{
    bool refused = false;
    Runtime* seen = nullptr;
    std::thread([&] {
        seen = Runtime::currentIfAny();
        try {
            Runtime::current();
        } catch (const std::logic_error&) {
            refused = true;
        }
    }).join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_TRUE(refused);
}

// A clip on a runtime's display plays on that runtime, even where a newer one lives.
TEST(FrameTick, AClipPlaysOnTheRuntimeOfTheStageItIsOn)
{
    VirtualLoop older;
    Runtime newer;
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = 10;
    auto clip = std::make_shared<Clip>(tl);
    older.rt.stage()->addChild(clip);
    clip->start();
    clip->play();
    EXPECT_EQ(Runtime::runtimeFor(*clip), &older.rt);
    newer.runFor(500);
    EXPECT_EQ(clip->currentFrame(), 1);
    older.rt.runFor(100); // two frames at 24 per second
    EXPECT_EQ(clip->currentFrame(), 3);
}

TEST(LoopSafety, QuitEndsTheRunAndRealTimersNeverFireEarly)
{
    Runtime rt(std::make_unique<RealClock>());
    double firedAt = -1;
    rt.setTimeout(5, [&] { firedAt = rt.now(); });
    EXPECT_TRUE(rt.runUntil([&] { return firedAt >= 0; }, 5000));
    EXPECT_GE(firedAt, 5);
    rt.post([&] { rt.quit(); });
    rt.run();
    EXPECT_TRUE(rt.ended());
    EXPECT_FALSE(rt.step());
}

} // namespace
} // namespace rt

// A runtime kept in static storage is destroyed after everything of the thread; leaving the
// list of live runtimes then must not touch anything already gone (the sanitizers watch the
// program's exit).
TEST(RuntimeLifetime, ARuntimeInStaticStorageLeavesCleanlyAtExit)
{
    static rt::Runtime lasting;
    rt::Runtime inner;
    EXPECT_EQ(&rt::Runtime::current(), &inner);
    lasting.runFor(10);
}
