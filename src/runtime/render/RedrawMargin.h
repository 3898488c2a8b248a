#pragma once
// What to draw around an area redrawn on its own for it to come out as in a whole redraw.
//
// Cairo does not draw everything the same where a clip cuts it. An antialiased curve or slope
// cut down through a row of pixels has its edges split there, and the scan converter then
// samples that whole row instead of stepping over it exactly: its pixels change by a few
// sixteenths of coverage wherever they lie along the row, so no margin of a few pixels to the
// sides helps. Glyphs a clip cuts through are composited another way, and an image drawn
// scaled or turned is sampled from the middle of what is drawn of it. So an area is drawn
// across the whole width of every such shape that paints into it and over the whole box of
// every such text and image, so that none of them is cut except by the target's own sides,
// where a whole redraw cuts it too. A cut along a row of pixels changes nothing, and neither do
// rectangles along the axes, shapes copied from their kept rasters and images moved by whole
// pixels, however they are cut: they widen nothing. (All of it holds only where the area is
// drawn in the target's own device space: another pixel origin rounds otherwise.)

#include "runtime/base/Geometry.h"
#include "runtime/scene/DisplayObject.h"

namespace rt {

// The part of target to draw for area of root (drawn at base) to be exact, in whole pixels;
// rasters tells whether the drawing copies curved shapes from kept rasters.
Rect redrawnAround(const DisplayObject& root, const Matrix& base, const Rect& area, const Rect& target, bool rasters);

} // namespace rt
