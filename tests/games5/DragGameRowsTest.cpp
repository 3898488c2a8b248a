// The four rows of the drag games against the course's own tables: labels with precomposed tone
// marks, ɑ U+0251 and ɡ U+0261, sound names, course keys, counts and slots. The expected texts
// are written with escapes, so that no look-alike character slips in.

#include "games/DragGameRows.h"
#include "games/DragGame.h"
#include "runtime/package/Library.h"
#include "runtime/scene/Runtime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

namespace {

// One expected turn of a tone-mark row. Digits here count from 1, as in the clip names b1, b2 and
// a1 to a4, so each use as an index subtracts 1.
struct ToneTurn {
    int turn;
    std::string b1, b2;
    int rightBox;
    std::string toned;
    std::array<std::string, 4> tiles;
    // Has no counterpart in DragTurn: it is only compared with rightBox, which pins the rule that
    // one digit names both the right box and the right tile.
    int rightTile;
};

const std::vector<ToneTurn> kTurns16_1 = {
    {1, "i", "u", 2, "\u00FA", {"\u02C9", "\u02CA", "\u02C7", "\u02CB"}, 2},
    {2, "u", "i", 2, "\u012B", {"\u02CA", "\u02C9", "\u02C7", "\u02CB"}, 2},
    {3, "\u0251", "i", 1, "\u00E1", {"\u02CA", "\u02C9", "\u02C7", "\u02CB"}, 1},
    {4, "e", "i", 1, "\u00E8", {"\u02CB", "\u02C9", "\u02CA", "\u02C7"}, 1},
    {5, "e", "n", 1, "\u00E8", {"\u02CB", "\u02C9", "\u02CA", "\u02C7"}, 1},
    {6, "e", "r", 1, "\u00E8", {"\u02CB", "\u02C9", "\u02CA", "\u02C7"}, 1},
    {7, "o", "u", 1, "\u00F2", {"\u02CB", "\u02C9", "\u02CA", "\u02C7"}, 1},
    {8, "\u00FC", "n", 1, "\u01DA", {"\u02C7", "\u02C9", "\u02CA", "\u02CB"}, 1},
};

const std::vector<ToneTurn> kTurns16_2 = {
    {1, "\u0251", "n", 1, "\u00E1", {"\u02CA", "\u02CB", "\u02C9", "\u02C7"}, 1},
    {2, "e", "i", 1, "\u00E9", {"\u02CA", "\u02CB", "\u02C9", "\u02C7"}, 1},
    {3, "i", "u", 2, "\u00FA", {"\u02CB", "\u02CA", "\u02C9", "\u02C7"}, 2},
    {4, "u", "i", 2, "\u00ED", {"\u02C9", "\u02CA", "\u02C7", "\u02CB"}, 2},
    {5, "e", "r", 1, "\u00E8", {"\u02CB", "\u02CA", "\u02C9", "\u02C7"}, 1},
    {6, "e", "n\u0261", 1, "\u00E9", {"\u02CA", "\u02CB", "\u02C9", "\u02C7"}, 1},
    {7, "\u0251", "o", 1, "\u01CE", {"\u02C7", "\u02C9", "\u02CA", "\u02CB"}, 1},
    {8, "\u00FC", "n", 1, "\u01DC", {"\u02CB", "\u02C9", "\u02CA", "\u02C7"}, 1},
};

const std::vector<std::array<std::string, 4>> kTurns22_1 = {
    {"p", "\u00E1i", "\u0113i", "f"}, {"k", "\u0101i", "u\u01D0", "d"}, {"l", "\u00F3u", "h", "u\u01D0"},
    {"h", "\u0113i", "j", "\u00E0i"}, {"q", "i\u00FA", "l", "i\u00F9"}, {"q", "i\u00E9", "d", "\u00E1i"},
    {"l", "\u011Bi", "\u00E0i", "z"}, {"d", "\u00E0i", "u\u01D0", "m"},
};

const std::vector<std::array<std::string, 4>> kTurns23_1 = {
    {"t", "\u00F3n\u0261", "u\u01D0", "m"},
    {"q", "\u00EDn", "l", "i\u00F9"},
    {"f", "\u00E1n\u0261", "t", "\u0113i"},
    {"h", "\u00FAn", "d", "\u00E1i"},
    {"d", "\u0113n\u0261", "h", "\u00F3n\u0261"},
    {"k", "\u00E0n\u0261", "\u00E0i", "\u011Bi"},
    {"h", "\u00E1n", "u\u01D0", "n"},
    {"h", "\u011Bn", "\u00E0i", "\u0251"},
};

// Numbers the names from 1 while the array counts from 0: the stem "rightS_mc16_Con_1_" gives
// "rightS_mc16_Con_1_1" at index 0 and "rightS_mc16_Con_1_8" at index 7.
std::array<std::string, 8> prompts(const std::string& stem)
{
    std::array<std::string, 8> p;
    for (int r = 1; r <= 8; ++r)
        p[static_cast<std::size_t>(r - 1)] = stem + std::to_string(r);
    return p;
}

TEST(DragGameRows, RecordValuesSoundsAndSlotsOfEachGame)
{
    struct Expect {
        const char* name;
        DragGameKind kind;
        const char* course;
        const char* key;
        const char* intro;
        const char* promptStem;
        double slotY;
        bool scaleTiles;
    };
    // Tone-mark rows scale their tiles and have the lower slots (y 700.45); syllable rows do
    // neither (y 682.45).
    const Expect rows[] = {
        {"Medicine16_1", DragGameKind::ToneMark, "1", "caca2fbc18919a3ee2dd365422f160eb", "mp16_Course_1",
         "rightS_mc16_Con_1_", 700.45, true},
        {"Medicine16_2", DragGameKind::ToneMark, "2", "caca2fbc18919a3ee2dd365422f160eb", "mp16_Course_2",
         "rightS_mc16_Con_2_", 700.45, true},
        {"Medicine22_1", DragGameKind::Syllable, "1", "8221f2dd82f25a00ffd7ac3dc58f0ab0", "mp22_Course_1",
         "rightS_mc22_Con_1_", 682.45, false},
        {"Medicine23_1", DragGameKind::Syllable, "1", "781cbb2724e997c40e31ccf747a877c6", "mp23_Course_1",
         "rightS_mc23_Con_1_", 682.45, false},
    };
    // Together with the lookups by name below, the count shows that the table holds these four
    // rows and no others.
    ASSERT_EQ(dragGameRows().size(), 4u);
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.name);
        const DragGameRow* row = findDragGameRow(e.name);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->kind, e.kind);
        EXPECT_EQ(row->course, e.course);
        EXPECT_EQ(row->courseKey, e.key);
        // Twice the eight prompts of a row, so a full game goes past the end of the turn list; the
        // teardown test gets its single report after 16 right answers.
        EXPECT_EQ(row->num, 16);
        EXPECT_EQ(row->intro, e.intro);
        EXPECT_EQ(row->prompts, prompts(e.promptStem));
        EXPECT_DOUBLE_EQ(row->slotX, 216.35);
        EXPECT_DOUBLE_EQ(row->slotStep, 300);
        EXPECT_DOUBLE_EQ(row->slotY, e.slotY);
        EXPECT_EQ(row->scaleTiles, e.scaleTiles);
        // The offset is checked only for rows that scale their tiles; for the others its value is
        // left open.
        if (e.scaleTiles) {
            EXPECT_DOUBLE_EQ(row->tileScaleOffset, 0.15);
        }
    }
    // Unknown names, the empty one included, must give a null result, not some default row or
    // game.
    EXPECT_FALSE(findDragGameRow("Medicine22_2"));
    rt::Runtime runtime;
    EXPECT_FALSE(makeDragGame("Medicine7_1", runtime, rt::Library::global()));
    EXPECT_FALSE(makeDragGame("", runtime, rt::Library::global()));
}

TEST(DragGameRows, ToneMarkTurnsAsTheCourseHasThem)
{
    // The tables go in by pointer, which avoids copying them and gives both pairs the same type,
    // as the braced list needs.
    for (const auto& [name, turns] : {std::pair{"Medicine16_1", &kTurns16_1}, std::pair{"Medicine16_2", &kTurns16_2}}) {
        const DragGameRow* row = findDragGameRow(name);
        ASSERT_TRUE(row);
        for (const ToneTurn& t : *turns) {
            SCOPED_TRACE(std::string(name) + " turn " + std::to_string(t.turn));
            const DragTurn& got = row->turns[static_cast<std::size_t>(t.turn - 1)];
            EXPECT_EQ(got.box1, t.b1);
            EXPECT_EQ(got.box2, t.b2);
            EXPECT_EQ(got.rightBox, t.rightBox);
            EXPECT_EQ(got.toned, t.toned);
            EXPECT_EQ(got.tiles, t.tiles);
            // The right tile is the one whose digit is the right box's.
            EXPECT_EQ(t.rightTile, t.rightBox);
        }
    }
}

TEST(DragGameRows, ToneMarkTurnsAgreeWithThemselves)
{
    // The toned letter is the right box's letter with the right tile's mark.
    const std::map<std::string, std::pair<std::string, std::string>> toned = {
        {"\u00FA", {"u", "\u02CA"}},      {"\u012B", {"i", "\u02C9"}}, {"\u00E1", {"\u0251", "\u02CA"}},
        {"\u00E8", {"e", "\u02CB"}},      {"\u00F2", {"o", "\u02CB"}}, {"\u01DA", {"\u00FC", "\u02C7"}},
        {"\u00E9", {"e", "\u02CA"}},      {"\u00ED", {"i", "\u02CA"}}, {"\u01CE", {"\u0251", "\u02C7"}},
        {"\u01DC", {"\u00FC", "\u02CB"}},
    };
    const std::vector<std::string> marks{"\u02C9", "\u02CA", "\u02C7", "\u02CB"};
    for (const char* name : {"Medicine16_1", "Medicine16_2"}) {
        for (const DragTurn& t : findDragGameRow(name)->turns) {
            SCOPED_TRACE(std::string(name) + " " + t.toned);
            // Stops the test before at() would throw on a toned letter that the map lacks.
            ASSERT_TRUE(toned.count(t.toned));
            const auto& [letter, mark] = toned.at(t.toned);
            EXPECT_EQ(t.rightBox == 1 ? t.box1 : t.box2, letter);
            EXPECT_EQ(t.tiles[static_cast<std::size_t>(t.rightBox - 1)], mark);
            // Sorted copies make the order of the tiles irrelevant, yet a doubled mark still
            // fails, since it would push another one out.
            std::vector<std::string> tiles(t.tiles.begin(), t.tiles.end());
            std::sort(tiles.begin(), tiles.end());
            std::vector<std::string> all = marks;
            std::sort(all.begin(), all.end());
            EXPECT_EQ(tiles, all) << "each tone mark once";
        }
    }
}

TEST(DragGameRows, SyllableTurnsAsTheCourseHasThem)
{
    for (const auto& [name, turns] : {std::pair{"Medicine22_1", &kTurns22_1}, std::pair{"Medicine23_1", &kTurns23_1}}) {
        const DragGameRow* row = findDragGameRow(name);
        ASSERT_TRUE(row);
        for (std::size_t r = 0; r < 8; ++r) {
            SCOPED_TRACE(std::string(name) + " turn " + std::to_string(r + 1));
            EXPECT_EQ(row->turns[r].tiles, (*turns)[r]);
            // Syllable turns are answered with tiles alone, so the letter and toned fields stay
            // empty.
            EXPECT_TRUE(row->turns[r].box1.empty() && row->turns[r].toned.empty());
        }
    }
}

// Goes through the rows themselves rather than the expected tables, so it also covers any row
// added later.
TEST(DragGameRows, LabelsHoldNoPlainAOrGAndNoCombiningMarks)
{
    for (const DragGameRow& row : dragGameRows()) {
        for (const DragTurn& t : row.turns) {
            std::vector<std::string> labels(t.tiles.begin(), t.tiles.end());
            // Fields that a kind of row leaves empty pass every check below, because i + 1 <
            // size() is false at once for an empty string.
            labels.insert(labels.end(), {t.box1, t.box2, t.toned});
            for (const std::string& label : labels) {
                SCOPED_TRACE(row.name + " \"" + label + "\"");
                EXPECT_EQ(label.find('a'), std::string::npos) << "an untoned a is U+0251";
                EXPECT_EQ(label.find('g'), std::string::npos) << "a g is U+0261";
                // Combining diacritics U+0300 to U+036F are 0xCC 0x80 to 0xCD 0xAF in UTF-8.
                for (std::size_t i = 0; i + 1 < label.size(); ++i) {
                    // Where char is signed, 0xCC would read as a negative number and never compare
                    // equal, so the bytes are made unsigned first.
                    const auto c = static_cast<unsigned char>(label[i]);
                    const auto n = static_cast<unsigned char>(label[i + 1]);
                    // U+0301 is CC 81 and is caught, while the tone mark U+02C9 is CB 89 and
                    // passes. Continuation bytes end at 0xBF, so a pair that starts in the middle
                    // of a character can't match by accident.
                    EXPECT_FALSE((c == 0xCC && n >= 0x80) || (c == 0xCD && n <= 0xAF)) << "a combining mark";
                }
            }
        }
    }
}

} // namespace
