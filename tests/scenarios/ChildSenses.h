#pragma once
// What a scripted child perceives of the app and how it touches it: the voices it hears (by
// sound name, with when they started and how long they last, read from the package), what each
// voice says (the course's own voice texts stand in for the child's ear), what is shown on the
// screen, and taps, presses, moves and drags in stage pixels, delivered as a finger would.

#include "app/AppHost.h"
#include "runtime/scene/DisplayObject.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace scenario {

struct HeardSound {
    std::string name;
    double at = 0;       // virtual ms when it started
    double endedAt = -1; // when it played to its end or was stopped; -1 while it plays
    std::uint64_t channel = 0;
    bool over() const { return endedAt >= 0; }
};

class ChildSenses {
public:
    explicit ChildSenses(app::AppHost& host);

    app::AppHost& host() { return host_; }
    rt::Runtime& runtime() { return host_.runtime(); }
    double now() const { return host_.runtime().now(); }

    // --- ears ---
    const std::vector<HeardSound>& heard() const { return *heard_; }
    // What a voice says ("bō" as its text: "b"); empty for a sound that says nothing known.
    std::string says(const std::string& soundName) const;
    // A text some voice of the course says: a letter, final or syllable the child knows.
    bool knowsLetter(const std::string& text) const { return known_.count(text) != 0; }
    // The latest voice that says something, started at or after `since`; null when none.
    // (Pointers stay good until the next sound starts.)
    const HeardSound* lastVoiceSince(double since) const;

    // --- eyes ---
    // An object by dotted path from Main; null when absent.
    rt::DisplayObjectPtr find(const std::string& path) const;
    // On the display list with it and every ancestor visible.
    static bool shown(const rt::DisplayObject& o);
    bool shown(const std::string& path) const;
    // The package root shown by the activity loader (story, letter, writing, review or game).
    std::shared_ptr<rt::DisplayObjectContainer> board() const;
    // Main's unnamed clip that holds letter tiles with a `typeface` each: the recognition panel.
    std::shared_ptr<rt::DisplayObjectContainer> recognitionPanel() const;
    // A story package on screen, playing its `mc_wo`, outside the loader.
    bool storyShown() const;

    // Whether a tap at `at` would land on `o` (on it or inside it, topmost there, on the screen).
    bool tapReaches(const rt::DisplayObject& o, rt::Point at) const;

    // --- hands (stage pixels) ---
    static rt::Point middleOf(const rt::DisplayObject& o);
    void tap(rt::Point at);
    void tap(const rt::DisplayObject& o) { tap(middleOf(o)); }
    void press(rt::Point at, int finger = 0);
    void move(rt::Point at, int finger = 0);
    void release(rt::Point at, int finger = 0);
    // Press, moves a frame apart, holding over `to` until `taken` holds (at most a second).
    void dragTo(rt::Point from, rt::Point to, int finger, const std::function<bool()>& taken);

    // Writes every input from now on as lines of a headless runner script (waits, presses, moves
    // and releases on a 1334 x 750 screen), so that the session can be played again by the runner.
    void recordScript(std::vector<std::string>* lines);

    // Lets virtual time run; returns false when `pred` did not hold within `limitMs`.
    bool waitFor(const std::function<bool()>& pred, double limitMs);
    void wait(double ms);

private:
    void deliver(rt::PointerInput::Kind kind, rt::Point at, int finger);

    app::AppHost& host_;
    std::shared_ptr<std::vector<HeardSound>> heard_;
    std::map<std::string, std::string> voiceTexts_;
    std::set<std::string> known_;
    std::vector<std::string>* script_ = nullptr;
    double scriptTime_ = 0;
};

} // namespace scenario
