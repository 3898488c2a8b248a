#include "runtime/RedrawMargin.h"

#include "runtime/DrawRules.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

using draw::kAntialiasMargin;

// The box on the target of all that o paints at m (antialiasing included).
Rect paintedBox(const DisplayObject& o, const Matrix& m)
{
    if (!draw::usable(m))
        return {};
    Rect r;
    const Rect own = draw::leafBounds(o);
    if (!own.isEmpty())
        r = m.mapRect(own).grown(kAntialiasMargin);
    if (const auto* c = o.asContainer())
        for (const DisplayObjectPtr& child : c->children())
            if (child && child->visible() && child->alpha() > 0)
                r = r.united(paintedBox(*child, m * child->localMatrix()));
    return r;
}

// Widens [left, right) over every leaf, and every object drawn as one group, that paints into
// area: a group is drawn on a surface of its own box, which a clip across it would cut.
void widen(const DisplayObject& o, const Matrix& m, const Rect& area, double& left, double& right)
{
    if (!o.visible() || !(o.alpha() > 0) || !draw::usable(m))
        return;
    const auto* c = o.asContainer();
    const bool grouped = !o.filters().empty() || (o.alpha() < 1 && !draw::takesAlphaDirectly(o));
    if (c && !grouped) {
        for (const DisplayObjectPtr& child : c->children())
            if (child)
                widen(*child, m * child->localMatrix(), area, left, right);
        return;
    }
    const Rect box = paintedBox(o, m);
    if (box.isEmpty() || !box.intersects(area))
        return;
    left = std::min(left, box.x);
    right = std::max(right, box.right());
}

} // namespace

Rect redrawnAround(const DisplayObject& root, const Matrix& base, const Rect& area, const Rect& target)
{
    double left = area.x, right = area.right();
    widen(root, base, area, left, right);
    left = std::max(std::floor(left), target.x);
    right = std::min(std::ceil(right), target.right());
    const double top = std::max(area.y - kRedrawRowMargin, target.y);
    const double bottom = std::min(area.bottom() + kRedrawRowMargin, target.bottom());
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

} // namespace rt
