// Sounds on a clip's timeline, rule by rule: each row drives one clip of a small package and
// checks what the mixer heard, in order, with the frame the clip was on at each notice.

#include "PackageFixtures.h"

#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// voice and hum last 2 s (48 frames), ring 100 ms (between two and three frames).
const char* kTimelines = R"({"format": 1, "frameRate": 24, "root": "Main", "symbols": {
    "Main": {"kind": "clip", "frames": 1},
    "T": {"kind": "clip", "frames": 12,
          "sounds": [{"sound": "voice", "from": 3, "to": 6}, {"sound": "ring", "from": 8}]},
    "Pair": {"kind": "clip", "frames": 8,
             "sounds": [{"sound": "voice", "from": 2, "to": 6}, {"sound": "hum", "from": 4}]},
    "Loop": {"kind": "clip", "frames": 4, "autoPlay": true, "sounds": [{"sound": "voice"}]},
    "Still": {"kind": "clip", "frames": 1, "autoPlay": true, "sounds": [{"sound": "voice"}]},
    "Nest": {"kind": "clip", "frames": 6, "children": [{"name": "loop", "symbol": "Loop", "from": 3, "to": 4}]},
    "voice": {"kind": "sound", "file": "voice.wav"},
    "hum": {"kind": "sound", "file": "hum.wav"},
    "ring": {"kind": "sound", "file": "ring.wav"},
    "beep": {"kind": "sound", "file": "s.wav"}}})";

// What a row works on: a runtime with the package loaded, one clip and the list of notices. A new
// one is built for each test, so rows share no state.
struct Bench {
    rt::Runtime runtime;
    rt::Library library;
    rt::PackageLoad load;
    rt::ClipPtr clip; // the clip the row drives
    // Weak, so that watching the clip does not keep it alive; the row that destroys its clip
    // depends on this.
    std::weak_ptr<rt::Clip> watched;
    std::vector<std::string> heard; // "start voice @3"

    Bench()
    {
        library.installSoundResolver(runtime.sound());
        load = rt::loadPackage(fixtures::package(kTimelines, {{"voice.wav", fixtures::toneWav(2000), true},
                                                              {"hum.wav", fixtures::toneWav(2000), true},
                                                              {"ring.wav", fixtures::toneWav(100), true}}),
                               "timelines.zip", library);
        // The observer hears the whole mixer, so sounds that a row plays directly are listed among
        // the timeline's.
        runtime.sound().setObserver([this](const rt::SoundChannel& ch, rt::SoundNotice n) {
            auto c = watched.lock();
            // The frame is read at the moment of the notice. "stop voice @7" for a range of 3 to 6
            // means that the playhead had already left the range, and "@-" that the clip no longer
            // exists.
            heard.push_back(std::string(rt::SoundMixer::noticeName(n)) + " " + ch.soundName() + " @" +
                            (c ? std::to_string(c->currentFrame()) : std::string("-")));
        });
    }
    // Members are destroyed in reverse order, heard before clip and runtime. Releasing a clip can
    // stop its sound, and that notice would then write to a vector already gone.
    ~Bench() { runtime.sound().setObserver(nullptr); }

    // Gives null when the symbol is not a clip, which the caller has to check. The clip made last
    // is the watched one, so in the "Nest" row the frames noted are the parent's, although the
    // sound belongs to the child.
    rt::ClipPtr make(const std::string& symbol)
    {
        clip = std::dynamic_pointer_cast<rt::Clip>(load.package->makeInstance(symbol));
        watched = clip;
        return clip;
    }
    void show() { runtime.stage()->addChild(clip); }
    void hide() { runtime.stage()->removeChild(clip); }
    void ticks(int n)
    {
        // Counts frames, not milliseconds: the target is fixed from the present count, so ticks(3)
        // on a clip playing at frame 1 leaves it on frame 4. The limit passed to runUntil() ends
        // the wait if frames stop coming.
        const auto until = runtime.frameCount() + static_cast<std::uint64_t>(n);
        runtime.runUntil([&] { return runtime.frameCount() >= until; }, 60000);
    }
};

struct Row {
    // Serves both as the printed parameter and as the source of the test's name, so titles must
    // still differ once their punctuation is replaced.
    const char* title;
    const char* symbol;
    bool shown; // on the stage before the row acts
    std::function<void(Bench&)> act;
    // The complete list in order: a notice too many fails the row just as a missing one does.
    std::vector<std::string> heard;
};

// Kept one row a case, as laid out by hand.
// clang-format off
const Row kRows[] = {
    {"plays into from", "T", true, [](Bench& b) { b.clip->gotoAndPlay(1); b.ticks(3); }, {"start voice @3"}},
    {"plays past to", "T", true, [](Bench& b) { b.clip->gotoAndPlay(1); b.ticks(6); },
     {"start voice @3", "stop voice @7"}},
    {"gotoAndPlay to from", "T", true, [](Bench& b) { b.clip->gotoAndPlay(3); b.ticks(1); }, {"start voice @3"}},
    {"gotoAndStop to from starts nothing", "T", true, [](Bench& b) { b.clip->gotoAndStop(3); b.ticks(2); }, {}},
    {"gotoAndStop stops it", "T", true, [](Bench& b) { b.clip->gotoAndPlay(3); b.ticks(1); b.clip->gotoAndStop(5); },
     {"start voice @3", "stop voice @4"}},
    {"a jump into the middle starts nothing", "T", true, [](Bench& b) { b.clip->gotoAndPlay(4); b.ticks(3); }, {}},
    {"a jump within the range keeps it, one to from starts it over", "T", true,
     [](Bench& b) {
         // Frame 3 starts the voice, the jump to 5 keeps it, and the tick moves on to 6, the last
         // frame of the range. The jump back to 3 then stops the old channel before it starts a
         // new one, both noted on frame 3.
         b.clip->gotoAndPlay(3);
         b.clip->gotoAndPlay(5);
         b.ticks(1);
         b.clip->gotoAndPlay(3);
     },
     {"start voice @3", "stop voice @3", "start voice @3"}},
    {"a jump out stops it", "T", true, [](Bench& b) { b.clip->gotoAndPlay(3); b.clip->gotoAndPlay(10); },
     {"start voice @3", "stop voice @10"}},
    {"stop() stops it and play() does not start it again", "T", true,
     [](Bench& b) {
         // The tick leads to frame 4, where stop() ends the voice. play() resumes from there, and
         // since a start needs the playhead to arrive on frame 3, nothing more is heard.
         b.clip->gotoAndPlay(3);
         b.ticks(1);
         b.clip->stop();
         b.clip->play();
         b.ticks(1);
     },
     {"start voice @3", "stop voice @4"}},
    {"a looping clip starts it again on each pass", "Loop", true, [](Bench& b) { b.ticks(8); },
     {"start voice @1", "stop voice @1", "start voice @1", "stop voice @1", "start voice @1"}},
    {"a playing clip of one frame does not start it again", "Still", true, [](Bench& b) { b.ticks(60); },
     {"start voice @1", "end voice @1"}},
    {"removed from the display list", "T", true,
     [](Bench& b) {
         b.clip->gotoAndPlay(3);
         b.hide();
         // The same call that started the voice two lines up is silent now, because the clip is
         // off the display list.
         b.clip->gotoAndPlay(3);
         b.ticks(2);
     },
     {"start voice @3", "stop voice @3"}},
    {"off the display list from the start", "T", false,
     [](Bench& b) {
         b.clip->gotoAndPlay(1);
         b.ticks(3);
         b.show(); // on frame 4, inside the range
         b.ticks(3);
     },
     {}},
    {"joins the stage on from while playing", "T", false,
     [](Bench& b) {
         // Nothing is heard yet while the clip is off the stage; joining it with the playhead on
         // the sound's first frame starts the sound at once, without a tick.
         b.clip->gotoAndPlay(3);
         b.show();
     },
     {"start voice @3"}},
    {"made and shown playing on frame 1", "Loop", false, [](Bench& b) { b.show(); }, {"start voice @1"}},
    {"the parent's timeline makes and removes the clip", "Nest", true, [](Bench& b) { b.clip->gotoAndPlay(1); b.ticks(4); },
     {"start voice @3", "stop voice @5"}},
    {"unload mid-sound, and no start after", "T", true,
     [](Bench& b) {
         b.clip->gotoAndPlay(3);
         // Unloading stops the running voice, while the clip stays usable: it can still be sent to
         // frame 3, only without sound.
         b.load.package->unload();
         b.clip->gotoAndPlay(3);
         b.ticks(2);
     },
     {"start voice @3", "stop voice @3"}},
    {"a sound that ends before to just ends", "T", true,
     [](Bench& b) {
         // At 24 frames a second 100 ms is 2.4 frames, so the ring ends while the clip is still on
         // frame 10. Having ended, it gets no stop when the clip wraps around.
         b.clip->gotoAndPlay(8);
         b.ticks(5); // past frame 12, back to 1
     },
     {"start ring @8", "end ring @10"}},
    {"two timeline sounds overlapping", "Pair", true, [](Bench& b) { b.clip->gotoAndPlay(1); b.ticks(8); },
     {"start voice @2", "start hum @4", "stop voice @7", "stop hum @1"}},
    {"an activity's channel at the same time is unaffected", "T", true,
     [](Bench& b) {
         // Played straight on the mixer, so it is not among the clip's own channels. The clip has
         // not moved yet, which is why its start is noted on frame 1.
         auto prompt = b.runtime.sound().play("beep");
         b.clip->gotoAndPlay(3);
         EXPECT_TRUE(prompt->playing()) << "starting a timeline sound leaves the activity's alone";
         prompt->stop();
         EXPECT_EQ(b.clip->timelineChannels().size(), 1u) << "stopping the activity's leaves the timeline's alone";
         auto again = b.runtime.sound().play("beep");
         // Stops the voice, the one channel that the clip owns, and leaves the second beep
         // playing.
         b.clip->stop();
         EXPECT_TRUE(again->playing());
     },
     {"start beep @1", "start voice @3", "stop beep @3", "start beep @3", "stop voice @3"}},
    {"destroyed mid-sound", "T", false,
     [](Bench& b) {
         // A stage of the row's own, because the runtime's stage would go on holding the clip.
         // Being on a stage lets the sound start, and releasing both owners then destroys the clip
         // in the middle of it.
         auto elsewhere = std::make_shared<rt::Stage>();
         elsewhere->addChild(b.clip);
         b.clip->gotoAndPlay(3);
         b.clip.reset();
         elsewhere.reset();
         b.ticks(1);
     },
     {"start voice @3", "stop voice @-"}},
};
// clang-format on

void PrintTo(const Row& row, std::ostream* os) { *os << row.title; }

class TimelineSounds : public ::testing::TestWithParam<Row> {};

TEST_P(TimelineSounds, FollowThePlayhead)
{
    Bench b;
    ASSERT_TRUE(b.load) << b.load.error;
    // The row's action uses the clip without a check, so a failed make has to end the test here.
    ASSERT_TRUE(b.make(GetParam().symbol));
    if (GetParam().shown)
        b.show();
    GetParam().act(b);
    EXPECT_EQ(b.heard, GetParam().heard);
}

// Test names may hold only letters, digits and underscores, so "plays past to" becomes
// "plays_past_to".
INSTANTIATE_TEST_SUITE_P(Rules, TimelineSounds, ::testing::ValuesIn(kRows), [](const auto& param) {
    std::string n;
    for (const char* c = param.param.title; *c; ++c)
        n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return n;
});

TEST(TimelineSoundsMixer, PlayTheirOwnPackagesSoundsAndShowAmongThePlayingOnes)
{
    // Another package named its sound "voice" first, so the library's "voice" is that one.
    Bench b;
    rt::Library first;
    rt::PackageLoad other = rt::loadPackage(fixtures::package(
                                                R"({"format": 1, "frameRate": 24, "root": "M", "symbols": {
            "M": {"kind": "clip", "frames": 1}, "voice": {"kind": "sound", "file": "s.wav"}}})"),
                                            "other.zip", first);
    ASSERT_TRUE(other) << other.error;
    // Replaces the resolver that the bench installed, so a lookup by name now goes to the library
    // shared by both packages.
    first.installSoundResolver(b.runtime.sound());
    rt::PackageLoad load = rt::loadPackage(fixtures::package(kTimelines, {{"voice.wav", fixtures::toneWav(2000), true},
                                                                          {"hum.wav", fixtures::toneWav(2000), true},
                                                                          {"ring.wav", fixtures::toneWav(100), true}}),
                                           "timelines.zip", first);
    ASSERT_TRUE(load) << load.error;
    auto clip = std::dynamic_pointer_cast<rt::Clip>(load.package->makeInstance("Pair"));
    b.runtime.stage()->addChild(clip);

    // Lets the first frame pass, so that the time read next is the time at which the jump to frame
    // 2 starts the voice.
    b.ticks(1);
    const double started = b.runtime.now();
    clip->gotoAndPlay(2);
    b.ticks(2);
    // What the runner's `sounds` command lists.
    EXPECT_EQ(b.runtime.sound().playingNames(), (std::vector<std::string>{"voice", "hum"}));
    // Listed in the order they started: voice on frame 2, hum on frame 4.
    auto channels = clip->timelineChannels();
    ASSERT_EQ(channels.size(), 2u);
    // The end less the start gives the length, and the 2000 ms tone is how this package's voice is
    // recognised.
    EXPECT_NEAR(channels[0]->endsAt() - started, 2000, 1e-6) << "the package's own voice, not the library's";
    // Both tones are equally long, so their ends lie as far apart as their starts: two frames,
    // about 83.3 ms. The tolerance is there because 1000 / 24 has no exact binary form.
    EXPECT_NEAR(channels[1]->endsAt() - channels[0]->endsAt(), 2 * 1000.0 / 24, 1e-6);
}

} // namespace
