// The layout of the game packages: what every game package shares, and the exceptions of single
// lessons and games, which follow how each game's art was drawn. The answer tiles and target
// clips are not here: each game places them itself in its init.

#include "player/ItemRouterLayout.h"

#include <optional>

namespace routerlayout {

namespace {

using P = std::optional<rt::Point>;

// The three figures: idle (btn_state_0), right answer (btn_state_1), wrong answer (btn_state_2).
constexpr rt::Point kWrongAt{782.9, 262.25};
constexpr rt::Point kRightAt{621.5, 465.9};
constexpr rt::Point kIdleAt{689.2, 367.15};

struct FigureRow {
    int game, lesson;
    P wrong, right, idle; // empty: the usual place
    // Write both out in every row: a scale left off would default to keep(), which leaves the
    // package's own scale, and not to S.
    Scale onLong, onOrdinary;
};

// Scale S for all three unless a row says otherwise.
const FigureRow kFigures[] = {
    {1, 2, rt::Point{537.05, 324.65}, rt::Point{537.05, 324.7}, rt::Point{537.2, 324.75}, keep(), keep()},
    {1, 10, rt::Point{537.05, 324.65}, rt::Point{537.05, 324.7}, rt::Point{537.2, 324.75}, S(-0.4), S(-0.4)},
    {2, 3, rt::Point{537.05, 324.65}, rt::Point{537.05, 324.7}, rt::Point{537.2, 324.75}, S(-0.4), S(-0.32)},
    {1, 7, rt::Point{725.85, 471.3}, rt::Point{725.85, 471.3}, rt::Point{779.3, 413.85}, S(0.6), S(0.6)},
    {2, 7, rt::Point{779.85, 414.1}, rt::Point{779.3, 413.85}, rt::Point{779.3, 413.85}, S(0.6), S(0.6)},
    {2, 1, rt::Point{24.7, 394.7}, rt::Point{24.7, 394.7}, rt::Point{24.7, 394.7}, keep(), keep()},
    {1, 23, std::nullopt, std::nullopt, rt::Point{353.85, 293.5}, keep(), keep()},
    {1, 13, std::nullopt, rt::Point{621.5, 460.9}, std::nullopt, S(), S()},
    {1, 18, std::nullopt, std::nullopt, rt::Point{688.2, 367.15}, S(), S()},
    {2, 16, rt::Point{689.2, 367.15}, rt::Point{689.2, 367.15}, std::nullopt, S(), S()},
    {2, 17, std::nullopt, rt::Point{678.7, 421.35}, std::nullopt, S(), S()},
    {2, 22, std::nullopt, rt::Point{620.6, 465.9}, std::nullopt, S(), S()},
};

// btn_bj, the clip at the bottom centre: usually at (674.4, 684), scale S.
constexpr rt::Point kBottomAt{674.4, 684};

// An exception for btn_bj in one game of one lesson. A game without a row here gets kBottomAt.
struct BottomRow {
    int game, lesson;
    // False means that no placement is made at all, so the clip keeps the position and scale its
    // package gives it; the two points are then unread.
    bool placed;
    rt::Point onLong, onOrdinary;
};

// addBottom() stops at the first match, so a second row for the same game and lesson would have no
// effect.
const BottomRow kBottom[] = {
    {1, 2, false, {}, {}},
    {1, 6, false, {}, {}},
    {1, 8, false, {}, {}},
    {1, 10, false, {}, {}},
    {1, 17, false, {}, {}},
    {2, 1, false, {}, {}},
    {2, 2, false, {}, {}},
    {2, 3, false, {}, {}},
    {2, 17, false, {}, {}},
    {1, 1, true, {678.4, 684}, {678.4, 684}},
    {1, 7, true, {654.3, 684.25}, {654.3, 684.25}},
    {2, 7, true, {654.3, 684.25}, {654.3, 684.25}},
    {2, 4, true, {674.4, 684}, {678.4, 684}},
};

// map, the full-width background: usually at (673.5, 378.55).
constexpr rt::Point kMapAt{673.5, 378.55};

// Unlike the other tables, this one has one row per lesson with a column for each game.
struct MapRow {
    int lesson;
    P game1, game2; // empty: the usual place
};

// An empty column falls back to kMapAt: game 2 of lesson 10 stands at (673.5, 378.55), while its
// game 1 stands at (672.15, 374.35).
const MapRow kMaps[] = {
    {2, rt::Point{667.25, 374.4}, rt::Point{667.25, 374.4}},
    {3, rt::Point{672.15, 374.35}, rt::Point{672.15, 374.35}},
    {6, rt::Point{680.05, 382.25}, rt::Point{680.05, 382.25}},
    {7, rt::Point{664.85, 375.65}, rt::Point{666.05, 376.95}},
    {10, rt::Point{672.15, 374.35}, std::nullopt},
    {16, rt::Point{682.2, 374.8}, rt::Point{682.2, 374.8}},
    {20, rt::Point{673.95, 377.75}, std::nullopt},
    {21, rt::Point{673.95, 377.75}, rt::Point{673.95, 377.75}},
    {22, rt::Point{673.95, 378.55}, rt::Point{673.95, 378.55}},
    {23, rt::Point{673.95, 378.55}, rt::Point{673.95, 378.55}},
    {24, rt::Point{673.95, 378.55}, rt::Point{673.95, 378.55}},
};

// Clips that only single lessons have: the holders and letter boxes the games read, and art.
struct SingleRow {
    int game, lesson;
    Placement placement;
};

// A game may have several rows here, and gameLayout() takes every match: game 2 of lesson 16 gets
// b1, b2 and btn_b.
const SingleRow kSingles[] = {
    {1, 8, {"map1", rt::Point{826.3, 115.5}, S(0.05)}}, {2, 3, {"map1", rt::Point{672.15, 374.35}, S(0.05)}},
    {1, 16, {"b1", rt::Point{655.9, 543.4}, S()}},      {2, 16, {"b1", rt::Point{655.9, 543.4}, S()}},
    {1, 16, {"b2", rt::Point{693.9, 543.4}, S()}},      {2, 16, {"b2", rt::Point{693.9, 543.4}, S()}},
    {1, 16, {"btn_b", rt::Point{674.9, 541.25}, S()}},  {2, 16, {"btn_b", rt::Point{674.9, 541.25}, S()}},
    {1, 22, {"btn", rt::Point{667.15, 524.75}, S()}},   {1, 23, {"btn", rt::Point{667.15, 524.75}, S()}},
    {2, 1, {"b1", rt::Point{581.25, 255.6}, keep()}},   {2, 1, {"b2", rt::Point{622.9, 196.65}, keep()}},
    {2, 1, {"b3", rt::Point{659.25, 260.1}, keep()}},   {2, 1, {"btn_m", rt::Point{613.65, 232.65}, S()}},
};

void addFigures(std::vector<Placement>& rows, int lesson, int game)
{
    const FigureRow* row = nullptr;
    // The search runs to the end, so of two rows for the same game and lesson the last would win;
    // the table has one row for each pair.
    for (const auto& f : kFigures)
        if (f.game == game && f.lesson == lesson)
            row = &f;
    // Declared outside the if because row may point to it, and the lambda below reads it through
    // that pointer.
    const FigureRow usual{game, lesson, std::nullopt, std::nullopt, std::nullopt, S(), S()};
    if (!row)
        row = &usual;
    const auto figure = [&](const char* name, const P& at, rt::Point usualAt) {
        // Position and scale go in as separate rows, which place() applies to the same child one
        // after the other. The position row uses keep() so that it leaves the scale to the rows
        // that follow.
        rows.push_back({name, at.value_or(usualAt), keep()});
        // Equal scales need one row for both screens. For game 2 of lesson 3 they differ, so each
        // figure gets three rows, of which two hold on a given screen.
        if (row->onLong == row->onOrdinary) {
            rows.push_back({name, std::nullopt, row->onLong});
        } else {
            rows.push_back({name, std::nullopt, row->onLong, Screen::Long});
            rows.push_back({name, std::nullopt, row->onOrdinary, Screen::Ordinary});
        }
    };
    figure("btn_state_2", row->wrong, kWrongAt);
    figure("btn_state_1", row->right, kRightAt);
    figure("btn_state_0", row->idle, kIdleAt);
}

void addBottom(std::vector<Placement>& rows, int lesson, int game)
{
    for (const auto& b : kBottom) {
        if (b.game != game || b.lesson != lesson)
            continue;
        // Leaves the function, not just the loop; otherwise the usual row at the end would place
        // the clip after all.
        if (!b.placed)
            return;
        // Game 2 of lesson 4 takes the other branch: design x is 674.4 on a long screen and 678.4
        // on an ordinary one.
        if (b.onLong == b.onOrdinary) {
            rows.push_back({"btn_bj", b.onLong, S()});
        } else {
            rows.push_back({"btn_bj", b.onLong, S(), Screen::Long});
            rows.push_back({"btn_bj", b.onOrdinary, S(), Screen::Ordinary});
        }
        return;
    }
    rows.push_back({"btn_bj", kBottomAt, S()});
}

void addMap(std::vector<Placement>& rows, int lesson, int game)
{
    P at = kMapAt;
    // A matching row can still have an empty column, hence the second fallback to kMapAt. Any game
    // number other than 1 reads the game2 column.
    for (const auto& m : kMaps)
        if (m.lesson == lesson)
            at = (game == 1 ? m.game1 : m.game2).value_or(kMapAt);
    // Lessons 1 to 3 add 0.02 and later ones 0.05, so lesson 4 gets a scale of (S2 + 0.05, S +
    // 0.05).
    rows.push_back({"map", at, background(lesson <= 3 ? 0.02 : 0.05)});
}

} // namespace

std::vector<Placement> gameLayout(int lesson, int game)
{
    // Order matters in this list: place() works through it from the top, so a later row overrides
    // an earlier one for the same child.
    std::vector<Placement> rows{
        {"btn_Sound", rt::Point{100, 75.6}, S()},
        {"mc_text", rt::Point{63.6, 114.55}, S()},
    };
    addFigures(rows, lesson, game);
    addBottom(rows, lesson, game);
    addMap(rows, lesson, game);
    // The single clips come last. None of them shares a name with a clip placed above; map1 is a
    // different child from map.
    for (const auto& s : kSingles)
        if (s.game == game && s.lesson == lesson)
            rows.push_back(s.placement);
    return rows;
}

} // namespace routerlayout
