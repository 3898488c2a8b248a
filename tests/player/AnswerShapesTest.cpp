// Answers of the content server that nest too deeply, come in the wrong shape or hold very long
// values: the lesson goes on or stops as it would for any unusable answer, with its debug line.

#include "PlayerFixture.h"

#include "runtime/base/Secrets.h"
#include "support/DeepJson.h"

namespace playertest {
namespace {

class AnswerShapesTest : public PlayerTest {
protected:
    // Lesson 7 from the tap to its first game's package.
    void toGameOne()
    {
        click("a7");
        ASSERT_TRUE(waitPackage("letter7"));
        for (const char* next : {"write7_1", "kind7_2", "kind7_3"}) {
            click("btn_continue");
            ASSERT_TRUE(waitPackage(next));
        }
    }
};

TEST_F(AnswerShapesTest, AStudyRecordAnswerIsOnlyLoggedHoweverDeepItNests)
{
    start("25");
    server_.answer("/api/system/studyRecord/add", testsupport::nestedArrays());
    toGameOne();
    activity(ActivityKind::Game, 7, 1)->reportResult({kCourseKey, "1", 6, 6});
    ASSERT_TRUE(runUntil([&] { return traced("study record: [[["); }));
    EXPECT_TRUE(visible("mc_win.mc.a3"));
    EXPECT_EQ(server_.count("POST /api/system/studyRecord/add"), 1u);
}

TEST_F(AnswerShapesTest, CredentialsInTheBaseAddressReachNoLogLine)
{
    const std::string base = server_.base();
    settings_.serverUrl = "http://tom:pa55@" + base.substr(std::string("http://").size());
    std::vector<std::string> requests;
    rt::HttpClient::of(runtime_).setObserver([&](const std::string&, const std::string& url, const rt::FormFields&) {
        requests.push_back(rt::maskUrl(url));
    });
    start("25");
    server_.answer("/api/system/letter/list/107",
                   R"({"total":1,"rows":[{"letterVideo":"http://tom:pa55@h.invalid/x"}]})");
    click("a7");
    ASSERT_TRUE(runUntil([&] { return traced("LoaderExample: http://***@h.invalid/x"); }));
    ASSERT_FALSE(requests.empty());
    for (const auto& url : requests)
        EXPECT_EQ(url.find("pa55"), std::string::npos) << url;
    EXPECT_TRUE(traced("http://***@127.0.0.1"));
    EXPECT_FALSE(traced("pa55"));
}

// A value of an answer goes into a log line cut, with its length; the line stays short.
TEST_F(AnswerShapesTest, ALongAnswerValueIsLoggedCutWithItsLength)
{
    const std::string huge(1 << 20, 'x');
    start("25");
    server_.answer("/api/system/studyRecord/add", "\"" + huge + "\"");
    toGameOne();
    activity(ActivityKind::Game, 7, 1)->reportResult({kCourseKey, "1", 6, 6});
    const std::string cut = "study record: \"" + huge.substr(0, rt::kShownBytes - 1) + "… (" +
                            std::to_string(huge.size() + 2) + " bytes)";
    ASSERT_TRUE(runUntil([&] { return traced(cut); }));
    for (const auto& line : rt::traceLines())
        EXPECT_LT(line.size(), 1000u) << line.substr(0, 80);
}

TEST_F(AnswerShapesTest, ALongContentValueIsLoggedCutWithItsLength)
{
    const std::string huge(1 << 20, 'x');
    start("25");
    server_.answer("/api/system/letter/list/107", R"({"total":1,"rows":[{"letterVideo":")" + huge + R"("}]})");
    click("a7");
    const std::string tail = "… (" + std::to_string(huge.size()) + " bytes)";
    ASSERT_TRUE(runUntil([&] { return traced(tail + " is no web address; not loaded"); }));
    EXPECT_TRUE(traced("letterVideo " + huge.substr(0, rt::kShownBytes) + tail));
    for (const auto& line : rt::traceLines())
        EXPECT_LT(line.size(), 1000u) << line.substr(0, 80);
}

} // namespace
} // namespace playertest
