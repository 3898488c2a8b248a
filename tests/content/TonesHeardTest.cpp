// The four tones sound apart: the pitch of a toned syllable, tracked on the packaged voice, is
// level in the first tone, rises in the second, dips in the middle of the third and falls in the
// fourth, each by as much as a child can hear. Lesson 3 teaches the tones with its vowels alone;
// lesson 16's prompts end with the toned letter they ask for.

#include "CourseFixture.h"

#include "support/PitchTrack.h"

#include <iostream>

namespace coursetest {
namespace {

struct Heard {
    const char* package; // lesson and step
    const char* sound;
    int tone;
    const char* says;
};

const Heard kSyllables[] = {
    {"review 3", "rightS_mc3_Con_4", 1, "ī"},      {"review 3", "rightS_mc3_Con_1", 2, "á"},
    {"review 3", "rightS_mc3_Con_3", 3, "ě"},      {"review 3", "rightS_mc3_Con_2", 4, "ò"},
    {"game 16", "rightS_mc16_Con_1_2", 1, "…，ī"}, {"game 16", "rightS_mc16_Con_1_1", 2, "…，ú"},
    {"game 16", "rightS_mc16_Con_1_8", 3, "…，ǚ"}, {"game 16", "rightS_mc16_Con_1_4", 4, "…，è"},
};

// The samples after the last pause of at least 150 ms: the syllable a prompt ends with.
std::vector<std::int16_t> lastPhrase(const std::vector<std::int16_t>& s, int rate)
{
    const std::size_t pause = static_cast<std::size_t>(rate * 15 / 100);
    std::size_t quiet = 0, after = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        quiet = std::abs(static_cast<int>(s[i])) < 200 ? quiet + 1 : 0;
        if (quiet == pause)
            after = i;
    }
    return {s.begin() + static_cast<std::ptrdiff_t>(after), s.end()};
}

struct Contour {
    double start, middleLow, end, spread;
};

Contour contourOf(const std::vector<std::int16_t>& samples, int rate)
{
    const std::vector<pitch::Frame> frames = pitch::track(samples, rate);
    if (frames.size() < 8)
        return {0, 0, 0, 0};
    const std::vector<double> st = pitch::semitones(frames, frames.front().hz);
    Contour c{pitch::medianOf(st, 0, 0.2), 1e9, pitch::medianOf(st, 0.8, 1), 0};
    double low = 1e9, high = -1e9;
    for (std::size_t i = 0; i < st.size(); ++i) {
        const double at = static_cast<double>(i) / static_cast<double>(st.size());
        if (at >= 0.2 && at < 0.8)
            c.middleLow = std::min(c.middleLow, st[i]);
        if (at >= 0.1 && at < 0.9) {
            low = std::min(low, st[i]);
            high = std::max(high, st[i]);
        }
    }
    c.spread = high - low;
    return c;
}

TEST(TonesHeardTest, EachToneMovesThePitchAsFarAsAChildCanHear)
{
    for (const Heard& h : kSyllables) {
        SCOPED_TRACE(std::string(h.package) + " " + h.sound + " (" + h.says + ")");
        const std::string kind = std::string(h.package).substr(0, std::string(h.package).find(' '));
        const int lesson = std::stoi(std::string(h.package).substr(kind.size() + 1));
        const std::string file = kind == "review" ? lessonEntry(lesson)["review"].get<std::string>()
                                                  : lessonEntry(lesson)["game1"].get<std::string>();
        std::string error;
        Opened o = open(file, error);
        ASSERT_TRUE(o.root) << error;
        const auto sound = o.library->sound(h.sound);
        ASSERT_TRUE(sound && sound->pcm);
        const rt::PcmData& pcm = *sound->pcm;
        const Contour c = contourOf(kind == "game" ? lastPhrase(pcm.samples, pcm.sampleRate) : pcm.samples,
                                    pcm.sampleRate);
        ASSERT_NE(c.spread, 0) << "too few voiced frames to follow";
        switch (h.tone) {
        case 1:
            std::cout << h.sound << ": tone 1 keeps within " << c.spread << " semitones\n";
            EXPECT_LE(c.spread, 2.0);
            break;
        case 2:
            std::cout << h.sound << ": tone 2 rises " << c.end - c.start << " semitones\n";
            EXPECT_GE(c.end - c.start, 4.0);
            break;
        case 3:
            std::cout << h.sound << ": tone 3 dips " << c.start - c.middleLow << " semitones\n";
            EXPECT_GE(c.start - c.middleLow, 3.0);
            EXPECT_GT(c.end, c.middleLow + 1) << "the third tone comes back up";
            break;
        default:
            std::cout << h.sound << ": tone 4 falls " << c.start - c.end << " semitones\n";
            EXPECT_GE(c.start - c.end, 5.0);
            break;
        }
    }
}

// A tone drawn on a steady voice: the tracker itself reads a known contour back.
TEST(TonesHeardTest, TheTrackerReadsBackAContourItIsGiven)
{
    constexpr int rate = 16000;
    std::vector<std::int16_t> s;
    double phase = 0;
    for (int i = 0; i < rate / 2; ++i) {
        const double u = static_cast<double>(i) / (rate / 2);
        const double hz = 100 * std::pow(2.0, 6 * u / 12); // up six semitones
        phase += 2 * 3.141592653589793 * hz / rate;
        // A buzz rich in harmonics, like a voice.
        double v = 0;
        for (int k = 1; k <= 8; ++k)
            v += std::sin(k * phase) / k;
        s.push_back(static_cast<std::int16_t>(8000 * v));
    }
    const Contour c = contourOf(s, rate);
    EXPECT_NEAR(c.end - c.start, 0.8 * 6, 0.6);
    EXPECT_GT(c.spread, 4);
}

} // namespace
} // namespace coursetest
