#include "CourseVoices.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace content::course {

namespace {

// Code points of the tone-marked vowels and of the four tone marks, by tone.
struct ToneMark {
    char32_t cp;
    int tone;
};
constexpr ToneMark kMarks[] = {
    {0x0101, 1}, {0x014D, 1}, {0x0113, 1}, {0x012B, 1}, {0x016B, 1}, {0x01D6, 1}, {0x02C9, 1},
    {0x00E1, 2}, {0x00F3, 2}, {0x00E9, 2}, {0x00ED, 2}, {0x00FA, 2}, {0x01D8, 2}, {0x02CA, 2},
    {0x01CE, 3}, {0x01D2, 3}, {0x011B, 3}, {0x01D0, 3}, {0x01D4, 3}, {0x01DA, 3}, {0x02C7, 3},
    {0x00E0, 4}, {0x00F2, 4}, {0x00E8, 4}, {0x00EC, 4}, {0x00F9, 4}, {0x01DC, 4}, {0x02CB, 4},
};

std::vector<char32_t> codePoints(const std::string& s)
{
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < len && i + static_cast<std::size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// FNV-1a: a pitch that depends on the text only, the same on every run.
std::uint32_t hashOf(const std::string& s)
{
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// The pitch factor at t (0 to 1) for a tone: the four Mandarin contours, and a gentle fall for
// a syllable without a mark.
double contour(int tone, double t)
{
    switch (tone) {
    case 1: return 1.15;
    case 2: return 0.95 + 0.35 * t;
    case 3: return t < 0.5 ? 0.95 - 0.3 * t : 0.8 + 0.5 * (t - 0.5);
    case 4: return 1.35 - 0.5 * t;
    default: return 1.05 - 0.1 * t;
    }
}

// A glide from pitch(t) with a soft start and end, plus a quiet octave so it sounds less bare.
rt::PcmData glide(double ms, double baseHz, int tone, double amplitude)
{
    rt::PcmData pcm;
    pcm.sampleRate = kSampleRate;
    pcm.channels = 1;
    const auto frames = static_cast<std::size_t>(std::llround(ms * kSampleRate / 1000.0));
    pcm.samples.resize(frames);
    const double attack = 0.015 * kSampleRate;
    const double release = 0.08 * kSampleRate;
    double phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / static_cast<double>(frames);
        phase += 2 * std::numbers::pi * baseHz * contour(tone, t) / kSampleRate;
        const double fi = static_cast<double>(i);
        const double left = static_cast<double>(frames - 1 - i);
        const double env = std::min({1.0, fi / attack, left / release});
        const double v = std::sin(phase) + 0.3 * std::sin(2 * phase);
        pcm.samples[i] = static_cast<std::int16_t>(std::lround(amplitude * env * v / 1.3));
    }
    return pcm;
}

} // namespace

int toneOf(const std::string& text)
{
    for (char32_t cp : codePoints(text))
        for (const auto& m : kMarks)
            if (m.cp == cp)
                return m.tone;
    return 0;
}

rt::PcmData voice(const std::string& text)
{
    const double base = 260 + static_cast<double>(hashOf(text) % 160);
    return glide(kVoiceMs, base, toneOf(text), 9000);
}

rt::PcmData intro(int lesson, int game)
{
    rt::PcmData pcm;
    pcm.sampleRate = kSampleRate;
    const double root = 392 + 12.0 * ((lesson * 2 + game) % 12);
    const double steps[3] = {1.0, 1.25, 1.5}; // a major triad, note by note
    for (double step : steps) {
        rt::PcmData note = glide(kIntroMs / 3, root * step, 1, 7000);
        pcm.samples.insert(pcm.samples.end(), note.samples.begin(), note.samples.end());
    }
    // Three rounded thirds may miss the length by a sample; the length is what code relies on.
    pcm.samples.resize(static_cast<std::size_t>(std::llround(kIntroMs * kSampleRate / 1000.0)));
    return pcm;
}

void addVoice(PackageBuilder& b, const std::string& name, const std::string& text)
{
    if (!b.has(name))
        b.sound(name, voice(text));
}

void addIntro(PackageBuilder& b, const std::string& name, int lesson, int game)
{
    if (!b.has(name))
        b.sound(name, intro(lesson, game));
}

} // namespace content::course
