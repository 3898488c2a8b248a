#pragma once
// Helpers of the router's tests: the screen fields of a device, package roots made in code with
// named clips, packages with sounds loaded into the library, a sound log that records what starts
// and stops on the runtime's clock, and fake activities that record how they were made.

#include "activity/Activity.h"
#include "player/ItemRouter.h"
#include "runtime/base/Trace.h"
#include "runtime/package/ArchiveWriter.h"
#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/package/Wav.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"
#include "shell/MainFields.h"
#include "shell/ScreenLayout.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace routertest {

// The screen model of a device of w x h pixels, as the shell's layout pass fills it.
inline MainFields screenFields(double w, double h)
{
    const auto m = layout::ScreenModel::fromFullScreen(w, h);
    MainFields f;
    f.deviceSize = {0, 0, m.W, m.H};
    f.appScale = m.S;
    f.appScale2 = m.S2;
    f.Fullscreen_cellphone = m.longScreen;
    f.ordinary_cellphone = !m.longScreen;
    return f;
}

inline std::shared_ptr<rt::Clip> makeClip(int frames)
{
    auto tl = std::make_shared<rt::Timeline>();
    tl->totalFrames = frames;
    auto clip = std::make_shared<rt::Clip>(tl);
    clip->start();
    return clip;
}

// A package root with a clip of `frames` frames for every name, each at (1, 2) with scale 0.7,
// so that a test sees whether the layout touched it.
inline std::shared_ptr<rt::Clip> rootWith(const std::vector<std::string>& names, int frames = 4)
{
    auto root = makeClip(1);
    for (const auto& name : names) {
        auto child = makeClip(frames);
        child->setName(name);
        child->setX(1);
        child->setY(2);
        child->setScaleX(0.7);
        child->setScaleY(0.7);
        root->addChild(child);
    }
    return root;
}

// Loads a package whose symbols are `symbols` (package.json's map) and whose sounds are tones of
// the given lengths, one file per sound symbol; its exports join the global library.
inline rt::PackageLoad loadWithSounds(const std::string& rootSymbol, nlohmann::json symbols,
                                      const std::map<std::string, double>& soundsMs)
{
    std::vector<rt::ArchiveFile> files;
    for (const auto& [name, ms] : soundsMs) {
        const std::string file = "s" + std::to_string(files.size()) + ".wav";
        symbols[name] = {{"kind", "sound"}, {"file", file}};
        files.push_back({file, rt::encodeWav(rt::makeTone(ms, 440, 8000))});
    }
    nlohmann::json manifest = {{"format", 1}, {"frameRate", 24}, {"root", rootSymbol}, {"symbols", symbols}};
    files.insert(files.begin(), rt::textFile("package.json", manifest.dump()));
    return rt::loadPackage(rt::writeArchive(files), rootSymbol + ".zip", rt::Library::global());
}

// The recognition panel's art as the app package exports it: `Recognize_letters` with the tiles
// a1 to a5 at x = 267 + 200 k, y 640, each two frames with its letter in `typeface`.
constexpr double tileX(int k) { return 267 + 200 * k; }

inline rt::PackageLoad loadPanelArt()
{
    nlohmann::json tiles = nlohmann::json::array();
    for (int k = 1; k <= 5; ++k)
        tiles.push_back({{"name", "a" + std::to_string(k)}, {"symbol", "Tile"}, {"x", tileX(k)}, {"y", 640}});
    nlohmann::json symbols = {
        {"Panel", {{"kind", "clip"}, {"frames", 1}}},
        {"Recognize_letters", {{"kind", "clip"}, {"frames", 1}, {"export", true}, {"children", tiles}}},
        {"Tile", {{"kind", "clip"}, {"frames", 2}, {"children", {{{"name", "typeface"}, {"symbol", "Letter"}}}}}},
        {"Letter", {{"kind", "text"}, {"text", "?"}}},
    };
    return loadWithSounds("Panel", symbols, {});
}

// Records every sound start and stop (a cut or a natural end) with the clock time, relative to
// a zero the test sets: "1500 start Sound_one", "3500 stop rightS_mc9_Con_1".
class SoundLog : public rt::AudioSink {
public:
    explicit SoundLog(rt::Runtime& runtime) : runtime_(runtime) { runtime_.sound().setSink(this); }
    ~SoundLog() override { runtime_.sound().setSink(nullptr); }

    // Names the samples of the library's sounds, so that starts can be told apart.
    void know(const std::vector<std::string>& names)
    {
        for (const auto& n : names)
            if (auto s = rt::Library::global().sound(n))
                names_[s->pcm.get()] = n;
    }
    void setZero()
    {
        zero_ = runtime_.now();
        lines.clear();
    }

    void start(std::uint64_t id, const std::shared_ptr<const rt::PcmData>& pcm) override
    {
        const auto it = names_.find(pcm.get());
        const std::string name = it == names_.end() ? "?" : it->second;
        playing_[id] = name;
        add("start " + name);
    }
    void stop(std::uint64_t id) override
    {
        add("stop " + playing_[id]);
        playing_.erase(id);
    }

    std::vector<std::string> lines;

private:
    void add(const std::string& what)
    {
        lines.push_back(std::to_string(static_cast<long long>(runtime_.now() - zero_)) + " " + what);
    }

    rt::Runtime& runtime_;
    double zero_ = 0;
    std::map<const rt::PcmData*, std::string> names_;
    std::map<std::uint64_t, std::string> playing_;
};

// Made by a fake factory: which row, with which site, and whether remFunction ran.
class FakeActivity : public Activity {
public:
    FakeActivity(std::string row, const ActivitySite& site) : row_(std::move(row)), site_(site), root_(site.root)
    {
        site_.root.reset(); // like a real activity, it keeps the root only weakly
    }
    void remFunction() override { ++remCalls_; }
    const std::string& row() const { return row_; }
    const ActivitySite& site() const { return site_; }
    rt::DisplayObjectPtr root() const { return root_.lock(); }
    int remCalls() const { return remCalls_; }

private:
    std::string row_;
    ActivitySite site_;
    std::weak_ptr<rt::DisplayObject> root_;
    int remCalls_ = 0;
};

// A registry whose every row makes a FakeActivity and remembers it.
struct FakeRows {
    explicit FakeRows(const std::vector<std::string>& rows)
    {
        for (const auto& row : rows)
            registry.add(row, [this, row](const ActivitySite& site) {
                auto a = std::make_shared<FakeActivity>(row, site);
                made.push_back(a);
                return a;
            });
    }
    ActivityRegistry registry;
    std::vector<std::shared_ptr<FakeActivity>> made;
};

inline bool traced(const std::string& part)
{
    for (const auto& l : rt::traceLines())
        if (l.find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace routertest
