#pragma once
// The fifteen letter reviews as data: one row per lesson of 1 to 15, named by its class
// (`Consolidation`, `Consolidation2` ... `Consolidation15`). The rows differ only in their items,
// beat and voices; the four shared sounds are the same for all.

#include <string>
#include <vector>

struct ConsolidationRow {
    std::string name; // the class name, the registry's row name
    int lesson = 0;
    int items = 0;                   // N, at least 2
    double beatMs = 2000;            // T, the period of the beat
    std::vector<std::string> clips;  // item clips of the package root, in order
    std::vector<std::string> voices; // one voice per item, in order
};

// Shared by every review.
inline constexpr const char* kSoundOne = "Sound_one";     // opening
inline constexpr const char* kSoundTwo = "Sound_two";     // end of the first pass
inline constexpr const char* kSoundThree = "Sound_three"; // end of a reading pass
inline constexpr const char* kSoundDing = "rightS_ding";  // beat of a reading pass

const std::vector<ConsolidationRow>& consolidationRows();
// Empty for a lesson without review (16 to 24) or an unknown name.
const ConsolidationRow* consolidationRowOf(int lesson);
const ConsolidationRow* consolidationRow(const std::string& name);
