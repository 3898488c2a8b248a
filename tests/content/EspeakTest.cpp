// The speaker of the course's voices: espeak-ng run without a shell, its failures told in one
// line, its output the same on every run.

#include "Espeak.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using content::Espeak;

std::string failureOf(const Espeak& e, const std::string& text = "bo1")
{
    try {
        e.speak("cmn-latn-pinyin", text, 110);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(EspeakTest, TheSameTextGivesTheSameSamplesOfTrimmedLevelledSpeech)
{
    const Espeak e;
    const rt::PcmData a = e.speak("cmn-latn-pinyin", "zhao3 yi5 zhao3, bo1", 150);
    const rt::PcmData b = e.speak("cmn-latn-pinyin", "zhao3 yi5 zhao3, bo1", 150);
    EXPECT_EQ(a.samples, b.samples);
    EXPECT_EQ(a.channels, 1);
    EXPECT_EQ(a.sampleRate, Espeak::kSampleRate);
    ASSERT_GT(a.samples.size(), static_cast<std::size_t>(Espeak::kSampleRate / 2));
    // Starts and ends quietly (the fade), with little silence left around the speech.
    EXPECT_EQ(a.samples.front(), 0);
    EXPECT_EQ(a.samples.back(), 0);
    int peak = 0;
    for (std::int16_t s : a.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(peak, 22000, 2500); // levelled, then filtered to the new rate
    // Tone numbers are read as tones: a rising and a falling syllable differ.
    EXPECT_NE(e.speak("cmn-latn-pinyin", "ma2", 110).samples, e.speak("cmn-latn-pinyin", "ma4", 110).samples);
}

TEST(EspeakTest, ItsArgumentsAreAListAndTheTextOneOfThem)
{
    const auto args = Espeak::arguments("cmn-latn-pinyin", "ba3 er4; rm -rf x", 150);
    EXPECT_EQ(args, (std::vector<std::string>{"-v", "cmn-latn-pinyin", "-s", "150", "--stdout", "ba3 er4; rm -rf x"}));
}

TEST(EspeakTest, AMissingOrFailingProgramStopsWithOneClearLine)
{
    const std::string missing = failureOf(Espeak("espeak-ng-not-installed-here"));
    EXPECT_NE(missing.find("espeak-ng-not-installed-here is not installed"), std::string::npos) << missing;
    EXPECT_NE(missing.find("Debian package espeak-ng"), std::string::npos) << missing;

    const std::string failed = failureOf(Espeak("false"));
    EXPECT_NE(failed.find("false failed on \"bo1\" (exit status 1)"), std::string::npos) << failed;

    // A program that succeeds but writes no WAV.
    const std::string noWav = failureOf(Espeak("true"));
    EXPECT_NE(noWav.find("true gave no speech for \"bo1\""), std::string::npos) << noWav;
}

TEST(EspeakTest, WavOutputIsCheckedAndSilenceIsNoSpeech)
{
    EXPECT_THROW(content::pcmOfWav({'R', 'I', 'F', 'F'}), std::runtime_error);
    std::vector<std::uint8_t> stereo = {'R',  'I',  'F', 'F', 0,  0, 0, 0, 'W', 'A', 'V', 'E',
                                        'f',  'm',  't', ' ', 16, 0, 0, 0, 1,   0,   2,   0,
                                        0x22, 0x56, 0,   0,   0,  0, 0, 0, 4,   0,   16,  0};
    EXPECT_THROW(content::pcmOfWav(stereo), std::runtime_error);

    rt::PcmData quiet;
    quiet.samples.assign(1000, 100);
    EXPECT_TRUE(content::trimmedAndLevelled(quiet).samples.empty());
    rt::PcmData burst;
    burst.samples.assign(22050, 0);
    for (std::size_t i = 11000; i < 11100; ++i)
        burst.samples[i] = 5000;
    const rt::PcmData kept = content::trimmedAndLevelled(burst);
    EXPECT_EQ(kept.samples.size(), 100u + 2 * 441u); // the sound and 20 ms either side
}

TEST(EspeakTest, ResamplingKeepsLengthAndWhatTheNewRateCanHold)
{
    // A 1 kHz tone at 22050 Hz, one second: at 16000 Hz it stays a second long and as loud.
    rt::PcmData tone;
    for (int i = 0; i < 22050; ++i)
        tone.samples.push_back(
            static_cast<std::int16_t>(std::lround(10000 * std::sin(2 * 3.14159265358979 * 1000 * i / 22050))));
    const rt::PcmData low = content::resampled(tone, 16000);
    EXPECT_EQ(low.sampleRate, 16000);
    EXPECT_EQ(low.samples.size(), 16000u);
    int peak = 0;
    for (std::size_t i = 100; i + 100 < low.samples.size(); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(low.samples[i])));
    EXPECT_NEAR(peak, 10000, 150);
    // 10 kHz is beyond what 16000 Hz holds: it is filtered out, not folded down.
    rt::PcmData hiss;
    for (int i = 0; i < 22050; ++i)
        hiss.samples.push_back(
            static_cast<std::int16_t>(std::lround(10000 * std::sin(2 * 3.14159265358979 * 10000 * i / 22050))));
    const rt::PcmData filtered = content::resampled(hiss, 16000);
    int left = 0;
    for (std::size_t i = 100; i + 100 < filtered.samples.size(); ++i)
        left = std::max(left, std::abs(static_cast<int>(filtered.samples[i])));
    EXPECT_LT(left, 300);
    EXPECT_EQ(content::resampled(tone, 22050).samples, tone.samples);
    EXPECT_THROW(content::resampled(tone, 16001), std::invalid_argument);
}

} // namespace
