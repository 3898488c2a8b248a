// The tone-mark drag game of lesson 16 on a package made in the test: the turn setup, drags by
// touch id, right drops on the next frame without a release, every release a wrong answer, the
// pacing by the figures and sounds, the two passes and the one report.

#include "DragGameFixture.h"

#include "runtime/base/Trace.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace games5 {
namespace {

using ::testing::ElementsAre;

class ToneMarkDrag : public DragGameTest {
protected:
    const DragTurn& turn(int r) const { return game_->row().turns[static_cast<std::size_t>(r - 1)]; }
    int rightDigit() const { return turn(game_->right_int()).rightBox; }

    // Drags the right tile onto the right box, holds it there for a frame, lifts the finger and
    // waits for the right-answer figure to end the turn.
    void winTurn(int id = 1)
    {
        const int d = rightDigit();
        dragOnto(d, *clip("b" + std::to_string(d)), id);
        nextFrame();
        ASSERT_EQ(game_->state(), DragGame::State::Right) << "turn " << game_->right_int();
        lift(id, middleOf(*clip("b" + std::to_string(d))));
        runtime_.runFor(kRightFrames * 1000.0 / 24 + 50);
    }
    // A wrong release: tile a3 picked up and dropped where it lies, then the retry.
    void loseOnce()
    {
        const rt::Point p = middleOf(*tile(3));
        touch(2, p);
        lift(2, p);
        settle();
        ASSERT_EQ(game_->state(), DragGame::State::Wrong);
        runtime_.runFor(kWrongMs + 1);
    }
};

TEST_F(ToneMarkDrag, FirstSetupShowsTurnOneAndLeavesTheTilesDeadUntilTheIntroEnds)
{
    start("Medicine16_1");
    EXPECT_TRUE(runtime_.input().touchPointMode());
    EXPECT_EQ(textOf("b1.texts"), "i");
    EXPECT_EQ(textOf("b2.texts"), "u");
    EXPECT_EQ(textOf("btn_Sound.texts"), "8");
    EXPECT_EQ(textOf("mc_text"), "0") << "the counter keeps the package's text until turn 1 ends";
    std::vector<std::string> labels;
    std::vector<rt::Point> places;
    for (int n = 1; n <= 4; ++n) {
        labels.push_back(textOf("a" + std::to_string(n) + ".texts"));
        places.push_back({tile(n)->x(), tile(n)->y()});
        EXPECT_DOUBLE_EQ(tile(n)->scaleX(), 1.15);
        EXPECT_DOUBLE_EQ(tile(n)->scaleY(), 1.15);
        EXPECT_TRUE(tile(n)->visible());
        EXPECT_FALSE(tile(n)->mouseEnabled());
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"\u02C9", "\u02CA", "\u02C7", "\u02CB"}));
    std::sort(places.begin(), places.end(), [](rt::Point a, rt::Point b) { return a.x < b.x; });
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_NEAR(places[s].x, 216.35 + 300 * static_cast<double>(s), 1e-9);
        EXPECT_NEAR(places[s].y, 700.45, 1e-9);
    }
    for (const char* figure : {"btn_state_1", "btn_state_2"}) {
        EXPECT_FALSE(clip(figure)->visible()) << figure;
        EXPECT_EQ(clip(figure)->currentFrame(), 1) << figure;
    }
    EXPECT_THAT(sink_.take(), ElementsAre("start mp16_Course_1"));

    // Touches during the intro do nothing: no drag, no count.
    const rt::Point home{tile(2)->x(), tile(2)->y()};
    dragOnto(2, *clip("b2"));
    nextFrame();
    lift(1, middleOf(*clip("b2")));
    settle();
    EXPECT_EQ((rt::Point{tile(2)->x(), tile(2)->y()}), home);
    EXPECT_EQ(game_->star_number(), 0);
    EXPECT_EQ(game_->state(), DragGame::State::Intro);

    finishIntro();
    EXPECT_EQ(game_->state(), DragGame::State::Play);
    EXPECT_TRUE(tile(1)->mouseEnabled());
    EXPECT_THAT(sink_.take(), ElementsAre("stop mp16_Course_1", "start rightS_mc16_Con_1_1"));
}

TEST_F(ToneMarkDrag, RightTileHeldOnItsBoxWinsOnTheNextFrameAndTheReleaseCountsNothing)
{
    start("Medicine16_1");
    finishIntro();
    sink_.take();
    dragOnto(2, *clip("b2"));
    EXPECT_EQ(game_->state(), DragGame::State::Play) << "no frame has seen the overlap yet";
    nextFrame();
    EXPECT_EQ(game_->state(), DragGame::State::Right);
    EXPECT_EQ(textOf("b2.texts"), "\u00FA");
    EXPECT_FALSE(tile(2)->visible());
    EXPECT_EQ(game_->star_number(), 1);
    EXPECT_TRUE(clip("btn_state_1")->visible());
    EXPECT_TRUE(clip("btn_state_1")->isPlaying());
    EXPECT_FALSE(clip("btn_state_0")->visible());
    EXPECT_FALSE(tile(1)->mouseEnabled());
    EXPECT_THAT(sink_.take(), ElementsAre("stop rightS_mc16_Con_1_1", "start mp3_2"));

    // The finger lets go of a tile that is no longer there.
    move(1, {300, 300});
    lift(1, {300, 300});
    settle();
    EXPECT_EQ(game_->star_number(), 1);

    // The right-answer figure, not the sound, ends the turn; turn 2 is laid out at once.
    runtime_.runFor(kRightFrames * 1000.0 / 24 + 50);
    EXPECT_EQ(game_->right_int(), 2);
    EXPECT_EQ(textOf("mc_text"), "2");
    EXPECT_EQ(textOf("b1.texts"), "u");
    EXPECT_EQ(textOf("b2.texts"), "i");
    EXPECT_EQ(textOf("a1.texts"), "\u02CA");
    EXPECT_TRUE(tile(2)->visible());
    EXPECT_TRUE(tile(2)->mouseEnabled());
    EXPECT_FALSE(clip("btn_state_1")->visible());
    EXPECT_TRUE(clip("btn_state_0")->visible());
    EXPECT_EQ(game_->state(), DragGame::State::Play);
    EXPECT_THAT(sink_.take(), ::testing::Contains("start rightS_mc16_Con_1_2"));
}

struct WrongRelease {
    const char* what;
    int tile;
    const char* over; // where the finger goes before it lifts; empty: nowhere
    bool waitFrames;  // frames pass before the release
};

void PrintTo(const WrongRelease& c, std::ostream* os) { *os << c.what; }

class ToneMarkWrongRelease : public ToneMarkDrag, public ::testing::WithParamInterface<WrongRelease> {};

TEST_P(ToneMarkWrongRelease, SendsTheTileHomeCountsOneAndPlaysTheWrongFeedback)
{
    const WrongRelease& c = GetParam();
    start("Medicine16_1");
    finishIntro();
    sink_.take();
    const rt::Point home{tile(c.tile)->x(), tile(c.tile)->y()};
    rt::Point at = middleOf(*tile(c.tile));
    touch(1, at);
    if (*c.over) {
        at = middleOf(*clip(c.over));
        move(1, at);
    }
    if (c.waitFrames) {
        settle();
        nextFrame();
        nextFrame();
        EXPECT_EQ(game_->state(), DragGame::State::Play) << "an overlap that is not right does nothing";
    }
    lift(1, at);
    settle();
    EXPECT_EQ(game_->state(), DragGame::State::Wrong);
    EXPECT_EQ(game_->star_number(), 1);
    EXPECT_EQ((rt::Point{tile(c.tile)->x(), tile(c.tile)->y()}), home) << "the tile goes home";
    EXPECT_FALSE(tile(1)->mouseEnabled());
    EXPECT_TRUE(clip("btn_state_2")->visible());
    EXPECT_TRUE(clip("btn_state_2")->isPlaying());
    EXPECT_FALSE(clip("btn_state_0")->visible());
    EXPECT_THAT(sink_.take(), ElementsAre("stop rightS_mc16_Con_1_1", "start mp3_3"));
}

// Turn 1 of Medicine16_1: the right box is b2, the right tile a2.
INSTANTIATE_TEST_SUITE_P(
    Turn1, ToneMarkWrongRelease,
    ::testing::Values(WrongRelease{"right tile released before a frame saw it on its box", 2, "b2", false},
                      WrongRelease{"matching digit on the box that is not the turn's", 1, "b1", true},
                      WrongRelease{"a tile whose digit no box has", 3, "b2", true},
                      WrongRelease{"a tap without a move", 4, "", true}));

TEST_F(ToneMarkDrag, TilesComeBackWithTheEndOfTheWrongSoundWhileTheFigureStillPlays)
{
    start("Medicine16_1");
    finishIntro();
    loseOnce();
    EXPECT_EQ(game_->state(), DragGame::State::Play);
    EXPECT_TRUE(tile(1)->mouseEnabled());
    EXPECT_TRUE(clip("btn_state_2")->visible()) << "the wrong-answer figure runs on";
    EXPECT_THAT(sink_.take(), ::testing::IsSupersetOf({"start rightS_mc16_Con_1_1"}));
    runtime_.runFor(kWrongFrames * 1000.0 / 24);
    EXPECT_FALSE(clip("btn_state_2")->visible());
    EXPECT_TRUE(clip("btn_state_0")->visible());
    EXPECT_EQ(clip("btn_state_2")->currentFrame(), kWrongFrames) << "held on its last frame";
}

TEST_F(ToneMarkDrag, ReplayOverTheIntroDoesNotStopItAndTheIntroEndStillOpensTheBoard)
{
    start("Medicine16_1");
    sink_.take();
    runtime_.runFor(700);
    tapSoundButton();
    EXPECT_THAT(sink_.take(), ElementsAre("start rightS_mc16_Con_1_1"));
    runtime_.runFor(301);
    EXPECT_EQ(game_->state(), DragGame::State::Play);
    // Well before the replayed voice would end by itself (at 1300 ms): the intro's end stops it.
    EXPECT_THAT(sink_.take(),
                ElementsAre("stop mp16_Course_1", "stop rightS_mc16_Con_1_1", "start rightS_mc16_Con_1_1"));
}

TEST_F(ToneMarkDrag, ASecondFingerKeepsItsDragWhenTheFirstIsReleasedButItsReleaseReachesNothing)
{
    start("Medicine16_1");
    finishIntro();
    touch(1, middleOf(*tile(3)));
    touch(2, middleOf(*tile(4)));
    settle();
    lift(1, middleOf(*tile(3)));
    settle();
    EXPECT_EQ(game_->star_number(), 1);
    EXPECT_FALSE(tile(4)->mouseEnabled());

    const rt::Point from = middleOf(*tile(4));
    move(2, {from.x + 40, from.y - 200});
    settle();
    EXPECT_NEAR(middleOf(*tile(4)).y, from.y - 200, 1e-6) << "disabling ends no running drag";
    lift(2, {from.x + 40, from.y - 200});
    settle();
    EXPECT_EQ(game_->star_number(), 1) << "the disabled tile hears no release";
    EXPECT_NEAR(middleOf(*tile(4)).y, from.y - 200, 1e-6) << "it stays where it was left";
}

TEST_F(ToneMarkDrag, AFingerThatStaysDownAfterARightDropNoLongerCarriesTheTile)
{
    start("Medicine16_1");
    finishIntro();
    dragOnto(2, *clip("b2"));
    nextFrame();
    ASSERT_EQ(game_->state(), DragGame::State::Right);
    runtime_.runFor(kRightFrames * 1000.0 / 24 + 50);
    ASSERT_EQ(game_->right_int(), 2);
    const rt::Point home{tile(2)->x(), tile(2)->y()};
    move(1, {400, 200});
    settle();
    EXPECT_EQ((rt::Point{tile(2)->x(), tile(2)->y()}), home) << "the tile stays in its new slot";
    liftAway(1);
    EXPECT_EQ(game_->star_number(), 1) << "and the lift is no wrong answer";
}

TEST_F(ToneMarkDrag, AReleaseSendsHomeTheTileTheFingerCarriesEvenUnderAnother)
{
    start("Medicine16_1");
    finishIntro();
    // a1 carried onto a4, which lies above it.
    const rt::Point a4Home{tile(4)->x(), tile(4)->y()};
    const rt::Point a1Home{tile(1)->x(), tile(1)->y()};
    dragOnto(1, *tile(4));
    lift(1, middleOf(*tile(4)));
    settle();
    EXPECT_EQ(game_->star_number(), 1);
    EXPECT_EQ((rt::Point{tile(1)->x(), tile(1)->y()}), a1Home);
    EXPECT_EQ((rt::Point{tile(4)->x(), tile(4)->y()}), a4Home);
}

TEST_F(ToneMarkDrag, AWrongSoundThatOutlivesARightDropWakesNothing)
{
    start("Medicine16_1");
    finishIntro();
    touch(2, middleOf(*tile(2))); // a second finger carries the right tile
    settle();
    const rt::Point p = middleOf(*tile(3));
    touch(1, p);
    lift(1, p);
    settle();
    const double wrongEnds = runtime_.now() + kWrongMs;
    ASSERT_EQ(game_->state(), DragGame::State::Wrong);
    tapSoundButton(); // the replay takes the channel; the wrong-answer sound plays on
    move(2, middleOf(*clip("b2")));
    settle();
    nextFrame();
    ASSERT_EQ(game_->state(), DragGame::State::Right) << "still carried and tested, it lands";
    sink_.take();
    runtime_.runFor(wrongEnds + 1 - runtime_.now()); // the figure runs longer
    EXPECT_EQ(game_->state(), DragGame::State::Right);
    EXPECT_FALSE(tile(1)->mouseEnabled()) << "no retry during the right answer";
    EXPECT_THAT(sink_.take(), ::testing::Not(::testing::Contains("start rightS_mc16_Con_1_1")));
}

TEST_F(ToneMarkDrag, AFaultlessGameReportsSixteenOnceAndTheBoardStaysStill)
{
    start("Medicine16_1");
    finishIntro();
    sink_.take();
    for (int r = 1; r <= 8; ++r)
        winTurn();
    EXPECT_EQ(game_->right_st(), 2);
    EXPECT_EQ(game_->right_int(), 1);
    EXPECT_EQ(textOf("mc_text"), "1");
    EXPECT_EQ(textOf("b1.texts"), "i");
    EXPECT_EQ(textOf("b2.texts"), "u");
    EXPECT_THAT(sink_.take(), ::testing::Not(::testing::Contains("start mp16_Course_1"))) << "no intro before pass 2";
    EXPECT_TRUE(reports_.received.empty());

    for (int r = 1; r <= 8; ++r)
        winTurn();
    ASSERT_EQ(reports_.received.size(), 1u);
    ASSERT_EQ(reports_.received[0].size(), 1u);
    const GameResult& result = reports_.received[0][0];
    EXPECT_EQ(result.name, "caca2fbc18919a3ee2dd365422f160eb");
    EXPECT_EQ(result.course, "1");
    EXPECT_EQ(result.num, 16);
    EXPECT_EQ(result.id, 16);
    EXPECT_EQ(starsOf(result), 3);
    EXPECT_EQ(game_->state(), DragGame::State::End);
    EXPECT_EQ(textOf("mc_text"), "9");
    EXPECT_EQ(textOf("b1.texts"), "\u01DA") << "the boxes keep their last texts";
    for (const char* figure : {"btn_state_0", "btn_state_1", "btn_state_2"}) {
        EXPECT_EQ(clip(figure)->currentFrame(), 1) << figure;
        EXPECT_FALSE(clip(figure)->isPlaying()) << figure;
    }

    // Inert: no ninth turn, no second report, the replay says nothing.
    sink_.take();
    tapSoundButton();
    touch(1, middleOf(*tile(1)));
    lift(1, middleOf(*tile(1)));
    runtime_.runFor(3000);
    EXPECT_EQ(reports_.received.size(), 1u);
    EXPECT_EQ(game_->star_number(), 16);
    EXPECT_TRUE(sink_.take().empty());
}

TEST_F(ToneMarkDrag, ThreeWrongReleasesMakeNineteenInTheSecondGame)
{
    start("Medicine16_2");
    finishIntro();
    EXPECT_EQ(textOf("b1.texts"), "\u0251");
    for (int r = 1; r <= 16; ++r) {
        if (r == 2 || r == 9 || r == 16)
            loseOnce();
        winTurn();
    }
    ASSERT_EQ(reports_.received.size(), 1u);
    const GameResult& result = reports_.received[0][0];
    EXPECT_EQ(result.course, "2");
    EXPECT_EQ(result.num, 16);
    EXPECT_EQ(result.id, 19);
}

TEST_F(ToneMarkDrag, AGameWhoseVoicesAreMissingStillPlays)
{
    rt::clearTrace();
    start("Medicine16_1", 1334, 750, 1, 1, false);
    EXPECT_THAT(rt::traceLines(), ::testing::Contains(::testing::HasSubstr("\"mp16_Course_1\"")));
    runtime_.step();
    EXPECT_EQ(game_->state(), DragGame::State::Play) << "a silent intro ends at once";
    winTurn();
    EXPECT_EQ(game_->right_int(), 2);
}

TEST_F(ToneMarkDrag, TilesSitAtDesignSlotsScaledToTheDevice)
{
    start("Medicine16_1", 2668, 1500, 2);
    for (std::size_t s = 0; s < 4; ++s) {
        EXPECT_DOUBLE_EQ(game_->Choose_Arr()[s].x, (216.35 + 300 * static_cast<double>(s)) * 2);
        EXPECT_DOUBLE_EQ(game_->Choose_Arr()[s].y, 700.45 * 2);
    }
    EXPECT_DOUBLE_EQ(tile(1)->scaleX(), 2.15);
}

} // namespace
} // namespace games5
