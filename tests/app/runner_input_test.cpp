// The headless runner on the app, in process: how its drags reach the app (the primary finger
// heard as the pointer, other fingers only once the app has switched to touch points), what it
// says about sounds, and input it refuses at the screen's edge.

#include "app/AppHost.h"
#include "app/HeadlessRunner.h"
#include "runtime/base/Clock.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Input.h"
#include "shell/Main.h"
#include "support/TraceLines.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Heard : rt::Trackable {
    std::vector<std::string> events;
};

class RunnerInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        app::HostOptions options;
        options.server = "http://127.0.0.1:9"; // nothing here sends a request
        options.wechat = "refuse";
        host_ = std::make_unique<app::AppHost>(options, std::make_unique<rt::VirtualClock>());
        host_->setTraceOutput([this](const std::string& line) { trace_.push_back(line); });
        std::string error;
        ASSERT_TRUE(host_->start(error)) << error;
        runner_ = std::make_unique<app::HeadlessRunner>(*host_, out_, ".");
        auto stage = host_->runtime().stage();
        for (const char* type :
             {rt::PointerEvent::MOUSE_DOWN, rt::PointerEvent::MOUSE_MOVE, rt::PointerEvent::MOUSE_UP,
              rt::PointerEvent::TOUCH_BEGIN, rt::PointerEvent::TOUCH_MOVE, rt::PointerEvent::TOUCH_END}) {
            stage->addListener(type, &heard_, std::string("heard ") + type, [this, type](rt::Event& e) {
                auto& p = static_cast<rt::PointerEvent&>(e);
                heard_.events.push_back(std::string(type) + " " + std::to_string(p.touchPointID));
            });
        }
    }

    int run(const std::string& script)
    {
        std::istringstream in(script);
        return runner_->run(in);
    }

    std::vector<std::string> trace(const std::string& prefix) const
    {
        return testsupport::linesStartingWith(trace_, prefix);
    }

    std::unique_ptr<app::AppHost> host_;
    std::ostringstream out_;
    std::unique_ptr<app::HeadlessRunner> runner_;
    std::vector<std::string> trace_;
    Heard heard_;
};

using Lines = std::vector<std::string>;

TEST_F(RunnerInput, DragsUseTheGivenFingerAndLeaveTheTouchModeToTheApp)
{
    // Press, a move on the spot, two steps, release.
    const Lines pointer = {"mouseDown 0", "mouseMove 0", "mouseMove 0", "mouseMove 0", "mouseUp 0"};
    struct Case {
        const char* line;
        bool touchMode;
        Lines heard;
    };
    const Case cases[] = {
        {"drag 100 100 300 100 2", false, pointer},
        {"touch-drag 100 100 300 100 2", false, pointer}, // the primary finger by default
        {"touch-drag 100 100 300 100 2 0", false, pointer},
        {"touch-drag 100 100 300 100 2 1", false, {}}, // a second finger is not heard as the pointer
        {"touch-drag 100 100 300 100 2 1",
         true,
         {"touchBegin 1", "touchMove 1", "touchMove 1", "touchMove 1", "touchEnd 1"}},
        {"touch-drag 100 100 300 100 1 0",
         true,
         {"touchBegin 0", "mouseDown 0", "touchMove 0", "mouseMove 0", "touchMove 0", "mouseMove 0", "touchEnd 0",
          "mouseUp 0"}},
    };
    for (const Case& c : cases) {
        if (c.touchMode)
            host_->runtime().input().setTouchPointMode(); // as a drag game does
        heard_.events.clear();
        ASSERT_EQ(run(c.line), 0) << c.line << "\n" << out_.str();
        EXPECT_EQ(heard_.events, c.heard) << c.line;
        EXPECT_EQ(host_->runtime().input().touchPointMode(), c.touchMode) << c.line;
    }
}

TEST_F(RunnerInput, SoundsAreTracedAndListed)
{
    auto& sound = host_->runtime().sound();
    auto first = sound.play("mp3_2");
    auto second = sound.play("mp3_3");
    ASSERT_TRUE(first->playing() && second->playing());
    ASSERT_EQ(run("sounds\n"), 0);
    second->stop();
    ASSERT_EQ(run("sounds\nwait 5000\nsounds\n"), 0);
    EXPECT_EQ(out_.str(), "sounds: mp3_2 mp3_3\nsounds: mp3_2\nsounds:\n");
    EXPECT_EQ(trace("sound: "),
              (Lines{"sound: start mp3_2", "sound: start mp3_3", "sound: stop mp3_3", "sound: end mp3_2"}));
}

TEST_F(RunnerInput, NothingOffTheScreenOrHiddenIsTouched)
{
    // An object that lies beyond the right edge, as a lesson button of a later map page does.
    auto far = std::make_shared<rt::Shape>();
    far->setName("far_button");
    far->addRect({0, 0, 100, 100}, 0xFFFF0000);
    far->setX(host_->screenWidth() + 50);
    host_->main()->addChild(far);
    EXPECT_EQ(run("tapname far_button\n"), 1);
    EXPECT_NE(out_.str().find("far_button lies off the screen"), std::string::npos) << out_.str();
    EXPECT_TRUE(heard_.events.empty());

    // A hidden button on the screen takes no tap either (it would reach what lies below).
    auto hidden = std::make_shared<rt::Shape>();
    hidden->setName("hidden_button");
    hidden->addRect({0, 0, 100, 100}, 0xFFFF0000);
    hidden->setVisible(false);
    host_->main()->addChild(hidden);
    EXPECT_EQ(run("tapname hidden_button\n"), 1);
    EXPECT_NE(out_.str().find("no object hidden_button on screen"), std::string::npos) << out_.str();
    EXPECT_TRUE(heard_.events.empty());

    for (const char* line :
         {"tap 1334 10", "tap 10 750", "press -1 10", "swipe 900 300 1400 300", "drag 10 10 10 800 3"}) {
        EXPECT_EQ(run(line), 2) << line;
        EXPECT_TRUE(heard_.events.empty()) << line;
    }
}

TEST_F(RunnerInput, StepNamesAreMissingOutsideALesson)
{
    for (const char* name : {"@step", "@story", "@package", "@panel"}) {
        out_.str("");
        EXPECT_EQ(run(std::string("tree ") + name + "\n"), 1) << name;
        EXPECT_NE(out_.str().find("no object " + std::string(name)), std::string::npos) << out_.str();
    }
}

} // namespace
