#pragma once
// The 48 games of the sample course as data: what each game package must hold for its game to
// run (tiles, targets, their labels, the clips of its board, its sounds) and where its pieces
// stand on a 1334 x 750 screen before the lesson player lays them out.

#include "CourseGlyphs.h"

#include <string>
#include <vector>

namespace content::course {

enum class GameKind {
    Letters,        // find the letter: labelled tiles a1..a5, labelled targets btn_1..btn_K
    Pictures,       // lesson 1: picture tiles, no labels
    FramedPictures, // lesson 2: picture tiles with a right and a wrong look on frames of their own
    NestedLabels,   // game 2 of lesson 3: labels on inner clips mc.a, found look on mc's frame 2
    ToneDrag,       // lesson 16: four tone-mark tiles and two letter boxes b1, b2
    SyllableDrag,   // game 1 of lessons 22, 23: four tiles and the slots btn.a1, btn.a2
};

// Feedback marks of one slot each inside the figures.
enum class Marks {
    None,
    SlotMarks, // game 1 of lesson 8: idle marks in btn_state_0, marks a1..a5 on frame d of mark d
    RowMarks,  // lesson 17: frame s of btn_state_1 (and of btn_state_2 in game 1) holds mark a<s>
};

struct GameInfo {
    int lesson = 0;
    int game = 0; // 1 or 2
    std::string className;
    GameKind kind = GameKind::Letters;
    int targetCount = 0;              // K: btn_1 to btn_K (none in the drag games)
    std::vector<std::string> targets; // labels of btn_1.. (empty for pictures)
    std::vector<std::string> tiles;   // labels of a1.. at the first round
    std::vector<std::string> boxes;   // b1, b2 of the tone-mark game
    std::string intro;
    std::vector<std::string> prompts;     // sound names, round by round
    std::vector<std::string> promptTexts; // what each prompt says
    std::vector<Pt> slots;                // where the tiles stand, design units
    double tileScale = 1;                 // the scale the game gives its tiles on a 750-unit screen
    bool fixedTiles = false;              // the game leaves its tiles at the package's size
    Marks marks = Marks::None;
    bool wrongMarks = false; // RowMarks: btn_state_2 has marks too
    bool tray = true;        // btn_bj
    bool sign = false;       // map1
    bool holders = false;    // b1, b2, b3 and btn_m of game 2 of lesson 1

    std::string file() const { return "game" + std::to_string(game) + ".zip"; }
};

// Games in lesson order, game 1 before game 2.
const std::vector<GameInfo>& games();
const GameInfo& gameOf(int lesson, int game);

} // namespace content::course
