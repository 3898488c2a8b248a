// The writing auto-advance, the teardown's reach over every activity, next lesson, and failed
// requests and loads that leave the screen as it was with a line in the debug log and the way
// back (the return button).

#include "PlayerFixture.h"

#include <algorithm>

namespace playertest {
namespace {

class StepsTest : public PlayerTest {
protected:
    // Lesson 7 up to its first writing item.
    void toWriting()
    {
        // The letter package must be shown before continue is pressed: a press while it is still
        // loading is ignored.
        start("7");
        click("a7");
        ASSERT_TRUE(waitPackage("letter7"));
        click("btn_continue");
        ASSERT_TRUE(waitPackage("write7_1"));
    }
};

TEST_F(StepsTest, ASecondWritingReportLeavesOneWaitThatTheTeardownCancels)
{
    toWriting();
    auto tracer = activity(ActivityKind::Tracer, 7, 1);
    tracer->reportWritten();
    settle(500);
    tracer->reportWritten(); // the wait starts again; the first one is gone
    ASSERT_TRUE(waitPackage("write7_2"));
    // Long enough for a leftover first wait to run out too; it would show as a second load of item
    // 2 or a load of item 3.
    settle(2000);
    EXPECT_EQ(server_.count("GET /pkg/write7_2.zip"), 1u);
    EXPECT_EQ(server_.count("GET /pkg/write7_3.zip"), 0u);
    EXPECT_EQ(fields().writeVideo_int, 2);

    // A report, then continue within the second: the review follows and no letter loads.
    activity(ActivityKind::Tracer, 7, 2)->reportWritten();
    // The first item's tracer is still connected, so two different activities report here, and
    // continue must still leave nothing pending.
    tracer->reportWritten();
    EXPECT_TRUE(player().autoAdvancePending());
    click("btn_continue");
    EXPECT_FALSE(player().autoAdvancePending());
    ASSERT_TRUE(waitPackage("kind7_2"));
    settle(2000);
    EXPECT_EQ(server_.count("GET /pkg/write7_3.zip"), 0u);
    EXPECT_EQ(shownPackage(), "kind7_2");
}

TEST_F(StepsTest, ContinueBetweenAStorysEndAndItsNextPackageWaitsForThatPackage)
{
    start("7");
    // Held after start and before the story ends: the server notes the request at once but doesn't
    // answer, which keeps the gap between story and package open.
    server_.hold("/pkg/letter7.zip");
    click("a7");
    ASSERT_TRUE(runUntil([&] { return server_.count("GET /pkg/letter7.zip") == 1; }));
    ASSERT_TRUE(visible("btn_continue")); // still placed for the story that ended
    const auto sentBefore = sent_.size();
    click("btn_continue");
    // Compared on the app's side, where a request is noted as it is sent, so there is no need to
    // wait for the server to see it.
    EXPECT_EQ(sent_.size(), sentBefore); // no request of its own to race the letter package
    EXPECT_EQ(fields().write_up, 1);
    server_.releaseAll();
    ASSERT_TRUE(waitPackage("letter7"));
    // The lesson goes on in its order from recognition.
    click("btn_continue");
    ASSERT_TRUE(waitPackage("write7_1"));
    // One list request in all: the early press was dropped, not saved up for later.
    EXPECT_EQ(server_.count("POST /api/system/write/list/107"), 1u);
}

TEST_F(StepsTest, LeavingWithinTheSecondLoadsNoWritingOverTheMap)
{
    toWriting();
    activity(ActivityKind::Tracer, 7, 1)->reportWritten();
    // Teardown and init are called directly, which brings back the map while the writing wait is
    // still running.
    main_->playerHalf().removeChild_function();
    main_->init();
    settle(3000);
    EXPECT_EQ(server_.count("GET /pkg/write7_2.zip"), 0u);
    EXPECT_EQ(shownPackage(), "");
}

TEST_F(StepsTest, EveryTeardownStopsEveryActivityInItsOrder)
{
    start("25");
    // Lesson 7 comes before 4 on purpose: the expected order below has 4 first, which shows that
    // the teardown goes by lesson number and not by when an activity was made.
    for (int lesson : {7, 4}) {
        click("a" + std::to_string(lesson));
        ASSERT_TRUE(waitPackage("letter" + std::to_string(lesson)));
        for (const char* step : {"write", "kind"}) {
            click("btn_continue");
            // Gives "write7_1" and then "kind7_2"; the press after this loop leads on to
            // "kind7_3".
            ASSERT_TRUE(waitPackage(std::string(step) + std::to_string(lesson) + (step[0] == 'w' ? "_1" : "_2")));
        }
        click("btn_continue");
        ASSERT_TRUE(waitPackage("kind" + std::to_string(lesson) + "_3"));
        main_->playerHalf().removeChild_function();
        main_->init();
        settle(1200);
    }
    // Drops the make lines and those of the teardowns inside the loop, so only the next teardown
    // is compared.
    log_->lines.clear();
    // Reviews by lesson, then games, then tracers, each made in an earlier lesson or step.
    main_->playerHalf().removeChild_function();
    // Lesson 7's activities were stopped by earlier teardowns and are stopped again here, so
    // remFunction has to stand repeated calls.
    EXPECT_EQ(log_->lines, (std::vector<std::string>{"rem Review 4 0", "rem Review 7 0", "rem Game 4 1", "rem Game 7 1",
                                                     "rem Tracer 4 1", "rem Tracer 7 1"}));
    // Two lessons with a review, a game and a tracer each: a teardown stops activities but keeps
    // them.
    EXPECT_EQ(player().activityCount(), 6u);
}

TEST_F(StepsTest, NextLessonOpensWithoutTheGate)
{
    start("10");
    fields().lastRecord_courseId_Mc = 4; // lesson 3 was finished earlier in this run
    click("a10");
    ASSERT_TRUE(waitStoryShown());
    rt::PointerEvent press(rt::PointerEvent::CLICK, 0, 0);
    // Called directly to bring up the end box without playing the lesson to its end.
    player().onClick_mc_win_jies(press);
    ASSERT_TRUE(visible("mc_win.Linkendbounces"));
    click("mc_win.Linkendbounces.btn1");
    EXPECT_EQ(fields().lastRecord_courseId_Mc, 4); // not the frontier's lesson
    EXPECT_EQ(fields().Accesstocourse, 11);
    // The old story goes at once, so the wait that follows can only be met by lesson 11's story,
    // asked for under id 111.
    EXPECT_FALSE(storyShown());
    ASSERT_TRUE(waitStoryShown());
    EXPECT_EQ(server_.count("POST /api/system/story/list/111/1"), 1u);
    EXPECT_FALSE(main_->shell().swipingOn());
}

TEST_F(StepsTest, NextLessonAfterTheLastOneLeadsBackToTheMap)
{
    start("25");
    click("a24");
    ASSERT_TRUE(waitStoryShown());
    fields().lastRecord_courseId_Mc = 25;
    rt::PointerEvent press(rt::PointerEvent::CLICK, 0, 0);
    player().onClick_mc_win_jies(press);
    click("mc_win.Linkendbounces.btn1");
    // There is no lesson 25, so the number stays at 24 and the map comes back, with its lessons
    // taking the mouse again.
    EXPECT_EQ(fields().Accesstocourse, 24);
    EXPECT_FALSE(storyShown());
    EXPECT_FALSE(visible("mc_win"));
    EXPECT_TRUE(main_->shell().swipingOn());
    EXPECT_TRUE(object("a1")->mouseEnabled());
    settle();
    // start forgot its own list request, so this one comes from the return to the map.
    EXPECT_EQ(server_.count("POST /api/system/yinCourse/list"), 1u);
}

// One way to break the server's answers. breakIt runs after start, so signing in still works; an
// empty logged means that no trace line is checked.
struct FailureCase {
    const char* name;
    std::function<void(PlayerServer&, const std::string& base)> breakIt;
    const char* logged;
    bool fetched = false; // whether the letter package was asked for at all
};

TEST_F(StepsTest, AFailedRequestOrLoadLeavesTheScreenAsItWas)
{
    const FailureCase cases[] = {
        {"letter list is no JSON",
         [](PlayerServer& s, const std::string&) { s.status("/api/system/letter/list/107", 500, "<html>"); },
         "is not JSON", false},
        {"letter list is empty",
         [](PlayerServer& s, const std::string&) {
             // A well-formed answer with no rows: nothing to load, and no log line is expected.
             s.answer("/api/system/letter/list/107", R"({"total":0,"rows":[]})");
         },
         "", false},
        {"letter package is missing",
         [](PlayerServer& s, const std::string&) { s.status("/pkg/letter7.zip", 404, "gone"); }, "LoaderExample", true},
        {"letter package is no package",
         [](PlayerServer& s, const std::string&) {
             // Begins like a zip file but holds no archive, so the download succeeds and the
             // loading fails.
             s.file("/pkg/letter7.zip", std::vector<std::uint8_t>{'P', 'K', 1, 2});
         },
         "LoaderExample", true},
        {"letter package is not on the web",
         [](PlayerServer& s, const std::string&) {
             // Turned down by its address alone, so no package request reaches the server.
             s.answer("/api/system/letter/list/107",
                      R"({"total":1,"rows":[{"letterName":"j","letterVideo":"file:///etc/passwd"}]})");
         },
         "no web address", false},
        {"letter package is unreachable",
         [](PlayerServer& s, const std::string&) {
             // Passes as a web address but leads to another port, so the load fails while this
             // server sees no request.
             s.answer("/api/system/letter/list/107",
                      R"({"total":1,"rows":[{"letterName":"j","letterVideo":"http://127.0.0.1:1/letter7.zip"}]})");
         },
         "LoaderExample", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start("7");
        c.breakIt(server_, server_.base());
        click("a7");
        ASSERT_TRUE(waitStoryShown());
        ASSERT_TRUE(waitStoryEnded());
        // The letter list is asked for once the story has ended; this leaves time for the answer,
        // the load and its failure.
        settle(1500);
        // The story's buttons stay as they were placed; nothing else came.
        EXPECT_EQ(shownPackage(), "");
        EXPECT_TRUE(visible("btn_return"));
        EXPECT_TRUE(visible("btn_continue"));
        EXPECT_FALSE(player().recognitionPanel());
        EXPECT_EQ(fields().write_up, 1);
        // An empty text would match any trace line, so such a case is skipped.
        if (*c.logged) {
            EXPECT_TRUE(traced(c.logged));
        }
        EXPECT_EQ(server_.count("GET /pkg/letter7.zip"), c.fetched ? 1u : 0u);
        // Nothing retries; the way out still works.
        click("btn_return");
        click("mc_win.Exitpromptbox.btn2");
        EXPECT_TRUE(main_->shell().swipingOn());
        // Each case gets a new Main on the same server: the old one leaves the stage, the good
        // answers overwrite the broken ones, and the request record starts empty.
        runtime_.stage()->removeChild(main_);
        main_.reset();
        serveCourse();
        server_.forget();
    }
}

TEST_F(StepsTest, AStoryThatCannotBeHadLeavesTheMapOffWithTheWayBack)
{
    const FailureCase cases[] = {
        {"no story in the answer",
         [](PlayerServer& s, const std::string&) {
             s.answer("/api/system/story/list/107/1", R"({"msg":"ok","data":[]})");
         },
         ""},
        {"story address not on the web",
         [](PlayerServer& s, const std::string&) {
             // The raw string needs the delimiter j because the text itself contains a closing
             // parenthesis followed by a quote, which would end a plain one.
             s.answer("/api/system/story/list/107/1",
                      R"j({"msg":"ok","data":{"courseName":"x","video":"javascript:alert(1)"}})j");
         },
         "no web address"},
        {"story download refused",
         [](PlayerServer& s, const std::string&) { s.status("/pkg/story7_1.zip", 500, "down"); }, "URLLoaderExample"},
        {"story root is no clip",
         [](PlayerServer& s, const std::string&) { s.file("/pkg/story7_1.zip", shapeRootPackage()); },
         "no timeline clip"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        start("7");
        c.breakIt(server_, server_.base());
        // Taken before the click: the same count afterwards shows that the failed story left no
        // child behind, and that the return button was raised, not added.
        const auto before = main_->numChildren();
        click("a7");
        // A fixed time instead of waitStoryShown, as no story will come.
        settle(1500);
        EXPECT_FALSE(storyShown());
        EXPECT_EQ(main_->numChildren(), before);
        EXPECT_FALSE(main_->shell().swipingOn()); // the map stays off, as the opening left it
        EXPECT_FALSE(object("a7")->mouseEnabled());
        if (*c.logged) {
            EXPECT_TRUE(traced(c.logged));
        }
        // The letter follows the end of a story, and none ran.
        EXPECT_EQ(server_.count("POST /api/system/letter/list/107"), 0u);
        // The return button alone offers the way back, on top; nothing retries.
        EXPECT_TRUE(visible("btn_return"));
        EXPECT_FALSE(visible("btn_continue"));
        EXPECT_EQ(depth("btn_return"), static_cast<std::ptrdiff_t>(main_->numChildren()) - 1);
        EXPECT_EQ(server_.count("POST /api/system/story/list/107/1"), 1u);
        click("btn_return");
        click("mc_win.Exitpromptbox.btn2");
        EXPECT_TRUE(main_->shell().swipingOn());
        EXPECT_TRUE(object("a7")->mouseEnabled());
        EXPECT_FALSE(visible("btn_return"));
        runtime_.stage()->removeChild(main_);
        main_.reset();
        serveCourse();
        server_.forget();
    }
}

} // namespace
} // namespace playertest
