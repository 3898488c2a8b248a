// Long sessions must not grow: opening and leaving lessons again and again, in one app, leaves
// no more display objects alive than the first round did (the sanitizers check the rest).

#include "RecordSeeder.h"
#include "ScenarioSupport.h"

#include "app/AppHost.h"
#include "app/HeadlessRunner.h"
#include "devserver/ChildServer.h"
#include "runtime/base/Clock.h"
#include "runtime/package/Library.h"
#include "shell/Main.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace scenario;

namespace {

// Runs script lines in the app; fails the test on a failed line.
void play(app::HeadlessRunner& runner, const std::string& script)
{
    std::istringstream in(script);
    ASSERT_EQ(runner.run(in), 0) << script;
}

std::string openAndLeave(int lesson)
{
    const int page = (lesson - 1) / 4;
    std::ostringstream s;
    // From page 0: swipe to the lesson's page, open it, let the story play a little, leave.
    for (int i = 0; i < page; ++i)
        s << "swipe 1000 400 300 400\nwait 1100\n";
    s << "tapname a" << lesson << "\nwait 1500\n"
      << "tapname btn_return\nwait 100\ntapname mc_win.Exitpromptbox.btn2\nwait 1100\n";
    // Leaving shows the page of the lesson reached (every lesson is done: page 0).
    return s.str();
}

} // namespace

TEST(LessonCycles, HundredOpenAndLeaveCyclesDoNotGrowTheLiveTree)
{
    TempDir temp;
    devserver::ChildServer server;
    ASSERT_TRUE(server.start(serverArgs(temp.path()))) << server.error();
    ASSERT_TRUE(seedRecord(server.address(), courseDir(), 25)); // every lesson opens

    rt::Library::global().clear();
    app::HostOptions options;
    options.server = server.address();
    options.wechat = "refuse";
    options.packagePath = courseDir() + "/app.zip";
    app::AppHost host(options, std::make_unique<rt::VirtualClock>());
    int storyRequests = 0;
    host.setTraceOutput([&](const std::string& line) {
        if (line.rfind("http: POST", 0) == 0 && line.find("/api/system/story/list/") != std::string::npos)
            ++storyRequests;
    });
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    std::ostringstream out;
    app::HeadlessRunner runner(host, out, temp.path());
    play(runner, "tapname btn_register.btn_tourist\nwait 3000\n");

    std::size_t afterFirstRound = 0;
    for (int cycle = 0; cycle < 100; ++cycle) {
        const int lesson = cycle % 24 + 1;
        play(runner, openAndLeave(lesson));
        ASSERT_FALSE(host.main()->childByPath("btn_return")->visible()) << "lesson " << lesson;
        if (cycle == 23)
            afterFirstRound = rt::DisplayObject::liveCount();
    }
    EXPECT_EQ(storyRequests, 100);
    // Every lesson has been open once by the end of the first round; what is alive beyond that
    // round would be a leak of the later ones.
    EXPECT_LE(rt::DisplayObject::liveCount(), afterFirstRound) << out.str().substr(0, 2000);
}
