// Hit tests and bounds of shapes and bitmaps on what they paint.

#include "runtime/scene/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace rt {
namespace {

using Op = PathCommand::Op;

struct Probe {
    double x, y;
    bool hit;
};

void expectHits(const DisplayObject& o, const std::vector<Probe>& probes)
{
    for (const auto& p : probes)
        EXPECT_EQ(o.hitTestLocal({p.x, p.y}), p.hit) << "at (" << p.x << ", " << p.y << ")";
}

TEST(ShapeHit, RoundedRectangleLeavesItsCornersOut)
{
    Shape s;
    s.addRect({0, 0, 100, 50}, 0xFF000000, 10);
    expectHits(s, {{50, 25, true},
                   {1, 1, false},
                   {3, 3, true},
                   {99, 49, false},
                   {95, 45, true},
                   {0, 25, true},
                   {100, 25, false},
                   {50, -0.1, false}});
    Shape huge; // a radius larger than the box is limited to half the shorter side
    huge.addRect({0, 0, 40, 20}, 0xFF000000, 500);
    expectHits(huge, {{20, 10, true}, {1, 1, false}, {20, 0.5, true}, {0.5, 10, true}});
}

TEST(ShapeHit, EllipseAndNonZeroPathsWithCurves)
{
    Shape ellipse;
    ellipse.addEllipse({0, 0, 100, 40}, 0xFF000000);
    expectHits(ellipse, {{50, 20, true}, {2, 20, true}, {5, 3, false}, {50, 1, true}, {95, 35, false}});

    // Two squares wound the same way: the overlap stays filled under the non-zero rule.
    Shape same;
    same.addPath({{Op::MoveTo, 0, 0},
                  {Op::LineTo, 20, 0},
                  {Op::LineTo, 20, 20},
                  {Op::LineTo, 0, 20},
                  {Op::MoveTo, 10, 10},
                  {Op::LineTo, 30, 10},
                  {Op::LineTo, 30, 30},
                  {Op::LineTo, 10, 30}},
                 0xFF000000);
    expectHits(same, {{15, 15, true}, {5, 5, true}, {25, 25, true}, {25, 5, false}});

    // A dome: a quadratic arch over a flat base (the peak of the curve is at y = 50).
    Shape dome;
    dome.addPath({{Op::MoveTo, 0, 100}, {Op::QuadTo, 50, 0, 100, 100}, {Op::Close}}, 0xFF000000);
    expectHits(dome, {{50, 52, true}, {50, 48, false}, {10, 90, true}, {10, 70, false}});
    EXPECT_NEAR(dome.localBounds().y, 50, 0.1);

    // A cubic bulge: with controls at y = -40, the curve reaches y = -30 in the middle.
    Shape bulge;
    bulge.addPath({{Op::MoveTo, 0, 0}, {Op::CubicTo, 0, -40, 100, -40, 100, 0}, {Op::Close}}, 0xFF000000);
    expectHits(bulge, {{50, -29, true}, {50, -31, false}, {50, -1, true}, {50, 1, false}});
    EXPECT_NEAR(bulge.localBounds().height, 30, 0.1);
}

TEST(ShapeHit, StrokesHitWithinHalfTheLineWidthOfTheOutline)
{
    Shape line;
    line.addPath({{Op::MoveTo, 0, 0}, {Op::LineTo, 100, 0}, {Op::LineTo, 100, 100}}, 0xFF000000, 10);
    expectHits(line,
               {{50, 4.9, true}, {50, 5.1, false}, {-4, 0, true}, {-6, 0, false}, {50, 50, false}, {104, 50, true}});
    Rect b = line.localBounds();
    EXPECT_DOUBLE_EQ(b.x, -5);
    EXPECT_DOUBLE_EQ(b.width, 110);

    Shape closed; // the closing segment is stroked too; the inside is not painted
    closed.addPath({{Op::MoveTo, 0, 0}, {Op::LineTo, 100, 0}, {Op::LineTo, 100, 100}, {Op::Close}}, 0xFF000000, 4);
    expectHits(closed, {{50, 50, true}, {70, 30, false}});

    ShapeItem ring;
    ring.kind = ShapeItem::Kind::Ellipse;
    ring.rect = {0, 0, 100, 100};
    ring.lineWidth = 6;
    Shape outline;
    outline.addItem(ring);
    expectHits(outline, {{50, 50, false}, {50, 1, true}, {50, -2.5, true}, {50, 4, false}});

    Shape dot; // a segment of zero length with round caps is a dot
    dot.addPath({{Op::LineTo, 10, 10}}, 0xFF000000, 4);
    expectHits(dot, {{11, 11, true}, {13, 10, false}});
}

TEST(ShapeHit, DegenerateAndBrokenItemsPaintNothing)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Shape s;
    s.addRect({0, 0, 0, 50}, 0xFF000000);
    s.addRect({nan, 0, 10, 10}, 0xFF000000);
    s.addPath({{Op::MoveTo, 5, 5}}, 0xFF000000);
    s.addPath({{Op::MoveTo, 0, 0}, {Op::LineTo, 10, 10}}, 0xFF000000); // a fill of no area
    EXPECT_TRUE(s.localBounds().isEmpty());
    expectHits(s, {{0, 0, false}, {5, 5, false}, {nan, nan, false}});
    s.addRect({0, 0, 10, 10}, 0x00000000); // a fully transparent fill is still a hit area
    expectHits(s, {{5, 5, true}});
    s.clear();
    expectHits(s, {{5, 5, false}});
}

TEST(BitmapHit, OnlyOpaquePixelsAndNeverOutsideOrOnABrokenImage)
{
    auto img = std::make_shared<ImageData>();
    img->width = 3;
    img->height = 2;
    img->pixels = {0x00000000, 0x01000000, 0xFFFFFFFF, 0, 0, 0x80000000};
    Bitmap b(img);
    EXPECT_EQ(b.localBounds(), (Rect{0, 0, 3, 2}));
    expectHits(b, {{0.5, 0.5, false},
                   {1.5, 0.5, true},
                   {2.9, 0.1, true},
                   {2.5, 1.5, true},
                   {3, 0, false},
                   {-0.1, 0, false},
                   {1, 2, false}});

    auto broken = std::make_shared<ImageData>();
    broken->width = 100;
    broken->height = 100;
    broken->pixels = {0xFFFFFFFF}; // far fewer pixels than it claims
    Bitmap bad(broken);
    expectHits(bad, {{0, 0, false}, {50, 50, false}});
    Bitmap none;
    EXPECT_TRUE(none.localBounds().isEmpty());
    expectHits(none, {{0, 0, false}});
}

} // namespace
} // namespace rt
