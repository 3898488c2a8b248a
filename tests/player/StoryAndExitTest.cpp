// Stories and the ways out of a lesson: continue during a story, the exit prompt's stay and
// leave, and leaving while a download still runs (the late package is never shown).

#include "PlayerFixture.h"

#include "shell/CourseMapControls.h"

#include <algorithm>

namespace playertest {
namespace {

class StoryAndExitTest : public PlayerTest {
protected:
    // The map at rest after leaving: swiping on, buttons live with their handler, no lesson
    // package or story or dialog on the screen, and a new course-list request made.
    void expectMapAtRest()
    {
        EXPECT_TRUE(main_->shell().swipingOn());
        EXPECT_FALSE(storyShown());
        EXPECT_EQ(shownPackage(), "");
        EXPECT_FALSE(visible("mc_win"));
        EXPECT_FALSE(visible("btn_mc_tempo"));
        EXPECT_FALSE(visible("btn_return"));
        EXPECT_FALSE(visible("btn_continue"));
        EXPECT_TRUE(object("a5")->mouseEnabled());
        EXPECT_EQ(object("a5")->listenerCount(rt::PointerEvent::CLICK), 1u);
        EXPECT_FALSE(player().storyRequest());
        EXPECT_FALSE(player().contentRequest());
        EXPECT_FALSE(player().storyLoader());
    }
    void leaveByThePrompt()
    {
        click("btn_return");
        ASSERT_TRUE(visible("mc_win.Exitpromptbox"));
        click("mc_win.Exitpromptbox.btn2");
    }
};

TEST_F(StoryAndExitTest, ContinueDuringTheFirstStorySkipsItsRest)
{
    start("7");
    click("a7");
    ASSERT_TRUE(waitStoryShown());
    auto story = fields().obj_DisplayObject;
    click("btn_continue");
    EXPECT_FALSE(storyShown());
    EXPECT_EQ(story->parent(), nullptr);
    EXPECT_FALSE(visible("btn_continue"));
    EXPECT_EQ(fields().write_up, 1);
    EXPECT_FALSE(fields().Firstletter);
    EXPECT_EQ(runtime_.device().gcRequests(), 1);
    ASSERT_TRUE(waitPackage("letter7"));
    settle(2000); // long past the story's own end, which never comes
    EXPECT_EQ(server_.count("POST /api/system/letter/list/107"), 1u);
    EXPECT_EQ(shownPackage(), "letter7");
    EXPECT_EQ(fields().write_up, 1);
}

TEST_F(StoryAndExitTest, TheExitPromptCoversTheStoryAndStayGoesOn)
{
    start("7");
    click("a7");
    ASSERT_TRUE(waitStoryShown());
    click("btn_return");
    EXPECT_TRUE(visible("mc_win"));
    EXPECT_EQ(depth("mc_win"), static_cast<std::ptrdiff_t>(main_->numChildren()) - 1);
    EXPECT_TRUE(visible("mc_win.Exitpromptbox"));
    EXPECT_FALSE(visible("mc_win.mc"));
    EXPECT_FALSE(visible("mc_win.Linkendbounces"));
    EXPECT_DOUBLE_EQ(object("mc_win.Exitpromptbox")->x(), 684);
    EXPECT_DOUBLE_EQ(object("mc_win.Exitpromptbox")->y(), 369);
    // The story plays on beneath the prompt.
    const int frame = storyAnimation()->currentFrame();
    settle(100);
    EXPECT_GT(storyAnimation()->currentFrame(), frame);
    click("mc_win.Exitpromptbox.btn1");
    EXPECT_FALSE(visible("mc_win"));
    // Its end still brings recognition, whose package goes above the closed prompt.
    ASSERT_TRUE(waitPackage("letter7"));
    EXPECT_GT(main_->getChildIndex(*player().packageLoader()), depth("mc_win"));
}

TEST_F(StoryAndExitTest, LeaveFromAnyStepPutsTheMapAtRest)
{
    struct Case {
        const char* name;
        int continues; // presses of continue after the letter package
        std::string waitFor;
    };
    const Case cases[] = {{"recognition", 0, "letter7"}, {"writing", 1, "write7_1"}, {"review", 2, "kind7_2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start("7");
        fields().lastRecord_courseId_Mc = 8;
        click("a7");
        ASSERT_TRUE(waitPackage("letter7"));
        for (int i = 0; i < c.continues; ++i) {
            click("btn_continue");
            ASSERT_TRUE(runUntil([&] { return visible("btn_continue"); }));
        }
        ASSERT_TRUE(waitPackage(c.waitFor));
        auto shown = player().packageLoader();
        leaveByThePrompt();
        expectMapAtRest();
        EXPECT_EQ(shown->loader(), nullptr); // unloaded
        EXPECT_EQ(fields().write_up, 0);
        // The local frontier is lit and its page comes into view.
        EXPECT_TRUE(visible("a8.mc_aureole_g"));
        EXPECT_EQ(fields().mc_x_mouseX, 1);
        settle(1500);
        EXPECT_TRUE(main_->shell().swipingOn());
        EXPECT_EQ(server_.count("POST /api/system/yinCourse/list"), 1u);
        runtime_.stage()->removeChild(main_);
        main_.reset();
        server_.forget();
    }
}

TEST_F(StoryAndExitTest, APackageStillDownloadingWhenTheChildLeavesIsNeverShown)
{
    struct Case {
        const char* name;
        std::string held;
    };
    // The buttons stay up while the letter package loads after the story's end, and while the
    // next writing item loads after the auto-advance.
    const Case cases[] = {{"letter package", "/pkg/letter7.zip"}, {"next writing item", "/pkg/write7_2.zip"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start("7");
        server_.hold(c.held);
        click("a7");
        if (c.held == "/pkg/write7_2.zip") {
            ASSERT_TRUE(waitPackage("letter7"));
            click("btn_continue");
            ASSERT_TRUE(waitPackage("write7_1"));
            activity(ActivityKind::Tracer, 7, 1)->reportWritten();
        }
        ASSERT_TRUE(runUntil([&] { return server_.count("GET " + c.held) == 1; }));
        ASSERT_TRUE(visible("btn_return"));
        leaveByThePrompt();
        server_.releaseAll();
        settle(2000);
        expectMapAtRest();
        runtime_.stage()->removeChild(main_);
        main_.reset();
        server_.forget();
    }
}

TEST_F(StoryAndExitTest, AThirdStoryStillDownloadingWhenTheChildLeavesNeverShows)
{
    start("25");
    click("a7");
    ASSERT_TRUE(waitPackage("letter7"));
    for (const char* next : {"write7_1", "kind7_2"}) {
        click("btn_continue");
        ASSERT_TRUE(waitPackage(next));
    }
    click("btn_continue");
    ASSERT_TRUE(waitPackage("kind7_3"));
    activity(ActivityKind::Game, 7, 1)->reportResult({kCourseKey, "1", 6, 6});
    server_.hold("/pkg/story7_3.zip");
    click("mc_win.mc.btn");
    ASSERT_TRUE(runUntil([&] { return server_.count("GET /pkg/story7_3.zip") == 1; }));
    leaveByThePrompt();
    server_.releaseAll();
    settle(2000);
    expectMapAtRest();
    EXPECT_FALSE(fields().obj_DisplayObject);
    // The game's remFunction ran at the teardown.
    EXPECT_NE(std::find(log_->lines.begin(), log_->lines.end(), "rem Game 7 1"), log_->lines.end());
}

TEST_F(StoryAndExitTest, AStoryAnswerThatComesAfterLeavingIsNotActedOn)
{
    start("7");
    server_.hold("/api/system/story/list/107/1");
    click("a7");
    ASSERT_TRUE(runUntil([&] { return server_.count("POST /api/system/story/list/107/1") == 1; }));
    main_->playerHalf().removeChild_function();
    main_->init();
    server_.releaseAll();
    settle(2000);
    expectMapAtRest();
    EXPECT_EQ(server_.count("GET /pkg/story7_1.zip"), 0u);
}

TEST_F(StoryAndExitTest, AGameResultUnderTheExitPromptTakesThePromptsPlace)
{
    start("25");
    click("a7");
    ASSERT_TRUE(waitPackage("letter7"));
    for (const char* next : {"write7_1", "kind7_2", "kind7_3"}) {
        click("btn_continue");
        ASSERT_TRUE(waitPackage(next));
    }
    click("btn_return");
    ASSERT_TRUE(visible("mc_win.Exitpromptbox"));
    activity(ActivityKind::Game, 7, 1)->reportResult({kCourseKey, "1", 6, 18});
    EXPECT_FALSE(visible("mc_win.Exitpromptbox"));
    EXPECT_TRUE(visible("mc_win.mc"));
    EXPECT_TRUE(visible("mc_win.mc.a1"));
    EXPECT_FALSE(visible("mc_win.mc.a2"));
    // The panel's button has the first game's action alone.
    click("mc_win.mc.btn");
    EXPECT_FALSE(visible("mc_win"));
    EXPECT_FALSE(visible("mc_win.Linkendbounces"));
    EXPECT_TRUE(player().continueBackForThirdStory());
}

TEST_F(StoryAndExitTest, ALeftLessonKeepsNothingOfItsPackagesAlive)
{
    start("25");
    std::size_t children = 0;
    std::vector<std::weak_ptr<rt::DisplayObject>> gone;
    for (int cycle = 0; cycle < 5; ++cycle) {
        SCOPED_TRACE(cycle);
        click("a" + std::to_string(1 + cycle));
        ASSERT_TRUE(waitStoryShown());
        gone.push_back(fields().obj_DisplayObject);
        ASSERT_TRUE(waitPackage("letter" + std::to_string(1 + cycle)));
        gone.push_back(player().packageLoader()->loader()->getChildAt(0));
        leaveByThePrompt();
        settle(1200);
        expectMapAtRest();
        // One hidden holder stays among Main's children; nothing else of the lesson does.
        if (cycle == 0)
            children = main_->numChildren();
        EXPECT_EQ(main_->numChildren(), children);
    }
    for (const auto& w : gone)
        EXPECT_TRUE(w.expired());
}

} // namespace
} // namespace playertest
