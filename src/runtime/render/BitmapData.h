#pragma once
// BitmapData: an offscreen ARGB32 bitmap to draw display objects into and test pixel by pixel.
//
// Pixels are stored premultiplied, the way Cairo draws them, and every pixel operation
// (threshold, colorBounds, getPixel32) works on the stored 32-bit values as unsigned numbers.
// Opaque pixels are the same either way: an opaque pixel tinted 0x00000F holds 0xFF00000F. A
// fully transparent pixel is always 0x00000000; a partly transparent one holds its colour
// multiplied by its alpha. Colours handed in (fill, fillRect, threshold's replacement) are
// straight 0xAARRGGBB values and are premultiplied on the way in; a bitmap made without
// transparency keeps every pixel's alpha at 0xFF.
//
// Drawing is without antialiasing unless asked for, so that a tint gives exact values: a pixel
// is painted exactly when its centre is inside what is drawn.
//
// A bitmap whose size is not usable (0, negative or beyond the image limits) is made empty and
// disposed; operations on a disposed bitmap do nothing and answer 0 or an empty rectangle.

#include "runtime/scene/ColorTransform.h"
#include "runtime/scene/DisplayObject.h"
#include "runtime/scene/Graphics.h"

#include <cstdint>
#include <optional>
#include <string_view>

typedef struct _cairo_surface cairo_surface_t;

namespace rt {

enum class BlendMode {
    Normal, // source over what is there
    Add,    // each channel, alpha included, dst + src capped at 255
};

enum class ThresholdOp { Less, LessEqual, Greater, GreaterEqual, Equal, NotEqual };
// "<", "<=", ">", ">=", "==", "!="; empty for anything else.
std::optional<ThresholdOp> parseThresholdOp(std::string_view op);

class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fill = 0xFFFFFFFF);
    ~BitmapData();
    BitmapData(BitmapData&& other) noexcept;
    BitmapData& operator=(BitmapData&& other) noexcept;
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    int width() const { return image_.width; }
    int height() const { return image_.height; }
    bool transparent() const { return transparent_; }
    bool disposed() const { return surface_ == nullptr; }
    Rect rect() const { return {0, 0, double(image_.width), double(image_.height)}; }
    // The stored pixels (premultiplied), for screenshots and tests.
    const ImageData& image() const { return image_; }

    // Draws source's subtree with `matrix` in place of source's own concatenated transform;
    // source's own visibility, alpha and filters are ignored, its children's apply. The colour
    // transform applies to everything drawn, then the result is blended onto the bitmap.
    void draw(const DisplayObject& source, const Matrix& matrix = {}, const ColorTransform& colorTransform = {},
              BlendMode blend = BlendMode::Normal, bool smoothing = false);

    // Every pixel for which (pixel & mask) op (value & mask) holds becomes `color`. Gives the
    // number of pixels that passed the test and were written.
    unsigned threshold(ThresholdOp op, std::uint32_t value, std::uint32_t color, std::uint32_t mask = 0xFFFFFFFF);
    // As above with the operation as text; an unknown operation changes nothing and gives 0.
    unsigned threshold(std::string_view op, std::uint32_t value, std::uint32_t color, std::uint32_t mask = 0xFFFFFFFF);
    // The display-list form: tests source's pixels inside sourceRect (clipped to source) and
    // writes the results to this bitmap at destPoint onwards (clipped to this bitmap); pixels
    // that fail the test are copied from source when copySource is set and left alone otherwise.
    // source may be this bitmap.
    unsigned threshold(const BitmapData& source, const Rect& sourceRect, Point destPoint, ThresholdOp op,
                       std::uint32_t value, std::uint32_t color, std::uint32_t mask = 0xFFFFFFFF,
                       bool copySource = false);

    // Smallest pixel rectangle holding every pixel with (pixel & mask) == color (or != color when
    // findColor is false); an empty rectangle (0, 0, 0, 0) when there is none.
    Rect colorBounds(std::uint32_t mask, std::uint32_t color, bool findColor = true) const;

    // The stored value at (x, y); 0 outside the bitmap.
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    // Fills the part of r (rounded to whole pixels) that lies inside the bitmap.
    void fillRect(const Rect& r, std::uint32_t argb);

    // Releases the pixels; the bitmap is then 0 x 0.
    void dispose();

private:
    std::uint32_t stored(std::uint32_t argb) const;
    void release();

    ImageData image_;
    bool transparent_ = true;
    cairo_surface_t* surface_ = nullptr; // over image_.pixels
};

} // namespace rt
