// The lesson table. Letters use U+0251 for ɑ and U+0261 for ɡ, and single precomposed characters
// for ü and the tone-marked vowels, as the app's tiles show them.

#include "CourseLessons.h"

#include <stdexcept>

namespace content::course {

namespace {

// One row of the table, filled by position. Trailing members that a row leaves out stay empty
// vectors, and makeLessons replaces empty segments, clips, labels and voices with defaults. Empty
// writing is not replaced: such a lesson simply has no writing items.
struct LessonRow {
    const char* key;
    std::vector<std::string> letters;
    std::vector<Segment> segments; // empty: kPlainSegmentFrames per letter
    std::vector<WritingItem> writing;
    // When given, this and reviewVoices need an entry for each review label, because makeLessons
    // indexes them without a bounds check.
    std::vector<std::string> reviewClips;  // empty: mc_1, mc_2, ...
    std::vector<std::string> reviewLabels; // empty: the letters
    std::vector<std::string> reviewVoices; // empty: rightS_mcL_Con_k
};

// The stroke ends are running totals, so {6, 10} means that the first stroke ends at checkpoint 6
// and the second adds four more. There must be one entry per stroke of all the glyphs together:
// "ve" has five, four for the ü with its two dots and one for the e. The glyphs use the ASCII keys
// of CourseGlyphs.h, while the letter is the character shown.
WritingItem item(const char* tag, const char* glyphs, const char* letter, std::vector<int> ends, bool guarded = true)
{
    return WritingItem{tag, glyphs, letter, std::move(ends), guarded};
}

// Clip names shared by the reviews of lessons 1 and 2. Lesson 2 still shows its own letters, since
// labels are chosen separately from clips.
const std::vector<std::string> kAoe = {"mc_a1", "mc_o2", "mc_e3"};

// The order of the rows is the numbering: a row's position gives its lesson number. Inserting or
// moving a row renumbers those after it, which shifts the limit at lesson 15, the special case of
// lesson 3 in panelTiles and the match with the word table in CourseNarration.cpp.
std::vector<LessonRow> rows()
{
    // Segments may leave gaps: in lesson 1, frames 722 to 755 belong to no letter. Each segment
    // must be long enough for its letter's voice, or building the letter package throws.
    return {
        {"312f163f4da447f8ab00c37050158b21",
         {"ɑ", "o", "e"},
         {{1, 721}, {756, 1600}, {1609, 2296}},
         {item("a", "a", "ɑ", {6, 10}), item("o", "o", "o", {9}), item("e", "e", "e", {33})},
         kAoe,
         {},
         {"rightS_mc1_1", "rightS_mc1_2", "rightS_mc1_3"}},
        {"56667b47dcdf4c208c611a7ce489f89d",
         {"i", "u", "ü"},
         {{1, 721}, {756, 1363}, {1424, 2104}},
         {item("i", "i", "i", {4, 5}), item("u", "u", "u", {6, 11}), item("v", "v", "ü", {6, 10, 11, 12})},
         kAoe,
         {},
         {"rightS_mc2_1", "rightS_mc2_2", "rightS_mc2_3"}},
        // Lesson 3 teaches the four tones: its letters are the tones on ɑ, its writing the four
        // marks, its review the six toned vowels its games ask for.
        {"943a450986894fa9b135bb4dad92b4e2",
         {"ā", "á", "ǎ", "à"},
         {},
         {item("tone1", "1", "", {4}, false), item("tone2", "2", "", {2}, false), item("tone3", "3", "", {4}),
          item("tone4", "4", "", {2}, false)},
         {"mc_a1", "mc_o2", "mc_e3", "mc_4", "mc_5", "mc_6"},
         {"á", "ò", "ě", "ī", "ǔ", "ǘ"},
         {}},
        {"30cd2d3c9fb64938a5dfb0776f188120",
         {"b", "p", "m", "f"},
         {{1, 709}, {723, 1474}, {1489, 2382}, {2394, 3204}},
         {item("b", "b", "b", {5, 11}), item("p", "p", "p", {5, 12}), item("m", "m", "m", {4, 9, 14}),
          item("f", "f", "f", {6, 8})}},
        {"5a455a075a38454fb92b39a78950f390",
         {"d", "t", "n", "l"},
         {{1, 921}, {947, 1848}, {1867, 2694}, {2705, 3527}},
         {item("d", "d", "d", {4, 7}), item("t", "t", "t", {4, 6}), item("n", "n", "n", {3, 7}),
          item("l", "l", "l", {4}, false)}},
        {"65358e4133e84bfa9fe1f8282a96882c",
         {"ɡ", "k", "h"},
         {{1, 693}, {699, 1414}, {1428, 2150}},
         {item("g", "g", "ɡ", {4, 9}), item("k", "k", "k", {4, 6, 8}), item("h", "h", "h", {4, 8})}},
        {"487a63ab0d984f90b6906c7c2b3391fb",
         {"j", "q", "x"},
         {{1, 629}, {645, 1415}, {1445, 2146}},
         {item("j", "j", "j", {4, 5}), item("q", "q", "q", {5, 9}), item("x", "x", "x", {4, 8})}},
        {"68916b4578bd481d9b2ce9f2974fd5d4",
         {"z", "c", "s"},
         {{1, 660}, {671, 1340}, {1351, 2111}},
         {item("z", "z", "z", {9}), item("c", "c", "c", {6}), item("s", "s", "s", {7})}},
        {"bb143e6edc7a48978b32cbc5bd79eeb0",
         {"zh", "ch", "sh", "r"},
         {{1, 783}, {801, 1537}, {1551, 2250}, {2265, 2949}},
         {item("zh", "zh", "zh", {9, 14, 18}), item("ch", "ch", "ch", {4, 8, 12}), item("sh", "sh", "sh", {6, 10, 14}),
          item("r", "r", "r", {4, 6})}},
        {"99a581d1a6e3468cbf9b2d0d1744de08",
         {"y", "w"},
         {{1, 740}, {755, 1600}},
         {item("y", "y", "y", {3, 7}), item("w", "w", "w", {7, 13})}},
        {"252393784d924ea285c7f0ea129d639c",
         {"ɑi", "ei", "ui"},
         {{1, 1521}, {1532, 3081}, {3098, 4704}},
         {item("ai", "ai", "ɑi", {6, 10, 13, 14}), item("ei", "ei", "ei", {10, 13, 14}),
          item("ui", "ui", "ui", {5, 8, 11, 12})}},
        {"7713e4457d4641c2b00a1f930ad3a3d7",
         {"ɑo", "ou", "iu"},
         {{1, 1186}, {1196, 2495}, {2511, 4070}},
         {item("ao", "ao", "ɑo", {5, 8, 14}), item("ou", "ou", "ou", {6, 10, 13}),
          item("iu", "iu", "iu", {4, 5, 10, 14})}},
        {"328f4fe0736a41fda5768bb60fd06dd8",
         {"ie", "üe", "er"},
         {{1, 1330}, {1341, 2461}, {2478, 3357}},
         {item("ie", "ie", "ie", {3, 4, 15}), item("ve", "ve", "üe", {5, 8, 9, 10, 20}),
          item("er", "er", "er", {10, 13, 15})}},
        {"da6fa23882964d38ad0f01f98e4f9834",
         {"ɑn", "en", "in", "un", "ün"},
         {{1, 1027}, {1039, 2578}, {2591, 3940}, {3954, 5226}, {5241, 6665}},
         {item("an", "an", "ɑn", {5, 8, 11, 16}), item("en", "en", "en", {11, 14, 19}),
          item("in", "in", "in", {4, 5, 9, 15}), item("un", "un", "un", {5, 8, 11, 15}),
          item("vn", "vn", "ün", {5, 8, 9, 10, 14, 19})}},
        {"1daecb569f304214a3cf21a9f25281ab",
         {"ɑnɡ", "enɡ", "inɡ", "onɡ"},
         {{1, 1637}, {1654, 2803}, {2823, 3971}, {3991, 5099}},
         {item("ang", "ang", "ɑnɡ", {5, 8, 11, 16, 20, 25}), item("eng", "eng", "enɡ", {11, 14, 19, 23, 28}),
          item("ing", "ing", "inɡ", {4, 5, 9, 15, 19, 24}), item("ong", "ong", "onɡ", {6, 9, 13, 17, 22})}},
        // From lesson 16 on there is no writing and no review; the letters are what the
        // lesson's games ask for.
        {"caca2fbc18919a3ee2dd365422f160eb", {"ú", "ī", "á", "è", "ò", "ǚ"}},
        {"78c2eaf2c02d41088e5d7c088bd8a652", {"zhi", "chi", "shi", "ri", "zi", "ci", "si"}},
        {"44e3f0e884e54b5f93b6e69335f6c9a1", {"wu", "yi", "yin", "yinɡ"}},
        {"117a128438a442b4bd82da8f9cab9e59", {"yu", "yue", "yun"}},
        {"bf1a228b712f4388bdb7aacb7cb265a3", {"ye", "yuɑn"}},
        {"3a77f235ca0d44d89e2579bd0a5dd2a3", {"bā", "bà", "fɑ", "ɡǔ", "hé", "mǎ", "mǐ", "shé"}},
        {"8221f2dd82f25a00ffd7ac3dc58f0ab0", {"xuě", "bái", "fēi", "hǎo", "jiǔ", "liù", "měi", "zǒu"}},
        {"781cbb2724e997c40e31ccf747a877c6", {"bān", "dǒnɡ", "ɡǔn", "jīn", "jūn", "jǐnɡ", "lěnɡ", "lánɡ"}},
        {"cc3ae5fce81246409fb5431cfd6bbb61", {"xià", "jiǎo", "niǎo", "huà", "huǒ", "jiā", "niàn", "ɡuā"}},
    };
}

// Turns the rows into complete lessons, numbering them and filling in what a row left empty. The
// temporary vector from rows() lives until the loop ends, so its elements can be changed and moved
// from.
std::vector<Lesson> makeLessons()
{
    std::vector<Lesson> out;
    int number = 0;
    for (LessonRow& row : rows()) {
        Lesson l;
        l.number = ++number;
        l.id = std::to_string(number);
        l.name = "第" + std::to_string(number) + "课";
        l.key = row.key;
        l.letters = row.letters;
        l.segments = row.segments;
        // Plain segments lie end to end, 216 frames each with both ends included: letter 0 gets 1
        // to 216, letter 1 gets 217 to 432. Lesson 3 and lessons 16 to 24 take this path.
        if (l.segments.empty())
            for (std::size_t k = 0; k < l.letters.size(); ++k) {
                const int first = static_cast<int>(k) * kPlainSegmentFrames + 1;
                l.segments.push_back({first, first + kPlainSegmentFrames - 1});
            }
        // The letter package indexes segments by letter number without checking, so a row with a
        // missing or extra segment has to stop here.
        if (l.segments.size() != l.letters.size())
            throw std::logic_error("lesson " + l.id + ": one segment per letter");
        l.writing = std::move(row.writing);
        // Later lessons keep an empty review list, even though they have letters that could serve
        // as labels.
        if (number <= 15) {
            // The labels decide how many review items there are, not the letters: lesson 3 has
            // four letters but six items. This reference may point into l.letters, so l must not
            // be moved from until the loop below is done.
            const std::vector<std::string>& labels = row.reviewLabels.empty() ? l.letters : row.reviewLabels;
            for (std::size_t k = 0; k < labels.size(); ++k) {
                const std::string n = std::to_string(k + 1);
                ReviewItem r;
                // Clip and voice fall back independently. Lesson 4's second item gets "mc_2" and
                // "rightS_mc4_Con_2", while lesson 3 names its own clips but still gets the voices
                // "rightS_mc3_Con_1" to "rightS_mc3_Con_6".
                r.clip = row.reviewClips.empty() ? "mc_" + n : row.reviewClips[k];
                r.label = labels[k];
                r.voice = row.reviewVoices.empty() ? "rightS_mc" + l.id + "_Con_" + n : row.reviewVoices[k];
                l.review.push_back(r);
            }
        }
        out.push_back(std::move(l));
    }
    return out;
}

} // namespace

const std::vector<Lesson>& lessons()
{
    // Built on the first call and kept until the program ends, so references to the table and its
    // lessons stay valid. If makeLessons throws, nothing is stored and the next call builds again.
    static const std::vector<Lesson> table = makeLessons();
    return table;
}

const Lesson& lesson(int number)
{
    // The test is made on signed numbers before the cast below; otherwise 0 would wrap round to a
    // huge index.
    if (number < 1 || number > static_cast<int>(lessons().size()))
        throw std::out_of_range("no lesson " + std::to_string(number));
    return lessons()[static_cast<std::size_t>(number - 1)];
}

} // namespace content::course
