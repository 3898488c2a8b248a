#pragma once
// Small builders and pixel readers shared by the drawing and bitmap tests.

#include "runtime/scene/DisplayObject.h"
#include "runtime/scene/Graphics.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace rt::testing {

inline std::shared_ptr<Shape> rectShape(Rect r, std::uint32_t color = 0xFF000000)
{
    auto s = std::make_shared<Shape>();
    s->addRect(r, color);
    return s;
}

inline std::shared_ptr<Shape> ellipseShape(Rect box, std::uint32_t color = 0xFF000000)
{
    auto s = std::make_shared<Shape>();
    s->addEllipse(box, color);
    return s;
}

inline std::shared_ptr<DisplayObjectContainer> container() { return std::make_shared<DisplayObjectContainer>(); }

// Pixels that differ from `background`.
inline int countPainted(const ImageData& img, std::uint32_t background = 0)
{
    int n = 0;
    for (std::uint32_t p : img.pixels)
        n += p != background;
    return n;
}

// Smallest pixel rectangle holding every pixel that differs from `background`.
inline Rect paintedBounds(const ImageData& img, std::uint32_t background = 0)
{
    int l = img.width, t = img.height, r = -1, b = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.pixel(x, y) != background) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = y;
            }
    if (r < 0)
        return {};
    return {double(l), double(t), double(r - l + 1), double(b - t + 1)};
}

} // namespace rt::testing
