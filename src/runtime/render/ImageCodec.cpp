#include "runtime/render/ImageCodec.h"

#include "runtime/render/PngCodec.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <cstring>
#include <vector>

#include <jpeglib.h>

namespace rt {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return: it jumps back to
// the decoding step that set `jump`. Only plain C objects live in those steps, so the jump skips
// no destructor.
struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

void onJpegError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<JpegErrors*>(cinfo->err)->jump, 1); }

// Warnings (corrupt data that libjpeg would paper over) are counted, not printed.
void onJpegMessage(j_common_ptr, int) {}

void prepare(jpeg_decompress_struct& cinfo, JpegErrors& errors)
{
    cinfo.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = onJpegError;
    errors.base.emit_message = onJpegMessage;
}

// The image's size from its header; false when the header cannot be read.
bool readJpegSize(const std::uint8_t* data, unsigned long size, unsigned& width, unsigned& height)
{
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    prepare(cinfo, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    width = cinfo.image_width;
    height = cinfo.image_height;
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// Decodes into `rgb`, which holds width x height x 3 bytes; false on any error or warning.
bool readJpegPixels(const std::uint8_t* data, unsigned long size, unsigned width, unsigned height, std::uint8_t* rgb)
{
    jpeg_decompress_struct cinfo;
    JpegErrors errors;
    prepare(cinfo, errors);
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    bool ok = cinfo.output_width == width && cinfo.output_height == height && cinfo.output_components == 3;
    while (ok && cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = rgb + std::size_t{cinfo.output_scanline} * width * 3;
        if (jpeg_read_scanlines(&cinfo, &row, 1) != 1)
            ok = false;
    }
    if (ok)
        jpeg_finish_decompress(&cinfo);
    ok = ok && errors.base.num_warnings == 0;
    jpeg_destroy_decompress(&cinfo);
    return ok;
}

bool startsWith(std::span<const std::uint8_t> b, std::initializer_list<std::uint8_t> sig)
{
    return b.size() >= sig.size() && std::memcmp(b.data(), sig.begin(), sig.size()) == 0;
}

} // namespace

std::optional<ImageData> decodeJpeg(std::span<const std::uint8_t> bytes)
{
    if (!startsWith(bytes, {0xFF, 0xD8, 0xFF}) || bytes.size() > 0xFFFFFFFFu)
        return std::nullopt;
    const auto size = static_cast<unsigned long>(bytes.size());
    unsigned width = 0, height = 0;
    if (!readJpegSize(bytes.data(), size, width, height))
        return std::nullopt;
    if (width == 0 || height == 0 || width > unsigned(kMaxImageSide) || height > unsigned(kMaxImageSide) ||
        std::int64_t{width} * std::int64_t{height} > kMaxImagePixels)
        return std::nullopt;

    std::vector<std::uint8_t> rgb(std::size_t{width} * height * 3);
    if (!readJpegPixels(bytes.data(), size, width, height, rgb.data()))
        return std::nullopt;
    ImageData img;
    img.width = static_cast<int>(width);
    img.height = static_cast<int>(height);
    img.pixels.resize(std::size_t{width} * height);
    for (std::size_t i = 0; i < img.pixels.size(); ++i) {
        const std::uint8_t* p = &rgb[i * 3];
        img.pixels[i] = 0xFF000000u | (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    }
    return img;
}

std::optional<ImageData> decodeImage(std::span<const std::uint8_t> bytes)
{
    if (startsWith(bytes, {0x89, 'P', 'N', 'G'}))
        return decodePng(bytes);
    if (startsWith(bytes, {0xFF, 0xD8, 0xFF}))
        return decodeJpeg(bytes);
    return std::nullopt;
}

} // namespace rt
