// A server that takes requests and never answers them: each one fails once with the network
// time-out, through the same debug line as any failure of its call, and the app stays usable. A
// relay in front of the development server holds the requests the test picks and lets the rest
// through.

#include "LessonWalk.h"
#include "ServerFixture.h"
#include "support/HoldingServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using namespace scenario;
using testsupport::HoldingServer;

namespace {

// A relay to the development server that holds the first `count` requests with that head.
HoldingServer::Options holding(const std::string& head, int count, int upstreamPort)
{
    HoldingServer::Options o;
    o.hold = [head, count](const std::string& request, int nth) { return request == head && nth <= count; };
    o.upstreamPort = upstreamPort;
    return o;
}

long countOf(const std::vector<std::string>& lines, const std::string& line)
{
    return std::count(lines.begin(), lines.end(), line);
}

} // namespace

class TimeoutScenario : public ServerScenario {
protected:
    void SetUp() override { startServer(); }
};

// Six taps on the guest button while the landing hangs: four fill the host's connections and two
// wait for them. Each reaches the server once and ends in the time-out; then the guest signs in.
TEST_F(TimeoutScenario, SixGuestTapsOnAHungLandingEachTimeOutAndTheLoginStillWorks)
{
    const std::string landing = "POST /api/system/appUser/add";
    HoldingServer relay(holding(landing, 6, server_.port()));
    ASSERT_TRUE(relay.ready());
    const std::string settings = temp_.path() + "/settings.json";
    std::ofstream(settings) << R"({"networkTimeout": "2"})";

    std::string script;
    for (int i = 0; i < 6; ++i)
        script += "tapname btn_register.btn_tourist\n";
    script += "wait 100\ntree btn_register\n"                        // all six have ended
              "tapname btn_register.btn_tourist\nwait 3000\ntree\n"; // the seventh goes through
    const Session s = runHeadless({"--server", relay.address(), "--settings", settings, "--wechat", "refuse"}, script,
                                  temp_.path());
    ASSERT_EQ(s.status, 0) << s.out << s.err;

    EXPECT_EQ(countOf(relay.arrivals(), landing), 7) << "each tap sent once";
    const auto failed = s.traceLines("log: GameWeChat: the registration failed:");
    ASSERT_EQ(failed.size(), 6u) << s.trace;
    for (const auto& line : failed)
        EXPECT_EQ(line, "log: GameWeChat: the registration failed: timed out: no answer within 2 s");
    EXPECT_TRUE(s.traceLines("stall: ").empty()) << s.trace;

    // The login screen stayed, its guest button working.
    const std::string afterSix = s.out.substr(0, s.out.find("\nMain "));
    const auto login = lastTree(afterSix);
    EXPECT_TRUE(login.at("btn_tourist").visible) << afterSix;
    const auto map = lastTree(s.out);
    EXPECT_FALSE(map.at("btn_register").visible);
    EXPECT_TRUE(map.at("a1").visible);
}

// The study records of a lesson never answered: each fails with the time-out, the lesson ends as
// usual, and the next lesson opens from the lesson-end box.
TEST_F(TimeoutScenario, HungStudyRecordsTimeOutAndTheNextLessonOpens)
{
    const std::string record = "POST /api/system/studyRecord/add";
    HoldingServer relay(holding(record, 1000, server_.port()));
    ASSERT_TRUE(relay.ready());
    LessonWalk walk(relay.address(), temp_.path(), 1000);
    ASSERT_TRUE(walk.started()) << walk.error();
    ASSERT_EQ(walk.walk("lesson end"), "lesson end");

    const auto records = walk.lines("log: study record: ");
    EXPECT_EQ(records, std::vector<std::string>(2, "log: study record: ioError: timed out: no answer within 1 s"));
    EXPECT_EQ(countOf(relay.arrivals(), record), 2) << "each record sent once";

    walk.play("tapname mc_win.Linkendbounces.btn1\nwait 1000\n");
    EXPECT_EQ(countOf(relay.arrivals(), "POST /api/system/story/list/2/1"), 1);
    walk.play("wait 3000\n");
    EXPECT_TRUE(walk.shown("btn_return")) << "lesson 2 is open";
    EXPECT_FALSE(walk.shown("mc_win"));
}
