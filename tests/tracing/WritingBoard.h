#pragma once
// A small writing package made in the test for one item's plan, loaded with the package loader
// and put on the stage at the origin, unscaled, in virtual time.
//
// Where things lie, in stage units:
//   checkpoint K (C_0's "mc<K>") and its marker (C's "mc<K>"): a 20 x 20 square at (10 + 30 K, 100)
//   y 200..240: a shape drawn on C_0 itself (off-path, hit target C_0)
//   y 300..340: C_0's child "bg" (off-path, another name)
//   y 400..440: C_0's child "mc_extra" (on the path, not a checkpoint)
//   y 500..540: the turn zone turn_B, on top (guarded items only)
//   y 650:      nothing at all
// The marker layer C lies above C_0 with the pointer off; the guides lie below it.

#include "activity/Activity.h"
#include "activity/CustomEvent.h"
#include "runtime/package/ArchiveWriter.h"
#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Runtime.h"
#include "tracing/StrokeTracer.h"
#include "tracing/TracerPlan.h"
#include "tracing/TracerTable.h"
#include "tracing/Tracers.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tracingtest {

struct BoardShape {
    int demoFrames = 3;
    int guideFrames = 4;
    std::set<int> hiddenAtStart; // checkpoints and markers the package itself hides
};

inline nlohmann::json place(const std::string& name, const std::string& symbol, double x, double y, bool visible = true)
{
    return {{"name", name}, {"symbol", symbol}, {"x", x}, {"y", y}, {"visible", visible}};
}

inline nlohmann::json pointerOff(nlohmann::json child)
{
    child["mouseEnabled"] = false;
    child["mouseChildren"] = false;
    return child;
}

inline std::vector<std::uint8_t> writingPackage(const TracerPlan& plan, const BoardShape& shape = {})
{
    using nlohmann::json;
    const int n = plan.strokeCount();
    const int total = plan.checkpointCount();
    json strokes = json::array();
    for (int k = 0; k < n; ++k)
        strokes.push_back(pointerOff(place("a_jia_" + std::to_string(k), "Guide", 0, 0)));
    strokes.push_back(place("C_0", "HitLayer", 0, 0));
    strokes.push_back(pointerOff(place("C", "Markers", 0, 0)));
    if (plan.guarded)
        strokes.push_back(place("turn_B", "Patch", 0, 500));

    json hit = json::array(
        {place("", "Bar", 0, 200), place("bg", "Patch", 0, 300), place("mc_extra", "Patch", 0, 400)});
    json markers = json::array();
    for (int k = 0; k < total; ++k) {
        const bool shown = shape.hiddenAtStart.count(k) == 0;
        hit.push_back(place("mc" + std::to_string(k), "Dot", 10 + 30 * k, 100, shown));
        markers.push_back(place("mc" + std::to_string(k), "Dot", 10 + 30 * k, 100, shown));
    }
    auto rect = [](double w, double h) {
        json box = {{"kind", "rect"}, {"x", 0}, {"y", 0}, {"width", w}, {"height", h}};
        return json{{"kind", "shape"}, {"items", json::array({box})}};
    };
    json board = json::array(
        {place("write", "Write", 0, 0), place("mc_strokes", "Strokes", 0, 0), place("map", "Map", 0, 0)});
    json doc = {{"format", 1},
                {"frameRate", 24},
                {"root", "Board"},
                {"symbols",
                 {{"Board", {{"kind", "clip"}, {"frames", 1}, {"children", board}}},
                  {"Write", {{"kind", "clip"}, {"frames", 1}, {"children", {place("write_a", "Demo", 0, 0)}}}},
                  {"Demo", {{"kind", "clip"}, {"frames", shape.demoFrames}}},
                  {"Strokes", {{"kind", "clip"}, {"frames", 1}, {"children", strokes}}},
                  {"Guide", {{"kind", "clip"}, {"frames", shape.guideFrames}}},
                  {"HitLayer", {{"kind", "clip"}, {"frames", 1}, {"children", hit}}},
                  {"Markers", {{"kind", "clip"}, {"frames", 1}, {"children", markers}}},
                  {"Dot", {{"kind", "clip"}, {"frames", 1}, {"children", {place("", "Square", 0, 0)}}}},
                  {"Patch", {{"kind", "clip"}, {"frames", 1}, {"children", {place("", "Bar", 0, 0)}}}},
                  {"Square", rect(20, 20)},
                  {"Bar", rect(1000, 40)},
                  {"Map", {{"kind", "clip"}, {"frames", 1}}}}}};
    return rt::writeArchive({rt::textFile("package.json", doc.dump())});
}

// Records the reports of a tracer, and whether the end sound was already playing at each.
struct ReportLog : rt::Trackable {
    std::vector<std::string> texts;
    std::vector<bool> soundPlayingAtReport;
    std::function<void()> onReport;

    void _hand_write(CustomEvent& e)
    {
        const auto* text = e.data<std::string>();
        texts.push_back(text ? *text : "<not a text>");
        soundPlayingAtReport.push_back(rt::Runtime::current().sound().activeCount() > 0);
        if (onReport)
            onReport();
    }
};

// A runtime, a writing board for a plan on its stage, and the pointer over it.
class BoardFixture {
public:
    explicit BoardFixture(const TracerPlan& plan, const BoardShape& shape = {}) : plan_(plan)
    {
        rt_.sound().setResolver([](const std::string& name) -> std::shared_ptr<const rt::SoundAsset> {
            if (name == "Sound_three")
                return std::make_shared<rt::SoundAsset>(rt::SoundAsset{name, 800, nullptr});
            return nullptr;
        });
        auto load = rt::loadPackage(writingPackage(plan, shape), "writing.zip", library_);
        if (!load)
            ADD_FAILURE() << load.error;
        package_ = load.package;
        if (package_)
            rt_.stage()->addChild(package_->root());
    }

    rt::Runtime& runtime() { return rt_; }
    const std::shared_ptr<rt::Package>& package() const { return package_; }
    rt::DisplayObjectPtr root() const { return package_ ? package_->root() : nullptr; }

    rt::DisplayObjectPtr at(const std::string& path) const
    {
        auto board = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root());
        return board ? board->childByPath(path) : nullptr;
    }
    rt::ClipPtr clipAt(const std::string& path) const { return std::dynamic_pointer_cast<rt::Clip>(at(path)); }
    bool shown(const std::string& path) const
    {
        auto o = at(path);
        return o && o->visible();
    }
    bool markerShown(int k) const { return shown("mc_strokes.C.mc" + std::to_string(k)); }
    bool checkpointShown(int k) const { return shown("mc_strokes.C_0.mc" + std::to_string(k)); }
    bool guideShown(int stroke) const { return shown("mc_strokes.a_jia_" + std::to_string(stroke - 1)); }
    bool turnShown() const { return shown("mc_strokes.turn_B"); }
    // Markers shown among first..last, as a list, for readable failures.
    std::vector<int> markersShown() const
    {
        std::vector<int> out;
        for (int k = 0; k < plan_.checkpointCount(); ++k)
            if (markerShown(k))
                out.push_back(k);
        return out;
    }

    // Pointer input in stage units, handled at once (no frame passes).
    void down(rt::Point p) { rt_.input().handle({rt::PointerInput::Kind::Down, p.x, p.y, 0}); }
    void move(rt::Point p) { rt_.input().handle({rt::PointerInput::Kind::Move, p.x, p.y, 0}); }
    void up(rt::Point p) { rt_.input().handle({rt::PointerInput::Kind::Up, p.x, p.y, 0}); }

    static rt::Point checkpoint(int k) { return {20.0 + 30.0 * k, 110}; }
    static constexpr rt::Point hitLayerShape{500, 220};
    static constexpr rt::Point otherChild{500, 320};
    static constexpr rt::Point otherMc{500, 420};
    static constexpr rt::Point turnZone{500, 520};
    static constexpr rt::Point nothing{500, 650};

    // Moves over checkpoints first..last in order, within whatever press is going on.
    void moveOver(int first, int last)
    {
        for (int k = first; k <= last; ++k)
            move(checkpoint(k));
    }

    // Runs frames until the tracing area is shown (the demonstration has ended).
    bool finishDemo()
    {
        return rt_.runUntil([&] { return shown("mc_strokes"); }, 10000);
    }
    // Runs a few frames, enough for any guide of the board to play out.
    void runFrames(int frames) { rt_.runFor(frames * 1000.0 / rt_.frameRate()); }

private:
    rt::Runtime rt_;
    rt::Library library_;
    TracerPlan plan_;
    std::shared_ptr<rt::Package> package_;
};

inline const TracerRow& rowNamed(const std::string& name)
{
    static const TracerRow none;
    const TracerRow* row = findTracerRow(name);
    if (!row)
        ADD_FAILURE() << "no writing item " << name;
    return row ? *row : none;
}

// One item's tracer on its own board, with its reports recorded. Not started until start().
struct Traced {
    explicit Traced(const std::string& name, const BoardShape& shape = {})
        : row(rowNamed(name)), board(row.plan, shape), tracer(makeTracer(name, board.runtime()))
    {
        if (tracer)
            tracer->addEventListener(CustomEvent::WRITE, &log, &ReportLog::_hand_write);
    }

    void start() { tracer->init(board.root()); }
    // Starts and plays the demonstration to its end; false when tracing never became possible.
    bool ready()
    {
        start();
        return board.finishDemo();
    }
    // Presses on checkpoint 0 and moves over every checkpoint of the letter in order.
    void traceWhole()
    {
        board.down(BoardFixture::checkpoint(0));
        board.moveOver(0, row.plan.checkpointCount() - 1);
    }

    const TracerRow& row;
    BoardFixture board;
    ReportLog log;
    std::shared_ptr<StrokeTracer> tracer;
};

} // namespace tracingtest
