// The way back after a failure: a step whose request or package fails goes no further, but the
// return button shows above whatever the step left, its exit prompt leads back to the map, and
// the lesson opens again from there. Nothing is asked for twice by itself.

#include "PlayerFixture.h"

namespace playertest {
namespace {

class WayBackTest : public PlayerTest {
protected:
    std::ptrdiff_t top() const { return static_cast<std::ptrdiff_t>(main_->numChildren()) - 1; }

    // Leaves by the exit prompt and opens lesson 7 again: the map's buttons work, the story shows.
    void leaveAndOpenAgain()
    {
        click("btn_return");
        ASSERT_TRUE(visible("mc_win.Exitpromptbox"));
        click("mc_win.Exitpromptbox.btn2");
        EXPECT_FALSE(visible("btn_return"));
        EXPECT_FALSE(visible("btn_mc_tempo"));
        EXPECT_TRUE(main_->shell().swipingOn());
        EXPECT_TRUE(object("a7")->mouseEnabled());
        ASSERT_TRUE(runUntil([&] { return !fields()._URL->rows().empty(); }));
        const auto before = server_.count("POST /api/system/story/list/107/1");
        click("a7");
        ASSERT_TRUE(waitStoryShown());
        EXPECT_EQ(server_.count("POST /api/system/story/list/107/1"), before + 1);
        EXPECT_TRUE(visible("btn_return") && visible("btn_continue"));
    }
};

struct StepFailure {
    const char* name;
    int continues; // presses of continue after the letter package; the last one meets the fault
    std::function<void(PlayerServer&)> breakIt;
    const char* failing; // the request that fails, sent once
    double returnX;
    bool overlay; // the loading overlay stays beneath the return button
};

TEST_F(WayBackTest, AStepThatFailsAfterContinueShowsTheReturnButtonAlone)
{
    const auto notJson = [](const char* path) { return [path](PlayerServer& s) { s.status(path, 500, "<html>"); }; };
    const StepFailure cases[] = {
        {"writing list is no JSON", 1, notJson("/api/system/write/list/107"), "POST /api/system/write/list/107", 1240.3,
         false},
        {"writing package is missing", 1, [](PlayerServer& s) { s.status("/pkg/write7_1.zip", 404, "gone"); },
         "GET /pkg/write7_1.zip", 1240.3, true},
        {"review names no package", 2,
         [](PlayerServer& s) { s.answer("/api/system/vokt/list/107/2", R"({"msg":"ok"})"); },
         "POST /api/system/vokt/list/107/2", 1227.5, false},
        {"second story lookup is no JSON", 3, notJson("/api/system/story/list/107/2"),
         "POST /api/system/story/list/107/2", 1240.3, false},
        {"game 1 package is no package", 4,
         [](PlayerServer& s) {
             s.file("/pkg/kind7_3.zip", std::vector<std::uint8_t>{'P', 'K', 1, 2});
         },
         "GET /pkg/kind7_3.zip", 1227.5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start("7");
        c.breakIt(server_);
        click("a7");
        ASSERT_TRUE(waitPackage("letter7"));
        for (int i = 0; i < c.continues; ++i) {
            click("btn_continue");
            if (i + 1 < c.continues) {
                ASSERT_TRUE(runUntil([&] { return visible("btn_continue"); }));
            }
        }
        ASSERT_TRUE(runUntil([&] { return visible("btn_return"); }));
        settle(2000);
        // The step stopped: nothing of it is shown, nothing is asked for again.
        EXPECT_EQ(shownPackage(), "");
        EXPECT_FALSE(storyShown());
        EXPECT_EQ(server_.count(c.failing), 1u);
        // The return button alone, in its place for the step, on top; continue stays hidden.
        EXPECT_FALSE(visible("btn_continue"));
        EXPECT_EQ(depth("btn_return"), top());
        EXPECT_DOUBLE_EQ(object("btn_return")->x(), c.returnX);
        EXPECT_DOUBLE_EQ(object("btn_return")->y(), 65);
        EXPECT_EQ(visible("btn_mc_tempo"), c.overlay);
        leaveAndOpenAgain();
        runtime_.stage()->removeChild(main_);
        main_.reset();
        serveCourse();
        server_.forget();
    }
}

TEST_F(WayBackTest, AFailureBeneathTheExitPromptLeavesThePromptOnTop)
{
    start("7");
    server_.status("/api/system/letter/list/107", 500, "<html>");
    server_.hold("/api/system/letter/list/107");
    click("a7");
    ASSERT_TRUE(waitStoryShown());
    ASSERT_TRUE(runUntil([&] { return server_.count("POST /api/system/letter/list/107") == 1; }));
    click("btn_return");
    ASSERT_TRUE(visible("mc_win.Exitpromptbox"));
    server_.releaseAll();
    ASSERT_TRUE(runUntil([&] { return traced("is not JSON"); }));
    settle();
    EXPECT_TRUE(visible("mc_win.Exitpromptbox"));
    EXPECT_EQ(depth("mc_win"), top());
    EXPECT_EQ(depth("btn_return"), top() - 1);
    // Stay: the child is back in the stopped step, with its way out.
    click("mc_win.Exitpromptbox.btn1");
    EXPECT_FALSE(visible("mc_win"));
    EXPECT_TRUE(visible("btn_return"));
    leaveAndOpenAgain();
}

TEST_F(WayBackTest, WithoutWritingAnEmptyWritingListIsNoFailure)
{
    // From recognition, lessons 16 to 24 ask for the second story and the writing list, which has
    // no rows for them; the lesson waits for the story alone, with no button meanwhile.
    start("25");
    server_.hold("/pkg/story16_2.zip");
    click("a16");
    ASSERT_TRUE(waitPackage("letter16"));
    click("btn_continue");
    ASSERT_TRUE(runUntil([&] { return server_.count("GET /pkg/story16_2.zip") == 1; }));
    // Read and refused; its end has come and gone (the story download is held, so no settling).
    ASSERT_TRUE(runUntil([&] { return traced("/api/system/write/list/116 is neither"); }));
    EXPECT_FALSE(visible("btn_return"));
    EXPECT_FALSE(visible("btn_continue"));
    server_.releaseAll();
    ASSERT_TRUE(waitStoryShown());
    EXPECT_TRUE(visible("btn_return") && visible("btn_continue"));
}

} // namespace
} // namespace playertest
