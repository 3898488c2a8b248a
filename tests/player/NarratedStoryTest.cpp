// A story whose animation carries its narration on the timeline: heard while it plays, and
// silent once the story ends, is skipped with continue, or the child leaves the lesson.

#include "PlayerFixture.h"

#include "runtime/Wav.h"

#include <algorithm>

namespace playertest {
namespace {

// The story of the fixture, its mc_wo of 30 frames narrated over frames 1 to 30 by `ms` of voice.
std::vector<std::uint8_t> narratedStory(double ms)
{
    // 30 frames at 24 a second last 1.25 seconds. A voice of 500 ms therefore runs out during the
    // story, and one of 3000 ms outlasts it.
    nlohmann::json manifest = {
        {"format", 1},
        {"frameRate", 24},
        {"root", "Story"},
        {"symbols",
         {{"Story", {{"kind", "clip"}, {"frames", 1}, {"children", {{{"name", "mc_wo"}, {"symbol", "Anim"}}, {{"name", "mc"}, {"symbol", "Extra"}}}}}},
          {"Anim", {{"kind", "clip"}, {"frames", 30}, {"sounds", {{{"sound", "tale"}}}}}},
          {"Extra", {{"kind", "clip"}, {"frames", 2}}},
          {"tale", {{"kind", "sound"}, {"file", "tale.wav"}}}}}};
    return rt::writeArchive(
        {rt::textFile("package.json", manifest.dump()), {"tale.wav", rt::encodeWav(rt::makeTone(ms)), true}});
}

class NarratedStoryTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        // The observer hears about every channel, so other sounds are filtered out by name and
        // heard_ holds the narration's notices alone, in order.
        runtime_.sound().setObserver([this](const rt::SoundChannel& ch, rt::SoundNotice n) {
            if (ch.soundName() == "tale")
                heard_.push_back(rt::SoundMixer::noticeName(n));
        });
    }
    void TearDown() override
    {
        // The observer holds a pointer to this fixture, so it is removed before the fixture is
        // taken down.
        runtime_.sound().setObserver(nullptr);
        PlayerTest::TearDown();
    }
    void startNarrated(double ms)
    {
        // The narrated package has to be in place before the tap, which requests it.
        server_.file("/pkg/story7_1.zip", narratedStory(ms));
        start("7");
        click("a7");
        ASSERT_TRUE(waitStoryShown());
    }
    bool narrating()
    {
        const auto names = runtime_.sound().playingNames();
        return std::find(names.begin(), names.end(), "tale") != names.end();
    }

    std::vector<std::string> heard_;
};

TEST_F(NarratedStoryTest, TheNarrationPlaysWithTheStoryAndEndsWithIt)
{
    startNarrated(500);
    EXPECT_TRUE(narrating());
    EXPECT_EQ(heard_, std::vector<std::string>{"start"});
    ASSERT_TRUE(waitStoryEnded());
    // "end" means the voice ran out by itself; "stop", in the tests below, means it was cut off.
    EXPECT_EQ(heard_, (std::vector<std::string>{"start", "end"})) << "a voice shorter than the story just ends";
}

TEST_F(NarratedStoryTest, TheStorysEndCutsAVoiceLongerThanItsFrames)
{
    startNarrated(3000);
    ASSERT_TRUE(waitStoryEnded());
    EXPECT_FALSE(narrating());
    EXPECT_EQ(heard_, (std::vector<std::string>{"start", "stop"}));
}

TEST_F(NarratedStoryTest, ContinueDuringTheStoryStopsTheNarration)
{
    startNarrated(3000);
    // About five of the 30 frames have passed by then, so the story is still running when continue
    // is tapped.
    settle(200);
    click("btn_continue");
    EXPECT_FALSE(narrating());
    EXPECT_EQ(heard_, (std::vector<std::string>{"start", "stop"}));
    ASSERT_TRUE(waitPackage("letter7"));
    // Still two after the next package has loaded: skipping the story stops the voice once and
    // does not start it again.
    EXPECT_EQ(heard_.size(), 2u);
}

TEST_F(NarratedStoryTest, LeavingTheLessonMidStoryStopsTheNarration)
{
    startNarrated(3000);
    settle(200);
    click("btn_return");
    EXPECT_TRUE(narrating()) << "the story speaks on beneath the exit prompt";
    // Return only opens the prompt; this button is what leaves the lesson and silences the story.
    click("mc_win.Exitpromptbox.btn2");
    EXPECT_FALSE(narrating());
    EXPECT_EQ(heard_, (std::vector<std::string>{"start", "stop"}));
    // Longer than the whole 3000 ms voice, so a narration that had gone on unheard would have sent
    // its "end" by now.
    settle(4000);
    EXPECT_EQ(heard_.size(), 2u);
}

} // namespace
} // namespace playertest
