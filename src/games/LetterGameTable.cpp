// Lookup of the game rows and the factory of games.

#include "games/LetterGameTable.h"

#include "runtime/base/Trace.h"

#include <algorithm>

const std::vector<const FindLetterGameDef*>& allLetterGameRows()
{
    // The lambda runs once, on the first call. It stores addresses, not copies, so each group
    // function must return a reference to a vector that lives on, never a temporary.
    static const std::vector<const FindLetterGameDef*> rows = [] {
        std::vector<const FindLetterGameDef*> all;
        for (const auto* group :
             {&letterGameRowsOfLessons1to12(), &letterGameRowsOfLessons13to24(), &letterGameRowsOfLesson17()})
            for (const FindLetterGameDef& row : *group)
                all.push_back(&row);
        // Groups need not follow each other in lesson order; the table does.
        std::stable_sort(all.begin(), all.end(), [](const FindLetterGameDef* a, const FindLetterGameDef* b) {
            // Lesson first, then game: lesson 17's rows are appended last but land after (15, 2)
            // and before (18, 1).
            return a->lesson != b->lesson ? a->lesson < b->lesson : a->game < b->game;
        });
        return all;
    }();
    return rows;
}

// A linear scan for an exact, case-sensitive match. The pointer refers to static data, so callers
// may keep it but must not delete it.
const FindLetterGameDef* findLetterGameDef(std::string_view className)
{
    for (const FindLetterGameDef* row : allLetterGameRows())
        if (row->className == className)
            return row;
    return nullptr;
}

// Some pairs have no row, such as (22, 1), so the result needs a null check.
const FindLetterGameDef* findLetterGameDef(int lesson, int game)
{
    for (const FindLetterGameDef* row : allLetterGameRows())
        if (row->lesson == lesson && row->game == game)
            return row;
    return nullptr;
}

std::shared_ptr<FindLetterGame> makeLetterGame(const std::string& rowName, rt::Runtime& runtime)
{
    const FindLetterGameDef* row = findLetterGameDef(rowName);
    if (!row) {
        rt::trace("no find-the-letter game named " + rowName);
        return nullptr;
    }
    // The row is static and outlives the game, and several games can be made on it.
    return std::make_shared<FindLetterGame>(*row, runtime);
}

std::shared_ptr<FindLetterGame> makeLetterGame(int lesson, int game, rt::Runtime& runtime)
{
    const FindLetterGameDef* row = findLetterGameDef(lesson, game);
    if (!row) {
        rt::trace("no find-the-letter game for lesson " + std::to_string(lesson) + ", game " + std::to_string(game));
        return nullptr;
    }
    return std::make_shared<FindLetterGame>(*row, runtime);
}
