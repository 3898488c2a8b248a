/*
 * Splits the areas of a frame into those copied back from a list of kept pictures and those the
 * renderer must draw. redraw builds a key for each area, tries restore, draws the misses in one
 * renderer call and hands their keys to keep. The list order and bytes_ must change together with
 * the pictures, since eviction relies on both. Pixels are accessed directly as well as through
 * cairo, so the order of the dirty and flush calls matters.
 */
#include "runtime/render/AreaPictures.h"

#include <cairo.h>

#include <algorithm>
#include <cstring>

namespace rt {
namespace {

// An empty area counts as 0, so its sides are not converted to unsigned.
std::size_t pixelsOf(const Rect& r) { return r.isEmpty() ? 0 : std::size_t(r.width) * std::size_t(r.height); }

} // namespace

// Painters are compared pairwise in order. The cheap fields and the painter count go first, which
// also keeps the index inside both lists.
bool AreaPictures::Key::operator==(const Key& o) const
{
    if (!(area == o.area) || background != o.background || antialias != o.antialias ||
        painters.size() != o.painters.size())
        return false;
    for (std::size_t i = 0; i < painters.size(); ++i)
        if (!painters[i].paintsAs(o.painters[i]))
            return false;
    return true;
}

AreaPictures::AreaPictures(std::size_t maxBytes) : maxBytes_(maxBytes) {}

bool AreaPictures::restore(const Key& key, unsigned char* target, int stride)
{
    const auto it = std::find_if(pictures_.begin(), pictures_.end(), [&](const Picture& p) { return p.key == key; });
    if (it == pictures_.end())
        return false;
    // splice moves the node to the front without copying its pixels, marking it as used last.
    pictures_.splice(pictures_.begin(), pictures_, it);
    const Picture& p = pictures_.front();
    // The conversions to unsigned hold because keep refuses negative positions, so no equal key
    // has one. The area must also fit the target.
    const auto x = std::size_t(key.area.x), w = std::size_t(key.area.width);
    for (std::size_t row = 0; row < std::size_t(key.area.height); ++row)
        std::memcpy(target + (std::size_t(key.area.y) + row) * std::size_t(stride) + 4 * x, p.pixels.data() + row * w,
                    4 * w);
    ++restored_;
    return true;
}

void AreaPictures::keep(Key key, const unsigned char* target, int stride)
{
    const std::size_t n = pixelsOf(key.area);
    const std::size_t size = 4 * n;
    // With the default budget of 12 MiB the limit is 786432 pixels, so 1024 x 768 is just kept.
    if (n == 0 || key.area.x < 0 || key.area.y < 0 || 4 * size > maxBytes_)
        return;
    // Dropping an equal picture first avoids holding it twice and may spare others from eviction.
    std::erase_if(pictures_, [&](const Picture& p) {
        const bool same = p.key == key;
        if (same)
            bytes_ -= 4 * p.pixels.size();
        return same;
    });
    while (!pictures_.empty() && bytes_ + size > maxBytes_) {
        bytes_ -= 4 * pictures_.back().pixels.size();
        pictures_.pop_back();
    }
    // key is moved from here, so the lines below read the area from p.key.
    Picture p{std::move(key), std::vector<std::uint32_t>(n)};
    const auto x = std::size_t(p.key.area.x), w = std::size_t(p.key.area.width);
    for (std::size_t row = 0; row < std::size_t(p.key.area.height); ++row)
        std::memcpy(p.pixels.data() + row * w, target + (std::size_t(p.key.area.y) + row) * std::size_t(stride) + 4 * x,
                    4 * w);
    bytes_ += size;
    pictures_.push_front(std::move(p));
}

void AreaPictures::redraw(Renderer& renderer, const DisplayObject& root, cairo_t* cr, unsigned char* pixels, int stride,
                          const Matrix& base, std::uint32_t background, const std::vector<Rect>& areas,
                          const DamageTracker& damage)
{
    std::vector<Rect> drawn;
    std::vector<Key> keys;
    for (const Rect& a : areas) {
        Key key{a, background, renderer.antialias(), {}};
        damage.paintersOf(a, key.painters);
        if (restore(key, pixels, stride))
            continue;
        drawn.push_back(a);
        keys.push_back(std::move(key));
    }
    // Some areas were copied in behind cairo's back; it must learn of that before it draws on the
    // surface again.
    if (drawn.size() < areas.size())
        cairo_surface_mark_dirty(cairo_get_target(cr));
    if (drawn.empty())
        return;
    renderer.redraw(root, cr, base, background, drawn);
    // Pending drawing has to reach the memory before keep reads it.
    cairo_surface_flush(cairo_get_target(cr));
    for (Key& key : keys)
        keep(std::move(key), pixels, stride);
}

void AreaPictures::redraw(Renderer& renderer, const DisplayObject& root, ImageData& target, const Matrix& base,
                          std::uint32_t background, const std::vector<Rect>& areas, const DamageTracker& damage)
{
    // Rows of an ImageData are packed, hence a stride of four bytes per pixel of width.
    drawOnImage(target, [&](cairo_t* cr) {
        redraw(renderer, root, cr, reinterpret_cast<unsigned char*>(target.pixels.data()), target.width * 4, base,
               background, areas, damage);
    });
}

void AreaPictures::clear()
{
    pictures_.clear();
    bytes_ = 0;
}

} // namespace rt
