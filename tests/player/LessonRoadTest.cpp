// Lesson 7 from the tap to the next lesson: every request in order with its form, and what is
// on the screen at each step (overlay, story, package, the buttons where button() puts them).

#include "PlayerFixture.h"

namespace playertest {
namespace {

class LessonRoadTest : public PlayerTest {
protected:
    struct Places {
        double returnX, returnY, continueX, continueY;
    };
    // On a 1334 x 750 screen design units are pixels and S is 1.
    void expectButtons(Places p)
    {
        ASSERT_TRUE(visible("btn_return"));
        ASSERT_TRUE(visible("btn_continue"));
        EXPECT_DOUBLE_EQ(object("btn_return")->x(), p.returnX);
        EXPECT_DOUBLE_EQ(object("btn_return")->y(), p.returnY);
        EXPECT_DOUBLE_EQ(object("btn_continue")->x(), p.continueX);
        EXPECT_DOUBLE_EQ(object("btn_continue")->y(), p.continueY);
        // Return, then continue, on top of everything.
        const auto top = static_cast<std::ptrdiff_t>(main_->numChildren()) - 1;
        EXPECT_EQ(depth("btn_continue"), top);
        EXPECT_EQ(depth("btn_return"), top - 1);
    }
    void expectPackageBelowButtons()
    {
        ASSERT_TRUE(player().packageLoader());
        EXPECT_LT(main_->getChildIndex(*player().packageLoader()), depth("btn_return"));
        EXPECT_GT(main_->getChildIndex(*player().packageLoader()), depth("btn_mc_tempo"));
    }
    void expectOverlayDoneAt100()
    {
        auto tet = std::dynamic_pointer_cast<rt::TextField>(object("btn_mc_tempo.tet"));
        auto bar = std::dynamic_pointer_cast<rt::Clip>(object("btn_mc_tempo.Progressbar"));
        ASSERT_TRUE(tet && bar);
        EXPECT_EQ(tet->text(), "100%");
        EXPECT_EQ(bar->currentFrame(), 100);
    }
    static constexpr Places kUsual{1240.3, 65, 1240.3, 655.65};
    static constexpr Places kReview{1227.5, 65, 1109, 65};
    static constexpr double kAway = 999999;
};

TEST_F(LessonRoadTest, LessonSevenFromTheTapToTheNextLesson)
{
    start("7");
    fields().WXunionid = "u-42";

    // The first story: downloaded under the overlay, on top, playing; the overlay goes at 100.
    click("a7");
    ASSERT_TRUE(waitStoryShown());
    expectOverlayDoneAt100();
    EXPECT_FALSE(visible("btn_mc_tempo"));
    EXPECT_TRUE(storyAnimation()->isPlaying());
    EXPECT_FALSE(object("mc_win")->visible());
    expectButtons(kUsual);

    // Its end asks for the letter list; the letter package shows above the panel.
    ASSERT_TRUE(waitPackage("letter7"));
    EXPECT_FALSE(storyShown());
    EXPECT_EQ(fields().write_up, 1);
    EXPECT_FALSE(fields().Firstletter);
    expectButtons(kUsual);
    expectPackageBelowButtons();
    ASSERT_TRUE(player().recognitionPanel());
    EXPECT_LT(main_->getChildIndex(*player().recognitionPanel()->panel()),
              main_->getChildIndex(*player().packageLoader()));
    expectOverlayDoneAt100();
    EXPECT_TRUE(visible("btn_mc_tempo")); // the package lies above it until the next teardown

    // Writing: three letters, each 1000 ms after the tracer's report; then the step waits.
    click("btn_continue");
    EXPECT_FALSE(visible("btn_continue"));
    EXPECT_FALSE(player().recognitionPanel());
    ASSERT_TRUE(waitPackage("write7_1"));
    EXPECT_EQ(fields().writeVideo_int, 1);
    expectButtons(kUsual);
    EXPECT_EQ(fields().obj_mc, player().packageLoader()->loader()->getChildAt(0));
    for (int k = 1; k <= 3; ++k) {
        auto tracer = activity(ActivityKind::Tracer, 7, k);
        ASSERT_TRUE(tracer) << k;
        tracer->reportWritten();
        EXPECT_TRUE(player().autoAdvancePending());
        if (k < 3) {
            ASSERT_TRUE(waitPackage("write7_" + std::to_string(k + 1)));
        }
    }
    settle(2000);
    EXPECT_EQ(shownPackage(), "write7_3");

    // Review: both buttons at the top right.
    click("btn_continue");
    ASSERT_TRUE(waitPackage("kind7_2"));
    expectButtons(kReview);
    ASSERT_TRUE(activity(ActivityKind::Review, 7, 0));

    // The second story, whose end brings game 1; continue stays out of view during the game.
    click("btn_continue");
    ASSERT_TRUE(waitStoryShown());
    expectButtons(kUsual);
    ASSERT_TRUE(waitPackage("kind7_3"));
    EXPECT_EQ(fields().write_up, 5);
    EXPECT_FALSE(fields().Game_1);
    expectButtons({1227.5, 65, kAway, kAway});

    // Game 1's result: two stars, the record sent; the panel's button brings the third story,
    // with continue back at its usual place.
    activity(ActivityKind::Game, 7, 1)->reportResult({kCourseKey, "1", 6, 7});
    EXPECT_TRUE(traced("game result: name " + std::string(kCourseKey) + ", course 1, num 6, id 7"));
    EXPECT_TRUE(visible("mc_win.mc"));
    EXPECT_TRUE(visible("mc_win.mc.a1") && visible("mc_win.mc.a2"));
    EXPECT_FALSE(visible("mc_win.mc.a3"));
    EXPECT_FALSE(fields().lastRecord_courseId_Mc);
    click("mc_win.mc.btn");
    EXPECT_FALSE(visible("mc_win"));
    ASSERT_TRUE(waitStoryShown());
    expectButtons({1227.5, 65, 1240.3, 655.65});
    EXPECT_EQ(shownPackage(), "kind7_3"); // game 1 stays beneath the third story

    // Its end brings game 2; the result raises the frontier and leads to the lesson-end box.
    ASSERT_TRUE(waitPackage("kind7_4"));
    EXPECT_EQ(fields().write_up, 6);
    expectButtons({1227.5, 65, kAway, kAway});
    activity(ActivityKind::Game, 7, 2)->reportResult({kCourseKey, "2", 6, 6});
    EXPECT_TRUE(traced("game result: name " + std::string(kCourseKey) + ", course 2, num 6, id 6"));
    EXPECT_TRUE(visible("mc_win.mc.a3"));
    EXPECT_EQ(fields().lastRecord_courseId_Mc, 8);
    click("mc_win.mc.btn");
    EXPECT_FALSE(visible("mc_win.mc"));
    EXPECT_TRUE(visible("mc_win.Linkendbounces"));
    settle();

    // Next lesson: no gate, lesson 8's first story.
    click("mc_win.Linkendbounces.btn1");
    EXPECT_FALSE(visible("mc_win"));
    EXPECT_EQ(fields().Accesstocourse, 8);
    EXPECT_EQ(fields().write_up, 0);
    ASSERT_TRUE(waitStoryShown());

    const std::vector<std::string> road{
        "POST /api/system/story/list/107/1",
        "GET /pkg/story7_1.zip",
        "POST /api/system/letter/list/107",
        "GET /pkg/letter7.zip",
        "POST /api/system/write/list/107",
        "GET /pkg/write7_1.zip",
        "GET /pkg/write7_2.zip",
        "GET /pkg/write7_3.zip",
        "POST /api/system/vokt/list/107/2",
        "GET /pkg/kind7_2.zip",
        "POST /api/system/story/list/107/2",
        "GET /pkg/story7_2.zip",
        "POST /api/system/vokt/list/107/3",
        "GET /pkg/kind7_3.zip",
        "POST /api/system/studyRecord/add",
        "POST /api/system/story/list/107/3",
        "GET /pkg/story7_3.zip",
        "POST /api/system/vokt/list/107/4",
        "GET /pkg/kind7_4.zip",
        "POST /api/system/studyRecord/add",
        "POST /api/system/story/list/108/1",
        "GET /pkg/story8_1.zip",
    };
    EXPECT_EQ(sent_, road);

    // Content requests send sessionTime alone; the study records their five fields in order.
    std::vector<Fields> records;
    for (const auto& s : server_.seen()) {
        if (s.path == "/api/system/studyRecord/add") {
            records.push_back(s.form);
        } else if (s.method == "POST") {
            EXPECT_EQ(s.form, (Fields{{"sessionTime", "1767225600123"}})) << s.path;
        }
    }
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0],
              (Fields{{"unionid", "u-42"}, {"courseId", kCourseKey}, {"type", "0"}, {"num", "2"}, {"mode", "1"}}));
    EXPECT_EQ(records[1],
              (Fields{{"unionid", "u-42"}, {"courseId", kCourseKey}, {"type", "0"}, {"num", "3"}, {"mode", "2"}}));
}

TEST_F(LessonRoadTest, LessonsWithoutWritingGoFromRecognitionToTheSecondStory)
{
    for (int lesson : {16, 24}) {
        SCOPED_TRACE("lesson " + std::to_string(lesson));
        start("25");
        const std::string n = std::to_string(lesson);
        click("a" + n);
        ASSERT_TRUE(waitPackage("letter" + n));
        click("btn_continue");
        ASSERT_TRUE(waitStoryShown());
        ASSERT_TRUE(waitPackage("kind" + n + "_3"));
        EXPECT_EQ(fields().write_up, 5);
        const std::vector<std::string> road{
            "POST /api/system/story/list/" + id(lesson) + "/1",
            "GET /pkg/story" + n + "_1.zip",
            "POST /api/system/letter/list/" + id(lesson),
            "GET /pkg/letter" + n + ".zip",
            "POST /api/system/story/list/" + id(lesson) + "/2",
            "POST /api/system/write/list/" + id(lesson),
            "GET /pkg/story" + n + "_2.zip",
            "POST /api/system/vokt/list/" + id(lesson) + "/3",
            "GET /pkg/kind" + n + "_3.zip",
        };
        EXPECT_EQ(sent_, road);
        runtime_.stage()->removeChild(main_);
        main_.reset();
        server_.forget();
        sent_.clear();
    }
}

TEST_F(LessonRoadTest, ContinueDuringTheSecondStoryOfALessonWithoutWritingLeadsToGameOne)
{
    start("25");
    click("a20");
    ASSERT_TRUE(waitPackage("letter20"));
    click("btn_continue");
    ASSERT_TRUE(waitStoryShown());
    click("btn_continue");
    EXPECT_FALSE(storyShown());
    ASSERT_TRUE(waitPackage("kind20_3"));
    EXPECT_EQ(fields().write_up, 5);
    settle(1000);
    EXPECT_EQ(server_.count("POST /api/system/vokt/list/120/3"), 1u);
    EXPECT_EQ(server_.count("POST /api/system/vokt/list/120/2"), 0u);
}

} // namespace
} // namespace playertest
