/*
 * Holds the writing items as constant rows, finds a row by class name or by lesson and item, and
 * checks that a row is sound. The rows are built on the first call of tracerRows(), and both
 * lookups scan that one list in order and return a pointer into it, or null. The check stands
 * apart from the lookups: neither runs it, so a caller that wants a bad row reported has to ask
 * for it.
 */
#include "tracing/TracerTable.h"

#include <initializer_list>

namespace {

// Names for the two flags that end each row() call. Both are plain bools, so swapping them would
// still compile; the order is guarded first, then endSound.
constexpr bool kGuarded = true;
constexpr bool kOpen = false; // no turn zone, off-path moves change nothing
constexpr bool kEndSound = true;
constexpr bool kQuiet = false;

// The ends are cumulative counts, not stroke lengths: {6, 10} gives stroke 1 the checkpoints 0 to
// 5 and stroke 2 the checkpoints 6 to 9. The name and letter are kept as views, so they must
// outlive the row, as string literals do.
TracerRow row(int lesson, int item, std::string_view name, std::string_view letter, std::initializer_list<int> ends,
              bool guarded, bool endSound)
{
    TracerRow r;
    r.lesson = lesson;
    r.item = item;
    r.name = name;
    r.letter = letter;
    r.plan.strokeEnds = ends;
    r.plan.guarded = guarded;
    r.plan.endSound = endSound;
    return r;
}

// Takes the row by value and returns the changed copy, so that it can wrap a row() call inside the
// table. Strokes count from 1 here.
TracerRow withStillGuides(TracerRow r, std::initializer_list<int> strokes)
{
    r.plan.stillGuides = strokes;
    return r;
}

// Both ends are inclusive: 0, 1 means the two checkpoints 0 and 1.
TracerRow withSetupMarkers(TracerRow r, int from, int to)
{
    r.plan.setupMarkers = MarkerRange{from, to};
    return r;
}

// The lookup by lesson and item compares the numbers written in each row, not its position, so a
// new row needs its own pair and its own class name.
std::vector<TracerRow> makeRows()
{
    return {
        row(1, 1, "strokes", "a", {6, 10}, kGuarded, kQuiet),
        row(1, 2, "strokes_o", "o", {9}, kGuarded, kQuiet),
        row(1, 3, "strokes_e", "e", {33}, kGuarded, kEndSound),

        row(2, 1, "strokesi", "i", {4, 5}, kGuarded, kQuiet),
        row(2, 2, "strokeu", "u", {6, 11}, kGuarded, kQuiet),
        withStillGuides(row(2, 3, "strokeü", "ü", {6, 10, 11, 12}, kGuarded, kEndSound), {3, 4}),

        row(3, 1, "strokes_3_1", "", {4}, kOpen, kQuiet),
        row(3, 2, "strokes_3_2", "", {2}, kOpen, kQuiet),
        row(3, 3, "strokes_3_3", "", {4}, kGuarded, kQuiet),
        row(3, 4, "strokes_3_4", "", {2}, kOpen, kEndSound),

        row(4, 1, "Strokes_b", "b", {5, 11}, kGuarded, kQuiet),
        row(4, 2, "Strokes_p", "p", {5, 12}, kGuarded, kQuiet),
        row(4, 3, "Strokes_m", "m", {4, 9, 14}, kGuarded, kQuiet),
        row(4, 4, "Strokes_f", "f", {6, 8}, kGuarded, kEndSound),

        row(5, 1, "strokesd", "d", {4, 7}, kGuarded, kQuiet),
        row(5, 2, "strokest", "t", {4, 6}, kGuarded, kQuiet),
        row(5, 3, "strokesn", "n", {3, 7}, kGuarded, kQuiet),
        row(5, 4, "strokesl", "l", {4}, kOpen, kEndSound),

        row(6, 1, "strokesg", "g", {4, 9}, kGuarded, kQuiet),
        row(6, 2, "strokesk", "k", {4, 6, 8}, kGuarded, kQuiet),
        row(6, 3, "strokesh", "h", {4, 8}, kGuarded, kEndSound),

        row(7, 1, "strokesj", "j", {4, 5}, kGuarded, kQuiet),
        row(7, 2, "strokesq", "q", {5, 9}, kGuarded, kQuiet),
        row(7, 3, "strokesx", "x", {4, 8}, kGuarded, kEndSound),

        withSetupMarkers(row(8, 1, "strokesz", "z", {9}, kGuarded, kQuiet), 0, 1),
        withSetupMarkers(row(8, 2, "strokesc", "c", {6}, kGuarded, kQuiet), 0, 1),
        withSetupMarkers(row(8, 3, "strokess", "s", {7}, kGuarded, kEndSound), 0, 1),

        row(9, 1, "strokeszh", "zh", {9, 14, 18}, kGuarded, kQuiet),
        row(9, 2, "strokesch", "ch", {4, 8, 12}, kGuarded, kQuiet),
        row(9, 3, "strokessh", "sh", {6, 10, 14}, kGuarded, kQuiet),
        row(9, 4, "strokesr", "r", {4, 6}, kGuarded, kEndSound),

        row(10, 1, "strokesy", "y", {3, 7}, kGuarded, kQuiet),
        row(10, 2, "strokesw", "w", {7, 13}, kGuarded, kEndSound),

        row(11, 1, "strokesai", "ai", {6, 10, 13, 14}, kGuarded, kQuiet),
        row(11, 2, "strokesei", "ei", {10, 13, 14}, kGuarded, kQuiet),
        row(11, 3, "strokesui", "ui", {5, 8, 11, 12}, kGuarded, kEndSound),

        row(12, 1, "strokesao", "ao", {5, 8, 14}, kGuarded, kQuiet),
        row(12, 2, "strokesou", "ou", {6, 10, 13}, kGuarded, kQuiet),
        row(12, 3, "strokesiu", "iu", {4, 5, 10, 14}, kGuarded, kEndSound),

        row(13, 1, "strokesie", "ie", {3, 4, 15}, kGuarded, kQuiet),
        row(13, 2, "strokesue", "üe", {5, 8, 9, 10, 20}, kGuarded, kQuiet),
        row(13, 3, "strokeser", "er", {10, 13, 15}, kGuarded, kEndSound),

        row(14, 1, "strokesan", "an", {5, 8, 11, 16}, kGuarded, kQuiet),
        row(14, 2, "strokesen", "en", {11, 14, 19}, kGuarded, kQuiet),
        row(14, 3, "strokesin", "in", {4, 5, 9, 15}, kGuarded, kQuiet),
        row(14, 4, "strokesun", "un", {5, 8, 11, 15}, kGuarded, kQuiet),
        row(14, 5, "strokesve", "ün", {5, 8, 9, 10, 14, 19}, kGuarded, kEndSound),

        row(15, 1, "strokesang", "ang", {5, 8, 11, 16, 20, 25}, kGuarded, kQuiet),
        row(15, 2, "strokeseng", "eng", {11, 14, 19, 23, 28}, kGuarded, kQuiet),
        row(15, 3, "strokesing", "ing", {4, 5, 9, 15, 19, 24}, kGuarded, kQuiet),
        row(15, 4, "strokesong", "ong", {6, 9, 13, 17, 22}, kGuarded, kEndSound),
    };
}

} // namespace

const std::vector<TracerRow>& tracerRows()
{
    // A function-local static is initialised once, even with several threads calling, and is never
    // changed afterwards. That keeps the pointers returned by the lookups valid until the
    // program's static objects are destroyed.
    static const std::vector<TracerRow> rows = makeRows();
    return rows;
}

// The match is exact and case-sensitive: "Strokes_b" is found, "strokes_b" is not. Were a name
// used twice, the first row would win.
const TracerRow* findTracerRow(std::string_view name)
{
    for (const TracerRow& r : tracerRows())
        if (r.name == name)
            return &r;
    return nullptr;
}

const TracerRow* findTracerRow(int lesson, int item)
{
    for (const TracerRow& r : tracerRows())
        if (r.lesson == lesson && r.item == item)
            return &r;
    return nullptr;
}

// Returns the first problem found, so the order of the checks matters: the later ones rely on a
// non-empty list of ends that rises.
std::string tracerRowProblem(const TracerRow& row)
{
    const std::string where = "writing item " + std::string(row.name) + ": ";
    const TracerPlan& s = row.plan;
    // Without a name the usual prefix would identify nothing, so this message gives the lesson and
    // item instead.
    if (row.name.empty())
        return "writing item of lesson " + std::to_string(row.lesson) + ", item " + std::to_string(row.item) +
               ": no class name";
    if (s.strokeEnds.empty() || s.strokeEnds.size() > 6)
        return where + "strokeEnds: 1 to 6 strokes, not " + std::to_string(s.strokeEnds.size());
    // Starting from 0 forces the first end to be at least 1, and the strict rise gives every
    // stroke at least one checkpoint. {4, 5} passes, its second stroke being checkpoint 4 alone;
    // {4, 4} is refused with "4 after 4".
    int before = 0;
    for (int end : s.strokeEnds) {
        if (end <= before)
            return where + "strokeEnds: counts must rise (" + std::to_string(end) + " after " + std::to_string(before) +
                   ")";
        before = end;
    }
    // The rule runs one way only: a one-stroke item may still be guarded, as "strokes_o" is.
    if (!s.guarded && s.strokeCount() != 1)
        return where + "guarded: only one-stroke items go without the turn zone";
    for (int k : s.stillGuides)
        if (k < 2 || k > s.strokeCount())
            return where + "stillGuides: stroke " + std::to_string(k) + " is not one of strokes 2 to " +
                   std::to_string(s.strokeCount());
    if (s.setupMarkers) {
        const MarkerRange m = *s.setupMarkers;
        // The upper end is inclusive, so it must stay below the count: with 9 checkpoints the
        // highest valid value is 8.
        if (m.from < 0 || m.to < m.from || m.to >= s.checkpointCount())
            return where + "setupMarkers: " + std::to_string(m.from) + " to " + std::to_string(m.to) +
                   " is not a range of checkpoints 0 to " + std::to_string(s.checkpointCount() - 1);
    }
    return {};
}
