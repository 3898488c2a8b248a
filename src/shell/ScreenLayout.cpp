/*
 * Computes screen scales and the design coordinates of lessons and placed instances from the
 * tables in the header.
 */
#include "shell/ScreenLayout.h"

#include <algorithm>
#include <cstring>

namespace layout {

ScreenModel ScreenModel::fromFullScreen(double width, double height)
{
    ScreenModel m;
    m.W = std::max(width, height);
    m.H = std::min(width, height);
    m.S = m.H / kDesignHeight;
    m.S2 = m.W / kDesignWidth;
    // Compared as W * 750 > 1334 * H so that a screen of exactly the design ratio is ordinary.
    m.longScreen = m.W * kDesignHeight > kDesignWidth * m.H;
    return m;
}

bool scaleFor(ScaleKind kind, const ScreenModel& m, Scale* out)
{
    switch (kind) {
    case ScaleKind::Element: *out = {m.S, m.S}; return true;
    case ScaleKind::FullWidth: *out = {m.S2, m.S}; return true;
    case ScaleKind::Backdrop: *out = {m.S2 + 0.05, m.S + 0.05}; return true;
    case ScaleKind::Untouched: break;
    }
    return false;
}

double designXOnPage(int lesson, int shown)
{
    // Lessons count from 1: lesson 0 would give column -1, and the cast would turn that into a
    // huge index.
    const Slot& slot = kSlots[static_cast<std::size_t>(columnOf(lesson))];
    const int page = pageOf(lesson);
    if (page == shown)
        return slot.shownX;
    // Lesson 6 is on page 1, column 1: its x is 324.45 with page 1 shown, -981.55 with page 2 and
    // 2136.45 with page 0.
    return page < shown ? slot.leftX : slot.rightX;
}

const Placement* placementOf(const char* path)
{
    for (const Placement& p : kPlacements)
        if (std::strcmp(p.path, path) == 0)
            return &p;
    return nullptr;
}

} // namespace layout
