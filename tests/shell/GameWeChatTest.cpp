// The login component's roads: bridge absent, refusing or accepting; the code exchange and the
// profile call; the guest registration; and the failures that leave the login screen as it is.

#include "shell/GameWeChat.h"

#include "RecordingServer.h"
#include "activity/CustomEvent.h"
#include "runtime/base/Trace.h"
#include "runtime/scene/Runtime.h"
#include "support/DeepJson.h"
#include "support/TraceLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

using shelltest::Fields;
using shelltest::namesOf;
using shelltest::valueOf;

namespace {

const std::string kSecret = "5ec7e75ec7e75ec7e75ec7e75ec7e75e";
const std::string kCode = "auth-code-7781";
const std::string kAccess = "access-token-4419";
const std::string kRefresh = "refresh-token-9921";

const char* kTokenAnswer =
    R"({"access_token":"access-token-4419","expires_in":7200,"refresh_token":"refresh-token-9921","openid":"OPENID1"})";
const char* kProfileAnswer =
    R"({"openid":"OPENID1","nickname":"小明","headimgurl":"http://img.example/h.png","city":"杭州","province":"浙江","unionid":"UNION1"})";
const char* kLandingAnswer =
    R"({"code":1,"version":{"version":"1.4","versionUrl":"http://d.example/app"},"lastRecord":{"unionid":"UNION1","times":"3"}})";

class Landings : public rt::Trackable {
public:
    void onLanding(CustomEvent& e)
    {
        const auto* answer = e.data<nlohmann::json>();
        answers.push_back(answer ? *answer : nlohmann::json("not json"));
    }
    std::vector<nlohmann::json> answers;
};

class GameWeChatTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::clearTrace();
        runtime.clock().holdEpochAt(1767225600000);
        settings.serverUrl = server.url("");
        settings.wechatApiUrl = server.url("");
        settings.wechatAppId = "wx1234567890abcdef";
        settings.wechatSecret = SecretText(kSecret);
        settings.guestOpenId = "12345678";
        settings.guestUnionid = "98765432101";
        settings.guestHead = "http://img.example/guest.png";
        settings.guestArea = "北京-海淀";

        loginScreen = std::make_shared<rt::DisplayObjectContainer>();
        loginScreen->setName("btn_register");
        for (const char* name : {"btn_9", "btn_tourist"}) {
            auto button = std::make_shared<rt::DisplayObjectContainer>();
            button->setName(name);
            loginScreen->addChild(button);
        }
        server.answer("/sns/oauth2/access_token", kTokenAnswer);
        server.answer("/sns/userinfo", kProfileAnswer);
        server.answer("/api/system/appUser/add", kLandingAnswer);
    }

    void bridgeMode(rt::WeChatBridge::Mode mode, std::optional<std::string> resultText = std::nullopt)
    {
        rt::WeChatBridge::Behaviour b;
        b.mode = mode;
        b.code = kCode;
        b.resultText = std::move(resultText);
        rt::WeChatBridge::of(runtime)->setBehaviour(b);
    }

    // A component set up the way Main sets it up: made, started on the login screen, listened to.
    std::shared_ptr<GameWeChat> login()
    {
        auto component = std::make_shared<GameWeChat>(runtime, settings);
        component->Game_WeChat(loginScreen);
        component->addEventListener(CustomEvent::LANDING, &landings, &Landings::onLanding);
        components.push_back(component);
        return component;
    }

    void tap(const char* button)
    {
        rt::PointerEvent click(rt::PointerEvent::CLICK, 0, 0);
        loginScreen->getChildByName(button)->dispatchEvent(click);
    }
    bool shown(const char* button) const { return loginScreen->getChildByName(button)->visible(); }
    void settle() { runtime.runFor(500); }

    bool logged(const std::string& part) const
    {
        for (const auto& line : rt::traceLines())
            if (line.find(part) != std::string::npos)
                return true;
        return false;
    }
    void expectNoSecretsLogged() const
    {
        for (const std::string& secret : {kSecret, kCode, kAccess, kRefresh})
            EXPECT_FALSE(logged(secret)) << secret;
    }

    rt::Runtime runtime;
    shelltest::RecordingServer server;
    AppSettings settings;
    std::shared_ptr<rt::DisplayObjectContainer> loginScreen;
    Landings landings;
    std::vector<std::shared_ptr<GameWeChat>> components;
};

const std::vector<std::string> kFormFields{"openId", "head", "name", "area", "unionid"};

} // namespace

TEST_F(GameWeChatTest, WithoutTheBridgeOnlyTheGuestButtonShowsAndTheGuestSignsIn)
{
    bridgeMode(rt::WeChatBridge::Mode::Absent);
    login();
    EXPECT_TRUE(logged("not  support device"));
    EXPECT_FALSE(shown("btn_9"));
    EXPECT_TRUE(shown("btn_tourist"));
    EXPECT_TRUE(rt::WeChatBridge::of(runtime)->requests().empty());
    EXPECT_TRUE(rt::WeChatBridge::of(runtime)->registeredAppIds().empty());

    tap("btn_tourist");
    settle();
    auto reg = server.seen("/api/system/appUser/add");
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg[0].form, (Fields{{"openId", "12345678"},
                                   {"head", "http://img.example/guest.png"},
                                   {"name", "游客"},
                                   {"area", "北京-海淀"},
                                   {"unionid", "98765432101"}}));
    ASSERT_EQ(landings.answers.size(), 1u);
    EXPECT_EQ(landings.answers[0], nlohmann::json::parse(kLandingAnswer));
    EXPECT_TRUE(server.seen("/sns/oauth2/access_token").empty());
}

TEST_F(GameWeChatTest, WhenWeChatRefusesTheRequestStillGoesOutAndTheGuestButtonShows)
{
    bridgeMode(rt::WeChatBridge::Mode::Refuse);
    login();
    auto bridge = rt::WeChatBridge::of(runtime);
    ASSERT_EQ(bridge->requests().size(), 1u);
    EXPECT_EQ(bridge->requests()[0].scope, "snsapi_userinfo");
    EXPECT_EQ(bridge->registeredAppIds(), (std::vector<std::string>{"wx1234567890abcdef"}));
    EXPECT_FALSE(shown("btn_9"));
    EXPECT_TRUE(shown("btn_tourist"));

    tap("btn_tourist");
    tap("btn_tourist"); // every tap registers once more
    settle();
    EXPECT_EQ(server.seen("/api/system/appUser/add").size(), 2u);
    EXPECT_EQ(landings.answers.size(), 2u);
}

TEST_F(GameWeChatTest, WeChatRoadExchangesTheCodeReadsTheProfileAndRegistersIt)
{
    bridgeMode(rt::WeChatBridge::Mode::Accept);
    login();
    // Sent at once, before any tap; only the WeChat button shows.
    EXPECT_EQ(rt::WeChatBridge::of(runtime)->requests().size(), 1u);
    EXPECT_TRUE(shown("btn_9"));
    EXPECT_FALSE(shown("btn_tourist"));
    settle();

    auto exchange = server.seen("/sns/oauth2/access_token");
    ASSERT_EQ(exchange.size(), 1u);
    EXPECT_EQ(exchange[0].method, "POST");
    EXPECT_EQ(exchange[0].query, (Fields{{"appid", "wx1234567890abcdef"},
                                         {"secret", kSecret},
                                         {"code", kCode},
                                         {"grant_type", "authorization_code"}}));
    EXPECT_EQ(exchange[0].form, (Fields{{"sessionTime", "1767225600000"}}));

    auto profile = server.seen("/sns/userinfo");
    ASSERT_EQ(profile.size(), 1u);
    EXPECT_EQ(profile[0].query, (Fields{{"access_token", kAccess}, {"openid", "OPENID1"}}));

    auto reg = server.seen("/api/system/appUser/add");
    ASSERT_EQ(reg.size(), 1u);
    EXPECT_EQ(reg[0].form, (Fields{{"openId", "OPENID1"},
                                   {"head", "http://img.example/h.png"},
                                   {"name", "小明"},
                                   {"area", "杭州-浙江"},
                                   {"unionid", "UNION1"}}));
    ASSERT_EQ(landings.answers.size(), 1u);
    EXPECT_TRUE(shown("btn_9")); // the landing handler, not the component, hides the screen
    expectNoSecretsLogged();
}

TEST_F(GameWeChatTest, BridgeResultsDecideWhetherTheCodeIsExchanged)
{
    struct Case {
        const char* what;
        std::string result;
        bool exchange;
        const char* logLine; // expected in the debug log, or nullptr
    };
    const Case cases[] = {
        {"granted", R"({"errorCode":0,"code":"c1"})", true, nullptr},
        {"errorCode as the text \"0\"", R"({"errorCode":"0","code":"c1"})", true, nullptr},
        {"a numeric code", R"({"errorCode":0,"code":12345})", true, nullptr},
        {"cancelled by the user", "-2", false, "用户取消了发送"},
        {"refused by WeChat", R"({"errorCode":-4,"code":"c1"})", false, "grants nothing"},
        {"errorCode missing", R"({"code":"c1"})", false, "grants nothing"},
        {"errorCode null", R"({"errorCode":null,"code":"c1"})", false, "grants nothing"},
        {"errorCode empty text", R"({"errorCode":"","code":"c1"})", false, "grants nothing"},
        {"an array", R"([{"errorCode":0,"code":"c1"}])", false, "grants nothing"},
        {"not JSON", "errorCode=0&code=c1", false, "not JSON"},
        {"code is an object", R"({"errorCode":0,"code":{"value":"c1"}})", false, "no code"},
        {"code missing", R"({"errorCode":0})", false, "no code"},
        {"code empty", R"({"errorCode":0,"code":""})", false, "no code"},
        {"code nested too deeply", R"({"errorCode":0,"code":)" + testsupport::nestedArrays() + "}", false, "not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        rt::clearTrace();
        const std::size_t before = server.seen("/sns/oauth2/access_token").size();
        bridgeMode(rt::WeChatBridge::Mode::Accept, c.result);
        auto component = std::make_shared<GameWeChat>(runtime, settings);
        component->Game_WeChat(loginScreen);
        settle();
        EXPECT_EQ(server.seen("/sns/oauth2/access_token").size() - before, c.exchange ? 1u : 0u);
        if (c.logLine) {
            EXPECT_TRUE(logged(c.logLine));
        }
        component.reset(); // gone: it hears no later result
    }
}

TEST_F(GameWeChatTest, WebAnswersDecideTheProfileCallAndTheRegistration)
{
    struct Case {
        const char* what;
        std::string tokenAnswer;
        std::string profileAnswer;
        bool profileCall;
        bool registration;
        const char* area;
    };
    const Case cases[] = {
        {"the whole road", kTokenAnswer, kProfileAnswer, true, true, "杭州-浙江"},
        {"exchange error answer", R"({"errcode":40029,"errmsg":"invalid code"})", kProfileAnswer, false, false,
         nullptr},
        {"exchange answer with a null refresh_token", R"({"refresh_token":null,"access_token":"a","openid":"o"})",
         kProfileAnswer, false, false, nullptr},
        {"exchange answer not JSON", "<html>", kProfileAnswer, false, false, nullptr},
        {"exchange answer without access_token", R"({"refresh_token":"r","openid":"o"})", kProfileAnswer, false, false,
         nullptr},
        {"empty city and province", kTokenAnswer,
         R"({"openid":"o","nickname":"n","headimgurl":"http://h","city":"","province":"","unionid":"u"})", true, true,
         "-"},
        {"profile without unionid", kTokenAnswer, R"({"openid":"o","nickname":"n","headimgurl":"http://h"})", true,
         false, nullptr},
        {"profile without openid", kTokenAnswer, R"({"nickname":"n","headimgurl":"http://h","unionid":"u"})", true,
         false, nullptr},
        {"profile error answer", kTokenAnswer, R"({"errcode":40001,"errmsg":"invalid credential"})", true, false,
         nullptr},
        {"profile not JSON", kTokenAnswer, "oops", true, false, nullptr},
        {"exchange answer nested too deeply",
         R"({"refresh_token":"r","openid":"o","access_token":)" + testsupport::nestedArrays() + "}", kProfileAnswer,
         false, false, nullptr},
        {"profile nested too deeply", kTokenAnswer,
         R"({"openid":"o","headimgurl":"http://h","unionid":"u","nickname":)" + testsupport::nestedArrays() + "}", true,
         false, nullptr},
    };
    bridgeMode(rt::WeChatBridge::Mode::Accept);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        server.answer("/sns/oauth2/access_token", c.tokenAnswer);
        server.answer("/sns/userinfo", c.profileAnswer);
        const std::size_t profiles = server.seen("/sns/userinfo").size();
        const std::size_t regs = server.seen("/api/system/appUser/add").size();
        auto component = std::make_shared<GameWeChat>(runtime, settings);
        component->Game_WeChat(loginScreen);
        settle();
        EXPECT_EQ(server.seen("/sns/userinfo").size() - profiles, c.profileCall ? 1u : 0u);
        auto reg = server.seen("/api/system/appUser/add");
        ASSERT_EQ(reg.size() - regs, c.registration ? 1u : 0u);
        if (c.registration) {
            EXPECT_EQ(namesOf(reg.back().form), kFormFields);
            EXPECT_EQ(valueOf(reg.back().form, "area"), c.area);
        }
    }
}

TEST_F(GameWeChatTest, WebAnswersThatLeadNowhereSayWhy)
{
    const std::pair<std::string, const char*> cases[] = {
        {R"({"errcode":40029,"errmsg":"invalid code"})", "holds neither refresh_token nor nickname"},
        {"[]", "holds neither refresh_token nor nickname"},
        {"null", "holds neither refresh_token nor nickname"},
        {R"({"refresh_token":null,"nickname":null})", "holds neither refresh_token nor nickname"},
        {R"({"refresh_token":"r","openid":"o"})", "lacks access_token or openid"},
        {R"({"nickname":"n","headimgurl":"http://h"})", "lacks openid, headimgurl or unionid"},
        {"<html>", "is not JSON"},
    };
    bridgeMode(rt::WeChatBridge::Mode::Accept);
    for (const auto& [answer, why] : cases) {
        SCOPED_TRACE(answer);
        server.answer("/sns/oauth2/access_token", answer);
        rt::clearTrace();
        auto component = std::make_shared<GameWeChat>(runtime, settings);
        component->Game_WeChat(loginScreen);
        settle();
        EXPECT_EQ(testsupport::linesStartingWith(rt::traceLines(), "GameWeChat: ").size(), 1u);
        EXPECT_TRUE(logged(why));
        expectNoSecretsLogged();
    }
}

TEST_F(GameWeChatTest, FailedRegistrationSendsNoLandingAndLeavesTheScreen)
{
    bridgeMode(rt::WeChatBridge::Mode::Refuse);
    server.answer("/api/system/appUser/add", "Internal Server Error");
    login();
    tap("btn_tourist");
    settle();
    EXPECT_TRUE(landings.answers.empty());
    EXPECT_TRUE(logged("not JSON"));

    AppSettings deadServer = settings;
    deadServer.serverUrl = shelltest::deadUrl();
    auto component = std::make_shared<GameWeChat>(runtime, deadServer);
    component->Game_WeChat(loginScreen);
    component->addEventListener(CustomEvent::LANDING, &landings, &Landings::onLanding);
    rt::clearTrace();
    component->getAccessTokenaaa_json();
    settle();
    EXPECT_TRUE(landings.answers.empty());
    EXPECT_TRUE(logged("registration failed"));
    EXPECT_FALSE(shown("btn_9"));
    EXPECT_TRUE(shown("btn_tourist"));
}

TEST_F(GameWeChatTest, ARegistrationAnswerNestedTooDeeplySendsNoLanding)
{
    bridgeMode(rt::WeChatBridge::Mode::Refuse);
    server.answer("/api/system/appUser/add", R"({"code":)" + testsupport::nestedArrays() + "}");
    login();
    tap("btn_tourist");
    settle();
    EXPECT_TRUE(landings.answers.empty());
    EXPECT_TRUE(logged("GameWeChat: the registration answer is not JSON"));
}

TEST_F(GameWeChatTest, EarlierComponentsKeepListeningAfterAnAccountSwitch)
{
    bridgeMode(rt::WeChatBridge::Mode::Refuse);
    login();
    login(); // the account switch makes a second one on the same screen
    tap("btn_tourist");
    settle();
    EXPECT_EQ(server.seen("/api/system/appUser/add").size(), 2u);
    EXPECT_EQ(landings.answers.size(), 2u);

    // With WeChat taking requests, one tap on btn_9 asks once per component, and each result
    // is heard by both.
    bridgeMode(rt::WeChatBridge::Mode::Accept);
    const std::size_t asked = rt::WeChatBridge::of(runtime)->requests().size();
    tap("btn_9");
    EXPECT_EQ(rt::WeChatBridge::of(runtime)->requests().size() - asked, 2u);
    EXPECT_TRUE(shown("btn_9"));
    EXPECT_FALSE(shown("btn_tourist"));
    settle();
    EXPECT_EQ(server.seen("/sns/oauth2/access_token").size(), 4u);
}

TEST_F(GameWeChatTest, EveryStateIsDecimalTextFrom0To9999)
{
    bridgeMode(rt::WeChatBridge::Mode::Refuse);
    login();
    for (int i = 0; i < 50; ++i)
        tap("btn_9");
    for (const auto& request : rt::WeChatBridge::of(runtime)->requests()) {
        ASSERT_FALSE(request.state.empty());
        EXPECT_EQ(request.state.find_first_not_of("0123456789"), std::string::npos) << request.state;
        EXPECT_LE(std::stoi(request.state), 9999);
        EXPECT_TRUE(request.state == "0" || request.state[0] != '0') << request.state;
    }
}

TEST_F(GameWeChatTest, NoSecretReachesTheLogWhenWeChatsApiFails)
{
    bridgeMode(rt::WeChatBridge::Mode::Accept);
    settings.wechatApiUrl = shelltest::deadUrl();
    login();
    settle();
    EXPECT_TRUE(server.seen("/api/system/appUser/add").empty());
    EXPECT_TRUE(shown("btn_9"));
    expectNoSecretsLogged();

    settings.wechatSecret = SecretText();
    rt::clearTrace();
    login();
    settle();
    EXPECT_TRUE(logged("secret is not set"));
}
