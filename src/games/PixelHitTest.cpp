#include "games/PixelHitTest.h"

#include "runtime/BitmapData.h"

#include <algorithm>
#include <cmath>

namespace {

bool finite(const rt::Rect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

} // namespace

bool BitmapHitTestPlus::complexHitTestObject(const rt::DisplayObject& first, const rt::DisplayObject& second,
                                             std::vector<HitTestLevel>* levels)
{
    rt::Rect working = intersectionRectangle(first, second);
    if (working.isEmpty() || !finite(working))
        return false;
    // The scales come from the same stage bounds as the rectangle: a slot inside a scaled holder
    // reports a width in its holder's units, which would sample too little of the overlap.
    const rt::Rect a = first.stageBounds();
    const rt::Rect b = second.stageBounds();
    const double sx = std::max(1.0, std::min(a.width, b.width) / tileSize);
    const double sy = std::max(1.0, std::min(a.height, b.height) / tileSize);
    if (!std::isfinite(sx) || !std::isfinite(sy))
        return false;

    const rt::ColorTransform tint = rt::ColorTransform::tint(kOneLayer);
    rt::Rect scratch;
    const rt::Rect box = complexIntersectionRectangle(first, second, sx, sy, rt::Point{0, 0}, tint, working,
                                                      scratch, tileSize, tileSize, levels);
    return box.width != 0;
}

rt::Rect BitmapHitTestPlus::intersectionRectangle(const rt::DisplayObject& first, const rt::DisplayObject& second)
{
    if (!first.root() || !second.root() || !first.hitTestObject(second))
        return {};
    const rt::Rect a = first.stageBounds();
    const rt::Rect b = second.stageBounds();
    const double x = std::max(a.x, b.x);
    const double y = std::max(a.y, b.y);
    return {x, y, std::min(a.right(), b.right()) - x, std::min(a.bottom(), b.bottom()) - y};
}

rt::Rect BitmapHitTestPlus::complexIntersectionRectangle(const rt::DisplayObject& first,
                                                         const rt::DisplayObject& second, double sx, double sy,
                                                         rt::Point destination, const rt::ColorTransform& tint,
                                                         rt::Rect& working, rt::Rect& scratch, int w, int h,
                                                         std::vector<HitTestLevel>* levels)
{
    for (int level = 1;; ++level) {
        if (!first.hitTestObject(second) || !(sx >= 1) || !(sy >= 1) || !finite(working))
            return {};
        scratch = {working.x, working.y, working.width / sx, working.height / sy};

        rt::BitmapData bitmap(w, h, true, 0x00000000);
        if (bitmap.disposed())
            return {};
        bitmap.draw(first, getDrawMatrix(first, scratch, sx, sy), tint);
        // Any trace of the first object, however faint, counts as one full layer; at full
        // resolution on either axis the drawn alpha is taken as it is.
        const bool solidify = sx != 1 && sy != 1;
        if (solidify)
            bitmap.threshold(bitmap, bitmap.rect(), destination, rt::ThresholdOp::Greater, 0, kOneLayer);
        bitmap.draw(second, getDrawMatrix(second, scratch, sx, sy), tint, rt::BlendMode::Add);
        const unsigned hits =
            bitmap.threshold(bitmap, bitmap.rect(), destination, rt::ThresholdOp::Greater, kOneLayer, kHit);
        const rt::Rect box = bitmap.colorBounds(0xFFFFFFFF, kHit);
        bitmap.dispose();
        if (levels)
            levels->push_back({working, sx, sy, w, h, solidify, hits, box});

        // Many hits at a coarse scale are overlap enough; a few are looked at again, closer.
        const bool refine = !box.isEmpty() && (sx > 1 || sy > 1) && hits <= (sx + sy) * 1.5;
        if (!refine || level >= maxLevels)
            return box;

        // An axis whose hits span the whole bitmap keeps its area and doubles its pixels.
        int nw = static_cast<int>(box.width) == w ? 2 * w : tileSize;
        int nh = static_cast<int>(box.height) == h ? 2 * h : tileSize;
        working.x += box.x * sx;
        working.y += box.y * sy;
        working.width = box.width * sx;
        working.height = box.height * sy;
        sx = working.width / nw;
        sy = working.height / nh;
        // Below two units per pixel the axis goes to full resolution, with a pixel for every
        // unit of the rectangle, so the level sees all of it.
        if (sx < 2) {
            sx = 1;
            nw = static_cast<int>(std::ceil(working.width));
        }
        if (sy < 2) {
            sy = 1;
            nh = static_cast<int>(std::ceil(working.height));
        }
        w = std::max(nw, 1);
        h = std::max(nh, 1);
    }
}

rt::Matrix BitmapHitTestPlus::getDrawMatrix(const rt::DisplayObject& object, const rt::Rect& rectangle, double sx,
                                            double sy)
{
    // The object's full transform, then the level's origin moved to (0, 0) and each axis
    // divided by its scale. Rotation and skew terms are divided too, so a turned tile is drawn
    // where it shows.
    const rt::Matrix m = object.concatenatedMatrix();
    return {m.a / sx, m.b / sy, m.c / sx, m.d / sy, (m.tx - rectangle.x) / sx, (m.ty - rectangle.y) / sy};
}
