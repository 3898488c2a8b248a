#pragma once
// AreaPictures: the pixels of areas drawn lately, kept for a frame that paints one of them again.
//
// A looping animation (a glow that breathes, a clip that cycles) brings back the same few
// pictures over and over. An area is kept with what decided its pixels: its place, the
// background, the antialias setting and its painters as the damage tracker saw them. When all
// of these are equal again the pixels are equal too, and copying them back replaces drawing
// them. The oldest pictures go first when the byte budget is spent.

#include "runtime/base/Geometry.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/Renderer.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <vector>

namespace rt {

class AreaPictures {
public:
    // What decides the pixels of an area.
    struct Key {
        Rect area; // whole pixels of the target
        std::uint32_t background = 0;
        bool antialias = true;
        std::vector<DamageTracker::Leaf> painters;
        bool operator==(const Key& o) const;
    };

    explicit AreaPictures(std::size_t maxBytes = std::size_t{12} << 20);

    // Copies the kept picture for key into its area of a 32-bit target (rows of stride bytes);
    // false, leaving the target alone, when none is kept.
    bool restore(const Key& key, unsigned char* target, int stride);
    // Keeps the area of the target as the picture for key; an area larger than a quarter of the
    // budget is not kept.
    void keep(Key key, const unsigned char* target, int stride);
    void clear();

    // Renderer::redraw of the areas of a 32-bit target that cr draws on (pixels, rows of stride
    // bytes, device space without offset or transform), damage having collected this frame: the
    // areas kept before are copied back, the others drawn and kept.
    void redraw(Renderer& renderer, const DisplayObject& root, cairo_t* cr, unsigned char* pixels, int stride,
                const Matrix& base, std::uint32_t background, const std::vector<Rect>& areas,
                const DamageTracker& damage);
    void redraw(Renderer& renderer, const DisplayObject& root, ImageData& target, const Matrix& base,
                std::uint32_t background, const std::vector<Rect>& areas, const DamageTracker& damage);

    std::size_t size() const { return pictures_.size(); }
    std::size_t bytes() const { return bytes_; }
    // Areas copied back so far.
    std::uint64_t restored() const { return restored_; }

private:
    struct Picture {
        Key key;
        std::vector<std::uint32_t> pixels;
    };

    std::list<Picture> pictures_; // the most recently used first
    std::size_t bytes_ = 0;
    std::size_t maxBytes_;
    std::uint64_t restored_ = 0;
};

} // namespace rt
