// remFunction() at any moment of a drag game, twice, and after the package has gone: the
// figures rest on frame 1, the game's voices stop, and nothing of the game acts afterwards (no
// sound end, frame watcher, drag, touch or click changes anything, and no report is sent).

#include "DragGameFixture.h"

#include <gmock/gmock.h>

namespace games5 {
namespace {

struct Moment {
    const char* what;
    const char* row;
};

void PrintTo(const Moment& m, std::ostream* os) { *os << m.row << " at " << m.what; }

class DragGameTeardown : public DragGameTest, public ::testing::WithParamInterface<Moment> {
protected:
    rt::ClipPtr target(int digit) const
    {
        return game_->row().kind == DragGameKind::ToneMark ? clip("b" + std::to_string(digit))
                                                           : clip("btn.a" + std::to_string(digit));
    }
    int rightDigit() const
    {
        const DragTurn& t = game_->row().turns[static_cast<std::size_t>(game_->right_int() - 1)];
        return game_->row().kind == DragGameKind::ToneMark ? t.rightBox : 1;
    }

    // Brings the game to the moment named by the test's parameter.
    void reach(const std::string& what)
    {
        if (what == "intro")
            return runtime_.runFor(300);
        finishIntro();
        if (what == "play")
            return;
        if (what == "drag") { // the right tile on its target, no frame yet
            const int d = rightDigit();
            return dragOnto(d, *target(d));
        }
        if (what == "wrong") { // the wrong-answer sound plays, its retry pending
            const rt::Point p = middleOf(*tile(3));
            touch(1, p);
            lift(1, p);
            return settle();
        }
        if (what == "right") { // the right-answer figure plays, the next turn pending
            if (game_->row().kind == DragGameKind::Syllable) {
                dragOnto(2, *target(2), 2);
                nextFrame();
                liftAway(2);
            }
            const int d = rightDigit();
            dragOnto(d, *target(d));
            nextFrame();
            ASSERT_EQ(game_->state(), DragGame::State::Right);
        }
    }

    struct Board {
        int star, turn;
        std::vector<std::string> texts;
        std::vector<rt::Point> places;
        std::vector<bool> shown;
        bool operator==(const Board&) const = default;
    };
    Board board() const
    {
        Board b{game_->star_number(), game_->right_int(), {}, {}, {}};
        for (int n = 1; n <= 4; ++n) {
            b.places.push_back({tile(n)->x(), tile(n)->y()});
            b.shown.push_back(tile(n)->visible());
        }
        for (const char* path : {"mc_text", "b1.texts", "b2.texts", "btn.a1.texts", "btn.a2.texts"})
            b.texts.push_back(textOf(path));
        return b;
    }

    void expectAtRest()
    {
        for (const char* figure : {"btn_state_0", "btn_state_1", "btn_state_2"}) {
            EXPECT_EQ(clip(figure)->currentFrame(), 1) << figure;
            EXPECT_FALSE(clip(figure)->isPlaying()) << figure;
        }
    }

    // Everything a child or the clock could still do, after which nothing may have changed.
    void poke()
    {
        const int d = rightDigit();
        dragOnto(d, *target(d), 5);
        nextFrame();
        liftAway(5);
        tapSoundButton();
        const rt::Point p = middleOf(*tile(4));
        touch(6, p);
        lift(6, p);
        runtime_.runFor(5000);
    }
};

TEST_P(DragGameTeardown, LeavesTheFiguresAtRestAndNothingActsAfterward)
{
    start(GetParam().row);
    reach(GetParam().what);
    sink_.take();
    game_->remFunction();
    expectAtRest();
    const std::vector<std::string> stops = sink_.take();
    for (const std::string& line : stops)
        EXPECT_EQ(line.rfind("stop ", 0), 0u) << line;
    EXPECT_EQ(runtime_.sound().activeCount(), 0u) << "no voice of the game plays on";

    const Board before = board();
    poke();
    EXPECT_EQ(board(), before);
    EXPECT_TRUE(sink_.take().empty());
    expectAtRest();
    EXPECT_TRUE(reports_.received.empty());

    game_->remFunction();
    expectAtRest();
    EXPECT_EQ(board(), before);
}

INSTANTIATE_TEST_SUITE_P(
    EveryMoment, DragGameTeardown,
    ::testing::Values(Moment{"intro", "Medicine16_1"}, Moment{"play", "Medicine16_1"}, Moment{"drag", "Medicine16_1"},
                      Moment{"wrong", "Medicine16_1"}, Moment{"right", "Medicine16_1"}, Moment{"intro", "Medicine22_1"},
                      Moment{"drag", "Medicine22_1"}, Moment{"wrong", "Medicine22_1"}, Moment{"right", "Medicine22_1"}),
    [](const ::testing::TestParamInfo<Moment>& p) { return std::string(p.param.row) + "_" + p.param.what; });

TEST_F(DragGameTest, ReplayVoicesOverTheIntroStopWithTheTeardown)
{
    start("Medicine16_1");
    runtime_.runFor(200);
    tapSoundButton(); // the intro and a replayed prompt play together
    ASSERT_EQ(runtime_.sound().activeCount(), 2u);
    game_->remFunction();
    EXPECT_EQ(runtime_.sound().activeCount(), 0u);
    runtime_.runFor(2000);
    EXPECT_EQ(game_->state(), DragGame::State::Intro) << "the intro's end never came";
    EXPECT_FALSE(tile(1)->mouseEnabled());
}

TEST_F(DragGameTest, TeardownAfterTheGameEndedSendsNothingMore)
{
    start("Medicine16_1");
    finishIntro();
    for (int r = 1; r <= 16; ++r) {
        const DragTurn& t = game_->row().turns[static_cast<std::size_t>(game_->right_int() - 1)];
        dragOnto(t.rightBox, *clip("b" + std::to_string(t.rightBox)));
        nextFrame();
        liftAway(1);
        runtime_.runFor(kRightFrames * 1000.0 / 24 + 50);
    }
    ASSERT_EQ(reports_.received.size(), 1u);
    game_->remFunction();
    game_->remFunction();
    runtime_.runFor(2000);
    EXPECT_EQ(reports_.received.size(), 1u);
}

TEST_F(DragGameTest, AReleasedPackageLeavesTheGameHarmless)
{
    start("Medicine22_1");
    finishIntro();
    dragOnto(1, *clip("btn.a1")); // a tile tested every frame
    std::weak_ptr<rt::Clip> watched = root_;
    runtime_.stage()->removeChild(root_);
    package_->unload();
    package_.reset();
    root_.reset();
    EXPECT_TRUE(watched.expired()) << "the game keeps nothing of the package alive";

    runtime_.runFor(3000);
    game_->remFunction();
    game_->remFunction();
    game_->init(nullptr, 1334, 750, 1);
    runtime_.runFor(1000);
    EXPECT_TRUE(reports_.received.empty());
}

TEST_F(DragGameTest, AGameDroppedWhileItsSoundsPlayIsNeverCalledBack)
{
    start("Medicine16_2");
    runtime_.runFor(100);
    game_.reset(); // its listeners on the channel and the tiles go silent with it
    runtime_.runFor(3000);
    EXPECT_FALSE(tile(1)->mouseEnabled());
    EXPECT_TRUE(reports_.received.empty());
}

} // namespace
} // namespace games5
