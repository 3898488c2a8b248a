#include "PitchBend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace content {

namespace {

constexpr double kLowestVoice = 60, kHighestVoice = 400; // Hz

// The voice period over time: one value per hop, 0 where the speech is not voiced.
struct PeriodTrack {
    int hop = 1;
    int window = 1;
    std::vector<double> period;

    // The period around sample `at` (0: unvoiced).
    double at(long pos) const
    {
        if (period.empty())
            return 0;
        const long f = std::lround(static_cast<double>(pos - window / 2) / hop);
        return period[static_cast<std::size_t>(std::clamp<long>(f, 0, static_cast<long>(period.size()) - 1))];
    }
};

// Normalised correlation of x[a..a+n) with x[b..b+n).
double correlation(const std::vector<double>& x, long a, long b, long n)
{
    double ab = 0, aa = 0, bb = 0;
    for (long i = 0; i < n; ++i) {
        const double u = x[static_cast<std::size_t>(a + i)], v = x[static_cast<std::size_t>(b + i)];
        ab += u * v;
        aa += u * u;
        bb += v * v;
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

PeriodTrack trackPeriods(const std::vector<double>& x, int rate)
{
    PeriodTrack t;
    t.hop = rate / 200;        // 5 ms
    t.window = rate * 3 / 100; // 30 ms
    const long minLag = static_cast<long>(rate / kHighestVoice), maxLag = static_cast<long>(rate / kLowestVoice);
    double peak = 0;
    for (double v : x)
        peak = std::max(peak, std::abs(v));
    const auto n = static_cast<long>(x.size());
    for (long start = 0; start + t.window + maxLag <= n; start += t.hop) {
        double energy = 0;
        for (long i = 0; i < t.window; ++i)
            energy += x[static_cast<std::size_t>(start + i)] * x[static_cast<std::size_t>(start + i)];
        double period = 0;
        if (std::sqrt(energy / t.window) >= 0.03 * peak) {
            std::vector<double> r(static_cast<std::size_t>(maxLag + 1), 0);
            double best = 0;
            for (long lag = minLag; lag <= maxLag; ++lag) {
                r[static_cast<std::size_t>(lag)] = correlation(x, start, start + lag, t.window);
                best = std::max(best, r[static_cast<std::size_t>(lag)]);
            }
            // The shortest lag nearly as good as the best: a voice matches itself two periods on
            // about as well as one.
            if (best >= 0.6)
                for (long lag = minLag + 1; lag < maxLag; ++lag) {
                    const double v = r[static_cast<std::size_t>(lag)];
                    if (v >= 0.9 * best && v >= r[static_cast<std::size_t>(lag - 1)] &&
                        v >= r[static_cast<std::size_t>(lag + 1)]) {
                        period = static_cast<double>(lag);
                        break;
                    }
                }
        }
        t.period.push_back(period);
    }
    // A median over neighbouring voiced frames mends a frame that found twice or half its period.
    std::vector<double> mended = t.period;
    for (std::size_t f = 0; f < t.period.size(); ++f) {
        if (t.period[f] == 0)
            continue;
        std::vector<double> near;
        for (std::size_t g = f >= 2 ? f - 2 : 0; g <= std::min(t.period.size() - 1, f + 2); ++g)
            if (t.period[g] > 0)
                near.push_back(t.period[g]);
        std::nth_element(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(near.size() / 2), near.end());
        mended[f] = near[near.size() / 2];
    }
    // A voice does not stop for a frame or two: short gaps between voiced frames are bridged.
    constexpr std::size_t kLongestGap = 4;
    for (std::size_t f = 1; f < mended.size(); ++f) {
        if (mended[f] != 0 || mended[f - 1] == 0)
            continue;
        std::size_t g = f;
        while (g < mended.size() && mended[g] == 0 && g - f < kLongestGap)
            ++g;
        if (g < mended.size() && mended[g] != 0)
            for (std::size_t i = f; i < g; ++i)
                mended[i] = mended[f - 1] + (mended[g] - mended[f - 1]) * static_cast<double>(i - f + 1) /
                                                static_cast<double>(g - f + 1);
        f = g;
    }
    t.period = std::move(mended);
    return t;
}

struct Mark {
    long pos = 0;
    bool voiced = false;
    long left = 1, right = 1; // to the neighbouring marks
};

// One mark a voice period apart where the speech is voiced, each placed where the waveform
// repeats the one before; every 5 ms elsewhere.
std::vector<Mark> placeMarks(const std::vector<double>& x, const PeriodTrack& track)
{
    const auto n = static_cast<long>(x.size());
    std::vector<Mark> marks;
    long pos = 0;
    while (pos < n) {
        const double period = track.at(pos);
        const bool voiced = period > 0;
        const bool runGoesOn = !marks.empty() && marks.back().voiced && voiced;
        if (runGoesOn) {
            // The next period: where the waveform around this mark comes back best.
            const auto t = static_cast<long>(period);
            const long half = t / 2, from = std::lround(0.85 * t), to = std::lround(1.15 * t);
            long best = t;
            double bestR = -2;
            if (pos - half >= 0 && pos + to + half < n)
                for (long lag = from; lag <= to; ++lag) {
                    const double r = correlation(x, pos - half, pos + lag - half, 2 * half);
                    if (r > bestR) {
                        bestR = r;
                        best = lag;
                    }
                }
            pos += best;
        } else if (voiced && !marks.empty()) {
            // A voiced run starts: its first mark on the loudest sample of its first period.
            long at = pos;
            for (long i = pos; i < std::min(n, pos + static_cast<long>(period)); ++i)
                if (x[static_cast<std::size_t>(i)] > x[static_cast<std::size_t>(at)])
                    at = i;
            pos = std::max(at, marks.back().pos + 1);
        } else if (!marks.empty()) {
            pos += track.hop;
        }
        if (pos >= n)
            break;
        marks.push_back({pos, voiced});
    }
    for (std::size_t k = 0; k < marks.size(); ++k) {
        marks[k].left = k > 0 ? marks[k].pos - marks[k - 1].pos
                              : (k + 1 < marks.size() ? marks[k + 1].pos - marks[k].pos : 1);
        marks[k].right = k + 1 < marks.size() ? marks[k + 1].pos - marks[k].pos : n - marks[k].pos;
    }
    return marks;
}

} // namespace

rt::PcmData pitchBent(const rt::PcmData& pcm, const std::function<double(double)>& semitones)
{
    if (pcm.channels != 1 || pcm.samples.size() < static_cast<std::size_t>(pcm.sampleRate / 10))
        return pcm;
    const std::vector<double> x(pcm.samples.begin(), pcm.samples.end());
    const PeriodTrack track = trackPeriods(x, pcm.sampleRate);
    const std::vector<Mark> marks = placeMarks(x, track);
    const auto firstVoiced = std::find_if(marks.begin(), marks.end(), [](const Mark& m) { return m.voiced; });
    const auto lastVoiced = std::find_if(marks.rbegin(), marks.rend(), [](const Mark& m) { return m.voiced; });
    if (firstVoiced == marks.end() || lastVoiced.base() - 1 <= firstVoiced)
        return pcm;
    const double v0 = static_cast<double>(firstVoiced->pos), v1 = static_cast<double>((lastVoiced.base() - 1)->pos);

    // Each piece, two periods of speech around its mark in a raised-cosine window, is laid down
    // at the output's marks, which follow one another at the bent period; the piece laid down is
    // the one whose mark lies nearest in time, so the speech keeps its length.
    const auto n = static_cast<long>(x.size());
    std::vector<double> out(x.size(), 0);
    double t = static_cast<double>(marks.front().pos);
    std::size_t k = 0;
    while (t < static_cast<double>(n)) {
        while (k + 1 < marks.size() &&
               std::abs(static_cast<double>(marks[k + 1].pos) - t) <= std::abs(static_cast<double>(marks[k].pos) - t))
            ++k;
        const Mark& m = marks[k];
        const long at = std::lround(t);
        for (long j = -m.left + 1; j < m.right; ++j) {
            const long from = m.pos + j, to = at + j;
            if (from < 0 || from >= n || to < 0 || to >= n)
                continue;
            // The last piece runs on to the end as it is.
            const bool tail = j >= 0 && k + 1 == marks.size();
            const double w = tail ? 1
                                  : 0.5 + 0.5 * std::cos(std::numbers::pi * static_cast<double>(j) /
                                                         static_cast<double>(j < 0 ? m.left : m.right));
            out[static_cast<std::size_t>(to)] += x[static_cast<std::size_t>(from)] * w;
        }
        double step = static_cast<double>(m.right);
        if (m.voiced) {
            const double u = std::clamp((t - v0) / (v1 - v0), 0.0, 1.0);
            step /= std::pow(2.0, semitones(u) / 12);
        }
        t += std::max(1.0, step);
    }

    rt::PcmData bent = pcm;
    double peak = 1;
    for (double v : out)
        peak = std::max(peak, std::abs(v));
    double oldPeak = 1;
    for (std::int16_t v : pcm.samples)
        oldPeak = std::max(oldPeak, std::abs(static_cast<double>(v)));
    const double gain = oldPeak / peak;
    for (std::size_t i = 0; i < out.size(); ++i)
        bent.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(out[i] * gain, -32767.0, 32767.0)));
    return bent;
}

double toneBend(int tone, double u)
{
    u = std::clamp(u, 0.0, 1.0);
    switch (tone) {
    case 2: return -1.5 + 5.5 * u * u; // low, then steeply up
    case 3: {                          // down low in the middle and back
        const double dip = std::sin(std::numbers::pi * std::clamp((u - 0.1) / 0.8, 0.0, 1.0));
        return 1.5 - 4.0 * dip * dip;
    }
    case 4: return 2.0 - 3.5 * u; // from high, down
    default: return 0;
    }
}

} // namespace content
