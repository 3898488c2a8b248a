// The landing answer: its codes, the version check and the update prompt's link.

#include "MainTestSupport.h"

#include "shell/RecordText.h"
#include "support/TraceLines.h"

namespace shelltest {
namespace {

using nlohmann::json;

class LandingTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        start();
    }
    static json answer(json code, json version, json times = "7")
    {
        return {{"code", std::move(code)},
                {"version", {{"version", std::move(version)}, {"versionUrl", "https://example.com/dl?app=pinyin"}}},
                {"lastRecord", {{"unionid", "u-7"}, {"times", std::move(times)}}}};
    }
    bool mapOpen() { return object("a3")->mouseEnabled() && object("a3")->mouseChildren() && swiping(); }
};

struct CodeCase {
    json code;
    bool signedIn;
    bool loginShown;
};

TEST_F(LandingTest, CodesDecideWhatOpens)
{
    const CodeCase cases[] = {
        {"1", true, false},   {1, true, false},   {"0", true, false},  {0, true, false},
        {"500", false, true}, {500, false, true}, {"2", false, false}, {json::object(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.dump());
        start();
        const auto before = server_.seen("/api/system/yinCourse/list").size();
        land(answer(c.code, "1.4"));
        settle();
        EXPECT_EQ(main_->fields().Mc_obj, record::jsonToText(c.code));
        EXPECT_EQ(visible("btn_register"), c.loginShown);
        EXPECT_FALSE(visible("mc_update"));
        EXPECT_EQ(mapOpen(), c.signedIn);
        EXPECT_EQ(server_.seen("/api/system/yinCourse/list").size() - before, c.signedIn ? 1u : 0u);
        EXPECT_EQ(litLessons(), c.signedIn ? std::vector<int>{7} : std::vector<int>{});
        if (c.signedIn) {
            EXPECT_EQ(pageShown(), 1);
            EXPECT_EQ(main_->fields().WXunionid, "u-7");
            EXPECT_EQ(main_->fields().lastRecord_courseId, "7");
        } else {
            EXPECT_EQ(main_->fields().lastRecord_courseId, std::nullopt);
        }
        if (c.loginShown) {
            EXPECT_FALSE(visible("mc_activate"));
        }
    }
}

TEST_F(LandingTest, WronglyShapedAnswersSayWhyInOneLine)
{
    const std::pair<json, const char*> cases[] = {
        {json::array({answer("1", "1.4")}), "landing: the answer is no object"},
        {json(nullptr), "landing: the answer is no object"},
        {json{{"code", "1"}}, "landing: the answer names no version"},
        {answer("2", "1.4"), "landing: the answer's code is none of 0, 1 and 500"},
        {answer(json::object(), "1.4"), "landing: the answer's code is none of 0, 1 and 500"},
        {json{{"code", "1"}, {"version", {{"version", "1.4"}}}}, "landing: the answer holds no lastRecord"},
    };
    for (const auto& [landing, why] : cases) {
        SCOPED_TRACE(landing.dump());
        start();
        rt::clearTrace();
        land(landing);
        EXPECT_EQ(testsupport::linesStartingWith(rt::traceLines(), "landing: "), std::vector<std::string>{why});
    }
}

TEST_F(LandingTest, SignedInWithEveryLessonDoneOpensTheMapUnlit)
{
    land(answer("1", "1.4", 25));
    settle();
    EXPECT_TRUE(litLessons().empty());
    EXPECT_EQ(pageShown(), 0);
    EXPECT_TRUE(mapOpen());
    EXPECT_EQ(main_->fields().lastRecord_courseId, "25");
}

TEST_F(LandingTest, EmptyOrZeroRecordLightsLessonOne)
{
    for (json times : {json(""), json(0), json("0")}) {
        land(answer("1", "1.4", times));
        EXPECT_EQ(litLessons(), std::vector<int>{1}) << times.dump();
    }
}

TEST_F(LandingTest, AnswerWithoutARecordStillOpensTheMap)
{
    land({{"code", "1"}, {"version", {{"version", "1.4"}}}});
    settle();
    EXPECT_TRUE(mapOpen());
    EXPECT_TRUE(litLessons().empty());
    EXPECT_EQ(main_->fields().WXunionid, std::nullopt);
    EXPECT_EQ(main_->fields().lastRecord_courseId, std::nullopt);
    EXPECT_TRUE(visible("mc_activate"));
}

struct VersionCase {
    json version;
    bool same;
};

TEST_F(LandingTest, VersionIsComparedAsText)
{
    const VersionCase cases[] = {
        {"1.4", true}, {1.4, true},     {json::parse("1.40"), true}, {"1.40", false}, {"1.4 ", false}, {"1.5", false},
        {1.5, false},  {json(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version.dump());
        start();
        land(answer("1", c.version));
        EXPECT_EQ(visible("mc_update"), !c.same);
        EXPECT_EQ(mapOpen(), c.same);
        EXPECT_FALSE(visible("btn_register"));
    }
}

TEST_F(LandingTest, AnswerWithoutVersionCountsAsAnotherVersion)
{
    land({{"code", "1"}, {"lastRecord", {{"unionid", "u-7"}, {"times", "7"}}}});
    EXPECT_TRUE(visible("mc_update"));
    EXPECT_EQ(main_->shell().versionUrl(), std::nullopt);
    // With no address to open, the prompt's button still ends the app, and opens nothing.
    click("mc_update.btn");
    EXPECT_TRUE(runtime_.device().openedURLs().empty());
    EXPECT_TRUE(runtime_.device().exited());
}

TEST_F(LandingTest, AnotherVersionWithCode500ShowsThePromptNotTheLogin)
{
    land(answer("500", "1.3"));
    EXPECT_TRUE(visible("mc_update"));
    EXPECT_FALSE(visible("btn_register"));
    EXPECT_FALSE(mapOpen());
    EXPECT_EQ(main_->fields().Mc_obj, "500");
}

TEST_F(LandingTest, ThePromptShowsOnlyOnListedDevices)
{
    for (const char* m : {"Android", "iOS 17", "Windows 11", "Linux", "Desktop"}) {
        SCOPED_TRACE(m);
        drop();
        runtime_.device().setManufacturer(m);
        start();
        land(answer("1", "2.0"));
        const bool listed = std::string(m) != "Linux" && std::string(m) != "Desktop";
        EXPECT_EQ(visible("mc_update"), listed);
        EXPECT_FALSE(visible("btn_register"));
        EXPECT_FALSE(mapOpen());
    }
}

TEST_F(LandingTest, ThePromptsButtonOpensTheExactPageThenExits)
{
    land(answer("1", "2.0"));
    click("mc_update.btn");
    ASSERT_EQ(runtime_.device().openedURLs().size(), 1u);
    EXPECT_EQ(runtime_.device().openedURLs()[0],
              "https://example.com/dl?app=pinyin&exampleSessionId=1767225600123&exampleUserLabel=Your%20Name");
    EXPECT_TRUE(runtime_.device().exited());
}

TEST_F(LandingTest, PromptHandlerIsAttachedOnce)
{
    land(answer("1", "2.0"));
    land(answer("1", "2.0"));
    EXPECT_EQ(object("mc_update.btn")->listenerCount(rt::PointerEvent::CLICK), 1u);
}

TEST(UpdateAddressTest, OnlyWebAddressesAreOpened)
{
    const std::pair<std::optional<std::string>, std::optional<std::string>> cases[] = {
        {"http://example.com/a.apk", "http://example.com/a.apk?exampleSessionId=5&exampleUserLabel=Your%20Name"},
        {"HTTPS://example.com/p#top", "HTTPS://example.com/p?exampleSessionId=5&exampleUserLabel=Your%20Name#top"},
        {"javascript:alert(1)", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"example.com/a.apk", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [url, opened] : cases)
        EXPECT_EQ(MainShell::updateAddress(url, 5), opened) << url.value_or("unset");
}

TEST_F(LandingTest, EveryAnswerRestartsTheCoverAndRequestsTheList)
{
    land(answer("1", "1.4"));
    runtime_.runFor(5000);
    ASSERT_FALSE(visible("mc_activate"));
    land(answer("0", "1.4", "9"));
    EXPECT_TRUE(visible("mc_activate"));
    EXPECT_EQ(rt::childAs<rt::Clip>(*main_, "mc_activate.btn3")->currentFrame(), 1);
    settle();
    EXPECT_EQ(litLessons(), std::vector<int>{9});
    EXPECT_EQ(pageShown(), 2);
    EXPECT_EQ(server_.seen("/api/system/yinCourse/list").size(), 2u);
}

} // namespace
} // namespace shelltest
