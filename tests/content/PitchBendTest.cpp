// The pitch shaping of the voices: a bend moves the pitch by as many semitones as it says, over
// the time it says, and keeps the speech's length; no bend, or nothing voiced, changes nothing.

#include "PitchBend.h"

#include "support/PitchTrack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr int kRate = 16000;

// Half a second of a buzz rich in harmonics at a steady 110 Hz, as a voice sounds.
rt::PcmData buzz()
{
    rt::PcmData pcm;
    pcm.sampleRate = kRate;
    double phase = 0;
    for (int i = 0; i < kRate / 2; ++i) {
        phase += 2 * 3.141592653589793 * 110 / kRate;
        double v = 0;
        for (int k = 1; k <= 10; ++k)
            v += std::sin(k * phase) / k;
        pcm.samples.push_back(static_cast<std::int16_t>(9000 * v));
    }
    return pcm;
}

double semitonesAt(const rt::PcmData& pcm, double from, double to)
{
    const std::vector<pitch::Frame> frames = pitch::track(pcm.samples, pcm.sampleRate);
    return pitch::medianOf(pitch::semitones(frames, 110), from, to);
}

TEST(PitchBendTest, TheVoicedPartMovesAsTheBendSaysAndKeepsItsLength)
{
    struct Case {
        const char* what;
        double startBend, endBend; // semitones, linear between
    };
    const Case cases[] = {
        {"up five", 5, 5},
        {"down four", -4, -4},
        {"rising six", 0, 6},
        {"falling six", 2, -4},
    };
    const rt::PcmData in = buzz();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rt::PcmData out = content::pitchBent(in, [&](double u) {
            return c.startBend + (c.endBend - c.startBend) * u;
        });
        EXPECT_EQ(out.samples.size(), in.samples.size());
        EXPECT_EQ(out.sampleRate, in.sampleRate);
        EXPECT_NEAR(semitonesAt(out, 0, 0.15), c.startBend + (c.endBend - c.startBend) * 0.07, 0.6);
        EXPECT_NEAR(semitonesAt(out, 0.85, 1), c.startBend + (c.endBend - c.startBend) * 0.93, 0.6);
    }
}

TEST(PitchBendTest, NoBendOrNothingVoicedLeavesTheSoundAsItIs)
{
    const rt::PcmData voiced = buzz();
    EXPECT_EQ(content::pitchBent(voiced, [](double) { return 0.0; }).samples, voiced.samples);

    rt::PcmData hiss; // like s or x: noise, no period
    hiss.sampleRate = kRate;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> sample(-8000, 8000);
    for (int i = 0; i < kRate / 4; ++i)
        hiss.samples.push_back(static_cast<std::int16_t>(sample(random)));
    EXPECT_EQ(content::pitchBent(hiss, [](double) { return 5.0; }).samples, hiss.samples);

    rt::PcmData tooShort = voiced;
    tooShort.samples.resize(kRate / 20);
    EXPECT_EQ(content::pitchBent(tooShort, [](double) { return 5.0; }).samples, tooShort.samples);
}

} // namespace
