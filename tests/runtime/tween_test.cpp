// Tweens: easing and exact ends, replacement per property, cancelling, released targets.

#include "LoopSupport.h"

#include "runtime/base/Trace.h"
#include "support/HandlerErrors.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace rt {
namespace {

using looptest::at;
using looptest::Log;
using looptest::VirtualLoop;

class Tweening : public ::testing::Test {
protected:
    VirtualLoop loop;
    Runtime& rt = loop.rt;
    Log log;
    DisplayObjectPtr box = std::make_shared<DisplayObjectContainer>();

    // Makes a completion callback that logs the label with the time at which it runs. The label is
    // copied, since the callback outlives this call.
    std::function<void()> note(const std::string& what)
    {
        return [this, what] { log.add(at(rt, what)); };
    }
};

TEST_F(Tweening, DefaultEaseSlowsTowardsTheEndAndTheEndValueIsExact)
{
    rt.tweens().to(box, 1000, {{Prop::X, 0.3}, {Prop::Alpha, 0.1}}, note("done"));
    // One jump of the clock and a single step: the value follows from the time elapsed, not from
    // the number of turns taken.
    loop.clock->advanceTo(500);
    rt.step();
    EXPECT_DOUBLE_EQ(box->x(), 0.3 * 0.75); // quadratic ease-out: three quarters at half time
    EXPECT_GT(box->alpha(), 0.1);
    rt.runFor(500);
    // Compared exactly, unlike the halfway value. Neither 0.3 nor 0.1 has an exact binary form, so
    // an end worked out as start plus distance could be off by a rounding error.
    EXPECT_EQ(box->x(), 0.3);
    EXPECT_EQ(box->alpha(), 0.1);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1000000us done"}));
    EXPECT_EQ(rt.tweens().activeCount(), 0u);
}

TEST_F(Tweening, ATweenToWhereTheObjectStandsStillRunsItsFullLength)
{
    box->setX(40);
    // The distance is zero, but callers may use a tween as a delay, so the completion must not
    // come early.
    rt.tweens().to(box, 1000, {{Prop::X, 40}}, note("done"));
    rt.runFor(999);
    EXPECT_TRUE(log.lines.empty());
    rt.runFor(1); // 1000 ms is frame 24, and the tween ends on that turn
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1000000us done"}));
}

// Which completions come when a second tween meets a running one on the same object.
TEST_F(Tweening, ANewTweenOfAPropertyReplacesTheRunningOneWhoseCompletionNeverComes)
{
    struct Case {
        const char* name;
        std::vector<std::pair<Prop, double>> first, second;
        std::vector<std::string> completions;
        double x, y;
    };
    // The second tween starts at 500 ms and takes 1000, so it completes at 1500 ms in each case.
    const std::vector<Case> cases = {
        {"same property", {{Prop::X, 100}}, {{Prop::X, -50}}, {"1500000us second"}, -50, 0},
        {"other property", {{Prop::X, 100}}, {{Prop::Y, 20}}, {"1000000us first", "1500000us second"}, 100, 20},
        // The first tween loses x and its completion; it still takes y to its end.
        {"overlap", {{Prop::X, 100}, {Prop::Y, 20}}, {{Prop::X, -50}}, {"1500000us second"}, -50, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new loop for each case puts its clock back to zero. The log is the fixture's, so it is
        // cleared as well.
        VirtualLoop l2;
        log.lines.clear();
        auto obj = std::make_shared<DisplayObjectContainer>();
        // The label is captured by value because it is a parameter of the outer lambda, which has
        // returned by the time the completion runs.
        auto say = [&](const char* what) { return [&, what] { log.add(at(l2.rt, what)); }; };
        TweenHandle first = l2.rt.tweens().to(obj, 1000, c.first, say("first"));
        l2.rt.runFor(500);
        // In the cases that move x to 100 this is about 75, by the default ease at half time. A
        // replacement that began from 0 or from 100 would fail the check below.
        const double xAtSwitch = obj->x();
        l2.rt.tweens().to(obj, 1000, c.second, say("second"));
        l2.rt.runFor(1);
        // The case whose second tween moves y is left out, as there x goes on towards 100.
        if (c.second.front().first == Prop::X) {
            EXPECT_NEAR(obj->x(), xAtSwitch, 1.0); // heads for the new target from where it stands
        }
        l2.rt.runFor(2000);
        EXPECT_EQ(log.lines, c.completions);
        EXPECT_EQ(obj->x(), c.x);
        EXPECT_EQ(obj->y(), c.y);
        // Holds in each case, whether the first tween was replaced, partly replaced or ran to its
        // end.
        EXPECT_FALSE(first.active());
    }
}

TEST_F(Tweening, OnlyTheLatestOfManyReplacingTweensCompletes)
{
    rt.tweens().to(box, 1000, {{Prop::X, 10}}, note("a"));
    rt.runFor(300);
    rt.tweens().to(box, 1000, {{Prop::X, 20}}, note("b"));
    rt.runFor(300);
    // Starts at 600 ms and is due at 1600. Frame 38 comes at about 1583 ms, too early, so the
    // completion waits for the next one.
    rt.tweens().to(box, 1000, {{Prop::X, 30}}, note("c"));
    rt.runFor(3000);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"1625000us c"})); // the first turn at or after 1600 ms: frame 39
}

TEST_F(Tweening, CancelStopsWhereItIsAndAReleasedTargetEndsTheTweenSilently)
{
    TweenHandle h = rt.tweens().to(box, 1000, {{Prop::ScaleX, 3}}, note("cancelled one"));
    rt.runFor(500);
    h.cancel();
    h.cancel();
    // Read after the cancel: the object keeps the value it had reached and goes neither back to
    // its start nor on to its end.
    const double where = box->scaleX();
    rt.runFor(1000);
    EXPECT_EQ(box->scaleX(), where);
    EXPECT_FALSE(h.active());

    auto gone = std::make_shared<DisplayObjectContainer>();
    TweenHandle g = rt.tweens().to(gone, 500, {{Prop::Y, 3}}, note("released one"));
    rt.runFor(100);
    // Drops the last reference, which shows that a tween does not keep its target alive. The
    // handle is inactive at once, before another turn.
    gone.reset();
    EXPECT_FALSE(g.active());
    rt.runFor(1000);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(rt.tweens().activeCount(), 0u);

    rt.tweens().to(box, 500, {{Prop::Rotation, 90}}, note("cancelled by object"));
    // Comes before the tween has had a turn, so the rotation is still 0 at the end.
    rt.tweens().cancelAllOf(*box);
    rt.runFor(1000);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(box->rotation(), 0);
}

TEST_F(Tweening, ACompletionMayStartTheNextTweenAndAThrowingOneHarmsNoOther)
{
    testsupport::allowHandlerErrors(); // on purpose
    auto other = std::make_shared<DisplayObjectContainer>();
    clearTrace();
    rt.tweens().to(box, 200, {{Prop::X, 10}}, [&] {
        log.add(at(rt, "there"));
        // Started from inside the completion of a tween on the same property, so the finished one
        // must no longer stand in its way.
        rt.tweens().to(box, 200, {{Prop::X, 0}}, note("back"));
    });
    // Moves y while the next tween moves x of the same object, so neither replaces the other. It
    // throws before the next one's completion, which must still come.
    rt.tweens().to(other, 200, {{Prop::Y, 5}}, [] { throw std::runtime_error("bad completion"); });
    rt.tweens().to(other, 200, {{Prop::X, 5}}, note("other"));
    rt.runFor(1000);
    EXPECT_EQ(log.lines.size(), 3u);
    // Cuts off the time in front of the label, leaving the space. 200 ms falls between two frames,
    // and only the order matters here.
    EXPECT_EQ(log.lines[0].substr(log.lines[0].find(' ')), " there");
    EXPECT_EQ(log.lines[1].substr(log.lines[1].find(' ')), " other");
    EXPECT_EQ(log.lines[2].substr(log.lines[2].find(' ')), " back");
    EXPECT_EQ(box->x(), 0);
    ASSERT_FALSE(traceLines().empty());
    EXPECT_NE(traceLines().back().find("bad completion"), std::string::npos);
}

TEST(Easing, EveryEaseRunsFromStartToEndAndBackOutOvershoots)
{
    for (Ease e : {Ease::Linear, Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut, Ease::CubicOut, Ease::BackOut}) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_DOUBLE_EQ(applyEase(e, 0), 0);
        EXPECT_DOUBLE_EQ(applyEase(e, 1), 1);
        // Input outside 0 to 1 is clamped, so a turn that comes late cannot carry a value past its
        // end.
        EXPECT_DOUBLE_EQ(applyEase(e, -1), 0);
        EXPECT_DOUBLE_EQ(applyEase(e, 2), 1);
    }
    EXPECT_LT(applyEase(Ease::QuadIn, 0.5), 0.5);
    EXPECT_GT(applyEase(Ease::QuadOut, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(applyEase(Ease::QuadInOut, 0.5), 0.5);
    // BackOut goes beyond the end value on its way and returns to exactly 1, so a result above 1
    // is normal for it.
    EXPECT_GT(applyEase(Ease::BackOut, 0.8), 1.0);
}

} // namespace
} // namespace rt
