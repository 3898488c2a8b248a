// What a tester's script reaches in a lesson: the runner's step names for the story, the step's
// package and the recognition panel, and the screen's edge on the course map.

#include "RecordSeeder.h"
#include "ServerFixture.h"

#include <gtest/gtest.h>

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
    script += "tree @step\n";                                 // the first story plays
    script += "until @panel visible 15000\n";                 // its end brings the letters
    script += "tree\n";                                        // the whole screen, names shown
    script += "tree @package\n";
    script += "until @package.mc_wo.letter1 visible 100\n";
    script += "tapname @panel.a2\nwait 100\ntree @panel\n";   // the tile of the letter presented lights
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
        const Session s =
            run(std::string("tapname btn_register.btn_tourist\nwait 3000\n") + c.line + "\nwait 2000\n",
                {"--wechat", "refuse"});
        EXPECT_EQ(s.status, c.status) << c.line << "\n" << s.out;
        EXPECT_TRUE(contains(s.out, c.says)) << s.out;
        EXPECT_FALSE(contains(s.trace, "/story/list/")) << c.line;
    }
}
