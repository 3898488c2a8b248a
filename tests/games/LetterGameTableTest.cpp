// The table of the find-the-letter games of lessons 1 to 12: every row usable, found by its class
// name and by lesson and game, and holding the course's letters, sounds, keys, boards and scales.

#include "games/LetterGameTable.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Runtime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

namespace {

// Gives a reference to the row in the table, which the spoiling tests must copy before they change
// it. An unknown name throws, so the test fails with the name instead of going on with null.
const FindLetterGameDef& row(const std::string& name)
{
    const FindLetterGameDef* r = findLetterGameDef(name);
    if (!r)
        throw std::runtime_error("no row " + name);
    return *r;
}

// Builds the class name from lesson and game; lesson 7, game 1 gives "Medicine7_1". The first two
// lessons break the pattern: "Medicine2" is the second game of lesson 1, and lesson 2 has
// "Medicine1_2" and "Medicine1_2_2".
std::string classOf(int lesson, int game)
{
    if (lesson == 1)
        return game == 1 ? "Medicine1" : "Medicine2";
    if (lesson == 2)
        return game == 1 ? "Medicine1_2" : "Medicine1_2_2";
    return "Medicine" + std::to_string(lesson) + "_" + std::to_string(game);
}

TEST(LetterGameTable, EveryRowPassesTheRowCheck)
{
    // An empty string is the check's verdict for a usable row; otherwise the message names the
    // fault and appears in the test output. The loop covers the rows of the later lessons as well.
    for (const FindLetterGameDef* r : allLetterGameRows())
        EXPECT_EQ(checkLetterGameDef(*r), "");
}

TEST(LetterGameTable, FindsBothGamesOfEveryLessonByClassNameAndByLessonAndGame)
{
    rt::Runtime runtime;
    std::set<std::string> names;
    std::set<std::pair<int, int>> games;
    // insert() reports false in second when the value is already there, which exposes a class name
    // or a lesson and game pair used twice. With a duplicate, one of the two rows could not be
    // told apart by a lookup.
    for (const FindLetterGameDef* r : allLetterGameRows()) {
        EXPECT_TRUE(names.insert(r->className).second) << r->className << " twice";
        EXPECT_TRUE(games.insert({r->lesson, r->game}).second) << r->className;
    }
    // Twelve lessons with two games each.
    EXPECT_EQ(letterGameRowsOfLessons1to12().size(), 24u);
    for (int lesson = 1; lesson <= 12; ++lesson)
        for (int game = 1; game <= 2; ++game) {
            const std::string name = classOf(lesson, game);
            const FindLetterGameDef* byName = findLetterGameDef(name);
            // The lines below dereference the pointer, so a missing row has to end the test here.
            ASSERT_TRUE(byName) << name;
            // Both ways of looking up must lead to the same object, hence the comparison of
            // pointers and not of contents.
            EXPECT_EQ(byName, findLetterGameDef(lesson, game)) << name;
            EXPECT_EQ(byName->lesson, lesson);
            EXPECT_EQ(byName->game, game);
            // Goes one step further than the lookup: the game made by either route has to carry
            // the row that was asked for, shown by its class name.
            auto made = makeLetterGame(name, runtime);
            ASSERT_TRUE(made);
            EXPECT_EQ(made->def().className, name);
            EXPECT_EQ(makeLetterGame(lesson, game, runtime)->def().className, name);
        }
    // The misses: a lesson past the last one, a third game, a name in the wrong case and lesson 0.
    // Each lookup yields null, and so does each attempt to make a game, so callers have to test
    // the result.
    EXPECT_FALSE(findLetterGameDef("Medicine25_1"));
    EXPECT_FALSE(findLetterGameDef(7, 3));
    EXPECT_FALSE(makeLetterGame("medicine7_1", runtime));
    EXPECT_FALSE(makeLetterGame(0, 1, runtime));
}

TEST(LetterGameTable, BothGamesOfALessonShareItsLettersPromptsAndKey)
{
    // What the two games of a lesson have in common, stated once, with one intro for each game as
    // the exception.
    struct Lesson {
        int lesson;
        int k;
        const char* key;
        const char* intro1;
        const char* intro2;
        bool showsK;
    };
    // The intros cannot be derived from the game number: in lessons 4 and 6 the first game plays
    // Course_2 and the second Course_1, and lessons 1 and 2 follow other patterns.
    const Lesson lessons[] = {
        {1, 3, "312f163f4da447f8ab00c37050158b21", "mp3_1", "mp3_1_2", false},
        {2, 3, "56667b47dcdf4c208c611a7ce489f89d", "mp3_Game_2_1", "mp3_Game_2_2", false},
        {3, 6, "943a450986894fa9b135bb4dad92b4e2", "mp3_Course_1", "mp3_Course_2", false},
        {4, 4, "30cd2d3c9fb64938a5dfb0776f188120", "mp4_Course_2", "mp4_Course_1", true},
        {5, 4, "5a455a075a38454fb92b39a78950f390", "mp5_Course_1", "mp5_Course_2", true},
        {6, 3, "65358e4133e84bfa9fe1f8282a96882c", "mp6_Course_2", "mp6_Course_1", true},
        {7, 3, "487a63ab0d984f90b6906c7c2b3391fb", "mp7_Course_1", "mp7_Course_2", true},
        {8, 3, "68916b4578bd481d9b2ce9f2974fd5d4", "mp8_Course_1", "mp8_Course_2", true},
        {9, 4, "bb143e6edc7a48978b32cbc5bd79eeb0", "mp9_Course_1", "mp9_Course_2", true},
        {10, 2, "99a581d1a6e3468cbf9b2d0d1744de08", "mp10_Course_1", "mp10_Course_2", true},
        {11, 3, "252393784d924ea285c7f0ea129d639c", "mp11_Course_1", "mp11_Course_2", true},
        {12, 3, "7713e4457d4641c2b00a1f930ad3a3d7", "mp12_Course_1", "mp12_Course_2", true},
    };
    for (const Lesson& l : lessons) {
        SCOPED_TRACE("lesson " + std::to_string(l.lesson));
        const FindLetterGameDef& g1 = row(classOf(l.lesson, 1));
        const FindLetterGameDef& g2 = row(classOf(l.lesson, 2));
        for (const FindLetterGameDef* g : {&g1, &g2}) {
            EXPECT_EQ(g->rounds(), l.k);
            // Every round is played once in each of two passes, so lesson 3 with 6 rounds has 12
            // and lesson 10 with 2 rounds has 4.
            EXPECT_EQ(g->num, 2 * l.k);
            EXPECT_EQ(g->courseKey, l.key);
            EXPECT_EQ(g->right, "mp3_2");
            EXPECT_EQ(g->wrong, "mp3_3");
            EXPECT_EQ(g->showsK, l.showsK);
            // The first two lessons show pictures instead of letters, so their rows carry no
            // labels; from lesson 3 on the tiles are labelled.
            EXPECT_EQ(g->labelled(), l.lesson >= 3);
        }
        EXPECT_EQ(g1.intro, l.intro1);
        EXPECT_EQ(g2.intro, l.intro2);
        EXPECT_EQ(g1.targets, g2.targets);
        EXPECT_EQ(g1.prompts, g2.prompts);
        // Lesson 8 shares its targets and prompts like the others, but each of its games has sets
        // of its own.
        if (l.lesson != 8) {
            EXPECT_EQ(g1.distractors, g2.distractors);
        }
    }
    // Keeps the exception from disappearing unnoticed: round 1 offers p, c, s, f, e in the first
    // game and c, t, s, f, e in the second.
    EXPECT_NE(row("Medicine8_1").distractors, row("Medicine8_2").distractors);
}

TEST(LetterGameTable, LabelsAreTheCoursesLettersInThePrecomposedForms)
{
    // Keyed by lesson and compared with the first game only, since the test above already holds
    // the second game to the same targets. Lessons 1 and 2 are absent because they have no labels.
    const std::map<int, std::vector<std::string>> targets{
        {3, {"\u00E1", "\u00F2", "\u011B", "\u012B", "\u01D4", "\u01D8"}},
        {4, {"b", "p", "m", "f"}},
        {5, {"d", "t", "n", "l"}},
        {6, {"\u0261", "k", "h"}},
        {7, {"j", "q", "x"}},
        {8, {"z", "c", "s"}},
        {9, {"zh", "ch", "sh", "r"}},
        {10, {"y", "w"}},
        {11, {"\u0251i", "ei", "ui"}},
        {12, {"\u0251o", "ou", "iu"}},
    };
    for (const auto& [lesson, labels] : targets)
        EXPECT_EQ(row(classOf(lesson, 1)).targets, labels) << lesson;
    // The index is the round less one, so this is round 6, whose target is "ǘ"; the set offers the
    // other three tones of ü beside two tones of i.
    EXPECT_EQ(row("Medicine3_1").distractors[5],
              (std::array<std::string, 5>{"\u01DC", "\u01DA", "\u01D6", "\u00ED", "\u01D0"}));
    EXPECT_EQ(row("Medicine5_1").distractors[2], (std::array<std::string, 5>{"b", "d", "o", "u", "\u0261"}));
    EXPECT_EQ(row("Medicine6_2").distractors[2], (std::array<std::string, 5>{"b", "d", "o", "m", "\u0261"}));
    EXPECT_EQ(row("Medicine8_1").distractors[0], (std::array<std::string, 5>{"p", "c", "s", "f", "e"}));
    EXPECT_EQ(row("Medicine8_2").distractors[0], (std::array<std::string, 5>{"c", "t", "s", "f", "e"}));
    EXPECT_EQ(row("Medicine11_2").distractors[1],
              (std::array<std::string, 5>{"\u0251n", "m", "\u0251i", "o", "\u0251o"}));
    EXPECT_EQ(row("Medicine12_1").distractors[2],
              (std::array<std::string, 5>{"x", "\u0251o", "ei", "\u0251n", "\u0251i"}));
    // The sound names do not spell the letters they ask for: these prompts end in a, o, e and i,
    // while the targets of lesson 4 are b, p, m and f. They have to be matched by position, not by
    // name.
    EXPECT_EQ(row("Medicine4_2").prompts,
              (std::vector<std::string>{"Course_4_mp3_a", "Course_4_mp3_o", "Course_4_mp3_e", "Course_4_mp3_i"}));
    EXPECT_EQ(row("Medicine3_2").prompts.back(), "Course_3_mp3_uu");
    EXPECT_EQ(row("Medicine1").prompts, (std::vector<std::string>{"mp3_a", "mp3_o", "mp3_e"}));
    EXPECT_EQ(row("Medicine1_2_2").prompts, (std::vector<std::string>{"rightS_mc2_1", "rightS_mc2_2", "rightS_mc2_3"}));

    // Never an ASCII a or g: ɑ is U+0251 and ɡ U+0261 throughout, but for lesson 24's one "kuàng ".
    for (const FindLetterGameDef* r : allLetterGameRows()) {
        // A copy, so that the sets can be appended and targets and distractors go through one scan
        // without touching the row.
        std::vector<std::string> all = r->targets;
        for (const auto& set : r->distractors)
            all.insert(all.end(), set.begin(), set.end());
        for (const std::string& label : all) {
            // The exemption needs both the class and the exact label with its trailing space, so
            // an ASCII g in another label of the same game still fails.
            if (r->className == "Medicine24_2" && label == "ku\u00E0ng ")
                continue;
            // Searching bytes is enough here, because in UTF-8 each byte of a multi-byte character
            // is 0x80 or above. A hit on 'a' or 'g' can therefore only be the ASCII letter and not
            // a part of "ɑ" or "ɡ".
            EXPECT_EQ(label.find_first_of("ag"), std::string::npos) << r->className << " \"" << label << "\"";
        }
    }
}

TEST(LetterGameTable, BoardsAndScalesAreEachGamesOwn)
{
    const double none = NAN;
    // Tiles and targets have separate additions because the rules differ within one game:
    // Medicine3_2 adds 0.2 to its tiles and 0.02 to its targets.
    struct Game {
        const char* name;
        double step, x0, y;        // step 0: a board of fixed points
        double tileAdd, targetAdd; // appScale + c; NaN: no rule
    };
    // A 0 in the last two columns is a rule that gives appScale itself, whereas none means that
    // the row sets no scale. Medicine3_1 has the first for its tiles and the second for its
    // targets.
    const Game games[] = {
        {"Medicine1", 200, 260.85, 640.45, 0.02, 0.02},
        {"Medicine2", 0, 0, 0, 0.02, 0.02},
        {"Medicine1_2", 0, 0, 0, none, 0},
        {"Medicine1_2_2", 0, 0, 0, none, 0},
        {"Medicine3_1", 230, 203.85, 685.95, 0, none},
        {"Medicine3_2", 0, 0, 0, 0.2, 0.02},
        {"Medicine4_1", 230, 203.85, 686.45, none, 0},
        {"Medicine4_2", 230, 203.85, 686.45, none, 0},
        {"Medicine5_1", 230, 203.85, 655.45, none, none},
        {"Medicine5_2", 230, 203.85, 655.45, none, none},
        {"Medicine6_1", 130, 375.85, 505.85, 0, 0},
        {"Medicine6_2", 230, 203.85, 655.45, 0, 0},
        {"Medicine7_1", 200, 263.85, 675.45, none, none},
        {"Medicine7_2", 200, 263.85, 675.45, none, none},
        {"Medicine8_1", 230, 203.85, 684.9, none, none},
        {"Medicine8_2", 230, 203.85, 684.9, none, none},
        {"Medicine9_1", 230, 203.85, 655.45, none, none},
        {"Medicine9_2", 230, 203.85, 675.45, none, none},
        {"Medicine10_1", 0, 0, 0, 0.15, 0.15},
        {"Medicine10_2", 230, 203.85, 675.45, 0.15, 0.15},
        {"Medicine11_1", 230, 203.85, 684.9, 0.15, 0.15},
        {"Medicine11_2", 230, 203.85, 684.9, 0.15, 0.15},
        {"Medicine12_1", 230, 203.85, 684.9, 0.15, 0.15},
        {"Medicine12_2", 230, 203.85, 684.9, 0.15, 0.15},
    };
    // Checks the flag first and reads factor and add only when a rule is set, since without one
    // there is no expected number to compare.
    auto expectRule = [](const LetterScale& rule, double add, const std::string& what) {
        EXPECT_EQ(rule.set, !std::isnan(add)) << what;
        if (rule.set) {
            EXPECT_EQ(rule.factor, 1.0) << what;
            EXPECT_DOUBLE_EQ(rule.add, add) << what;
        }
    };
    for (const Game& g : games) {
        const FindLetterGameDef& r = row(g.name);
        expectRule(r.tileScale, g.tileAdd, std::string(g.name) + " tiles");
        expectRule(r.targetScale, g.targetAdd, std::string(g.name) + " targets");
        // The positions of these rows are not evenly spaced, so they are compared point by point
        // further down; their scale rules have been checked by now.
        if (g.step == 0)
            continue;
        for (int s = 0; s < 5; ++s) {
            // Medicine6_1, with step 130 and x0 375.85, puts its slots at 375.85, 505.85, 635.85,
            // 765.85 and 895.85.
            EXPECT_DOUBLE_EQ(r.board[static_cast<std::size_t>(s)].x, g.x0 + g.step * s) << g.name;
            EXPECT_DOUBLE_EQ(r.board[static_cast<std::size_t>(s)].y, g.y) << g.name;
            EXPECT_FALSE(r.board[static_cast<std::size_t>(s)].scale.set) << g.name;
        }
    }
    // Points in slot order as x and y, compared exactly because both sides are literals. These
    // boards place their tiles in two or three rows of unequal length, so no step describes them.
    const std::map<std::string, std::array<std::pair<double, double>, 5>> fixed{
        {"Medicine2", {{{549.45, 498.6}, {749.45, 498.6}, {440, 608.5}, {860, 608.5}, {640, 648.05}}}},
        {"Medicine1_2", {{{743.55, 289.75}, {600, 383.75}, {900, 383.75}, {700, 529.1}, {1000, 529.1}}}},
        {"Medicine3_2", {{{551, 155.7}, {751, 155.7}, {399.9, 360.65}, {699.9, 360.65}, {999.9, 360.65}}}},
        {"Medicine10_1", {{{576.5, 349}, {776.5, 349}, {500, 527.75}, {700, 527.75}, {900, 527.75}}}},
    };
    for (const auto& [name, points] : fixed)
        for (std::size_t s = 0; s < 5; ++s) {
            EXPECT_EQ(row(name).board[s].x, points[s].first) << name << " slot " << s;
            EXPECT_EQ(row(name).board[s].y, points[s].second) << name << " slot " << s;
        }
    // One sampled point of lesson 2's second game; it matches the x of slot 4 in the first game's
    // board above.
    EXPECT_EQ(row("Medicine1_2_2").board[4].x, 1000);
    // Lesson 2's rows scale their tiles: 0.7, 0.8, 0.8, 1, 1 times appScale, plus 0.02.
    const double factors[5] = {0.7, 0.8, 0.8, 1, 1};
    // The rule sits on each slot here, which is why these two rows have none as their tile rule in
    // the list above. At an appScale of 0.5, slot 0 comes to 0.7 * 0.5 + 0.02, that is 0.37.
    for (const char* name : {"Medicine1_2", "Medicine1_2_2"})
        for (std::size_t s = 0; s < 5; ++s) {
            const LetterScale& rule = row(name).board[s].scale;
            EXPECT_TRUE(rule.set);
            EXPECT_EQ(rule.factor, factors[s]);
            EXPECT_EQ(rule.add, 0.02);
        }

    // Gathers the rows with a presentation and compares whole sets, so a missing one and an
    // unexpected one both fail. The limit to lesson 12 is needed because lesson 17's rows have
    // presentations too.
    std::set<std::string> presented;
    for (const FindLetterGameDef* r : allLetterGameRows())
        if (r->presentation && r->lesson <= 12)
            presented.insert(r->className);
    EXPECT_EQ(presented, (std::set<std::string>{"Medicine1", "Medicine2", "Medicine1_2", "Medicine1_2_2", "Medicine3_2",
                                                "Medicine8_1"}));
}

// Damages one usable row in one way at a time and looks for the matching words in the check's
// message.
TEST(LetterGameTable, TheRowCheckNamesWhatIsWrong)
{
    // The spoil functions are lambdas without captures, which convert to a plain function pointer;
    // one that captured something would not fit here.
    struct Case {
        const char* fault;
        void (*spoil)(FindLetterGameDef& d);
    };
    // The cases depend on Medicine7_1 having 3 rounds and the targets j, q and x. Dropping an
    // element leaves 2, "q" is the target of round 2 and so may not stand in the second set, and
    // num 7 is not twice 3. "p" counts as doubled only because the first set already holds it. The
    // spoiled key differs in case alone, and "\xC3" opens a two-byte character that does not
    // follow.
    const Case cases[] = {
        {"className", [](FindLetterGameDef& d) { d.className.clear(); }},
        {"lesson 0", [](FindLetterGameDef& d) { d.lesson = 0; }},
        {"game 3", [](FindLetterGameDef& d) { d.game = 3; }},
        {"prompts: 0 rounds", [](FindLetterGameDef& d) { d.prompts.clear(); }},
        {"targets: 2 labels", [](FindLetterGameDef& d) { d.targets.pop_back(); }},
        {"distractors: 2 sets", [](FindLetterGameDef& d) { d.distractors.pop_back(); }},
        {"its own target", [](FindLetterGameDef& d) { d.distractors[1][4] = "q"; }},
        {"stands twice", [](FindLetterGameDef& d) { d.distractors[0][1] = "p"; }},
        {"combining mark", [](FindLetterGameDef& d) { d.distractors[2][0] = "o\u0301"; }},
        {"not UTF-8", [](FindLetterGameDef& d) { d.targets[0] = "\xC3"; }},
        {"courseKey", [](FindLetterGameDef& d) { d.courseKey = "487A63AB0D984F90B6906C7C2B3391FB"; }},
        {"num 7", [](FindLetterGameDef& d) { d.num = 7; }},
        {"board slot 2", [](FindLetterGameDef& d) { d.board[2].x = NAN; }},
        {"distractors given for picture tiles", [](FindLetterGameDef& d) { d.targets.clear(); }},
        {"sound name", [](FindLetterGameDef& d) { d.intro.clear(); }},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that faults do not add up and the shared table stays as
        // it was.
        FindLetterGameDef d = row("Medicine7_1");
        c.spoil(d);
        const std::string message = checkLetterGameDef(d);
        // Looks for the words anywhere in the message, which leaves the check free to put more
        // around them.
        EXPECT_NE(message.find(c.fault), std::string::npos) << c.fault << ": " << message;
    }
}

// A game built on a row that fails the check must do nothing instead of running out of sets in the
// middle of play.
TEST(LetterGameTable, AGameOnAnUnusableRowStaysStill)
{
    rt::Runtime runtime;
    FindLetterGameDef d = row("Medicine7_1");
    // Leaves 2 sets for 3 rounds, one of the faults the check reports.
    d.distractors.pop_back();
    FindLetterGame game(d, runtime);
    auto root = std::make_shared<rt::Clip>();
    game.init(root, 1334, 750, 1);
    runtime.runFor(3000);
    // Rounds count from 1, so 0 after this much running time means that none began; the sound
    // count shows that the intro is not playing either.
    EXPECT_EQ(game.round(), 0);
    EXPECT_EQ(runtime.sound().activeCount(), 0u);
    // Also has to be callable on a game that began no round.
    game.remFunction();
}

} // namespace
