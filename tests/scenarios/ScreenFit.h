#pragma once
// Where things lie on the screen, read from the display tree: what a child could tap now, which
// of those lie on one another, where the lettering of a text field ends up, and a picture of the
// screen. The tests of how the course fits a screen are built on it.

#include "ChildSenses.h"

#include "runtime/scene/DisplayObject.h"
#include "runtime/scene/Graphics.h"

#include <string>
#include <vector>

namespace scenario {

struct Tappable {
    rt::DisplayObjectPtr object;
    std::string name; // instance names from Main down, the runner's @step, @panel, ... for packages
    rt::Rect bounds;  // on the screen, cut to it
};

// Whether the object listens for a press, a release, a click or a touch (a move alone is no tap).
bool listensForTaps(const rt::DisplayObject& o);

// The objects that take a tap now: shown, listening for taps, their own pointer on and every
// container above letting the pointer through, with a part on the screen where a tap lands on
// them (nothing above takes it first). What a dialog covers is therefore not among them.
std::vector<Tappable> tappables(ChildSenses& senses);

// Every two of them, neither inside the other, whose bounds overlap by more than `slack` pixels
// both ways: "btn_read and btn_recur overlap by 32 x 72 px".
std::vector<std::string> overlapsOf(const std::vector<Tappable>& tappables, double slack = 0.5);

// How far the bounds of a and b overlap, as a rectangle (empty when they do not).
rt::Rect overlapOf(const rt::Rect& a, const rt::Rect& b);

// The name of an object as overlapsOf and the problems of the fit tests write it.
std::string nameOf(ChildSenses& senses, const rt::DisplayObject& o);

// Where the lettering of a text field is drawn, in stage pixels: its glyphs' ink, cut to the
// field's box. Empty for a field that draws nothing.
rt::Rect inkOnStage(const rt::TextField& field);

// A text of the story on the screen whose lettering reaches `px` pixels beyond the screen's left
// or right side.
struct TextBeyond {
    std::string text;
    std::string side; // "left" or "right"
    double px = 0;
};
// Every such text, shown and not faded out; empty when no story shows.
std::vector<TextBeyond> storyTextsBeyondSides(ChildSenses& senses);

// A PNG of the screen as it is now.
bool writeShot(app::AppHost& host, const std::string& file);

} // namespace scenario
