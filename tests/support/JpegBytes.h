/*
 * Builds a single scanline of the wanted colour, hands libjpeg that same row for the full height,
 * and returns a copy of the compressed memory.
 */
#pragma once
// JPEG bytes made in a test, with libjpeg: an image of one colour, in colour or in grey.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace testsupport {

// With `grey`, `r` is the grey level and `g` and `b` are ignored. The standard error handler exits
// the process on a fatal error, such as a zero width.
inline std::vector<std::uint8_t> jpegBytes(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                           bool grey = false, bool progressive = false)
{
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // A null buffer makes libjpeg allocate one, and grow it as needed.
    jpeg_mem_dest(&cinfo, &out, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Reads the input colour space, so that comes first; it resets quality and scan script, so
    // those follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * (grey ? 1 : 3));
    for (int x = 0; x < width; ++x) {
        if (grey) {
            row[static_cast<std::size_t>(x)] = r;
        } else {
            // Interleaved RGB: pixel 2 fills bytes 6 to 8.
            row[static_cast<std::size_t>(x) * 3] = r;
            row[static_cast<std::size_t>(x) * 3 + 1] = g;
            row[static_cast<std::size_t>(x) * 3 + 2] = b;
        }
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&cinfo, &p, 1);
    }
    jpeg_finish_compress(&cinfo);
    // `out` and `size` are final only once compression has finished.
    std::vector<std::uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&cinfo);
    // Destroying the compressor leaves this buffer to the caller.
    std::free(out);
    return bytes;
}

} // namespace testsupport
