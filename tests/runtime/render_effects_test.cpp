// Visibility, alpha, group alpha, colour-matrix filters and images in drawing.

#include "render_fixtures.h"
#include "runtime/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace rt {
namespace {

using testing::container;
using testing::countPainted;
using testing::rectShape;

// Small object trees are drawn on a 40 x 30 white canvas and judged by single pixels or by the
// number of pixels that are no longer white. Antialiasing is off and shapes lie on whole pixels,
// so edges are sharp and counts exact; only blended values get a tolerance. Several tests pick
// numbers for which a wrong order of steps, such as fading before filtering, would give a clearly
// different colour.
constexpr std::uint32_t kWhite = 0xFFFFFFFF;

ImageData drawOnWhite(const DisplayObject& root)
{
    // A new renderer for each call, so nothing carries over from one picture to the next.
    Renderer r(RenderOptions{.antialias = false});
    return r.renderToImage(root, 40, 30, kWhite);
}

// Channel of a pixel, for comparisons with a tolerance of rounding.
int channel(std::uint32_t p, int shift) { return int((p >> shift) & 0xFF); }

TEST(Visibility, HiddenOrTransparentObjectsDrawNothing)
{
    struct Case {
        const char* name;
        std::function<void(DisplayObject& parent, DisplayObject& child)> set;
    };
    const Case cases[] = {
        {"HiddenChild", [](DisplayObject&, DisplayObject& c) { c.setVisible(false); }},
        {"HiddenParent", [](DisplayObject& p, DisplayObject&) { p.setVisible(false); }},
        {"ZeroAlphaChild", [](DisplayObject&, DisplayObject& c) { c.setAlpha(0); }},
        {"ZeroAlphaParent", [](DisplayObject& p, DisplayObject&) { p.setAlpha(0); }},
        {"NegativeAlpha", [](DisplayObject&, DisplayObject& c) { c.setAlpha(-1); }},
        {"ZeroScaleParent", [](DisplayObject& p, DisplayObject&) { p.setScaleY(0); }},
    };
    // The tree is built anew for each case, so one case's setting can't leak into the next.
    for (const Case& c : cases) {
        auto root = container();
        auto parent = container();
        auto child = rectShape({2, 2, 10, 10});
        parent->addChild(child);
        root->addChild(parent);
        c.set(*parent, *child);
        root->addChild(rectShape({20, 20, 2, 2})); // a later sibling still draws
        // Only the 2 x 2 sibling counts. If the 10 x 10 child were drawn as well, the count would
        // be 104.
        EXPECT_EQ(countPainted(drawOnWhite(*root), kWhite), 4) << c.name;
    }
}

TEST(Visibility, RootsOwnVisibilityCountsWhenDrawnAsSeen)
{
    auto root = container();
    root->addChild(rectShape({2, 2, 10, 10}));
    // The flag is set on the very object handed to the renderer, which has no parent that could
    // skip it.
    root->setVisible(false);
    EXPECT_EQ(countPainted(drawOnWhite(*root), kWhite), 0);
}

TEST(Alpha, HalfAlphaBlendsWithWhatIsBelow)
{
    auto root = container();
    auto s = rectShape({0, 0, 10, 10});
    s->setAlpha(0.5);
    root->addChild(s);
    const std::uint32_t p = drawOnWhite(*root).pixel(5, 5);
    // Black at 0.5 over 255 gives 127.5, so either rounding passes. Alpha stays at 255 because the
    // canvas below is opaque.
    EXPECT_NEAR(channel(p, 16), 127, 1);
    EXPECT_NEAR(channel(p, 0), 127, 1);
    EXPECT_EQ(p >> 24, 0xFFu);
}

TEST(Alpha, ContainerAlphaAppliesToTheGroupNotEachChild)
{
    // Two overlapping black children in a half-transparent container: the overlap is no darker
    // than the rest, as the container fades as a whole.
    auto root = container();
    auto group = container();
    group->addChild(rectShape({0, 0, 20, 20}));
    group->addChild(rectShape({10, 10, 20, 20}));
    group->setAlpha(0.5);
    root->addChild(group);
    const ImageData img = drawOnWhite(*root);
    // If each child faded on its own, the overlap would be darkened twice, to about 64, while (5,
    // 5) would stay near 127.
    EXPECT_EQ(img.pixel(15, 15), img.pixel(5, 5));
    EXPECT_NEAR(channel(img.pixel(15, 15), 8), 127, 1);
    EXPECT_EQ(img.pixel(35, 5), kWhite);
}

TEST(Alpha, NestedAlphasMultiply)
{
    auto root = container();
    auto outer = container();
    outer->setAlpha(0.5);
    auto s = rectShape({0, 0, 10, 10});
    s->setAlpha(0.5);
    outer->addChild(s);
    root->addChild(outer);
    // The two alphas make 0.25, and black at that strength over white leaves 255 * 0.75 = 191.25.
    // The tolerance of 2 leaves room for rounding at both levels.
    EXPECT_NEAR(channel(drawOnWhite(*root).pixel(5, 5), 8), 191, 2);
}

// The same rule inside a single object: its items are put together first and then faded, so their
// overlap from 10 to 20 shows no darker square.
TEST(Alpha, ShapeWithOverlappingItemsFadesAsOne)
{
    auto root = container();
    auto s = std::make_shared<Shape>();
    s->addRect({0, 0, 20, 20}, 0xFF000000);
    s->addRect({10, 10, 20, 20}, 0xFF000000);
    s->setAlpha(0.5);
    root->addChild(s);
    const ImageData img = drawOnWhite(*root);
    EXPECT_EQ(img.pixel(15, 15), img.pixel(5, 5));
}

ColorMatrixFilter swapRedBlue()
{
    ColorMatrixFilter f;
    // Each row makes one output channel, in the order red, green, blue, alpha. Its first four
    // columns weigh the input channels in that order and the fifth is an offset, so index 4 is the
    // red offset and 19 the alpha offset.
    f.matrix = {0, 0, 1, 0, 0, //
                0, 1, 0, 0, 0, //
                1, 0, 0, 0, 0, //
                0, 0, 0, 1, 0};
    return f;
}

TEST(ColorMatrix, FilterRunsOnTheObjectsPixels)
{
    auto root = container();
    auto s = rectShape({0, 0, 10, 10}, 0xFFFF0000);
    s->setFilters({swapRedBlue()});
    root->addChild(s);
    root->addChild(rectShape({20, 0, 10, 10}, 0xFFFF0000));
    const ImageData img = drawOnWhite(*root);
    EXPECT_EQ(img.pixel(5, 5), 0xFF0000FFu);
    EXPECT_EQ(img.pixel(25, 5), 0xFFFF0000u); // the unfiltered sibling keeps its colour
    EXPECT_EQ(img.pixel(15, 5), kWhite);
}

TEST(ColorMatrix, FilterOnAContainerCoversItsChildrenAndOffsetsAreIn255Units)
{
    auto root = container();
    auto group = container();
    group->addChild(rectShape({0, 0, 10, 10}, 0xFF000000));
    group->addChild(rectShape({10, 0, 10, 10}, 0xFF0000FF));
    ColorMatrixFilter brighten; // identity plus 100 on red
    brighten.matrix[4] = 100;
    // Filters run in list order. Black becomes red 100 and then blue 100 (0x64); with the two
    // exchanged, the swap would do nothing to black and the result would stay red.
    group->setFilters({brighten, swapRedBlue()});
    root->addChild(group);
    const ImageData img = drawOnWhite(*root);
    EXPECT_EQ(img.pixel(5, 5), 0xFF000064u);  // red 100, then moved to blue
    EXPECT_EQ(img.pixel(15, 5), 0xFFFF0064u); // blue 255 moved to red
}

TEST(ColorMatrix, FilterNeverPaintsEmptySpaceAndCombinesWithAlpha)
{
    auto root = container();
    auto s = rectShape({0, 0, 10, 10}, 0xFF000000);
    // This filter would turn even a fully transparent pixel into opaque red, so any spill beyond
    // the object shows at (20, 20).
    ColorMatrixFilter opaque;
    opaque.matrix[19] = 255; // alpha offset
    opaque.matrix[4] = 255;  // red offset
    s->setFilters({opaque});
    s->setAlpha(0.5);
    root->addChild(s);
    const ImageData img = drawOnWhite(*root);
    EXPECT_EQ(img.pixel(20, 20), kWhite);
    EXPECT_EQ(channel(img.pixel(5, 5), 16), 255);
    // Alpha has to be applied after the filter: red at half strength over white leaves blue near
    // 127. Fading first would let the alpha offset restore full opacity, and blue would be 0.
    EXPECT_NEAR(channel(img.pixel(5, 5), 0), 127, 1);
}

TEST(Images, ImagePixelsAreDrawnUnderTheObjectsMatrix)
{
    auto img = std::make_shared<ImageData>();
    img->width = 2;
    img->height = 2;
    // Rows run from top to bottom. At scale 3 and position (10, 4) each pixel becomes a 3 x 3
    // block: the first covers x 10 to 12 and y 4 to 6, the second starts at x 13 and the third at
    // y 7.
    img->pixels = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80000000};
    auto root = container();
    auto b = std::make_shared<Bitmap>(img);
    b->setX(10);
    b->setY(4);
    b->setScaleX(3);
    b->setScaleY(3);
    root->addChild(b);
    const ImageData out = drawOnWhite(*root);
    EXPECT_EQ(out.pixel(10, 4), 0xFFFF0000u);
    EXPECT_EQ(out.pixel(12, 6), 0xFFFF0000u);
    EXPECT_EQ(out.pixel(13, 4), 0xFF00FF00u);
    EXPECT_EQ(out.pixel(10, 7), 0xFF0000FFu);
    EXPECT_NEAR(channel(out.pixel(14, 8), 8), 127, 1); // half-transparent black over white
    // Columns 16 and 9 are the first ones past the right and left edges, so an image one pixel too
    // wide or shifted fails here.
    EXPECT_EQ(out.pixel(16, 4), kWhite);
    EXPECT_EQ(out.pixel(9, 4), kWhite);
}

TEST(Images, MalformedImagesDrawNothing)
{
    auto root = container();
    auto wrong = std::make_shared<ImageData>();
    wrong->width = 100;
    wrong->height = 100;
    wrong->pixels.assign(10, 0xFF000000); // fewer pixels than the size claims
    root->addChild(std::make_shared<Bitmap>(wrong));
    // A bitmap that was never given an image must be skipped as well. Both share one tree, so a
    // single pixel from either fails the count.
    root->addChild(std::make_shared<Bitmap>());
    EXPECT_EQ(countPainted(drawOnWhite(*root), kWhite), 0);
}

} // namespace
} // namespace rt
