// Pixel operations of offscreen bitmaps: threshold, colour bounds, fills, sizes and disposal.

#include "render_fixtures.h"
#include "runtime/render/BitmapData.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rt {
namespace {

// One row holding values that only an unsigned, full 32-bit comparison orders right.
const std::vector<std::uint32_t> kRow = {0x00000000, 0xFF00000F, 0xFF00001E, 0xFFFF0000, 0x7F000000};

// Gives each test its own copy of kRow as a bitmap five pixels wide and one high. The values
// survive storing unchanged because each is opaque, empty or black, so premultiplying alters none
// of them.
BitmapData rowBitmap()
{
    BitmapData bmp(int(kRow.size()), 1, true, 0);
    for (std::size_t i = 0; i < kRow.size(); ++i)
        bmp.setPixel32(int(i), 0, kRow[i]);
    return bmp;
}

struct ThresholdCase {
    std::string name;
    std::string op;
    std::uint32_t value;
    // Applied to the pixel and to the value before they are compared.
    std::uint32_t mask;
    // One flag per pixel of kRow, in its order. The test indexes it by pixel, so it needs five
    // entries.
    std::vector<bool> replaced;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in place of the raw
// bytes.
void PrintTo(const ThresholdCase& c, std::ostream* os) { *os << c.name; }

class Threshold : public ::testing::TestWithParam<ThresholdCase> {};

TEST_P(Threshold, ReplacesExactlyThePixelsThatPass)
{
    const ThresholdCase& c = GetParam();
    BitmapData bmp = rowBitmap();
    ASSERT_EQ(bmp.getPixel32(4, 0), 0x7F000000u); // premultiplied black is still black
    // A colour that kRow doesn't contain, so a replaced pixel can't be mistaken for one left
    // alone.
    constexpr std::uint32_t kMark = 0xFF00FF00;
    // The flags add up to the count threshold must return, so a case can't state a count that
    // contradicts them.
    unsigned expected = 0;
    for (bool r : c.replaced)
        expected += r;
    EXPECT_EQ(bmp.threshold(c.op, c.value, kMark, c.mask), expected);
    for (std::size_t i = 0; i < kRow.size(); ++i)
        EXPECT_EQ(bmp.getPixel32(int(i), 0), c.replaced[i] ? kMark : kRow[i]) << "pixel " << i;
}

// "Greater" fails for a signed comparison: 0x7F000000 would then rank above 0xFF00000F. In
// "MaskAppliesToBothSides" the value 0xAB00000F shrinks to 0x0F, which only pixel 1 has as its low
// byte; with an unmasked value nothing would match. The case names become test names, so they may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Ops, Threshold,
    ::testing::Values(ThresholdCase{"Greater", ">", 0xFF00000F, 0xFFFFFFFF, {0, 0, 1, 1, 0}},
                      ThresholdCase{"GreaterThanZero", ">", 0, 0xFFFFFFFF, {0, 1, 1, 1, 1}},
                      ThresholdCase{"GreaterEqual", ">=", 0xFF00000F, 0xFFFFFFFF, {0, 1, 1, 1, 0}},
                      ThresholdCase{"Less", "<", 0xFF00000F, 0xFFFFFFFF, {1, 0, 0, 0, 1}},
                      ThresholdCase{"LessEqual", "<=", 0xFF00000F, 0xFFFFFFFF, {1, 1, 0, 0, 1}},
                      ThresholdCase{"Equal", "==", 0xFFFF0000, 0xFFFFFFFF, {0, 0, 0, 1, 0}},
                      ThresholdCase{"NotEqual", "!=", 0xFFFF0000, 0xFFFFFFFF, {1, 1, 1, 0, 1}},
                      ThresholdCase{"MaskAppliesToBothSides", "==", 0xAB00000F, 0x000000FF, {0, 1, 0, 0, 0}},
                      ThresholdCase{"MaskedAlphaOnly", ">=", 0xFF000000, 0xFF000000, {0, 1, 1, 1, 0}},
                      ThresholdCase{"UnknownOpChangesNothing", "=>", 0, 0xFFFFFFFF, {0, 0, 0, 0, 0}}),
    [](const auto& tc) { return tc.param.name; });

TEST(ThresholdRegion, TestsTheSourceRectangleAndWritesAtTheDestination)
{
    BitmapData src(4, 4, true, 0);
    src.fillRect({1, 1, 2, 2}, 0xFF00001E);
    BitmapData dst(4, 4, true, 0xFF0000FF);
    // Source pixels 1..3 of each axis go to 0..2 of the destination; failing ones are copied.
    const unsigned n = dst.threshold(src, {1, 1, 3, 3}, {0, 0}, ThresholdOp::Greater, 0xFF00000F, 0xFFFF0000,
                                     0xFFFFFFFF, true);
    // Nine pixels are tested and the four of the 2 x 2 block pass. Everything moves by (-1, -1),
    // so the block's source pixels (1, 1) and (2, 2) land on (0, 0) and (1, 1).
    EXPECT_EQ(n, 4u);
    EXPECT_EQ(dst.getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(dst.getPixel32(1, 1), 0xFFFF0000u);
    EXPECT_EQ(dst.getPixel32(2, 2), 0u);          // copied from source pixel (3, 3)
    EXPECT_EQ(dst.getPixel32(3, 3), 0xFF0000FFu); // outside the written area
}

TEST(ThresholdRegion, ShiftWithinOneBitmapReadsThePixelsAsTheyWere)
{
    BitmapData bmp(4, 1, true, 0);
    bmp.setPixel32(0, 0, 0xFF000001);
    // Testing pixels 0..2 and writing at 1..3: a pass written at 1 must not be read again.
    EXPECT_EQ(bmp.threshold(bmp, {0, 0, 3, 1}, {1, 0}, ThresholdOp::Greater, 0, 0xFF000001), 1u);
    EXPECT_EQ(bmp.getPixel32(1, 0), 0xFF000001u);
    EXPECT_EQ(bmp.getPixel32(2, 0), 0u);
}

TEST(ThresholdRegion, RectanglesOutsideEitherBitmapChangeNothing)
{
    BitmapData bmp(4, 4, true, 0xFF000020);
    EXPECT_EQ(bmp.threshold(bmp, {10, 10, 5, 5}, {0, 0}, ThresholdOp::Greater, 0, 0xFFFF0000), 0u);
    // Columns -9 to -6 all lie left of the bitmap.
    EXPECT_EQ(bmp.threshold(bmp, {0, 0, 4, 4}, {-9, 0}, ThresholdOp::Greater, 0, 0xFFFF0000), 0u);
    // Only the source's top left 2 x 2 pixels still land inside, and the count covers just those,
    // not all 16.
    EXPECT_EQ(bmp.threshold(bmp, {0, 0, 4, 4}, {2, 2}, ThresholdOp::Greater, 0, 0xFFFF0000), 4u);
    // Also proves that the first two calls wrote nothing, as they used the same colour.
    EXPECT_EQ(bmp.colorBounds(0xFFFFFFFF, 0xFFFF0000), (Rect{2, 2, 2, 2}));
}

struct BoundsCase {
    std::string name;
    // Pixels painted 0xFFFF0000 on a 10 x 8 field of 0xFF00000F.
    std::vector<std::pair<int, int>> marked;
    std::uint32_t mask;
    std::uint32_t color;
    // True looks for pixels that equal the colour under the mask, false for pixels that differ
    // from it.
    bool find;
    Rect expected;
};

void PrintTo(const BoundsCase& c, std::ostream* os) { *os << c.name; }

class ColorBounds : public ::testing::TestWithParam<BoundsCase> {};

TEST_P(ColorBounds, FindsThePixelsOfOneColour)
{
    const BoundsCase& c = GetParam();
    BitmapData bmp(10, 8, true, 0xFF00000F);
    for (auto [x, y] : c.marked)
        bmp.setPixel32(x, y, 0xFFFF0000);
    EXPECT_EQ(bmp.colorBounds(c.mask, c.color, c.find), c.expected);
}

// Width and height count both end pixels: in "SpreadPixels" x runs from 1 to 8 and y from 2 to 6,
// which gives 8 x 5. In "AllThirtyTwoBitsMustMatch" only the alpha differs, and that is enough to
// find nothing; "MaskedComparison" drops the alpha and finds the pixel. "NotTheColour" searches
// for whatever isn't the background, so it finds the two marks.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColorBounds,
    ::testing::Values(BoundsCase{"EmptyWhenAbsent", {}, 0xFFFFFFFF, 0xFFFF0000, true, {}},
                      BoundsCase{"OnePixel", {{3, 4}}, 0xFFFFFFFF, 0xFFFF0000, true, {3, 4, 1, 1}},
                      BoundsCase{"SpreadPixels", {{1, 6}, {8, 2}, {4, 4}}, 0xFFFFFFFF, 0xFFFF0000, true, {1, 2, 8, 5}},
                      BoundsCase{"Corners", {{0, 0}, {9, 7}}, 0xFFFFFFFF, 0xFFFF0000, true, {0, 0, 10, 8}},
                      BoundsCase{"AllThirtyTwoBitsMustMatch", {{2, 2}}, 0xFFFFFFFF, 0x00FF0000, true, {}},
                      BoundsCase{"MaskedComparison", {{2, 2}}, 0x00FF0000, 0x00FF0000, true, {2, 2, 1, 1}},
                      BoundsCase{"NotTheColour", {{2, 3}, {5, 5}}, 0xFFFFFFFF, 0xFF00000F, false, {2, 3, 4, 3}}),
    [](const auto& tc) { return tc.param.name; });

TEST(BitmapPixels, FillColoursArePremultipliedUnlessOpaque)
{
    BitmapData transparent(2, 2, true, 0x80FF0000);
    // Red is scaled by the alpha: 255 * 128 / 255 = 128, or 0x80.
    EXPECT_EQ(transparent.getPixel32(0, 0), 0x80800000u);
    transparent.fillRect({0, 0, 1, 1}, 0x00FFFFFF);
    EXPECT_EQ(transparent.getPixel32(0, 0), 0u); // fully transparent is always 0
    BitmapData opaque(2, 2, false, 0x00123456);
    // An opaque bitmap ignores the alpha it is given and stores the colour unscaled with alpha
    // 0xFF; scaling by the given alpha of 0 would have left black.
    EXPECT_EQ(opaque.getPixel32(1, 1), 0xFF123456u);
    opaque.setPixel32(0, 0, 0x00000000);
    EXPECT_EQ(opaque.getPixel32(0, 0), 0xFF000000u);
}

TEST(BitmapPixels, FillRectIsClippedToTheBitmap)
{
    BitmapData bmp(4, 4, true, 0);
    bmp.fillRect({-10, 2, 100, 100}, 0xFF00000F);
    // Columns -10 to 89 are cut to 0 to 3, and rows 2 to 101 to 2 and 3.
    EXPECT_EQ(bmp.colorBounds(0xFFFFFFFF, 0xFF00000F), (Rect{0, 2, 4, 2}));
    bmp.fillRect({50, 50, 10, 10}, 0xFFFFFFFF);
    // A negative width fills nothing; it isn't turned round to cover the pixels left of x = 1.
    bmp.fillRect({1, 1, -3, 2}, 0xFFFFFFFF);
    EXPECT_EQ(bmp.colorBounds(0xFFFFFFFF, 0xFFFFFFFF), Rect{});
    // Reads outside the bitmap return 0, here one column before the first and one row after the
    // last.
    EXPECT_EQ(bmp.getPixel32(-1, 0), 0u);
    EXPECT_EQ(bmp.getPixel32(0, 4), 0u);
}

TEST(BitmapPixels, UnusableSizesGiveAnInertBitmap)
{
    // An empty side, a negative side, a side that is too long, and an area of 67,108,864 pixels.
    for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 10}, {10, -1}, {100000, 1}, {8192, 8192}}) {
        BitmapData bmp(w, h, true, 0xFFFFFFFF);
        EXPECT_TRUE(bmp.disposed()) << w << "x" << h;
        EXPECT_EQ(bmp.width(), 0);
        bmp.draw(*testing::rectShape({0, 0, 5, 5}));
        bmp.fillRect({0, 0, 5, 5}, 0xFFFFFFFF);
        // Every pixel would pass ">= 0", and every pixel would match the mask 0 below, so the
        // empty results show that there are none.
        EXPECT_EQ(bmp.threshold(">=", 0, 0xFFFFFFFF), 0u);
        EXPECT_EQ(bmp.colorBounds(0, 0), Rect{});
    }
}

TEST(BitmapPixels, DisposeReleasesAndLeavesAnInertBitmap)
{
    BitmapData bmp(8, 8, true, 0xFF00000F);
    bmp.dispose();
    // Disposing twice is allowed and changes nothing.
    bmp.dispose();
    EXPECT_TRUE(bmp.disposed());
    EXPECT_EQ(bmp.getPixel32(0, 0), 0u);
    bmp.draw(*testing::rectShape({0, 0, 5, 5}), {}, ColorTransform::tint(0x0F), BlendMode::Add);
    EXPECT_EQ(bmp.threshold(">", 0, 0xFFFF0000), 0u);
    EXPECT_EQ(bmp.colorBounds(0xFFFFFFFF, 0), Rect{});
}

TEST(BitmapPixels, MovedBitmapKeepsItsPixelsAndDrawsOn)
{
    BitmapData a(4, 4, true, 0xFF00000F);
    BitmapData b(std::move(a));
    EXPECT_EQ(b.getPixel32(3, 3), 0xFF00000Fu);
    // Drawing after the move shows that the new owner can still be painted on, not just read: 0x0F
    // + 0x0F = 0x1E.
    b.draw(*testing::rectShape({0, 0, 1, 1}), {}, ColorTransform::tint(0x0F), BlendMode::Add);
    EXPECT_EQ(b.getPixel32(0, 0), 0xFF00001Eu);
    // Move assignment onto a bitmap that already has pixels: its own 1 x 1 content gives way to
    // the moved one.
    BitmapData c(1, 1);
    c = std::move(b);
    EXPECT_EQ(c.getPixel32(0, 0), 0xFF00001Eu);
}

TEST(ColorTransformValues, ChannelsAreTransformedStraightAndClamped)
{
    ColorTransform ct;
    ct.redMultiplier = 2;
    ct.greenOffset = -300;
    ct.blueMultiplier = 0.5;
    ct.blueOffset = 10;
    ct.alphaMultiplier = 0.5;
    // Alpha 255 * 0.5 = 127.5 rounds to 0x80; red 160 * 2 = 320 is capped at 255; green 176 - 300
    // is raised to 0; blue 192 * 0.5 + 10 = 106, or 0x6A. Red may exceed alpha because the result
    // isn't premultiplied.
    EXPECT_EQ(ct.apply(0xFFA0B0C0), 0x80FF006Au);
    ColorTransform tint = ColorTransform::tint(0xFF00000F);
    EXPECT_EQ(tint.color(), 0x00000Fu);
    // The tint replaces the white completely but keeps the pixel's own alpha of 0x40; the 0xFF in
    // the tint's top byte is dropped.
    EXPECT_EQ(tint.apply(0x40FFFFFF), 0x4000000Fu);
    tint.alphaMultiplier = 0.25;
    tint.setColor(0x102030);
    EXPECT_EQ(tint.alphaMultiplier, 0.25); // setting a colour keeps the alpha terms
    EXPECT_EQ(tint.color(), 0x102030u);
}

} // namespace
} // namespace rt
