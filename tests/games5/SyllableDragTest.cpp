// The syllable drag game of lessons 22 and 23: an initial and a toned final dragged into the two
// slots of btn in either order, a turn won at the second right drop, and a faultless game that
// counts as many actions as its record's num.

#include "DragGameFixture.h"

#include <gmock/gmock.h>

namespace games5 {
namespace {

using ::testing::Contains;
using ::testing::Not;

class SyllableDrag : public DragGameTest {
protected:
    rt::ClipPtr slot(int n) const { return clip("btn.a" + std::to_string(n)); }

    // Drags tile n onto slot `into` and lets a frame see it there; the finger stays down.
    void hold(int n, int into, int id = 1)
    {
        dragOnto(n, *slot(into), id);
        nextFrame();
    }
    void release(int id, int over)
    {
        lift(id, middleOf(*slot(over)));
        settle();
    }
    void winTurn()
    {
        hold(1, 1);
        liftAway(1);
        hold(2, 2, 2);
        ASSERT_EQ(game_->state(), DragGame::State::Right) << "turn " << game_->right_int();
        liftAway(2);
        runtime_.runFor(kRightFrames * 1000.0 / 24 + 50);
    }
    void loseOnce(int n = 3)
    {
        const rt::Point p = middleOf(*tile(n));
        touch(3, p);
        lift(3, p);
        settle();
        ASSERT_EQ(game_->state(), DragGame::State::Wrong);
        runtime_.runFor(kWrongMs + 1);
    }
};

TEST_F(SyllableDrag, SetupEmptiesTheSlotsKeepsThePackagesTileScaleAndPlacesTheTilesLower)
{
    start("Medicine22_1", 1334, 750, 1, 0.9);
    EXPECT_EQ(textOf("btn.a1.texts"), "");
    EXPECT_EQ(textOf("btn.a2.texts"), "");
    EXPECT_EQ(textOf("btn_Sound.texts"), "8");
    EXPECT_EQ(textOf("a1.texts"), "p");
    EXPECT_EQ(textOf("a2.texts"), "\u00E1i");
    EXPECT_EQ(textOf("a3.texts"), "\u0113i");
    EXPECT_EQ(textOf("a4.texts"), "f");
    for (int n = 1; n <= 4; ++n) {
        EXPECT_DOUBLE_EQ(tile(n)->scaleX(), 0.9);
        EXPECT_NEAR(tile(n)->y(), 682.45, 1e-9);
    }
    EXPECT_TRUE(runtime_.input().touchPointMode());
    EXPECT_THAT(sink_.take(), ::testing::ElementsAre("start mp22_Course_1"));
}

TEST_F(SyllableDrag, TheIntroEndAndEveryRetryMarkTheTilesAsButtonsForGood)
{
    const auto marked = [this] {
        int n = 0;
        for (int t = 1; t <= 4; ++t)
            n += tile(t)->buttonMode() ? 1 : 0;
        return n;
    };
    start("Medicine22_1");
    EXPECT_EQ(marked(), 0) << "not during the intro";
    finishIntro();
    EXPECT_EQ(marked(), 4);
    winTurn();
    EXPECT_EQ(marked(), 4) << "a new turn keeps the mark";

    for (int t = 1; t <= 4; ++t)
        tile(t)->setButtonMode(false); // to see the retry mark them again
    loseOnce();
    EXPECT_EQ(marked(), 4);
}

TEST_F(DragGameTest, TheToneMarkGamesMarkNoTile)
{
    start("Medicine16_1");
    finishIntro();
    for (int t = 1; t <= 4; ++t)
        EXPECT_FALSE(tile(t)->buttonMode()) << t;
}

TEST_F(SyllableDrag, TheFinalMayComeFirstAndOneDropAloneChangesNothingElse)
{
    start("Medicine22_1");
    finishIntro();
    sink_.take();
    hold(2, 2);
    EXPECT_EQ(textOf("btn.a2.texts"), "\u00E1i");
    EXPECT_FALSE(tile(2)->visible());
    EXPECT_EQ(game_->state(), DragGame::State::Play);
    EXPECT_EQ(game_->star_number(), 0);
    EXPECT_TRUE(tile(1)->mouseEnabled()) << "the other tiles stay draggable";
    EXPECT_FALSE(clip("btn_state_1")->visible());
    EXPECT_TRUE(sink_.take().empty()) << "no sound, and the prompt goes on";
    liftAway(1);
    EXPECT_EQ(game_->star_number(), 0) << "a placed tile hears no release";

    hold(1, 1, 2);
    EXPECT_EQ(textOf("btn.a1.texts"), "p");
    EXPECT_EQ(game_->state(), DragGame::State::Right);
    EXPECT_EQ(game_->star_number(), 1) << "two right drops make one won turn";
    EXPECT_TRUE(clip("btn_state_1")->visible());
    EXPECT_FALSE(clip("btn_state_0")->visible());
    EXPECT_FALSE(tile(3)->mouseEnabled());
    EXPECT_THAT(sink_.take(), Contains("start mp3_2"));

    // The next turn starts with empty slots and all four tiles back.
    liftAway(2);
    runtime_.runFor(kRightFrames * 1000.0 / 24 + 50);
    EXPECT_EQ(game_->right_int(), 2);
    EXPECT_EQ(textOf("btn.a1.texts"), "");
    EXPECT_EQ(textOf("btn.a2.texts"), "");
    EXPECT_EQ(textOf("a2.texts"), "\u0101i");
    for (int n = 1; n <= 4; ++n)
        EXPECT_TRUE(tile(n)->visible()) << n;
    EXPECT_THAT(sink_.take(), Contains("start rightS_mc22_Con_1_2"));
}

TEST_F(SyllableDrag, CrossedDropsWaitForTheReleaseWhichIsWrongAndAPlacedTileStaysPlaced)
{
    start("Medicine22_1");
    finishIntro();
    hold(1, 2);    // the initial over the final's slot
    hold(3, 1, 2); // a distractor over the initial's slot
    EXPECT_EQ(game_->state(), DragGame::State::Play);
    EXPECT_EQ(textOf("btn.a2.texts"), "");
    release(1, 2);
    EXPECT_EQ(game_->state(), DragGame::State::Wrong);
    EXPECT_EQ(game_->star_number(), 1);
    release(2, 1); // the distractor's finger; the tile no longer takes input
    EXPECT_EQ(game_->star_number(), 1);
    runtime_.runFor(kWrongMs + 1);

    hold(1, 1);
    liftAway(1);
    hold(2, 1, 2); // the final over the initial's (filled) slot
    EXPECT_EQ(game_->state(), DragGame::State::Play);
    release(2, 1);
    EXPECT_EQ(game_->star_number(), 2);
    EXPECT_EQ(textOf("btn.a1.texts"), "p") << "the placed initial stays";
    EXPECT_FALSE(tile(1)->visible());
    runtime_.runFor(kWrongMs + 1);
    EXPECT_FALSE(tile(1)->visible()) << "also after the retry";
    EXPECT_TRUE(tile(2)->mouseEnabled());

    hold(2, 2);
    EXPECT_EQ(game_->state(), DragGame::State::Right);
    EXPECT_EQ(game_->star_number(), 3);
}

TEST_F(SyllableDrag, ARightDropWhileTheWrongFigurePlaysLeavesThatFigureRunning)
{
    start("Medicine22_1");
    finishIntro();
    hold(1, 1);
    liftAway(1);
    loseOnce();
    ASSERT_TRUE(clip("btn_state_2")->visible());
    hold(2, 2);
    EXPECT_EQ(game_->state(), DragGame::State::Right);
    EXPECT_TRUE(clip("btn_state_1")->visible());
    EXPECT_TRUE(clip("btn_state_2")->visible());
    EXPECT_TRUE(clip("btn_state_2")->isPlaying());
    // It ends on its own last frame while the right-answer figure still plays.
    runtime_.runFor(340);
    EXPECT_EQ(clip("btn_state_2")->currentFrame(), kWrongFrames);
    EXPECT_FALSE(clip("btn_state_2")->visible());
    EXPECT_TRUE(clip("btn_state_1")->visible());
    EXPECT_EQ(game_->state(), DragGame::State::Right);
}

struct SyllableGame {
    const char* row;
    const char* key;
    const char* intro;
};

class SyllableGames : public SyllableDrag, public ::testing::WithParamInterface<SyllableGame> {};

TEST_P(SyllableGames, AFaultlessGameCountsItsSixteenTurnsAndReportsOnce)
{
    start(GetParam().row);
    EXPECT_THAT(sink_.take(), Contains(std::string("start ") + GetParam().intro));
    finishIntro();
    for (int r = 1; r <= 16; ++r)
        winTurn();
    ASSERT_EQ(reports_.received.size(), 1u);
    ASSERT_EQ(reports_.received[0].size(), 1u);
    const GameResult& result = reports_.received[0][0];
    EXPECT_EQ(result.name, GetParam().key);
    EXPECT_EQ(result.course, "1");
    EXPECT_EQ(result.num, 16);
    EXPECT_EQ(result.id, 16);
    EXPECT_EQ(starsOf(result), 3);
    EXPECT_EQ(textOf("mc_text"), "9");
    EXPECT_THAT(sink_.take(), Not(Contains(std::string("start ") + GetParam().intro))) << "one intro only";

    // The board stays inert.
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(tile(n)->mouseEnabled());
    runtime_.runFor(2000);
    EXPECT_EQ(reports_.received.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Lessons22And23, SyllableGames,
    ::testing::Values(SyllableGame{"Medicine22_1", "8221f2dd82f25a00ffd7ac3dc58f0ab0", "mp22_Course_1"},
                      SyllableGame{"Medicine23_1", "781cbb2724e997c40e31ccf747a877c6", "mp23_Course_1"}));

TEST_F(SyllableDrag, EachWrongReleaseAddsOneToTheRecord)
{
    start("Medicine23_1");
    finishIntro();
    EXPECT_EQ(textOf("a2.texts"), "\u00F3n\u0261");
    for (int r = 1; r <= 16; ++r) {
        if (r == 5 || r == 12)
            loseOnce(4);
        winTurn();
    }
    ASSERT_EQ(reports_.received.size(), 1u);
    EXPECT_EQ(reports_.received[0][0].id, 18);
    EXPECT_EQ(starsOf(reports_.received[0][0]), 2);
}

} // namespace
} // namespace games5
