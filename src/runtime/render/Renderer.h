#pragma once
// Renderer: draws a display subtree with Cairo (and Pango for text).
//
// One renderer serves the desktop window, the headless runner's screenshots and the offscreen
// bitmaps. It draws shapes (rectangles with corner radius, ellipses, non-zero paths with curves,
// filled or stroked), text fields, images, and for every object below the root its matrix,
// alpha, visibility and colour-matrix filters. A container with alpha below 1 is drawn as one
// group, so its overlapping children do not show through each other; a filtered object is also
// drawn as a group and the filter runs on the group's pixels.
//
// Text takes Chinese from "WenQuanYi Micro Hei" and Latin letters, pinyin tone marks included,
// from "DejaVu Sans" (with fontconfig's fallback for anything they lack); it is laid out
// in the field's box with a 2-unit gutter, wraps at the box's width and is clipped to the box,
// so what shows is what the field's bounds and hit test claim. Layouts are cached per content,
// so a frame of unchanged text fields does no text layout at all; antialiased curved shapes are
// kept as rasters between frames for the same reason. Rasters serve only a context without a
// transform of its own: a window that scales the stage passes the scale in `base` instead.
//
// Antialiasing is a setting; drawing for exact pixel values (the bitmaps' hit tests, tests of
// pixel values) turns it off, so a fill covers a pixel exactly when the pixel's centre is inside.

#include "runtime/render/PngCodec.h"
#include "runtime/scene/DisplayObject.h"
#include "runtime/scene/Graphics.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace rt {

// Runs draw on a Cairo context over the image's own pixels; does nothing for a malformed image.
void drawOnImage(ImageData& image, const std::function<void(cairo_t*)>& draw);

struct RenderOptions {
    bool antialias = true;
    // Keep antialiased curved shapes as rasters between frames (see ShapeRasterCache).
    bool cacheShapes = true;
};

class Renderer {
public:
    explicit Renderer(RenderOptions options = {});
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool antialias() const { return options_.antialias; }
    void setAntialias(bool on) { options_.antialias = on; }

    // Draws root as it is seen: its own visibility, alpha and filters apply, while `base` takes
    // the place of its transform (base maps root's local space onto the target; pass the root's
    // concatenated matrix to draw it where it is). Draws over what the target holds.
    void render(const DisplayObject& root, cairo_t* cr, const Matrix& base);
    void render(const DisplayObject& root, ImageData& target, const Matrix& base);

    // Redraws only the given areas of the target (whole pixels of its device space, as the
    // damage tracker gives them): each is filled with background (straight 0xAARRGGBB) and root
    // is drawn over it as render() would, clipped to it; pixels outside the areas stay as they
    // were. Inside the areas the pixels are exactly those of a whole redraw.
    void redraw(const DisplayObject& root, cairo_t* cr, const Matrix& base, std::uint32_t background,
                const std::vector<Rect>& areas);
    void redraw(const DisplayObject& root, ImageData& target, const Matrix& base, std::uint32_t background,
                const std::vector<Rect>& areas);

    // Draws root's content only: its own visibility, alpha and filters are ignored (children's
    // apply), the way an offscreen bitmap draws an object handed to it.
    void renderContent(const DisplayObject& root, cairo_t* cr, const Matrix& base);

    // A new image of w x h filled with background (straight 0xAARRGGBB), root drawn at its
    // concatenated matrix. Sizes outside the image limits give an empty image.
    ImageData renderToImage(const DisplayObject& root, int width, int height, std::uint32_t background);

    // Cached text layouts and shape rasters (for tests and benchmarks).
    std::size_t cachedLayouts() const;
    std::size_t cachedShapeRasters() const;
    void clearLayoutCache();

private:
    struct Impl;
    RenderOptions options_;
    std::unique_ptr<Impl> impl_;
};

} // namespace rt
