#pragma once
// A signed-in Main on a small in-test app package, in virtual time, against a loopback content
// server that knows all 24 lessons (lesson n has course id 100 + n) and serves small story and
// activity packages. Activities are fakes that record their making and their remFunction calls
// and can report "write" on demand.

#include "PlayerServer.h"

#include "activity/Activity.h"
#include "activity/CustomEvent.h"
#include "activity/GameResult.h"
#include "player/ItemRouter.h"
#include "player/LoaderExample.h"
#include "player/MainPlayer.h"
#include "player/URLLoaderExample.h"
#include "runtime/base/Trace.h"
#include "runtime/package/ArchiveWriter.h"
#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/package/Wav.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"
#include "shell/GameWeChat.h"
#include "shell/Main.h"
#include "shell/MainShell.h"
#include "shell/URLRequestExample.h"
#include "support/TimelineParts.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace playertest {

// --- the app package, made in code -------------------------------------------------------------

using Child = testsupport::TimelinePart;
using testsupport::timelineOf;

inline std::function<rt::DisplayObjectPtr()> clip(int frames = 1, std::vector<Child> parts = {})
{
    auto tl = timelineOf(frames, parts);
    return [tl] {
        auto c = std::make_shared<rt::Clip>(tl);
        c->start();
        return c;
    };
}

inline std::function<rt::DisplayObjectPtr()> text()
{
    return [] { return std::make_shared<rt::TextField>(); };
}

inline std::shared_ptr<const rt::Timeline> appRoot()
{
    std::vector<Child> parts;
    for (int n = 1; n <= 24; ++n)
        parts.push_back({"a" + std::to_string(n),
                         clip(1, {{"mc_aureole_A", clip()}, {"mc_aureole_g", clip()}, {"mc_aureole", clip(12)}})});
    parts.push_back({"btn_2", clip()});
    parts.push_back({"btn_3", clip()});
    parts.push_back({"mc_reminder", clip(1, {{"map", clip()}, {"btn", clip()}})});
    parts.push_back({"mc_win", clip(1, {{"map", clip()},
                                        {"mc", clip(1, {{"a1", clip()},
                                                        {"a2", clip()},
                                                        {"a3", clip()},
                                                        {"b1", clip()},
                                                        {"b2", clip()},
                                                        {"b3", clip()},
                                                        {"btn", clip()}})},
                                        {"Exitpromptbox", clip(1, {{"btn1", clip()}, {"btn2", clip()}})},
                                        {"Linkendbounces", clip(1, {{"btn1", clip()}, {"btn2", clip()}})}})});
    parts.push_back(
        {"btn_mc_tempo", clip(1, {{"map", clip()}, {"tet", text()}, {"Progressbar", clip(100)}, {"mc", clip(20)}})});
    parts.push_back({"btn_return", clip()});
    parts.push_back({"btn_continue", clip()});
    parts.push_back({"mc_update", clip(1, {{"btn", clip()}})});
    parts.push_back({"mc_activate", clip(1, {{"btn1", clip()}, {"btn3", clip(4)}, {"btn2", clip(6)}})});
    std::vector<Child> login;
    for (int i = 1; i <= 9; ++i)
        login.push_back({"btn_" + std::to_string(i), clip()});
    login.push_back({"btn_tourist", clip()});
    login.push_back({"bj", clip()});
    parts.push_back({"btn_register", clip(1, login)});
    return timelineOf(1, parts);
}

// --- content packages ---------------------------------------------------------------------------

// A story: root with the animation mc_wo of `frames` frames and the clip mc; with `narrationMs`,
// mc_wo carries a voice "tale" of that length on its timeline over all its frames.
inline std::vector<std::uint8_t> storyPackage(int frames, std::optional<double> narrationMs = std::nullopt)
{
    nlohmann::json anim = {{"kind", "clip"}, {"frames", frames}};
    nlohmann::json manifest = {
        {"format", 1},
        {"frameRate", 24},
        {"root", "Story"},
        {"symbols",
         {{"Story",
           {{"kind", "clip"},
            {"frames", 1},
            {"children", {{{"name", "mc_wo"}, {"symbol", "Anim"}}, {{"name", "mc"}, {"symbol", "Extra"}}}}}},
          {"Extra", {{"kind", "clip"}, {"frames", 2}}}}}};
    std::vector<rt::ArchiveFile> files;
    if (narrationMs) {
        anim["sounds"] = {{{"sound", "tale"}}};
        manifest["symbols"]["tale"] = {{"kind", "sound"}, {"file", "tale.wav"}};
        files.push_back({"tale.wav", rt::encodeWav(rt::makeTone(*narrationMs)), true});
    }
    manifest["symbols"]["Anim"] = anim;
    files.insert(files.begin(), rt::textFile("package.json", manifest.dump()));
    return rt::writeArchive(files);
}

// An activity package whose root carries a child named `tag`, so a test can tell which is shown.
inline std::vector<std::uint8_t> activityPackage(const std::string& tag)
{
    nlohmann::json manifest = {
        {"format", 1},
        {"frameRate", 24},
        {"root", "Board"},
        {"symbols",
         {{"Board",
           {{"kind", "clip"},
            {"frames", 1},
            {"children", {{{"name", tag}, {"symbol", "Art"}}, {{"name", "mc_wo"}, {"symbol", "Art"}}}}}},
          {"Art", {{"kind", "clip"}, {"frames", 3}}}}}};
    return rt::writeArchive({rt::textFile("package.json", manifest.dump())});
}

// A package whose root is no timeline clip.
inline std::vector<std::uint8_t> shapeRootPackage()
{
    nlohmann::json manifest = {
        {"format", 1},
        {"frameRate", 24},
        {"root", "Dot"},
        {"symbols",
         {{"Dot",
           {{"kind", "shape"}, {"items", {{{"kind", "rect"}, {"x", 0}, {"y", 0}, {"width", 4}, {"height", 4}}}}}}}}};
    return rt::writeArchive({rt::textFile("package.json", manifest.dump())});
}

// --- fake activities ----------------------------------------------------------------------------

// Records, in order, what the router made and which remFunction ran ("make Game 7 1", "rem ...").
struct ActivityLog {
    std::vector<std::string> lines;
};

inline const char* kindName(ActivityKind k)
{
    switch (k) {
    case ActivityKind::Recognition: return "Recognition";
    case ActivityKind::Tracer: return "Tracer";
    case ActivityKind::Review: return "Review";
    case ActivityKind::Game: return "Game";
    }
    return "?";
}

class FakeActivity : public Activity {
public:
    FakeActivity(ActivitySite site, std::shared_ptr<ActivityLog> log) : site_(std::move(site)), log_(std::move(log))
    {
        // Like a real activity, it outlives its package and keeps the root weakly.
        root_ = site_.root;
        site_.root.reset();
        if (site_.kind == ActivityKind::Recognition) {
            panel_ = std::make_shared<rt::DisplayObjectContainer>();
            panel_->setName("Recognize_letters");
        }
    }
    void remFunction() override
    {
        log_->lines.push_back(std::string("rem ") + kindName(site_.kind) + " " + std::to_string(site_.lesson) + " " +
                              std::to_string(site_.item));
    }
    rt::DisplayObjectPtr panel() const override { return panel_; }

    void reportWritten()
    {
        CustomEvent e(CustomEvent::WRITE);
        e.setMydata(std::string("完成"));
        dispatchEvent(e);
    }
    void reportResult(GameResult r)
    {
        CustomEvent e(CustomEvent::WRITE);
        e.setMydata(std::vector<GameResult>{std::move(r)});
        dispatchEvent(e);
    }
    const ActivitySite& site() const { return site_; }

private:
    ActivitySite site_;
    std::weak_ptr<rt::DisplayObject> root_;
    std::shared_ptr<ActivityLog> log_;
    std::shared_ptr<rt::DisplayObjectContainer> panel_;
};

// --- the fixture --------------------------------------------------------------------------------

constexpr int kStoryFrames = 10;
constexpr const char* kCourseKey = "0123456789abcdef0123456789abcdef";

class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Main on the stage, signed in with the record (nothing when it is empty), the list in; made
    // on the in-test app package, or on the generated one (<build>/content/app.zip).
    void start(const std::optional<std::string>& record, bool generatedAppPackage = false);
    // Every lesson's answers and packages on the server; writing lists of three for 1 to 15.
    void serveCourse();

    static std::string id(int lesson) { return std::to_string(100 + lesson); }
    std::string pkgUrl(const std::string& name) const { return server_.base() + "/pkg/" + name + ".zip"; }

    MainPlayer& player() { return main_->player(); }
    rt::DisplayObjectPtr object(const std::string& path) const { return main_->childByPath(path); }
    bool visible(const std::string& path) const
    {
        auto o = object(path);
        return o && o->visible();
    }
    void click(const std::string& path);
    // Runs the loop until pred holds; false when it never did.
    bool runUntil(const std::function<bool()>& pred, double limitMs = 20000);
    void settle(double ms = 300) { runtime_.runFor(ms); }

    // The story on the screen, its mc_wo, and whether it is Main's child.
    std::shared_ptr<rt::Clip> storyAnimation() const;
    bool storyShown() const { return fields().obj_DisplayObject && fields().obj_DisplayObject->parent() == main_; }
    bool waitStoryShown()
    {
        return runUntil([&] { return storyShown(); });
    }
    bool waitStoryEnded()
    {
        return runUntil([&] { return !fields().obj_DisplayObject; });
    }
    // The tag of the activity package shown in the loader, or empty.
    std::string shownPackage() const;
    bool waitPackage(const std::string& tag)
    {
        return runUntil([&] { return shownPackage() == tag; });
    }
    std::shared_ptr<FakeActivity> activity(ActivityKind kind, int lesson, int item) const;
    bool traced(const std::string& part) const;

    std::ptrdiff_t depth(const std::string& name) const;

    MainFields& fields() const { return main_->fields(); }

    // Every request in the order the app sent it ("POST /api/...", "GET /pkg/..."); the server may
    // see requests of separate connections in another order.
    std::vector<std::string> sent_;

    PlayerServer server_;
    rt::Runtime runtime_;
    AppSettings settings_;
    std::shared_ptr<Main> main_;
    rt::PackageLoad appPackage_;
    std::shared_ptr<ActivityLog> log_ = std::make_shared<ActivityLog>();
    std::vector<std::shared_ptr<FakeActivity>> made_;
};

} // namespace playertest
