// What the voices say: how a tile's letter is read, and the prompts of each kind of game.

#include "CourseVoices.h"

#include <gtest/gtest.h>

namespace {

using namespace content::course;

TEST(CourseReadingsTest, ALetterIsReadWithTheToneOnItsTile)
{
    struct Case {
        const char* label;
        int lesson;
        const char* reading;
    };
    const Case cases[] = {
        {"b", 4, "bo1"},   {"zh", 9, "zhi1"},      {"r", 9, "ri4"},          {"ri", 17, "ri4"}, {"zhi", 17, "zhi1"},
        {"ɡ", 6, "ge1"},   {"ɑ", 1, "a1"},         {"ü", 2, "ü1"},           {"ɑi", 11, "ai1"}, {"ɑnɡ", 15, "ang1"},
        {"ǘ", 3, "ü2"},    {"ě", 3, "e3"},         {"yinɡ", 18, "ying1"},    {"ye", 20, "ye5"}, {"yē", 20, "ye1"},
        {"fɑ", 21, "fa5"}, {"niàn ", 24, "nian4"}, {"kuàng ", 24, "kuang4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readingOf(c.label, c.lesson), c.reading) << c.label;
    EXPECT_THROW(readingOf("", 1), std::invalid_argument);
    EXPECT_THROW(readingOf("找", 1), std::invalid_argument);
}

TEST(CourseReadingsTest, PromptsSayWhatToDoAndNameTheLetter)
{
    struct Case {
        const char* name;
        const char* heard;
        const char* pinyin;
    };
    const Case cases[] = {
        {"Course_3_mp3_a", "找一找，á", "zhao3 yi5 zhao3, a2"},
        {"mp3_o", "找一找，o", "zhao3 yi5 zhao3, o1"},
        {"rightS_mc21_Con_1_3", "找一找，fɑ", "zhao3 yi5 zhao3, fa5"},
        // The tone game's prompt ends with the toned letter, so the child hears the tone.
        {"rightS_mc16_Con_1_1", "把二声拖到 u 上，ú", "ba3 er4 sheng1 tuo1 dao4 u1 shang4, u2"},
        {"rightS_mc16_Con_1_8", "把三声拖到 ü 上，ǚ", "ba3 san1 sheng1 tuo1 dao4 ü1 shang4, ü3"},
        {"rightS_mc23_Con_1_1", "拼一拼，tónɡ", "pin1 yi5 pin1, te1, ong2, tong2"},
        {"rightS_mc22_Con_1_5", "拼一拼，qiú", "pin1 yi5 pin1, qi1, iu2, qiu2"},
        // A lesson's review and games play one sound: the letter alone.
        {"rightS_mc7_Con_1", "j", "ji1"},
        {"rightS_mc2_3", "ü", "ü1"},
    };
    for (const Case& c : cases) {
        const Voice& v = voiceNamed(c.name);
        EXPECT_EQ(v.heard, c.heard) << c.name;
        EXPECT_EQ(v.pinyin, c.pinyin) << c.name;
    }
    EXPECT_EQ(voiceNamed("mp16_Course_1").heard, "把声调拖到字母上");
    EXPECT_EQ(voiceNamed("mp7_Course_1").heard, "听一听，听到哪个，就点哪个");
    EXPECT_THROW(voiceNamed("mp3_2"), std::out_of_range); // the right-answer chime is no voice
}

} // namespace
