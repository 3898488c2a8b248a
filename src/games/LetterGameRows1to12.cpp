// The find-the-letter games of lessons 1 to 12, as data.
//
// Both games of a lesson share its targets, prompts and course key (and, but in lesson 8, its
// distractor sets); they differ in intro, board and scales. Labels are written as the tiles show
// them: ɑ is U+0251 and ɡ U+0261, never ASCII a or g; toned vowels are single precomposed
// characters. Lessons 1 and 2 have picture tiles and no labels.

#include "games/LetterGameTable.h"
#include "games/LetterGameVariants.h"

namespace {

using Set = std::array<std::string, 5>;

// What both games of a lesson share.
struct Lesson {
    // Fields are filled by position from braces, so their order is part of every lesson entry
    // below. Targets and prompts are parallel lists: entry i of each belongs to the same round.
    int number = 0;
    std::vector<std::string> targets;
    std::vector<std::string> prompts;
    std::string courseKey;
};

// The row entries fill this by position, so a new field belongs at the end, or every entry shifts.
// The last two have defaults that an entry may leave out: lesson 7's entries stop after showsK and
// so carry a null presentation maker. Naming a maker means writing showsK before it.
struct GameData {
    std::string className;
    int game = 0;
    std::string intro;
    LetterBoard board;
    LetterScale tileScale;
    LetterScale targetScale;
    bool showsK = false;
    LetterPresentationMaker presentation = nullptr;
};

// Joins what a lesson's two games share with what is one game's own. The lesson comes by const
// reference and is copied, because the second game needs it again; the sets and the game data come
// by value and are moved from.
FindLetterGameDef row(const Lesson& lesson, std::vector<Set> sets, GameData g)
{
    FindLetterGameDef d;
    d.className = std::move(g.className);
    d.lesson = lesson.number;
    d.game = g.game;
    d.targets = lesson.targets;
    d.distractors = std::move(sets);
    d.intro = std::move(g.intro);
    d.prompts = lesson.prompts;
    d.courseKey = lesson.courseKey;
    // Twice the number of rounds, so three rounds give 6. The count is asked of d itself, so this
    // stays below the lines that fill its targets, sets and prompts.
    d.num = 2 * d.rounds();
    d.board = g.board;
    d.tileScale = g.tileScale;
    d.targetScale = g.targetScale;
    d.showsK = g.showsK;
    d.presentation = g.presentation;
    return d;
}

// For boards that no single row describes. Pair s becomes slot s, with the slot's own scale left
// at its default. A list shorter than five still compiles and puts the remaining slots at (0, 0),
// so write all five pairs.
LetterBoard points(std::array<std::pair<double, double>, 5> xy)
{
    LetterBoard b{};
    for (std::size_t s = 0; s < b.size(); ++s)
        b[s] = LetterSlot{xy[s].first, xy[s].second, {}};
    return b;
}

// Not the same as plus(0): the two come from different LetterScale factories, and one game may use
// both, as lesson 4 does with kNone for its tiles and plus(0) for its targets. Don't swap one for
// the other.
const LetterScale kNone = LetterScale::none();
LetterScale plus(double c) { return LetterScale::appScalePlus(c); }

// Within a lesson, set i holds the labels offered against target i, so reordering targets means
// reordering sets and prompts alike. No set contains its own round's target, though it may contain
// another round's.
std::vector<FindLetterGameDef> makeRows()
{
    std::vector<FindLetterGameDef> rows;

    // Lesson 1: pictures; prompts named after the lesson's letters call for btn_1 to btn_3.
    const Lesson l1{1, {}, {"mp3_a", "mp3_o", "mp3_e"}, "312f163f4da447f8ab00c37050158b21"};
    // The empty braces are an empty list of sets. As the lesson has no targets either, its three
    // prompts are the only list here that has an entry per round.
    rows.push_back(row(l1, {},
                       {"Medicine1", 1, "mp3_1", oneRowBoard(200, 260.85, 640.45), plus(0.02), plus(0.02), false,
                        &makeGrowingPictures}));
    // The class name doesn't encode lesson and game: Medicine2 is game 2 of lesson 1, while lesson
    // 2 uses Medicine1_2 and Medicine1_2_2. Slots don't run left to right here either: slot 3 is
    // at x 860 and slot 4 at 640, between slots 2 and 3.
    rows.push_back(row(l1, {},
                       {"Medicine2", 2, "mp3_1_2",
                        points({{{549.45, 498.6}, {749.45, 498.6}, {440, 608.5}, {860, 608.5}, {640, 648.05}}}),
                        plus(0.02), plus(0.02), false, &makePicturesToHolders}));

    // Lesson 2: pictures on a three-row board whose rows give their tiles a scale each.
    const Lesson l2{2, {}, {"rightS_mc2_1", "rightS_mc2_2", "rightS_mc2_3"}, "56667b47dcdf4c208c611a7ce489f89d"};
    // Slots 0, 1 to 2 and 3 to 4 form the rows, with factors 0.7, 0.8 and 1 as y grows. The scale
    // sits in the slot, and both games pass kNone as their general tile scale.
    const LetterBoard threeRows{{{743.55, 289.75, LetterScale::appScaleTimes(0.7, 0.02)},
                                 {600, 383.75, LetterScale::appScaleTimes(0.8, 0.02)},
                                 {900, 383.75, LetterScale::appScaleTimes(0.8, 0.02)},
                                 {700, 529.1, LetterScale::appScaleTimes(1, 0.02)},
                                 {1000, 529.1, LetterScale::appScaleTimes(1, 0.02)}}};
    rows.push_back(
        row(l2, {},
            {"Medicine1_2", 1, "mp3_Game_2_1", threeRows, kNone, plus(0), false, &makeFramedPicturesWithWrongLook}));
    // Same board and scales as game 1; besides name, number and intro, just the presentation maker
    // differs.
    rows.push_back(
        row(l2, {}, {"Medicine1_2_2", 2, "mp3_Game_2_2", threeRows, kNone, plus(0), false, &makeFramedPictures}));

    const Lesson l3{3,
                    {"á", "ò", "ě", "ī", "ǔ", "ǘ"},
                    {"Course_3_mp3_a", "Course_3_mp3_o", "Course_3_mp3_e", "Course_3_mp3_i", "Course_3_mp3_u",
                     "Course_3_mp3_uu"},
                    "943a450986894fa9b135bb4dad92b4e2"};
    // Each set is the other three tones of the target's vowel plus two tones of another vowel. For
    // "á" that is "à", "ā", "ǎ" and then "ō", "ó". Keep the target's own tone out when editing a
    // set.
    const std::vector<Set> s3{{"à", "ā", "ǎ", "ō", "ó"}, {"ǒ", "ō", "ó", "ē", "è"}, {"é", "ē", "è", "ǐ", "ì"},
                              {"í", "ǐ", "ì", "ū", "ù"}, {"ú", "ū", "ù", "à", "ā"}, {"ǜ", "ǚ", "ǖ", "í", "ǐ"}};
    rows.push_back(
        row(l3, s3, {"Medicine3_1", 1, "mp3_Course_1", oneRowBoard(230, 203.85, 685.95), plus(0), kNone, false}));
    // The one game of this lesson with a presentation maker. Its board has two places at y 155.7
    // and three at 360.65, and its tiles and targets take different scales, 0.2 against 0.02.
    rows.push_back(row(l3, s3,
                       {"Medicine3_2", 2, "mp3_Course_2",
                        points({{{551, 155.7}, {751, 155.7}, {399.9, 360.65}, {699.9, 360.65}, {999.9, 360.65}}}),
                        plus(0.2), plus(0.02), false, &makeNestedLabelTiles}));

    // Lesson 4's prompts bear the names of lesson 3's vowels.
    const Lesson l4{4,
                    {"b", "p", "m", "f"},
                    {"Course_4_mp3_a", "Course_4_mp3_o", "Course_4_mp3_e", "Course_4_mp3_i"},
                    "30cd2d3c9fb64938a5dfb0776f188120"};
    // A distractor can be the target of another round: "p" is offered in round 1 and sought in
    // round 2. Check a changed label against its own round's target, not the whole lesson.
    const std::vector<Set> s4{
        {"p", "t", "m", "f", "e"}, {"d", "m", "q", "o", "l"}, {"b", "d", "n", "o", "t"}, {"m", "h", "n", "c", "x"}};
    // Lessons 4 and 6 play each other's intro.
    rows.push_back(
        row(l4, s4, {"Medicine4_1", 1, "mp4_Course_2", oneRowBoard(230, 203.85, 686.45), kNone, plus(0), true}));
    rows.push_back(
        row(l4, s4, {"Medicine4_2", 2, "mp4_Course_1", oneRowBoard(230, 203.85, 686.45), kNone, plus(0), true}));

    // From here to lesson 12 the prompt names count rounds from 1 while the lists count from 0, so
    // "rightS_mc5_Con_3" belongs to targets[2], "n".
    const Lesson l5{5,
                    {"d", "t", "n", "l"},
                    {"rightS_mc5_Con_1", "rightS_mc5_Con_2", "rightS_mc5_Con_3", "rightS_mc5_Con_4"},
                    "5a455a075a38454fb92b39a78950f390"};
    const std::vector<Set> s5{
        {"p", "t", "m", "f", "e"}, {"e", "m", "q", "o", "l"}, {"b", "d", "o", "u", "ɡ"}, {"m", "h", "n", "c", "x"}};
    rows.push_back(
        row(l5, s5, {"Medicine5_1", 1, "mp5_Course_1", oneRowBoard(230, 203.85, 655.45), kNone, kNone, true}));
    rows.push_back(
        row(l5, s5, {"Medicine5_2", 2, "mp5_Course_2", oneRowBoard(230, 203.85, 655.45), kNone, kNone, true}));

    const Lesson l6{6,
                    {"ɡ", "k", "h"},
                    {"rightS_mc6_Con_1", "rightS_mc6_Con_2", "rightS_mc6_Con_3"},
                    "65358e4133e84bfa9fe1f8282a96882c"};
    // The "ɡ" in the third set is the first round's target, typed with the same U+0261 character.
    const std::vector<Set> s6{{"p", "t", "m", "f", "e"}, {"e", "m", "q", "o", "l"}, {"b", "d", "o", "m", "ɡ"}};
    // Just this game of the lesson uses the narrower step of 130; game 2 has 230, so the boards
    // can't be shared.
    rows.push_back(
        row(l6, s6, {"Medicine6_1", 1, "mp6_Course_2", oneRowBoard(130, 375.85, 505.85), plus(0), plus(0), true}));
    rows.push_back(
        row(l6, s6, {"Medicine6_2", 2, "mp6_Course_1", oneRowBoard(230, 203.85, 655.45), plus(0), plus(0), true}));

    const Lesson l7{7,
                    {"j", "q", "x"},
                    {"rightS_mc7_Con_1", "rightS_mc7_Con_2", "rightS_mc7_Con_3"},
                    "487a63ab0d984f90b6906c7c2b3391fb"};
    const std::vector<Set> s7{{"p", "t", "m", "f", "e"}, {"e", "m", "t", "o", "l"}, {"b", "d", "o", "u", "ɡ"}};
    rows.push_back(
        row(l7, s7, {"Medicine7_1", 1, "mp7_Course_1", oneRowBoard(200, 263.85, 675.45), kNone, kNone, true}));
    rows.push_back(
        row(l7, s7, {"Medicine7_2", 2, "mp7_Course_2", oneRowBoard(200, 263.85, 675.45), kNone, kNone, true}));

    // Lesson 8: each game has sets of its own; game 1 marks answers at their slot.
    const Lesson l8{8,
                    {"z", "c", "s"},
                    {"rightS_mc8_Con_1", "rightS_mc8_Con_2", "rightS_mc8_Con_3"},
                    "68916b4578bd481d9b2ce9f2974fd5d4"};
    // The sets are written in place because they aren't shared: each inner brace is one round's
    // five labels, in target order. A change here doesn't reach game 2.
    rows.push_back(row(l8, {{"p", "c", "s", "f", "e"}, {"e", "z", "q", "o", "s"}, {"z", "d", "c", "u", "b"}},
                       {"Medicine8_1", 1, "mp8_Course_1", oneRowBoard(230, 203.85, 684.9), kNone, kNone, true,
                        &makePositionMarks}));
    // No maker is given, so the field stays null and game 1's position marks don't apply.
    rows.push_back(row(l8, {{"c", "t", "s", "f", "e"}, {"e", "z", "t", "o", "s"}, {"z", "d", "o", "u", "c"}},
                       {"Medicine8_2", 2, "mp8_Course_2", oneRowBoard(230, 203.85, 684.9), kNone, kNone, true}));

    const Lesson l9{9,
                    {"zh", "ch", "sh", "r"},
                    {"rightS_mc9_Con_1", "rightS_mc9_Con_2", "rightS_mc9_Con_3", "rightS_mc9_Con_4"},
                    "bb143e6edc7a48978b32cbc5bd79eeb0"};
    const std::vector<Set> s9{{"r", "ch", "m", "f", "sh"},
                              {"sh", "m", "r", "zh", "l"},
                              {"r", "ch", "zh", "u", "c"},
                              {"zh", "h", "sh", "ch", "x"}};
    rows.push_back(
        row(l9, s9, {"Medicine9_1", 1, "mp9_Course_1", oneRowBoard(230, 203.85, 655.45), kNone, kNone, true}));
    // Differs from game 1's board in the last argument alone, 675.45 against 655.45.
    rows.push_back(
        row(l9, s9, {"Medicine9_2", 2, "mp9_Course_2", oneRowBoard(230, 203.85, 675.45), kNone, kNone, true}));

    const Lesson l10{10, {"y", "w"}, {"rightS_mc10_Con_1", "rightS_mc10_Con_2"}, "99a581d1a6e3468cbf9b2d0d1744de08"};
    // Two targets, so two sets and two prompts, the shortest lists in these lessons; num becomes 4
    // if both rounds count.
    const std::vector<Set> s10{{"u", "ch", "m", "f", "sh"}, {"sh", "m", "u", "zh", "l"}};
    // Two places at y 349 above three at 527.75, neighbours 200 apart in each row. From here to
    // lesson 12, tiles and targets alike take plus(0.15).
    rows.push_back(row(l10, s10,
                       {"Medicine10_1", 1, "mp10_Course_1",
                        points({{{576.5, 349}, {776.5, 349}, {500, 527.75}, {700, 527.75}, {900, 527.75}}}), plus(0.15),
                        plus(0.15), true}));
    rows.push_back(
        row(l10, s10,
            {"Medicine10_2", 2, "mp10_Course_2", oneRowBoard(230, 203.85, 675.45), plus(0.15), plus(0.15), true}));

    const Lesson l11{11,
                     {"ɑi", "ei", "ui"},
                     {"rightS_mc11_Con_1", "rightS_mc11_Con_2", "rightS_mc11_Con_3"},
                     "252393784d924ea285c7f0ea129d639c"};
    const std::vector<Set> s11{{"ɑo", "ei", "m", "ɑn", "e"},
                               {"ɑn", "m", "ɑi", "o", "ɑo"},
                               {"ɑn", "ei", "ɑi", "u", "ɑo"}};
    rows.push_back(row(
        l11, s11, {"Medicine11_1", 1, "mp11_Course_1", oneRowBoard(230, 203.85, 684.9), plus(0.15), plus(0.15), true}));
    rows.push_back(row(
        l11, s11, {"Medicine11_2", 2, "mp11_Course_2", oneRowBoard(230, 203.85, 684.9), plus(0.15), plus(0.15), true}));

    const Lesson l12{12,
                     {"ɑo", "ou", "iu"},
                     {"rightS_mc12_Con_1", "rightS_mc12_Con_2", "rightS_mc12_Con_3"},
                     "7713e4457d4641c2b00a1f930ad3a3d7"};
    const std::vector<Set> s12{{"x", "ɑi", "ei", "ɑn", "e"},
                               {"ɑo", "ɑi", "ei", "u", "ɑn"},
                               {"x", "ɑo", "ei", "ɑn", "ɑi"}};
    rows.push_back(row(
        l12, s12, {"Medicine12_1", 1, "mp12_Course_1", oneRowBoard(230, 203.85, 684.9), plus(0.15), plus(0.15), true}));
    rows.push_back(row(
        l12, s12, {"Medicine12_2", 2, "mp12_Course_2", oneRowBoard(230, 203.85, 684.9), plus(0.15), plus(0.15), true}));
    return rows;
}

} // namespace

const std::vector<FindLetterGameDef>& letterGameRowsOfLessons1to12()
{
    // Built on the first call and kept until the program ends. The whole table stores pointers to
    // these elements, so the vector must stay static and unchanged.
    static const std::vector<FindLetterGameDef> rows = makeRows();
    return rows;
}
