// Placement of activity packages, and the tables of the recognition, writing and review steps.
// The game tables are in ItemRouterGameLayout.cpp.

#include "player/ItemRouterLayout.h"

#include "player/ConsolidationRows.h"
#include "runtime/base/Trace.h"
#include "runtime/scene/DisplayObject.h"
#include "shell/MainFields.h"

namespace routerlayout {

layout::ScreenModel screenOf(const MainFields& fields)
{
    layout::ScreenModel m;
    m.W = fields.deviceSize.width;
    m.H = fields.deviceSize.height;
    m.S = fields.appScale;
    m.S2 = fields.appScale2;
    m.longScreen = fields.Fullscreen_cellphone;
    return m;
}

namespace {

bool holds(Screen s, const layout::ScreenModel& screen)
{
    return s == Screen::Both || (s == Screen::Long) == screen.longScreen;
}

void applyScale(rt::DisplayObject& o, const Scale& scale, const layout::ScreenModel& screen)
{
    switch (scale.kind) {
    case Scale::Kind::Keep: return;
    case Scale::Kind::Uniform:
        o.setScaleX(screen.S + scale.plus);
        o.setScaleY(screen.S + scale.plus);
        return;
    case Scale::Kind::Background:
        o.setScaleX(screen.S2 + scale.plus);
        o.setScaleY(screen.S + scale.plus);
        return;
    }
}

} // namespace

void place(rt::DisplayObjectContainer& root, const std::vector<Placement>& rows, const layout::ScreenModel& screen)
{
    for (const Placement& row : rows) {
        if (!holds(row.screen, screen))
            continue;
        const auto child = root.getChildByName(row.child);
        if (!child) {
            rt::trace("layout: the package has no \"" + row.child + "\"");
            continue;
        }
        if (row.at) {
            child->setX(row.screenUnits ? row.at->x : screen.mapX(row.at->x));
            child->setY(row.screenUnits ? row.at->y : screen.mapY(row.at->y));
        }
        applyScale(*child, row.scale, screen);
    }
}

void placePanel(rt::DisplayObject& panel, const layout::ScreenModel& screen)
{
    panel.setScaleX(screen.S2);
    panel.setScaleY(screen.S);
}

std::vector<Placement> recognitionLayout()
{
    return {
        // On a long screen the letters stand a fixed 150 pixels in from the left, whatever the
        // device; an ordinary screen keeps the package's own place.
        {"mc_wo", rt::Point{150, 0}, keep(), Screen::Long, true},
        {"mc_wo", std::nullopt, S()},
    };
}

std::vector<Placement> writingLayout()
{
    return {
        {"write", rt::Point{666.55, 374.4}, S()},
        {"mc_strokes", rt::Point{-232.6, 319.55}, S(), Screen::Long},
        {"mc_strokes", rt::Point{-382.6, 319.55}, S(), Screen::Ordinary},
        {"map", std::nullopt, background(0.02)},
    };
}

namespace {

// Where a lesson's review items stand, all on one point, one over another.
struct ItemPoint {
    int lesson;
    rt::Point at;
};

constexpr ItemPoint kItemPoints[] = {
    {1, {655, 335}},    {2, {668.5, 334}},  {3, {655, 334}},    {4, {668.5, 335}},  {5, {667.5, 334}},
    {6, {669.5, 335}},  {7, {669.5, 335}},  {8, {669.5, 335}},  {9, {669.5, 335}},  {10, {669.5, 335}},
    {11, {669.5, 335}}, {12, {669.5, 335}}, {13, {668.5, 335}}, {14, {668.5, 335}}, {15, {660, 335}},
};

// Lesson 1's third item sits a hair off the other two, as its package was drawn.
constexpr rt::Point kLesson1ThirdItem{654.9, 335.15};

} // namespace

std::vector<Placement> reviewLayout(int lesson)
{
    std::vector<Placement> rows{
        {"btn_xians", rt::Point{104.5, 63.5}, S()},   {"solidify_text", rt::Point{79.85, 52.55}, S()},
        {"btn_schedule", rt::Point{664.5, 667}, S()}, {"btn_read", rt::Point{777, 70.5}, S()},
        {"btn_recur", rt::Point{949, 71}, S()},       {"map", std::nullopt, background(0.02)},
    };
    const ConsolidationRow* review = consolidationRowOf(lesson);
    if (!review)
        return rows;
    for (const ItemPoint& p : kItemPoints) {
        if (p.lesson != lesson)
            continue;
        for (const std::string& clip : review->clips) {
            const bool offset = lesson == 1 && clip == "mc_e3";
            rows.push_back({clip, offset ? kLesson1ThirdItem : p.at, S()});
        }
    }
    return rows;
}

} // namespace routerlayout
