// A lesson as a child walks it, in the headless runner against the development server with the
// generated sample course: the road of lesson 7 request by request, and leaving at any step.

#include "RecordSeeder.h"
#include "ServerFixture.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace scenario;

namespace {

// The lesson's content calls in the order the app sent them (the content paths only).
std::vector<std::string> contentCalls(const Session& s)
{
    std::vector<std::string> calls;
    for (const auto& line : s.traceLines("http: ")) {
        std::istringstream words(line);
        std::string http, method, url;
        words >> http >> method >> url;
        const auto at = url.find("/api/system/");
        const auto content = url.find("/content/");
        if (at != std::string::npos)
            calls.push_back(method + " " + url.substr(at));
        else if (content != std::string::npos)
            calls.push_back(method + " " + url.substr(content));
    }
    return calls;
}

const char* kToLessonSeven = "tapname btn_register.btn_tourist\nwait 3000\ntapname a7\n";
const char* kContinue = "tapname btn_continue\nwait 3000\n";

} // namespace

class LessonScenario : public ServerScenario {
protected:
    void SetUp() override
    {
        startServer();
        ASSERT_TRUE(seedRecord(server_.address(), courseDir(), 7));
    }
};

TEST_F(LessonScenario, LessonSevenRoadReachesGameOneWithEveryRequestInOrder)
{
    std::string script = kToLessonSeven;
    script += "wait 400\ntree\n"; // the first story plays under the buttons
    script += "wait 12000\n";     // its end loads the letter package
    script += std::string(kContinue) + std::string(kContinue) + std::string(kContinue); // writing, review, story 2
    script += "wait 12000\ntree\n";                                                     // story 2 ends and game 1 shows
    const Session s = run(script, {"--wechat", "refuse"});
    ASSERT_EQ(s.status, 0) << s.out;

    const std::vector<std::string> expected = {
        "POST /api/system/appUser/add",   "POST /api/system/yinCourse/list", "POST /api/system/story/list/7/1",
        "GET /content/mc7/story1.zip",    "POST /api/system/letter/list/7",  "GET /content/mc7/letter.zip",
        "POST /api/system/write/list/7",  "GET /content/mc7/write_j.zip",    "POST /api/system/vokt/list/7/2",
        "GET /content/mc7/review.zip",    "POST /api/system/story/list/7/2", "GET /content/mc7/story2.zip",
        "POST /api/system/vokt/list/7/3", "GET /content/mc7/game1.zip",
    };
    EXPECT_EQ(contentCalls(s), expected) << s.trace;
    // Content requests carry the sending time and nothing else.
    for (const auto& line : s.traceLines("http: POST")) {
        if (contains(line, "/list")) {
            EXPECT_TRUE(contains(line, " sessionTime=")) << line;
        }
    }

    auto game = lastTree(s.out);
    EXPECT_TRUE(game.at("btn_return").visible);
    EXPECT_TRUE(game.at("btn_continue").visible);
    EXPECT_FALSE(game.at("btn_register").visible);
}

TEST_F(LessonScenario, ATappedLessonBeyondTheRecordShowsTheReminder)
{
    // The landing shows lesson 7's page, where lesson 8 lies too.
    const Session s = run("tapname btn_register.btn_tourist\nwait 3000\ntapname a8\nwait 500\ntree\n",
                          {"--wechat", "refuse"});
    ASSERT_EQ(s.status, 0) << s.out;
    EXPECT_TRUE(lastTree(s.out).at("mc_reminder").visible);
    for (const auto& call : contentCalls(s))
        EXPECT_FALSE(contains(call, "/story/list/")) << call;
}

// Leaving at any step puts the map back at rest: no lesson buttons of the lesson, lesson 7 lit,
// its page shown, and swiping on again.
TEST_F(LessonScenario, LeavingAtAnyStepPutsTheMapBackAtRest)
{
    struct Step {
        const char* name;
        std::string reach;
    };
    const Step steps[] = {
        {"first story", "wait 400\n"},
        {"recognition", "wait 10000\n"},
        {"writing", "wait 10000\n" + std::string(kContinue)},
        {"review", "wait 10000\n" + std::string(kContinue) + kContinue},
        {"second story", "wait 10000\n" + std::string(kContinue) + kContinue + kContinue},
        {"game 1", "wait 10000\n" + std::string(kContinue) + kContinue + kContinue + "wait 12000\n"},
    };
    for (const Step& step : steps) {
        const std::string script = std::string(kToLessonSeven) + step.reach +
                                   "tapname btn_return\nwait 300\nuntil mc_win.Exitpromptbox visible 1000\n"
                                   "tapname mc_win.Exitpromptbox.btn2\nwait 1500\ntree\n"
                                   "swipe 1000 400 300 400\nwait 1500\ntree\n";
        const Session s = run(script, {"--wechat", "refuse"});
        ASSERT_EQ(s.status, 0) << step.name << "\n" << s.out;

        // The second-to-last listing: the map right after leaving.
        const std::string atRest = s.out.substr(0, s.out.rfind("\nMain "));
        auto map = lastTree(atRest);
        EXPECT_FALSE(map.at("btn_return").visible) << step.name;
        EXPECT_FALSE(map.at("btn_continue").visible) << step.name;
        EXPECT_FALSE(map.at("mc_win").visible) << step.name;
        EXPECT_TRUE(map.at("a7.mc_aureole").visible) << step.name;
        EXPECT_NEAR(map.at("a5").num("x"), -25.3, 0.01) << step.name; // page 1 shown
        EXPECT_EQ(map.at("a7").attrs.at("pointer"), "on") << step.name;

        auto swiped = lastTree(s.out);
        EXPECT_NEAR(swiped.at("a9").num("x"), -25.3, 0.01) << step.name << ": swiping is off";
    }
}
