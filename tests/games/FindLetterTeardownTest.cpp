// remFunction() at any moment of a game: afterwards nothing of the game acts, whatever was still
// pending (a sound end, the fade, a frame watcher, a replay over a prompt), and nothing is reported.

#include "LetterGameFixture.h"

#include <tuple>

namespace lettertest {
namespace {

// Brings a game to a chosen moment, calls remFunction() and then checks that time and taps change
// nothing any more. TeardownTest runs the same check for each entry of kMoments, where a name is
// paired with a function that drives the fixture to that moment. The tests of
// FindLetterTeardownTest cover what the table cannot: inner animations, a package released under a
// running game, and a player that tears down or drops the game from inside its report.
class TeardownTest;

// A moment of the game and how to get there.
struct Moment {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits only.
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture anything and work
    // through the fixture they are given.
    void (*reach)(TeardownTest& t);
};

class TeardownTest : public LetterGameTest, public ::testing::WithParamInterface<Moment> {
public:
    // Everything of the board the child could see change.
    using Look = std::tuple<double, double, double, double, bool, std::size_t, bool, int>;
    // Lists the five tiles, three targets and three state figures in a fixed order, so two looks
    // can be compared as a whole.
    std::vector<Look> look() const
    {
        std::vector<Look> out;
        auto add = [&](const rt::ClipPtr& c) {
            out.emplace_back(c->x(), c->y(), c->alpha(), c->scaleX(), c->visible(), c->filters().size(),
                             c->mouseEnabled(), c->currentFrame());
        };
        for (int i = 1; i <= 5; ++i)
            add(tile(i));
        for (int k = 1; k <= 3; ++k)
            add(target(k));
        for (const char* name : {"btn_state_0", "btn_state_1", "btn_state_2"})
            add(clip(name));
        return out;
    }

    // Public faces of the fixture for the moments below.
    using LetterGameTest::playRound;
    using LetterGameTest::roundTarget;
    using LetterGameTest::runUntil;
    using LetterGameTest::tap;
    using LetterGameTest::tappableTile;
    using LetterGameTest::waitForTaps;
    FindLetterGame& theGame() { return *game; }
    rt::ClipPtr replay() { return clip("btn_Sound"); }
    void runFor(double ms) { rt_.runFor(ms); }
};

void rightTap(TeardownTest& self)
{
    self.waitForTaps();
    self.tap(self.roundTarget());
}

// The entries follow the course of a game. Those with a replay matter because the displaced sound
// is no longer the current one but can still end and move the game on.
const Moment kMoments[] = {
    {"Intro", [](TeardownTest&) {}},
    {"FirstPrompt",
     [](TeardownTest& self) {
         self.runUntil([&] {
             return self.theGame().round() == 1 && self.theGame().currentSound()->soundName() != "mp7_Course_1";
         });
     }},
    {"ReplayOverThePrompt",
     [](TeardownTest& self) {
         self.runUntil([&] { return self.theGame().currentSound()->soundName() != "mp7_Course_1"; });
         self.runFor(200);
         self.tap(self.replay());
     }},
    {"Waiting", [](TeardownTest& self) { self.waitForTaps(); }},
    {"WrongFeedback",
     [](TeardownTest& self) {
         self.waitForTaps();
         self.tap(self.tappableTile());
     }},
    {"ReplayOverTheWrongSound",
     [](TeardownTest& self) {
         self.waitForTaps();
         self.tap(self.tappableTile());
         self.tap(self.replay()); // the wrong sound plays on beside the prompt and still ends
     }},
    {"RightFeedback", rightTap},
    {"ReplayOverTheRightSound",
     [](TeardownTest& self) {
         rightTap(self);
         self.tap(self.replay());
     }},
    {"Fade",
     [](TeardownTest& self) {
         rightTap(self);
         // Waiting for round 2 finds the start of the fade, and 200 ms more lands inside it.
         self.runUntil([&] { return self.theGame().round() == 2; });
         self.runFor(200);
     }},
    {"FadeBeforeThePassChange",
     [](TeardownTest& self) {
         self.playRound();
         self.playRound();
         rightTap(self);
         self.runUntil([&] { return self.theGame().round() == 4; });
     }},
    {"Finished",
     [](TeardownTest& self) {
         // Six rounds finish the game, so its report has already been made before the teardown.
         for (int r = 0; r < 6; ++r)
             self.playRound();
     }},
};

TEST_P(TeardownTest, AfterRemFunctionNothingOfTheGameActs)
{
    start("Medicine7_1");
    GetParam().reach(*this);
    // A failed check inside reach() does not end this test by itself. Without this line the
    // teardown would be tried at the wrong moment.
    ASSERT_FALSE(HasFailure());
    // The count before the teardown is kept because the Finished moment already has a report; what
    // must not happen is a further one.
    const std::size_t reportsBefore = reports.size();
    const int counted = game->tapsCounted();

    game->remFunction();
    for (const char* name : {"btn_state_0", "btn_state_1", "btn_state_2"}) {
        EXPECT_EQ(clip(name)->currentFrame(), 1) << name;
        EXPECT_FALSE(clip(name)->isPlaying()) << name;
    }
    EXPECT_FALSE(game->currentSound()->playing());
    EXPECT_EQ(rt_.tweens().activeCount(), 0u) << "the fade is cancelled";
    EXPECT_EQ(frameWatchers(), 0);

    // Taken after remFunction(), since the teardown itself resets the figures and that is not a
    // change to complain about.
    const auto before = look();
    const std::string counter = text("mc_text");
    const auto mark = soundMark();
    rt_.runFor(5000);
    for (int i = 1; i <= 5; ++i)
        tap(tile(i));
    for (int k = 1; k <= 3; ++k)
        tap(target(k));
    tap(clip("btn_Sound"));
    // A second teardown must change nothing either, so it comes before the final comparison.
    game->remFunction();
    rt_.runFor(5000);

    EXPECT_TRUE(soundsSince(mark).empty());
    EXPECT_EQ(look(), before);
    EXPECT_EQ(text("mc_text"), counter);
    EXPECT_EQ(reports.size(), reportsBefore);
    EXPECT_EQ(game->tapsCounted(), counted);
}

INSTANTIATE_TEST_SUITE_P(AtEveryMoment, TeardownTest, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<Moment>& p) { return std::string(p.param.name); });

class FindLetterTeardownTest : public LetterGameTest {};

TEST_F(FindLetterTeardownTest, NoInnerAnimationIsWatchedAfterATeardown)
{
    struct Game {
        const char* row;
        PackageShape shape;
        bool wrongTap; // a wrong tap starts an inner animation; otherwise a right tap does
    };
    const Game games[] = {
        {"Medicine1_2", {.texts = false, .framedPictures = true}, true},
        {"Medicine1_2", {.texts = false, .framedPictures = true}, false},
        {"Medicine8_1", {.marks = true}, true},
        {"Medicine8_1", {.marks = true}, false},
        {"Medicine3_2", {.nested = true}, false},
    };
    for (const Game& g : games) {
        SCOPED_TRACE(std::string(g.row) + (g.wrongTap ? ", wrong tap" : ", right tap"));
        start(g.row, g.shape);
        waitForTaps();
        tap(g.wrongTap ? tappableTile() : roundTarget());
        // Shows that the tap did start a watched animation; otherwise the zero after the teardown
        // would prove nothing.
        ASSERT_GT(frameWatchers(), 0);
        game->remFunction();
        EXPECT_EQ(frameWatchers(), 0);
        // Takes this package off the stage before the next round of the loop starts a game with
        // another one.
        rt_.stage()->removeChild(root_);
    }
}

TEST_F(FindLetterTeardownTest, AReleasedPackageIsNeitherKeptNorTouched)
{
    start("Medicine7_1");
    waitForTaps();
    tap(roundTarget()); // the right sound plays, btn_state_1 is watched
    std::weak_ptr<rt::Clip> package = root_;
    // The stage and the fixture both hold the package. Once both have let go, any owner left would
    // have to be the game.
    rt_.stage()->removeChild(root_);
    root_.reset();
    EXPECT_TRUE(package.expired()) << "the game holds its package only weakly";
    EXPECT_FALSE(game->root());

    const auto mark = soundMark();
    rt_.runFor(3000); // the right sound ends on a game without a package
    game->remFunction();
    game->remFunction();
    rt_.runFor(3000);
    EXPECT_TRUE(soundsSince(mark).empty());
    EXPECT_TRUE(reports.empty());
}

TEST_F(FindLetterTeardownTest, ThePlayersHandlerMayTearTheGameDownWhileItReports)
{
    onReport = [&] { game->remFunction(); };
    start("Medicine7_1");
    // Five full rounds, then the sixth by hand, so that the run stops at the report and not at the
    // end of the round.
    for (int r = 0; r < 5; ++r)
        playRound();
    waitForTaps();
    tap(roundTarget());
    runUntil([&] { return !reports.empty(); });
    EXPECT_TRUE(game->tornDown());
    rt_.runFor(2000);
    // No last fade and no feedback reset after a teardown inside the report.
    EXPECT_EQ(target(3)->alpha(), 1.0);
    EXPECT_TRUE(rt_.tweens().idle());
    EXPECT_EQ(reports.size(), 1u);
}

TEST_F(FindLetterTeardownTest, ThePlayersHandlerMayDropTheGameWhileItReports)
{
    std::weak_ptr<FindLetterGame> held;
    onReport = [&] {
        held = game;
        // Drops the fixture's pointer while the game is still in the middle of reporting. The game
        // has to get through the rest of that call and must be gone afterwards, which the expired
        // weak pointer shows.
        game.reset();
    };
    start("Medicine7_1");
    for (int r = 0; r < 5; ++r)
        playRound();
    waitForTaps();
    tap(roundTarget());
    runUntil([&] { return !reports.empty(); });
    EXPECT_TRUE(held.expired());
    rt_.runFor(2000);
    // The clips belong to the package, which the fixture still holds, so the target can be read
    // after the game is gone. Its full alpha shows that no last fade was started.
    EXPECT_EQ(target(3)->alpha(), 1.0);
    EXPECT_EQ(reports.size(), 1u);
}

} // namespace
} // namespace lettertest
