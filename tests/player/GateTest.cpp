// Opening a lesson: the progress gate as a child meets it (a tap on the map opens the lesson, shows
// the reminder, or does nothing), the record read as text against numbers, the frontier rule,
// and the course id that goes into a path.

#include "PlayerFixture.h"

#include "player/ContentPaths.h"
#include "shell/CourseMapControls.h"

namespace playertest {
namespace {

enum class Outcome { Opens, Reminder, Nothing };

struct TapCase {
    std::optional<std::string> record;
    std::optional<int> frontier;
    int lastOpened;
    int tapped;
    Outcome outcome;
};

class GateTest : public PlayerTest {};

TEST_F(GateTest, ATapOpensTheLessonOrShowsTheReminder)
{
    const TapCase cases[] = {
        {"7", std::nullopt, 0, 7, Outcome::Opens},
        {"7", std::nullopt, 0, 8, Outcome::Reminder},
        {"7", std::nullopt, 0, 1, Outcome::Opens},
        {"25", std::nullopt, 0, 24, Outcome::Opens}, // every lesson done
        {"7", 8, 7, 8, Outcome::Opens},              // the frontier beyond the record
        {"7", 8, 7, 9, Outcome::Reminder},
        {"7", 8, 9, 8, Outcome::Reminder}, // a lesson beyond the frontier was opened
        {"10", 4, 3, 10, Outcome::Opens},  // a frontier below the record does not count
        {"10", 4, 10, 11, Outcome::Reminder},
        {"0", std::nullopt, 0, 1, Outcome::Opens},
        {"0", std::nullopt, 0, 2, Outcome::Reminder},
        {"", std::nullopt, 0, 2, Outcome::Reminder},   // the empty text counts as 0
        {" 7 ", std::nullopt, 0, 7, Outcome::Opens},   // blanks around a number
        {"seven", std::nullopt, 0, 1, Outcome::Opens}, // no number: lesson 1 alone opens
        {"seven", std::nullopt, 0, 2, Outcome::Nothing},
        {"30", std::nullopt, 0, 5, Outcome::Nothing}, // above 25
        {std::nullopt, std::nullopt, 0, 3, Outcome::Nothing},
        {"7.5", std::nullopt, 0, 7, Outcome::Opens}, // a record past a lesson by a fraction
        {"7.5", std::nullopt, 0, 8, Outcome::Reminder},
        {"6.5", std::nullopt, 0, 7, Outcome::Reminder}, // short of it by a fraction
        {"24.5", std::nullopt, 0, 24, Outcome::Opens},  // below 25 by a fraction
        {"25.0", std::nullopt, 0, 5, Outcome::Nothing}, // 25 written otherwise: not below 25, nor all done
        {"7.5", 8, 7, 8, Outcome::Opens},               // the frontier beyond a fractional record
        {"7.5", 8, 7, 9, Outcome::Reminder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("record '" + c.record.value_or("(unset)") + "', frontier " +
                     (c.frontier ? std::to_string(*c.frontier) : "unset") + ", last " + std::to_string(c.lastOpened) +
                     ", tapped " + std::to_string(c.tapped));
        start(c.record);
        fields().lastRecord_courseId_Mc = c.frontier;
        fields().Accesstocourse = c.lastOpened;
        click("a" + std::to_string(c.tapped));
        settle();
        const std::string story = "POST /api/system/story/list/" + id(c.tapped) + "/1";
        EXPECT_EQ(server_.count(story), c.outcome == Outcome::Opens ? 1u : 0u);
        EXPECT_EQ(visible("mc_reminder"), c.outcome == Outcome::Reminder);
        EXPECT_EQ(fields().Accesstocourse, c.outcome == Outcome::Opens ? c.tapped : c.lastOpened);
        EXPECT_EQ(main_->shell().swipingOn(), c.outcome == Outcome::Nothing);
        if (c.outcome == Outcome::Opens) {
            EXPECT_EQ(fields().target_id, c.tapped - 1);
            EXPECT_FALSE(object("a3")->mouseEnabled());
            EXPECT_EQ(object("a3")->listenerCount(rt::PointerEvent::CLICK), 0u);
        }
        runtime_.stage()->removeChild(main_);
        main_.reset();
    }
}

TEST_F(GateTest, ClosingTheReminderTurnsSwipingBackOn)
{
    start("7");
    click("a8");
    ASSERT_TRUE(visible("mc_reminder"));
    EXPECT_FALSE(main_->shell().swipingOn());
    click("mc_reminder.btn");
    EXPECT_FALSE(visible("mc_reminder"));
    EXPECT_TRUE(main_->shell().swipingOn());
    // The buttons stayed live: lesson 7 opens from here.
    click("a7");
    settle();
    EXPECT_EQ(server_.count("POST /api/system/story/list/107/1"), 1u);
}

TEST_F(GateTest, ATapBeforeTheCourseListIsInDoesNothing)
{
    start("25");
    fields()._URL = std::make_shared<URLRequestExample>(server_.base() + "/api/system/nothing", runtime_);
    click("a1");
    settle();
    EXPECT_EQ(fields().Accesstocourse, 0);
    EXPECT_TRUE(main_->shell().swipingOn());
    EXPECT_EQ(server_.count("POST /api/system/story/list/101/1"), 0u);
    EXPECT_EQ(server_.count("POST /api/system/yinCourse/list"), 0u); // the list on its way is not asked again
}

TEST_F(GateTest, ATapAfterTheCourseListCameToNothingAsksForItAgain)
{
    start("7");
    server_.status("/api/system/yinCourse/list", 500, "<html>");
    main_->shell().StartHandler(); // the map's list, failing
    ASSERT_TRUE(runUntil([&] { return fields()._URL->ended(); }));
    serveCourse();
    server_.forget();

    // The first tap asks for the list again and opens nothing; the next one opens the lesson.
    click("a7");
    EXPECT_EQ(fields().Accesstocourse, 0);
    EXPECT_TRUE(traced("lesson 7: no course list came; asking for it again"));
    ASSERT_TRUE(runUntil([&] { return !fields()._URL->rows().empty(); }));
    EXPECT_EQ(server_.count("POST /api/system/yinCourse/list"), 1u);
    EXPECT_EQ(server_.count("POST /api/system/story/list/107/1"), 0u);
    click("a7");
    ASSERT_TRUE(waitStoryShown());
    EXPECT_EQ(server_.count("POST /api/system/story/list/107/1"), 1u);
    EXPECT_EQ(server_.count("POST /api/system/yinCourse/list"), 1u);

    // A list that came, without the lesson tapped, is not asked for again.
    server_.answer("/api/system/yinCourse/list", R"({"total":1,"rows":[{"name":"第1课","id":101}]})");
    click("btn_return");
    click("mc_win.Exitpromptbox.btn2");
    ASSERT_TRUE(runUntil([&] { return fields()._URL->ended(); }));
    server_.forget();
    click("a7");
    settle();
    EXPECT_TRUE(server_.lines().empty());
}

TEST_F(GateTest, ACourseIdGoesIntoAPathOnlyAsAPlainId)
{
    for (const char* bad : {"7/../../appUser/add", "7?x=1", "7 8", "", "7%2F", "课"}) {
        SCOPED_TRACE(std::string("id '") + bad + "'");
        server_.answer("/api/system/yinCourse/list",
                       nlohmann::json{{"total", 1}, {"rows", {{{"name", "第1课"}, {"id", bad}}}}}.dump());
        start("25");
        click("a1");
        settle();
        EXPECT_EQ(fields().Accesstocourse, 0);
        EXPECT_TRUE(main_->shell().swipingOn());
        for (const auto& line : server_.lines())
            EXPECT_EQ(line.find("/story/"), std::string::npos) << line;
        EXPECT_TRUE(traced("no plain id"));
        runtime_.stage()->removeChild(main_);
        main_.reset();
    }
    EXPECT_TRUE(content::isPlainId("5f3a-9_c"));
    EXPECT_EQ(content::courseIdOf(nlohmann::json(107)), "107");
    EXPECT_EQ(content::courseIdOf(nlohmann::json(1.5)), std::nullopt);
}

struct FrontierCase {
    int n;
    std::optional<double> record;
    std::optional<int> frontier;
    std::optional<int> after;
};

TEST(FrontierRuleTest, RaisesTheFrontierOnlyFromItsOwnLesson)
{
    const FrontierCase cases[] = {
        {7, 7, std::nullopt, 8},
        {3, 10, std::nullopt, 4}, // the first second game of the run, whatever the record
        {10, 10, 4, 4},           // not the frontier's lesson
        {4, 10, 4, 4},            // below the record
        {8, 7, 8, 9},
        {24, 24, 24, 25},
        {24, 3, 25, 25},         // never beyond 25
        {8, std::nullopt, 8, 8}, // a record that is no number: only an unset frontier moves
        {7, 7, 7, 8},            // the record at the frontier's lesson
        {7, 6.5, 7, 8},          // below it by a fraction
        {7, 7.5, 7, 7},          // past it by a fraction
        {24, 24.5, 24, 24},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainPlayer::frontierAfter(c.n, c.record, c.frontier), c.after) << "lesson " << c.n;
}

TEST(StarsTest, RatioOfFaultlessToMadeActions)
{
    struct Case {
        int num, id, stars;
    };
    const Case cases[] = {{6, 6, 3},   {6, 7, 2},   {6, 9, 2},   {6, 10, 1},  {6, 18, 1},  {6, 19, 0},
                          {16, 16, 3}, {16, 24, 2}, {16, 25, 1}, {16, 48, 1}, {16, 49, 0}, {6, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(starsOf(GameResult{kCourseKey, "1", c.num, c.id}), c.stars) << c.num << "/" << c.id;
}

} // namespace
} // namespace playertest
