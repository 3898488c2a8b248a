// Answers of the content server that nest too deeply or come in the wrong shape: the lesson
// goes on or stops as it would for any unusable answer, with its debug line.

#include "PlayerFixture.h"

#include "runtime/Secrets.h"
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
    rt::HttpClient::of(runtime_).setObserver(
        [&](const std::string&, const std::string& url, const rt::FormFields&) { requests.push_back(rt::maskUrl(url)); });
    start("25");
    server_.answer("/api/system/letter/list/107", R"({"total":1,"rows":[{"letterVideo":"http://tom:pa55@h.invalid/x"}]})");
    click("a7");
    ASSERT_TRUE(runUntil([&] { return traced("LoaderExample: http://***@h.invalid/x"); }));
    ASSERT_FALSE(requests.empty());
    for (const auto& url : requests)
        EXPECT_EQ(url.find("pa55"), std::string::npos) << url;
    EXPECT_TRUE(traced("http://***@127.0.0.1"));
    EXPECT_FALSE(traced("pa55"));
}

} // namespace
} // namespace playertest
