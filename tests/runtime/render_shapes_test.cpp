// Drawing of shapes: where they land under transforms, agreement with the shapes' own hit
// tests, fill rule, curves and strokes.

#include "render_fixtures.h"
#include "runtime/render/Renderer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace rt {
namespace {

using testing::container;
using testing::ellipseShape;
using testing::paintedBounds;
using testing::rectShape;

ImageData draw(const DisplayObject& root, int w = 64, int h = 48, bool antialias = false)
{
    Renderer r(RenderOptions{.antialias = antialias});
    return r.renderToImage(root, w, h, 0x00000000);
}

struct PlacementCase {
    std::string name;
    double x, y, scaleX, scaleY, rotation;
    Rect expected;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }

class ShapePlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ShapePlacement, LandsOnTheExpectedPixels)
{
    const PlacementCase& c = GetParam();
    auto root = container();
    auto s = rectShape({1, 1, 2, 3});
    s->setX(c.x);
    s->setY(c.y);
    s->setScaleX(c.scaleX);
    s->setScaleY(c.scaleY);
    s->setRotation(c.rotation);
    root->addChild(s);
    const ImageData img = draw(*root);
    EXPECT_EQ(paintedBounds(img), c.expected);
    // A solid rectangle under an axis-aligned matrix fills its whole bounds.
    EXPECT_EQ(testing::countPainted(img), int(c.expected.width * c.expected.height));
}

INSTANTIATE_TEST_SUITE_P(Transforms, ShapePlacement,
                         ::testing::Values(PlacementCase{"Identity", 0, 0, 1, 1, 0, {1, 1, 2, 3}},
                                           PlacementCase{"Translated", 10, 5, 1, 1, 0, {11, 6, 2, 3}},
                                           PlacementCase{"Scaled", 0, 0, 2, 3, 0, {2, 3, 4, 9}},
                                           PlacementCase{"ScaledAndTranslated", 10, 5, 2, 3, 0, {12, 8, 4, 9}},
                                           PlacementCase{"Mirrored", 20, 0, -1, 1, 0, {17, 1, 2, 3}},
                                           PlacementCase{"QuarterTurn", 20, 0, 1, 1, 90, {16, 1, 3, 2}}),
                         [](const auto& tc) { return tc.param.name; });

TEST(ShapeDrawing, NestedTransformsCompose)
{
    auto root = container();
    auto parent = container();
    parent->setX(5);
    parent->setY(5);
    parent->setScaleX(2);
    parent->setScaleY(2);
    auto s = rectShape({1, 1, 2, 3});
    s->setX(1);
    s->setY(1);
    parent->addChild(s);
    root->addChild(parent);
    EXPECT_EQ(paintedBounds(draw(*root)), (Rect{9, 9, 4, 6}));
}

// Shapes whose drawn pixels must agree with Shape::hitTestLocal.
struct AgreementCase {
    std::string name;
    std::function<std::shared_ptr<Shape>()> make;
};

void PrintTo(const AgreementCase& c, std::ostream* os) { *os << c.name; }

class HitAgreement : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(HitAgreement, PaintedPixelsAreTheHitPixels)
{
    auto root = container();
    auto shape = GetParam().make();
    shape->setX(6.25);
    shape->setY(3.5);
    shape->setScaleX(1.5);
    shape->setScaleY(1.25);
    root->addChild(shape);
    const ImageData img = draw(*root, 90, 70);
    const Matrix toLocal = *shape->localMatrix().inverted();
    int inside = 0, checked = 0;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // Pixels the boundary runs through are left out: there the hit test and the
            // rasteriser's curve flattening may differ by a hair.
            bool hits[5];
            const double d[5][2] = {{.5, .5}, {.25, .25}, {.75, .25}, {.25, .75}, {.75, .75}};
            for (int k = 0; k < 5; ++k)
                hits[k] = shape->hitTestLocal(toLocal.apply({x + d[k][0], y + d[k][1]}));
            if (!std::all_of(hits, hits + 5, [&](bool h) { return h == hits[0]; }))
                continue;
            ++checked;
            inside += hits[0];
            EXPECT_EQ(img.pixel(x, y) != 0, hits[0]) << GetParam().name << " at pixel " << x << "," << y;
        }
    }
    EXPECT_GT(inside, 50);
    EXPECT_GT(checked - inside, 50);
}

std::vector<PathCommand> square(double x, double y, double s, bool clockwise)
{
    using Op = PathCommand::Op;
    if (clockwise)
        return {{Op::MoveTo, x, y},
                {Op::LineTo, x + s, y},
                {Op::LineTo, x + s, y + s},
                {Op::LineTo, x, y + s},
                {Op::Close}};
    return {
        {Op::MoveTo, x, y}, {Op::LineTo, x, y + s}, {Op::LineTo, x + s, y + s}, {Op::LineTo, x + s, y}, {Op::Close}};
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, HitAgreement,
    ::testing::Values(
        AgreementCase{"Ellipse",
                      [] {
                          return ellipseShape({3, 2, 40, 20});
                      }},
        AgreementCase{"RoundedRect",
                      [] {
                          auto s = std::make_shared<Shape>();
                          s->addRect({2, 2, 40, 30}, 0xFF000000, 10);
                          return s;
                      }},
        AgreementCase{
            "Triangle",
            [] {
                using Op = PathCommand::Op;
                auto s = std::make_shared<Shape>();
                s->addPath({{Op::MoveTo, 2, 40}, {Op::LineTo, 22, 2}, {Op::LineTo, 42, 40}, {Op::Close}}, 0xFF000000);
                return s;
            }},
        AgreementCase{"SquareWithReversedHole",
                      [] {
                          auto s = std::make_shared<Shape>();
                          auto p = square(2, 2, 40, true);
                          auto hole = square(12, 12, 20, false);
                          p.insert(p.end(), hole.begin(), hole.end());
                          s->addPath(p, 0xFF000000);
                          return s;
                      }},
        AgreementCase{"Curves",
                      [] {
                          using Op = PathCommand::Op;
                          auto s = std::make_shared<Shape>();
                          s->addPath({{Op::MoveTo, 2, 40},
                                      {Op::QuadTo, 22, -10, 42, 40},
                                      {Op::CubicTo, 30, 20, 14, 60, 2, 40},
                                      {Op::Close}},
                                     0xFF000000);
                          return s;
                      }}),
    [](const auto& tc) { return tc.param.name; });

TEST(ShapeDrawing, PointInEllipseBoxButOutsideEllipseIsNeitherHitNorDrawn)
{
    auto root = container();
    auto e = ellipseShape({10, 10, 40, 20});
    root->addChild(e);
    const ImageData img = draw(*root);
    EXPECT_FALSE(e->hitTestLocal({12, 12}));
    EXPECT_EQ(img.pixel(12, 12), 0u);
    EXPECT_TRUE(e->hitTestLocal({30, 20}));
    EXPECT_NE(img.pixel(30, 20), 0u);
}

TEST(ShapeDrawing, NonZeroRuleFillsOverlapOfSameDirection)
{
    auto root = container();
    auto s = std::make_shared<Shape>();
    auto p = square(0, 0, 20, true);
    auto inner = square(5, 5, 10, true);
    p.insert(p.end(), inner.begin(), inner.end());
    s->addPath(p, 0xFF000000);
    root->addChild(s);
    auto holed = std::make_shared<Shape>();
    auto q = square(30, 0, 20, true);
    auto hole = square(35, 5, 10, false);
    q.insert(q.end(), hole.begin(), hole.end());
    holed->addPath(q, 0xFF000000);
    root->addChild(holed);
    const ImageData img = draw(*root);
    EXPECT_NE(img.pixel(10, 10), 0u);
    EXPECT_EQ(img.pixel(40, 10), 0u);
    EXPECT_NE(img.pixel(32, 10), 0u);
}

TEST(ShapeDrawing, QuadraticCurveReachesItsApex)
{
    using Op = PathCommand::Op;
    auto root = container();
    auto s = std::make_shared<Shape>();
    // Apex of this curve is at y = 10 (a quarter of each end plus half the control point).
    s->addPath({{Op::MoveTo, 0, 30}, {Op::QuadTo, 20, -10, 40, 30}, {Op::Close}}, 0xFF000000);
    root->addChild(s);
    const ImageData img = draw(*root);
    EXPECT_NE(img.pixel(20, 10), 0u);
    EXPECT_EQ(img.pixel(20, 9), 0u);
    EXPECT_EQ(img.pixel(3, 15), 0u); // inside the control triangle, outside the curve
}

TEST(ShapeDrawing, StrokedOutlineLeavesTheInsideEmpty)
{
    auto root = container();
    auto s = std::make_shared<Shape>();
    ShapeItem item;
    item.rect = {5, 5, 20, 20};
    item.lineWidth = 2;
    item.color = 0xFF0000FF;
    s->addItem(item);
    root->addChild(s);
    const ImageData img = draw(*root);
    EXPECT_EQ(img.pixel(5, 15), 0xFF0000FFu);
    EXPECT_EQ(img.pixel(4, 15), 0xFF0000FFu);
    EXPECT_EQ(img.pixel(7, 15), 0u);
    EXPECT_EQ(img.pixel(15, 15), 0u);
    EXPECT_EQ(paintedBounds(img), (Rect{4, 4, 22, 22}));
}

TEST(ShapeDrawing, DegenerateItemsAndMatricesDrawNothingAndBreakNothing)
{
    auto root = container();
    auto flat = rectShape({0, 0, 10, 10});
    flat->setScaleX(0);
    root->addChild(flat);
    auto bad = std::make_shared<Shape>();
    bad->addRect({0, 0, -5, 5}, 0xFF000000);
    bad->addEllipse({0, 0, 10, 0}, 0xFF000000);
    bad->addPath({}, 0xFF000000);
    bad->addPath({{PathCommand::Op::Close}}, 0xFF000000, 3);
    bad->addPath({{PathCommand::Op::LineTo, 1, 1}}, 0xFF000000, -2);
    bad->addRect({30, 30, 2, 2}, 0xFF000000);
    root->addChild(bad);
    auto huge = rectShape({0, 0, 10, 10});
    huge->setX(1e300);
    root->addChild(huge);
    EXPECT_EQ(paintedBounds(draw(*root)), (Rect{30, 30, 2, 2}));
}

TEST(ShapeDrawing, AntialiasingIsASetting)
{
    auto root = container();
    root->addChild(ellipseShape({4, 4, 30, 20}));
    const auto partial = [](const ImageData& img) {
        int n = 0;
        for (std::uint32_t p : img.pixels)
            n += p != 0 && (p >> 24) != 0xFF;
        return n;
    };
    EXPECT_EQ(partial(draw(*root, 40, 30, false)), 0);
    EXPECT_GT(partial(draw(*root, 40, 30, true)), 20);
}

TEST(ShapeDrawing, CallersTransformOnTheContextApplies)
{
    // The desktop window draws the stage into a scaled context.
    auto root = container();
    root->addChild(rectShape({1, 1, 2, 2}));
    ImageData img{16, 16, std::vector<std::uint32_t>(256, 0)};
    cairo_surface_t* s = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(img.pixels.data()),
                                                             CAIRO_FORMAT_ARGB32, 16, 16, 64);
    cairo_t* cr = cairo_create(s);
    cairo_scale(cr, 3, 3);
    Renderer r(RenderOptions{.antialias = false});
    r.render(*root, cr, Matrix::identity());
    cairo_destroy(cr);
    cairo_surface_flush(s);
    cairo_surface_destroy(s);
    EXPECT_EQ(paintedBounds(img), (Rect{3, 3, 6, 6}));
}

} // namespace
} // namespace rt
