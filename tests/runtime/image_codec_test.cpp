// JPEG decoding under the same limits as PNG, and the choice of decoder by the bytes' signature.

#include "runtime/render/ImageCodec.h"
#include "runtime/render/PngCodec.h"

#include "support/JpegBytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Within the loss of a JPEG at quality 95 on a flat colour.
void expectNear(std::uint32_t pixel, std::uint32_t want)
{
    EXPECT_EQ(pixel >> 24, 0xFFu);
    for (int shift : {16, 8, 0})
        EXPECT_NEAR(int((pixel >> shift) & 0xFF), int((want >> shift) & 0xFF), 3) << "channel at " << shift;
}

// The bytes with the frame header's height and width replaced.
Bytes withSize(Bytes b, unsigned width, unsigned height)
{
    for (std::size_t i = 0; i + 8 < b.size(); ++i) {
        if (b[i] == 0xFF && (b[i + 1] == 0xC0 || b[i + 1] == 0xC2)) {
            b[i + 5] = std::uint8_t(height >> 8);
            b[i + 6] = std::uint8_t(height);
            b[i + 7] = std::uint8_t(width >> 8);
            b[i + 8] = std::uint8_t(width);
            return b;
        }
    }
    ADD_FAILURE() << "no frame header";
    return b;
}

TEST(JpegDecode, ColourGreyAndProgressiveImagesDecodeOpaque)
{
    struct Case {
        const char* what;
        Bytes bytes;
        std::uint32_t colour;
    };
    const Case cases[] = {
        {"colour", testsupport::jpegBytes(16, 8, 0x33, 0x66, 0xCC), 0xFF3366CC},
        {"grey", testsupport::jpegBytes(9, 5, 0x80, 0, 0, true), 0xFF808080},
        {"progressive", testsupport::jpegBytes(40, 24, 0xCC, 0x99, 0x33, false, true), 0xFFCC9933},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto img = rt::decodeJpeg(c.bytes);
        ASSERT_TRUE(img);
        EXPECT_TRUE(rt::isWellFormed(*img));
        expectNear(img->pixel(0, 0), c.colour);
        expectNear(img->pixel(img->width - 1, img->height - 1), c.colour);
    }
    const auto img = rt::decodeJpeg(cases[0].bytes);
    EXPECT_EQ(img->width, 16);
    EXPECT_EQ(img->height, 8);
}

TEST(JpegDecode, DamagedDataAndSizesBeyondTheLimitsGiveNothing)
{
    const Bytes good = testsupport::jpegBytes(64, 64, 0x33, 0x66, 0xCC);
    ASSERT_TRUE(rt::decodeJpeg(good));
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"the signature alone", {0xFF, 0xD8, 0xFF}},
        {"cut in half", Bytes(good.begin(), good.begin() + long(good.size() / 2))},
        {"cut in its header", Bytes(good.begin(), good.begin() + 40)},
        {"garbage after the signature", {0xFF, 0xD8, 0xFF, 0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}},
        {"a side beyond the limit", withSize(good, rt::kMaxImageSide + 1, 8)},
        {"too many pixels", withSize(good, 5000, 5000)},
        {"zero height", withSize(good, 64, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(rt::decodeJpeg(c.bytes));
        EXPECT_FALSE(rt::decodeImage(c.bytes));
    }
}

TEST(ImageDecode, PicksTheDecoderByTheSignature)
{
    rt::ImageData face;
    face.width = 3;
    face.height = 2;
    face.pixels.assign(6, 0xFF3366CCu);
    const Bytes png = rt::encodePng(face);
    const auto fromPng = rt::decodeImage(png);
    ASSERT_TRUE(fromPng);
    EXPECT_EQ(fromPng->pixels, face.pixels);

    const auto fromJpeg = rt::decodeImage(testsupport::jpegBytes(5, 4, 0x33, 0x66, 0xCC));
    ASSERT_TRUE(fromJpeg);
    EXPECT_EQ(fromJpeg->width, 5);

    const std::string gif = "GIF89a\x01\x00\x01\x00\x00\x00\x00;";
    EXPECT_FALSE(rt::decodeImage(Bytes(gif.begin(), gif.end())));
    EXPECT_FALSE(rt::decodeJpeg(png)) << "a PNG is no JPEG";
}

} // namespace
