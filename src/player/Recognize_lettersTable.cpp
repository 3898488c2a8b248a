// The letters of the recognition step, lesson by lesson. "ɑ" is U+0251 and "ɡ" U+0261, the
// school forms of a and g, wherever they stand; "ü" is U+00FC.

#include "player/Recognize_letters.h"

const std::vector<RecognitionRow>& recognitionRows()
{
    // Three letters fit the art's row as it is drawn; two, four and five letters move the row
    // so it stays centred.
    static const std::vector<RecognitionRow> rows{
        {1, {"ɑ", "o", "e"}, {{1, 721}, {756, 1600}, {1609, 2296}}, 0},
        {2, {"i", "u", "ü"}, {{1, 721}, {756, 1363}, {1424, 2104}}, 0},
        {4, {"b", "p", "m", "f"}, {{1, 709}, {723, 1474}, {1489, 2382}, {2394, 3204}}, -100},
        {5, {"d", "t", "n", "l"}, {{1, 921}, {947, 1848}, {1867, 2694}, {2705, 3527}}, -100},
        {6, {"ɡ", "k", "h"}, {{1, 693}, {699, 1414}, {1428, 2150}}, 0},
        {7, {"j", "q", "x"}, {{1, 629}, {645, 1415}, {1445, 2146}}, 0},
        {8, {"z", "c", "s"}, {{1, 660}, {671, 1340}, {1351, 2111}}, 0},
        {9, {"zh", "ch", "sh", "r"}, {{1, 783}, {801, 1537}, {1551, 2250}, {2265, 2949}}, -100},
        {10, {"y", "w"}, {{1, 740}, {755, 1600}}, 100},
        {11, {"ɑi", "ei", "ui"}, {{1, 1521}, {1532, 3081}, {3098, 4704}}, 0},
        {12, {"ɑo", "ou", "iu"}, {{1, 1186}, {1196, 2495}, {2511, 4070}}, 0},
        {13, {"ie", "üe", "er"}, {{1, 1330}, {1341, 2461}, {2478, 3357}}, 0},
        {14, {"ɑn", "en", "in", "un", "ün"}, {{1, 1027}, {1039, 2578}, {2591, 3940}, {3954, 5226}, {5241, 6665}}, -200},
        {15, {"ɑnɡ", "enɡ", "inɡ", "onɡ"}, {{1, 1637}, {1654, 2803}, {2823, 3971}, {3991, 5099}}, -100},
    };
    return rows;
}

const RecognitionRow* recognitionRowOf(int lesson)
{
    for (const auto& row : recognitionRows())
        if (row.lesson == lesson)
            return &row;
    return nullptr;
}
