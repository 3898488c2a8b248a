// The course as a child plays it with mistakes: a slip in a game costs the stars that the
// results rule gives (one at num / id of a third, two at two thirds, three at a faultless game)
// and the study record sends them; a stroke started over costs nothing; leaving a lesson in the
// middle of any step and coming back, or switching the account in the middle of a lesson, leaves
// nothing behind and the lesson plays through again.

#include "CourseSession.h"
#include "RecordSeeder.h"

#include "CourseGames.h"

#include "shell/Main.h"
#include "shell/MainShell.h"

#include <gtest/gtest.h>

using namespace scenario;

namespace {

// The counted actions of a faultless game: two passes over K targets, or 16 in a drag game.
int faultlessCount(int lesson, int game)
{
    const auto& g = content::course::gameOf(lesson, game);
    return g.targetCount > 0 ? 2 * g.targetCount : 16;
}

int starsFor(int num, int id)
{
    const double q = double(num) / id * 100;
    return (q >= 33 ? 1 : 0) + (q >= 66 ? 1 : 0) + (q >= 100 ? 1 : 0);
}

// A guest who has reached `lesson` signs in and opens it.
struct LessonAtHand {
    explicit LessonAtHand(int lesson, Slips slips = {})
    {
        EXPECT_TRUE(server.ok()) << server.error();
        EXPECT_TRUE(seedRecord(server.address(), courseDir(), lesson));
        session = std::make_unique<CourseSession>(server, std::move(slips));
        EXPECT_TRUE(session->started()) << session->error();
        EXPECT_TRUE(child().signInAsGuest());
        EXPECT_TRUE(child().openLesson(lesson));
    }
    ScriptedChild& child() { return session->child(); }

    CourseServer server;
    std::unique_ptr<CourseSession> session;
};

} // namespace

TEST(CourseMistakes, EachSlipCostsTheStarsTheResultsRuleGives)
{
    struct Case {
        const char* what;
        int lesson;
        int wrong[2]; // wrong actions in game 1 and game 2
        bool strayStroke;
    };
    const Case cases[] = {
        {"wrong taps in a find-the-letter game", 7, {1, 4}, false},
        {"wrong drops in the tone-mark game", 16, {1, 9}, false},
        {"a wrong drop in the syllable game", 22, {1, 0}, false},
        {"wrong marks in lesson 17's row game", 17, {1, 8}, false},
        {"a stroke started over in a guarded writing item", 7, {0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Slips slips;
        for (int game = 1; game <= 2; ++game)
            if (c.wrong[game - 1] > 0)
                slips.wrongActions[{c.lesson, game}] = c.wrong[game - 1];
        if (c.strayStroke)
            slips.strayStrokes.insert({c.lesson, 1});
        LessonAtHand at(c.lesson, slips);
        ASSERT_TRUE(at.child().playLesson()) << problemsOf(at.child());
        EXPECT_EQ(at.child().strokesStartedOver(), c.strayStroke ? 1 : 0);

        const auto records = at.session->studyRecords();
        ASSERT_EQ(records.size(), 2u);
        ASSERT_EQ(at.child().stars().size(), 2u);
        for (int game = 1; game <= 2; ++game) {
            const int num = faultlessCount(c.lesson, game);
            const int stars = starsFor(num, num + c.wrong[game - 1]);
            EXPECT_EQ(at.child().stars()[game - 1].stars, stars) << "game " << game;
            EXPECT_EQ(records[game - 1].at("num"), std::to_string(stars)) << "game " << game;
            EXPECT_EQ(records[game - 1].at("mode"), std::to_string(game));
            EXPECT_EQ(records[game - 1].at("courseId"), courseKeyOf(c.lesson));
        }
    }
}

// Leaving lets nothing of the lesson act on the map; the lesson opens again from its start and
// plays through to both records.
TEST(CourseMistakes, LeavingInTheMiddleOfEachKindOfStepAndComingBack)
{
    struct Case {
        Seen step;
        int occurrence; // the first, second ... step of that kind
        double after;   // ms the step runs before the child leaves
        int recordsBefore;
    };
    const Case cases[] = {
        {Seen::Story, 1, 400, 0},   {Seen::Recognition, 1, 1500, 0}, {Seen::Writing, 1, 2000, 0},
        {Seen::Review, 1, 3000, 0}, {Seen::Story, 2, 1000, 0},       {Seen::Game, 1, 3000, 0},
        {Seen::Story, 3, 1000, 1},  {Seen::Game, 2, 3000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(seenName(c.step)) + " " + std::to_string(c.occurrence));
        LessonAtHand at(7);
        int seen = 0;
        Seen previous = Seen::Nothing;
        const Seen reached = at.child().playUntil([&](Seen s) {
            if (s != previous && s == c.step)
                ++seen;
            previous = s;
            return seen == c.occurrence;
        });
        ASSERT_EQ(reached, c.step) << problemsOf(at.child());
        at.child().senses().wait(c.after);
        ASSERT_TRUE(at.child().leaveLesson()) << problemsOf(at.child());
        // A while on the map: no story, board or voice of the lesson comes back.
        const double left = at.child().senses().now();
        at.child().senses().wait(20000);
        EXPECT_EQ(at.child().look(), Seen::Map);
        EXPECT_EQ(at.child().senses().lastVoiceSince(left), nullptr);
        EXPECT_TRUE(at.child().senses().shown("a7.mc_aureole"));
        EXPECT_EQ(at.session->studyRecords().size(), static_cast<std::size_t>(c.recordsBefore));

        ASSERT_TRUE(at.child().openLesson(7));
        ASSERT_TRUE(at.child().playLesson());
        EXPECT_EQ(problemsOf(at.child()), "");
        const auto records = at.session->studyRecords();
        ASSERT_EQ(records.size(), static_cast<std::size_t>(c.recordsBefore + 2));
        for (const auto& r : records)
            EXPECT_EQ(r.at("num"), "3");
    }
}

// The settings panel's account switch while game 1 of lesson 7 runs: the login screen comes back
// over a map at rest, the game stops, and the next sign-in plays the lesson through.
TEST(CourseMistakes, AnAccountSwitchInTheMiddleOfALesson)
{
    LessonAtHand at(7);
    ScriptedChild& child = at.child();
    ASSERT_EQ(child.playUntil([](Seen s) { return s == Seen::Game; }), Seen::Game);
    child.senses().wait(3000);
    rt::PointerEvent click(rt::PointerEvent::CLICK, 0, 0);
    at.session->host().main()->shell().btn_user_Settingsbtn2(click);

    const double switched = child.senses().now();
    child.senses().wait(20000);
    EXPECT_TRUE(child.senses().shown("btn_register.btn_tourist"));
    EXPECT_FALSE(child.senses().shown("btn_return"));
    EXPECT_EQ(child.senses().board(), nullptr);
    EXPECT_EQ(child.senses().lastVoiceSince(switched), nullptr);
    EXPECT_TRUE(at.session->studyRecords().empty());

    ASSERT_TRUE(child.signInAsGuest()) << problemsOf(child);
    ASSERT_TRUE(child.openLesson(7)) << problemsOf(child);
    ASSERT_TRUE(child.playLesson()) << problemsOf(child);
    EXPECT_EQ(problemsOf(child), "");
    const auto records = at.session->studyRecords();
    ASSERT_EQ(records.size(), 2u);
    for (const auto& r : records)
        EXPECT_EQ(r.at("num"), "3");
}
