/*
 * Holds a bitmap whose pixels are reached in two ways: directly in image_, and through surface_, a
 * cairo surface laid over the same memory. Pixels are kept premultiplied, and with alpha 255 when
 * the bitmap is opaque; stored() brings incoming colours into that form. Drawing through cairo
 * ends with a flush so direct reads see the result, and direct writes end with a dirty mark so
 * cairo sees them. An unusable size, dispose() and a move all leave a bitmap with no surface and
 * an empty image.
 */
#include "runtime/render/BitmapData.h"

#include "runtime/base/Trace.h"
#include "runtime/render/PngCodec.h"
#include "runtime/render/Renderer.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace rt {
namespace {

// Bitmaps share one renderer, and so its text layouts; the loop runs on one thread.
Renderer& bitmapRenderer()
{
    // The antialias value here is just a start; draw() sets it anew each time, as the renderer is
    // shared.
    static Renderer renderer(RenderOptions{.antialias = false});
    return renderer;
}

// The surface borrows the pixels and does not own them: the vector must neither reallocate nor die
// while the surface is in use. The caller destroys the surface.
cairo_surface_t* wrap(ImageData& img)
{
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(img.pixels.data()), CAIRO_FORMAT_ARGB32,
                                               img.width, img.height, img.width * 4);
}

// Multiplies two values of 0 to 255 as fractions of 255, rounding to nearest without a division.
// For 200 and 128: 25600 + 128 = 25728, and (100 + 25728) >> 8 = 100, where the exact result is
// 100.39.
std::uint32_t mulUn8(std::uint32_t x, std::uint32_t y)
{
    const std::uint32_t t = x * y + 0x80;
    return ((t >> 8) + t) >> 8;
}

// Premultiplied source over destination, rounded as pixman rounds, so a draw through the
// separate layer gives what drawing straight onto the bitmap would.
void compositeOver(std::uint32_t* dst, const std::uint32_t* src, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t s = src[i], sa = s >> 24;
        if (sa == 0)
            continue;
        if (sa == 255) {
            dst[i] = s;
            continue;
        }
        // Half-transparent red 0x80800000 over white: 255 - 128 leaves 127 of each white channel,
        // so red is 128 + 127 = 255, green and blue are 127, and the result is 0xFFFF7F7F. The cap
        // keeps a sum above 255 from carrying into the next channel.
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            const std::uint32_t c = ((s >> shift) & 0xFF) + mulUn8((dst[i] >> shift) & 0xFF, 255 - sa);
            out |= std::min<std::uint32_t>(c, 255) << shift;
        }
        dst[i] = out;
    }
}

// Each channel, alpha included, added and capped at 255.
void compositeAdd(std::uint32_t* dst, const std::uint32_t* src, std::size_t n)
{
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t s = src[i];
        // Tests the whole pixel and not just alpha, because colour channels are added even where
        // alpha is 0.
        if (s == 0)
            continue;
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            // For example 0x80 + 0x90 = 0x110 is capped to 0xFF.
            const std::uint32_t c = ((s >> shift) & 0xFF) + ((dst[i] >> shift) & 0xFF);
            out |= std::min<std::uint32_t>(c, 255) << shift;
        }
        dst[i] = out;
    }
}

// Strides count pixels, not bytes. target must already be masked and replacement already be in
// stored form. The comparison is a template parameter, so it is chosen once per call instead of
// once per pixel. The result counts replaced pixels, even those that already had the replacement
// value; pixels merely copied do not count. src and dst may be the same, since a pixel is read
// before it is written.
template <class Compare>
unsigned thresholdRows(const std::uint32_t* src, long srcStride, std::uint32_t* dst, long dstStride, long width,
                       long rows, std::uint32_t mask, std::uint32_t target, std::uint32_t replacement, bool copySource,
                       bool forceOpaque, Compare passes)
{
    unsigned changed = 0;
    for (long j = 0; j < rows; ++j, src += srcStride, dst += dstStride) {
        for (long i = 0; i < width; ++i) {
            const std::uint32_t p = src[i];
            if (passes(p & mask, target)) {
                dst[i] = replacement;
                ++changed;
            } else if (copySource) {
                // An opaque destination must keep alpha 255, even when the copied pixel comes from
                // a transparent bitmap.
                dst[i] = forceOpaque ? (p | 0xFF000000u) : p;
            }
        }
    }
    return changed;
}

// A pixel edge from a real coordinate: nearest whole number, far values pinned first.
long edge(double v)
{
    // clamp would pass NaN on to lround, which has no meaningful result for it.
    if (std::isnan(v))
        return 0;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The bounds also keep the
    // difference of two edges, at most 2e9, within a 32-bit long.
    return std::lround(std::clamp(v, -1e9, 1e9));
}

} // namespace

std::optional<ThresholdOp> parseThresholdOp(std::string_view op)
{
    if (op == "<")
        return ThresholdOp::Less;
    if (op == "<=")
        return ThresholdOp::LessEqual;
    if (op == ">")
        return ThresholdOp::Greater;
    if (op == ">=")
        return ThresholdOp::GreaterEqual;
    if (op == "==")
        return ThresholdOp::Equal;
    if (op == "!=")
        return ThresholdOp::NotEqual;
    return std::nullopt;
}

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fill) : transparent_(transparent)
{
    // The product is taken in 64 bits, so two large sides cannot overflow before the comparison.
    if (width <= 0 || height <= 0 || width > kMaxImageSide || height > kMaxImageSide ||
        std::int64_t{width} * height > kMaxImagePixels) {
        trace("BitmapData: unusable size " + std::to_string(width) + " x " + std::to_string(height));
        return;
    }
    image_.width = width;
    image_.height = height;
    // The pixels get their final size before wrap() takes their address.
    image_.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), stored(fill));
    surface_ = wrap(image_);
    // cairo reports failure through an error surface rather than a null pointer, so the status is
    // asked and the surface still destroyed.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        release();
}

BitmapData::~BitmapData() { release(); }

BitmapData::BitmapData(BitmapData&& other) noexcept
    : image_(std::move(other.image_)),
      transparent_(other.transparent_),
      surface_(std::exchange(other.surface_, nullptr))
{
    // The moved vector keeps its buffer, so the surface still points at these pixels.
    other.image_ = {};
}

// The self-check matters because release() would otherwise throw away the very pixels being moved.
// This bitmap's own surface goes before its pixels are replaced.
BitmapData& BitmapData::operator=(BitmapData&& other) noexcept
{
    if (this != &other) {
        release();
        image_ = std::move(other.image_);
        transparent_ = other.transparent_;
        surface_ = std::exchange(other.surface_, nullptr);
        other.image_ = {};
    }
    return *this;
}

// The surface goes first because it points into the pixels. Clearing both members makes a second
// call harmless, so dispose() may be followed by the destructor.
void BitmapData::release()
{
    if (surface_)
        cairo_surface_destroy(surface_);
    surface_ = nullptr;
    image_ = {};
}

void BitmapData::dispose() { release(); }

// On an opaque bitmap the given alpha is ignored: 0x00123456 is stored as 0xFF123456.
std::uint32_t BitmapData::stored(std::uint32_t argb) const
{
    return transparent_ ? premultiply(argb) : (argb | 0xFF000000u);
}

// Draws on top of what the bitmap holds, without clearing it. A Normal blend with no colour change
// goes straight to the surface; other cases go through a separate layer of the same size.
void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform& colorTransform,
                      BlendMode blend, bool smoothing)
{
    if (disposed())
        return;
    Renderer& renderer = bitmapRenderer();
    renderer.setAntialias(smoothing);

    if (blend == BlendMode::Normal && colorTransform.isIdentity()) {
        cairo_t* cr = cairo_create(surface_);
        renderer.renderContent(source, cr, matrix);
        cairo_destroy(cr);
        cairo_surface_flush(surface_);
        return;
    }

    // The colour transform works on what the source draws alone, so draw it apart first.
    ImageData layer;
    layer.width = image_.width;
    layer.height = image_.height;
    // Zero is fully transparent, so the layer ends up with the source alone.
    layer.pixels.assign(image_.pixels.size(), 0);
    cairo_surface_t* layerSurface = wrap(layer);
    cairo_t* lcr = cairo_create(layerSurface);
    renderer.renderContent(source, lcr, matrix);
    cairo_destroy(lcr);
    // Flushed before the pixels are changed directly, and the surface is gone before layer's
    // memory is.
    cairo_surface_flush(layerSurface);
    cairo_surface_destroy(layerSurface);
    colorTransform.applyPremultiplied(layer.pixels.data(), layer.pixels.size());
    // Add is the one blend with its own arithmetic here; any other mode is laid over like Normal.
    if (blend == BlendMode::Add)
        compositeAdd(image_.pixels.data(), layer.pixels.data(), layer.pixels.size());
    else
        compositeOver(image_.pixels.data(), layer.pixels.data(), layer.pixels.size());
    cairo_surface_mark_dirty(surface_);
}

unsigned BitmapData::threshold(ThresholdOp op, std::uint32_t value, std::uint32_t color, std::uint32_t mask)
{
    // Source and destination start at the same point of the same bitmap, so this needs no copy of
    // the pixels.
    return threshold(*this, rect(), {0, 0}, op, value, color, mask, false);
}

unsigned BitmapData::threshold(std::string_view op, std::uint32_t value, std::uint32_t color, std::uint32_t mask)
{
    const auto parsed = parseThresholdOp(op);
    if (!parsed) {
        trace("BitmapData.threshold: unknown operation \"" + std::string(op) + "\"");
        return 0;
    }
    return threshold(*parsed, value, color, mask);
}

unsigned BitmapData::threshold(const BitmapData& source, const Rect& sourceRect, Point destPoint, ThresholdOp op,
                               std::uint32_t value, std::uint32_t color, std::uint32_t mask, bool copySource)
{
    if (disposed() || source.disposed())
        return 0;
    const long sx0 = edge(sourceRect.x), sy0 = edge(sourceRect.y);
    // Both edges are rounded and then subtracted, not the width itself: x = 0.4 with width 1.2
    // covers 0 to 2, two columns.
    const long w = edge(sourceRect.right()) - sx0, h = edge(sourceRect.bottom()) - sy0;
    const long dx = edge(destPoint.x), dy = edge(destPoint.y);
    // Offsets i, j inside the rectangle whose source and destination pixels both exist.
    const long i0 = std::max({0L, -sx0, -dx}), i1 = std::min({w, long(source.width()) - sx0, long(width()) - dx});
    // With sy0 = -2, dy = 0, a rectangle 5 high and both bitmaps 10 high, j runs from 2 to 4:
    // source rows 0 to 2 go to rows 2 to 4. Clipping by offset keeps each source pixel paired with
    // its destination.
    const long j0 = std::max({0L, -sy0, -dy}), j1 = std::min({h, long(source.height()) - sy0, long(height()) - dy});
    if (i1 <= i0 || j1 <= j0)
        return 0;

    // Reading from this bitmap while writing it elsewhere in it needs the old pixels kept.
    std::vector<std::uint32_t> kept;
    const std::vector<std::uint32_t>* src = &source.image_.pixels;
    // At equal positions each pixel is read before it is overwritten, so the copy is made just for
    // a shifted region.
    if (&source == this && (sx0 != dx || sy0 != dy)) {
        kept = image_.pixels;
        src = &kept;
    }
    // Bits of value outside the mask do not count: value 0x7F123456 with mask 0xFF000000 compares
    // as 0x7F000000. The pixels compared are the stored, premultiplied ones.
    const std::uint32_t replacement = stored(color), target = value & mask;
    const long sw = source.width(), dw = width();
    const std::uint32_t* in = src->data() + (sy0 + j0) * sw + sx0 + i0;
    std::uint32_t* out = image_.pixels.data() + (dy + j0) * dw + dx + i0;
    const auto run = [&](auto passes) {
        return thresholdRows(in, sw, out, dw, i1 - i0, j1 - j0, mask, target, replacement, copySource, !transparent_,
                             passes);
    };
    unsigned changed = 0;
    // The comparisons are unsigned, so with alpha in the mask 0x80000000 ranks above 0x7FFFFFFF.
    switch (op) {
    case ThresholdOp::Less: changed = run(std::less<std::uint32_t>()); break;
    case ThresholdOp::LessEqual: changed = run(std::less_equal<std::uint32_t>()); break;
    case ThresholdOp::Greater: changed = run(std::greater<std::uint32_t>()); break;
    case ThresholdOp::GreaterEqual: changed = run(std::greater_equal<std::uint32_t>()); break;
    case ThresholdOp::Equal: changed = run(std::equal_to<std::uint32_t>()); break;
    case ThresholdOp::NotEqual: changed = run(std::not_equal_to<std::uint32_t>()); break;
    }
    cairo_surface_mark_dirty(surface_);
    return changed;
}

// The smallest rectangle around the pixels that match, or around those that do not when findColor
// is false. color is not masked here, so it must have no bits outside mask to match anything.
Rect BitmapData::colorBounds(std::uint32_t mask, std::uint32_t color, bool findColor) const
{
    // The minima start past the last pixel and the maxima before the first, so the first hit sets
    // all four and a maxX still at -1 means no hit.
    int minX = width(), minY = height(), maxX = -1, maxY = -1;
    for (int y = 0; y < height(); ++y) {
        const std::uint32_t* row = image_.pixels.data() + static_cast<std::size_t>(y) * width();
        for (int x = 0; x < width(); ++x) {
            if (((row[x] & mask) == color) == findColor) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                // Rows are visited downwards, so the latest hit is the lowest one.
                maxY = y;
            }
        }
    }
    if (maxX < 0)
        return {};
    // Both ends are inclusive, hence the + 1: hits in columns 3 to 7 give a width of 5.
    return {double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1)};
}

// Outside the bitmap the answer is 0, which cannot be told apart from a transparent pixel.
std::uint32_t BitmapData::getPixel32(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return 0;
    return image_.pixel(x, y);
}

// Replaces the pixel without blending; positions outside are ignored.
void BitmapData::setPixel32(int x, int y, std::uint32_t argb)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    image_.pixels[static_cast<std::size_t>(y) * width() + x] = stored(argb);
    cairo_surface_mark_dirty(surface_);
}

// Overwrites the pixels, alpha included, instead of blending. The rounded edges are clipped to the
// bitmap: x = -3 with width 8 fills columns 0 to 4.
void BitmapData::fillRect(const Rect& r, std::uint32_t argb)
{
    if (disposed())
        return;
    const long x0 = std::max(0L, edge(r.x)), x1 = std::min(long(width()), edge(r.right()));
    const long y0 = std::max(0L, edge(r.y)), y1 = std::min(long(height()), edge(r.bottom()));
    if (x1 <= x0 || y1 <= y0)
        return;
    const std::uint32_t v = stored(argb);
    for (long y = y0; y < y1; ++y)
        std::fill(image_.pixels.begin() + y * width() + x0, image_.pixels.begin() + y * width() + x1, v);
    cairo_surface_mark_dirty(surface_);
}

} // namespace rt
