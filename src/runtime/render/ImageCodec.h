#pragma once
// Images the web serves, decoded into ImageData: PNG (PngCodec.h) and JPEG, told apart by their
// first bytes. A JPEG is held to the same limits as a PNG (kMaxImageSide, kMaxImagePixels),
// checked on its header before any pixel is allocated; a truncated or corrupt one, or one that
// libjpeg can only decode with warnings, gives an empty result rather than a half-grey picture.

#include "runtime/scene/Graphics.h"

#include <cstdint>
#include <optional>
#include <span>

namespace rt {

// Decodes baseline or progressive JPEG bytes (grey, YCbCr or RGB) into opaque ARGB32; empty on
// any error or for another colour model (CMYK).
std::optional<ImageData> decodeJpeg(std::span<const std::uint8_t> bytes);

// PNG or JPEG by the signature; empty for any other format and for damaged data.
std::optional<ImageData> decodeImage(std::span<const std::uint8_t> bytes);

} // namespace rt
