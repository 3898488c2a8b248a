/*
 * Maps a lesson and an item or game number to the row name that the activity registry uses as its
 * key. Tracer names are regrouped once from the tracer table, while review and game names are
 * composed from the numbers. Numbers outside the valid range give an empty result, which the
 * router takes as a package without an activity.
 */
#include "player/ItemRouterTables.h"

#include "tracing/TracerTable.h"

#include <array>

namespace routertables {

namespace {

// The tracer table names every writing item by lesson and item; the router reads it in that order.
std::array<std::vector<std::string>, kWritingLessons> tracersByLesson()
{
    std::array<std::vector<std::string>, kWritingLessons> lessons;
    // The leading :: is needed: inside this namespace the plain name finds tracerRows(int) and
    // hides the global table function.
    for (const TracerRow& row : ::tracerRows()) {
        // Rows outside the lesson range or with an item below 1 are skipped, which keeps both
        // index calculations below within bounds.
        if (row.lesson < 1 || row.lesson > kWritingLessons || row.item < 1)
            continue;
        auto& items = lessons[static_cast<std::size_t>(row.lesson - 1)];
        // Rows may come in any order: item 3 arriving first makes room for three, and items 1 and
        // 2 fill in later.
        if (items.size() < static_cast<std::size_t>(row.item))
            items.resize(static_cast<std::size_t>(row.item));
        items[static_cast<std::size_t>(row.item - 1)] = std::string(row.name);
    }
    return lessons;
}

} // namespace

const std::vector<std::string>& tracerRows(int lesson)
{
    // The result is a reference, so the empty answer also needs an object that outlives the call.
    static const std::vector<std::string> none;
    if (lesson < 1 || lesson > kWritingLessons)
        return none;
    static const auto lessons = tracersByLesson();
    return lessons[static_cast<std::size_t>(lesson - 1)];
}

std::optional<std::string> tracerRow(int lesson, int item)
{
    const auto& rows = tracerRows(lesson);
    // Items count from 1, so 0 must be refused before 1 is subtracted for the index.
    if (item < 1 || static_cast<std::size_t>(item) > rows.size())
        return std::nullopt;
    return rows[static_cast<std::size_t>(item - 1)];
}

std::optional<std::string> reviewRow(int lesson)
{
    if (lesson < 1 || lesson > kWritingLessons)
        return std::nullopt;
    if (lesson == 1)
        return "Consolidation";
    return "Consolidation" + std::to_string(lesson);
}

std::optional<std::string> gameRow(int lesson, int game)
{
    if (lesson < 1 || lesson > kLessons || (game != 1 && game != 2))
        return std::nullopt;
    // The first two lessons were named before the lesson_game pattern settled.
    if (lesson == 1)
        return game == 1 ? "Medicine1" : "Medicine2";
    // Medicine1_2 is therefore game 1 of lesson 2, not game 2 of lesson 1, which is Medicine2.
    if (lesson == 2)
        return game == 1 ? "Medicine1_2" : "Medicine1_2_2";
    return "Medicine" + std::to_string(lesson) + "_" + std::to_string(game);
}

std::vector<std::string> allRows()
{
    std::vector<std::string> rows;
    for (int lesson = 1; lesson <= kWritingLessons; ++lesson)
        for (const auto& row : tracerRows(lesson))
            rows.push_back(row);
    // The loops stay within the ranges that reviewRow() and gameRow() accept, so the results can
    // be dereferenced unchecked.
    for (int lesson = 1; lesson <= kWritingLessons; ++lesson)
        rows.push_back(*reviewRow(lesson));
    for (int lesson = 1; lesson <= kLessons; ++lesson)
        for (int game = 1; game <= 2; ++game)
            rows.push_back(*gameRow(lesson, game));
    return rows;
}

} // namespace routertables
