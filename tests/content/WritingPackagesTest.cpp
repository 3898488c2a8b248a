// The writing boards hold what the stroke tracer drives, item by item in writing order: the
// demonstration write.write_a, one guide per stroke, the checkpoints mc0... of C_0 with their
// markers in C, the turn zone of a guarded item, and map. Each checkpoint must be what a press on
// it finds, through everything else on the board.

#include "CourseFixture.h"

#include "CourseVoices.h"

namespace coursetest {
namespace {

struct Item {
    std::vector<int> strokeEnds; // cumulative checkpoints per stroke
    bool guarded = true;
};

// The writing items of lessons 1 to 15, in writing order.
const std::vector<std::vector<Item>> kItems = {
    {{{6, 10}}, {{9}}, {{33}}},
    {{{4, 5}}, {{6, 11}}, {{6, 10, 11, 12}}},
    {{{4}, false}, {{2}, false}, {{4}}, {{2}, false}},
    {{{5, 11}}, {{5, 12}}, {{4, 9, 14}}, {{6, 8}}},
    {{{4, 7}}, {{4, 6}}, {{3, 7}}, {{4}, false}},
    {{{4, 9}}, {{4, 6, 8}}, {{4, 8}}},
    {{{4, 5}}, {{5, 9}}, {{4, 8}}},
    {{{9}}, {{6}}, {{7}}},
    {{{9, 14, 18}}, {{4, 8, 12}}, {{6, 10, 14}}, {{4, 6}}},
    {{{3, 7}}, {{7, 13}}},
    {{{6, 10, 13, 14}}, {{10, 13, 14}}, {{5, 8, 11, 12}}},
    {{{5, 8, 14}}, {{6, 10, 13}}, {{4, 5, 10, 14}}},
    {{{3, 4, 15}}, {{5, 8, 9, 10, 20}}, {{10, 13, 15}}},
    {{{5, 8, 11, 16}}, {{11, 14, 19}}, {{4, 5, 9, 15}}, {{5, 8, 11, 15}}, {{5, 8, 9, 10, 14, 19}}},
    {{{5, 8, 11, 16, 20, 25}}, {{11, 14, 19, 23, 28}}, {{4, 5, 9, 15, 19, 24}}, {{6, 9, 13, 17, 22}}},
};

TEST(WritingPackagesTest, LessonsOneToFifteenListTheirItemsInWritingOrderAndTheOthersNone)
{
    for (int lesson = 1; lesson <= 24; ++lesson) {
        const json& writing = lessonEntry(lesson)["writing"];
        const std::size_t expected = lesson <= 15 ? kItems[static_cast<std::size_t>(lesson - 1)].size() : 0;
        EXPECT_EQ(writing.size(), expected) << "lesson " << lesson;
    }
}

TEST(WritingPackagesTest, EveryItemHasTheDemonstrationGuidesCheckpointsMarkersAndTurnZone)
{
    for (int lesson = 1; lesson <= 15; ++lesson) {
        const auto& items = kItems[static_cast<std::size_t>(lesson - 1)];
        const json& files = lessonEntry(lesson)["writing"];
        ASSERT_EQ(files.size(), items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string error;
            Opened board = open(files[i].get<std::string>(), error);
            ASSERT_TRUE(board.root) << error;
            const std::string& f = board.file;
            const Item& item = items[i];
            const int strokes = static_cast<int>(item.strokeEnds.size());
            const int checkpoints = item.strokeEnds.back();

            EXPECT_TRUE(child(*board.root, "map")) << f;
            auto demo = child<rt::Clip>(*board.root, "write.write_a");
            ASSERT_TRUE(demo) << f << ": no write.write_a";
            EXPECT_GT(demo->totalFrames(), 1) << f << ": the demonstration ends at once";
            auto tracing = child<rt::Clip>(*board.root, "mc_strokes");
            ASSERT_TRUE(tracing) << f;
            for (int k = 0; k < strokes; ++k)
                EXPECT_TRUE(child<rt::Clip>(*tracing, "a_jia_" + std::to_string(k))) << f << ": guide " << k;
            EXPECT_FALSE(child(*tracing, "a_jia_" + std::to_string(strokes))) << f << ": a guide too many";
            EXPECT_EQ(child(*tracing, "turn_B") != nullptr, item.guarded) << f;

            auto hits = child<rt::Clip>(*tracing, "C_0");
            auto marks = child<rt::Clip>(*tracing, "C");
            ASSERT_TRUE(hits && marks) << f;
            EXPECT_FALSE(child(*hits, "mc" + std::to_string(checkpoints))) << f << ": a checkpoint too many";
            for (int k = 0; k < checkpoints; ++k) {
                const std::string name = "mc" + std::to_string(k);
                auto point = child(*hits, name);
                ASSERT_TRUE(point) << f << ": no checkpoint " << name;
                EXPECT_TRUE(child(*marks, name)) << f << ": no marker " << name;
                // A press at the checkpoint's centre, given in mc_strokes' space, finds the
                // checkpoint itself: no guide, marker or later checkpoint takes it.
                const rt::Point at{hits->x() + point->x() * hits->scaleX(), hits->y() + point->y() * hits->scaleY()};
                const rt::DisplayObjectPtr found = tracing->objectUnderPoint(at, true);
                EXPECT_TRUE(found == point)
                    << f << ": a press on " << name << " finds " << (found ? "\"" + found->name() + "\"" : "nothing");
            }
        }
    }
}

// What each item's demonstration says it writes, lesson by lesson (lesson 3 writes the tones).
const std::vector<std::vector<std::string>> kWritten = {
    {"ɑ", "o", "e"},
    {"i", "u", "ü"},
    {"一声", "二声", "三声", "四声"},
    {"b", "p", "m", "f"},
    {"d", "t", "n", "l"},
    {"ɡ", "k", "h"},
    {"j", "q", "x"},
    {"z", "c", "s"},
    {"zh", "ch", "sh", "r"},
    {"y", "w"},
    {"ɑi", "ei", "ui"},
    {"ɑo", "ou", "iu"},
    {"ie", "üe", "er"},
    {"ɑn", "en", "in", "un", "ün"},
    {"ɑnɡ", "enɡ", "inɡ", "onɡ"},
};

// The demonstration says what it writes as it starts, and lasts until that has been said: the
// tracer stops it on its last frame, which cuts its sound.
TEST(WritingPackagesTest, TheDemonstrationSaysWhatItWrites)
{
    for (int lesson = 1; lesson <= 15; ++lesson) {
        const json& files = lessonEntry(lesson)["writing"];
        const auto& written = kWritten[static_cast<std::size_t>(lesson - 1)];
        ASSERT_EQ(files.size(), written.size());
        for (std::size_t i = 0; i < written.size(); ++i) {
            std::string error;
            Opened board = open(files[i].get<std::string>(), error);
            ASSERT_TRUE(board.root) << error;
            const rt::SymbolDef* demo = symbolAt(*board.package, "write.write_a");
            ASSERT_TRUE(demo) << board.file;
            ASSERT_EQ(demo->sounds.size(), 1u) << board.file;
            const rt::TimelineSoundDef& said = demo->sounds.front();
            EXPECT_EQ(said.from, 1) << board.file;
            EXPECT_EQ(content::course::voiceNamed(said.sound).heard, "写一写，" + written[i]) << board.file;
            EXPECT_GE(said.to, framesHeard(board, said.sound)) << board.file;
            EXPECT_LE(said.to, demo->frames) << board.file;
        }
    }
}

} // namespace
} // namespace coursetest
