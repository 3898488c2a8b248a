// The headless runner and the network: a transfer that never ends (an answer that keeps
// trickling, which the app's own time-out does not cut off) ends the session through the runner's
// wall-clock guard instead of freezing virtual time for ever, and the simulated network lets a
// script see what a slow answer does: the loading overlay counting through a download, continue
// pressed while the next package loads, answers that arrive after the child has left. Without
// it a session still replays line for line.

#include "ServerFixture.h"
#include "support/HoldingServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace scenario;

TEST(NetworkStall, ATransferThatNeverEndsEndsTheSessionNamingTheRequestWithSecretsMasked)
{
    testsupport::HoldingServer::Options trickling;
    trickling.trickles = true;
    testsupport::HoldingServer endless(trickling);
    ASSERT_TRUE(endless.ready());
    TempDir temp;
    const std::string settings = temp.path() + "/settings.json";
    std::ofstream(settings) << R"({"wechatAppId": "wx1234567890abcdef", "wechatSecret": "s3cr3t-of-the-app",
                                   "networkTimeout": "1"})";

    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::string script;
        std::string request; // what the stall line names
    };
    const Case cases[] = {
        {"guest landing",
         {"--wechat", "refuse"},
         "tapname btn_register.btn_tourist\nwait 60000\ntree\n",
         "POST " + endless.address() + "/api/system/appUser/add"},
        {"WeChat code exchange",
         {"--wechat", "accept", "--wechat-code", "CODE42", "--wechat-api", endless.address()},
         "wait 60000\ntree\n",
         endless.address() + "/sns/oauth2/access_token"},
    };
    for (const Case& c : cases) {
        // A guard shorter than the app's time-out waits for it and a second more.
        std::vector<std::string> args = {"--server", endless.address(), "--settings", settings, "--net-stall", "300"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Session s = runHeadless(args, c.script, temp.path());
        EXPECT_EQ(s.status, 1) << c.name << "\n" << s.out << s.err;
        const auto stalls = s.traceLines("stall: ");
        ASSERT_EQ(stalls.size(), 1u) << c.name << "\n" << s.trace;
        EXPECT_TRUE(contains(stalls[0], "no answer within 2000 ms")) << stalls[0];
        EXPECT_TRUE(contains(stalls[0], c.request)) << stalls[0];
        EXPECT_FALSE(contains(s.trace, "timed out")) << c.name << ": bytes kept coming";
        EXPECT_FALSE(contains(s.trace, "CODE42")) << c.name;
        EXPECT_FALSE(contains(s.trace, "s3cr3t-of-the-app")) << c.name;
        // The session stopped where it stalled: the listing after the wait never came.
        EXPECT_EQ(s.out.find("Main "), std::string::npos) << c.name << "\n" << s.out;
        EXPECT_TRUE(contains(s.out, "failed: line ")) << s.out;
    }
}

namespace {

const char* kToLessonOne = "tapname btn_register.btn_tourist\nwait 3000\ntapname a1\n";
const char* kStoryOneEnds = "until @story visible 10000\nuntil @story hidden 20000\n";

// Every listing in the output whose first line starts with `root`, in order.
std::vector<std::map<std::string, TreeObject>> listingsOf(const std::string& out, const std::string& root)
{
    std::vector<std::map<std::string, TreeObject>> all;
    std::size_t at = out.rfind(root, 0) == 0 ? 0 : out.find("\n" + root);
    while (at != std::string::npos) {
        const std::size_t start = out[at] == '\n' ? at + 1 : at;
        const std::size_t next = out.find("\n" + root, start);
        all.push_back(lastTree(out.substr(start, next == std::string::npos ? std::string::npos : next + 1 - start)));
        at = next;
    }
    return all;
}

std::size_t countOf(const std::string& text, const std::string& needle)
{
    std::size_t n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

} // namespace

class SlowNetworkScenario : public ServerScenario {
protected:
    void SetUp() override { startServer(); }
};

TEST_F(SlowNetworkScenario, TheLoadingOverlayCountsThroughAStoryDownloadTheSameEveryRun)
{
    std::string script = kToLessonOne;
    for (int i = 0; i < 14; ++i)
        script += "wait 100\ntree btn_mc_tempo\n";
    script += "until @story visible 2000\n";
    // 100 ms to each answer, then 200000 bytes a second: the story of about 200 KB (its voices
    // the most of it) comes in pieces of 10000 bytes over about a second.
    const std::vector<std::string> slow = {"--wechat",   "refuse", "--net-latency", "100",
                                           "--net-rate", "200000", "--epoch",       "1767225600000"};
    const Session s = run(script, slow);
    ASSERT_EQ(s.status, 0) << s.out;

    std::vector<int> shown; // the percentages while the overlay is up
    bool hiddenAtTheEnd = false;
    for (const auto& overlay : listingsOf(s.out, "btn_mc_tempo ")) {
        const std::string text = overlay.at("tet").attrs.at("text"); // "\"42%\""
        const int percent = std::stoi(text.substr(1));
        const std::string frame = overlay.at("Progressbar").attrs.at("frame");
        EXPECT_EQ(frame, std::to_string(std::max(percent, 1)) + "/100") << text;
        if (!shown.empty()) {
            EXPECT_GE(percent, shown.back()) << text;
        }
        shown.push_back(percent);
        hiddenAtTheEnd = percent == 100;
    }
    ASSERT_EQ(shown.size(), 14u) << s.out.substr(0, 2000);
    const auto between = std::count_if(shown.begin(), shown.end(), [](int p) { return p > 0 && p < 100; });
    EXPECT_GE(between, 6) << ::testing::PrintToString(shown);
    EXPECT_TRUE(hiddenAtTheEnd) << ::testing::PrintToString(shown);
    EXPECT_EQ(s.out.rfind("btn_mc_tempo clip hidden"), s.out.rfind("btn_mc_tempo "));
    EXPECT_TRUE(contains(s.trace, "log: URLLoaderExample: 10000 / 1")) << "the first piece";

    // The same session again: the same screens and the same trace, time stamps included (they
    // count on from the epoch given, in virtual time).
    EXPECT_TRUE(contains(s.trace, "/api/system/yinCourse/list sessionTime=176722560")) << s.trace.substr(0, 1500);
    const Session again = run(script, slow);
    EXPECT_EQ(again.out, s.out);
    EXPECT_EQ(again.trace, s.trace);
}

TEST_F(SlowNetworkScenario, ContinueWhileTheLetterPackageLoadsWaitsForIt)
{
    // The story's end asks for the letters; their package is still coming when continue is
    // pressed (the buttons stay up meanwhile). The lesson goes on in its order.
    const std::string script = std::string(kToLessonOne) + kStoryOneEnds +
                               "wait 300\ntapname btn_continue\nuntil @panel visible 5000\n"
                               "tapname btn_continue\nuntil @package visible 10000\n";
    const Session s = run(script, {"--wechat", "refuse", "--net-latency", "100", "--net-rate", "100000"});
    ASSERT_EQ(s.status, 0) << s.out;
    const auto waited = s.trace.find("log: continue: the next step is on its way");
    const auto recognition = s.trace.find("log: recognition: lesson 1");
    const auto writing = s.trace.find("http: POST " + server_.address() + "/api/system/write/list/1");
    ASSERT_NE(waited, std::string::npos) << s.trace;
    EXPECT_LT(waited, recognition);
    EXPECT_LT(recognition, writing);
    EXPECT_EQ(countOf(s.trace, "/content/mc1/letter.zip"), 2u) << "one request, one debug line";
    EXPECT_TRUE(contains(s.trace, "log: writing: lesson 1, item 1")) << s.trace;
}

// Leaving while the letters are on their way: an answer that comes later is not acted on, and a
// package still loading never shows on the course map.
TEST_F(SlowNetworkScenario, AnAnswerThatComesAfterLeavingIsIgnored)
{
    struct Case {
        const char* name;
        const char* latency;
        const char* rate;
        const char* leaveAfter; // ms after the story's end
        bool packageRequested;
    };
    const Case cases[] = {
        {"letter list answered after leaving", "1000", "0", "100", false},
        {"letter package loading when leaving", "50", "50000", "700", true},
    };
    for (const Case& c : cases) {
        const std::string script = std::string(kToLessonOne) + kStoryOneEnds + "wait " + c.leaveAfter +
                                   "\ntapname btn_return\nuntil mc_win.Exitpromptbox visible 1000\n"
                                   "tapname mc_win.Exitpromptbox.btn2\nwait 5000\ntree\n";
        const Session s = run(script, {"--wechat", "refuse", "--net-latency", c.latency, "--net-rate", c.rate});
        ASSERT_EQ(s.status, 0) << c.name << "\n" << s.out;
        EXPECT_EQ(contains(s.trace, "http: GET " + server_.address() + "/content/mc1/letter.zip"), c.packageRequested)
            << c.name;
        EXPECT_FALSE(contains(s.trace, "log: recognition:")) << c.name;
        const auto map = lastTree(s.out);
        EXPECT_FALSE(map.at("btn_mc_tempo").visible) << c.name;
        EXPECT_FALSE(map.at("btn_return").visible) << c.name;
        EXPECT_FALSE(contains(s.out, "  @")) << c.name << ": a step's package on the map";
        EXPECT_TRUE(map.at("a1").visible) << c.name;
    }
}

// Without the simulated network the real transfer still cuts a download into chunks of its own
// and may finish two answers in either order; what the app hears must not follow that.
class ReplayScenario : public ServerScenario {
protected:
    void SetUp() override { startServer(); }
};

TEST_F(ReplayScenario, TheSameSessionWritesTheSameTraceOnTheRealNetwork)
{
    // The story (about 200 KB) and the letters' package and list come over loopback.
    const std::string script = std::string(kToLessonOne) + kStoryOneEnds +
                               "tapname btn_continue\nuntil @panel visible 5000\ntree @panel\n";
    const std::vector<std::string> args = {"--wechat", "refuse", "--epoch", "1767225600000", "--seed", "5"};
    const Session first = run(script, args);
    ASSERT_EQ(first.status, 0) << first.out;
    ASSERT_TRUE(contains(first.trace, "/content/mc1/story1.zip")) << first.trace.substr(0, 2000);
    const Session second = run(script, args);
    ASSERT_EQ(second.status, 0) << second.out;

    // Line for line, so a difference names where it is.
    const auto lines = [](const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);)
            out.push_back(l);
        return out;
    };
    const auto one = lines(first.trace), two = lines(second.trace);
    std::string differ;
    int count = 0;
    for (std::size_t i = 0; i < std::max(one.size(), two.size()); ++i) {
        const std::string l1 = i < one.size() ? one[i] : "(none)", l2 = i < two.size() ? two[i] : "(none)";
        if (l1 != l2 && ++count <= 5)
            differ += "line " + std::to_string(i + 1) + ":\n  " + l1 + "\n  " + l2 + "\n";
    }
    EXPECT_EQ(count, 0) << differ;
    EXPECT_EQ(second.out, first.out);
}
