#include "player/ConsolidationRows.h"

namespace {

std::vector<std::string> numbered(const std::string& prefix, int n)
{
    std::vector<std::string> names;
    for (int k = 1; k <= n; ++k)
        names.push_back(prefix + std::to_string(k));
    return names;
}

// Lessons 1 to 3 drew their items with the letters in the names; lesson 3 adds three more.
const std::vector<std::string> kVowelClips{"mc_a1", "mc_o2", "mc_e3"};
const std::vector<std::string> kLesson3Clips{"mc_a1", "mc_o2", "mc_e3", "mc_4", "mc_5", "mc_6"};

ConsolidationRow row(int lesson, int n, double beatMs, std::vector<std::string> clips, std::vector<std::string> voices)
{
    return {lesson == 1 ? "Consolidation" : "Consolidation" + std::to_string(lesson),
            lesson,
            n,
            beatMs,
            std::move(clips),
            std::move(voices)};
}

// Lessons 4 to 15: items mc_1 to mc_N, voices rightS_mc<lesson>_Con_1 to _N, a 2000 ms beat.
ConsolidationRow plain(int lesson, int n)
{
    return row(lesson, n, 2000, numbered("mc_", n), numbered("rightS_mc" + std::to_string(lesson) + "_Con_", n));
}

} // namespace

const std::vector<ConsolidationRow>& consolidationRows()
{
    static const std::vector<ConsolidationRow> rows{
        row(1, 3, 2000, kVowelClips, numbered("rightS_mc1_", 3)),
        row(2, 3, 2000, kVowelClips, numbered("rightS_mc2_", 3)),
        // Six items and no recognition letters; the slower beat leaves time to read them.
        row(3, 6, 5000, kLesson3Clips, numbered("rightS_mc3_Con_", 6)),
        plain(4, 4),
        plain(5, 4),
        plain(6, 3),
        plain(7, 3),
        plain(8, 3),
        plain(9, 4),
        plain(10, 2),
        plain(11, 3),
        plain(12, 3),
        plain(13, 3),
        plain(14, 5),
        plain(15, 4),
    };
    return rows;
}

const ConsolidationRow* consolidationRowOf(int lesson)
{
    for (const auto& r : consolidationRows())
        if (r.lesson == lesson)
            return &r;
    return nullptr;
}

const ConsolidationRow* consolidationRow(const std::string& name)
{
    for (const auto& r : consolidationRows())
        if (r.name == name)
            return &r;
    return nullptr;
}
