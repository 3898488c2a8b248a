// Games whose board or feedback differs from the plain one: nested-label tiles on a two-row
// board (lesson 3, game 2), position marks (lesson 8, game 1) and the two-target game on a
// two-row board (lesson 10, game 1).

#include "LetterGameFixture.h"

#include <array>

namespace lettertest {
namespace {

const std::vector<std::string> kLesson3Targets{"\u00E1", "\u00F2", "\u011B", "\u012B", "\u01D4", "\u01D8"};

class BoardVariantsTest : public LetterGameTest {
protected:
    rt::ClipPtr mark(const std::string& figure, int digit) const { return clip(figure + ".a" + std::to_string(digit)); }
    // The one mark of a figure that shows, or 0 when none or several do.
    int shownMark(const std::string& figure) const
    {
        // A second visible mark turns this to -1, where it stays: with marks 2 and 4 showing it
        // goes 0, 2, -1, and the return gives 0. The package needs its marks flag set, since each
        // lookup is dereferenced directly.
        int shown = 0;
        for (int d = 1; d <= 5; ++d)
            if (mark(figure, d)->visible())
                shown = shown == 0 ? d : -1;
        return shown < 0 ? 0 : shown;
    }
};

TEST_F(BoardVariantsTest, NestedLabelTilesStandOnTheTwoRowBoardWithTheirLabelsInside)
{
    // Slot positions in the 1334 × 750 design space, two in the top row and three below. The 2001
    // × 1125 device stretches both axes by 1.5, so slot 0 moves from (551, 155.7) to (826.5,
    // 233.55).
    const double points[5][2] = {{551, 155.7}, {751, 155.7}, {399.9, 360.65}, {699.9, 360.65}, {999.9, 360.65}};
    for (const auto& [w, h] : {std::pair{1334.0, 750.0}, std::pair{2001.0, 1125.0}}) {
        SCOPED_TRACE("device " + std::to_string(w));
        start("Medicine3_2", {.nested = true}, w, h);
        // The same appScale that start() hands to init, 1 and then 1.5, so board tiles stand at
        // 1.2 and 1.7 and parked targets at 1.02 and 1.52.
        const double s = h / 750;
        waitForTaps();
        for (int slot = 0; slot < 5; ++slot) {
            EXPECT_DOUBLE_EQ(game->slotTile(slot)->x(), points[slot][0] * w / 1334);
            EXPECT_DOUBLE_EQ(game->slotTile(slot)->y(), points[slot][1] * h / 750);
            EXPECT_DOUBLE_EQ(game->slotTile(slot)->scaleX(), s + 0.2);
        }
        const std::array<std::string, 5> set1{"\u00E0", "\u0101", "\u01CE", "\u014D", "\u00F3"};
        for (int i = 1; i <= 5; ++i) {
            EXPECT_EQ(label(tile(i)), set1[static_cast<std::size_t>(i - 1)]);
            EXPECT_EQ(clip("a" + std::to_string(i) + ".mc")->currentFrame(), 1);
        }
        // The target on the board shows the tile scale; parked targets their own rule.
        EXPECT_DOUBLE_EQ(target(1)->scaleX(), s + 0.2);
        for (int k = 2; k <= 6; ++k) {
            EXPECT_DOUBLE_EQ(target(k)->scaleX(), s + 0.02);
            EXPECT_EQ(label(target(k)), kLesson3Targets[static_cast<std::size_t>(k - 1)]);
        }
        EXPECT_EQ(text("btn_Sound.texts"), "?");
        // start() replaces game and root_ without clearing the old ones, so each device's game is
        // stopped and its package taken off the stage before the next start.
        game->remFunction();
        rt_.stage()->removeChild(root_);
    }
}

TEST_F(BoardVariantsTest, NestedLabelTilesShowTheFoundLookWithTheTargetsOwnLabel)
{
    start("Medicine3_2", {.nested = true});
    waitForTaps();
    EXPECT_TRUE(clip("a1.mc.a")->isPlaying()) << "the appear animation runs from the pass start";

    // A wrong tap greys the whole tile; its mc stays on frame 1.
    auto wrong = tappableTile();
    tap(wrong);
    EXPECT_EQ(wrong->filters().size(), 1u);
    EXPECT_EQ(rt::childAs<rt::Clip>(*wrong, "mc")->currentFrame(), 1);
    waitForTaps();

    tap(target(1));
    auto mc = clip("btn_1.mc");
    EXPECT_EQ(mc->currentFrame(), 2);
    // Has to be looked up after the tap: mc holds one child named `a` on frame 1 and another on
    // frame 2, and the path leads to the one on the current frame.
    auto found = clip("btn_1.mc.a");
    EXPECT_EQ(found->currentFrame(), 1);
    EXPECT_TRUE(found->isPlaying());
    rt_.runFor(60); // one frame tick
    // The package builds the frame 2 label as "found", so reading the first target's letter here
    // shows that the game wrote it onto the new child.
    EXPECT_EQ(label(target(1)), kLesson3Targets[0]);
    EXPECT_EQ(mc->currentFrame(), 2);
    EXPECT_FALSE(mc->isPlaying());
    runUntil([&] { return game->round() == 2 && rt_.tweens().idle(); });
    EXPECT_EQ(clip("btn_1.mc")->currentFrame(), 2) << "found through its fade";

    for (int r = 2; r <= 6; ++r)
        playRound();
    ASSERT_EQ(game->pass(), 2);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(clip("btn_" + std::to_string(k) + ".mc")->currentFrame(), 1) << k;
        EXPECT_EQ(label(target(k)), kLesson3Targets[static_cast<std::size_t>(k - 1)]);
    }
    for (int r = 1; r <= 6; ++r)
        playRound();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][0].name, "943a450986894fa9b135bb4dad92b4e2");
    EXPECT_EQ(reports[0][0].course, "2");
    // Six targets in two passes make 12 right answers; id also counts the one wrong tap, 12 + 1 =
    // 13.
    EXPECT_EQ(reports[0][0].num, 12);
    EXPECT_EQ(reports[0][0].id, 13);
}

TEST_F(BoardVariantsTest, PositionMarksFollowTheSlotNotTheTile)
{
    start("Medicine8_1", {.marks = true});
    auto idleMarksOnTheirPoints = [&] {
        for (int s = 0; s < 5; ++s) {
            // Mark positions are local to the figure and 230 apart: s = 0 gives -446.15 and s = 4
            // gives 473.85.
            EXPECT_NEAR(mark("btn_state_0", s + 1)->x(), 230.0 * s - 446.15, 1e-9);
            EXPECT_NEAR(mark("btn_state_0", s + 1)->y(), 184.9, 1e-9);
        }
    };
    waitForTaps();
    idleMarksOnTheirPoints();

    // Every shown tile, tapped wrong, shows the wrong mark of its slot on that slot's frame.
    for (int s = 0; s < 5; ++s) {
        // The target stands on this slot's tile, so a tap at the tile's origin would land on the
        // target and end the round.
        if (s == game->targetSlot())
            continue;
        SCOPED_TRACE("slot " + std::to_string(s));
        tap(game->slotTile(s));
        EXPECT_TRUE(clip("btn_state_2")->visible());
        EXPECT_EQ(shownMark("btn_state_2"), s + 1);
        EXPECT_EQ(mark("btn_state_2", s + 1)->currentFrame(), s + 1);
        // The inner `a` exists only on frame s + 1 of this mark, so the lookup succeeds only once
        // the mark has been sent to that frame.
        auto animation = clip("btn_state_2.a" + std::to_string(s + 1) + ".a");
        ASSERT_TRUE(animation);
        EXPECT_TRUE(animation->isPlaying());
        // Long enough for the animation's four frames, yet shorter than the 400 ms wrong sound, so
        // the figure is still up when it is checked.
        rt_.runFor(300);
        EXPECT_EQ(animation->currentFrame(), 4) << "played once and held";
        EXPECT_FALSE(animation->isPlaying());
        EXPECT_TRUE(clip("btn_state_2")->isPlaying()) << "the figure itself is not held";
        waitForTaps();
        EXPECT_FALSE(clip("btn_state_2")->visible());
    }

    const int slot = game->targetSlot();
    tap(roundTarget());
    EXPECT_EQ(shownMark("btn_state_1"), slot + 1);
    EXPECT_EQ(mark("btn_state_1", slot + 1)->currentFrame(), slot + 1);
    rt_.runFor(300);
    EXPECT_TRUE(clip("btn_state_1")->isPlaying());
    runUntil([&] { return game->round() == 2; });
    EXPECT_FALSE(clip("btn_state_1")->visible());
    EXPECT_EQ(clip("btn_state_1")->currentFrame(), 1);
    EXPECT_TRUE(clip("btn_state_0")->visible());

    // The idle marks stand on the same points in every round and in pass 2.
    for (int r = 2; r <= 4; ++r) {
        waitForTaps();
        idleMarksOnTheirPoints();
        playRound();
    }
    ASSERT_EQ(game->pass(), 2);
    idleMarksOnTheirPoints();
}

TEST_F(BoardVariantsTest, TheTwoTargetGameEndsItsPassWithTheSecondTarget)
{
    const double points[5][2] = {{576.5, 349}, {776.5, 349}, {500, 527.75}, {700, 527.75}, {900, 527.75}};
    start("Medicine10_1");
    waitForTaps();
    EXPECT_EQ(text("btn_Sound.texts"), "2");
    for (int s = 0; s < 5; ++s) {
        EXPECT_DOUBLE_EQ(game->slotTile(s)->x(), points[s][0]);
        EXPECT_DOUBLE_EQ(game->slotTile(s)->y(), points[s][1]);
        EXPECT_DOUBLE_EQ(game->slotTile(s)->scaleX(), 1.15);
    }
    playRound();
    EXPECT_EQ(label(roundTarget()), "w");
    playRound();
    EXPECT_EQ(game->pass(), 2);
    playRound();
    playRound();
    ASSERT_EQ(reports.size(), 1u);
    // Two targets in two passes give 4, and without a wrong tap id is the same.
    EXPECT_EQ(reports[0][0].num, 4);
    EXPECT_EQ(reports[0][0].id, 4);
    EXPECT_EQ(reports[0][0].course, "1");
}

} // namespace
} // namespace lettertest
