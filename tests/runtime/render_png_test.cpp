// PNG out and in: screenshots round-trip exactly; bad or oversized files are refused.

#include "render_fixtures.h"
#include "runtime/render/PngCodec.h"
#include "runtime/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace rt {
namespace {

ImageData sample()
{
    ImageData img;
    img.width = 3;
    img.height = 2;
    img.pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00000000, 0x80400000, 0xFFFFFFFF};
    return img;
}

TEST(Png, EncodeDecodeRoundTripKeepsEveryPixel)
{
    const auto bytes = encodePng(sample());
    ASSERT_FALSE(bytes.empty());
    const auto back = decodePng(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 3);
    EXPECT_EQ(back->height, 2);
    EXPECT_EQ(back->pixels, sample().pixels);
}

TEST(Png, WritesAScreenshotFileThatReadsBack)
{
    auto root = testing::container();
    root->addChild(testing::rectShape({2, 2, 4, 4}, 0xFF336699));
    Renderer r(RenderOptions{.antialias = false});
    const ImageData shot = r.renderToImage(*root, 10, 10, 0xFFFFFFFF);
    const auto path = std::filesystem::temp_directory_path() / "render_png_test_shot.png";
    ASSERT_TRUE(writePng(shot, path.string()));
    std::ifstream f(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(f), {}};
    std::filesystem::remove(path);
    const auto back = decodePng(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, shot.pixels);
}

TEST(Png, WritingToAnImpossiblePathFails)
{
    EXPECT_FALSE(writePng(sample(), "/nonexistent-dir/x/shot.png"));
    EXPECT_FALSE(writePng(ImageData{}, (std::filesystem::temp_directory_path() / "empty.png").string()));
}

TEST(Png, BadBytesAreRefused)
{
    auto good = encodePng(sample());
    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<std::uint8_t> corrupt = good;
    for (std::size_t i = 40; i < corrupt.size() - 12; ++i)
        corrupt[i] ^= 0x5A;
    // A header claiming 100000 x 100000 pixels must be refused before anything is allocated.
    std::vector<std::uint8_t> huge = good;
    const std::uint8_t side[4] = {0x00, 0x01, 0x86, 0xA0};
    std::copy(side, side + 4, huge.begin() + 16);
    std::copy(side, side + 4, huge.begin() + 20);
    std::vector<std::uint8_t> text = {'n', 'o', 't', ' ', 'p', 'n', 'g'};
    for (const auto* bytes : {&truncated, &corrupt, &huge, &text})
        EXPECT_FALSE(decodePng(*bytes));
    EXPECT_FALSE(decodePng({}));
}

TEST(Png, RenderToImageRefusesUnusableSizes)
{
    Renderer r;
    auto root = testing::container();
    EXPECT_TRUE(r.renderToImage(*root, 0, 10, 0).pixels.empty());
    EXPECT_TRUE(r.renderToImage(*root, 100000, 10, 0).pixels.empty());
    EXPECT_EQ(r.renderToImage(*root, 2, 2, 0x80FF0000).pixel(0, 0), 0x80800000u);
}

} // namespace
} // namespace rt
