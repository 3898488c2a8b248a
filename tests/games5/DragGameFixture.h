#pragma once
// A drag game on a small game package made in the test, in virtual time.
//
// The package holds what the drag games drive: tiles a1-a4 (50 x 50, on top), the letter boxes
// b1, b2 (lesson 16) or the slot holder btn with slots a1, a2 (lessons 22, 23), the three
// figures, btn_Sound and mc_text, and every sound of the row as its own tone (intro 1000 ms,
// prompts 600 ms, mp3_2 and mp3_3 300 ms). A recording audio sink tells which sounds start
// and stop, in order (a sound that plays to its end stops there too); touches are given in
// design units and land on the device as the app's.

#include "activity/CustomEvent.h"
#include "activity/GameResult.h"
#include "games/DragGame.h"
#include "games/DragGameRows.h"
#include "runtime/package/ArchiveWriter.h"
#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/package/Wav.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace games5 {

constexpr double kIntroMs = 1000;
constexpr double kPromptMs = 600;
constexpr double kRightMs = 300;
constexpr double kWrongMs = 300; // shorter than the right-answer figure
constexpr int kRightFrames = 10; // about 375 ms at 24 frames a second
constexpr int kWrongFrames = 16; // about 625 ms, longer than the wrong-answer sound

// Names the sounds it hears by their samples, one file per sound symbol.
class RecordingSink : public rt::AudioSink {
public:
    void name(const std::shared_ptr<const rt::PcmData>& pcm, const std::string& n) { names_[pcm.get()] = n; }
    void start(std::uint64_t id, const std::shared_ptr<const rt::PcmData>& pcm) override
    {
        const auto it = names_.find(pcm.get());
        playing_[id] = it != names_.end() ? it->second : "?";
        log.push_back("start " + playing_[id]);
    }
    void stop(std::uint64_t id) override { log.push_back("stop " + playing_[id]); }
    // The lines since the last call.
    std::vector<std::string> take() { return std::exchange(log, {}); }
    std::vector<std::string> log;

private:
    std::map<const rt::PcmData*, std::string> names_;
    std::map<std::uint64_t, std::string> playing_;
};

struct Reports : rt::Trackable {
    std::vector<std::vector<GameResult>> received;
};

inline nlohmann::json rectShape(double w, double h, const std::string& colour)
{
    return {{"kind", "shape"},
            {"items", {{{"kind", "rect"}, {"x", 0}, {"y", 0}, {"width", w}, {"height", h}, {"color", colour}}}}};
}

inline nlohmann::json child(const std::string& name, const std::string& symbol, double x = 0, double y = 0)
{
    return {{"name", name}, {"symbol", symbol}, {"x", x}, {"y", y}};
}

// The package of a row: tone-mark rows get b1 and b2, syllable rows btn with its slots.
inline std::vector<std::uint8_t> dragPackage(const DragGameRow& row, double tileScale)
{
    using nlohmann::json;
    json symbols = {
        {"TileArt", rectShape(50, 50, "#3366CC")},
        {"BoxArt", rectShape(36, 60, "#CC6633")},
        {"SlotArt", rectShape(80, 80, "#66CC33")},
        {"ButtonArt", rectShape(60, 60, "#999999")},
        {"Label", {{"kind", "text"}, {"text", "?"}, {"size", 20}, {"box", {36, 40}}}},
        {"Counter", {{"kind", "text"}, {"text", "0"}, {"size", 20}, {"box", {40, 30}}}},
        {"Tile",
         {{"kind", "clip"}, {"frames", 1}, {"children", {child("art", "TileArt"), child("texts", "Label", 4, 4)}}}},
        {"Box", {{"kind", "clip"}, {"frames", 1}, {"children", {child("art", "BoxArt"), child("texts", "Label")}}}},
        {"Slot",
         {{"kind", "clip"}, {"frames", 1}, {"children", {child("art", "SlotArt"), child("texts", "Label", 20, 20)}}}},
        {"Holder",
         {{"kind", "clip"}, {"frames", 1}, {"children", {child("a1", "Slot", -120, 0), child("a2", "Slot", 60, 0)}}}},
        {"SoundButton",
         {{"kind", "clip"}, {"frames", 1}, {"children", {child("art", "ButtonArt"), child("texts", "Label")}}}},
        {"Idle", {{"kind", "clip"}, {"frames", 4}}},
        {"RightAnim", {{"kind", "clip"}, {"frames", kRightFrames}}},
        {"WrongAnim", {{"kind", "clip"}, {"frames", kWrongFrames}}},
    };
    json children = json::array();
    if (row.kind == DragGameKind::ToneMark) {
        children.push_back(child("b1", "Box", 655.9, 543.4));
        children.push_back(child("b2", "Box", 693.9, 543.4));
    } else {
        children.push_back(child("btn", "Holder", 667.15, 524.75));
    }
    children.push_back(child("btn_state_0", "Idle", 689.2, 367.15));
    children.push_back(child("btn_state_1", "RightAnim", 621.5, 465.9));
    children.push_back(child("btn_state_2", "WrongAnim", 782.9, 262.25));
    children.push_back(child("btn_Sound", "SoundButton", 100, 75.6));
    children.push_back(child("mc_text", "Counter", 63.6, 114.55));
    for (int t = 1; t <= 4; ++t) {
        json tile = child("a" + std::to_string(t), "Tile", 100.0 * t, 300);
        tile["scaleX"] = tileScale;
        tile["scaleY"] = tileScale;
        children.push_back(tile);
    }
    symbols["Board"] = {{"kind", "clip"}, {"frames", 1}, {"children", children}};

    std::vector<rt::ArchiveFile> files;
    auto addSound = [&](const std::string& name, double ms) {
        symbols[name] = {{"kind", "sound"}, {"file", name + ".wav"}};
        files.push_back({name + ".wav", rt::encodeWav(rt::makeTone(ms)), true});
    };
    addSound(row.intro, kIntroMs);
    for (const std::string& p : row.prompts)
        addSound(p, kPromptMs);
    addSound("mp3_2", kRightMs);
    addSound("mp3_3", kWrongMs);

    const json manifest = {{"format", 1}, {"frameRate", 24}, {"root", "Board"}, {"symbols", symbols}};
    files.insert(files.begin(), rt::textFile("package.json", manifest.dump()));
    return rt::writeArchive(files);
}

class DragGameTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (package_)
            package_->unload();
        rt::Library::global().clear();
    }

    // Loads the row's package at the stage origin, makes the game and starts it, as the
    // router does. The device is W x H pixels with appScale S.
    // With `voices` false the library has lost the sounds by the time the game is made.
    void start(const std::string& rowName, double W = 1334, double H = 750, double S = 1, double tileScale = 1,
               bool voices = true)
    {
        W_ = W;
        H_ = H;
        rt::Library::global().clear();
        const DragGameRow* row = findDragGameRow(rowName);
        ASSERT_TRUE(row) << rowName;
        auto load = rt::loadPackage(dragPackage(*row, tileScale), rowName + ".zip", rt::Library::global());
        ASSERT_TRUE(load) << load.error;
        package_ = load.package;
        root_ = std::dynamic_pointer_cast<rt::Clip>(package_->root());
        ASSERT_TRUE(root_);
        runtime_.stage()->addChild(root_);
        runtime_.sound().setSink(&sink_);
        for (const std::string& n : allSounds(*row))
            if (auto s = rt::Library::global().sound(n))
                sink_.name(s->pcm, n);

        if (!voices)
            rt::Library::global().clear();
        game_ = makeDragGame(rowName, runtime_, rt::Library::global());
        ASSERT_TRUE(game_);
        game_->addListener(CustomEvent::WRITE, &reports_, "write", [this](rt::Event& e) {
            if (auto* ce = dynamic_cast<CustomEvent*>(&e))
                if (const auto* list = ce->data<std::vector<GameResult>>())
                    reports_.received.push_back(*list);
        });
        game_->init(root_, W, H, S);
    }

    static std::vector<std::string> allSounds(const DragGameRow& row)
    {
        std::vector<std::string> names{row.intro, "mp3_2", "mp3_3"};
        names.insert(names.end(), row.prompts.begin(), row.prompts.end());
        return names;
    }

    rt::ClipPtr clip(const std::string& path) const { return rt::childAs<rt::Clip>(*root_, path); }
    std::string textOf(const std::string& path) const
    {
        auto field = rt::childAs<rt::TextField>(*root_, path);
        return field ? field->text() : "<none>";
    }
    rt::ClipPtr tile(int n) const { return clip("a" + std::to_string(n)); }

    // Design point <-> device pixel.
    rt::Point device(rt::Point design) const { return {design.x * W_ / 1334, design.y * H_ / 750}; }
    rt::Point design(rt::Point dev) const { return {dev.x * 1334 / W_, dev.y * 750 / H_}; }
    // The design point at the middle of what an object draws.
    rt::Point middleOf(const rt::DisplayObject& o) const
    {
        const rt::Rect b = o.stageBounds();
        return design({b.x + b.width / 2, b.y + b.height / 2});
    }

    void input(rt::PointerInput::Kind kind, int id, rt::Point designPoint)
    {
        const rt::Point p = device(designPoint);
        runtime_.queueInput({kind, p.x, p.y, id});
    }
    void touch(int id, rt::Point p) { input(rt::PointerInput::Kind::Down, id, p); }
    void move(int id, rt::Point p) { input(rt::PointerInput::Kind::Move, id, p); }
    void lift(int id, rt::Point p) { input(rt::PointerInput::Kind::Up, id, p); }
    // Lifts a finger over the middle of the board, where no tile or box lies.
    void liftAway(int id)
    {
        lift(id, {667, 300});
        settle();
    }
    // Handles what is queued without letting a frame pass (unless one is due now).
    void settle() { runtime_.step(); }

    // Picks tile n up by touch id and moves it so that its middle lies on `target`'s middle.
    void dragOnto(int n, const rt::DisplayObject& target, int id = 1)
    {
        touch(id, middleOf(*tile(n)));
        move(id, middleOf(target));
        settle();
    }
    void tapSoundButton()
    {
        const rt::Point p = middleOf(*clip("btn_Sound"));
        touch(0, p);
        lift(0, p);
        settle();
    }
    void finishIntro() { runtime_.runFor(kIntroMs + 1); }
    // The next frame (and whatever falls due before it).
    void nextFrame() { runtime_.runFor(1000.0 / 24 + 1); }

    RecordingSink sink_; // outlives the runtime's mixer
    rt::Runtime runtime_;
    std::shared_ptr<rt::Package> package_;
    rt::ClipPtr root_;
    std::shared_ptr<DragGame> game_;
    Reports reports_;
    double W_ = 1334, H_ = 750;
};

} // namespace games5
