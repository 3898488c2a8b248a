/*
 * Converts between PNG bytes and ImageData through cairo's stream functions, with callbacks that
 * read from a span and append to a vector. Decoding checks the size in the header before cairo
 * sees the data, then paints the result into an ARGB32 buffer. Encoding refuses images whose size
 * and pixel count disagree, and writePng() builds on it.
 */
#include "runtime/render/PngCodec.h"

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace rt {
namespace {

struct ReadCursor {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length)
{
    auto* c = static_cast<ReadCursor*>(closure);
    // `at` never passes the end, so the subtraction cannot wrap; a request for more than remains
    // fails without copying anything.
    if (c->bytes.size() - c->at < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, c->bytes.data() + c->at, length);
    c->at += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t writeChunk(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

std::uint32_t bigEndian32(const std::uint8_t* p)
{
    // Widening before the shift matters: as a plain int, a first byte of 0x80 or more would reach
    // the sign bit.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// Reads the size from the IHDR chunk, which must come first, before libpng allocates anything.
bool headerSizeAcceptable(std::span<const std::uint8_t> b)
{
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature takes 8 bytes and the chunk length 4, so the type is at 12, the width at 16
    // and the height at 20; 24 bytes cover them all.
    if (b.size() < 24 || std::memcmp(b.data(), kSignature, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return false;
    const std::uint32_t w = bigEndian32(b.data() + 16), h = bigEndian32(b.data() + 20);
    return w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide &&
           std::int64_t{w} * std::int64_t{h} <= kMaxImagePixels;
}

// A cairo surface over the image's pixels; cairo only reads them here.
cairo_surface_t* wrap(const ImageData& image)
{
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(image.pixels.data()));
    // The surface borrows the pixels, so the image must outlive it. Rows are packed at 4 bytes per
    // pixel with no padding.
    return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, image.width, image.height, image.width * 4);
}

} // namespace

bool isWellFormed(const ImageData& image)
{
    // The sides are checked first, so the 64-bit product and the casts to size_t work on positive
    // values within the limits.
    return image.width > 0 && image.height > 0 && image.width <= kMaxImageSide && image.height <= kMaxImageSide &&
           std::int64_t{image.width} * image.height <= kMaxImagePixels &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
}

std::vector<std::uint8_t> encodePng(const ImageData& image)
{
    std::vector<std::uint8_t> out;
    if (!isWellFormed(image))
        return out;
    cairo_surface_t* s = wrap(image);
    // A failure midway may leave some bytes in `out`; clearing them makes an empty result the one
    // sign of failure.
    if (cairo_surface_write_to_png_stream(s, writeChunk, &out) != CAIRO_STATUS_SUCCESS)
        out.clear();
    cairo_surface_destroy(s);
    return out;
}

bool writePng(const ImageData& image, const std::string& path)
{
    const std::vector<std::uint8_t> bytes = encodePng(image);
    if (bytes.empty())
        return false;
    {
        // The inner scope closes the stream before the file is removed below. The flush brings out
        // write errors while they can still be reported.
        std::ofstream f(path, std::ios::binary | std::ios::trunc);
        if (f && f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) &&
            f.flush())
            return true;
    }
    // Leaves no partly written file behind.
    std::remove(path.c_str());
    return false;
}

std::optional<ImageData> decodePng(std::span<const std::uint8_t> bytes)
{
    if (!headerSizeAcceptable(bytes))
        return std::nullopt;
    ReadCursor cursor{bytes};
    cairo_surface_t* png = cairo_image_surface_create_from_png_stream(readChunk, &cursor);
    std::optional<ImageData> result;
    // Cairo reports failure through a surface in an error state, not a null pointer, so the
    // destroy at the end suits both outcomes.
    if (cairo_surface_status(png) == CAIRO_STATUS_SUCCESS) {
        ImageData img;
        img.width = cairo_image_surface_get_width(png);
        img.height = cairo_image_surface_get_height(png);
        img.pixels.assign(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height), 0);
        if (isWellFormed(img)) {
            // Painting converts whatever format cairo chose (opaque images come as RGB24).
            cairo_surface_t* dst = wrap(img);
            cairo_t* cr = cairo_create(dst);
            cairo_set_source_surface(cr, png, 0, 0);
            // SOURCE replaces the destination pixels, alpha included, instead of blending over
            // them.
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_paint(cr);
            const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
            cairo_destroy(cr);
            // Pending drawing must reach img.pixels, and the borrowing surface must go, before the
            // image is moved out.
            cairo_surface_flush(dst);
            cairo_surface_destroy(dst);
            if (ok)
                result = std::move(img);
        }
    }
    cairo_surface_destroy(png);
    return result;
}

} // namespace rt
