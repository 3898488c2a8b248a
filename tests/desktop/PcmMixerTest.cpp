// The desktop's mixer: several sounds at once, a stop that silences at once, ends and rates.

#include "app/desktop/PcmMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Repeats one frame, whose length sets the channel count: {200, -300} over 2 frames gives 200,
// -300, 200, -300.
std::shared_ptr<rt::PcmData> steady(int rate, std::vector<std::int16_t> frame, int frames)
{
    auto pcm = std::make_shared<rt::PcmData>();
    pcm->sampleRate = rate;
    pcm->channels = static_cast<int>(frame.size());
    // Sample by sample: GCC 12 at -O3 takes repeated inserts of a one-sample frame for an overflow.
    pcm->samples.resize(frame.size() * static_cast<std::size_t>(frames));
    for (std::size_t i = 0; i < pcm->samples.size(); ++i)
        pcm->samples[i] = frame[i % frame.size()];
    return pcm;
}

// Output is stereo, two samples a frame. The 12345 filling exposes any sample that mix leaves
// unwritten.
std::vector<std::int16_t> mixed(app::PcmMixer& m, int frames)
{
    std::vector<std::int16_t> out(static_cast<std::size_t>(frames) * 2, 12345);
    m.mix(out.data(), frames);
    return out;
}

} // namespace

TEST(PcmMixer, SeveralSoundsSumAndAStoppedOneIsSilentFromTheNextSample)
{
    app::PcmMixer m(44100);
    m.start(1, steady(44100, {1000}, 1000));      // mono: both sides
    m.start(2, steady(44100, {200, -300}, 1000)); // stereo
    auto out = mixed(m, 8);
    // Left is 1000 + 200 and right is 1000 - 300, as the mono sound counts on both sides. Index 14
    // is the left sample of the eighth and last frame.
    EXPECT_EQ(out[0], 1200);
    EXPECT_EQ(out[1], 700);
    EXPECT_EQ(out[14], 1200);

    m.stop(1);
    out = mixed(m, 8);
    EXPECT_EQ(out[0], 200);
    EXPECT_EQ(out[1], -300);
    m.stop(2);
    m.stop(2); // twice is harmless
    out = mixed(m, 8);
    EXPECT_EQ(out, std::vector<std::int16_t>(16, 0));
    EXPECT_EQ(m.playing(), 0u);
}

TEST(PcmMixer, ClipsTheSumInsteadOfWrappingAround)
{
    app::PcmMixer m(44100);
    m.start(1, steady(44100, {30000, -30000}, 100));
    m.start(2, steady(44100, {30000, -30000}, 100));
    const auto out = mixed(m, 4);
    // The sums are 60000 and -60000, which would wrap to -5536 and 5536 in 16 bits.
    EXPECT_EQ(out[0], 32767);
    EXPECT_EQ(out[1], -32768);
}

TEST(PcmMixer, ASoundThatEndsIsDroppedAndFollowedBySilence)
{
    app::PcmMixer m(44100);
    m.start(7, steady(44100, {500}, 4));
    // The sound ends inside this buffer, so the rest must be filled with zeros and the sound
    // dropped within the same call.
    const auto out = mixed(m, 10);
    for (int f = 0; f < 10; ++f) {
        EXPECT_EQ(out[static_cast<std::size_t>(f) * 2], f < 4 ? 500 : 0) << "frame " << f;
        EXPECT_EQ(out[static_cast<std::size_t>(f) * 2 + 1], f < 4 ? 500 : 0) << "frame " << f;
    }
    EXPECT_EQ(m.playing(), 0u);
}

TEST(PcmMixer, PlaysASoundAtItsOwnRateWhateverTheDevicesRate)
{
    // 100 frames last 200 device frames at twice the rate, 50 at half.
    struct Case {
        int soundRate, deviceRate, expectFrames;
    };
    // Expected frames are 100 * deviceRate / soundRate: 100 * 44100 / 22050 = 200 and 100 * 24000
    // / 48000 = 50.
    for (const Case c : {Case{22050, 44100, 200}, Case{44100, 44100, 100}, Case{48000, 24000, 50}}) {
        app::PcmMixer m(c.deviceRate);
        m.start(1, steady(c.soundRate, {1000}, 100));
        // 400 frames outlast the longest case, so the count shows where the sound really ends.
        // Only left samples are counted.
        const auto out = mixed(m, 400);
        int sounding = 0;
        for (std::size_t i = 0; i < out.size(); i += 2)
            sounding += out[i] != 0 ? 1 : 0;
        EXPECT_EQ(sounding, c.expectFrames) << c.soundRate << " on " << c.deviceRate;
    }
}

TEST(PcmMixer, RefusesSoundsWithNothingToPlay)
{
    app::PcmMixer m(44100);
    // Each sound lacks one thing: samples here, then channels, then a rate. Separate ids keep the
    // refusals independent.
    auto empty = std::make_shared<rt::PcmData>();
    auto noChannels = steady(44100, {1}, 10);
    noChannels->channels = 0;
    auto noRate = steady(44100, {1}, 10);
    noRate->sampleRate = 0;
    m.start(1, nullptr);
    m.start(2, empty);
    m.start(3, noChannels);
    m.start(4, noRate);
    EXPECT_EQ(m.playing(), 0u);
    EXPECT_EQ(mixed(m, 4), std::vector<std::int16_t>(8, 0));
}
