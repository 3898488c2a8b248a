// The find-the-letter games of lessons 13 to 24, as data: both games of lessons 13 to 15, 18 to 21
// and 24, and game 2 of lessons 22 and 23. Lesson 16 and game 1 of lessons 22 and 23 are drag
// games (DragGameRows); lesson 17 wraps its board (LetterGameRowVariant.cpp).
//
// Both games of a lesson share its targets and course key; they differ in intro, board and, in a
// few lessons, in prompts or sets. Labels are written as the tiles show them: ɑ is U+0251 and ɡ
// U+0261, toned vowels and ü single precomposed characters. A few labels are the course's own
// spellings and stay as they are: "fɑ" without a tone, "bɑn" and "jin" standing in lesson 23's
// sets for its targets "bān" and "jīn", and "niàn " and "kuàng " with a trailing space, "kuàng "
// the one label with a plain ASCII g. No game compares labels, so none of this changes an answer.

#include "games/LetterGameTable.h"

namespace {

using Set = std::array<std::string, 5>;

// What both games of a lesson share.
struct Lesson {
    int number = 0;
    std::vector<std::string> targets;
    std::string courseKey;
};

struct GameData {
    std::string className;
    int game = 0;
    std::string intro;
    std::vector<std::string> prompts;
    LetterBoard board;
    LetterScale scale; // tiles and targets alike
};

FindLetterGameDef row(const Lesson& lesson, std::vector<Set> sets, GameData g)
{
    FindLetterGameDef d;
    d.className = std::move(g.className);
    d.lesson = lesson.number;
    d.game = g.game;
    d.targets = lesson.targets;
    d.distractors = std::move(sets);
    d.intro = std::move(g.intro);
    d.prompts = std::move(g.prompts);
    d.courseKey = lesson.courseKey;
    d.num = 2 * d.rounds();
    d.board = g.board;
    d.tileScale = g.scale;
    d.targetScale = g.scale;
    d.showsK = true;
    return d;
}

// The prompts of rounds 1 to k: the family's name followed by the round's number.
std::vector<std::string> family(const std::string& name, int k)
{
    std::vector<std::string> prompts;
    for (int r = 1; r <= k; ++r)
        prompts.push_back(name + std::to_string(r));
    return prompts;
}

const LetterScale kNone = LetterScale::none();
// The usual board of the later lessons.
const LetterBoard kRow = oneRowBoard(200, 283.85, 685.45);

void addLessons13to15(std::vector<FindLetterGameDef>& rows)
{
    const Lesson l13{13, {"ie", "üe", "er"}, "328f4fe0736a41fda5768bb60fd06dd8"};
    const std::vector<Set> s13{{"r", "iu", "ei", "ɑi", "e"},
                               {"iu", "ie", "ei", "ɑi", "l"},
                               {"ie", "iu", "ei", "ɑi", "ɡ"}};
    const auto p13 = family("rightS_mc13_Con_", 3);
    rows.push_back(row(l13, s13, {"Medicine13_1", 1, "mp13_Course_1", p13, oneRowBoard(220, 223.85, 695.9), kNone}));
    rows.push_back(row(l13, s13,
                       {"Medicine13_2", 2, "mp13_Course_2", p13, oneRowBoard(220, 203.85, 684.9),
                        LetterScale::appScalePlus(0.1)}));

    const Lesson l14{14, {"ɑn", "en", "in", "un", "ün"}, "da6fa23882964d38ad0f01f98e4f9834"};
    const std::vector<Set> s14{{"en", "un", "ɑo", "ɑi", "e"},
                               {"un", "m", "ie", "ɑi", "l"},
                               {"u", "ɑi", "en", "ɑn", "ɡ"},
                               {"m", "ɑo", "ie", "c", "ɑi"},
                               {"ɑi", "un", "t", "en", "ɑn"}};
    const auto p14 = family("rightS_mc14_Con_", 5);
    rows.push_back(row(l14, s14, {"Medicine14_1", 1, "mp14_Course_1", p14, oneRowBoard(220, 243.85, 685.9), kNone}));
    rows.push_back(row(l14, s14, {"Medicine14_2", 2, "mp14_Course_2", p14, oneRowBoard(220, 243.85, 655.9), kNone}));

    const Lesson l15{15, {"ɑnɡ", "enɡ", "inɡ", "onɡ"}, "1daecb569f304214a3cf21a9f25281ab"};
    const std::vector<Set> s15{{"ün", "enɡ", "inɡ", "onɡ", "ɑi"},
                               {"ɑnɡ", "ün", "inɡ", "zh", "onɡ"},
                               {"onɡ", "enɡ", "ɑnɡ", "ün", "ɑi"},
                               {"ɑnɡ", "ün", "enɡ", "ɑi", "inɡ"}};
    const auto p15 = family("rightS_mc15_Con_", 4);
    rows.push_back(row(l15, s15, {"Medicine15_1", 1, "mp15_Course_1", p15, oneRowBoard(200, 283.85, 685.45), kNone}));
    rows.push_back(row(l15, s15, {"Medicine15_2", 2, "mp15_Course_2", p15, oneRowBoard(230, 223.85, 685.45), kNone}));
}

void addLessons18to20(std::vector<FindLetterGameDef>& rows)
{
    // Game 2 has "u" where game 1 has "o" in rounds 2 and 4.
    const Lesson l18{18, {"wu", "yi", "yin", "yinɡ"}, "44e3f0e884e54b5f93b6e69335f6c9a1"};
    const auto p18 = family("rightS_mc18_Con_", 4);
    rows.push_back(row(l18,
                       {{"yi", "ch", "yinɡ", "f", "yin"},
                        {"sh", "yin", "o", "yinɡ", "wu"},
                        {"yinɡ", "yi", "wu", "u", "o"},
                        {"wu", "yi", "sh", "ch", "o"}},
                       {"Medicine18_1", 1, "mp18_Course_1", p18, kRow, kNone}));
    rows.push_back(row(l18,
                       {{"yi", "ch", "yinɡ", "f", "yin"},
                        {"sh", "yin", "u", "yinɡ", "wu"},
                        {"yinɡ", "yi", "wu", "u", "o"},
                        {"wu", "yi", "sh", "ch", "u"}},
                       {"Medicine18_2", 2, "mp18_Course_2", p18, kRow, kNone}));

    const Lesson l19{19, {"yu", "yue", "yun"}, "117a128438a442b4bd82da8f9cab9e59"};
    const std::vector<Set> s19{{"yue", "yun", "wu", "yin", "yi"},
                               {"yu", "yun", "wu", "yin", "yi"},
                               {"yu", "yue", "wu", "yin", "yi"}};
    const auto p19 = family("rightS_mc19_Con_", 3);
    rows.push_back(row(l19, s19, {"Medicine19_1", 1, "mp19_Course_1", p19, kRow, kNone}));
    rows.push_back(row(l19, s19, {"Medicine19_2", 2, "mp19_Course_2", p19, kRow, kNone}));

    // The two games of lesson 20 find different syllables; game 2 plays game 1's intro and has a
    // prompt family of its own.
    const std::string key20 = "bf1a228b712f4388bdb7aacb7cb265a3";
    const Lesson l20g1{20, {"ye", "yuɑn", "yuán", "yuǎn", "yé"}, key20};
    rows.push_back(row(l20g1,
                       {{"ɑ", "yuɑn", "yuán", "yuǎn", "yé"},
                        {"ye", "b", "yuán", "yuǎn", "yé"},
                        {"ye", "yuɑn", "s", "yuǎn", "yé"},
                        {"ye", "yuɑn", "yuán", "d", "yé"},
                        {"ye", "yuɑn", "yuán", "yuǎn", "m"}},
                       {"Medicine20_1", 1, "mp20_Course_1", family("rightS_mc20_Con_", 5), kRow, kNone}));
    const Lesson l20g2{20, {"yē", "yě", "ye", "yuān", "yuɑn"}, key20};
    rows.push_back(row(l20g2,
                       {{"yě", "ye", "m", "yuān", "yuɑn"},
                        {"yē", "ye", "yuān", "yuɑn", "o"},
                        {"yē", "yě", "yuān", "yuɑn", "u"},
                        {"yē", "yě", "ye", "yuɑn", "y"},
                        {"yē", "yě", "ye", "yuān", "n"}},
                       {"Medicine20_2", 2, "mp20_Course_1", family("rightS_mc20_Con2_", 5), kRow, kNone}));
}

// The eight-round games: round R (1 to 6) offers the first six targets but target R; rounds 7 and
// 8 offer targets 1 to 5.
std::vector<Set> eightRoundSets(const std::vector<std::string>& t)
{
    std::vector<Set> sets;
    for (std::size_t r = 0; r < 6; ++r) {
        Set s{};
        std::size_t i = 0;
        for (std::size_t k = 0; k < 6; ++k)
            if (k != r)
                s[i++] = t[k];
        sets.push_back(s);
    }
    const Set firstFive{t[0], t[1], t[2], t[3], t[4]};
    sets.push_back(firstFive);
    sets.push_back(firstFive);
    return sets;
}

void addEightRoundGames(std::vector<FindLetterGameDef>& rows)
{
    const std::string key21 = "3a77f235ca0d44d89e2579bd0a5dd2a3";
    const Lesson l21g1{21, {"bā", "bà", "fɑ", "ɡǔ", "hé", "mǎ", "mǐ", "shé"}, key21};
    rows.push_back(row(l21g1, eightRoundSets(l21g1.targets),
                       {"Medicine21_1", 1, "mp21_Course_1", family("rightS_mc21_Con_1_", 8), kRow, kNone}));
    const Lesson l21g2{21, {"jǐ", "kè", "qī", "rè", "shā", "xí", "yá", "zú"}, key21};
    rows.push_back(row(l21g2, eightRoundSets(l21g2.targets),
                       {"Medicine21_2", 2, "mp21_Course_2", family("rightS_mc21_Con_2_", 8), kRow, kNone}));

    const Lesson l22{22, {"xuě", "bái", "fēi", "hǎo", "jiǔ", "liù", "měi", "zǒu"}, "8221f2dd82f25a00ffd7ac3dc58f0ab0"};
    rows.push_back(row(l22, eightRoundSets(l22.targets),
                       {"Medicine22_2", 2, "mp22_Course_2", family("rightS_mc22_Con_2_", 8),
                        oneRowBoard(230, 203.85, 685.45), kNone}));

    // The sets show "bān" as "bɑn" and "jīn" as "jin".
    const Lesson l23{23,
                     {"bān", "dǒnɡ", "ɡǔn", "jīn", "jūn", "jǐnɡ", "lěnɡ", "lánɡ"},
                     "781cbb2724e997c40e31ccf747a877c6"};
    std::vector<std::string> shown23 = l23.targets;
    shown23[0] = "bɑn";
    shown23[3] = "jin";
    rows.push_back(row(l23, eightRoundSets(shown23),
                       {"Medicine23_2", 2, "mp23_Course_2", family("rightS_mc23_Con_2_", 8),
                        oneRowBoard(230, 203.85, 685.45), kNone}));

    const std::string key24 = "cc3ae5fce81246409fb5431cfd6bbb61";
    const Lesson l24g1{24, {"xià", "jiǎo", "niǎo", "huà", "huǒ", "jiā", "niàn ", "ɡuā"}, key24};
    rows.push_back(row(l24g1, eightRoundSets(l24g1.targets),
                       {"Medicine24_1", 1, "mp24_Course_1", family("rightS_mc24_Con_1_", 8), kRow, kNone}));
    const Lesson l24g2{24, {"chuánɡ", "ɡuò", "ɡuǎnɡ", "huài", "jiàn", "juǎn", "kuàng ", "liànɡ"}, key24};
    rows.push_back(row(l24g2, eightRoundSets(l24g2.targets),
                       {"Medicine24_2", 2, "mp24_Course_2", family("rightS_mc24_Con_2_", 8),
                        oneRowBoard(200, 283.85, 690.45), kNone}));
}

std::vector<FindLetterGameDef> makeRows()
{
    std::vector<FindLetterGameDef> rows;
    addLessons13to15(rows);
    addLessons18to20(rows);
    addEightRoundGames(rows);
    return rows;
}

} // namespace

const std::vector<FindLetterGameDef>& letterGameRowsOfLessons13to24()
{
    static const std::vector<FindLetterGameDef> rows = makeRows();
    return rows;
}
