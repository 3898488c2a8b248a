#pragma once
// The router's class tables: which row (tracer, review or game class name) drives the package of
// a lesson, step and item. The names are the factory keys of the ActivityRegistry.
//
// Writing: lessons 1 to 15, one tracer per letter or final, item k being the k-th row of the
// lesson's writing list. Review: lessons 1 to 15. Games: two per lesson, 1 to 24. Lessons 16 to
// 24 have neither writing nor review; recognition has no row (one panel serves every lesson).

#include <optional>
#include <string>
#include <vector>

namespace routertables {

constexpr int kLessons = 24;
constexpr int kWritingLessons = 15;

// The tracer rows of a lesson, items 1 to n; empty for a lesson without writing.
const std::vector<std::string>& tracerRows(int lesson);
std::optional<std::string> tracerRow(int lesson, int item);
std::optional<std::string> reviewRow(int lesson);
// game is 1 or 2.
std::optional<std::string> gameRow(int lesson, int game);

// Every row name of the three tables, in lesson order (51 tracers, 15 reviews, 48 games).
std::vector<std::string> allRows();

} // namespace routertables
