#pragma once
// One find-the-letter game as data: the row that binds the engine (FindLetterGame) to one lesson
// and game. Every game of this kind differs from the others only in its row and, for a few
// lessons, in its presentation (LetterGamePresentation).
//
// Adding a game is adding a row: write the rows of further lessons as a function that returns
// them (see LetterGameTable.h), with
//   - `className` the name the item router asks for (`Medicine13_1`),
//   - `targets` the K labels in round order and `distractors` one set of five labels per round
//     (both left empty for picture tiles, whose K is the number of prompts),
//   - `prompts` the K prompt sounds, round 1 first (their number is K),
//   - the board as five design points (oneRowBoard() for the usual row of five),
//   - `num` twice K.
// checkLetterGameDef() says what is wrong with a row; the table tests run it over every row.

#include <array>
#include <memory>
#include <string>
#include <vector>

class LetterGamePresentation;
struct FindLetterGameDef;

// A scale set on both axes: factor × appScale + add. When `set` is false the tile keeps the scale
// the package and the lesson player's layout gave it.
struct LetterScale {
    bool set = false;
    double factor = 1;
    double add = 0;

    double of(double appScale) const { return factor * appScale + add; }
    static LetterScale none() { return {}; }
    // appScale + c
    static LetterScale appScalePlus(double c) { return {true, 1, c}; }
    // k × appScale + c
    static LetterScale appScaleTimes(double k, double c) { return {true, k, c}; }
};

// One place of the board in design units (1334 × 750). A slot whose `scale` is set also gives the
// tile laid out on it that scale.
struct LetterSlot {
    double x = 0;
    double y = 0;
    LetterScale scale;
};

using LetterBoard = std::array<LetterSlot, 5>;

// The usual board: slot s at (x0 + step × s, y).
LetterBoard oneRowBoard(double step, double x0, double y);

// Makes the presentation of one game; a row without one is shown plainly (labels in the tiles'
// `texts`, the engine's feedback figures). A fresh presentation is made for every game, so it may
// keep state of its own.
using LetterPresentationMaker = std::unique_ptr<LetterGamePresentation> (*)(const FindLetterGameDef&);

struct FindLetterGameDef {
    std::string className;                               // `Medicine7_1`: the factory key
    int lesson = 0;                                      // 1 to 24
    int game = 0;                                        // 1 or 2: the record's `course`
    std::vector<std::string> targets;                    // `ArrZim_1_E`; empty for picture tiles
    std::vector<std::array<std::string, 5>> distractors; // `ArrZim_R_S`, R = 1 to K; label i on `a<i>`
    std::string intro;                                   // `g1S`, once before pass 1
    std::string right = "mp3_2";                         // `g2S`
    std::string wrong = "mp3_3";                         // `g3S`
    std::vector<std::string> prompts;                    // `Sound_1` to `Sound_K`: prompt k names target k
    std::string courseKey;                               // the record's `name`, 32 lowercase hex digits
    int num = 0;                                         // the record's `num`: taps of a faultless game
    LetterBoard board{};                                 // the five slots
    LetterScale tileScale;                               // set on `a1` to `a5` at every pass set-up
    LetterScale targetScale;                             // set on `btn_1` onward at every pass set-up
    bool showsK = false;                                 // K goes into `btn_Sound.texts`
    LetterPresentationMaker presentation = nullptr;      // nullptr: the plain presentation

    // K: rounds in a pass, target tiles `btn_1` to `btn_K`.
    int rounds() const { return static_cast<int>(prompts.size()); }
    // Picture tiles carry no labels: the game writes no text into any tile.
    bool labelled() const { return !targets.empty(); }
};

// Empty when the row can drive a game; otherwise one message that names the row and the field.
std::string checkLetterGameDef(const FindLetterGameDef& def);
