#pragma once
// PNG images of a package, decoded by Cairo into premultiplied ARGB32. The size in the PNG
// header is checked before Cairo allocates anything, so a made-up size cannot exhaust memory.

#include "runtime/Graphics.h"

#include <cstdint>
#include <span>
#include <vector>

namespace rt {

struct PngLimits {
    static constexpr std::uint32_t maxSide = 8192;
    static constexpr std::uint64_t maxPixels = 16u << 20;
};

// Throws PackageError (without the file name) when the bytes are not a usable PNG.
ImageData decodePng(std::span<const std::uint8_t> bytes);

// A PNG file of the pixels (premultiplied ARGB32, as ImageData holds them); empty on failure.
std::vector<std::uint8_t> encodePng(const ImageData& image);

} // namespace rt
