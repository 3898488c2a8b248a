#pragma once
// What to draw around an area redrawn on its own for it to come out as in a whole redraw.
//
// Cairo's antialiased fill of a curve or a slope is not the same where a clip cuts it: a cut
// along a row of pixels makes the edges start or end at that row, and a cut down through a row
// splits the edges it crosses there. Either way the scan converter samples the whole row next to
// the cut instead of stepping over it exactly, and its pixels differ from a whole redraw by a
// few sixteenths of coverage, wherever they lie along the row: no margin of a few pixels to the
// sides helps. So an area is drawn one row higher and one lower (the rows that take the cuts;
// both are needed), and across the whole width of everything that paints into it, so that no
// clip cuts any of it sideways except at the target's own sides, where a whole redraw cuts it
// too. What is drawn from a kept raster or a glyph is copied whole and needs none of this.

#include "runtime/DisplayObject.h"
#include "runtime/Geometry.h"

namespace rt {

// Rows drawn above and below an area redrawn on its own.
inline constexpr double kRedrawRowMargin = 1;

// The part of the target to draw for area to be exact: area one row taller at each end and as
// wide as the boxes of all that root (drawn at base) paints into it, within target.
Rect redrawnAround(const DisplayObject& root, const Matrix& base, const Rect& area, const Rect& target);

} // namespace rt
