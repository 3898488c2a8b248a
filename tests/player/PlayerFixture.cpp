/*
 * Sets up the world a player test runs in and lets the test act on it and look at it. SetUp fills
 * the loopback server with course answers; start then builds Main, swaps in fake activities, signs
 * in through a landing event and wipes the request and trace records, so a test counts only what
 * comes after. From there a test clicks objects and steps the runtime in virtual time until the
 * state it waits for is reached. TearDown lets held requests go before it drops Main.
 */
#include "PlayerFixture.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace playertest {

void PlayerTest::SetUp()
{
    // The trace and the global library outlive a single test, so lines and symbols of an earlier
    // one would otherwise turn up in this one.
    rt::clearTrace();
    rt::Library::global().clear();
    runtime_.clock().holdEpochAt(1767225600123);
    settings_ = AppSettings::defaults();
    settings_.serverUrl = server_.base();
    serveCourse();
    rt::HttpClient::of(runtime_).setObserver(
        [this](const std::string& method, const std::string& url, const rt::FormFields&) {
            // The server's own base is cut off, so a package request is kept as "GET
            // /pkg/letter7.zip" whatever the base is; an address elsewhere stays whole.
            const std::string base = server_.base();
            sent_.push_back(method + " " + (url.rfind(base, 0) == 0 ? url.substr(base.size()) : url));
        });
}

void PlayerTest::TearDown()
{
    // A request on a held path blocks in the server until it is released, so this comes before
    // Main is dropped.
    server_.releaseAll();
    if (main_)
        runtime_.stage()->removeChild(main_);
    main_.reset();
}

// Each path's answer is overwritten, so a second call repairs what a test broke. Paths that are
// held stay held.
void PlayerTest::serveCourse()
{
    nlohmann::json rows = nlohmann::json::array();
    for (int n = 1; n <= 24; ++n)
        rows.push_back({{"name", "第" + std::to_string(n) + "课"}, {"id", 100 + n}});
    server_.answer("/api/system/yinCourse/list", nlohmann::json{{"total", 24}, {"rows", rows}}.dump());

    // One package serves all 72 story addresses, so tests tell stories apart by the requested
    // path, not by what is shown.
    const auto story = storyPackage(kStoryFrames);
    for (int n = 1; n <= 24; ++n) {
        const std::string ln = std::to_string(n);
        for (int t = 1; t <= 3; ++t) {
            const std::string name = "story" + ln + "_" + std::to_string(t);
            server_.answer(
                "/api/system/story/list/" + id(n) + "/" + std::to_string(t),
                nlohmann::json{{"msg", "ok"}, {"data", {{"courseName", name}, {"video", pkgUrl(name)}}}}.dump());
            server_.file("/pkg/" + name + ".zip", story);
        }
        server_.answer("/api/system/letter/list/" + id(n),
                       nlohmann::json{{"total", 1},
                                      {"rows", {{{"letterName", "j"}, {"letterVideo", pkgUrl("letter" + ln)}}}}}
                           .dump());
        server_.file("/pkg/letter" + ln + ".zip", activityPackage("letter" + ln));
        // Made as an array from the start, so lessons 16 to 24 answer with total 0 and an empty
        // list instead of null.
        nlohmann::json writing = nlohmann::json::array();
        if (n <= 15)
            for (int k = 1; k <= 3; ++k) {
                const std::string name = "write" + ln + "_" + std::to_string(k);
                writing.push_back({{"courseName", name}, {"writeVideo", pkgUrl(name)}});
                server_.file("/pkg/" + name + ".zip", activityPackage(name));
            }
        server_.answer("/api/system/write/list/" + id(n),
                       nlohmann::json{{"total", writing.size()}, {"rows", writing}}.dump());
        for (int k = 2; k <= 4; ++k) {
            const std::string name = "kind" + ln + "_" + std::to_string(k);
            server_.answer("/api/system/vokt/list/" + id(n) + "/" + std::to_string(k),
                           nlohmann::json{{"msg", "ok"}, {"data", {{"file", pkgUrl(name)}}}}.dump());
            server_.file("/pkg/" + name + ".zip", activityPackage(name));
        }
    }
    server_.answer("/api/system/studyRecord/add", R"({"code":"1"})");
}

// Needs SetUp's answers in place, since the landing leads to the course list. Without a record the
// answer has no lastRecord at all. It may run again in one test once the former Main is off the
// stage and reset.
void PlayerTest::start(const std::optional<std::string>& record, bool generatedAppPackage)
{
    runtime_.device().setFullScreenSize(1334, 750);
    if (generatedAppPackage) {
        const char* build = std::getenv("PINYIN_BUILD_DIR");
        std::ifstream in(std::string(build ? build : ".") + "/content/app.zip", std::ios::binary);
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty()) << "content/app.zip was not generated";
        appPackage_ = rt::loadPackage(std::move(bytes), "app.zip", rt::Library::global());
        ASSERT_TRUE(appPackage_) << appPackage_.error;
        main_ = Main::fromPackage(*appPackage_.package, rt::Library::global(), runtime_, settings_, runtime_.stage());
        ASSERT_TRUE(main_);
    } else {
        main_ = Main::create(appRoot(), runtime_, rt::Library::global(), settings_, {}, runtime_.stage());
    }
    // Goes in before any lesson opens, so no real activity is made. The log gets lines such as
    // "make Tracer 7 1", and made_ keeps each fake alive for activity() to find.
    player().setActivityFactory([this](const ActivitySite& site) {
        auto a = std::make_shared<FakeActivity>(site, log_);
        log_->lines.push_back(std::string("make ") + kindName(site.kind) + " " + std::to_string(site.lesson) + " " +
                              std::to_string(site.item));
        made_.push_back(a);
        return a;
    });
    nlohmann::json answer = {{"code", "1"},
                             {"version", {{"version", "1.4"}, {"versionUrl", "https://example.com/app"}}}};
    if (record)
        answer["lastRecord"] = {{"unionid", "u-42"}, {"times", *record}};
    CustomEvent landing(CustomEvent::LANDING);
    landing.setMydata(answer);
    main_->fields().gameweChat->dispatchEvent(landing);
    ASSERT_TRUE(runUntil([&] { return fields()._URL && !fields()._URL->rows().empty(); }));
    settle(1100); // the page move of the landing ends
    // Only now, after the list is in and the page has settled, so the sign-in's own requests and
    // trace lines don't count in the test.
    server_.forget();
    sent_.clear();
    rt::clearTrace();
}

// The event goes straight to the object, with no hit test and no look at whether it is visible or
// enabled; a test that cares must check that itself.
void PlayerTest::click(const std::string& path)
{
    auto o = main_->childByPath(path);
    ASSERT_TRUE(o) << path;
    rt::PointerEvent e(rt::PointerEvent::CLICK, 0, 0);
    o->dispatchEvent(e);
}

bool PlayerTest::runUntil(const std::function<bool()>& pred, double limitMs)
{
    // Virtual time stands still while a transfer runs; the wall-clock cap only ends a broken test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    const double until = runtime_.now() + limitMs;
    // The condition is tested before the first step, so one that already holds costs no virtual
    // time.
    while (!pred()) {
        if (runtime_.now() > until || std::chrono::steady_clock::now() > giveUp)
            return false;
        runtime_.step();
    }
    return true;
}

std::shared_ptr<rt::Clip> PlayerTest::storyAnimation() const
{
    auto root = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(fields().obj_DisplayObject);
    return root ? rt::childAs<rt::Clip>(*root, "mc_wo") : nullptr;
}

std::string PlayerTest::shownPackage() const
{
    // A loader that is hidden or off Main counts as showing nothing. Otherwise the first child not
    // called mc_wo is the tag: a root with "letter7" and "mc_wo" gives "letter7".
    const auto& loader = main_->player().packageLoader();
    if (!loader || loader->parent() != main_ || !loader->visible() || !loader->loader())
        return "";
    for (const auto& root : loader->loader()->children())
        if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root))
            for (const auto& child : c->children())
                if (child->name() != "mc_wo")
                    return child->name();
    return "";
}

std::shared_ptr<FakeActivity> PlayerTest::activity(ActivityKind kind, int lesson, int item) const
{
    // Newest first, so a lesson opened twice yields the fake made last.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it)
        if ((*it)->site().kind == kind && (*it)->site().lesson == lesson && (*it)->site().item == item)
            return *it;
    return nullptr;
}

bool PlayerTest::traced(const std::string& part) const
{
    for (const auto& l : rt::traceLines())
        if (l.find(part) != std::string::npos)
            return true;
    return false;
}

// Position among Main's children, where the highest index is on top; -1 when there is no such
// child.
std::ptrdiff_t PlayerTest::depth(const std::string& name) const
{
    auto o = main_->getChildByName(name);
    return o ? main_->getChildIndex(*o) : -1;
}

} // namespace playertest
