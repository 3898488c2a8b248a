// Lesson 17's find-the-letter games: the five places wrap into rows, and a right answer (in game
// 1 a wrong tap too) shows its mark over the slot, on the figure's frame of the slot's number.

#include "LetterGameFixture.h"

#include <cmath>
#include <set>

namespace {

using lettertest::LetterGameTest;
using lettertest::PackageShape;

PackageShape slotMarkPackage()
{
    PackageShape shape;
    shape.slotMarks = true;
    return shape;
}

class LetterGameRowVariantTest : public LetterGameTest {
protected:
    // The figure on the frame of a slot (1 to 5), its mark for that slot playing.
    void expectMarkAt(const std::string& figure, int slot)
    {
        // The figure itself must be stopped while the mark runs on its own timeline. Mark a<slot>
        // exists only on the figure's frame of that number, so on a wrong frame the lookup below
        // comes back empty.
        auto f = clip(figure);
        EXPECT_TRUE(f->visible()) << figure;
        EXPECT_EQ(f->currentFrame(), slot) << figure;
        EXPECT_FALSE(f->isPlaying()) << figure;
        auto mark = clip(figure + ".a" + std::to_string(slot));
        ASSERT_TRUE(mark) << figure << " slot " << slot;
        EXPECT_TRUE(mark->isPlaying());
    }
    // A visible, tappable tile that is not the target's, and its slot (0 to 4).
    int wrongSlot() const
    {
        // Uses the same test as tappableTile() but gives the index, which runs from 0; callers add
        // 1 for expectMarkAt(), whose slots run from 1.
        for (int s = 0; s < 5; ++s)
            if (auto t = game->slotTile(s); t && t->visible() && pointerOn(t) && !grey(t))
                return s;
        return -1;
    }
};

// Reads only the game table, so it needs neither the fixture nor a running game.
TEST(LetterGameRowVariantBoard, TheSlotsWrapIntoThreeRowsAndTwoRows)
{
    using Points = std::array<std::pair<double, double>, 5>;
    // Game 1's rows hold two, one and two slots, and game 2's below hold two and three.
    const Points game1{{{483.35, 239.85}, {1063.35, 239.85}, {750, 353.8}, {360, 483.75}, {960, 483.75}}};
    const Points game2{{{235.85, 250.25}, {435.85, 250.25}, {200, 352.25}, {350, 352.25}, {500, 352.25}}};
    for (const auto& [name, points] : {std::pair{"Medicine17_1", game1}, std::pair{"Medicine17_2", game2}}) {
        const FindLetterGameDef* r = findLetterGameDef(name);
        ASSERT_TRUE(r);
        for (std::size_t s = 0; s < 5; ++s) {
            EXPECT_NEAR(r->board[s].x, points[s].first, 1e-9) << name << " slot " << s + 1;
            EXPECT_EQ(r->board[s].y, points[s].second) << name << " slot " << s + 1;
            EXPECT_FALSE(r->board[s].scale.set);
        }
    }
}

TEST_F(LetterGameRowVariantTest, OnANarrowDeviceTheTilesStandOnTheMappedSlots)
{
    start("Medicine17_2", slotMarkPackage(), 812, 375);
    waitForTaps();
    // The two axes shrink by different factors here, about 0.609 and 0.5, so mixing them up would
    // show: the first slot lands near (143.56, 125.125).
    const double wx = 812.0 / 1334, hy = 0.5;
    const std::pair<double, double> slots[5] = {{235.85 * wx, 250.25 * hy},
                                                {435.85 * wx, 250.25 * hy},
                                                {200 * wx, 352.25 * hy},
                                                {350 * wx, 352.25 * hy},
                                                {500 * wx, 352.25 * hy}};
    // Every slot holds one tile (the target's tile hidden under it).
    for (const auto& [x, y] : slots) {
        int on = 0;
        for (int s = 0; s < 5; ++s)
            if (std::abs(game->slotTile(s)->x() - x) < 1e-9 && std::abs(game->slotTile(s)->y() - y) < 1e-9)
                ++on;
        EXPECT_EQ(on, 1) << x << ", " << y;
    }
}

TEST_F(LetterGameRowVariantTest, AFaultlessGameShowsEachRightMarkInTheTargetsSlotAndReportsFourteen)
{
    start("Medicine17_1", slotMarkPackage());
    EXPECT_EQ(text("btn_Sound.texts"), "7");
    // Collects the target's slots over all 14 rounds, so that the check after the loops can tell
    // that the target does not always stand in the same place.
    std::set<int> slotsSeen;
    for (int pass = 1; pass <= 2; ++pass)
        for (int r = 1; r <= 7; ++r) {
            waitForTaps();
            ASSERT_EQ(game->round(), r);
            // targetSlot() counts from 0 and figure frames from 1. It is read before the tap,
            // since a later round may use another slot.
            const int slot = game->targetSlot() + 1;
            slotsSeen.insert(slot);
            tap(roundTarget());
            expectMarkAt("btn_state_1", slot);
            EXPECT_FALSE(clip("btn_state_0")->visible());
            // The mark plays once; its figure then rests on frame 1, still shown until the sound ends.
            rt_.runFor(400);
            EXPECT_EQ(clip("btn_state_1")->currentFrame(), 1);
            EXPECT_TRUE(clip("btn_state_1")->visible());
            runUntil([&] { return !clip("btn_state_1")->visible(); });
            EXPECT_TRUE(clip("btn_state_0")->visible());
            EXPECT_FALSE(clip("btn_state_2")->visible());
            // The last round of pass 2 may end with the report alone, so either event stops the
            // wait.
            runUntil([&] { return game->round() != r || reports.size() == 1; });
            runUntil([&] { return rt_.tweens().idle(); });
        }
    EXPECT_GT(slotsSeen.size(), 1u);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][0].name, "78c2eaf2c02d41088e5d7c088bd8a652");
    EXPECT_EQ(reports[0][0].course, "1");
    // Seven targets in two passes; a faultless game has the same number in id.
    EXPECT_EQ(reports[0][0].num, 14);
    EXPECT_EQ(reports[0][0].id, 14);
    // No object in the package may keep a frame listener once the marks have played out.
    EXPECT_EQ(frameWatchers(), 0);
}

TEST_F(LetterGameRowVariantTest, InGameOneAWrongTapMarksItsOwnSlotAndOthersWaitForTheSound)
{
    start("Medicine17_1", slotMarkPackage());
    waitForTaps();
    const int first = wrongSlot();
    ASSERT_GE(first, 0);
    tap(game->slotTile(first));
    EXPECT_EQ(game->tapsCounted(), 1);
    expectMarkAt("btn_state_2", first + 1);
    EXPECT_FALSE(clip("btn_state_1")->visible());

    // Another tile while the wrong sound plays: no mark moves and nothing is counted.
    const int other = wrongSlot();
    ASSERT_GE(other, 0);
    // wrongSlot() only returns tiles that are visible and take the pointer, so it is the game's
    // closed gate, not the tile, that turns this tap away.
    tap(game->slotTile(other));
    EXPECT_EQ(game->tapsCounted(), 1);
    EXPECT_EQ(clip("btn_state_2")->currentFrame(), first + 1);
    EXPECT_FALSE(grey(game->slotTile(other)));

    // Enough for the mark's four frames but less than the 400 ms wrong sound, which is why the
    // figure has gone back to frame 1 and is still visible.
    rt_.runFor(300); // the mark has played once
    EXPECT_EQ(clip("btn_state_2")->currentFrame(), 1);
    EXPECT_TRUE(clip("btn_state_2")->visible());
    waitForTaps();
    EXPECT_FALSE(clip("btn_state_2")->visible());
    EXPECT_TRUE(grey(game->slotTile(first)));

    // The refused tap left this tile untouched, so it can still be tapped now and brings the count
    // to 2.
    tap(game->slotTile(other));
    EXPECT_EQ(game->tapsCounted(), 2);
    expectMarkAt("btn_state_2", other + 1);
    waitForTaps();
    playRound();
    EXPECT_EQ(game->round(), 2);
    for (int s = 0; s < 5; ++s)
        EXPECT_FALSE(grey(game->slotTile(s)));
}

TEST_F(LetterGameRowVariantTest, InGameTwoAWrongTapPlaysThePlainWrongAnimation)
{
    start("Medicine17_2", slotMarkPackage());
    waitForTaps();
    const int slot = wrongSlot();
    ASSERT_GE(slot, 0);
    tap(game->slotTile(slot));
    auto figure = clip("btn_state_2");
    EXPECT_TRUE(figure->visible());
    EXPECT_TRUE(figure->isPlaying());
    EXPECT_EQ(figure->currentFrame(), 1);
    // In this game the wrong figure runs through its own five frames and stops on the last,
    // instead of holding the slot's frame; the 500 ms limit fails the test if it loops or stalls.
    runUntil([&] { return figure->currentFrame() == figure->totalFrames() && !figure->isPlaying(); }, 500);
    waitForTaps();
    // Its right answers mark the slot as game 1's do.
    const int targetSlot = game->targetSlot() + 1;
    tap(roundTarget());
    expectMarkAt("btn_state_1", targetSlot);
}

TEST_F(LetterGameRowVariantTest, ATeardownDuringAMarkLeavesEverythingStill)
{
    start("Medicine17_1", slotMarkPackage());
    waitForTaps();
    tap(roundTarget());
    ASSERT_TRUE(clip("btn_state_1")->visible());
    const int round = game->round();
    // The second call checks that a repeated teardown leaves the same state as the first.
    for (int call = 0; call < 2; ++call) {
        game->remFunction();
        EXPECT_EQ(clip("btn_state_1")->currentFrame(), 1);
        EXPECT_EQ(clip("btn_state_2")->currentFrame(), 1);
        EXPECT_EQ(frameWatchers(), 0);
    }
    // Far longer than the 600 ms right sound, so a sound callback or tween that survived the
    // teardown would have had time to move the round on or send a report.
    rt_.runFor(5000);
    EXPECT_EQ(game->round(), round);
    EXPECT_EQ(clip("btn_state_1")->currentFrame(), 1);
    EXPECT_EQ(rt_.sound().activeCount(), 0u);
    EXPECT_TRUE(reports.empty());
    // Taps after the teardown do nothing either.
    tap(target(2));
    // Still the one tap made before the teardown.
    EXPECT_EQ(game->tapsCounted(), 1);
}

} // namespace
