// The account pieces against the real development server with a fresh database: the WeChat road
// through the server's WeChat stand-in, the guest road, and the profile editor's save and read.

#include "shell/GameWeChat.h"
#include "shell/McUserSettings.h"

#include "activity/CustomEvent.h"
#include "devserver/TestServer.h"
#include "runtime/base/Trace.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fixture = devserver::test;

const std::string kAppId = "wx0123456789abcdef";
const std::string kSecret = "0123456789abcdef0123456789abcdef";
const std::string kCode = "code-from-wechat-42";

class Landings : public rt::Trackable {
public:
    void onLanding(CustomEvent& e)
    {
        if (const auto* answer = e.data<nlohmann::json>())
            answers.push_back(*answer);
    }
    std::vector<nlohmann::json> answers;
};

class GameWeChatDevServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::clearTrace();
        fixture::writeContent(temp_.path() / "content", fixture::fixtureCourse());
        ASSERT_TRUE(server_.start({"--port",     "0",
                                   "--db",       (temp_.path() / "db.sqlite").string(),
                                   "--content",  (temp_.path() / "content").string(),
                                   "--wechat",   "--wechat-appid",
                                   kAppId,       "--wechat-secret",
                                   kSecret,      "--wechat-code",
                                   kCode,        "--wechat-openid",
                                   "wx-open-1",  "--wechat-unionid",
                                   "wx-union-1", "--wechat-nickname",
                                   "小熊",       "--wechat-city",
                                   "杭州",       "--wechat-province",
                                   "浙江"}))
            << server_.error();
        settings_ = AppSettings::defaults();
        settings_.serverUrl = server_.address();
        settings_.wechatApiUrl = server_.address();
        settings_.wechatAppId = kAppId;
        settings_.wechatSecret = SecretText(kSecret);

        screen_ = std::make_shared<rt::DisplayObjectContainer>();
        for (const char* name : {"btn_9", "btn_tourist"}) {
            auto b = std::make_shared<rt::DisplayObjectContainer>();
            b->setName(name);
            screen_->addChild(b);
        }
    }

    std::shared_ptr<GameWeChat> login(rt::WeChatBridge::Mode mode)
    {
        rt::WeChatBridge::Behaviour b;
        b.mode = mode;
        b.code = kCode;
        rt::WeChatBridge::of(runtime_)->setBehaviour(b);
        auto component = std::make_shared<GameWeChat>(runtime_, settings_);
        component->Game_WeChat(screen_);
        component->addEventListener(CustomEvent::LANDING, &landings_, &Landings::onLanding);
        return component;
    }

    fixture::TempDir temp_;
    devserver::ChildServer server_;
    rt::Runtime runtime_;
    AppSettings settings_;
    std::shared_ptr<rt::DisplayObjectContainer> screen_;
    Landings landings_;
};

} // namespace

TEST_F(GameWeChatDevServerTest, WeChatRoadSignsInTheWeChatUser)
{
    auto component = login(rt::WeChatBridge::Mode::Accept);
    runtime_.runFor(1000);
    ASSERT_EQ(landings_.answers.size(), 1u);
    const auto& answer = landings_.answers[0];
    EXPECT_EQ(answer["lastRecord"]["unionid"], "wx-union-1") << answer;
    EXPECT_TRUE(answer.contains("version")) << answer;
    for (const auto& line : rt::traceLines()) {
        EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
        EXPECT_EQ(line.find(kCode), std::string::npos) << line;
    }
}

TEST_F(GameWeChatDevServerTest, WrongSecretEndsTheRoadWithoutALanding)
{
    settings_.wechatSecret = SecretText("ffffffffffffffffffffffffffffffff");
    auto component = login(rt::WeChatBridge::Mode::Accept);
    runtime_.runFor(1000);
    EXPECT_TRUE(landings_.answers.empty());
}

TEST_F(GameWeChatDevServerTest, GuestSignsInAndTheProfileRoundTripsThroughTheServer)
{
    auto component = login(rt::WeChatBridge::Mode::Refuse);
    rt::PointerEvent click(rt::PointerEvent::CLICK, 0, 0);
    screen_->getChildByName("btn_tourist")->dispatchEvent(click);
    runtime_.runFor(1000);
    ASSERT_EQ(landings_.answers.size(), 1u);
    const std::string unionid = landings_.answers[0]["lastRecord"]["unionid"].get<std::string>();
    EXPECT_EQ(unionid, settings_.guestUnionid);

    // The panel on minimal art: the name field and the save and choice buttons.
    auto art = std::make_shared<rt::Timeline>();
    auto add = [&](const std::string& name, std::function<rt::DisplayObjectPtr()> make) {
        rt::TimelineChild c;
        c.name = name;
        c.keyframes = {rt::Keyframe{1, {}, false}};
        c.make = [make, name] {
            auto o = make();
            o->setName(name);
            return o;
        };
        art->children.push_back(std::move(c));
    };
    add("User_Settings", [] {
        auto menu = std::make_shared<rt::DisplayObjectContainer>();
        auto btn1 = std::make_shared<rt::DisplayObjectContainer>();
        btn1->setName("btn1");
        menu->addChild(btn1);
        return menu;
    });
    add("Message", [] {
        auto msg = std::make_shared<rt::DisplayObjectContainer>();
        for (const char* name : {"name_text", "star_text"}) {
            auto t = std::make_shared<rt::TextField>();
            t->setName(name);
            msg->addChild(t);
        }
        auto save = std::make_shared<rt::DisplayObjectContainer>();
        save->setName("btn");
        msg->addChild(save);
        return msg;
    });
    auto tap = [](rt::DisplayObject& o) {
        rt::PointerEvent e(rt::PointerEvent::CLICK, 0, 0);
        o.dispatchEvent(e);
    };

    auto panel = McUserSettings::create(art, runtime_, settings_);
    panel->init_User(unionid);
    tap(*panel->childByPath("User_Settings.btn1"));
    runtime_.runFor(500);
    ASSERT_TRUE(panel->profileShown()) << "the server's profile of a new user has a name";

    const std::string name = "小熊&妹妹=🐼 50%+";
    rt::childAs<rt::TextField>(*panel, "Message.name_text")->setText(name);
    tap(*panel->childByPath("Message.btn"));
    runtime_.runFor(500);

    auto again = McUserSettings::create(art, runtime_, settings_);
    again->init_User(unionid);
    tap(*again->childByPath("User_Settings.btn1"));
    runtime_.runFor(500);
    EXPECT_EQ(rt::childAs<rt::TextField>(*again, "Message.name_text")->text(), name);
}
