// Teardown: remFunction() at any moment, the package released under the tracer, the tracer
// dropped under its package. After any of these nothing of the tracer acts.

#include "WritingBoard.h"

#include <gtest/gtest.h>

namespace tracingtest {
namespace {

using P = BoardFixture;

// Everything a child can do to a board, over the hit layer, the turn zone and beside them.
void pokeEverywhere(BoardFixture& b, int checkpoints)
{
    b.down(P::checkpoint(0));
    b.move(P::hitLayerShape);
    b.move(P::turnZone);
    // The moves above may have ended the press, so a new one is made before the checkpoints are
    // followed in order.
    b.down(P::checkpoint(0));
    b.moveOver(0, checkpoints - 1);
    // A release over the layer starts the current stroke over if the tracer still listens, while
    // the later one beside it goes unheard.
    b.up(P::checkpoint(0));
    b.move(P::nothing);
    b.up(P::nothing);
    // Frames are run as well, so a frame listener left behind would also get its chance to act.
    b.runFrames(12);
}

// The demonstration goes on without its watcher, so nothing hides it or shows the stage: "write"
// stays shown and "mc_strokes" hidden.
TEST(TracerRemFunction, BeforeTheDemonstrationEndsTracingNeverStarts)
{
    Traced t("Strokes_b");
    t.start();
    t.tracer->remFunction();
    t.board.runFrames(24);
    EXPECT_FALSE(t.board.shown("mc_strokes"));
    EXPECT_TRUE(t.board.shown("write"));
    pokeEverywhere(t.board, t.row.plan.checkpointCount());
    EXPECT_FALSE(t.tracer->done());
}

TEST(TracerRemFunction, MidStrokeTheBoardStaysAsItWas)
{
    Traced t("Strokes_m"); // 4 + 5 + 5
    ASSERT_TRUE(t.ready());
    t.board.down(P::checkpoint(0));
    // Stroke 1 is checkpoints 0 to 3, so this also passes 4 and 5 of stroke 2 and leaves 6 as the
    // next.
    t.board.moveOver(0, 5);
    // The state is copied before the teardown and compared after the poking. A live tracer would
    // have set the stroke back to checkpoint 4 and shown its markers again.
    const auto markers = t.board.markersShown();
    const bool turn = t.board.turnShown();
    auto guide2 = t.board.clipAt("mc_strokes.a_jia_1");
    ASSERT_TRUE(guide2->isPlaying());

    t.tracer->remFunction();
    pokeEverywhere(t.board, t.row.plan.checkpointCount());
    EXPECT_EQ(t.board.markersShown(), markers);
    EXPECT_EQ(t.board.turnShown(), turn);
    EXPECT_EQ(t.tracer->nextCheckpoint(), 6);
    EXPECT_TRUE(t.log.texts.empty());
    // The guide is no longer held at its last frame: its watcher is gone.
    EXPECT_TRUE(guide2->isPlaying());
}

// Listeners sit on the turn zone as well as on the hit layer, and both have to go. The move over
// the zone then checks by behaviour what hasEventListener says: in stroke 1 it would have set the
// next checkpoint from 3 back to 0.
TEST(TracerRemFunction, TheTurnZoneIsDetachedToo)
{
    Traced t("Strokes_p");
    ASSERT_TRUE(t.ready());
    t.board.down(P::checkpoint(0));
    t.board.moveOver(0, 2);
    t.tracer->remFunction();
    EXPECT_FALSE(t.board.at("mc_strokes.turn_B")->hasEventListener(rt::PointerEvent::MOUSE_MOVE));
    EXPECT_FALSE(t.board.at("mc_strokes.C_0")->hasEventListener(rt::PointerEvent::MOUSE_DOWN));
    t.board.move(P::turnZone);
    EXPECT_EQ(t.tracer->nextCheckpoint(), 3);
    EXPECT_FALSE(t.board.markerShown(0));
}

// remFunction may be called again and after the report. It keeps done() true, shows no marker
// again and sends no second report.
TEST(TracerRemFunction, TwiceAndAfterCompletionChangesNothing)
{
    Traced t("Strokes_f");
    ASSERT_TRUE(t.ready());
    t.traceWhole();
    ASSERT_EQ(t.log.texts.size(), 1u);
    t.tracer->remFunction();
    t.tracer->remFunction();
    pokeEverywhere(t.board, t.row.plan.checkpointCount());
    EXPECT_TRUE(t.tracer->done());
    EXPECT_TRUE(t.board.markersShown().empty());
    EXPECT_EQ(t.log.texts.size(), 1u);
    // The closing sound is left to play to its end.
    EXPECT_GT(t.board.runtime().sound().activeCount(), 0u);
}

TEST(TracerRemFunction, AfterThePackageWasUnloadedAtEveryLaterTeardown)
{
    Traced t("Strokes_b");
    ASSERT_TRUE(t.ready());
    t.board.down(P::checkpoint(0));
    t.board.moveOver(0, 2);
    // A weak pointer is used because a shared one held here would itself keep the root alive and
    // spoil the check after unload.
    std::weak_ptr<rt::DisplayObject> root = t.board.root();
    t.board.package()->unload();
    EXPECT_TRUE(root.expired()); // the tracer kept nothing of it alive
    // Repeated calls with frames between them stand for the several teardowns that can follow once
    // the board is gone, and each has to cope with clips that no longer exist.
    for (int teardown = 0; teardown < 3; ++teardown) {
        t.tracer->remFunction();
        t.board.runFrames(2);
    }
    pokeEverywhere(t.board, t.row.plan.checkpointCount());
    EXPECT_TRUE(t.log.texts.empty());
}

// A teardown is final even before the start: the later init adds neither the frame listener on the
// demonstration nor the press listener on the hit layer.
TEST(TracerRemFunction, BeforeInitThenInitDoesNothing)
{
    Traced t("Strokes_b");
    t.tracer->remFunction();
    t.start();
    t.board.runFrames(24);
    EXPECT_FALSE(t.board.at("write.write_a")->hasEventListener(rt::Event::ENTER_FRAME));
    EXPECT_FALSE(t.board.at("mc_strokes.C_0")->hasEventListener(rt::PointerEvent::MOUSE_DOWN));
}

// Here the board goes while the tracer is still waiting for the demonstration to end, and there is
// no remFunction call to detach it first.
TEST(TracerLifetime, PackageUnloadedDuringTheDemonstration)
{
    Traced t("strokesq");
    t.start();
    t.board.runFrames(1);
    t.board.package()->unload();
    t.board.runFrames(24);
    pokeEverywhere(t.board, t.row.plan.checkpointCount());
    EXPECT_FALSE(t.tracer->done());
    EXPECT_TRUE(t.log.texts.empty());
}

TEST(TracerLifetime, DroppedTracerLeavesItsBoardAlone)
{
    Traced t("strokesq");
    ASSERT_TRUE(t.ready());
    t.board.down(P::checkpoint(0));
    // Two of the five checkpoints of stroke 1 are passed. A tracer still listening would start the
    // stroke over during the poking and show markers 0 and 1 again, or go on and hide marker 2.
    t.board.moveOver(0, 1);
    t.tracer.reset();
    pokeEverywhere(t.board, t.row.plan.checkpointCount());
    EXPECT_FALSE(t.board.markerShown(0));
    EXPECT_FALSE(t.board.markerShown(1));
    EXPECT_TRUE(t.board.markerShown(2));
    EXPECT_TRUE(t.log.texts.empty());
}

TEST(TracerLifetime, ListenerMayDropTheTracerInsideTheReport)
{
    Traced t("strokesr");
    ASSERT_TRUE(t.ready());
    // The callback destroys the tracer while the tracer's own report is still on the call stack,
    // so nothing after the report may rely on the tracer being there.
    t.log.onReport = [&] { t.tracer.reset(); };
    t.traceWhole();
    EXPECT_EQ(t.log.texts.size(), 1u);
    EXPECT_EQ(t.tracer, nullptr);
    pokeEverywhere(t.board, t.row.plan.checkpointCount());
    EXPECT_EQ(t.log.texts.size(), 1u);
}

TEST(TracerLifetime, InitIsHonouredOnceAndNeedsABoard)
{
    Traced t("strokesn");
    ASSERT_TRUE(t.ready());
    t.board.down(P::checkpoint(0));
    t.board.moveOver(0, 1);
    t.start(); // a second init changes nothing
    EXPECT_TRUE(t.board.shown("mc_strokes"));
    // A second start that took effect would play the demonstration again, hide the stage and lose
    // the two checkpoints passed.
    EXPECT_EQ(t.tracer->nextCheckpoint(), 2);

    // Neither a null pointer nor a bare shape has the parts of a board. Init and the teardown
    // after it must both get through this without a tracing begun.
    for (rt::DisplayObjectPtr bad : {rt::DisplayObjectPtr{}, rt::DisplayObjectPtr{std::make_shared<rt::Shape>()}}) {
        auto tracer = makeTracer("strokesn", t.board.runtime());
        tracer->init(bad);
        tracer->remFunction();
        EXPECT_FALSE(tracer->done());
    }
}

} // namespace
} // namespace tracingtest
