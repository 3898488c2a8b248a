#pragma once
// A running Main on the in-test app package, in virtual time, with a loopback server that
// answers the content calls. Helpers read the course map back: which lessons are lit, which page
// the buttons stand on, whether swiping is on.

#include "AppPackageFixture.h"
#include "RecordingServer.h"

#include "activity/CustomEvent.h"
#include "runtime/base/Trace.h"
#include "runtime/package/Library.h"
#include "runtime/scene/Runtime.h"
#include "shell/GameWeChat.h"
#include "shell/Main.h"
#include "shell/MainShell.h"
#include "shell/ScreenLayout.h"
#include "shell/URLRequestExample.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace shelltest {

constexpr std::int64_t kNowMs = 1767225600123;

class MainTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        rt::clearTrace();
        runtime_.clock().holdEpochAt(kNowMs);
        settings_ = AppSettings::defaults();
        settings_.serverUrl = server_.url();
        server_.answer(
            "/api/system/yinCourse/list",
            R"({"total":3,"rows":[{"name":"第1课","id":11},{"name":"第2课","id":12},{"name":"第8课","id":18}]})");
    }
    void TearDown() override { drop(); }

    // Makes Main on the stage; a Main made before leaves the display first, so it acts no more.
    void start(double w = 1334, double h = 750, AppPackageOptions o = {})
    {
        drop();
        runtime_.device().setFullScreenSize(w, h);
        main_ = Main::create(
            appRoot(o), runtime_, rt::Library::global(), settings_,
            [](const std::string& name) { return name == "McUserSettings" ? settingsPanelArt() : nullptr; },
            runtime_.stage());
    }

    void drop()
    {
        if (main_)
            runtime_.stage()->removeChild(main_);
        main_.reset();
    }

    // A landing answer from the login component, as it would hand it over.
    void land(const nlohmann::json& answer)
    {
        CustomEvent e(CustomEvent::LANDING);
        e.setMydata(answer);
        main_->fields().gameweChat->dispatchEvent(e);
    }
    void landWith(const std::string& record, const std::string& code = "1")
    {
        land({{"code", code},
              {"version", {{"version", "1.4"}, {"versionUrl", "https://example.com/app"}}},
              {"lastRecord", {{"unionid", "u-1"}, {"times", record}}}});
    }
    // Lets every page move end (and the course-list answer come in).
    void settle(double ms = 1100) { runtime_.runFor(ms); }

    std::shared_ptr<rt::DisplayObjectContainer> object(const std::string& path) const
    {
        return rt::childAs<rt::DisplayObjectContainer>(*main_, path);
    }
    bool visible(const std::string& path) const
    {
        auto o = main_->childByPath(path);
        return o && o->visible();
    }
    std::vector<int> litLessons() const
    {
        std::vector<int> lit;
        for (int n = 1; n <= 24; ++n)
            if (visible("a" + std::to_string(n) + ".mc_aureole_g"))
                lit.push_back(n);
        return lit;
    }
    // The page whose four buttons stand on their shown places while every other button waits on
    // its side; -1 when the buttons stand anywhere else.
    int pageShown() const
    {
        const double W = main_->fields().deviceSize.width;
        for (int p = 0; p < 6; ++p) {
            bool all = true;
            for (int n = 1; n <= 24 && all; ++n)
                all = std::fabs(object("a" + std::to_string(n))->x() - layout::designXOnPage(n, p) * W / 1334) < 1e-6;
            if (all)
                return p;
        }
        return -1;
    }
    bool swiping() { return main_->shell().swipingOn(); }

    void press(double x, double y) { runtime_.input().handle({rt::PointerInput::Kind::Down, x, y}); }
    void move(double x, double y) { runtime_.input().handle({rt::PointerInput::Kind::Move, x, y}); }
    void release(double x, double y) { runtime_.input().handle({rt::PointerInput::Kind::Up, x, y}); }
    void swipe(double x1, double x2, double y = 700)
    {
        press(x1, y);
        move(x2, y);
        release(x2, y);
    }
    // A tap at the centre of an object's drawn box.
    void tap(const std::string& path)
    {
        auto o = main_->childByPath(path);
        ASSERT_TRUE(o) << path;
        const rt::Rect b = o->stageBounds();
        press(b.x + b.width / 2, b.y + b.height / 2);
        release(b.x + b.width / 2, b.y + b.height / 2);
    }
    // A click sent straight to an object, wherever it stands.
    void click(const std::string& path)
    {
        auto o = main_->childByPath(path);
        ASSERT_TRUE(o) << path;
        rt::PointerEvent e(rt::PointerEvent::CLICK, 0, 0);
        o->dispatchEvent(e);
    }
    bool traced(const std::string& line) const
    {
        for (const auto& l : rt::traceLines())
            if (l.find(line) != std::string::npos)
                return true;
        return false;
    }

    RecordingServer server_;
    AppSettings settings_;
    rt::Runtime runtime_;
    std::shared_ptr<Main> main_;
};

} // namespace shelltest
