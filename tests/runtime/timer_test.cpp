// Timers: due order, repeating ticks, cancelling at any moment, owners that go away.

#include "LoopSupport.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using looptest::at;
using looptest::Log;
using looptest::VirtualLoop;

TEST(Timers, FireInDueOrderAndTiesInTheOrderTheyWereMade)
{
    VirtualLoop loop;
    Log log;
    // The negative delay counts as due at once, so e comes first; b and d share 10 ms, a and c
    // share 20 ms.
    for (auto [ms, name] :
         std::vector<std::pair<double, const char*>>{{20, "a"}, {10, "b"}, {20, "c"}, {10, "d"}, {-5, "e"}})
        loop.rt.setTimeout(ms, [&log, n = name] { log.add(n); });
    loop.rt.runFor(100);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"e", "b", "d", "a", "c"}));
}

TEST(Timers, RepeatingTimerTicksOneIntervalAfterItsStartAndKeepsItsPhase)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    Log log;
    TimerHandle tick;
    // The interval is made at 30 ms, so it ticks at 130, 230 and 330 ms, not at multiples of 100.
    // The handle lives outside the callback so that the test can cancel it later.
    rt.setTimeout(30, [&] { tick = rt.setInterval(100, [&] { log.add(at(rt, "tick")); }); });
    rt.runFor(345);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"130000us tick", "230000us tick", "330000us tick"}));
    EXPECT_TRUE(tick.active());
    tick.cancel();
    EXPECT_FALSE(tick.active());
    rt.runFor(500);
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(Timers, ATimerMadeByATimerForNowWaitsForTheNextTurnAtTheSameTime)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    Log log;
    rt.setTimeout(50, [&] {
        log.add(at(rt, "first"));
        // Already due when it is made, yet it does not jump ahead of the other 50 ms timer or run
        // within the present turn.
        rt.setTimeout(0, [&] { log.add(at(rt, "made by first")); });
    });
    rt.setTimeout(50, [&] { log.add(at(rt, "second")); });
    rt.runFor(60);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"50000us first", "50000us second", "50000us made by first"}));
}

// Every way of cancelling: none of them fires a cancelled timer, none of them harms anything.
TEST(Timers, CancelIsHarmlessAtAnyMoment)
{
    struct Case {
        const char* name;
        bool repeating;
        double cancelAt; // < 0: from inside the timer's own call
        // The interval cancelled at 250 ms has ticked at 100 and 200 ms, hence 2.
        int expectedFires;
    };
    const std::vector<Case> cases = {
        {"before it fires", false, 50, 0},        {"after it fired", false, 150, 1},
        {"from its own call", false, -1, 1},      {"interval from its own call", true, -1, 1},
        {"interval between ticks", true, 250, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VirtualLoop loop;
        Runtime& rt = loop.rt;
        int fires = 0;
        TimerHandle h;
        // Captures the handle by reference because it is assigned only after this callable exists.
        // Cancelling from inside must leave the running call and its captures intact.
        auto fn = [&] {
            ++fires;
            if (c.cancelAt < 0) {
                h.cancel();
                h.cancel();
            }
        };
        h = c.repeating ? rt.setInterval(100, fn) : rt.setTimeout(100, fn);
        if (c.cancelAt >= 0)
            rt.setTimeout(c.cancelAt, [&] {
                h.cancel();
                h.cancel();
            });
        rt.runFor(1000);
        EXPECT_EQ(fires, c.expectedFires);
        EXPECT_FALSE(h.active());
        h.cancel();
    }
    // A handle that was never given a timer accepts the same calls.
    TimerHandle never;
    never.cancel();
    EXPECT_FALSE(never.active());
}

TEST(Timers, ATimerCancelledByAnotherDueInTheSameTurnDoesNotFire)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    bool second = false;
    TimerHandle h2;
    // Made first, so it also fires first of the two at 100 ms; in the other order the cancel would
    // come too late.
    rt.setTimeout(100, [&] { h2.cancel(); });
    h2 = rt.setTimeout(100, [&] { second = true; });
    rt.runFor(200);
    EXPECT_FALSE(second);
}

TEST(Timers, CancelReleasesWhatTheTimerHeld)
{
    VirtualLoop loop;
    auto held = std::make_shared<int>(7);
    std::weak_ptr<int> watch = held;
    TimerHandle h = loop.rt.setInterval(100, [held] { (void)held; });
    // Leaves the copy inside the timer's callback as the only owner.
    held.reset();
    EXPECT_FALSE(watch.expired());
    h.cancel();
    // The callback is released by cancel() itself, without a turn of the loop and while the handle
    // still exists.
    EXPECT_TRUE(watch.expired());
}

TEST(Timers, TimersOfAnOwnerNeverFireOnceItIsGone)
{
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    int fires = 0;
    // Used only for its lifetime; nothing is logged to it.
    auto owner = std::make_unique<Log>();
    TimerHandle once = rt.setTimeout(100, whileAlive(*owner, [&] { ++fires; }));
    TimerHandle tick = rt.setInterval(40, whileAlive(*owner, [&] { ++fires; }));
    rt.runFor(90); // the interval has ticked twice
    EXPECT_EQ(fires, 2);
    owner.reset();
    // Both handles turn inactive as soon as the owner dies, before the loop runs again. The
    // interval would next have ticked at 120 ms.
    EXPECT_FALSE(once.active());
    EXPECT_FALSE(tick.active());
    rt.runFor(1000);
    EXPECT_EQ(fires, 2);
}

} // namespace
} // namespace rt
