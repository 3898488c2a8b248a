#pragma once
// Painting of a Shape's items with Cairo, in the context's current user space, and the bounds
// of what they paint. Rectangles (with corner radius) and ellipses are filled, paths are filled
// with the non-zero rule; an item with a line width above 0 is stroked instead, with round joins
// and caps, so its outline reaches lineWidth / 2 beyond the geometry on every side.

#include "runtime/scene/Graphics.h"

#include <cstdint>

typedef struct _cairo cairo_t;

namespace rt {

// Local bounds of what the shape paints, strokes included; empty when it paints nothing.
Rect shapeBounds(const Shape& shape);
Rect shapeItemBounds(const ShapeItem& item);

// Paints every item; alpha multiplies each item's own alpha.
void paintShape(cairo_t* cr, const Shape& shape, double alpha);

// Whether painting the shape under m is more than filling axis-aligned rectangles, the one
// case Cairo fills without scan conversion.
bool needsScanConversion(const Shape& shape, const Matrix& m);

// Source colour from a straight 0xAARRGGBB value, its alpha multiplied by `alpha`.
void setSourceArgb(cairo_t* cr, std::uint32_t argb, double alpha);

} // namespace rt
