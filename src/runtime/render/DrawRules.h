#pragma once
// The few rules of drawing that the renderer and the damage tracker must agree on exactly: which
// matrices draw anything, what a leaf paints, and which objects are drawn as one group.

#include "runtime/base/Geometry.h"
#include "runtime/scene/DisplayObject.h"

namespace rt::draw {

// A matrix cairo can take: finite and invertible. Anything else (a scale of 0, say) draws
// nothing, and must never reach cairo, whose context would stay broken afterwards.
bool usable(const Matrix& m);

// Local bounds of what a leaf paints, strokes included; empty for containers.
Rect leafBounds(const DisplayObject& o);

// Whether the object can take its alpha in its colours instead of needing a group: true when
// nothing it paints overlaps anything else of it.
bool takesAlphaDirectly(const DisplayObject& o);

// The margin antialiasing may paint beyond a leaf's bounds on the target.
inline constexpr double kAntialiasMargin = 1;

} // namespace rt::draw
