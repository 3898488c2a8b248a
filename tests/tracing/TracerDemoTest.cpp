// The demonstration, the stage set-up and the guides.

#include "WritingBoard.h"

#include <gtest/gtest.h>

namespace tracingtest {
namespace {

// The clips are first put in states that differ from the expected ones, with the demonstration
// hidden at frame 2 and both guides playing, so the checks after init can't pass by accident.
TEST(TracerDemo, InitRestartsTheDemonstrationStopsTheGuidesAndHidesTheTracingArea)
{
    Traced t("strokesn");
    auto demo = t.board.clipAt("write.write_a");
    auto guide1 = t.board.clipAt("mc_strokes.a_jia_0");
    auto guide2 = t.board.clipAt("mc_strokes.a_jia_1");
    ASSERT_TRUE(demo && guide1 && guide2);
    // The package's own state before the tracer takes it over.
    demo->gotoAndStop(2);
    demo->setVisible(false);
    guide1->gotoAndPlay(3);
    guide2->gotoAndPlay(2);

    t.start();
    EXPECT_EQ(demo->currentFrame(), 1);
    EXPECT_TRUE(demo->isPlaying());
    EXPECT_TRUE(demo->visible());
    for (const auto& g : {guide1, guide2}) {
        EXPECT_EQ(g->currentFrame(), 1);
        EXPECT_FALSE(g->isPlaying());
    }
    EXPECT_FALSE(t.board.shown("mc_strokes"));
    EXPECT_TRUE(t.log.texts.empty());

    // While the demonstration plays there is nothing to trace on.
    t.board.down(BoardFixture::checkpoint(0));
    // If tracing were already on, this press and move would pass checkpoint 0 and hide its marker.
    t.board.move(BoardFixture::checkpoint(0));
    EXPECT_TRUE(t.board.markerShown(0));
}

// ready() runs the demonstration to its end. The hand-over is then checked from both sides: the
// demonstration is stopped and hidden, and stroke 1 has its guide playing and its turn zone shown.
TEST(TracerDemo, LastFrameOfTheDemonstrationHidesItAndSetsUpTheStage)
{
    Traced t("strokesn");
    ASSERT_TRUE(t.ready());
    auto demo = t.board.clipAt("write.write_a");
    EXPECT_EQ(demo->currentFrame(), demo->totalFrames());
    EXPECT_FALSE(demo->isPlaying());
    EXPECT_FALSE(demo->visible());
    EXPECT_FALSE(t.board.shown("write"));
    EXPECT_TRUE(t.board.turnShown());
    // guideShown counts strokes from 1 while the clip names count from 0, so guideShown(2) asks
    // about a_jia_1.
    EXPECT_FALSE(t.board.guideShown(2));
    auto guide1 = t.board.clipAt("mc_strokes.a_jia_0");
    EXPECT_TRUE(guide1->visible());
    EXPECT_TRUE(guide1->isPlaying());

    // The guide plays once and keeps its last picture; the demonstration stays where it ended.
    t.board.runFrames(12);
    // Twelve frames take the guide to its last frame, and the stopped state shows that it was held
    // there and did not loop.
    EXPECT_EQ(guide1->currentFrame(), guide1->totalFrames());
    EXPECT_FALSE(guide1->isPlaying());
    EXPECT_EQ(demo->currentFrame(), demo->totalFrames());
    EXPECT_FALSE(t.board.shown("write"));
}

// A demonstration of one frame is on its last frame from the start. Its end is still noticed at a
// frame tick and not inside init, so the stage stays hidden until the frame count has risen.
TEST(TracerDemo, OneFrameDemonstrationEndsAtTheFirstFrameTick)
{
    BoardShape shape;
    shape.demoFrames = 1;
    Traced t("strokesn", shape);
    t.start();
    EXPECT_FALSE(t.board.shown("mc_strokes"));
    auto& runtime = t.board.runtime();
    const auto frames = runtime.frameCount();
    ASSERT_TRUE(runtime.runUntil([&] { return runtime.frameCount() > frames; }, 1000));
    EXPECT_TRUE(t.board.shown("mc_strokes"));
    EXPECT_FALSE(t.board.shown("write"));
}

TEST(TracerDemo, SetupMarkersAreShownWhateverThePackageHadOfThem)
{
    for (const char* name : {"strokesz", "strokesc", "strokess"}) {
        SCOPED_TRACE(name);
        BoardShape shape;
        // Both markers begin hidden in the package, so finding them shown after the demonstration
        // proves that the set-up showed them.
        shape.hiddenAtStart = {0, 1};
        Traced t(name, shape);
        t.start();
        EXPECT_FALSE(t.board.markerShown(0));
        ASSERT_TRUE(t.board.finishDemo());
        for (int k : {0, 1}) {
            EXPECT_TRUE(t.board.markerShown(k));
            EXPECT_TRUE(t.board.checkpointShown(k));
        }
        // And they can be traced from there.
        t.traceWhole();
        EXPECT_TRUE(t.tracer->done());
    }
}

TEST(TracerDemo, StillGuidesStandOnTheirFirstFrame)
{
    Traced t("strokeü"); // strokes of 6, 4, 1, 1; strokes 3 and 4 have still guides
    ASSERT_TRUE(t.ready());
    t.board.down(BoardFixture::checkpoint(0));
    // Checkpoints 0 to 9 are the 6 + 4 of strokes 1 and 2, so the tenth pass brings stroke 3,
    // whose one checkpoint is number 10.
    t.board.moveOver(0, 9);
    ASSERT_EQ(t.tracer->currentStroke(), 3);
    auto guide3 = t.board.clipAt("mc_strokes.a_jia_2");
    auto guide4 = t.board.clipAt("mc_strokes.a_jia_3");
    EXPECT_FALSE(t.board.guideShown(2));
    EXPECT_TRUE(guide3->visible());
    // The moving guides of the other tests reach their end in twelve frames, so frame 1 here means
    // that the guide was held still.
    t.board.runFrames(12);
    EXPECT_EQ(guide3->currentFrame(), 1);
    EXPECT_FALSE(guide3->isPlaying());

    // One move completes a stroke of one checkpoint, and the guides change over within the same
    // press.
    t.board.move(BoardFixture::checkpoint(10));
    EXPECT_FALSE(guide3->visible());
    EXPECT_TRUE(guide4->visible());
    t.board.runFrames(12);
    EXPECT_EQ(guide4->currentFrame(), 1);
    EXPECT_FALSE(guide4->isPlaying());

    t.board.move(BoardFixture::checkpoint(11));
    ASSERT_EQ(t.log.texts, std::vector<std::string>{"完成"});
    // The log records at the moment of the report whether a sound was playing, which proves that
    // the closing sound started before the report went out.
    EXPECT_TRUE(t.log.soundPlayingAtReport[0]);
    EXPECT_FALSE(guide4->visible());
}

TEST(TracerDemo, MovingGuideOfTheNextStrokePlaysInTheSamePress)
{
    Traced t("strokesn"); // 3 + 4
    ASSERT_TRUE(t.ready());
    t.board.runFrames(12);
    t.board.down(BoardFixture::checkpoint(0));
    // Checkpoints 0 to 2 finish stroke 1. No frame has run since, so guide 2 must still be at
    // frame 1 but already playing.
    t.board.moveOver(0, 2);
    auto guide2 = t.board.clipAt("mc_strokes.a_jia_1");
    EXPECT_FALSE(t.board.guideShown(1));
    EXPECT_TRUE(guide2->visible());
    EXPECT_EQ(guide2->currentFrame(), 1);
    EXPECT_TRUE(guide2->isPlaying());
    // The turn zone goes away as stroke 2 begins.
    EXPECT_FALSE(t.board.turnShown());
    t.board.runFrames(12);
    EXPECT_EQ(guide2->currentFrame(), guide2->totalFrames());
    EXPECT_FALSE(guide2->isPlaying());
}

} // namespace
} // namespace tracingtest
