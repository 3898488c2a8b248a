/*
 * Turns a string of one-character keys into pen strokes, each a list of points in drawing order,
 * and offers the measuring and cutting tools for such strokes. Every key is looked up as a drawing
 * in units of the small-letter height; the layout then sets the drawings side by side, centres
 * them and scales them. The tools walk a stroke segment by segment, keeping the length covered so
 * far, and place new points by linear interpolation. Nothing is shared or kept between calls, and
 * the input strokes are left unchanged.
 */
#include "CourseGlyphs.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace content::course {

namespace {

// Coordinates have y = 0 on the baseline and grow downwards: small letters reach about -1, tall
// stems -2, descenders 1. `width` is the advance without the gap to the next glyph. A stroke of
// one point is a dot.
struct Glyph {
    double width;
    std::vector<Stroke> strokes;
};

// An arc on the screen's angles (0 right, 90 down), from `from` to `to` degrees in `steps` pieces.
Stroke arc(double cx, double cy, double r, double from, double to, int steps = 16)
{
    Stroke s;
    for (int i = 0; i <= steps; ++i) {
        // A falling angle runs anticlockwise on the screen because y points down. The loop yields
        // steps + 1 points, both ends included.
        const double a = (from + (to - from) * i / steps) * std::numbers::pi / 180;
        s.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return s;
}

// Skips a point that coincides with the last one kept, so a shared end adds no zero-length
// segment. Parts that don't meet are bridged by a straight segment.
Stroke join(Stroke a, const Stroke& b)
{
    for (const Pt& p : b)
        if (a.empty() || std::hypot(a.back().x - p.x, a.back().y - p.y) > 1e-9)
            a.push_back(p);
    return a;
}

Stroke line(std::initializer_list<Pt> pts) { return Stroke(pts); }

// The bowl of ɑ, d, ɡ and q, drawn anticlockwise from its upper right.
Stroke bowlLeft() { return arc(0.5, -0.5, 0.5, -50, -320); }
// The bowl of b and p, drawn clockwise from the stem.
Stroke bowlRight() { return arc(0.5, -0.5, 0.5, -150, 150); }
// The arch of n, h and m: up from the stem, over, and down.
Stroke arch(double x0, double w)
{
    // The arc ends at (x0 + w, -0.55), exactly where the line begins, so the curve flows into the
    // leg as one stroke.
    return join(arc(x0 + w / 2, -0.55, w / 2, 180, 360, 10), line({{x0 + w, -0.55}, {x0 + w, 0}}));
}
// The left side and bottom of u, ending short of the stem that its second stroke draws.
Stroke uBody() { return join(line({{0, -1}, {0, -0.5}}), arc(0.5, -0.5, 0.5, 180, 60, 10)); }

// Keys are case-sensitive, and one without a drawing throws. 'v' draws a u with two dots; '1' to
// '4' draw a level, a rising, a dipping and a falling line.
Glyph glyph(char key)
{
    switch (key) {
    case 'a': return {1, {bowlLeft(), line({{1, -1}, {1, 0}})}};
    case 'o': return {1, {arc(0.5, -0.5, 0.5, -80, -420, 24)}}; // not quite closed: its ends stay apart
    case 'e': return {1, {join(line({{0.25, -0.5}, {0.95, -0.5}}), arc(0.5, -0.5, 0.45, 0, -325, 20))}};
    case 'i': return {0.4, {line({{0.2, -1}, {0.2, 0}}), line({{0.2, -1.45}})}};
    case 'u': return {1, {uBody(), line({{1, -1}, {1, 0}})}};
    case 'v': return {1, {uBody(), line({{1, -1}, {1, 0}}), line({{0.28, -1.4}}), line({{0.72, -1.4}})}};
    case 'b': return {1, {line({{0, -2}, {0, 0}}), bowlRight()}};
    case 'p': return {1, {line({{0, -1}, {0, 1}}), bowlRight()}};
    case 'm': return {1.6, {line({{0, -1}, {0, 0}}), arch(0, 0.8), arch(0.8, 0.8)}};
    case 'f':
        return {0.9,
                {join(arc(0.65, -1.6, 0.25, -40, -180, 8), line({{0.4, -1.6}, {0.4, 0}})),
                 line({{0.05, -1}, {0.85, -1}})}};
    case 'd': return {1, {bowlLeft(), line({{1, -2}, {1, 0}})}};
    case 't':
        return {0.9,
                {join(line({{0.35, -1.7}, {0.35, -0.25}}), arc(0.6, -0.25, 0.25, 180, 90, 6)),
                 line({{0.05, -1}, {0.8, -1}})}};
    case 'n': return {1, {line({{0, -1}, {0, 0}}), arch(0, 1)}};
    case 'l': return {0.4, {line({{0.2, -2}, {0.2, 0}})}};
    case 'g': return {1, {bowlLeft(), join(line({{1, -1}, {1, 0.6}}), arc(0.65, 0.6, 0.35, 0, 160, 8))}};
    case 'k': return {0.9, {line({{0, -2}, {0, 0}}), line({{0.85, -1}, {0, -0.4}}), line({{0.3, -0.6}, {0.9, 0}})}};
    case 'h': return {1, {line({{0, -2}, {0, 0}}), arch(0, 1)}};
    case 'j':
        return {0.7, {join(line({{0.5, -1}, {0.5, 0.65}}), arc(0.25, 0.65, 0.25, 0, 160, 8)), line({{0.5, -1.45}})}};
    case 'q': return {1, {bowlLeft(), line({{1, -1}, {1, 1}})}};
    case 'x': return {1, {line({{0, -1}, {1, 0}}), line({{1, -1}, {0, 0}})}};
    case 'z': return {1, {line({{0.05, -1}, {0.95, -1}, {0.05, 0}, {0.95, 0}})}};
    case 'c': return {0.9, {arc(0.5, -0.5, 0.5, -45, -315, 18)}};
    // Both arcs meet at (0.45, -0.5), where the turn changes from anticlockwise to clockwise.
    case 's': return {0.9, {join(arc(0.45, -0.75, 0.25, -20, -270, 10), arc(0.45, -0.25, 0.25, -90, 160, 10))}};
    case 'r': return {0.7, {line({{0, -1}, {0, 0}}), arc(0.4, -0.55, 0.4, 180, 300, 8)}};
    case 'y': return {1, {line({{0, -1}, {0.5, 0}}), line({{1, -1}, {0.2, 1}})}};
    case 'w': return {1.4, {line({{0, -1}, {0.33, 0}, {0.6, -0.8}}), line({{0.82, -0.8}, {1.07, 0}, {1.4, -1}})}};
    case '1': return {1.2, {line({{0, -1.2}, {1.2, -1.2}})}};
    case '2': return {1.2, {line({{0.1, -0.3}, {1.1, -1.5}})}};
    case '3': return {1.2, {line({{0, -1.4}, {0.6, -0.3}, {1.2, -1.4}})}};
    case '4': return {1.2, {line({{0.1, -1.5}, {1.1, -0.3}})}};
    default: throw std::invalid_argument(std::string("no glyph for '") + key + "'");
    }
}

constexpr double kGap = 0.35; // between two glyphs of a word

} // namespace

// Measures all glyphs first, since the start of the first depends on the total width. For "ai" at
// unit 40 the width is (1 + 0.35 + 0.4) * 40 = 70, and the stems land at x = 5 and x = 27.
GlyphLayout layoutGlyphs(const std::string& keys, double unit)
{
    std::vector<Glyph> glyphs;
    double width = 0;
    for (char k : keys) {
        glyphs.push_back(glyph(k));
        width += glyphs.back().width;
    }
    // The size is unsigned, so subtracting 1 for an empty string would wrap to a huge number.
    width += kGap * static_cast<double>(glyphs.empty() ? 0 : glyphs.size() - 1);
    GlyphLayout out;
    out.width = width * unit;
    // Only x is centred; y = 0 remains the baseline.
    double x = -width / 2;
    for (const Glyph& g : glyphs) {
        for (const Stroke& s : g.strokes) {
            Stroke placed;
            for (const Pt& p : s)
                placed.push_back({std::round((x + p.x) * unit * 100) / 100, std::round(p.y * unit * 100) / 100});
            out.strokes.push_back(std::move(placed));
        }
        x += g.width + kGap;
    }
    return out;
}

// Cutting 4 from (0,0), (10,0), (10,10) leaves (4,0), (10,0), (10,10). A cut as long as the stroke
// or longer leaves just its last point. The stroke must hold at least one point.
Stroke trimStart(const Stroke& s, double by)
{
    Stroke out;
    double walked = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const double len = std::hypot(s[i].x - s[i - 1].x, s[i].y - s[i - 1].y);
        // With `by` not negative, the strict comparison means len > 0 here, so the division below
        // is defined. A cut exactly on a corner starts at that corner once.
        if (out.empty() && walked + len > by) {
            const double t = (by - walked) / len;
            out.push_back({s[i - 1].x + (s[i].x - s[i - 1].x) * t, s[i - 1].y + (s[i].y - s[i - 1].y) * t});
        }
        if (!out.empty())
            out.push_back(s[i]);
        walked += len;
    }
    return out.empty() ? Stroke{s.back()} : out;
}

double strokeLength(const Stroke& s)
{
    double len = 0;
    for (std::size_t i = 1; i < s.size(); ++i)
        len += std::hypot(s[i].x - s[i - 1].x, s[i].y - s[i - 1].y);
    return len;
}

// The points are evenly spaced along the length, both ends included: 5 points on (0,0), (10,0),
// (10,10) fall at lengths 0, 5, 10, 15 and 20.
std::vector<Pt> spread(const Stroke& s, int count)
{
    std::vector<Pt> out;
    if (s.empty() || count <= 0)
        return out;
    const double total = strokeLength(s);
    // A single point would divide by count - 1 = 0, and a dot has no length to share out; both get
    // copies of the first point.
    if (count == 1 || total <= 0)
        return std::vector<Pt>(static_cast<std::size_t>(count), s.front());
    std::size_t seg = 1;
    double walked = 0; // length of the segments before `seg`
    for (int i = 0; i < count; ++i) {
        const double at = total * i / (count - 1);
        // Distances only grow, so `seg` never moves back. It stops at the last segment even if
        // rounding puts `at` slightly past the end; the clamp on t then holds the point there.
        while (seg + 1 < s.size() && walked + std::hypot(s[seg].x - s[seg - 1].x, s[seg].y - s[seg - 1].y) < at) {
            walked += std::hypot(s[seg].x - s[seg - 1].x, s[seg].y - s[seg - 1].y);
            ++seg;
        }
        const double len = std::hypot(s[seg].x - s[seg - 1].x, s[seg].y - s[seg - 1].y);
        const double t = len > 0 ? std::min(1.0, std::max(0.0, (at - walked) / len)) : 0;
        out.push_back({std::round((s[seg - 1].x + (s[seg].x - s[seg - 1].x) * t) * 100) / 100,
                       std::round((s[seg - 1].y + (s[seg].y - s[seg - 1].y) * t) * 100) / 100});
    }
    return out;
}

// From 4 to 15 on (0,0), (10,0), (10,10) gives (4,0), (10,0), (10,5). A range that misses the
// stroke gives its first point, unlike trimStart, which falls back to the last.
Stroke section(const Stroke& s, double from, double to)
{
    if (s.empty())
        return {};
    Stroke out;
    double walked = 0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const double len = std::hypot(s[i].x - s[i - 1].x, s[i].y - s[i - 1].y);
        const auto at = [&](double d) {
            const double t = len > 0 ? std::clamp((d - walked) / len, 0.0, 1.0) : 0;
            return Pt{s[i - 1].x + (s[i].x - s[i - 1].x) * t, s[i - 1].y + (s[i].y - s[i - 1].y) * t};
        };
        // Both tests include equality, so a limit exactly on a corner matches both neighbouring
        // segments and puts that corner in the result twice.
        if (walked + len >= from && walked <= to) {
            if (out.empty())
                out.push_back(at(std::max(from, walked)));
            out.push_back(at(std::min(to, walked + len)));
        }
        walked += len;
    }
    return out.empty() ? Stroke{s.front()} : out;
}

} // namespace content::course
