// The story and letter packages hold what the lesson player drives: a story's mc_wo plays a
// few seconds to a last frame and its mc is there to be hidden; the letter package's mc_wo plays
// on its own and shows each letter of the lesson on the frames the recognition panel replays,
// without drawing over the panel's tiles. Both speak: a story is told on mc_wo's timeline, each
// letter rising as it is said, and the letter package says each letter while its card shows.

#include "CourseFixture.h"

#include "CourseVoices.h"

#include <map>
#include <set>

namespace coursetest {
namespace {

struct Segment {
    int first, last;
};
struct Recognition {
    std::vector<std::string> letters;
    std::vector<Segment> segments;
};

// The letters and frames the recognition panel plays, per lesson.
const std::map<int, Recognition> kRecognition = {
    {1, {{"ɑ", "o", "e"}, {{1, 721}, {756, 1600}, {1609, 2296}}}},
    {2, {{"i", "u", "ü"}, {{1, 721}, {756, 1363}, {1424, 2104}}}},
    {4, {{"b", "p", "m", "f"}, {{1, 709}, {723, 1474}, {1489, 2382}, {2394, 3204}}}},
    {5, {{"d", "t", "n", "l"}, {{1, 921}, {947, 1848}, {1867, 2694}, {2705, 3527}}}},
    {6, {{"ɡ", "k", "h"}, {{1, 693}, {699, 1414}, {1428, 2150}}}},
    {7, {{"j", "q", "x"}, {{1, 629}, {645, 1415}, {1445, 2146}}}},
    {8, {{"z", "c", "s"}, {{1, 660}, {671, 1340}, {1351, 2111}}}},
    {9, {{"zh", "ch", "sh", "r"}, {{1, 783}, {801, 1537}, {1551, 2250}, {2265, 2949}}}},
    {10, {{"y", "w"}, {{1, 740}, {755, 1600}}}},
    {11, {{"ɑi", "ei", "ui"}, {{1, 1521}, {1532, 3081}, {3098, 4704}}}},
    {12, {{"ɑo", "ou", "iu"}, {{1, 1186}, {1196, 2495}, {2511, 4070}}}},
    {13, {{"ie", "üe", "er"}, {{1, 1330}, {1341, 2461}, {2478, 3357}}}},
    {14, {{"ɑn", "en", "in", "un", "ün"}, {{1, 1027}, {1039, 2578}, {2591, 3940}, {3954, 5226}, {5241, 6665}}}},
    {15, {{"ɑnɡ", "enɡ", "inɡ", "onɡ"}, {{1, 1637}, {1654, 2803}, {2823, 3971}, {3991, 5099}}}},
};

// The recognition panel's tiles start here, in design units; the letter package lies above the
// panel, so anything it draws lower would take the tiles' taps.
constexpr double kTileTop = 580;

TEST(StoryPackagesTest, EveryStoryPlaysItsAnimationToALastFrameWithTheClipToHide)
{
    for (int lesson = 1; lesson <= 24; ++lesson) {
        const json& stories = lessonEntry(lesson)["stories"];
        ASSERT_EQ(stories.size(), 3u) << "lesson " << lesson;
        for (const json& file : stories) {
            std::string error;
            Opened story = open(file.get<std::string>(), error);
            ASSERT_TRUE(story.root) << error;
            auto mcWo = child<rt::Clip>(*story.root, "mc_wo");
            ASSERT_TRUE(mcWo) << story.file << ": no clip mc_wo";
            // A few seconds at the package's frame rate: one frame would end the story at once.
            const double seconds = mcWo->totalFrames() / story.package->frameRate();
            // It plays on every entry of its lesson: well under 20 seconds.
            EXPECT_GE(seconds, 1.0) << story.file;
            EXPECT_LT(seconds, 20.0) << story.file;
            EXPECT_TRUE(child<rt::Clip>(*story.root, "mc")) << story.file << ": no clip mc";

            mcWo->gotoAndStop(mcWo->totalFrames());
            EXPECT_TRUE(shows(*mcWo, lessonEntry(lesson)["name"].get<std::string>())) << story.file;
            if (auto it = kRecognition.find(lesson); it != kRecognition.end()) {
                for (const std::string& letter : it->second.letters)
                    EXPECT_TRUE(shows(*mcWo, letter)) << story.file << " does not show " << letter;
            }
        }
    }
}

// Each phrase of a story is heard whole and in turn, the last ending before the story's last
// frame (where the player stops mc_wo, cutting its sound), and each letter's bubble rises on the
// frame its phrase begins.
TEST(StoryPackagesTest, EveryStoryIsToldOnItsTimelineEachLetterRisingAsItIsSaid)
{
    for (int lesson = 1; lesson <= 24; ++lesson)
        for (const json& file : lessonEntry(lesson)["stories"]) {
            std::string error;
            Opened story = open(file.get<std::string>(), error);
            ASSERT_TRUE(story.root) << error;
            const rt::SymbolDef* anim = symbolAt(*story.package, "mc_wo");
            ASSERT_TRUE(anim) << story.file;
            ASSERT_GE(anim->sounds.size(), 3u) << story.file << ": a story is told";
            int heardTo = 0;
            std::set<int> phraseStarts;
            for (const rt::TimelineSoundDef& t : anim->sounds) {
                SCOPED_TRACE(story.file + ": " + t.sound);
                EXPECT_NO_THROW(content::course::voiceNamed(t.sound));
                EXPECT_GT(t.from, heardTo) << "two phrases at once";
                EXPECT_GE(t.to - t.from + 1, framesHeard(story, t.sound)) << "cut before its end";
                heardTo = t.to;
                phraseStarts.insert(t.from);
            }
            EXPECT_LT(heardTo, anim->frames) << story.file << ": the story ends while it is told";

            int bubbles = 0;
            for (const rt::ChildDef& c : anim->children)
                if (c.name.rfind("letter", 0) == 0) {
                    ++bubbles;
                    EXPECT_TRUE(phraseStarts.contains(c.from))
                        << story.file << ": " << c.name << " rises at frame " << c.from << ", where no phrase begins";
                }
            if (auto it = kRecognition.find(lesson); it != kRecognition.end()) {
                EXPECT_EQ(bubbles, static_cast<int>(it->second.letters.size())) << story.file;
            }
        }
}

// The player scales a story to the screen's height at its corner: a 4:3 screen (1024 x 768, the
// story scaled 768 / 750 + 0.02) shows about 980 units of its width. Every text and bubble stands
// inside that, with a margin.
TEST(StoryPackagesTest, WhatAChildMustSeeStandsWhereA43ScreenShowsIt)
{
    constexpr double kLeft = 20, kRight = 1024 / (768.0 / 750 + 0.02) - 20;
    for (int lesson = 1; lesson <= 24; ++lesson)
        for (const json& file : lessonEntry(lesson)["stories"]) {
            std::string error;
            Opened story = open(file.get<std::string>(), error);
            ASSERT_TRUE(story.root) << error;
            auto mcWo = child<rt::Clip>(*story.root, "mc_wo");
            ASSERT_TRUE(mcWo);
            mcWo->gotoAndStop(mcWo->totalFrames());
            std::vector<rt::DisplayObjectPtr> seen;
            for (const auto& kid : mcWo->children())
                if (kid->name().rfind("letter", 0) == 0 || kid->name() == "title" || kid->name() == "subtitle" ||
                    kid->name() == "plaque")
                    seen.push_back(kid);
            EXPECT_GE(seen.size(), 4u) << story.file;
            for (const auto& o : seen) {
                const rt::Rect r = o->getBounds(*story.root);
                EXPECT_GE(r.x, kLeft) << story.file << ": " << o->name();
                EXPECT_LE(r.right(), kRight) << story.file << ": " << o->name();
                EXPECT_GE(r.y, 0) << story.file << ": " << o->name();
                EXPECT_LE(r.bottom(), 700) << story.file << ": " << o->name();
            }
        }
}

TEST(LetterPackagesTest, EachLetterStandsOnTheFramesOfItsSegmentAndNothingCoversTheTiles)
{
    for (int lesson = 1; lesson <= 24; ++lesson) {
        std::string error;
        Opened letters = open(lessonEntry(lesson)["letter"].get<std::string>(), error);
        ASSERT_TRUE(letters.root) << error;
        auto mcWo = child<rt::Clip>(*letters.root, "mc_wo");
        ASSERT_TRUE(mcWo) << letters.file << ": no clip mc_wo";
        EXPECT_TRUE(mcWo->isPlaying()) << letters.file << ": mc_wo must play as the package starts";
        EXPECT_GT(mcWo->totalFrames(), 1) << letters.file;

        const auto it = kRecognition.find(lesson);
        std::vector<int> frames{1, mcWo->totalFrames() / 2, mcWo->totalFrames()};
        if (it != kRecognition.end()) {
            const Recognition& r = it->second;
            EXPECT_GE(mcWo->totalFrames(), r.segments.back().last) << letters.file;
            for (std::size_t k = 0; k < r.letters.size(); ++k) {
                const Segment s = r.segments[k];
                for (int frame : {s.first, (s.first + s.last) / 2, s.last}) {
                    frames.push_back(frame);
                    mcWo->gotoAndStop(frame);
                    for (std::size_t j = 0; j < r.letters.size(); ++j)
                        EXPECT_EQ(shows(*mcWo, r.letters[j]), j == k)
                            << letters.file << " frame " << frame << ", letter " << r.letters[j];
                }
            }
        }
        for (int frame : frames) {
            mcWo->gotoAndStop(frame);
            const rt::Rect drawn = mcWo->getBounds(*letters.root);
            EXPECT_FALSE(drawn.isEmpty()) << letters.file << " frame " << frame;
            if (it != kRecognition.end()) {
                EXPECT_LE(drawn.bottom(), kTileTop) << letters.file << " frame " << frame;
            }
        }
    }
}

// While its card shows, a letter is said with its word again and again, with pauses between; the
// first saying starts on the segment's first frame, where a tap on its tile jumps, and every
// saying ends within the segment.
TEST(LetterPackagesTest, EachLetterIsSaidFromTheFirstFrameOfItsSegmentAndAgainAfterPauses)
{
    using content::course::voiceNamed;
    for (const auto& [lesson, r] : kRecognition) {
        std::string error;
        Opened letters = open(lessonEntry(lesson)["letter"].get<std::string>(), error);
        ASSERT_TRUE(letters.root) << error;
        const rt::SymbolDef* anim = symbolAt(*letters.package, "mc_wo");
        ASSERT_TRUE(anim);
        for (std::size_t k = 0; k < r.letters.size(); ++k) {
            const Segment s = r.segments[k];
            SCOPED_TRACE(letters.file + ": " + r.letters[k]);
            std::vector<const rt::TimelineSoundDef*> sayings;
            for (const rt::TimelineSoundDef& t : anim->sounds)
                if (t.from >= s.first && t.from <= s.last)
                    sayings.push_back(&t);
            ASSERT_GE(sayings.size(), 3u) << "said a few times";
            EXPECT_EQ(sayings.front()->from, s.first);
            for (std::size_t i = 0; i < sayings.size(); ++i) {
                const rt::TimelineSoundDef& t = *sayings[i];
                const std::string heard = voiceNamed(t.sound).heard;
                EXPECT_EQ(heard.rfind(r.letters[k] + "，", 0), 0u) << heard;
                const std::string again = "，" + r.letters[k];
                EXPECT_TRUE(heard.size() > 2 * again.size() && heard.ends_with(again))
                    << "the letter, a word and the letter: " << heard;
                EXPECT_GE(t.to - t.from + 1, framesHeard(letters, t.sound));
                EXPECT_LE(t.to, s.last);
                if (i > 0) {
                    EXPECT_GE(t.from - sayings[i - 1]->to, letters.package->frameRate()) << "a pause between sayings";
                }
            }
        }
    }
}

// A lesson without tiles on the recognition panel lists its own letters where the tiles would
// stand, all of them inside what a 4:3 screen shows of the package and left of the continue
// button, the letter being presented lit.
TEST(LetterPackagesTest, ALessonWithoutPanelTilesListsItsLettersOnScreen)
{
    constexpr double kVisibleRight = 850; // of the package's units, on a 1024 x 768 screen
    for (int lesson : {3, 16, 17, 18, 19, 20, 21, 22, 23, 24}) {
        std::string error;
        Opened letters = open(lessonEntry(lesson)["letter"].get<std::string>(), error);
        ASSERT_TRUE(letters.root) << error;
        auto mcWo = child<rt::Clip>(*letters.root, "mc_wo");
        ASSERT_TRUE(mcWo);
        mcWo->gotoAndStop(1);
        std::vector<std::string> row;
        for (int k = 1; auto text = child<rt::TextField>(*mcWo, "chipText" + std::to_string(k)); ++k) {
            row.push_back(text->text());
            const rt::Rect chip = child(*mcWo, "chip" + std::to_string(k))->getBounds(*letters.root);
            EXPECT_GE(chip.y, kTileTop) << letters.file << " chip " << k;
            EXPECT_LE(chip.bottom(), 750) << letters.file << " chip " << k;
            EXPECT_GE(chip.x, 0) << letters.file << " chip " << k;
            EXPECT_LE(chip.right(), kVisibleRight) << letters.file << " chip " << k;
        }
        EXPECT_GE(row.size(), 2u) << letters.file;
        for (const std::string& letter : row)
            EXPECT_TRUE(shows(*mcWo, letter)) << letters.file << ": " << letter;
        EXPECT_TRUE(child(*mcWo, "chipOn1")) << letters.file << ": the first letter is lit on frame 1";
        EXPECT_FALSE(child(*mcWo, "chipOn2")) << letters.file;
    }
}

} // namespace
} // namespace coursetest
