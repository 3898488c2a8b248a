// The shell as a child meets it: start-up, the guest and WeChat roads, the version check, the
// course map's paging and a resize, run in the headless runner against the development server.

#include "ServerFixture.h"

#include <gtest/gtest.h>

using namespace scenario;

namespace {

// Lit takes both glow clips: mc_aureole visible and playing, mc_aureole_g visible. The lookups use
// find, so a listing without either clip gives false, where at would throw and end the test.
bool lit(const std::map<std::string, TreeObject>& tree, int lesson)
{
    const std::string a = "a" + std::to_string(lesson);
    auto glow = tree.find(a + ".mc_aureole");
    auto g = tree.find(a + ".mc_aureole_g");
    return glow != tree.end() && glow->second.visible && glow->second.attrs.count("playing") && g != tree.end() &&
           g->second.visible;
}

// Covers the 24 lessons of the map. Together with lit(tree, 1), a count of 1 proves that no other
// lesson glows. Lessons whose clips are not listed count as unlit.
int litCount(const std::map<std::string, TreeObject>& tree)
{
    int n = 0;
    for (int lesson = 1; lesson <= 24; ++lesson)
        n += lit(tree, lesson) ? 1 : 0;
    return n;
}

} // namespace

// There is no SetUp here: each test calls startServer itself, before its first run, because some
// need the server started with options of their own.
class ShellScenario : public ServerScenario {};

TEST_F(ShellScenario, StartUpOffersTheButtonThatMatchesTheBridge)
{
    startServer();
    struct Case {
        const char* bridge;
        bool wechatShown;
    };
    // A bridge that refuses and one that is absent must look the same to the child: the guest
    // button shows and btn_9 does not. The two buttons are checked as opposites, so they never
    // show together.
    for (const Case c : {Case{"accept", true}, Case{"refuse", false}, Case{"absent", false}}) {
        const Session s = run("wait 500\ntree\n", {"--wechat", c.bridge});
        ASSERT_EQ(s.status, 0) << s.out;
        auto tree = lastTree(s.out);
        EXPECT_TRUE(tree.at("btn_register").visible) << c.bridge;
        EXPECT_TRUE(tree.at("mc_activate").visible) << c.bridge;
        EXPECT_EQ(tree.at("btn_register.btn_9").visible, c.wechatShown) << c.bridge;
        EXPECT_EQ(tree.at("btn_register.btn_tourist").visible, !c.wechatShown) << c.bridge;
        EXPECT_EQ(litCount(tree), 0) << c.bridge;
        EXPECT_TRUE(contains(s.trace, "log: 保持清醒状态")) << c.bridge;
    }
}

TEST_F(ShellScenario, GuestLandsOnTheCourseMapWithLessonOneLit)
{
    startServer();
    const Session s = run("tapname btn_register.btn_tourist\nwait 3000\ntree\nshot map\n", {"--wechat", "refuse"});
    ASSERT_EQ(s.status, 0) << s.out;
    auto tree = lastTree(s.out);
    EXPECT_FALSE(tree.at("btn_register").visible);
    EXPECT_FALSE(tree.at("mc_activate").visible);
    EXPECT_TRUE(lit(tree, 1));
    EXPECT_EQ(litCount(tree), 1);
    // Touchable is not the same as lit: lessons 2 to 4 take the pointer although lesson 1 alone
    // glows.
    for (int lesson = 1; lesson <= 4; ++lesson)
        EXPECT_EQ(tree.at("a" + std::to_string(lesson)).attrs.at("pointer"), "on");

    const auto http = s.traceLines("http: ");
    // Stops the test before http[0] and http[1] are read from a shorter list. The two indexes fix
    // the order, registration first and then the course list; further requests may follow.
    ASSERT_GE(http.size(), 2u) << s.trace;
    EXPECT_TRUE(contains(http[0], "/api/system/appUser/add")) << http[0];
    EXPECT_TRUE(contains(http[0], "name=游客")) << http[0];
    EXPECT_TRUE(contains(http[1], "/api/system/yinCourse/list")) << http[1];
    EXPECT_TRUE(contains(s.out, "shot: ")) << s.out;
}

TEST_F(ShellScenario, WeChatRoadThroughTheStandIn)
{
    // The id, secret and code given to the server are the ones the app gets below, through the
    // environment and --wechat-code; --wechat-api sends the exchange to this same server.
    startServer({"--wechat", "--wechat-appid", "wx1234567890abcdef", "--wechat-secret",
                 "0123456789abcdef0123456789abcdef", "--wechat-code", "CODE42", "--wechat-unionid", "union-007",
                 "--wechat-nickname", "小明"});
    setenv("PINYIN_WECHAT_APPID", "wx1234567890abcdef", 1);
    setenv("PINYIN_WECHAT_SECRET", "0123456789abcdef0123456789abcdef", 1);
    const Session s = run("wait 3000\ntree\n",
                          {"--wechat", "accept", "--wechat-code", "CODE42", "--wechat-api", server_.address()});
    // Cleared before the first ASSERT: a failed ASSERT returns from the test at once, and the
    // values would stay set for later tests in the same process.
    unsetenv("PINYIN_WECHAT_APPID");
    unsetenv("PINYIN_WECHAT_SECRET");
    ASSERT_EQ(s.status, 0) << s.out;
    auto tree = lastTree(s.out);
    EXPECT_FALSE(tree.at("btn_register").visible) << s.trace;
    EXPECT_TRUE(lit(tree, 1));
    EXPECT_TRUE(contains(s.trace, "/sns/oauth2/access_token")) << s.trace;
    EXPECT_TRUE(contains(s.trace, "/sns/userinfo")) << s.trace;
    EXPECT_TRUE(contains(s.trace, "unionid=union-007")) << s.trace;
    // Neither the secret nor the code is ever traced.
    EXPECT_FALSE(contains(s.trace, "0123456789abcdef0123456789abcdef"));
    EXPECT_FALSE(contains(s.trace, "CODE42"));
}

TEST_F(ShellScenario, VersionCheckPromptsOnListedManufacturersOnly)
{
    startServer({"--app-version", "1.5", "--version-url", "http://downloads.example/pinyin"});
    {
        // Here until is itself a check: if mc_update does not show within 1000 ms the session ends
        // with a status other than 0. The tap on its button must then open the address and end the
        // app.
        const Session s = run("tapname btn_register.btn_tourist\nwait 2000\nuntil mc_update visible 1000\n"
                              "tapname mc_update.btn\nwait 500\n",
                              {"--wechat", "refuse", "--manufacturer", "Android"});
        ASSERT_EQ(s.status, 0) << s.out;
        const auto opens = s.traceLines("open: ");
        ASSERT_EQ(opens.size(), 1u) << s.trace;
        // rfind with position 0 only matches at the start of the line, so the line may carry more
        // after the address.
        EXPECT_EQ(opens[0].rfind("open: http://downloads.example/pinyin", 0), 0u) << opens[0];
        EXPECT_TRUE(contains(s.trace, "\nexit")) << s.trace;
    }
    {
        const Session s = run("tapname btn_register.btn_tourist\nwait 2000\ntree\n",
                              {"--wechat", "refuse", "--manufacturer", "Linux"});
        ASSERT_EQ(s.status, 0) << s.out;
        EXPECT_FALSE(lastTree(s.out).at("mc_update").visible);
        EXPECT_TRUE(s.traceLines("open: ").empty());
    }
}

TEST_F(ShellScenario, SwipesPageThroughTheMapAndBack)
{
    startServer();
    // Page 0 shows lesson 1 at its column's shown x (-25.3 on a 1334 x 750 screen).
    std::string script = "tapname btn_register.btn_tourist\nwait 2000\n";
    // Four lessons to a page, named by the first: page 0 gives a1, page 5 gives a21, and 24
    // lessons fill pages 0 to 5.
    auto pageShown = [](int page) { return "a" + std::to_string(page * 4 + 1); };
    // Five swipes reach page 5. The 1200 ms wait lets each page move end, since a swipe made
    // during a move is dropped and the count would fall short.
    for (int i = 0; i < 6; ++i) // the last swipe is at the right edge and does nothing
        script += "swipe 1000 400 300 400\nwait 1200\ntree\n";
    const Session s = run(script, {"--wechat", "refuse"});
    ASSERT_EQ(s.status, 0) << s.out;
    auto tree = lastTree(s.out);
    EXPECT_NEAR(tree.at(pageShown(5)).num("x"), -25.3, 0.01);
    // Five pages back, a1 lies only 1306 units left of its shown place: pages already passed rest
    // at one x and do not move further out with each swipe.
    EXPECT_NEAR(tree.at("a1").num("x"), -1331.3, 0.01);

    // Back to page 0, then one more swipe at the left edge.
    std::string back = script;
    // A new session repeats the login and the forward swipes, then goes back: five swipes return
    // from page 5 to page 0 and the sixth changes nothing.
    for (int i = 0; i < 6; ++i)
        back += "swipe 300 400 1000 400\nwait 1200\n";
    back += "tree\n";
    const Session b = run(back, {"--wechat", "refuse"});
    ASSERT_EQ(b.status, 0) << b.out;
    auto home = lastTree(b.out);
    EXPECT_NEAR(home.at("a1").num("x"), -25.3, 0.01);
    EXPECT_NEAR(home.at("a5").num("x"), 1786.7, 0.01);
}

TEST_F(ShellScenario, ASwipeDuringThePageMoveIsIgnored)
{
    startServer();
    // The second swipe comes 200 ms after the first. Were it counted, page 2 would show, with a9
    // at -25.3 and a5 off to the left.
    const Session s = run("tapname btn_register.btn_tourist\nwait 2000\nswipe 1000 400 300 400\nwait 200\n"
                          "swipe 1000 400 300 400\nwait 1500\ntree\n",
                          {"--wechat", "refuse"});
    ASSERT_EQ(s.status, 0) << s.out;
    auto tree = lastTree(s.out);
    EXPECT_NEAR(tree.at("a5").num("x"), -25.3, 0.01); // page 1, not page 2
    EXPECT_NEAR(tree.at("a9").num("x"), 1786.7, 0.01);
}

TEST_F(ShellScenario, ResizeRelaysTheScreen)
{
    startServer();
    const Session s = run("tapname btn_register.btn_tourist\nwait 2000\nresize 812 375\nwait 1500\ntree\n",
                          {"--wechat", "refuse"});
    ASSERT_EQ(s.status, 0) << s.out;
    auto tree = lastTree(s.out);
    const auto& a1 = tree.at("a1");
    // Positions across follow the width, sizes do not: -25.3 * 812 / 1334 = -15.4, while the scale
    // of 0.5 is 375 / 750. The reminder stays centred at 812 / 2 = 406.
    EXPECT_NEAR(a1.num("x"), -15.4, 0.01);
    EXPECT_NEAR(a1.num("y"), 34.025, 0.01);
    EXPECT_NEAR(a1.num("sx"), 0.5, 1e-9);
    const auto& reminder = tree.at("mc_reminder");
    EXPECT_NEAR(reminder.num("x"), 406, 0.01);
    EXPECT_NEAR(reminder.num("y"), 201.95, 0.01);
    EXPECT_TRUE(lit(tree, 1));
}

TEST_F(ShellScenario, MalformedScriptStopsWithStatusTwo)
{
    startServer();
    const Session s = run("wait 10\nhop 1 2\n");
    EXPECT_EQ(s.status, 2);
    EXPECT_TRUE(contains(s.out, "line 2")) << s.out;
    // A well-formed script whose condition fails gives status 1, not 2. Nothing is tapped, so the
    // login buttons stay up and the 300 ms run out.
    const Session u = run("until btn_register hidden 300\n", {"--wechat", "refuse"});
    EXPECT_EQ(u.status, 1);
    EXPECT_TRUE(contains(u.out, "btn_register hidden")) << u.out;
}

TEST_F(ShellScenario, CodeFiveHundredBringsTheLoginBack)
{
    startServer();
    // A guest id the server refuses: its landing answer carries code 500.
    setenv("PINYIN_GUEST_UNIONID", "not valid!", 1);
    const Session s = run("tapname btn_register.btn_tourist\nwait 3000\ntree\n", {"--wechat", "refuse"});
    unsetenv("PINYIN_GUEST_UNIONID");
    ASSERT_EQ(s.status, 0) << s.out;
    auto tree = lastTree(s.out);
    EXPECT_TRUE(tree.at("btn_register").visible);
    EXPECT_TRUE(tree.at("btn_register.btn_tourist").visible);
    // Not quite the start-up screen: there mc_activate is visible, here it stays hidden while the
    // login buttons return.
    EXPECT_FALSE(tree.at("mc_activate").visible);
    EXPECT_EQ(litCount(tree), 0);
    // The map lies behind the login again, so its lessons must not take taps; after a successful
    // landing the same attribute reads "on".
    EXPECT_EQ(tree.at("a1").attrs.at("pointer"), "off");
    for (const auto& line : s.traceLines("http: "))
        EXPECT_FALSE(contains(line, "/yinCourse/list")) << line;
}
