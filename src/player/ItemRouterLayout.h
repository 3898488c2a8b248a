#pragma once
// The layout of activity packages as data. A package is shown unscaled at the screen's origin;
// the router then places the named children its step's table lists, once, before the package is
// drawn: a design point (x, y) lands at (x W / 1334, y H / 750), a scale is appScale (S) plus or
// minus a constant, and a full-width background gets (S2 + c, S + c). Whatever no row names
// keeps what the package gives it. Long and ordinary screens share one table; the few values
// that differ are rows marked for one screen.

#include "shell/ScreenLayout.h"

#include <optional>
#include <string>
#include <vector>

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
} // namespace rt
struct MainFields;

namespace routerlayout {

enum class Screen { Both, Long, Ordinary };

struct Scale {
    enum class Kind {
        Keep,       // the package's own scale stays
        Uniform,    // S + plus on both axes
        Background, // S2 + plus by S + plus
    };
    Kind kind = Kind::Keep;
    double plus = 0;

    bool operator==(const Scale&) const = default;
};

constexpr Scale keep() { return {}; }
constexpr Scale S(double plus = 0) { return {Scale::Kind::Uniform, plus}; }
constexpr Scale background(double plus) { return {Scale::Kind::Background, plus}; }

struct Placement {
    std::string child;           // instance name of a child of the package root
    std::optional<rt::Point> at; // design units; empty keeps the package's position
    Scale scale;
    Screen screen = Screen::Both;
    bool screenUnits = false; // `at` is taken as screen units, not mapped from the design space
};

// The screen model of the lesson player's fields: W, H (deviceSize), S, S2, the long-screen flag.
layout::ScreenModel screenOf(const MainFields& fields);

// Places the rows that hold on this screen on root's children. A child the package lacks is
// written to the debug log and skipped; the package is shown all the same.
void place(rt::DisplayObjectContainer& root, const std::vector<Placement>& rows, const layout::ScreenModel& screen);

// Recognition: the letter package's `mc_wo`; the panel itself goes by placePanel().
std::vector<Placement> recognitionLayout();
// Every writing package of lessons 1 to 15.
std::vector<Placement> writingLayout();
// The review package of a lesson: the common children, and the lesson's item clips (none after 15).
std::vector<Placement> reviewLayout(int lesson);
// The game package of a lesson and game (1 or 2): the common clips, the figures, `btn_bj`, `map`
// and the clips of single lessons.
std::vector<Placement> gameLayout(int lesson, int game);

// The recognition panel maps its design-unit tiles onto the whole screen: scale (S2, S), at the
// screen's origin.
void placePanel(rt::DisplayObject& panel, const layout::ScreenModel& screen);

} // namespace routerlayout
