// The game table. Labels are written exactly as the games show them: ɑ is U+0251 and ɡ U+0261
// (but for the one plain g of "kuàng "), tone-marked vowels are precomposed, and a trailing
// space belongs to its label.

#include "CourseGames.h"

#include <set>
#include <stdexcept>

namespace content::course {

namespace {

using Labels = std::vector<std::string>;

std::vector<Pt> row(double step, double x0, double y, int count = 5)
{
    std::vector<Pt> out;
    for (int s = 0; s < count; ++s)
        out.push_back({x0 + step * s, y});
    return out;
}

// Numbers start at 1: family("rightS_mc2_", 3) gives rightS_mc2_1 to rightS_mc2_3.
Labels family(const std::string& prefix, int count)
{
    Labels out;
    for (int k = 1; k <= count; ++k)
        out.push_back(prefix + std::to_string(k));
    return out;
}

// Targets, their prompts and the prompt texts match by position, so `prompts` must have one entry
// per target, in the same order. Tiles are an independent list and may hold labels that are no
// target.
GameInfo letters(int lesson, int game, Labels targets, Labels tiles, std::string intro, Labels prompts,
                 std::vector<Pt> slots, double tileScale = 1)
{
    GameInfo g;
    g.lesson = lesson;
    g.game = game;
    g.kind = GameKind::Letters;
    // The count and the copy into promptTexts must come before `targets` is moved from, or both
    // would read an emptied list.
    g.targetCount = static_cast<int>(targets.size());
    g.promptTexts = targets;
    g.targets = std::move(targets);
    g.tiles = std::move(tiles);
    g.intro = std::move(intro);
    g.prompts = std::move(prompts);
    g.slots = std::move(slots);
    g.tileScale = tileScale;
    return g;
}

// Both games of a lesson that differ only in intro and board.
void pair(std::vector<GameInfo>& out, int lesson, const Labels& targets, const Labels& tiles, const Labels& prompts,
          std::vector<Pt> slots1, std::vector<Pt> slots2, double scale1 = 1, double scale2 = 1)
{
    // Gives "mp5_Course_1" and "mp5_Course_2" for lesson 5. A lesson whose intros are numbered
    // otherwise, or whose games differ in labels, calls letters() for each game instead.
    const std::string mp = "mp" + std::to_string(lesson) + "_Course_";
    out.push_back(letters(lesson, 1, targets, tiles, mp + "1", prompts, std::move(slots1), scale1));
    out.push_back(letters(lesson, 2, targets, tiles, mp + "2", prompts, std::move(slots2), scale2));
}

// Mind the overloads: with two arguments the second is the count, with three it is the game.
// con(5, 4) gives rightS_mc5_Con_1 to _4, while con(21, 1, 8) gives rightS_mc21_Con_1_1 to _8.
Labels con(int lesson, int count) { return family("rightS_mc" + std::to_string(lesson) + "_Con_", count); }
Labels con(int lesson, int game, int count)
{
    return family("rightS_mc" + std::to_string(lesson) + "_Con_" + std::to_string(game) + "_", count);
}

// Picture games leave `targets` and `tiles` unset, so the number of targets is fixed here at
// three, and callers pass three prompts with three texts.
GameInfo pictures(int lesson, int game, GameKind kind, std::string intro, Labels prompts, Labels says,
                  std::vector<Pt> slots)
{
    GameInfo g;
    g.lesson = lesson;
    g.game = game;
    g.kind = kind;
    g.targetCount = 3;
    g.intro = std::move(intro);
    g.prompts = std::move(prompts);
    g.promptTexts = std::move(says);
    g.slots = std::move(slots);
    g.tileScale = 1.02;
    return g;
}

// Drag games have four tiles, at x 216.35, 516.35, 816.35 and 1116.35, and eight rounds. The
// prompt names are generated here, so `says` must hold exactly eight texts or games() rejects the
// table.
GameInfo drag(int lesson, int game, GameKind kind, Labels tiles, Labels says, double y)
{
    GameInfo g;
    g.lesson = lesson;
    g.game = game;
    g.kind = kind;
    g.tiles = std::move(tiles);
    g.intro = "mp" + std::to_string(lesson) + "_Course_" + std::to_string(game);
    g.prompts = con(lesson, game, 8);
    g.promptTexts = std::move(says);
    g.slots = row(300, 216.35, y, 4);
    g.tileScale = kind == GameKind::ToneDrag ? 1.15 : 1;
    return g;
}

// Works in two passes: the calls list labels, sounds and slots game by game, then the loop at the
// end derives class names and board flags from lesson and game number. A new game therefore needs
// its entry here and a look at the key lists below.
std::vector<GameInfo> makeGames()
{
    std::vector<GameInfo> out;
    const Labels aoe = {"ɑ", "o", "e"};
    const Labels aoePrompts = {"mp3_a", "mp3_o", "mp3_e"};
    out.push_back(pictures(1, 1, GameKind::Pictures, "mp3_1", aoePrompts, aoe, row(200, 260.85, 640.45)));
    // Slots need not form a row: here a1 and a2 stand side by side, a3 and a4 wider apart below
    // them, and a5 lowest, between those two.
    out.push_back(pictures(1, 2, GameKind::Pictures, "mp3_1_2", aoePrompts, aoe,
                           {{549.45, 498.6}, {749.45, 498.6}, {440, 608.5}, {860, 608.5}, {640, 648.05}}));
    const std::vector<Pt> threeRows = {{743.55, 289.75}, {600, 383.75}, {900, 383.75}, {700, 529.1}, {1000, 529.1}};
    out.push_back(
        pictures(2, 1, GameKind::FramedPictures, "mp3_Game_2_1", family("rightS_mc2_", 3), {"i", "u", "ü"}, threeRows));
    out.push_back(
        pictures(2, 2, GameKind::FramedPictures, "mp3_Game_2_2", family("rightS_mc2_", 3), {"i", "u", "ü"}, threeRows));

    // Six targets, one per vowel, in the order of the prompts. None of the five tiles repeats a
    // target: they show the vowels ɑ and o in other tones.
    const Labels toned3 = {"á", "ò", "ě", "ī", "ǔ", "ǘ"};
    const Labels prompts3 = {"Course_3_mp3_a", "Course_3_mp3_o", "Course_3_mp3_e",
                             "Course_3_mp3_i", "Course_3_mp3_u", "Course_3_mp3_uu"};
    out.push_back(letters(3, 1, toned3, {"à", "ā", "ǎ", "ō", "ó"}, "mp3_Course_1", prompts3, row(230, 203.85, 685.95)));
    // Entered as a Letters game like its neighbour; the loop at the end turns it into
    // NestedLabels.
    out.push_back(letters(3, 2, toned3, {"à", "ā", "ǎ", "ō", "ó"}, "mp3_Course_2", prompts3,
                          {{551, 155.7}, {751, 155.7}, {399.9, 360.65}, {699.9, 360.65}, {999.9, 360.65}}, 1.2));

    const Labels ptmfe = {"p", "t", "m", "f", "e"};
    // Lesson 4's games play each other's intro, and so do lesson 6's.
    const Labels prompts4 = {"Course_4_mp3_a", "Course_4_mp3_o", "Course_4_mp3_e", "Course_4_mp3_i"};
    // The prompts pair with b, p, m, f by position, not by the letter in their names:
    // "Course_4_mp3_a" belongs to b.
    out.push_back(letters(4, 1, {"b", "p", "m", "f"}, ptmfe, "mp4_Course_2", prompts4, row(230, 203.85, 686.45)));
    out.push_back(letters(4, 2, {"b", "p", "m", "f"}, ptmfe, "mp4_Course_1", prompts4, row(230, 203.85, 686.45)));
    pair(out, 5, {"d", "t", "n", "l"}, ptmfe, con(5, 4), row(230, 203.85, 655.45), row(230, 203.85, 655.45));
    out.push_back(letters(6, 1, {"ɡ", "k", "h"}, ptmfe, "mp6_Course_2", con(6, 3), row(130, 375.85, 505.85)));
    out.push_back(letters(6, 2, {"ɡ", "k", "h"}, ptmfe, "mp6_Course_1", con(6, 3), row(230, 203.85, 655.45)));
    pair(out, 7, {"j", "q", "x"}, ptmfe, con(7, 3), row(200, 263.85, 675.45), row(200, 263.85, 675.45));
    out.push_back(
        letters(8, 1, {"z", "c", "s"}, {"p", "c", "s", "f", "e"}, "mp8_Course_1", con(8, 3), row(230, 203.85, 684.9)));
    out.push_back(
        letters(8, 2, {"z", "c", "s"}, {"c", "t", "s", "f", "e"}, "mp8_Course_2", con(8, 3), row(230, 203.85, 684.9)));
    pair(out, 9, {"zh", "ch", "sh", "r"}, {"r", "ch", "m", "f", "sh"}, con(9, 4), row(230, 203.85, 655.45),
         row(230, 203.85, 675.45));
    pair(out, 10, {"y", "w"}, {"u", "ch", "m", "f", "sh"}, con(10, 2),
         {{576.5, 349}, {776.5, 349}, {500, 527.75}, {700, 527.75}, {900, 527.75}}, row(230, 203.85, 675.45), 1.15,
         1.15);
    pair(out, 11, {"ɑi", "ei", "ui"}, {"ɑo", "ei", "m", "ɑn", "e"}, con(11, 3), row(230, 203.85, 684.9),
         row(230, 203.85, 684.9), 1.15, 1.15);
    pair(out, 12, {"ɑo", "ou", "iu"}, {"x", "ɑi", "ei", "ɑn", "e"}, con(12, 3), row(230, 203.85, 684.9),
         row(230, 203.85, 684.9), 1.15, 1.15);
    pair(out, 13, {"ie", "üe", "er"}, {"r", "iu", "ei", "ɑi", "e"}, con(13, 3), row(220, 223.85, 695.9),
         row(220, 203.85, 684.9), 1, 1.1);
    pair(out, 14, {"ɑn", "en", "in", "un", "ün"}, {"en", "un", "ɑo", "ɑi", "e"}, con(14, 5), row(220, 243.85, 685.9),
         row(220, 243.85, 655.9));
    pair(out, 15, {"ɑnɡ", "enɡ", "inɡ", "onɡ"}, {"ün", "enɡ", "inɡ", "onɡ", "ɑi"}, con(15, 4), row(200, 283.85, 685.45),
         row(230, 223.85, 685.45));

    // The tiles are the tone marks and the texts the syllables to be heard. A text may repeat, as
    // è does, since each round has its own prompt name.
    out.push_back(
        drag(16, 1, GameKind::ToneDrag, {"ˉ", "ˊ", "ˇ", "ˋ"}, {"ú", "ī", "á", "è", "è", "è", "ò", "ǚ"}, 700.45));
    // Fills in the game just added, so it has to stay directly after its push_back.
    out.back().boxes = {"i", "u"};
    // The tones stand in another order than in game 1, so a tile's number does not tell its tone.
    out.push_back(
        drag(16, 2, GameKind::ToneDrag, {"ˊ", "ˋ", "ˉ", "ˇ"}, {"á", "é", "ú", "í", "è", "é", "ǎ", "ǜ"}, 700.45));
    out.back().boxes = {"ɑ", "n"};

    const Labels syllables17 = {"chi", "ci", "ri", "shi", "si", "zhi", "zi"};
    pair(out, 17, syllables17, {"ci", "ri", "shi", "zhi", "zi"}, con(17, 7),
         {{483.35, 239.85}, {1063.35, 239.85}, {750, 353.8}, {360, 483.75}, {960, 483.75}},
         {{235.85, 250.25}, {435.85, 250.25}, {200, 352.25}, {350, 352.25}, {500, 352.25}});

    const std::vector<Pt> row283 = row(200, 283.85, 685.45);
    pair(out, 18, {"wu", "yi", "yin", "yinɡ"}, {"yi", "ch", "yinɡ", "f", "yin"}, con(18, 4), row283, row283);
    pair(out, 19, {"yu", "yue", "yun"}, {"yue", "yun", "wu", "yin", "yi"}, con(19, 3), row283, row283);
    out.push_back(letters(20, 1, {"ye", "yuɑn", "yuán", "yuǎn", "yé"}, {"ɑ", "yuɑn", "yuán", "yuǎn", "yé"},
                          "mp20_Course_1", con(20, 5), row283));
    // Shares game 1's intro, and its prompts are named "Con2_1" onwards, a pattern that con(20, 2,
    // 5) would not give.
    out.push_back(letters(20, 2, {"yē", "yě", "ye", "yuān", "yuɑn"}, {"yě", "ye", "m", "yuān", "yuɑn"}, "mp20_Course_1",
                          family("rightS_mc20_Con2_", 5), row283));
    // Eight targets for five slots: the tiles start out with targets 2 to 6, so the others are not
    // on the board at first.
    out.push_back(letters(21, 1, {"bā", "bà", "fɑ", "ɡǔ", "hé", "mǎ", "mǐ", "shé"}, {"bà", "fɑ", "ɡǔ", "hé", "mǎ"},
                          "mp21_Course_1", con(21, 1, 8), row283));
    out.push_back(letters(21, 2, {"jǐ", "kè", "qī", "rè", "shā", "xí", "yá", "zú"}, {"kè", "qī", "rè", "shā", "xí"},
                          "mp21_Course_2", con(21, 2, 8), row283));
    out.push_back(drag(22, 1, GameKind::SyllableDrag, {"p", "ái", "ēi", "f"},
                       {"pái", "kāi", "lóu", "hēi", "qiú", "qié", "lěi", "dài"}, 682.45));
    out.push_back(letters(22, 2, {"xuě", "bái", "fēi", "hǎo", "jiǔ", "liù", "měi", "zǒu"},
                          {"bái", "fēi", "hǎo", "jiǔ", "liù"}, "mp22_Course_2", con(22, 2, 8),
                          row(230, 203.85, 685.45)));
    out.push_back(drag(23, 1, GameKind::SyllableDrag, {"t", "ónɡ", "uǐ", "m"},
                       {"tónɡ", "qín", "fánɡ", "hún", "dēnɡ", "kànɡ", "hán", "hěn"}, 682.45));
    out.push_back(letters(23, 2, {"bān", "dǒnɡ", "ɡǔn", "jīn", "jūn", "jǐnɡ", "lěnɡ", "lánɡ"},
                          {"dǒnɡ", "ɡǔn", "jin", "jūn", "jǐnɡ"}, "mp23_Course_2", con(23, 2, 8),
                          row(230, 203.85, 685.45)));
    out.push_back(letters(24, 1, {"xià", "jiǎo", "niǎo", "huà", "huǒ", "jiā", "niàn ", "ɡuā"},
                          {"jiǎo", "niǎo", "huà", "huǒ", "jiā"}, "mp24_Course_1", con(24, 1, 8), row283));
    out.push_back(letters(24, 2, {"chuánɡ", "ɡuò", "ɡuǎnɡ", "huài", "jiàn", "juǎn", "kuàng ", "liànɡ"},
                          {"ɡuò", "ɡuǎnɡ", "huài", "jiàn", "juǎn"}, "mp24_Course_2", con(24, 2, 8),
                          row(200, 283.85, 690.45)));

    for (GameInfo& g : out) {
        const std::string l = std::to_string(g.lesson);
        // The first two lessons break the pattern: "Medicine2" is game 2 of lesson 1, and lesson 2
        // has "Medicine1_2" and "Medicine1_2_2". From lesson 3 on the name is "Medicine3_1" and so
        // forth.
        g.className = g.lesson == 1   ? "Medicine" + std::to_string(g.game)
                      : g.lesson == 2 ? (g.game == 1 ? "Medicine1_2" : "Medicine1_2_2")
                                      : "Medicine" + l + "_" + std::to_string(g.game);
        // Lesson and game in one number, 171 for game 1 of lesson 17. It stays unique because the
        // game is a single digit.
        const int key = g.lesson * 10 + g.game;
        // The list names the games without a tray, so a new game gets one unless its key is added.
        g.tray = !(key == 21 || key == 61 || key == 81 || key == 101 || key == 171 || key == 12 || key == 22 ||
                   key == 32 || key == 172);
        // The games that scale their tiles with the screen; every other letter game leaves them
        // at the package's size.
        static const std::set<int> scaled = {31, 32, 61, 62, 101, 102, 111, 112, 121, 122, 132, 161, 162};
        // Lessons 1 and 2 are never marked fixed, although their keys are not in the set. From
        // lesson 3 on, drag games included, a game missing from the set counts as fixed.
        g.fixedTiles = g.lesson > 2 && !scaled.contains(key);
        g.sign = key == 81 || key == 32;
        g.holders = key == 12;
        // Has to run after the entry is made, since letters() has already set the kind to Letters.
        if (key == 32)
            g.kind = GameKind::NestedLabels;
        // A game with marks needs five slots, because the figures place one mark over each of
        // slots 0 to 4.
        if (key == 81)
            g.marks = Marks::SlotMarks;
        // Both games show right marks by row; in game 2 the wrong answer gets the plain
        // head-shaking figure, which GameParts::figures() picks when wrongMarks is false.
        if (g.lesson == 17) {
            g.marks = Marks::RowMarks;
            g.wrongMarks = g.game == 1;
        }
    }
    return out;
}

} // namespace

const std::vector<GameInfo>& games()
{
    // Built and checked once, on the first call. A mistake in the table throws there, naming the
    // game's class: texts that do not match the prompts in number, or fewer than the four slots a
    // drag game needs. After a throw nothing is kept, and the next call builds it again.
    static const std::vector<GameInfo> table = [] {
        std::vector<GameInfo> t = makeGames();
        for (const GameInfo& g : t)
            if (g.prompts.size() != g.promptTexts.size() || g.slots.size() < 4)
                throw std::logic_error(g.className + ": one text per prompt and a slot per tile");
        return t;
    }();
    return table;
}

// The reference points into the static table and stays valid until the program ends, so it can be
// held on to, as GameParts does with the game it is given. A pair not in the table, such as lesson
// 25, throws instead of returning a default.
const GameInfo& gameOf(int lesson, int game)
{
    for (const GameInfo& g : games())
        if (g.lesson == lesson && g.game == game)
            return g;
    throw std::out_of_range("no game " + std::to_string(game) + " of lesson " + std::to_string(lesson));
}

} // namespace content::course
