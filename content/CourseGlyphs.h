#pragma once
// Stroke outlines of the letters that the writing boards teach, in the writing order a child
// learns them: each glyph is a list of strokes, each stroke a polyline. A glyph key is one
// character: the letters a to z as written in pinyin (a is ɑ, g is ɡ), 'v' for ü and '1' to '4'
// for the four tone marks. Glyphs of a final ("ang") stand side by side on the four-line grid.
//
// Units: the grid's space between two lines is `unit`; the baseline is y = 0, the top line
// y = -2 unit and the bottom line y = +unit. The laid-out word is centred on x = 0.

#include <string>
#include <vector>

namespace content::course {

struct Pt {
    double x = 0, y = 0;
};
using Stroke = std::vector<Pt>; // one point: a dot

struct GlyphLayout {
    std::vector<Stroke> strokes; // in writing order, in units scaled by `unit`
    double width = 0;            // of the whole word
};

// Throws std::invalid_argument for a key it does not know.
GlyphLayout layoutGlyphs(const std::string& keys, double unit);

// Points along a stroke at equal distances, `count` of them from its start to its end (a dot,
// or a count of 1, gives the stroke's first point).
std::vector<Pt> spread(const Stroke& stroke, int count);
double strokeLength(const Stroke& stroke);
// The stroke without its first `by` units.
Stroke trimStart(const Stroke& stroke, double by);
// The part of a stroke from `from` to `to` units along it.
Stroke section(const Stroke& stroke, double from, double to);

} // namespace content::course
