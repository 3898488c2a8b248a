// The course map: swipe paging over all six pages, the 1 s page move and its replacement, and
// the highlight of the lesson reached.

#include "MainTestSupport.h"

namespace shelltest {
namespace {

class CourseMapTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        start();
        landWith("25"); // every lesson open, nothing lit, the map on page 0 and swiping on
        settle();
    }
    void swipeLeft() { swipe(700, 650); }
    void swipeRight() { swipe(650, 700); }
};

TEST_F(CourseMapTest, SwipesThroughAllSixPagesAndBackWithInertEdges)
{
    ASSERT_TRUE(swiping());
    for (int p = 1; p <= 5; ++p) {
        swipeLeft();
        EXPECT_EQ(main_->fields().mc_x_mouseX, p);
        EXPECT_FALSE(swiping()); // off for the second of the move
        settle();
        EXPECT_EQ(pageShown(), p);
        EXPECT_TRUE(swiping());
    }
    swipeLeft(); // nothing beyond page 5
    EXPECT_EQ(main_->fields().mc_x_mouseX, 5);
    EXPECT_TRUE(swiping());
    for (int p = 4; p >= 0; --p) {
        swipeRight();
        settle();
        EXPECT_EQ(pageShown(), p);
    }
    swipeRight(); // nothing before page 0
    EXPECT_EQ(main_->fields().mc_x_mouseX, 0);
    EXPECT_TRUE(swiping());
    settle();
    EXPECT_EQ(pageShown(), 0);
}

TEST_F(CourseMapTest, ASwipeDuringTheMoveIsIgnored)
{
    swipeLeft();
    runtime_.runFor(300);
    press(700, 700); // not seen: swiping is off
    move(600, 700);
    EXPECT_EQ(main_->fields().mc_x_mouseX, 1);
    settle();
    EXPECT_TRUE(swiping());
    move(500, 700); // the same press, after the move: still nothing
    release(500, 700);
    EXPECT_EQ(main_->fields().mc_x_mouseX, 1);
    EXPECT_EQ(pageShown(), 1);
}

TEST_F(CourseMapTest, OnlyTheFirstMoveOfAPressCounts)
{
    press(700, 700);
    move(699, 700); // a single unit is enough
    move(900, 700);
    move(1000, 700);
    release(1000, 700);
    settle();
    EXPECT_EQ(pageShown(), 1);
    // A first move straight down, at the press's own x, turns back one page.
    press(400, 700);
    move(400, 740);
    release(400, 740);
    settle();
    EXPECT_EQ(pageShown(), 0);
}

TEST_F(CourseMapTest, AReleaseBeforeAnyMovePagesNothing)
{
    press(700, 700);
    release(700, 700);
    move(100, 700);
    EXPECT_EQ(main_->fields().mc_x_mouseX, 0);
    EXPECT_EQ(main_->fields().s_x_mouseX, 0);
}

TEST_F(CourseMapTest, ANewPageMoveReplacesTheRunningOne)
{
    main_->shell().setSwiping(false);
    main_->fields().mc_x_mouseX = 4;
    main_->shell().lastRecord_courseId_button(4);
    runtime_.runFor(500);
    main_->fields().mc_x_mouseX = 2;
    main_->shell().lastRecord_courseId_button(2);
    runtime_.runFor(700); // the first move's second is over; its end never comes
    EXPECT_FALSE(swiping());
    EXPECT_EQ(pageShown(), -1); // still on the way
    runtime_.runFor(400);
    EXPECT_EQ(pageShown(), 2);
    EXPECT_TRUE(swiping());
}

TEST_F(CourseMapTest, APageOutsideTheMapStartsNoMove)
{
    main_->shell().setSwiping(false);
    main_->shell().lastRecord_courseId_button(6);
    main_->shell().lastRecord_courseId_button(-1);
    settle();
    EXPECT_EQ(pageShown(), 0);
    EXPECT_FALSE(swiping());
}

TEST_F(CourseMapTest, AMoveToThePageInViewStillTakesItsSecond)
{
    main_->shell().setSwiping(false);
    main_->shell().lastRecord_courseId_button(0);
    runtime_.runFor(900);
    EXPECT_FALSE(swiping());
    runtime_.runFor(200);
    EXPECT_TRUE(swiping());
}

struct HighlightCase {
    std::optional<std::string> record;
    std::vector<int> lit;
    int page; // the page the map ends on, from page 2
};

TEST_F(CourseMapTest, HighlightOfTheRecord)
{
    const HighlightCase cases[] = {
        {"7", {7}, 1}, {"24", {24}, 5}, {"7.9", {7}, 1}, {"25", {}, 2},  {"30", {}, 2},
        {"", {1}, 2},  {"0", {1}, 2},   {"-2", {1}, 2},  {"abc", {}, 2}, {std::nullopt, {}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.record.value_or("unset"));
        main_->fields().mc_x_mouseX = 2;
        main_->shell().lastRecord_courseId_button(2);
        settle();
        main_->shell().highlight_course(c.record);
        EXPECT_EQ(litLessons(), c.lit);
        settle();
        EXPECT_EQ(pageShown(), c.page);
        EXPECT_EQ(main_->fields().mc_x_mouseX, c.page);
        if (!c.lit.empty()) {
            EXPECT_TRUE(object("a" + std::to_string(c.lit[0]) + ".mc_aureole")->visible());
        }
    }
}

TEST_F(CourseMapTest, HighlightOfAnUnsetFrontierLightsNothing)
{
    main_->shell().highlight_course(std::optional<std::string>("9"));
    settle();
    main_->shell().highlight_course(std::optional<int>());
    EXPECT_TRUE(litLessons().empty());
    EXPECT_FALSE(object("a9.mc_aureole")->visible());
    EXPECT_TRUE(object("a9.mc_aureole_A")->visible());
    EXPECT_EQ(pageShown(), 2);
}

TEST_F(CourseMapTest, EveryReturnToTheMapRequestsTheCourseListAnew)
{
    const auto first = main_->fields()._URL;
    ASSERT_TRUE(first);
    first->_type = 3;
    main_->shell().StartHandler();
    EXPECT_NE(main_->fields()._URL, first);
    EXPECT_EQ(main_->fields()._URL->_type, 1);
    settle();
    EXPECT_EQ(server_.seen("/api/system/yinCourse/list").size(), 2u);
    EXPECT_EQ(namesOf(server_.seen("/api/system/yinCourse/list")[1].form), std::vector<std::string>{"sessionTime"});
}

} // namespace
} // namespace shelltest
