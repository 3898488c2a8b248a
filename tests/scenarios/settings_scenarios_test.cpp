// The menu's settings panel as a parent uses it: the profile read, a change of sex and grade
// saved and read back, and the account switch back to the login screen; passwords in the
// addresses of the settings never reach the trace.

#include "ServerFixture.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace scenario;

class SettingsScenario : public ServerScenario {};

namespace {
const char* kGuestToPanel = "tapname btn_register.btn_tourist\nwait 3000\ntapname btn_2\nwait 300\n"
                            "tapname McUserSettings.User_Settings.btn1\nwait 500\n";
}

TEST_F(SettingsScenario, ProfileChangesAreSavedAndReadBack)
{
    startServer();
    const std::string script = std::string(kGuestToPanel) +
                               "tapname McUserSettings.Message.btn_nv\ntapname McUserSettings.Message.btn_zhong\n"
                               "tree McUserSettings.Message\n"
                               "tapname McUserSettings.Message.btn\nwait 500\n"
                               // a new panel reads the saved profile
                               "tapname btn_2\nwait 300\ntapname McUserSettings.User_Settings.btn1\nwait 500\n"
                               "tree McUserSettings.Message\n";
    const Session s = run(script, {"--wechat", "refuse"});
    ASSERT_EQ(s.status, 0) << s.out;

    const auto http = s.traceLines("http: POST");
    std::vector<std::string> profileCalls;
    for (const auto& line : http)
        if (contains(line, "/userInfo/"))
            profileCalls.push_back(line);
    ASSERT_EQ(profileCalls.size(), 3u) << s.trace;
    EXPECT_TRUE(contains(profileCalls[0], "/api/system/userInfo/queryUserInfo unionid=10000000001"));
    EXPECT_TRUE(contains(profileCalls[1], "//api/system/userInfo/edit unionid=10000000001 name=游客"))
        << profileCalls[1];
    EXPECT_TRUE(contains(profileCalls[2], "/queryUserInfo")) << profileCalls[2];

    // The second panel shows the saved choices ticked.
    auto message = lastTree(s.out);
    EXPECT_TRUE(message.at("btn_nv.a").visible);
    EXPECT_FALSE(message.at("btn_nan.a").visible);
    EXPECT_TRUE(message.at("btn_zhong.a").visible);
    EXPECT_FALSE(message.at("btn_xiao.a").visible);
    EXPECT_EQ(message.at("name_text").attrs.at("text"), "\"游客\"");
}

TEST_F(SettingsScenario, AccountSwitchShowsTheLoginScreenAgain)
{
    startServer();
    const Session s = run("tapname btn_register.btn_tourist\nwait 3000\ntapname btn_2\nwait 300\n"
                          "tapname McUserSettings.User_Settings.btn2\nwait 500\ntree\n"
                          "tapname btn_register.btn_tourist\nwait 3000\ntree\n",
                          {"--wechat", "refuse"});
    ASSERT_EQ(s.status, 0) << s.out;
    const std::string afterSwitch = s.out.substr(0, s.out.rfind("\nMain "));
    auto login = lastTree(afterSwitch);
    EXPECT_TRUE(login.at("btn_register").visible);
    EXPECT_TRUE(login.at("btn_register.btn_tourist").visible);
    EXPECT_EQ(login.count("McUserSettings"), 0u);

    auto map = lastTree(s.out);
    EXPECT_FALSE(map.at("btn_register").visible);
    EXPECT_TRUE(map.at("a1.mc_aureole").visible);
    int registrations = 0;
    for (const auto& line : s.traceLines("http: POST"))
        registrations += contains(line, "/appUser/add") ? 1 : 0;
    // The first login component keeps its guest button too, so the tap after the switch registers
    // once for each component.
    EXPECT_EQ(registrations, 3);
}

TEST_F(SettingsScenario, NoPasswordOfTheServerOrTheGuestAvatarAddressIsTraced)
{
    startServer();
    // The server's password was typed with raw blanks; the guest avatar's address carries a user
    // and password of its own, which the registration sends on as a form value, and a long query.
    const std::string hostAndPort = server_.address().substr(std::string("http://").size());
    const std::string query = "?v=" + std::string(600, 'x');
    const std::string settings = temp_.path() + "/settings.json";
    std::ofstream(settings) << R"({"guestHead": "http://guest:GUEST-PW42@)" << hostAndPort << "/static/guest.png"
                            << query << R"("})";
    const std::string maskedHead = "http://***@" + hostAndPort + "/static/guest.png" + query;
    const std::vector<std::string> args = {"--server",   "http://tom:pa ss PW42@" + hostAndPort,
                                           "--settings", settings,
                                           "--wechat",   "refuse"};
    // The profile panel fetches the avatar the server stored; lesson 1 asks for its story.
    const Session panel = runHeadless(args, kGuestToPanel, temp_.path());
    const Session lesson = runHeadless(
        args, "tapname btn_register.btn_tourist\nwait 3000\ntapname a1\nuntil @story visible 10000\n", temp_.path());
    for (const Session* s : {&panel, &lesson}) {
        ASSERT_EQ(s->status, 0) << s->out << s->trace;
        EXPECT_EQ(s->trace.find("PW42"), std::string::npos) << s->trace;
        EXPECT_EQ(s->out.find("PW42"), std::string::npos) << s->out;
        EXPECT_EQ(s->err.find("PW42"), std::string::npos) << s->err;
        // The lines are all there, with the credentials masked.
        EXPECT_TRUE(contains(s->trace, "http: POST http://***@" + hostAndPort + "/api/system/appUser/add")) << s->trace;
        // The long value is cut, and says how long it was.
        EXPECT_TRUE(contains(s->trace, " head=" + maskedHead.substr(0, 256) + "… (" +
                                           std::to_string(maskedHead.size()) + " bytes) "))
            << s->trace;
    }
    EXPECT_TRUE(contains(panel.trace, "http: GET http://***@" + hostAndPort + "/static/guest.png")) << panel.trace;
    EXPECT_TRUE(contains(lesson.trace, "log: URLRequestExample: http://***@" + hostAndPort + "/api/")) << lesson.trace;
}
