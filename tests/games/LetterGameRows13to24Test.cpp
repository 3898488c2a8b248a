// The find-the-letter games of lessons 13 to 24: the table holds the course's targets, sets,
// sounds, keys, boards and scales, and a row plays a whole game to its one report.

#include "LetterGameFixture.h"

#include <cmath>
#include <map>
#include <set>
#include <stdexcept>

namespace {

using lettertest::LetterGameTest;
using Set = std::array<std::string, 5>;

// Returns the table's own row, not a copy, so a caller can compare its address with another
// lookup's. A name without a row throws, which fails the calling test with that name in the
// message instead of dereferencing null.
const FindLetterGameDef& row(const std::string& name)
{
    const FindLetterGameDef* r = findLetterGameDef(name);
    if (!r)
        throw std::runtime_error("no row " + name);
    return *r;
}

// The expected values of one row, written out here rather than derived from the table, so that a
// changed row shows up as a difference. k is the number of rounds; num is not stored, because it
// depends on the lesson alone.
struct Game {
    const char* name;
    int lesson, game, k;
    const char* intro;
    const char* firstPrompt;
    const char* lastPrompt;
    // Slot s, counted from 0, is expected at x0 + step * s, with the same y for all five slots.
    // With step 220 and x0 223.85 the slots stand at 223.85, 443.85, 663.85, 883.85 and 1103.85.
    double step, x0, y; // step 0: lesson 17's wrapped board
    double scaleAdd;    // appScale + c on tiles and targets; NaN: none
};

// NaN rather than 0 marks a missing rule, because adding 0 is a rule of its own. NaN is unequal
// even to itself, so it has to be tested with std::isnan and not with ==.
const double kNone = NAN;

// Twenty rows: both games of lessons 13 to 15, 17 to 21 and 24, and only the second game of
// lessons 22 and 23. Both games of lesson 20 expect the same intro and differ in their prompts.
const Game kGames[] = {
    {"Medicine13_1", 13, 1, 3, "mp13_Course_1", "rightS_mc13_Con_1", "rightS_mc13_Con_3", 220, 223.85, 695.9, kNone},
    {"Medicine13_2", 13, 2, 3, "mp13_Course_2", "rightS_mc13_Con_1", "rightS_mc13_Con_3", 220, 203.85, 684.9, 0.1},
    {"Medicine14_1", 14, 1, 5, "mp14_Course_1", "rightS_mc14_Con_1", "rightS_mc14_Con_5", 220, 243.85, 685.9, kNone},
    {"Medicine14_2", 14, 2, 5, "mp14_Course_2", "rightS_mc14_Con_1", "rightS_mc14_Con_5", 220, 243.85, 655.9, kNone},
    {"Medicine15_1", 15, 1, 4, "mp15_Course_1", "rightS_mc15_Con_1", "rightS_mc15_Con_4", 200, 283.85, 685.45, kNone},
    {"Medicine15_2", 15, 2, 4, "mp15_Course_2", "rightS_mc15_Con_1", "rightS_mc15_Con_4", 230, 223.85, 685.45, kNone},
    {"Medicine17_1", 17, 1, 7, "mp17_Course_1", "rightS_mc17_Con_1", "rightS_mc17_Con_7", 0, 0, 0, kNone},
    {"Medicine17_2", 17, 2, 7, "mp17_Course_2", "rightS_mc17_Con_1", "rightS_mc17_Con_7", 0, 0, 0, kNone},
    {"Medicine18_1", 18, 1, 4, "mp18_Course_1", "rightS_mc18_Con_1", "rightS_mc18_Con_4", 200, 283.85, 685.45, kNone},
    {"Medicine18_2", 18, 2, 4, "mp18_Course_2", "rightS_mc18_Con_1", "rightS_mc18_Con_4", 200, 283.85, 685.45, kNone},
    {"Medicine19_1", 19, 1, 3, "mp19_Course_1", "rightS_mc19_Con_1", "rightS_mc19_Con_3", 200, 283.85, 685.45, kNone},
    {"Medicine19_2", 19, 2, 3, "mp19_Course_2", "rightS_mc19_Con_1", "rightS_mc19_Con_3", 200, 283.85, 685.45, kNone},
    {"Medicine20_1", 20, 1, 5, "mp20_Course_1", "rightS_mc20_Con_1", "rightS_mc20_Con_5", 200, 283.85, 685.45, kNone},
    {"Medicine20_2", 20, 2, 5, "mp20_Course_1", "rightS_mc20_Con2_1", "rightS_mc20_Con2_5", 200, 283.85, 685.45, kNone},
    {"Medicine21_1", 21, 1, 8, "mp21_Course_1", "rightS_mc21_Con_1_1", "rightS_mc21_Con_1_8", 200, 283.85, 685.45,
     kNone},
    {"Medicine21_2", 21, 2, 8, "mp21_Course_2", "rightS_mc21_Con_2_1", "rightS_mc21_Con_2_8", 200, 283.85, 685.45,
     kNone},
    {"Medicine22_2", 22, 2, 8, "mp22_Course_2", "rightS_mc22_Con_2_1", "rightS_mc22_Con_2_8", 230, 203.85, 685.45,
     kNone},
    {"Medicine23_2", 23, 2, 8, "mp23_Course_2", "rightS_mc23_Con_2_1", "rightS_mc23_Con_2_8", 230, 203.85, 685.45,
     kNone},
    {"Medicine24_1", 24, 1, 8, "mp24_Course_1", "rightS_mc24_Con_1_1", "rightS_mc24_Con_1_8", 200, 283.85, 685.45,
     kNone},
    {"Medicine24_2", 24, 2, 8, "mp24_Course_2", "rightS_mc24_Con_2_1", "rightS_mc24_Con_2_8", 200, 283.85, 690.45,
     kNone},
};

// Keyed by lesson, since the two games of a lesson share one key. The lookup uses at(), so a
// lesson added to kGames without an entry here throws instead of comparing with an empty key.
const std::map<int, const char*> kKeys{
    {13, "328f4fe0736a41fda5768bb60fd06dd8"}, {14, "da6fa23882964d38ad0f01f98e4f9834"},
    {15, "1daecb569f304214a3cf21a9f25281ab"}, {17, "78c2eaf2c02d41088e5d7c088bd8a652"},
    {18, "44e3f0e884e54b5f93b6e69335f6c9a1"}, {19, "117a128438a442b4bd82da8f9cab9e59"},
    {20, "bf1a228b712f4388bdb7aacb7cb265a3"}, {21, "3a77f235ca0d44d89e2579bd0a5dd2a3"},
    {22, "8221f2dd82f25a00ffd7ac3dc58f0ab0"}, {23, "781cbb2724e997c40e31ccf747a877c6"},
    {24, "cc3ae5fce81246409fb5431cfd6bbb61"},
};

TEST(LetterGameRows13to24, EveryGameHasItsRoundsSoundsKeyBoardAndScale)
{
    // Each number is twice the rounds of a game, because a game plays its rounds in two passes:
    // lesson 13 has 3 rounds and 6, lesson 17 has 7 rounds and 14.
    const std::map<int, int> numOfLesson{{13, 6},  {14, 10}, {15, 8},  {17, 14}, {18, 8}, {19, 6},
                                         {20, 10}, {21, 16}, {22, 16}, {23, 16}, {24, 16}};
    // The loop below visits only the rows named in kGames, so a surplus row would go unseen there.
    // The two sizes close that gap: 18 + 2 are the twenty entries of kGames.
    EXPECT_EQ(letterGameRowsOfLessons13to24().size(), 18u);
    EXPECT_EQ(letterGameRowsOfLesson17().size(), 2u);
    for (const Game& g : kGames) {
        SCOPED_TRACE(g.name);
        const FindLetterGameDef& r = row(g.name);
        // Compares addresses: the lookup by lesson and game has to end at the very row found by
        // name, not at an equal one.
        EXPECT_EQ(findLetterGameDef(g.lesson, g.game), &r);
        EXPECT_EQ(r.lesson, g.lesson);
        EXPECT_EQ(r.game, g.game);
        EXPECT_EQ(r.rounds(), g.k);
        EXPECT_EQ(r.targets.size(), static_cast<std::size_t>(g.k));
        EXPECT_EQ(r.distractors.size(), static_cast<std::size_t>(g.k));
        EXPECT_EQ(r.num, numOfLesson.at(g.lesson));
        EXPECT_EQ(r.courseKey, kKeys.at(g.lesson));
        EXPECT_EQ(r.intro, g.intro);
        EXPECT_EQ(r.right, "mp3_2");
        EXPECT_EQ(r.wrong, "mp3_3");
        EXPECT_EQ(r.prompts.front(), g.firstPrompt);
        EXPECT_EQ(r.prompts.back(), g.lastPrompt);
        // Only the last character is compared, so this holds for one-digit rounds; the longest
        // game here has 8. Round 3 reads prompts[2] and expects the character '3'.
        for (int p = 1; p <= g.k; ++p) // the prompt of round R ends in R
            EXPECT_EQ(r.prompts[static_cast<std::size_t>(p - 1)].back(), '0' + p);
        EXPECT_TRUE(r.showsK);
        // Within this table, lesson 17 alone has a presentation, the same two rows that carry step
        // 0.
        EXPECT_EQ(r.presentation != nullptr, g.lesson == 17);
        for (const LetterScale* s : {&r.tileScale, &r.targetScale}) {
            // The flag is checked in both directions, so a rule that appears on a row without one
            // fails too. Medicine13_2 is the one row here that has a rule: appScale + 0.1 on tiles
            // and on targets.
            EXPECT_EQ(s->set, !std::isnan(g.scaleAdd));
            if (s->set) {
                EXPECT_EQ(s->factor, 1.0);
                EXPECT_DOUBLE_EQ(s->add, g.scaleAdd);
            }
        }
        // The zeros in x0 and y of such a row are fillers, not positions, so they must not reach
        // the comparison below.
        if (g.step == 0)
            continue;
        for (std::size_t s = 0; s < 5; ++s) {
            // The expected x is computed and may differ from the table's value in the last bits,
            // hence the tolerant comparison. The y is a plain literal on both sides and is
            // compared exactly.
            EXPECT_DOUBLE_EQ(r.board[s].x, g.x0 + g.step * static_cast<double>(s));
            EXPECT_EQ(r.board[s].y, g.y);
            EXPECT_FALSE(r.board[s].scale.set);
        }
    }
    // The drag games are not rows of this table.
    for (const char* drag : {"Medicine16_1", "Medicine16_2", "Medicine22_1", "Medicine23_1"})
        EXPECT_FALSE(findLetterGameDef(drag)) << drag;
}

TEST(LetterGameRows13to24, BothGamesOfALessonShareItsKeyAndNoOtherLessonHasIt)
{
    // Collects the lessons under each key. The set swallows the second game of a lesson, so a size
    // of 1 means one lesson owns the key, however many of its games use it.
    std::map<std::string, std::set<int>> lessonsOfKey;
    for (const FindLetterGameDef* r : allLetterGameRows())
        lessonsOfKey[r->courseKey].insert(r->lesson);
    for (const auto& [key, lessons] : lessonsOfKey)
        EXPECT_EQ(lessons.size(), 1u) << key;
    // Lessons 22 and 23 are left out because their first games are not rows, which leaves no pair
    // to compare; the result is dereferenced without a check.
    for (int lesson : {13, 14, 15, 17, 18, 19, 20, 21, 24})
        EXPECT_EQ(findLetterGameDef(lesson, 1)->courseKey, findLetterGameDef(lesson, 2)->courseKey) << lesson;
}

TEST(LetterGameRows13to24, LabelsAreTheCoursesSpellings)
{
    // ɑ U+0251, ɡ U+0261, precomposed tones and ü, as the tiles show them.
    const std::map<std::string, std::vector<std::string>> targets{
        {"Medicine13_1", {"ie", "\u00FCe", "er"}},
        {"Medicine14_2", {"\u0251n", "en", "in", "un", "\u00FCn"}},
        {"Medicine15_1", {"\u0251n\u0261", "en\u0261", "in\u0261", "on\u0261"}},
        {"Medicine18_2", {"wu", "yi", "yin", "yin\u0261"}},
        {"Medicine19_1", {"yu", "yue", "yun"}},
        {"Medicine20_1", {"ye", "yu\u0251n", "yu\u00E1n", "yu\u01CEn", "y\u00E9"}},
        {"Medicine20_2", {"y\u0113", "y\u011B", "ye", "yu\u0101n", "yu\u0251n"}},
        {"Medicine21_1",
         {"b\u0101", "b\u00E0", "f\u0251", "\u0261\u01D4", "h\u00E9", "m\u01CE", "m\u01D0", "sh\u00E9"}},
        {"Medicine21_2", {"j\u01D0", "k\u00E8", "q\u012B", "r\u00E8", "sh\u0101", "x\u00ED", "y\u00E1", "z\u00FA"}},
        {"Medicine22_2",
         {"xu\u011B", "b\u00E1i", "f\u0113i", "h\u01CEo", "ji\u01D4", "li\u00F9", "m\u011Bi", "z\u01D2u"}},
        {"Medicine23_2",
         {"b\u0101n", "d\u01D2n\u0261", "\u0261\u01D4n", "j\u012Bn", "j\u016Bn", "j\u01D0n\u0261", "l\u011Bn\u0261",
          "l\u00E1n\u0261"}},
        {"Medicine24_1",
         {"xi\u00E0", "ji\u01CEo", "ni\u01CEo", "hu\u00E0", "hu\u01D2", "ji\u0101", "ni\u00E0n ", "\u0261u\u0101"}},
        {"Medicine24_2",
         {"chu\u00E1n\u0261", "\u0261u\u00F2", "\u0261u\u01CEn\u0261", "hu\u00E0i", "ji\u00E0n", "ju\u01CEn",
          "ku\u00E0ng ", "li\u00E0n\u0261"}},
        {"Medicine17_2", {"chi", "ci", "ri", "shi", "si", "zhi", "zi"}},
    };
    // Vectors of strings compare byte by byte and in order, so a different tone mark, a swapped
    // round or a lost trailing space, as in "niàn " and "kuàng ", fails.
    for (const auto& [name, labels] : targets)
        EXPECT_EQ(row(name).targets, labels) << name;
    // The targets of lessons 13 and 19 are spelled out above for one game only; these two lines
    // carry them over to the other game.
    EXPECT_EQ(row("Medicine13_1").targets, row("Medicine13_2").targets);
    EXPECT_EQ(row("Medicine19_1").targets, row("Medicine19_2").targets);

    struct SetCase {
        const char* name;
        std::size_t round; // 1-based
        Set labels;
    };
    // Samples, not the full table. A set may offer the target of another round: round 3 of
    // Medicine13_2 looks for "er" and offers "ie", the target of round 1. In Medicine23_2 the
    // toneless "jin" and "bɑn" are labels distinct from the targets "jīn" and "bān".
    const SetCase sets[] = {
        {"Medicine13_2", 3, {"ie", "iu", "ei", "\u0251i", "\u0261"}},
        {"Medicine14_1", 4, {"m", "\u0251o", "ie", "c", "\u0251i"}},
        {"Medicine15_2", 2, {"\u0251n\u0261", "\u00FCn", "in\u0261", "zh", "on\u0261"}},
        {"Medicine18_1", 2, {"sh", "yin", "o", "yin\u0261", "wu"}},
        {"Medicine18_2", 2, {"sh", "yin", "u", "yin\u0261", "wu"}},
        {"Medicine18_2", 4, {"wu", "yi", "sh", "ch", "u"}},
        {"Medicine19_2", 3, {"yu", "yue", "wu", "yin", "yi"}},
        {"Medicine20_1", 1, {"\u0251", "yu\u0251n", "yu\u00E1n", "yu\u01CEn", "y\u00E9"}},
        {"Medicine20_2", 1, {"y\u011B", "ye", "m", "yu\u0101n", "yu\u0251n"}},
        {"Medicine20_2", 5, {"y\u0113", "y\u011B", "ye", "yu\u0101n", "n"}},
        {"Medicine21_1", 3, {"b\u0101", "b\u00E0", "\u0261\u01D4", "h\u00E9", "m\u01CE"}},
        {"Medicine21_2", 8, {"j\u01D0", "k\u00E8", "q\u012B", "r\u00E8", "sh\u0101"}},
        {"Medicine22_2", 6, {"xu\u011B", "b\u00E1i", "f\u0113i", "h\u01CEo", "ji\u01D4"}},
        {"Medicine23_2", 1, {"d\u01D2n\u0261", "\u0261\u01D4n", "jin", "j\u016Bn", "j\u01D0n\u0261"}},
        {"Medicine23_2", 4, {"b\u0251n", "d\u01D2n\u0261", "\u0261\u01D4n", "j\u016Bn", "j\u01D0n\u0261"}},
        {"Medicine23_2", 7, {"b\u0251n", "d\u01D2n\u0261", "\u0261\u01D4n", "jin", "j\u016Bn"}},
        {"Medicine24_1", 2, {"xi\u00E0", "ni\u01CEo", "hu\u00E0", "hu\u01D2", "ji\u0101"}},
        {"Medicine24_2", 1, {"\u0261u\u00F2", "\u0261u\u01CEn\u0261", "hu\u00E0i", "ji\u00E0n", "ju\u01CEn"}},
        {"Medicine24_2", 7, {"chu\u00E1n\u0261", "\u0261u\u00F2", "\u0261u\u01CEn\u0261", "hu\u00E0i", "ji\u00E0n"}},
        {"Medicine17_1", 5, {"chi", "ci", "ri", "shi", "zi"}},
        {"Medicine17_2", 7, {"chi", "ci", "ri", "shi", "si"}},
    };
    // Rounds count from 1 and the vector from 0, so round 3 reads index 2. A round beyond the end
    // throws through at() instead of reading past the vector.
    for (const SetCase& c : sets)
        EXPECT_EQ(row(c.name).distractors.at(c.round - 1), c.labels) << c.name << " round " << c.round;
    // Rounds 7 and 8 of the eight-round games offer the same five targets.
    for (const char* name :
         {"Medicine21_1", "Medicine21_2", "Medicine22_2", "Medicine23_2", "Medicine24_1", "Medicine24_2"})
        EXPECT_EQ(row(name).distractors[6], row(name).distractors[7]) << name;
    EXPECT_EQ(row("Medicine14_1").distractors, row("Medicine14_2").distractors);
    // The samples above show one difference: round 2 offers "o" in the first game and "u" in the
    // second. Copying one game's sets to the other would break this.
    EXPECT_NE(row("Medicine18_1").distractors, row("Medicine18_2").distractors);

    // The trailing spaces of lesson 24 stand in no set.
    for (const char* name : {"Medicine24_1", "Medicine24_2"})
        for (const Set& s : row(name).distractors)
            for (const std::string& label : s)
                EXPECT_NE(label.back(), ' ') << name;
}

// Adds nothing to the fixture; it only gives the tests that play a game a suite name of their own,
// apart from those that read the table.
class LetterGameRows13to24Play : public LetterGameTest {};

// Plays 2 passes of 8 rounds with one right tap each, so both the number of questions and the
// count of taps come to 16.
TEST_F(LetterGameRows13to24Play, AFaultlessEightRoundGameReportsSixteenOnce)
{
    start("Medicine24_2");
    EXPECT_EQ(text("btn_Sound.texts"), "8");
    // The trailing space of the row reaches the clip unchanged; nothing trims the label on the
    // way.
    EXPECT_EQ(label(target(7)), "ku\u00E0ng ");
    for (int pass = 1; pass <= 2; ++pass)
        for (int r = 1; r <= 8; ++r) {
            waitForTaps();
            // Stops the test at once when the game is not in the expected round, since the checks
            // and the tap that follow would then belong to another round.
            ASSERT_EQ(game->round(), r);
            // Four labels of the round's set beside the target.
            int shown = 0;
            // Five slots, one of them given up to the target, leave four visible tiles. The x
            // comparison below shows that the target stands exactly where the hidden tile would.
            for (int s = 0; s < 5; ++s)
                if (game->slotTile(s)->visible())
                    ++shown;
            EXPECT_EQ(shown, 4);
            EXPECT_EQ(roundTarget()->x(), game->slotTile(game->targetSlot())->x());
            playRound();
        }
    // Must hold before the next line indexes the list; with no report at all reports[0] would be
    // out of range.
    ASSERT_EQ(reports.size(), 1u);
    const GameResult& result = reports[0][0];
    EXPECT_EQ(result.name, "cc3ae5fce81246409fb5431cfd6bbb61");
    EXPECT_EQ(result.course, "2");
    EXPECT_EQ(result.num, 16);
    // The id counts taps, wrong ones included, and equals num only because no tap went wrong here.
    EXPECT_EQ(result.id, 16);
    // The board stays still afterwards.
    tap(target(8));
    // Lets time pass after the extra tap, so that a delayed second report would have come in
    // before the count is read again.
    rt_.runFor(3000);
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(game->tapsCounted(), 16);
}

TEST_F(LetterGameRows13to24Play, LessonThirteensSecondGameScalesTilesAndTargetsInBothPasses)
{
    start("Medicine13_2", {}, 812, 375);
    // The 0.5 is appScale on this stage and 0.1 the row's own addition, so tiles and targets are
    // drawn at 0.6.
    const double scale = 0.5 + 0.1;
    // Run once before each pass, because the scale has to survive the change from the first pass
    // to the second. Tiles are checked by their x scale and targets by their y scale.
    auto expectScaled = [&] {
        for (int i = 1; i <= 5; ++i)
            EXPECT_DOUBLE_EQ(tile(i)->scaleX(), scale) << "a" << i;
        for (int k = 1; k <= 3; ++k)
            EXPECT_DOUBLE_EQ(target(k)->scaleY(), scale) << "btn_" << k;
    };
    expectScaled();
    playPass(1); // one wrong tap a round
    // The second pass has to be set up before its number and scales are read.
    waitForTaps();
    EXPECT_EQ(game->pass(), 2);
    expectScaled();
    playPass();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0][0].course, "2");
    EXPECT_EQ(reports[0][0].num, 6);
    // Pass 1 takes a wrong and a right tap in each of 3 rounds, which makes 6; pass 2 adds 3 right
    // taps, 9 in total. The num stays at 6, whatever the number of mistakes.
    EXPECT_EQ(reports[0][0].id, 9);
    // Positions follow appScale alone, without the added 0.1: 684.9 * 0.5 is 342.45.
    EXPECT_DOUBLE_EQ(tile(1)->y(), 684.9 * 0.5);
}

} // namespace
