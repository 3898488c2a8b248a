#include "runtime/PngImage.h"

#include "runtime/PackageError.h"

#include <cairo.h>

#include <cstring>
#include <memory>
#include <string>

namespace rt {

namespace {

struct Reader {
    std::span<const std::uint8_t> bytes;
    std::size_t pos = 0;
};

cairo_status_t readChunk(void* closure, unsigned char* data, unsigned int length)
{
    auto* r = static_cast<Reader*>(closure);
    if (length > r->bytes.size() - r->pos)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, r->bytes.data() + r->pos, length);
    r->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

std::uint32_t be32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

} // namespace

ImageData decodePng(std::span<const std::uint8_t> bytes)
{
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (bytes.size() < 33 || std::memcmp(bytes.data(), signature, 8) != 0)
        throw PackageError("not a PNG file");
    if (be32(bytes.data() + 8) != 13 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0)
        throw PackageError("the PNG header chunk is missing");
    std::uint32_t w = be32(bytes.data() + 16);
    std::uint32_t h = be32(bytes.data() + 20);
    if (w == 0 || h == 0 || w > PngLimits::maxSide || h > PngLimits::maxSide ||
        std::uint64_t(w) * h > PngLimits::maxPixels)
        throw PackageError("image size " + std::to_string(w) + " x " + std::to_string(h) + " is outside 1 to " +
                           std::to_string(PngLimits::maxSide) + " per side and " +
                           std::to_string(PngLimits::maxPixels) + " pixels");

    Reader reader{bytes};
    Surface png(cairo_image_surface_create_from_png_stream(readChunk, &reader));
    cairo_status_t status = cairo_surface_status(png.get());
    // The size is bounded above, so any failure here is the data's own (Cairo reports some
    // libpng errors as lack of memory).
    if (status != CAIRO_STATUS_SUCCESS)
        throw PackageError("cannot decode the PNG: its data is damaged or of a kind Cairo does not read");
    int pw = cairo_image_surface_get_width(png.get());
    int ph = cairo_image_surface_get_height(png.get());
    if (pw != static_cast<int>(w) || ph != static_cast<int>(h))
        throw PackageError("the decoded PNG does not have the size its header states");

    // Whatever format Cairo chose for this PNG, paint it onto premultiplied ARGB32.
    Surface argb(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph));
    if (cairo_surface_status(argb.get()) != CAIRO_STATUS_SUCCESS)
        throw PackageError("not enough memory for the image");
    cairo_t* cr = cairo_create(argb.get());
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, png.get(), 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(argb.get());

    ImageData img;
    img.width = pw;
    img.height = ph;
    img.pixels.resize(static_cast<std::size_t>(pw) * ph);
    const unsigned char* data = cairo_image_surface_get_data(argb.get());
    int stride = cairo_image_surface_get_stride(argb.get());
    for (int y = 0; y < ph; ++y)
        std::memcpy(&img.pixels[static_cast<std::size_t>(y) * pw], data + static_cast<std::ptrdiff_t>(y) * stride,
                    static_cast<std::size_t>(pw) * 4);
    return img;
}

namespace {

cairo_status_t appendChunk(void* closure, const unsigned char* data, unsigned int length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(closure);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

std::vector<std::uint8_t> encodePng(const ImageData& image)
{
    std::vector<std::uint8_t> out;
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return out;
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        return out;
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < image.height; ++y)
        std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride,
                    &image.pixels[static_cast<std::size_t>(y) * image.width], static_cast<std::size_t>(image.width) * 4);
    cairo_surface_mark_dirty(s.get());
    if (cairo_surface_write_to_png_stream(s.get(), appendChunk, &out) != CAIRO_STATUS_SUCCESS)
        out.clear();
    return out;
}

} // namespace rt
