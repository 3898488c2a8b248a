#pragma once
// A find-the-letter game on a small game package made in the test, in virtual time: the slot
// tiles a1 to a5 and the targets btn_1 onward (boxes with a text field `texts`), the replay button
// btn_Sound, the round counter mc_text and the three figures. Sounds are silent and of fixed
// lengths, and every start is recorded; taps go through the runtime's pointer input, so what a
// hidden or pointer-off clip would let through is what the game sees.

#include "activity/CustomEvent.h"
#include "activity/GameResult.h"
#include "games/FindLetterGame.h"
#include "games/LetterGameTable.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lettertest {

constexpr double kIntroMs = 1000;
constexpr double kPromptMs = 800;
constexpr double kRightMs = 600;
constexpr double kWrongMs = 400;
constexpr int kFigureFrames = 5;
constexpr int kSlotMarkFrames = 4;

// A child of a timeline over frames first to last (0: to the clip's last frame).
struct Part {
    std::string name;
    std::function<rt::DisplayObjectPtr()> make;
    int first = 1;
    int last = 0;
    double x = 0;
    double y = 0;
};

std::function<rt::DisplayObjectPtr()> clipOf(int frames, std::vector<Part> parts = {});
std::function<rt::DisplayObjectPtr()> textOf(std::string text);
// An 80 × 60 box centred on the clip's origin, so a tap at the origin lands on it.
std::function<rt::DisplayObjectPtr()> box();

// What the package holds beside the plain children.
struct PackageShape {
    int targets = 0;             // target tiles; 0: the row's K
    bool texts = true;           // tiles and targets carry `texts` (pictures need none)
    bool nested = false;         // labels on mc.a.texts; targets' mc of two frames
    bool marks = false;          // the figures hold marks a1 to a5 (mark d has `a` on frame d)
    bool slotMarks = false;      // the right and wrong figures hold mark a<s> on their frame s only
    bool framedPictures = false; // tiles of three frames, an inner `a` on frames 1 and 2
    bool holders = false;        // b1 to b3
    int tileFrames = 4;          // frames of a plain slot tile's own timeline
};

rt::ClipPtr makeGamePackage(const PackageShape& shape);

class LetterGameTest : public ::testing::Test {
protected:
    LetterGameTest();
    ~LetterGameTest() override;

    // The row's package on the stage, set up as the lesson player does before init, and the game
    // started on it with the device size (appScale = height / 750).
    void start(const std::string& rowName, PackageShape shape = {}, double width = 1334, double height = 750);

    // Names in the package.
    rt::ClipPtr clip(const std::string& path) const;
    rt::ClipPtr tile(int i) const { return clip("a" + std::to_string(i)); }
    rt::ClipPtr target(int k) const { return clip("btn_" + std::to_string(k)); }
    std::string text(const std::string& path) const;
    // The label a tile shows (its `texts`, or mc.a.texts on nested tiles).
    std::string label(const rt::ClipPtr& c) const;

    // A tap through the pointer input at the clip's origin, handled at once.
    void tap(const rt::ClipPtr& c);
    void tapAt(double x, double y);
    // Runs until pred holds; fails the test when it never does.
    void runUntil(const std::function<bool()>& pred, double limitMs = 30000);
    // Until the round takes taps: the gate open and no fade running (the gate is open during a
    // fade too, while only the replay button answers).
    void waitForTaps()
    {
        runUntil([&] { return game->acceptsTaps() && rt_.tweens().activeCount() == 0; });
    }

    // The round's target and a slot tile on the board that takes taps (empty when none).
    rt::ClipPtr roundTarget() const { return target(game->round()); }
    rt::ClipPtr tappableTile() const;
    // Waits for the gate, makes `wrong` wrong taps (each waiting out its sound), then finds the
    // target and waits until the next round is laid out or the game has reported.
    void playRound(int wrong = 0);
    void playPass(int wrongPerRound = 0);

    // Sounds started since the mark, in order.
    std::vector<std::string> soundsSince(std::size_t mark) const;
    std::size_t soundMark() const { return started_.size(); }

    bool grey(const rt::ClipPtr& c) const { return !c->filters().empty(); }
    // Objects of the package that someone watches at every frame tick.
    int frameWatchers() const;
    bool pointerOn(const rt::ClipPtr& c) const { return c->mouseEnabled() && c->mouseChildren(); }

    rt::VirtualClock* clock_ = new rt::VirtualClock; // owned by the runtime
    rt::Runtime rt_{std::unique_ptr<rt::Clock>(clock_)};
    rt::ClipPtr root_;
    std::shared_ptr<FindLetterGame> game;
    std::vector<std::vector<GameResult>> reports; // every "write" payload, in order
    std::function<void()> onReport;               // runs inside the "write" handler
    std::function<void()> beforeInit;             // runs on the laid-out package before init

private:
    struct Listener;
    std::unique_ptr<Listener> listener_;
    std::string intro_;
    std::vector<std::string> started_;
};

} // namespace lettertest
