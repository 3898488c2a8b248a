#pragma once
// The pitch of recorded speech over time, as an ear follows it: frames of 30 ms every 10 ms, each
// voiced frame's period found by autocorrelation, and the contour read in semitones.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pitch {

struct Frame {
    double at = 0; // seconds, the frame's middle
    double hz = 0;
};

// The voiced frames of mono samples: loud enough (a tenth of the loudest frame) and repeating
// themselves a period on (normalised autocorrelation 0.6 or more) within 55 to 500 Hz. The
// shortest period nearly as good as the best is taken, so a frame is not heard an octave low.
inline std::vector<Frame> track(const std::vector<std::int16_t>& samples, int rate)
{
    const std::size_t window = static_cast<std::size_t>(rate * 3 / 100), hop = static_cast<std::size_t>(rate / 100);
    const std::size_t minLag = static_cast<std::size_t>(rate / 500), maxLag = static_cast<std::size_t>(rate / 55);
    std::vector<double> x(samples.begin(), samples.end());
    auto rms = [&](std::size_t start) {
        double e = 0;
        for (std::size_t i = 0; i < window; ++i)
            e += x[start + i] * x[start + i];
        return std::sqrt(e / static_cast<double>(window));
    };
    double loudest = 0;
    for (std::size_t s = 0; s + window + maxLag <= x.size(); s += hop)
        loudest = std::max(loudest, rms(s));
    std::vector<Frame> out;
    for (std::size_t s = 0; s + window + maxLag <= x.size(); s += hop) {
        if (rms(s) < 0.1 * loudest)
            continue;
        std::vector<double> r(maxLag + 2, 0);
        double best = 0;
        for (std::size_t lag = minLag; lag <= maxLag + 1 && s + window + lag <= x.size(); ++lag) {
            double ab = 0, aa = 0, bb = 0;
            for (std::size_t i = 0; i < window; ++i) {
                ab += x[s + i] * x[s + i + lag];
                aa += x[s + i] * x[s + i];
                bb += x[s + i + lag] * x[s + i + lag];
            }
            r[lag] = aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
            best = std::max(best, r[lag]);
        }
        if (best < 0.6)
            continue;
        for (std::size_t lag = minLag + 1; lag <= maxLag; ++lag)
            if (r[lag] >= 0.9 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
                // A parabola through the peak and its neighbours places the period between samples.
                const double a = r[lag - 1], b = r[lag], c = r[lag + 1];
                const double shift = a - 2 * b + c < 0 ? 0.5 * (a - c) / (a - 2 * b + c) : 0;
                out.push_back({(static_cast<double>(s) + static_cast<double>(window) / 2) / rate,
                               rate / (static_cast<double>(lag) + shift)});
                break;
            }
    }
    return out;
}

// The contour in semitones above `reference` Hz, each value the median of it and its two
// neighbours (a lone frame heard an octave off does not count).
inline std::vector<double> semitones(const std::vector<Frame>& frames, double reference)
{
    std::vector<double> st;
    for (const Frame& f : frames)
        st.push_back(12 * std::log2(f.hz / reference));
    std::vector<double> out;
    for (std::size_t i = 0; i < st.size(); ++i) {
        std::vector<double> near;
        for (std::size_t j = i == 0 ? 0 : i - 1; j <= std::min(st.size() - 1, i + 1); ++j)
            near.push_back(st[j]);
        std::sort(near.begin(), near.end());
        out.push_back(near[near.size() / 2]);
    }
    return out;
}

// The median of part [from, to) of a contour, from and to as fractions of its length.
inline double medianOf(const std::vector<double>& contour, double from, double to)
{
    const auto n = static_cast<double>(contour.size());
    const auto a = static_cast<std::ptrdiff_t>(std::floor(from * n));
    auto b = static_cast<std::ptrdiff_t>(std::ceil(to * n));
    b = std::max(b, a + 1);
    std::vector<double> part(contour.begin() + a,
                             contour.begin() +
                                 std::min<std::ptrdiff_t>(b, static_cast<std::ptrdiff_t>(contour.size())));
    std::sort(part.begin(), part.end());
    return part.empty() ? 0 : part[part.size() / 2];
}

} // namespace pitch
