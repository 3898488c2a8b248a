// The lesson half's first form: the progress gate, the story request of a tap, the reminder,
// and the teardown's leaving form.

#include "MainTestSupport.h"

#include "player/MainPlayer.h"

namespace shelltest {
namespace {

using Gate = MainPlayer::Gate;

// One row holds the four arguments of progressGate in the order it takes them, then the expected
// outcome. An absent text differs from an empty one: for lesson 2, nullopt gives Nothing while ""
// gives Reminder.
struct GateCase {
    int n;
    std::optional<std::string> r;
    std::optional<int> f;
    int p;
    Gate outcome;
};

TEST(ProgressGateTest, FirstRuleThatAppliesDecides)
{
    // Neighbouring rows stand on both sides of a limit. With "7" and no frontier, lesson 7 opens
    // and 8 brings the reminder; with frontier 8 and a last argument of 7, lesson 8 opens too and
    // 9 becomes the first refused.
    const GateCase cases[] = {
        {1, std::nullopt, std::nullopt, 0, Gate::Open}, // lesson 1 always opens
        {2, std::nullopt, std::nullopt, 0, Gate::Nothing},
        {20, "25", std::nullopt, 0, Gate::Open},
        {7, "7", std::nullopt, 0, Gate::Open},
        {8, "7", std::nullopt, 0, Gate::Reminder},
        {8, "7", 8, 7, Gate::Open},
        {9, "7", 8, 7, Gate::Reminder},
        {10, "10", 4, 3, Gate::Open}, // the frontier is not beyond the record
        {11, "10", 4, 10, Gate::Reminder},
        {8, "7", 8, 9, Gate::Reminder}, // a lesson beyond the frontier was opened: the record rules
        {2, "0", std::nullopt, 0, Gate::Reminder},
        {2, "", std::nullopt, 0, Gate::Reminder},
        {2, "0", 2, 1, Gate::Open},
        {5, "30", std::nullopt, 0, Gate::Nothing},
        {5, "abc", std::nullopt, 0, Gate::Nothing},
        // 25 as a number but not the text "25": not every lesson done, and not below 25 either.
        {20, "25.0", std::nullopt, 0, Gate::Nothing},
        {20, " 25", std::nullopt, 0, Gate::Nothing},
        {20, "2.5e1", std::nullopt, 0, Gate::Nothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainPlayer::progressGate(c.n, c.r, c.f, c.p), c.outcome) << "lesson " << c.n;
}

TEST(ProgressGateTest, LessonNumberOfAButtonName)
{
    EXPECT_EQ(MainPlayer::lessonOfName("a7"), 7);
    EXPECT_EQ(MainPlayer::lessonOfName("a12"), 12);
    // A name without digits after its first letter gives no number at all, not 0, so a caller can
    // tell it from a lesson.
    EXPECT_EQ(MainPlayer::lessonOfName("a"), std::nullopt);
    EXPECT_EQ(MainPlayer::lessonOfName("ab"), std::nullopt);
}

class MainPlayerTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        start();
    }
};

TEST_F(MainPlayerTest, ATapOpensTheLessonWithItsStoryRequest)
{
    // By the gate's rules a record of "2" lets lesson 2 open, and settle brings in the course list
    // the tap needs.
    landWith("2");
    settle();
    tap("a2");
    // These fields change during the tap itself, before any time runs; the request is looked for
    // only after settle.
    EXPECT_EQ(main_->fields().Accesstocourse, 2);
    EXPECT_EQ(main_->fields().target_id, 1);
    EXPECT_EQ(main_->fields()._obj.size(), 3u);
    // With a lesson open the map is shut three ways: no swiping, no mouse on the buttons, and no
    // click handler left on them.
    EXPECT_FALSE(swiping());
    EXPECT_FALSE(object("a1")->mouseEnabled());
    EXPECT_EQ(object("a1")->listenerCount(rt::PointerEvent::CLICK), 0u);
    settle();
    const auto seen = server_.seen("/api/system/story/list/12/1");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(namesOf(seen[0].form), std::vector<std::string>{"sessionTime"});
    // Back to the map: the layout pass gives the buttons their handler again.
    main_->playerHalf().removeChild_function();
    main_->init();
    // Exactly one handler shows that the pass neither forgot the button nor added a second one,
    // which would handle each click twice.
    EXPECT_EQ(object("a1")->listenerCount(rt::PointerEvent::CLICK), 1u);
    EXPECT_TRUE(object("a1")->mouseEnabled());
}

TEST_F(MainPlayerTest, ALessonBeyondTheRecordShowsTheReminder)
{
    landWith("1");
    settle();
    // Lesson 8 is on the second page, index 1, as each page holds four. The map has to be moved
    // there because tap presses at the button's place on the screen.
    main_->fields().mc_x_mouseX = 1;
    main_->shell().lastRecord_courseId_button(1);
    settle();
    tap("a8");
    EXPECT_TRUE(visible("mc_reminder"));
    EXPECT_FALSE(swiping());
    EXPECT_EQ(main_->fields().Accesstocourse, 0);
    click("mc_reminder.btn");
    EXPECT_FALSE(visible("mc_reminder"));
    EXPECT_TRUE(swiping());
    settle();
    // Lesson 8 does have a row, with id 18, so the missing request is the gate's doing and not
    // that of an unknown lesson.
    EXPECT_TRUE(server_.seen("/api/system/story/list/18/1").empty());
}

TEST_F(MainPlayerTest, ATapBeforeTheCourseListOrWithoutARowDoesNothing)
{
    // A record of "25" opens every lesson at the gate, so only the missing list or the missing row
    // can stop these taps.
    landWith("25");
    tap("a1"); // the list has not come yet
    EXPECT_EQ(main_->fields().Accesstocourse, 0);
    EXPECT_TRUE(swiping());
    settle();
    tap("a3"); // no row for lesson 3
    EXPECT_EQ(main_->fields().Accesstocourse, 0);
    EXPECT_FALSE(visible("mc_reminder"));
    settle();
    // The early tap on a1 is dropped, not kept: no request for its id 11 follows once the list has
    // come.
    EXPECT_TRUE(server_.seen("/api/system/story/list/11/1").empty());
}

TEST_F(MainPlayerTest, LeavingDropsTheStoryRequestAndLightsTheFrontier)
{
    landWith("25");
    settle();
    tap("a1");
    // No time runs between the tap and the teardown, so the story request is still pending when
    // removeChild_function drops it.
    ASSERT_TRUE(main_->player().storyRequest());
    // Lesson 5 is the first on the second page: (5 - 1) / 4 = 1, the page expected below.
    main_->fields().lastRecord_courseId_Mc = 5;
    object("btn_mc_tempo")->setVisible(true);
    main_->playerHalf().removeChild_function();
    EXPECT_FALSE(main_->player().storyRequest());
    EXPECT_FALSE(visible("btn_mc_tempo"));
    EXPECT_EQ(litLessons(), std::vector<int>{5});
    EXPECT_EQ(main_->fields().mc_x_mouseX, 1);
    settle();
    EXPECT_EQ(pageShown(), 1);
    EXPECT_TRUE(swiping());
}

TEST_F(MainPlayerTest, NavigationButtonsHide)
{
    // Both are shown first, so that finding them hidden afterwards proves the call did it.
    object("btn_return")->setVisible(true);
    object("btn_continue")->setVisible(true);
    main_->playerHalf().button_false();
    EXPECT_FALSE(visible("btn_return"));
    EXPECT_FALSE(visible("btn_continue"));
}

} // namespace
} // namespace shelltest
