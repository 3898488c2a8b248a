#pragma once
// The design space (1334 x 750 landscape units) and how it lands on the device.
//
// W and H are the larger and the smaller side of the full-screen size, whatever the orientation.
// A design point (x, y) lands at (x * W / 1334, y * H / 750) in its parent's space, without
// dividing out the parent's own scale. Sizes follow the height: elements scale by S = H / 750,
// full-width backgrounds by (S2, S) with S2 = W / 1334, and the backdrops of dialogs and of the
// login screen and cover by (S2 + 0.05, S + 0.05), slightly oversized so no edge shows.
//
// Also here: the slot table of the course map and the table of the app package's instances that
// the layout pass places. Both are plain data, so a test can read the numbers back.

#include "runtime/base/Geometry.h"

#include <array>

namespace layout {

constexpr double kDesignWidth = 1334;
constexpr double kDesignHeight = 750;

struct ScreenModel {
    double W = 0;            // device width in pixels (the larger side)
    double H = 0;            // device height in pixels (the smaller side)
    double S = 0;            // appScale
    double S2 = 0;           // appScale2
    bool longScreen = false; // W / H exceeds 1334 / 750

    static ScreenModel fromFullScreen(double width, double height);

    double mapX(double designX) const { return designX * W / kDesignWidth; }
    double mapY(double designY) const { return designY * H / kDesignHeight; }
};

enum class ScaleKind {
    Untouched, // the package's own scale stays
    Element,   // (S, S)
    FullWidth, // (S2, S)
    Backdrop,  // (S2 + 0.05, S + 0.05)
};

struct Scale {
    double x = 1, y = 1;
};
// The scale of a kind under a model; Untouched gives no value (the caller keeps what it has).
bool scaleFor(ScaleKind kind, const ScreenModel& m, Scale* out);

// The course map: six pages of four lessons. Page of lesson n is (n - 1) div 4, its column
// (n - 1) mod 4. Only x changes between pages.
constexpr int kLessons = 24;
constexpr int kPages = 6;
constexpr int kPerPage = 4;

struct Slot {
    double y;
    double shownX; // on the page in view
    double leftX;  // on every page left of the one in view
    double rightX; // on every page right of it
};

// Lessons wait stacked off the left edge 1306 units left of their shown place and off the right
// edge 1812 units right of it.
constexpr std::array<Slot, kPerPage> kSlots{{
    {68.05, -25.3, -25.3 - 1306, 1386.7 + 400},
    {265.05, 324.45, 324.45 - 1306, 1736.45 + 400},
    {8.1, 581.95, 581.95 - 1306, 1993.95 + 400},
    {306.4, 841.1, 841.1 - 1306, 2253.1 + 400},
}};

constexpr int pageOf(int lesson) { return (lesson - 1) / kPerPage; }
constexpr int columnOf(int lesson) { return (lesson - 1) % kPerPage; } // 0-based

// The design x of lesson n when page `shown` is in view.
double designXOnPage(int lesson, int shown);

// One placed instance: a dotted path under Main, a design point and a scale kind.
struct Placement {
    const char* path;
    double x, y;
    ScaleKind scale;
};

// Everything the layout pass places besides the lesson buttons, in the order it places them.
// The login screen container btn_register itself stays as the package has it.
constexpr std::array<Placement, 23> kPlacements{{
    {"mc_reminder", 667, 403.9, ScaleKind::Element},
    {"mc_reminder.map", -667, -403.85, ScaleKind::Backdrop},
    {"mc_activate", 596.35, 346.7, ScaleKind::Element},
    {"mc_activate.btn3", 70.55, 48.2, ScaleKind::Untouched},
    {"mc_activate.btn2", 1059.4, -331.6, ScaleKind::Untouched},
    {"mc_activate.btn1", 70.65, 28.3, ScaleKind::Backdrop},
    {"btn_register.btn_1", 39, 19, ScaleKind::Element},
    {"btn_register.btn_2", 39, 250, ScaleKind::Element},
    {"btn_register.btn_3", 399, 112, ScaleKind::Element},
    {"btn_register.btn_4", 587, 169, ScaleKind::Element},
    {"btn_register.btn_5", 833, 0, ScaleKind::Element},
    {"btn_register.btn_6", 26, 403, ScaleKind::Element},
    {"btn_register.btn_7", 10, 348, ScaleKind::Element},
    {"btn_register.btn_8", 984, 289, ScaleKind::Element},
    {"btn_register.btn_9", 539, 634, ScaleKind::Element},
    {"btn_register.btn_tourist", 672.4, 665.4, ScaleKind::Element},
    {"btn_register.bj", 667, 375, ScaleKind::Backdrop},
    {"bj_mc", 0, 0, ScaleKind::FullWidth},
    {"bj_mc_Mc", 0, 575, ScaleKind::Element},
    {"mc_Logo", 129.6, 70.05, ScaleKind::Element},
    {"mc_update", 184.6, 107.45, ScaleKind::Element},
    {"btn_2", 920, 60, ScaleKind::Element},
    {"btn_3", 1105.5, 60, ScaleKind::Element},
}};

// The settings panel is placed when it opens, its backdrop `map` at the negated point inside it.
constexpr Placement kSettingsPanel{"McUserSettings", 684, 440.95, ScaleKind::Element};

// The placement of a path in the table above; empty when it has none.
const Placement* placementOf(const char* path);

} // namespace layout
