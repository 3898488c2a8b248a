#pragma once
// ShapeRasterCache: antialiased shapes kept as small rasters between frames.
//
// Scan-converting curves costs Cairo about the same for every row a shape covers, which makes a
// frame of a few hundred curved shapes slow; copying a ready raster is several times cheaper.
// A raster is kept per shape and reused while the shape's items, the linear part of its matrix
// and the fraction of a pixel of its offset stay the same; moving a shape by whole pixels (a
// dragged tile, say) reuses it. A shape keeps a few rasters, one per scale and rotation it was
// drawn at lately, so a looping animation of a shape (a glow that breathes in and out) stops
// scan-converting after its first loop. Only the window's and screenshots' antialiased drawing
// uses the cache; drawing for exact pixels never does. The rasters of a shape not drawn for a
// few frames are dropped, and a raster of a shape that is drawn but unused for a second or two.

#include "runtime/scene/Graphics.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _cairo_surface cairo_surface_t;

namespace rt {

class ShapeRasterCache {
public:
    static constexpr std::int64_t kMaxRasterPixels = 1024 * 1024;
    static constexpr std::int64_t kMaxTotalPixels = 16 * 1024 * 1024;
    static constexpr std::uint64_t kKeepFrames = 8;
    static constexpr std::uint64_t kKeepVariantFrames = 48;
    static constexpr std::size_t kMaxVariants = 16;

    ShapeRasterCache() = default;
    ~ShapeRasterCache();
    ShapeRasterCache(const ShapeRasterCache&) = delete;
    ShapeRasterCache& operator=(const ShapeRasterCache&) = delete;

    // Draws the shape at m (in the user space of cr, which must have an identity matrix) from
    // its raster, making the raster when needed. False when the shape is not worth a raster
    // (too large); the caller then draws it directly.
    bool draw(cairo_t* cr, const Shape& shape, const Matrix& m, double alpha);

    // Whether draw() takes the shape at m, rather than leaving it to be drawn directly.
    static bool takes(const Shape& shape, const Matrix& m);

    // Called after each frame: drops the rasters no frame has used lately.
    void endFrame();
    void clear();
    // Rasters kept.
    std::size_t size() const;

private:
    struct Entry {
        double a = 0, b = 0, c = 0, d = 0, fx = 0, fy = 0;
        int ox = 0, oy = 0; // raster origin relative to the whole-pixel offset
        cairo_surface_t* raster = nullptr;
        std::int64_t pixels = 0;
        std::uint64_t lastUsed = 0;
    };
    // The rasters of one shape all show the same items, kept here once with the shape's
    // content version, so a shape that has not changed skips comparing its items.
    struct Slot {
        std::vector<ShapeItem> items;
        std::uint64_t version = 0;
        std::vector<Entry> variants;
        std::uint64_t lastUsed = 0;
    };
    void release(Entry& e);
    void releaseAll(Slot& s);

    // Keyed by address, and checked against the content version and then the items, so a new
    // shape at a reused address never shows an old raster.
    std::unordered_map<const Shape*, Slot> entries_;
    std::uint64_t frame_ = 0;
    std::int64_t totalPixels_ = 0;
};

} // namespace rt
