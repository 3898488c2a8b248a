#pragma once
// A colour transform: each channel becomes channel * multiplier + offset, clamped to 0..255.
// Channels are the straight (not premultiplied) values of a pixel; offsets are in 0..255 units.
//
// Setting a colour (setColor, tint) is the usual way to paint everything in one RGB colour: the
// colour multipliers become 0 and the offsets the colour's channels, while alpha is kept, so
// the shape of what is drawn survives and only its colour changes.

#include <cstddef>
#include <cstdint>

namespace rt {

struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool operator==(const ColorTransform&) const = default;

    // Only the low 24 bits of rgb count; alpha multiplier 1, alpha offset 0.
    static ColorTransform tint(std::uint32_t rgb)
    {
        ColorTransform ct;
        ct.setColor(rgb);
        return ct;
    }

    // Like tint(), but leaves this transform's alpha terms as they are.
    void setColor(std::uint32_t rgb)
    {
        redMultiplier = greenMultiplier = blueMultiplier = 0;
        redOffset = (rgb >> 16) & 0xFF;
        greenOffset = (rgb >> 8) & 0xFF;
        blueOffset = rgb & 0xFF;
    }

    // The RGB of the colour offsets, as set by setColor().
    std::uint32_t color() const;

    bool isIdentity() const { return *this == ColorTransform{}; }

    // Applies the transform to one straight (not premultiplied) 0xAARRGGBB value.
    std::uint32_t apply(std::uint32_t argb) const;

    // Applies the transform in place to premultiplied ARGB32 pixels. Pixels with alpha 0 are
    // nothing drawn and stay as they are, so an alpha offset never paints empty space.
    void applyPremultiplied(std::uint32_t* pixels, std::size_t count) const;
};

struct ColorMatrixFilter;

// Applies a colour matrix in place to premultiplied ARGB32 pixels; like a transform, it leaves
// pixels with alpha 0 alone.
void applyColorMatrix(const ColorMatrixFilter& filter, std::uint32_t* pixels, std::size_t count);

// Conversions between straight and premultiplied 0xAARRGGBB values (rounded to nearest).
std::uint32_t premultiply(std::uint32_t argb);
std::uint32_t unpremultiply(std::uint32_t premultiplied);

} // namespace rt
