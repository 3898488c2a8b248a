// Tracing a letter: checkpoints in order within one press, and the resets of a stroke.

#include "WritingBoard.h"

#include <gtest/gtest.h>

#include <numeric>

namespace tracingtest {
namespace {

using P = BoardFixture;

// Both ends are included, so range(3, 6) gives 3, 4, 5, 6, the markers of stroke 2 in a letter of
// 3 + 4. The size is to - from + 1, which means to may be no lower than from - 1; that lowest case
// gives an empty list.
std::vector<int> range(int from, int to)
{
    std::vector<int> out(static_cast<std::size_t>(to - from + 1));
    std::iota(out.begin(), out.end(), from);
    return out;
}

// The letter is followed move by move: checkpoints 0 to 2 end stroke 1, 3 to 5 leave one to go,
// and the move over 6 completes it and sends the report.
TEST(TracerStrokes, ALetterTracedInOnePressReportsOnceAndKeepsTheFinishedBoard)
{
    Traced t("strokesn"); // 3 + 4, guarded, no end sound
    ASSERT_TRUE(t.ready());
    t.board.down(P::checkpoint(0));
    EXPECT_EQ(t.tracer->nextCheckpoint(), 0); // a press passes nothing
    EXPECT_TRUE(t.board.markerShown(0));
    // The pointer has not left the place where it was pressed. It is the move event that passes a
    // checkpoint.
    t.board.move(P::checkpoint(0));
    EXPECT_FALSE(t.board.markerShown(0));
    t.board.moveOver(1, 2);
    EXPECT_EQ(t.tracer->currentStroke(), 2);
    t.board.move(P::checkpoint(3));
    EXPECT_EQ(t.tracer->nextCheckpoint(), 4);
    t.board.moveOver(4, 5);
    EXPECT_TRUE(t.log.texts.empty());
    t.board.move(P::checkpoint(6));

    ASSERT_EQ(t.log.texts, std::vector<std::string>{"完成"});
    EXPECT_FALSE(t.log.soundPlayingAtReport[0]);
    EXPECT_EQ(t.board.runtime().sound().activeCount(), 0u);
    EXPECT_TRUE(t.tracer->done());
    // The next checkpoint reads 0 after completion just as it does before the first move, so
    // done() is what tells the two states apart.
    EXPECT_EQ(t.tracer->nextCheckpoint(), 0);
    EXPECT_TRUE(t.board.markersShown().empty());
    EXPECT_FALSE(t.board.guideShown(1));
    EXPECT_FALSE(t.board.guideShown(2));

    // Nothing over the hit layer or the turn zone is heard any more.
    t.board.up(P::checkpoint(6));
    t.board.down(P::checkpoint(0));
    t.board.move(P::hitLayerShape);
    t.board.move(P::checkpoint(0));
    t.board.up(P::checkpoint(0));
    t.board.move(P::turnZone);
    EXPECT_TRUE(t.board.markersShown().empty());
    EXPECT_EQ(t.log.texts.size(), 1u);
    EXPECT_TRUE(t.tracer->done());
}

// Checkpoints must be passed in order. One further ahead is ignored without losing the stroke,
// because it still lies on the path and does not count as an off-path move.
TEST(TracerStrokes, OnlyTheNextCheckpointPasses)
{
    Traced t("strokes"); // 6 + 4
    ASSERT_TRUE(t.ready());
    t.board.down(P::checkpoint(0));
    t.board.moveOver(0, 1);
    // A checkpoint skipped over between two moves is not passed.
    t.board.move(P::checkpoint(3));
    EXPECT_EQ(t.tracer->nextCheckpoint(), 2);
    t.board.move(P::checkpoint(2));
    EXPECT_EQ(t.tracer->nextCheckpoint(), 3);
    t.board.move(P::checkpoint(4));
    EXPECT_EQ(t.tracer->nextCheckpoint(), 3);
    EXPECT_TRUE(t.board.markerShown(4));
    t.board.move(P::checkpoint(3));
    EXPECT_EQ(t.tracer->nextCheckpoint(), 4);
    // Going back over passed checkpoints, or over another "mc" part of the layer, is on the path.
    t.board.moveOver(0, 2);
    t.board.move(P::otherMc);
    EXPECT_EQ(t.tracer->nextCheckpoint(), 4);
    // Checkpoints 0 to 3 are passed, so of the ten markers 4 to 9 remain. Going back did not bring
    // any of them back.
    EXPECT_EQ(t.board.markersShown(), range(4, 9));
    t.board.move(P::checkpoint(4));
    EXPECT_EQ(t.tracer->nextCheckpoint(), 5);
}

// Two kinds of off-path place are tried, the bare shape of the hit layer and another child in it.
// The traced message gives the y of the one in use.
TEST(TracerStrokes, OffPathMoveStartsTheStrokeOverAndStopsFollowing)
{
    for (rt::Point off : {P::hitLayerShape, P::otherChild}) {
        SCOPED_TRACE(off.y);
        Traced t("strokesn");
        ASSERT_TRUE(t.ready());
        t.board.down(P::checkpoint(0));
        t.board.moveOver(0, 4);
        t.board.move(off);
        // Checkpoints 3 and 4 of stroke 2 had been passed, so the next falls from 5 to 3, the
        // first of that stroke.
        EXPECT_EQ(t.tracer->nextCheckpoint(), 3);
        EXPECT_EQ(t.board.markersShown(), range(3, 6)); // stroke 1 stays traced
        EXPECT_FALSE(t.board.turnShown());
        // A new press is needed.
        t.board.move(P::checkpoint(3));
        // The reset also ended the press, so moving over the right checkpoint does nothing until
        // the next press.
        EXPECT_EQ(t.tracer->nextCheckpoint(), 3);
        t.board.down(P::checkpoint(3));
        t.board.move(P::checkpoint(3));
        EXPECT_EQ(t.tracer->nextCheckpoint(), 4);
    }
}

TEST(TracerStrokes, ReleaseOverTheHitLayerStartsTheStrokeOverWithoutReplayingItsGuide)
{
    Traced t("strokesn");
    ASSERT_TRUE(t.ready());
    t.board.down(P::checkpoint(0));
    t.board.moveOver(0, 4);
    // The guide is run to its end first. If the release replayed it, its frame would drop back to
    // 1 and it would be playing.
    t.board.runFrames(12);
    auto guide2 = t.board.clipAt("mc_strokes.a_jia_1");
    ASSERT_EQ(guide2->currentFrame(), guide2->totalFrames());

    t.board.up(P::checkpoint(4));
    EXPECT_EQ(t.tracer->nextCheckpoint(), 3);
    EXPECT_EQ(t.board.markersShown(), range(3, 6));
    EXPECT_TRUE(guide2->visible());
    EXPECT_FALSE(t.board.guideShown(1));
    // The guide stays visible on its last picture: a reset restores markers but does not restart
    // the guide.
    EXPECT_EQ(guide2->currentFrame(), guide2->totalFrames());
    EXPECT_FALSE(guide2->isPlaying());
    EXPECT_FALSE(t.board.turnShown());
    // This move comes without a press and must not count, and the press after it starts again at
    // checkpoint 3.
    t.board.move(P::checkpoint(3));
    EXPECT_EQ(t.tracer->nextCheckpoint(), 3);
    t.board.down(P::checkpoint(3));
    t.board.moveOver(3, 6);
    EXPECT_EQ(t.log.texts.size(), 1u);
}

// In stroke 1 a reset takes the next checkpoint from 4 to 0 and shows all ten markers. The turn
// zone is shown too, unlike after a reset in stroke 2.
TEST(TracerStrokes, ReleaseInStrokeOneShowsItsMarkersAndTheTurnZone)
{
    Traced t("strokes");
    ASSERT_TRUE(t.ready());
    t.board.down(P::checkpoint(0));
    t.board.moveOver(0, 3);
    t.board.up(P::checkpoint(3));
    EXPECT_EQ(t.tracer->nextCheckpoint(), 0);
    EXPECT_EQ(t.board.markersShown(), range(0, 9));
    EXPECT_TRUE(t.board.turnShown());
    EXPECT_TRUE(t.board.guideShown(1));
    EXPECT_FALSE(t.board.guideShown(2));
}

// Release and move are heard through the hit layer, so outside it neither ends the press nor
// counts as leaving the path. Checkpoint 2 still passes under the first press and completes stroke
// 1.
TEST(TracerStrokes, ReleaseBesideTheHitLayerIsNotHeard)
{
    Traced t("strokesn");
    ASSERT_TRUE(t.ready());
    t.board.down(P::checkpoint(0));
    t.board.moveOver(0, 1);
    t.board.up(P::nothing);
    // Moving across empty space is not heard either.
    t.board.move(P::nothing);
    t.board.move(P::checkpoint(2));
    EXPECT_EQ(t.tracer->nextCheckpoint(), 3);
    EXPECT_EQ(t.tracer->currentStroke(), 2);
}

// These are the items whose plan is not guarded. Leaving the path costs nothing, but letting go
// over the layer still loses the stroke.
TEST(TracerStrokes, OpenItemsIgnoreOffPathMovesAndStartOverOnARelease)
{
    for (const char* name : {"strokes_3_1", "strokes_3_2", "strokes_3_4", "strokesl"}) {
        SCOPED_TRACE(name);
        Traced t(name);
        ASSERT_TRUE(t.ready());
        EXPECT_EQ(t.board.at("mc_strokes.turn_B"), nullptr); // the package has none
        // Checkpoints count from 0, so the last is one below the count: 3 for the four of
        // "strokesl".
        const int last = t.row.plan.checkpointCount() - 1;
        t.board.down(P::checkpoint(0));
        t.board.move(P::checkpoint(0));
        t.board.move(P::hitLayerShape);
        t.board.move(P::otherChild);
        // The one passed checkpoint is kept after two off-path moves that would have set a guarded
        // item back to 0.
        EXPECT_EQ(t.tracer->nextCheckpoint(), 1);
        t.board.up(P::checkpoint(0));
        EXPECT_EQ(t.tracer->nextCheckpoint(), 0);
        EXPECT_EQ(t.board.markersShown(), range(0, last));
        t.board.down(P::checkpoint(0));
        t.board.moveOver(0, last);
        EXPECT_TRUE(t.tracer->done());
    }
}

// The turn zone acts like an off-path move: it brings back the markers of the stroke and ends the
// press, so the next move over checkpoint 0 is ignored.
TEST(TracerStrokes, TurnZoneInStrokeOneStartsItOver)
{
    Traced t("strokes");
    ASSERT_TRUE(t.ready());
    t.board.down(P::checkpoint(0));
    t.board.moveOver(0, 2);
    t.board.move(P::turnZone);
    EXPECT_EQ(t.tracer->nextCheckpoint(), 0);
    EXPECT_EQ(t.board.markersShown(), range(0, 9));
    EXPECT_TRUE(t.board.turnShown());
    t.board.move(P::checkpoint(0));
    EXPECT_EQ(t.tracer->nextCheckpoint(), 0);
    // A release beside the layer leaves the tracer following; the turn zone still starts over.
    t.board.down(P::checkpoint(0));
    t.board.moveOver(0, 1);
    t.board.up(P::nothing);
    t.board.move(P::turnZone);
    EXPECT_EQ(t.tracer->nextCheckpoint(), 0);
    EXPECT_EQ(t.board.markersShown(), range(0, 9));
}

// strokeThreeFrom is the first checkpoint of stroke 3, the sum of the two strokes before it: 4 + 4
// = 8 for "strokesch" and 4 + 2 = 6 for "strokesk".
struct TurnCase {
    const char* name;
    int strokeThreeFrom;
};

// The turn zone is hidden on entering stroke 3, and a release brings it back. From then on
// touching it starts stroke 3 over, not the letter.
TEST(TracerStrokes, TurnZoneComesBackInStrokeThreeAfterARelease)
{
    for (TurnCase c : {TurnCase{"strokesch", 8}, TurnCase{"strokesk", 6}}) {
        SCOPED_TRACE(c.name);
        Traced t(c.name);
        ASSERT_TRUE(t.ready());
        const int last = t.row.plan.checkpointCount() - 1;
        t.board.down(P::checkpoint(0));
        t.board.moveOver(0, c.strokeThreeFrom - 1);
        ASSERT_EQ(t.tracer->currentStroke(), 3);
        EXPECT_FALSE(t.board.turnShown());
        // The release is over the last checkpoint of stroke 2, with nothing of stroke 3 passed
        // yet, and that is enough to show the zone.
        t.board.up(P::checkpoint(c.strokeThreeFrom - 1));
        EXPECT_TRUE(t.board.turnShown());
        t.board.down(P::checkpoint(c.strokeThreeFrom));
        t.board.move(P::checkpoint(c.strokeThreeFrom));
        t.board.move(P::turnZone);
        // Checkpoint 8 of "strokesch" had just been passed, so the next goes from 9 back to 8 and
        // markers 8 to 11 are shown.
        EXPECT_EQ(t.tracer->nextCheckpoint(), c.strokeThreeFrom);
        EXPECT_EQ(t.board.markersShown(), range(c.strokeThreeFrom, last));
        EXPECT_TRUE(t.board.turnShown());

        // After completion the turn zone stays as it was and changes nothing.
        t.board.down(P::checkpoint(c.strokeThreeFrom));
        t.board.moveOver(c.strokeThreeFrom, last);
        ASSERT_TRUE(t.tracer->done());
        // Completing stroke 3 does not hide the zone, unlike the end of a one-stroke item, but its
        // listener no longer acts.
        EXPECT_TRUE(t.board.turnShown());
        t.board.move(P::turnZone);
        EXPECT_TRUE(t.board.markersShown().empty());
        EXPECT_TRUE(t.tracer->done());
        EXPECT_EQ(t.log.texts.size(), 1u);
    }
}

// With one stroke there is no move to stroke 2 that would hide the zone, so completion has to do
// it.
TEST(TracerStrokes, OneStrokeGuardedItemHidesTheTurnZoneAtCompletion)
{
    Traced t("strokes_o");
    ASSERT_TRUE(t.ready());
    EXPECT_TRUE(t.board.turnShown());
    t.traceWhole();
    EXPECT_TRUE(t.tracer->done());
    EXPECT_FALSE(t.board.turnShown());
}

// The three ways to lose a stroke must end in the same state. With 21 of 33 checkpoints passed,
// each goes back to 0 and not to some point on the way.
TEST(TracerStrokes, EveryResetOfALongStrokeGoesBackToItsFirstCheckpoint)
{
    enum class Reset { OffPath, TurnZone, Release };
    for (Reset reset : {Reset::OffPath, Reset::TurnZone, Reset::Release}) {
        SCOPED_TRACE(static_cast<int>(reset));
        Traced t("strokes_e"); // one stroke of 33
        ASSERT_TRUE(t.ready());
        t.board.down(P::checkpoint(0));
        t.board.moveOver(0, 20);
        if (reset == Reset::OffPath)
            t.board.move(P::otherChild);
        else if (reset == Reset::TurnZone)
            t.board.move(P::turnZone);
        else
            t.board.up(P::checkpoint(20));
        EXPECT_EQ(t.tracer->nextCheckpoint(), 0);
        EXPECT_EQ(t.board.markersShown(), range(0, 32));
        EXPECT_TRUE(t.board.turnShown());
    }
}

// Stroke 5 begins at 5 + 3 + 1 + 1 = 10. Passing 0 to 14 puts five of its checkpoints behind, and
// the reset returns those and leaves the markers of strokes 1 to 4 hidden.
TEST(TracerStrokes, ResetInALaterStrokeLeavesTheEarlierOnesTraced)
{
    Traced t("strokesue"); // 5 + 3 + 1 + 1 + 10
    ASSERT_TRUE(t.ready());
    t.board.down(P::checkpoint(0));
    t.board.moveOver(0, 14);
    ASSERT_EQ(t.tracer->currentStroke(), 5);
    t.board.move(P::hitLayerShape);
    EXPECT_EQ(t.tracer->nextCheckpoint(), 10);
    EXPECT_EQ(t.board.markersShown(), range(10, 19));
}

// The dot is a stroke of one checkpoint, number 4. It has no halfway state: until it is passed the
// stroke is at its start, and once it is passed the letter is complete.
TEST(TracerStrokes, DotStrokeEndsWithTheMoveThatPassesIt)
{
    Traced t("strokesi"); // 4 + 1
    ASSERT_TRUE(t.ready());
    t.board.down(P::checkpoint(0));
    t.board.moveOver(0, 3);
    ASSERT_EQ(t.tracer->currentStroke(), 2);
    // A reset during the dot changes nothing that shows.
    const auto markers = t.board.markersShown();
    t.board.move(P::hitLayerShape);
    EXPECT_EQ(t.board.markersShown(), markers);
    EXPECT_FALSE(t.board.turnShown());
    EXPECT_TRUE(t.board.guideShown(2));
    // The off-path move ended the press, so the dot needs a new one.
    t.board.down(P::checkpoint(4));
    t.board.move(P::checkpoint(4));
    EXPECT_EQ(t.log.texts, std::vector<std::string>{"完成"});
}

} // namespace
} // namespace tracingtest
