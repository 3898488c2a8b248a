#pragma once
// PNG in and out for ImageData: screenshots of the headless runner, images of packages.
// Decoding never trusts the file: sizes beyond the limits below, truncated or corrupt data give
// an empty result instead of an allocation of whatever the header claims.

#include "runtime/scene/Graphics.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rt {

// Largest image side and pixel count accepted when decoding or making images.
constexpr int kMaxImageSide = 8192;
constexpr std::int64_t kMaxImagePixels = 16 * 1024 * 1024;

// Writes the image as a PNG file; false (and nothing half-written is kept) when it cannot.
bool writePng(const ImageData& image, const std::string& path);
// The PNG bytes of an image; empty when the image is malformed.
std::vector<std::uint8_t> encodePng(const ImageData& image);
// Decodes PNG bytes into premultiplied ARGB32; empty on any error.
std::optional<ImageData> decodePng(std::span<const std::uint8_t> bytes);

// True when the image's size and pixel count agree and are within the limits.
bool isWellFormed(const ImageData& image);

} // namespace rt
