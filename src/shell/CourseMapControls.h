#pragma once
// The switches of the course map that both halves of Main throw: the looks of the lesson
// buttons (plain or lit with its glow), whether they take the pointer, and swiping on or off.
//
// Swiping is on while the stage listens for presses with mouseDownHandler and for releases with
// mouseUpHandler; both are always attached and detached together, through ShellHalf, so that
// every caller names the same two listeners and switching twice changes nothing.

#include "runtime/scene/DisplayObject.h"

#include <memory>

class ShellHalf;

namespace coursemap {

// Lesson button n (1..24) of the course map, a direct child of Main named "a<n>".
std::shared_ptr<rt::DisplayObjectContainer> lessonButton(const rt::DisplayObjectContainer& main, int n);

// Plain: mc_aureole_A shown, mc_aureole_g hidden, the glow mc_aureole hidden and resting on frame 1.
void makePlain(rt::DisplayObjectContainer& button);
// Lit: mc_aureole_A hidden, mc_aureole_g shown, the glow shown and playing from frame 1.
void makeLit(rt::DisplayObjectContainer& button);
void makeAllPlain(const rt::DisplayObjectContainer& main);

// Whether the 24 buttons and their children take presses and clicks.
void setButtonsTakeInput(const rt::DisplayObjectContainer& main, bool on);

void setSwiping(rt::Stage& stage, ShellHalf& shell, bool on);
bool swiping(const rt::Stage& stage, ShellHalf& shell);

} // namespace coursemap
