/*
 * Builds the fixed data of the drag games and turns a game class name into a playable DragGame.
 * The rows are written out once, on the first call of dragGameRows, and shared from then on. A
 * lookup scans them by exact name, and the factory builds a game from the row found or returns
 * empty. Each turn lists its tiles in an order the drop test relies on, so the data and
 * DragGame::onEnterFram must change together.
 */
#include "games/DragGameRows.h"

#include "games/DragGame.h"

namespace {

// Numbers the stem from 1 while the array counts from 0: "rightS_mc16_Con_1_" gives
// "rightS_mc16_Con_1_1" at index 0.
std::array<std::string, 8> promptsOf(const std::string& stem)
{
    std::array<std::string, 8> names;
    for (int r = 1; r <= 8; ++r)
        names[static_cast<std::size_t>(r - 1)] = stem + std::to_string(r);
    return names;
}

// A tone-mark turn: box texts, the right box, its toned letter, the four tone-mark tiles.
DragTurn tone(std::string b1, std::string b2, int rightBox, std::string toned, std::array<std::string, 4> tiles)
{
    // Aggregate initialisation follows the field order of DragTurn, not the parameter order here:
    // the tiles come first.
    return DragTurn{std::move(tiles), std::move(b1), std::move(b2), std::move(toned), rightBox};
}

// A syllable turn: the initial (a1), the toned final (a2) and two distractors.
DragTurn syllable(std::array<std::string, 4> tiles) { return DragTurn{std::move(tiles), {}, {}, {}, 0}; }

// Tone marks: first ˉ U+02C9, second ˊ U+02CA, third ˇ U+02C7, fourth ˋ U+02CB.
std::vector<DragGameRow> makeRows()
{
    std::vector<DragGameRow> rows;

    DragGameRow g16_1;
    g16_1.name = "Medicine16_1";
    g16_1.kind = DragGameKind::ToneMark;
    g16_1.course = "1";
    g16_1.courseKey = "caca2fbc18919a3ee2dd365422f160eb";
    g16_1.num = 16;
    g16_1.intro = "mp16_Course_1";
    g16_1.prompts = promptsOf("rightS_mc16_Con_1_");
    g16_1.slotY = 700.45;
    g16_1.scaleTiles = true;
    // The right tone mark must stand at place rightBox, because a tile can only win on the box of
    // its own index: rightBox 2 in the first turn needs ˊ as the second tile.
    g16_1.turns = {
        tone("i", "u", 2, "ú", {"ˉ", "ˊ", "ˇ", "ˋ"}), tone("u", "i", 2, "ī", {"ˊ", "ˉ", "ˇ", "ˋ"}),
        tone("ɑ", "i", 1, "á", {"ˊ", "ˉ", "ˇ", "ˋ"}), tone("e", "i", 1, "è", {"ˋ", "ˉ", "ˊ", "ˇ"}),
        tone("e", "n", 1, "è", {"ˋ", "ˉ", "ˊ", "ˇ"}), tone("e", "r", 1, "è", {"ˋ", "ˉ", "ˊ", "ˇ"}),
        tone("o", "u", 1, "ò", {"ˋ", "ˉ", "ˊ", "ˇ"}), tone("ü", "n", 1, "ǚ", {"ˇ", "ˉ", "ˊ", "ˋ"}),
    };
    rows.push_back(g16_1);

    // The copy keeps kind, courseKey, num, slotY and scaleTiles of game 1, so a change to those
    // above reaches both games.
    DragGameRow g16_2 = g16_1;
    g16_2.name = "Medicine16_2";
    g16_2.course = "2";
    g16_2.intro = "mp16_Course_2";
    g16_2.prompts = promptsOf("rightS_mc16_Con_2_");
    g16_2.turns = {
        tone("ɑ", "n", 1, "á", {"ˊ", "ˋ", "ˉ", "ˇ"}), tone("e", "i", 1, "é", {"ˊ", "ˋ", "ˉ", "ˇ"}),
        tone("i", "u", 2, "ú", {"ˋ", "ˊ", "ˉ", "ˇ"}), tone("u", "i", 2, "í", {"ˉ", "ˊ", "ˇ", "ˋ"}),
        tone("e", "r", 1, "è", {"ˋ", "ˊ", "ˉ", "ˇ"}), tone("e", "nɡ", 1, "é", {"ˊ", "ˋ", "ˉ", "ˇ"}),
        tone("ɑ", "o", 1, "ǎ", {"ˇ", "ˉ", "ˊ", "ˋ"}), tone("ü", "n", 1, "ǜ", {"ˋ", "ˉ", "ˊ", "ˇ"}),
    };
    rows.push_back(g16_2);

    DragGameRow g22_1;
    g22_1.name = "Medicine22_1";
    g22_1.kind = DragGameKind::Syllable;
    g22_1.course = "1";
    g22_1.courseKey = "8221f2dd82f25a00ffd7ac3dc58f0ab0";
    // Two right drops make a turn and count as one action, so a faultless game counts 16.
    g22_1.num = 16;
    g22_1.intro = "mp22_Course_1";
    g22_1.prompts = promptsOf("rightS_mc22_Con_1_");
    g22_1.slotY = 682.45;
    g22_1.scaleTiles = false;
    // The initial stands first and the toned final second, matching the two slots by index; the
    // last two tiles match no slot.
    g22_1.turns = {
        syllable({"p", "ái", "ēi", "f"}), syllable({"k", "āi", "uǐ", "d"}), syllable({"l", "óu", "h", "uǐ"}),
        syllable({"h", "ēi", "j", "ài"}), syllable({"q", "iú", "l", "iù"}), syllable({"q", "ié", "d", "ái"}),
        syllable({"l", "ěi", "ài", "z"}), syllable({"d", "ài", "uǐ", "m"}),
    };
    rows.push_back(g22_1);

    // Copied from lesson 22, so course, num, slotY and the unscaled tiles carry over.
    DragGameRow g23_1 = g22_1;
    g23_1.name = "Medicine23_1";
    g23_1.courseKey = "781cbb2724e997c40e31ccf747a877c6";
    g23_1.intro = "mp23_Course_1";
    g23_1.prompts = promptsOf("rightS_mc23_Con_1_");
    g23_1.turns = {
        syllable({"t", "ónɡ", "uǐ", "m"}), syllable({"q", "ín", "l", "iù"}),   syllable({"f", "ánɡ", "t", "ēi"}),
        syllable({"h", "ún", "d", "ái"}),  syllable({"d", "ēnɡ", "h", "ónɡ"}), syllable({"k", "ànɡ", "ài", "ěi"}),
        syllable({"h", "án", "uǐ", "n"}),  syllable({"h", "ěn", "ài", "ɑ"}),
    };
    rows.push_back(g23_1);

    return rows;
}

} // namespace

const std::vector<DragGameRow>& dragGameRows()
{
    // Never changed once built, so the row pointers given out by findDragGameRow stay valid until
    // the program's static objects are destroyed.
    static const std::vector<DragGameRow> rows = makeRows();
    return rows;
}

const DragGameRow* findDragGameRow(const std::string& rowName)
{
    for (const DragGameRow& row : dragGameRows())
        if (row.name == rowName)
            return &row;
    return nullptr;
}

std::shared_ptr<DragGame> makeDragGame(const std::string& rowName, rt::Runtime& runtime, const rt::Library& library)
{
    const DragGameRow* row = findDragGameRow(rowName);
    if (!row)
        return nullptr;
    return std::make_shared<DragGame>(*row, runtime, library);
}
