#include "runtime/render/RedrawMargin.h"

#include "runtime/render/DrawRules.h"
#include "runtime/render/ShapeRasterCache.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

bool wholePixelMove(const Matrix& m)
{
    return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && m.tx == std::floor(m.tx) && m.ty == std::floor(m.ty);
}

// The rectangle [left, right) x [top, bottom) grown over what must not be cut.
struct Reach {
    const Rect& area;
    bool rasters;
    double left, top, right, bottom;

    void across(const Rect& box)
    {
        left = std::min(left, box.x);
        right = std::max(right, box.right());
    }
    void over(const Rect& box)
    {
        across(box);
        top = std::min(top, box.y);
        bottom = std::max(bottom, box.bottom());
    }

    void leaf(const DisplayObject& o, const Matrix& m)
    {
        const Rect own = draw::leafBounds(o);
        if (own.isEmpty())
            return;
        const Rect box = m.mapRect(own).grown(draw::kAntialiasMargin);
        if (!box.intersects(area))
            return;
        if (const auto* s = o.asShape()) {
            // Rectangles along the axes are covered exactly however they are cut, and a raster is
            // copied pixel for pixel; other shapes are scan-converted under the clip.
            if (needsScanConversion(*s, m) && !(rasters && ShapeRasterCache::takes(*s, m)))
                across(box);
        } else if (o.asText()) {
            // Glyphs are composited otherwise where a clip cuts through them.
            over(box);
        } else if (o.asBitmap() && !wholePixelMove(m)) {
            // A sampled image is placed from the middle of what is drawn of it.
            over(box);
        }
    }

    void walk(const DisplayObject& o, const Matrix& m)
    {
        if (!o.visible() || !(o.alpha() > 0) || !draw::usable(m))
            return;
        if (const auto* c = o.asContainer()) {
            for (const DisplayObjectPtr& child : c->children())
                if (child)
                    walk(*child, m * child->localMatrix());
        } else {
            leaf(o, m);
        }
    }
};

} // namespace

Rect redrawnAround(const DisplayObject& root, const Matrix& base, const Rect& area, const Rect& target, bool rasters)
{
    Reach reach{area, rasters, area.x, area.y, area.right(), area.bottom()};
    reach.walk(root, base);
    const double left = std::max(std::floor(reach.left), target.x);
    const double right = std::min(std::ceil(reach.right), target.right());
    const double top = std::max(std::floor(reach.top), target.y);
    const double bottom = std::min(std::ceil(reach.bottom), target.bottom());
    if (right <= left || bottom <= top)
        return {};
    return {left, top, right - left, bottom - top};
}

} // namespace rt
