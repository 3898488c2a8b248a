/*
 * Colour arithmetic on 32-bit pixels with alpha in the top byte. The buffer passes undo the
 * premultiplication, compute on straight channels as doubles, clamp each result to a byte and
 * premultiply again by the new alpha. They keep no state between calls.
 */
#include "runtime/scene/ColorTransform.h"

#include "runtime/scene/DisplayObject.h"

#include <algorithm>
#include <cmath>

namespace rt {
namespace {

std::uint32_t clampChannel(double v)
{
    // NaN from a bad multiplier counts as 0 rather than reaching a float-to-int conversion.
    if (!(v > 0))
        return 0;
    if (v >= 255)
        return 255;
    // Adding a half before truncating rounds to nearest: 127.5 gives 128.
    return static_cast<std::uint32_t>(v + 0.5);
}

// Nothing is masked here, so a channel above 255 would spill into its neighbour; callers pass
// bytes.
std::uint32_t pack(std::uint32_t a, std::uint32_t r, std::uint32_t g, std::uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Straight channel from a premultiplied one, rounded to nearest.
std::uint32_t unmul(std::uint32_t c, std::uint32_t a) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); }
std::uint32_t mul(std::uint32_t c, std::uint32_t a) { return (c * a + 127) / 255; }

} // namespace

std::uint32_t premultiply(std::uint32_t argb)
{
    const std::uint32_t a = argb >> 24;
    if (a == 255)
        return argb;
    if (a == 0)
        return 0;
    return pack(a, mul((argb >> 16) & 0xFF, a), mul((argb >> 8) & 0xFF, a), mul(argb & 0xFF, a));
}

std::uint32_t unpremultiply(std::uint32_t p)
{
    const std::uint32_t a = p >> 24;
    if (a == 255)
        return p;
    // Must come before unmul(), which divides by alpha. Rounding loses a little at partial alpha:
    // 200 at alpha 128 is stored as 100 and comes back as 199.
    if (a == 0)
        return 0;
    return pack(a, unmul((p >> 16) & 0xFF, a), unmul((p >> 8) & 0xFF, a), unmul(p & 0xFF, a));
}

std::uint32_t ColorTransform::color() const
{
    // The multipliers play no part, and the top byte stays 0.
    return (clampChannel(redOffset) << 16) | (clampChannel(greenOffset) << 8) | clampChannel(blueOffset);
}

std::uint32_t ColorTransform::apply(std::uint32_t argb) const
{
    const double a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
    return pack(clampChannel(a * alphaMultiplier + alphaOffset), clampChannel(r * redMultiplier + redOffset),
                clampChannel(g * greenMultiplier + greenOffset), clampChannel(b * blueMultiplier + blueOffset));
}

void ColorTransform::applyPremultiplied(std::uint32_t* pixels, std::size_t count) const
{
    // Under these exact values neither the old colour nor a changed alpha enters the result, so
    // skipping unpremultiply() gives the same pixels as the general loop.
    if (redMultiplier == 0 && greenMultiplier == 0 && blueMultiplier == 0 && alphaMultiplier == 1 && alphaOffset == 0) {
        // A tint, the hit test's every draw: the colour is fixed and only alpha varies.
        const std::uint32_t r = clampChannel(redOffset), g = clampChannel(greenOffset), b = clampChannel(blueOffset);
        const std::uint32_t opaque = pack(255, r, g, b);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t a = pixels[i] >> 24;
            if (a == 255)
                pixels[i] = opaque;
            else if (a != 0)
                pixels[i] = pack(a, mul(r, a), mul(g, a), mul(b, a));
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if ((pixels[i] >> 24) == 0)
            continue;
        // With alphaMultiplier 0.5 alone, an opaque red of 200 gets alpha 128 and is stored as
        // 100.
        pixels[i] = premultiply(apply(unpremultiply(pixels[i])));
    }
}

void applyColorMatrix(const ColorMatrixFilter& filter, std::uint32_t* pixels, std::size_t count)
{
    const auto& m = filter.matrix;
    for (std::size_t i = 0; i < count; ++i) {
        if ((pixels[i] >> 24) == 0)
            continue;
        const std::uint32_t s = unpremultiply(pixels[i]);
        const double a = s >> 24, r = (s >> 16) & 0xFF, g = (s >> 8) & 0xFF, b = s & 0xFF;
        // Each row holds four weights, for red, green, blue and alpha, then an offset in 0..255
        // units. Rows 0, 5, 10 and 15 yield red, green, blue and alpha; pack() takes alpha first.
        const auto row = [&](int k) { return m[k] * r + m[k + 1] * g + m[k + 2] * b + m[k + 3] * a + m[k + 4]; };
        pixels[i] = premultiply(
            pack(clampChannel(row(15)), clampChannel(row(0)), clampChannel(row(5)), clampChannel(row(10))));
    }
}

} // namespace rt
