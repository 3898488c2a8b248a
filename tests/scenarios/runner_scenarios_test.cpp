// What a tester's script reaches in a lesson: the runner's step names for the story, the step's
// package and the recognition panel, a writing board traced with the primary finger, the
// screen's edge on the course map, and a tap where a listing shows a button, on any screen.

#include "RecordSeeder.h"
#include "ServerFixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace scenario;

namespace {

const char* kToLessonOne = "tapname btn_register.btn_tourist\nwait 3000\ntapname a1\nwait 400\n";

} // namespace

class RunnerScenario : public ServerScenario {
protected:
    void SetUp() override { startServer(); }
};

TEST_F(RunnerScenario, StepNamesReachTheStoryThePackageAndThePanel)
{
    std::string script = kToLessonOne;
    script += "tree @step\n";                 // the first story plays
    script += "until @panel visible 15000\n"; // its end brings the letters
    script += "tree\n";                       // the whole screen, names shown
    script += "tree @package\n";
    script += "until @package.mc_wo.letter1 visible 100\n";
    script += "tapname @panel.a2\nwait 100\ntree @panel\n"; // the tile of the letter presented lights
    const Session s = run(script, {"--wechat", "refuse"});
    ASSERT_EQ(s.status, 0) << s.out;

    // The story: its animation under @step, playing.
    const auto storyAt = s.out.find("@step clip");
    ASSERT_NE(storyAt, std::string::npos) << s.out;
    const auto story = lastTree(s.out.substr(0, s.out.find("\nMain ", storyAt)));
    ASSERT_TRUE(story.count("mc_wo")) << s.out.substr(0, 2000);
    EXPECT_EQ(story.at("mc_wo").attrs.count("playing"), 1u);

    // The whole screen names the panel and the step's package where they lie.
    const auto mainAt = s.out.find("\nMain ");
    ASSERT_NE(mainAt, std::string::npos);
    const std::string screen = s.out.substr(mainAt, s.out.find("\n@step ", mainAt + 1) - mainAt);
    EXPECT_TRUE(contains(screen, "\n  @panel clip visible")) << screen.substr(0, 3000);
    EXPECT_TRUE(contains(screen, "      @step clip")) << screen.substr(0, 3000); // Main > loader > its content
    EXPECT_FALSE(contains(screen, "@story")) << "the story has gone";

    // The panel after the tap: a2 lit, a1 plain, a4 and a5 hidden (lesson 1 has three letters).
    const auto panel = lastTree(s.out);
    EXPECT_EQ(panel.at("a2").attrs.at("frame"), "2/2");
    EXPECT_EQ(panel.at("a1").attrs.at("frame"), "1/2");
    EXPECT_FALSE(panel.at("a4").visible);
    EXPECT_EQ(panel.at("a2.typeface").attrs.at("text"), "\"o\"");
}

TEST_F(RunnerScenario, NothingBeyondTheScreenEdgeOpensALesson)
{
    ASSERT_TRUE(seedRecord(server_.address(), courseDir(), 25)); // lesson 24 would open
    struct Case {
        const char* line;
        int status;
        const char* says;
    };
    const Case cases[] = {
        {"tapname a24", 1, "a24 lies off the screen"}, // lesson 24 waits on the map's last page
        {"tap 2783 300", 2, "off the screen"},
    };
    for (const Case& c : cases) {
        const Session s = run(std::string("tapname btn_register.btn_tourist\nwait 3000\n") + c.line + "\nwait 2000\n",
                              {"--wechat", "refuse"});
        EXPECT_EQ(s.status, c.status) << c.line << "\n" << s.out;
        EXPECT_TRUE(contains(s.out, c.says)) << s.out;
        EXPECT_FALSE(contains(s.trace, "/story/list/")) << c.line;
    }
}

// Lesson 1's first letter, traced with the primary finger: the first stroke with press, moves
// and release over its checkpoints, the second with one touch-drag down its straight line. The
// checkpoints are read from the board as a tester's script would, in a first session.
TEST_F(RunnerScenario, ThePrimaryFingerTracesAWritingBoard)
{
    const std::string toBoard = std::string(kToLessonOne) +
                                "until @panel visible 15000\ntapname btn_continue\nuntil @package visible 5000\n"
                                "wait 8000\n"; // the demonstration plays first
    const Session look = run(toBoard + "tree @package.mc_strokes.C_0\n", {"--wechat", "refuse"});
    ASSERT_EQ(look.status, 0) << look.out;
    const auto board = lastTree(look.out);
    auto centre = [&](int k) {
        const TreeObject& o = board.at("mc" + std::to_string(k));
        std::istringstream b(o.attrs.at("bounds"));
        double x, y, w, h;
        char comma;
        b >> x >> comma >> y >> comma >> w >> comma >> h;
        return std::to_string(x + w / 2) + " " + std::to_string(y + h / 2);
    };
    // Lesson 1's "a": checkpoints 0 to 5 make the bowl, 6 to 9 the stem.
    std::string script = toBoard + "press " + centre(0) + "\n";
    for (int k = 0; k <= 5; ++k)
        script += "wait 40\nmove " + centre(k) + "\n";
    script += "release " + centre(5) + "\nwait 100\n";
    script += "touch-drag " + centre(6) + " " + centre(9) + " 3\nwait 1500\n";
    const Session s = run(script, {"--wechat", "refuse"});
    ASSERT_EQ(s.status, 0) << s.out;
    EXPECT_TRUE(contains(s.trace, "log: write: 完成")) << s.trace;
    EXPECT_TRUE(contains(s.trace, "log: writing: lesson 1, item 2")) << s.trace;
}

// A listing's bounds are in the units a tap takes: the middle of the guest button as `tree` shows
// it lands on the button on a wide phone, the design screen and a tablet alike.
TEST_F(RunnerScenario, ATapAtTheMiddleOfAListedButtonHitsItOnEveryScreen)
{
    for (const char* screen : {"812x375", "1334x750", "1024x768"}) {
        const std::vector<std::string> args = {"--wechat", "refuse", "--screen", screen};
        const Session look = run("wait 500\ntree btn_register.btn_tourist\n", args);
        ASSERT_EQ(look.status, 0) << screen << "\n" << look.out;
        ASSERT_EQ(look.out.rfind("btn_tourist ", 0), 0u) << look.out;
        const auto at = look.out.find(" bounds=");
        std::istringstream b(look.out.substr(at + 8, look.out.find('\n') - at - 8));
        double x = 0, y = 0, w = 0, h = 0;
        char comma = 0;
        b >> x >> comma >> y >> comma >> w >> comma >> h;
        ASSERT_GT(w, 0) << look.out.substr(0, look.out.find('\n'));
        const std::string tap = std::to_string(x + w / 2) + " " + std::to_string(y + h / 2);
        const Session s = run("wait 500\ntap " + tap + "\nwait 3000\n", args);
        ASSERT_EQ(s.status, 0) << screen << "\n" << s.out;
        EXPECT_TRUE(contains(s.trace, "http: POST " + server_.address() + "/api/system/appUser/add"))
            << screen << ": tap " << tap << " missed the guest button\n"
            << s.trace;
    }
}
