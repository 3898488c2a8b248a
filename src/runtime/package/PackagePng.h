#pragma once
// The PNG images of a package. The header is checked here first, so that a refused image says
// why (not a PNG, a size beyond the limits); the decoding itself is PngCodec's.

#include "runtime/scene/Graphics.h"

#include <cstdint>
#include <span>

namespace rt {

// Premultiplied ARGB32 pixels; throws PackageError (without the file name) when the bytes are
// not a usable PNG.
ImageData readPackagePng(std::span<const std::uint8_t> bytes);

} // namespace rt
