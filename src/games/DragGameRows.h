#pragma once
// The table of the drag games: one row per game class (`Medicine16_1`, `Medicine16_2`,
// `Medicine22_1`, `Medicine23_1`), each the data that one DragGame plays. Lesson 16 drags tone
// marks onto a two-part final; game 1 of lessons 22 and 23 drags an initial and a toned final
// into the two slots of a syllable.

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Library;
class Runtime;
} // namespace rt
class DragGame;

enum class DragGameKind {
    ToneMark, // tiles a1-a4 onto the letter boxes b1, b2; one right drop wins a turn
    Syllable, // tiles a1-a4 into the slots btn.a1, btn.a2; both must be filled
};

// One turn. Labels are the tiles' texts as shown: precomposed tone marks, ɑ U+0251, ɡ U+0261.
struct DragTurn {
    std::array<std::string, 4> tiles; // texts of a1, a2, a3, a4 (`ArrZim_R_S`)
    // Tone-mark games only:
    std::string box1;  // plain text of b1 (`ArrZim_1_E`)
    std::string box2;  // plain text of b2 (`ArrZim_2_E`)
    std::string toned; // what the right box shows once won (`ArrZim_3_E`)
    int rightBox = 0;  // 1 (b1) or 2 (b2)
};

struct DragGameRow {
    std::string name; // the game class, the factory key
    DragGameKind kind = DragGameKind::ToneMark;
    std::string course;                 // "1" or "2": which game of the lesson
    std::string courseKey;              // 32 lowercase hex digits, the same in both games of the lesson
    int num = 16;                       // the counted actions of a faultless game
    std::string intro;                  // `g1S`
    std::array<std::string, 8> prompts; // `Sound_1` to `Sound_8`
    // Home slots of the tiles, design units: x = slotX + slotStep * s, y = slotY.
    double slotX = 216.35;
    double slotStep = 300;
    double slotY = 0;
    // Tone-mark games set the tiles' scale to appScale + tileScaleOffset; the syllable games
    // keep the package's.
    bool scaleTiles = false;
    double tileScaleOffset = 0.15;
    std::array<DragTurn, 8> turns;
};

// The four rows.
const std::vector<DragGameRow>& dragGameRows();
// The row of a game class; empty for a name no row has.
const DragGameRow* findDragGameRow(const std::string& rowName);

// A new game of the named row, its sounds looked up in library now; empty for a name
// no row has.
std::shared_ptr<DragGame> makeDragGame(const std::string& rowName, rt::Runtime& runtime, const rt::Library& library);
