#pragma once
// The table of find-the-letter games and the factory the item router calls.
//
// The rows come in groups, one function per group of lessons, each returning its rows (constant
// data, made once). allLetterGameRows() is the whole table; to add the games of further lessons,
// write their group in a file of its own, as letterGameRowsOfLessons1to12() is written, and list
// it in allLetterGameRows() (LetterGameTable.cpp). Class names and (lesson, game) pairs must stay
// unique across the table; the table tests check it, and every row, with checkLetterGameDef().

#include "games/FindLetterGame.h"
#include "games/FindLetterGameDef.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The 24 games of lessons 1 to 12, game 1 before game 2 of each lesson.
const std::vector<FindLetterGameDef>& letterGameRowsOfLessons1to12();
// The 18 find-the-letter games of lessons 13 to 24 but lesson 17.
const std::vector<FindLetterGameDef>& letterGameRowsOfLessons13to24();
// The two games of lesson 17, whose board wraps into rows.
const std::vector<FindLetterGameDef>& letterGameRowsOfLesson17();

// Every row of the table, in lesson order.
const std::vector<const FindLetterGameDef*>& allLetterGameRows();

// The row of a game class (`Medicine7_1`, `Medicine1_2_2`), or empty.
const FindLetterGameDef* findLetterGameDef(std::string_view className);
// The row of game 1 or 2 of a lesson, or empty.
const FindLetterGameDef* findLetterGameDef(int lesson, int game);

// A new game on the row of that class name, or lesson and game; empty (and a line in the debug
// log) when the table has no such row. The caller then calls init() and listens for "write".
std::shared_ptr<FindLetterGame> makeLetterGame(const std::string& rowName, rt::Runtime& runtime);
std::shared_ptr<FindLetterGame> makeLetterGame(int lesson, int game, rt::Runtime& runtime);
