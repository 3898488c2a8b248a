#pragma once
// The result a game reports with its "write" notice, as the one element of a
// std::vector<GameResult>, and the study record the lesson player sends for it.

#include <string>

struct GameResult {
    std::string name;   // the lesson's course key, 32 lowercase hex digits; sent as courseId
    std::string course; // "1" from the first game, "2" from the second; sent as mode
    int num = 0;        // actions of a faultless game
    int id = 0;         // actions the child made, right and wrong
};

// Stars for a result: one at num / id * 100 of 33 or more, two at 66, three at 100. A result
// without any counted action earns none.
inline int starsOf(const GameResult& r)
{
    if (r.id <= 0)
        return 0;
    const double q = static_cast<double>(r.num) / static_cast<double>(r.id) * 100.0;
    return (q >= 33 ? 1 : 0) + (q >= 66 ? 1 : 0) + (q >= 100 ? 1 : 0);
}
