#include "games/PixelHitTest.h"

#include "runtime/render/BitmapData.h"
#include "runtime/scene/Graphics.h"

#include <algorithm>
#include <cmath>

namespace {

bool finite(const rt::Rect& r)
{
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

struct Sample {
    unsigned hits = 0;
    rt::Rect box; // in bitmap pixels; empty when there is no hit
};

// Pixel centres only: the first object tinted and every trace of it made a full layer, the
// second added onto it; a pixel whose value passes one layer is painted by both. A
// hit is a point inside both objects, so this never answers for shapes that stay apart, but it
// misses an overlap that covers no pixel centre.
Sample sampleCentres(const rt::DisplayObject& first, const rt::Matrix& m1, const rt::DisplayObject& second,
                     const rt::Matrix& m2, const rt::ColorTransform& tint, rt::Point destination, int w, int h)
{
    rt::BitmapData bitmap(w, h, true, 0x00000000);
    if (bitmap.disposed())
        return {};
    bitmap.draw(first, m1, tint);
    bitmap.threshold(bitmap, bitmap.rect(), destination, rt::ThresholdOp::Greater, 0, BitmapHitTestPlus::kOneLayer);
    bitmap.draw(second, m2, tint, rt::BlendMode::Add);
    Sample out;
    out.hits = bitmap.threshold(bitmap, bitmap.rect(), destination, rt::ThresholdOp::Greater,
                                BitmapHitTestPlus::kOneLayer, BitmapHitTestPlus::kHit);
    out.box = bitmap.colorBounds(0xFFFFFFFF, BitmapHitTestPlus::kHit);
    return out;
}

// Coverage: each object drawn antialiased on its own, so a pixel's alpha says how much of it the
// object paints. With `anyTrace`, a pixel counts where both leave any trace; otherwise their
// alphas must add up to more than one full pixel, which two opaque shapes that stay apart
// cannot do.
Sample sampleCoverage(const rt::DisplayObject& first, const rt::Matrix& m1, const rt::DisplayObject& second,
                      const rt::Matrix& m2, const rt::ColorTransform& tint, bool anyTrace, int w, int h)
{
    rt::BitmapData one(w, h, true, 0x00000000);
    rt::BitmapData two(w, h, true, 0x00000000);
    if (one.disposed() || two.disposed())
        return {};
    one.draw(first, m1, tint, rt::BlendMode::Normal, true);
    two.draw(second, m2, tint, rt::BlendMode::Normal, true);
    const auto& a = one.image().pixels;
    const auto& b = two.image().pixels;
    Sample out;
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                  static_cast<std::size_t>(x);
            const std::uint32_t alphaA = a[i] >> 24, alphaB = b[i] >> 24;
            if (alphaA == 0 || alphaB == 0 || (!anyTrace && alphaA + alphaB <= 255))
                continue;
            ++out.hits;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    if (out.hits)
        out.box = {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
    return out;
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
    const rt::Rect box = complexIntersectionRectangle(first, second, sx, sy, rt::Point{0, 0}, tint, working, scratch,
                                                      tileSize, tileSize, levels);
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

        const rt::Matrix m1 = getDrawMatrix(first, scratch, sx, sy);
        const rt::Matrix m2 = getDrawMatrix(second, scratch, sx, sy);
        const double many = (sx + sy) * 1.5;
        // Any trace of the first object, however faint, counts as one full layer; at full
        // resolution on either axis the drawn alpha is taken as it is.
        const bool solidify = sx != 1 && sy != 1;

        // Many hits at a coarse scale are overlap enough, when pixel centres show them: a
        // coverage hit there may be two edges that only share a pixel.
        unsigned centreHits = 0;
        if (solidify) {
            const Sample centres = sampleCentres(first, m1, second, m2, tint, destination, w, h);
            centreHits = centres.hits;
            if (centres.hits > many) {
                if (levels)
                    levels->push_back({working, sx, sy, w, h, solidify, centres.hits, centres.hits, centres.box});
                return centres.box;
            }
        }
        // Otherwise partial pixels count, so that an overlap thinner than a sampling pixel is
        // found and looked at again, closer.
        const Sample covered = sampleCoverage(first, m1, second, m2, tint, solidify, w, h);
        const rt::Rect box = covered.box;
        const unsigned hits = covered.hits;
        if (levels)
            levels->push_back({working, sx, sy, w, h, solidify, hits, centreHits, box});

        // At full resolution on an axis the alphas tell overlap for sure, so many hits answer;
        // a coarse level always looks again at what coverage found.
        const bool refine = !box.isEmpty() && (sx > 1 || sy > 1) && (solidify || hits <= many);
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
