/*
 * Stateless checks on matrices and display objects, which pick the object's kind through its
 * as...() accessors.
 */
#include "runtime/render/DrawRules.h"

#include "runtime/scene/Graphics.h"
#include "runtime/scene/ShapePainter.h"

#include <cmath>

namespace rt::draw {

bool usable(const Matrix& m)
{
    // Finite factors can still overflow here, so det is tested too. A scale of 1e-7 both ways
    // gives 1e-14 and is refused.
    const double det = m.a * m.d - m.b * m.c;
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty) && std::isfinite(det) && std::abs(det) > 1e-12;
}

Rect leafBounds(const DisplayObject& o)
{
    if (const auto* s = o.asShape())
        return s->paintedBounds();
    if (const auto* t = o.asText())
        return t->text().empty() ? Rect{} : Rect{0, 0, t->boxWidth(), t->boxHeight()};
    if (const auto* b = o.asBitmap())
        return b->image() ? Rect{0, 0, double(b->image()->width), double(b->image()->height)} : Rect{};
    return {};
}

bool takesAlphaDirectly(const DisplayObject& o)
{
    // With at most one item, nothing within the shape can overlap.
    if (const auto* s = o.asShape())
        return s->items().size() <= 1;
    return o.asText() || o.asBitmap();
}

} // namespace rt::draw
