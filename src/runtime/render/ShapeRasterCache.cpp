/*
 * Keeps finished pictures of shapes between frames, so a shape drawn again with the same matrix is
 * copied instead of scan-converted. Rasters are grouped by the shape's address, and each group
 * holds one variant per combination of scale, turn and fraction-of-a-pixel offset. Drawing looks
 * up or makes the variant, stamps it with the current frame number and composites it. Ending a
 * frame advances that number and drops what has gone unused too long. A running total of pixels,
 * kept in step by every creation and release, bounds the memory.
 */
#include "runtime/render/ShapeRasterCache.h"

#include "runtime/scene/ShapePainter.h"

#include <cairo.h>

#include <cmath>

namespace rt {
namespace {

bool sameCommands(const std::vector<PathCommand>& x, const std::vector<PathCommand>& y)
{
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const PathCommand &p = x[i], &q = y[i];
        if (p.op != q.op || p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2 || p.x3 != q.x3 ||
            p.y3 != q.y3)
            return false;
    }
    return true;
}

// Equality is exact, floating-point fields and item order included: the slightest change counts as
// new content and costs a fresh raster, never a stale picture.
bool sameItems(const std::vector<ShapeItem>& x, const std::vector<ShapeItem>& y)
{
    if (x.size() != y.size())
        return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const ShapeItem &p = x[i], &q = y[i];
        if (p.kind != q.kind || !(p.rect == q.rect) || p.cornerRadius != q.cornerRadius || p.color != q.color ||
            p.lineWidth != q.lineWidth || !sameCommands(p.path, q.path))
            return false;
    }
    return true;
}

} // namespace

ShapeRasterCache::~ShapeRasterCache() { clear(); }

// Clearing the pointer and pixel count makes a second release harmless. The entry itself stays in
// its vector for the caller to remove.
void ShapeRasterCache::release(Entry& e)
{
    if (e.raster)
        cairo_surface_destroy(e.raster);
    e.raster = nullptr;
    totalPixels_ -= e.pixels;
    e.pixels = 0;
}

void ShapeRasterCache::releaseAll(Slot& s)
{
    for (Entry& e : s.variants)
        release(e);
    s.variants.clear();
}

void ShapeRasterCache::clear()
{
    for (auto& [shape, slot] : entries_)
        releaseAll(slot);
    entries_.clear();
    totalPixels_ = 0;
}

std::size_t ShapeRasterCache::size() const
{
    std::size_t n = 0;
    for (const auto& [shape, slot] : entries_)
        n += slot.variants.size();
    return n;
}

// Drawing stamps entries before the number advances here, so something drawn in the frame just
// ended has an age of 1.
void ShapeRasterCache::endFrame()
{
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        Slot& slot = it->second;
        if (frame_ - slot.lastUsed > kKeepFrames) {
            releaseAll(slot);
            it = entries_.erase(it);
            continue;
        }
        std::erase_if(slot.variants, [&](Entry& e) {
            if (frame_ - e.lastUsed <= kKeepVariantFrames)
                return false;
            release(e);
            return true;
        });
        ++it;
    }
}

namespace {

// Where the raster of a shape at m lies, from the whole pixels of m's offset.
struct Placement {
    double wholeX, wholeY;
    Matrix local; // m less those whole pixels
    double left = 0, top = 0, w = 0, h = 0;
    bool empty = true;
    bool fits = true;

    // Flooring keeps the fraction in [0, 1) for negative offsets too: tx = -2.25 gives wholeX = -3
    // and a local tx of 0.75.
    Placement(const Shape& shape, const Matrix& m)
        : wholeX(std::floor(m.tx)), wholeY(std::floor(m.ty)), local{m.a, m.b, m.c, m.d, m.tx - wholeX, m.ty - wholeY}
    {
        const Rect area = local.mapRect(shape.paintedBounds());
        if (area.isEmpty())
            return;
        empty = false;
        // One spare pixel on each side leaves room for antialiased edges. An area from 0.75 to
        // 10.25 gives left = -1 and w = 11 + 1 + 1 = 13.
        left = std::floor(area.x) - 1;
        top = std::floor(area.y) - 1;
        w = std::ceil(area.right()) + 1 - left;
        h = std::ceil(area.bottom()) + 1 - top;
        // Checked in double, before draw() converts these values to int.
        fits = w * h <= double(ShapeRasterCache::kMaxRasterPixels) && std::abs(left) < 1e7 && std::abs(top) < 1e7;
    }
};

} // namespace

bool ShapeRasterCache::takes(const Shape& shape, const Matrix& m) { return Placement(shape, m).fits; }

// False means nothing was painted and the caller must paint the shape itself; true also covers a
// shape with nothing to paint.
bool ShapeRasterCache::draw(cairo_t* cr, const Shape& shape, const Matrix& m, double alpha)
{
    // The raster is made at the offset's fraction of a pixel and placed at its whole pixels.
    const Placement place(shape, m);
    if (place.empty)
        return true; // nothing to paint
    if (!place.fits)
        return false;
    const double wholeX = place.wholeX, wholeY = place.wholeY;
    const Matrix& local = place.local;
    const double left = place.left, top = place.top, w = place.w, h = place.h;

    Slot* slot = &entries_[&shape];
    if (!slot->variants.empty() && slot->version != shape.contentVersion()) {
        // A changed version alone does not discard rasters. The items are compared with the kept
        // copy, so a shape rebuilt identically each frame still reuses them.
        if (!sameItems(slot->items, shape.items()))
            releaseAll(*slot); // a new shape at this address, or new items
        else
            slot->version = shape.contentVersion(); // the same items drawn again
    }
    Entry* entry = nullptr;
    for (Entry& e : slot->variants)
        if (e.a == local.a && e.b == local.b && e.c == local.c && e.d == local.d && e.fx == local.tx &&
            e.fy == local.ty) {
            entry = &e;
            break;
        }
    if (!entry) {
        if (totalPixels_ + std::int64_t(w * h) > kMaxTotalPixels) {
            clear();
            // Clearing destroyed the slot that the pointer referred to, so it has to be looked up
            // again.
            slot = &entries_[&shape];
        }
        if (slot->variants.size() >= kMaxVariants) {
            auto oldest = std::min_element(slot->variants.begin(), slot->variants.end(),
                                           [](const Entry& x, const Entry& y) { return x.lastUsed < y.lastUsed; });
            release(*oldest);
            slot->variants.erase(oldest);
        }
        if (slot->variants.empty()) {
            slot->items = shape.items();
            slot->version = shape.contentVersion();
        }
        Entry made;
        made.a = local.a;
        made.b = local.b;
        made.c = local.c;
        made.d = local.d;
        made.fx = local.tx;
        made.fy = local.ty;
        made.ox = int(left);
        made.oy = int(top);
        made.raster = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(w), int(h));
        made.pixels = std::int64_t(w * h);
        totalPixels_ += made.pixels;
        cairo_t* rc = cairo_create(made.raster);
        cairo_set_antialias(rc, cairo_get_antialias(cr));
        cairo_matrix_t cm;
        cairo_matrix_init(&cm, local.a, local.b, local.c, local.d, local.tx - left, local.ty - top);
        cairo_set_matrix(rc, &cm);
        // Painted at full opacity: alpha is applied when copying, so a fading shape needs just one
        // raster.
        paintShape(rc, shape, 1.0);
        cairo_destroy(rc);
        cairo_surface_flush(made.raster);
        slot->variants.push_back(std::move(made));
        entry = &slot->variants.back();
    }
    entry->lastUsed = frame_;
    slot->lastUsed = frame_;
    cairo_save(cr);
    // Both sums are whole numbers, so in an untransformed context the raster lands on the pixel
    // grid and is not resampled.
    cairo_set_source_surface(cr, entry->raster, wholeX + entry->ox, wholeY + entry->oy);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    return true;
}

} // namespace rt
