#include "player/ItemRouterTables.h"

#include <array>

namespace routertables {

namespace {

// Lesson 1 names its first tracer without a letter, lesson 2 drops the s of two, lesson 3 counts
// its items, lesson 4 capitalises; the names are the classes' own and are kept as they are.
const std::array<std::vector<std::string>, kWritingLessons> kTracers{{
    {"strokes", "strokes_o", "strokes_e"},
    {"strokesi", "strokeu", "strokeü"},
    {"strokes_3_1", "strokes_3_2", "strokes_3_3", "strokes_3_4"},
    {"Strokes_b", "Strokes_p", "Strokes_m", "Strokes_f"},
    {"strokesd", "strokest", "strokesn", "strokesl"},
    {"strokesg", "strokesk", "strokesh"},
    {"strokesj", "strokesq", "strokesx"},
    {"strokesz", "strokesc", "strokess"},
    {"strokeszh", "strokesch", "strokessh", "strokesr"},
    {"strokesy", "strokesw"},
    {"strokesai", "strokesei", "strokesui"},
    {"strokesao", "strokesou", "strokesiu"},
    {"strokesie", "strokesue", "strokeser"},
    {"strokesan", "strokesen", "strokesin", "strokesun", "strokesve"},
    {"strokesang", "strokeseng", "strokesing", "strokesong"},
}};

} // namespace

const std::vector<std::string>& tracerRows(int lesson)
{
    static const std::vector<std::string> none;
    if (lesson < 1 || lesson > kWritingLessons)
        return none;
    return kTracers[static_cast<std::size_t>(lesson - 1)];
}

std::optional<std::string> tracerRow(int lesson, int item)
{
    const auto& rows = tracerRows(lesson);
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
    for (int lesson = 1; lesson <= kWritingLessons; ++lesson)
        rows.push_back(*reviewRow(lesson));
    for (int lesson = 1; lesson <= kLessons; ++lesson)
        for (int game = 1; game <= 2; ++game)
            rows.push_back(*gameRow(lesson, game));
    return rows;
}

} // namespace routertables
