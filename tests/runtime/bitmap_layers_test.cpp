// What the pixel-exact hit test builds on: tinted layers drawn normally and additively give
// exact values, thresholds count exactly the overlap, colour bounds find it.

#include "render_fixtures.h"
#include "runtime/render/BitmapData.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace rt {
namespace {

using testing::container;
using testing::rectShape;

constexpr std::uint32_t kOneLayer = 0xFF00000F;
constexpr std::uint32_t kHit = 0xFFFF0000;

struct Layer {
    Rect rect; // empty: an object that draws nothing
    BlendMode blend = BlendMode::Normal;
    std::uint32_t color = 0xFF336699;
};

struct Probe {
    int x, y;
    std::uint32_t value;
};

struct LayerCase {
    std::string name;
    std::vector<Layer> layers;
    std::uint32_t tint;
    std::vector<Probe> afterDraw;
    unsigned overlap;   // threshold(">", 0xFF00000F) count
    Rect overlapBounds; // colorBounds of the hit colour afterwards
};

void PrintTo(const LayerCase& c, std::ostream* os) { *os << c.name; }

class BitmapLayers : public ::testing::TestWithParam<LayerCase> {};

TEST_P(BitmapLayers, DrawThresholdAndBounds)
{
    const LayerCase& c = GetParam();
    BitmapData bmp(20, 20, true, 0x00000000);
    for (const Layer& l : c.layers) {
        DisplayObjectPtr obj = l.rect.isEmpty() ? DisplayObjectPtr(container()) : rectShape(l.rect, l.color);
        bmp.draw(*obj, Matrix::identity(), ColorTransform::tint(c.tint), l.blend);
    }
    for (const Probe& p : c.afterDraw)
        EXPECT_EQ(bmp.getPixel32(p.x, p.y), p.value) << "at " << p.x << "," << p.y;

    EXPECT_EQ(bmp.threshold(">", kOneLayer, kHit), c.overlap);
    EXPECT_EQ(bmp.colorBounds(0xFFFFFFFF, kHit), c.overlapBounds);
}

const Rect kA{2, 2, 6, 6}; // pixels 2..7
const Rect kB{5, 5, 6, 6}; // pixels 5..10; overlaps kA in 5..7
const Rect kFar{12, 12, 4, 4};

INSTANTIATE_TEST_SUITE_P(
    Invariants, BitmapLayers,
    ::testing::Values(
        LayerCase{"OneOpaqueLayerTintedGivesExactValue",
                  {{kA}},
                  0x00000F,
                  {{2, 2, kOneLayer}, {7, 7, kOneLayer}, {8, 8, 0}, {1, 2, 0}},
                  0,
                  {}},
        LayerCase{"TintUsesOnlyLowBitsAndKeepsAlpha",
                  {{kA, BlendMode::Normal, 0xFFFFFFFF}},
                  0xAB00000F,
                  {{3, 3, kOneLayer}},
                  0,
                  {}},
        LayerCase{"TwoOpaqueLayersAddedSumBlue",
                  {{kA}, {kB, BlendMode::Add}},
                  0x00000F,
                  {{3, 3, kOneLayer}, {6, 6, 0xFF00001E}, {10, 10, kOneLayer}, {0, 0, 0}},
                  9,
                  {5, 5, 3, 3}},
        LayerCase{"ThreeLayersAddedKeepSumming",
                  {{kA}, {kB, BlendMode::Add}, {kB, BlendMode::Add}},
                  0x00000F,
                  {{6, 6, 0xFF00002D}, {9, 9, 0xFF00001E}},
                  36,
                  {5, 5, 6, 6}},
        LayerCase{"AdditionCapsEachChannelAt255",
                  {{kA}, {kB, BlendMode::Add}},
                  0x8000C0,
                  {{6, 6, 0xFFFF00FF}, {3, 3, 0xFF8000C0}},
                  63,
                  {2, 2, 9, 9}},
        LayerCase{
            "NormalBlendCoversInsteadOfAdding", {{kA}, {kB, BlendMode::Normal}}, 0x00000F, {{6, 6, kOneLayer}}, 0, {}},
        LayerCase{"EmptySourceChangesNothing",
                  {{kA}, {Rect{}, BlendMode::Add}},
                  0x00000F,
                  {{3, 3, kOneLayer}, {9, 9, 0}},
                  0,
                  {}},
        LayerCase{"EmptySourceOnEmptyBitmap", {{Rect{}}, {Rect{}, BlendMode::Add}}, 0x00000F, {{0, 0, 0}}, 0, {}},
        LayerCase{"LayersApartHaveNoOverlap", {{kA}, {kFar, BlendMode::Add}}, 0x00000F, {{13, 13, kOneLayer}}, 0, {}},
        LayerCase{"LayerPartlyOutsideIsClipped",
                  {{kA}, {Rect{5, 5, 40, 40}, BlendMode::Add}},
                  0x00000F,
                  {{19, 19, kOneLayer}},
                  9,
                  {5, 5, 3, 3}}),
    [](const auto& tc) { return tc.param.name; });

TEST(BitmapLayersAlpha, FaintFirstLayerStaysBelowOneFullLayerUntilSolidified)
{
    // A half-transparent child keeps its alpha through the tint, so it stays below 0xFF00000F;
    // turning every painted pixel into one full layer makes the overlap count again.
    auto root = container();
    auto faint = rectShape(kA);
    faint->setAlpha(0.5);
    root->addChild(faint);
    BitmapData bmp(20, 20, true, 0);
    bmp.draw(*root, {}, ColorTransform::tint(0x00000F));
    const std::uint32_t p = bmp.getPixel32(3, 3);
    EXPECT_GT(p, 0u);
    EXPECT_LT(p, kOneLayer);
    EXPECT_EQ(p >> 24, 0x80u);

    EXPECT_EQ(bmp.threshold(">", 0, kOneLayer), 36u);
    bmp.draw(*rectShape(kB), {}, ColorTransform::tint(0x00000F), BlendMode::Add);
    EXPECT_EQ(bmp.threshold(">", kOneLayer, kHit), 9u);
}

std::shared_ptr<Shape> lShape(std::vector<Point> corners)
{
    std::vector<PathCommand> path;
    for (const Point& p : corners)
        path.push_back({path.empty() ? PathCommand::Op::MoveTo : PathCommand::Op::LineTo, p.x, p.y});
    path.push_back({PathCommand::Op::Close});
    auto s = std::make_shared<Shape>();
    s->addPath(path, 0xFF000000);
    return s;
}

TEST(BitmapLayersShapes, InterlockingShapesShareNoPixelUntilTheyTouch)
{
    // Two L shapes whose boxes overlap while their arms pass each other.
    auto root = container();
    auto first = lShape({{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}});
    auto second = lShape({{15, 15}, {5, 15}, {5, 11}, {11, 11}, {11, 5}, {15, 5}});
    root->addChild(first);
    root->addChild(second);
    ASSERT_TRUE(first->hitTestObject(*second));

    const auto overlap = [&](Point secondAt) {
        BitmapData bmp(20, 20, true, 0);
        bmp.draw(*first, Matrix::identity(), ColorTransform::tint(0x00000F));
        bmp.draw(*second, Matrix::translation(secondAt.x, secondAt.y), ColorTransform::tint(0x00000F), BlendMode::Add);
        const unsigned hits = bmp.threshold(">", kOneLayer, kHit);
        EXPECT_EQ(bmp.colorBounds(0xFFFFFFFF, kHit).width > 0, hits > 0);
        return hits;
    };
    EXPECT_EQ(overlap({0, 0}), 0u);
    EXPECT_EQ(overlap({-2, -2}), 2u); // the arms' tips now cover pixels (3, 9) and (9, 3)
    EXPECT_EQ(overlap({-5, -5}), 32u);
}

TEST(BitmapDraw, MatrixReplacesTheSourcesOwnTransformAndState)
{
    // The source sits scaled and moved inside a parent, is half transparent and hidden; the
    // draw matrix alone places it, and only its children's own state counts.
    auto parent = container();
    parent->setX(100);
    parent->setScaleX(4);
    auto source = container();
    source->setX(50);
    source->setScaleY(3);
    source->setAlpha(0.5);
    source->setVisible(false);
    parent->addChild(source);
    source->addChild(rectShape({0, 0, 2, 2}));
    auto hidden = rectShape({10, 10, 2, 2});
    hidden->setVisible(false);
    source->addChild(hidden);

    BitmapData bmp(20, 20, true, 0);
    bmp.draw(*source, Matrix::translation(3, 4), ColorTransform::tint(0x00000F));
    EXPECT_EQ(bmp.colorBounds(0xFFFFFFFF, kOneLayer), (Rect{3, 4, 2, 2}));
    EXPECT_EQ(bmp.getPixel32(13, 14), 0u);
}

TEST(BitmapDraw, ScaledDrawMatrixSamplesPixelCentres)
{
    // At a sampling scale of 4 units per pixel, a rectangle 0..10 covers the pixels whose
    // centres (2, 6, 10 units...) lie inside it: pixels 0 and 1, not 2.
    BitmapData bmp(20, 20, true, 0);
    bmp.draw(*rectShape({0, 0, 10, 10}), Matrix::scaling(0.25, 0.25), ColorTransform::tint(0x00000F));
    EXPECT_EQ(bmp.colorBounds(0xFFFFFFFF, kOneLayer), (Rect{0, 0, 2, 2}));
}

TEST(BitmapDraw, NormalDrawWithoutTransformKeepsColours)
{
    BitmapData bmp(4, 4, true, 0);
    bmp.draw(*rectShape({0, 0, 4, 2}, 0xFF123456));
    EXPECT_EQ(bmp.getPixel32(1, 1), 0xFF123456u);
    EXPECT_EQ(bmp.getPixel32(1, 2), 0u);
}

TEST(BitmapDraw, DrawThroughATransformBlendsLikeADirectDraw)
{
    // A transform that changes no colour takes the layered path; blending the layer over the
    // bitmap must match Cairo's own drawing within rounding.
    ColorTransform almostIdentity;
    almostIdentity.redOffset = -0.1;
    ASSERT_FALSE(almostIdentity.isIdentity());
    auto root = container();
    auto faint = rectShape({0, 0, 4, 4}, 0xFF2080C0);
    faint->setAlpha(0.6);
    root->addChild(faint);
    BitmapData direct(4, 4, true, 0xC0604020), layered(4, 4, true, 0xC0604020);
    const std::uint32_t before = direct.getPixel32(1, 1);
    direct.draw(*root);
    layered.draw(*root, {}, almostIdentity);
    const std::uint32_t d = direct.getPixel32(1, 1), l = layered.getPixel32(1, 1);
    EXPECT_NE(d, before);
    for (int shift = 0; shift < 32; shift += 8)
        EXPECT_NEAR(int((d >> shift) & 0xFF), int((l >> shift) & 0xFF), 1) << std::hex << d << " " << l;
}

TEST(BitmapDraw, DrawingIntoAnOpaqueBitmapKeepsItOpaque)
{
    BitmapData bmp(4, 4, false, 0x00000000);
    EXPECT_EQ(bmp.getPixel32(0, 0), 0xFF000000u);
    auto root = container();
    auto faint = rectShape({0, 0, 4, 4}, 0xFFFFFFFF);
    faint->setAlpha(0.5);
    root->addChild(faint);
    bmp.draw(*root);
    EXPECT_EQ(bmp.getPixel32(0, 0) >> 24, 0xFFu);
    bmp.draw(*root, {}, {}, BlendMode::Add);
    EXPECT_EQ(bmp.getPixel32(0, 0) >> 24, 0xFFu);
}

} // namespace
} // namespace rt
