/*
 * Turns the bytes of a PNG into pixels in two stages: the signature and header chunk are checked
 * by hand, then the whole input goes to decodePng(). Each refusal throws PackageError with its own
 * reason, and the size limits are applied before the decoder runs.
 */
#include "runtime/package/PackagePng.h"

#include "runtime/package/PackageError.h"
#include "runtime/render/PngCodec.h"

#include <cstring>
#include <string>

namespace rt {

namespace {

std::uint32_t be32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

} // namespace

ImageData readPackagePng(std::span<const std::uint8_t> bytes)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // 33 bytes are the 8-byte signature plus the whole header chunk: 4 length, 4 type, 13 data and
    // 4 checksum. The fixed offsets up to 23 read below rely on this.
    if (bytes.size() < 33 || std::memcmp(bytes.data(), signature, 8) != 0)
        throw PackageError("not a PNG file");
    if (be32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        throw PackageError("the PNG header chunk is missing");
    std::uint32_t w = be32(bytes.data() + 16);
    std::uint32_t h = be32(bytes.data() + 20);
    // The product is taken in 64 bits, since 65536 x 65536 would wrap to 0 in 32.
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(kMaxImageSide) ||
        h > static_cast<std::uint32_t>(kMaxImageSide) || std::int64_t(w) * std::int64_t(h) > kMaxImagePixels)
        throw PackageError("image size " + std::to_string(w) + " x " + std::to_string(h) + " is outside 1 to " +
                           std::to_string(kMaxImageSide) + " per side and " + std::to_string(kMaxImagePixels) +
                           " pixels");
    std::optional<ImageData> image = decodePng(bytes);
    if (!image)
        throw PackageError("cannot decode the PNG: its data is damaged or of a kind that is not read");
    if (image->width != static_cast<int>(w) || image->height != static_cast<int>(h))
        throw PackageError("the decoded PNG does not have the size its header states");
    return std::move(*image);
}

} // namespace rt
