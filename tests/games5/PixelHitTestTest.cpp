// The pixel-exact hit test on shapes drawn by the runtime's bitmaps: the start rectangle and the
// sampling scales, the levels with their solidifying step and refinement, and answers that follow
// the painted pixels rather than the bounding boxes.

#include "games/PixelHitTest.h"

#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Items = std::vector<rt::Rect>;

class PixelHitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = std::make_shared<rt::DisplayObjectContainer>();
        root_->markPackageRoot(true);
        runtime_.stage()->addChild(root_);
    }

    // A shape at (x, y) made of rectangles in its own space, in one colour (alpha included).
    std::shared_ptr<rt::Shape> shape(double x, double y, const Items& rects, std::uint32_t colour = 0xFF336699,
                                     bool onBoard = true)
    {
        auto s = std::make_shared<rt::Shape>();
        for (const rt::Rect& r : rects)
            s->addRect(r, colour);
        s->setX(x);
        s->setY(y);
        if (onBoard)
            root_->addChild(s);
        return s;
    }

    bool hits(const rt::DisplayObject& a, const rt::DisplayObject& b)
    {
        levels_.clear();
        return BitmapHitTestPlus::complexHitTestObject(a, b, &levels_);
    }

    // One level run straight, from the given scales and working rectangle.
    rt::Rect level(const rt::DisplayObject& a, const rt::DisplayObject& b, double sx, double sy, rt::Rect working,
                   int w = 20, int h = 20)
    {
        levels_.clear();
        rt::Rect scratch;
        return BitmapHitTestPlus::complexIntersectionRectangle(a, b, sx, sy, {0, 0},
                                                               rt::ColorTransform::tint(0xFF00000F), working, scratch,
                                                               w, h, &levels_);
    }

    rt::Runtime runtime_;
    std::shared_ptr<rt::DisplayObjectContainer> root_;
    std::vector<HitTestLevel> levels_;
};

TEST_F(PixelHitTest, StartRectangleIsTheOverlapOfTheBoundsOrEmpty)
{
    auto a = shape(10, 20, {{0, 0, 100, 50}});
    auto b = shape(60, 40, {{0, 0, 80, 80}});
    EXPECT_EQ(BitmapHitTestPlus::intersectionRectangle(*a, *b), (rt::Rect{60, 40, 50, 30}));
    EXPECT_EQ(BitmapHitTestPlus::intersectionRectangle(*b, *a), (rt::Rect{60, 40, 50, 30}));

    auto apart = shape(500, 500, {{0, 0, 10, 10}});
    EXPECT_EQ(BitmapHitTestPlus::intersectionRectangle(*a, *apart), rt::Rect{});
    EXPECT_FALSE(hits(*a, *apart));
    EXPECT_TRUE(levels_.empty()) << "no bitmap is made when the boxes do not meet";

    auto loose = shape(10, 20, {{0, 0, 100, 50}}, 0xFF336699, false);
    EXPECT_EQ(BitmapHitTestPlus::intersectionRectangle(*a, *loose), rt::Rect{});
    EXPECT_FALSE(hits(*loose, *a)) << "an object on no display list never hits, even over an object of the same place";
    EXPECT_TRUE(levels_.empty());
}

TEST_F(PixelHitTest, SamplingScalesComeFromTheSmallerWidthAndHeightAndNeverFallBelowOne)
{
    struct Case {
        rt::Rect first, second;
        double sx, sy;
    };
    const Case cases[] = {
        {{0, 0, 200, 100}, {50, 50, 80, 60}, 4, 3},
        {{0, 0, 15, 12}, {5, 5, 300, 300}, 1, 1},
        {{0, 0, 10, 100}, {0, 0, 300, 300}, 1, 5},
        {{0, 0, 30, 90}, {0, 0, 60, 45}, 1.5, 2.25},
    };
    for (const Case& c : cases) {
        root_->removeChildren();
        auto a = shape(c.first.x, c.first.y, {{0, 0, c.first.width, c.first.height}});
        auto b = shape(c.second.x, c.second.y, {{0, 0, c.second.width, c.second.height}});
        EXPECT_TRUE(hits(*a, *b));
        ASSERT_FALSE(levels_.empty());
        EXPECT_DOUBLE_EQ(levels_[0].sx, c.sx);
        EXPECT_DOUBLE_EQ(levels_[0].sy, c.sy);
        EXPECT_EQ(levels_[0].w, 20);
        EXPECT_EQ(levels_[0].h, 20);
    }
}

TEST_F(PixelHitTest, InterlockingLShapesHitOnlyWhenTheirPixelsMeet)
{
    // An L standing on its foot and an upside-down L hooked into it, 2 units apart.
    auto foot = shape(0, 0, {{0, 0, 20, 100}, {0, 80, 100, 20}});
    auto hook = shape(22, 0, {{0, 0, 100, 20}, {80, 0, 20, 78}});
    ASSERT_TRUE(foot->hitTestObject(*hook)) << "the boxes overlap";
    EXPECT_FALSE(hits(*foot, *hook));
    EXPECT_FALSE(levels_.empty());
    EXPECT_FALSE(hits(*hook, *foot));

    hook->setX(10);
    hook->setY(12);
    EXPECT_TRUE(hits(*foot, *hook));
    EXPECT_TRUE(hits(*hook, *foot));
    // The same objects in the same places give the same answer every time.
    EXPECT_TRUE(hits(*foot, *hook));
}

TEST_F(PixelHitTest, ASmallTileOverALargeBoxIsTestedOnceAtFullResolution)
{
    // The box has a 30-unit hole; the tile is 12 x 12.
    auto box = shape(0, 0, {{0, 0, 200, 100}, {0, 130, 200, 70}});
    auto tile = shape(50, 110, {{0, 0, 12, 12}});
    EXPECT_FALSE(hits(*tile, *box)) << "in the hole";
    ASSERT_EQ(levels_.size(), 1u);
    EXPECT_DOUBLE_EQ(levels_[0].sx, 1);
    EXPECT_DOUBLE_EQ(levels_[0].sy, 1);
    EXPECT_FALSE(levels_[0].solidified);

    tile->setY(95);
    EXPECT_TRUE(hits(*tile, *box));
    ASSERT_EQ(levels_.size(), 1u) << "no refinement at full resolution";
    EXPECT_EQ(levels_[0].hits, 12u * 5u);
}

TEST_F(PixelHitTest, TheFirstObjectIsSolidifiedOnlyWhenBothScalesAreAboveOne)
{
    // Two faint shapes: drawn as they are, two alphas of 0x66 add up to less than opaque.
    const std::uint32_t faint = 0x66336699;
    struct Case {
        const char* what;
        rt::Rect size; // of both shapes, which overlap wholly
        bool solidified;
        bool hit;
    };
    const Case cases[] = {
        {"both scales above one", {0, 0, 100, 100}, true, true},
        {"full resolution", {0, 0, 15, 15}, false, false},
        {"one scale at one", {0, 0, 10, 100}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root_->removeChildren();
        auto a = shape(0, 0, {c.size}, faint);
        auto b = shape(0, 0, {c.size}, faint);
        EXPECT_EQ(hits(*a, *b), c.hit);
        ASSERT_FALSE(levels_.empty());
        EXPECT_EQ(levels_[0].solidified, c.solidified);
    }
}

TEST_F(PixelHitTest, OneScaleAboveOneStillRefines)
{
    // 10 x 100 against a large box that covers its last 4 x 10 units: sx = 1, sy = 5, 8 hits.
    auto thin = shape(0, 0, {{0, 0, 10, 100}});
    auto big = shape(6, 90, {{0, 0, 300, 300}});
    EXPECT_TRUE(hits(*thin, *big));
    ASSERT_EQ(levels_.size(), 2u);
    EXPECT_FALSE(levels_[0].solidified);
    EXPECT_EQ(levels_[0].hits, 8u);
    EXPECT_DOUBLE_EQ(levels_[1].sx, 1);
    EXPECT_DOUBLE_EQ(levels_[1].sy, 1);
    EXPECT_EQ(levels_[1].hits, 40u);
}

TEST_F(PixelHitTest, TwelveHitsAtScaleFourRefineAndThirteenDoNot)
{
    auto full = shape(0, 0, {{0, 0, 80, 80}});
    // 12 x 16 units cover the centres of 3 x 4 coarse pixels; a 4 x 4 square adds one more.
    auto twelve = shape(0, 0, {{0, 0, 12, 16}});
    rt::Rect box = level(*full, *twelve, 4, 4, {0, 0, 80, 80});
    ASSERT_EQ(levels_.size(), 2u);
    EXPECT_EQ(levels_[0].hits, 12u);
    EXPECT_EQ(levels_[1].rect, (rt::Rect{0, 0, 12, 16}));
    EXPECT_EQ(box, (rt::Rect{0, 0, 12, 16})) << "the box of the deepest level, in its pixels";

    root_->removeChild(twelve);
    auto thirteen = shape(0, 0, {{0, 0, 12, 16}, {40, 40, 4, 4}});
    box = level(*full, *thirteen, 4, 4, {0, 0, 80, 80});
    ASSERT_EQ(levels_.size(), 1u);
    EXPECT_EQ(levels_[0].hits, 13u);
    EXPECT_EQ(box, (rt::Rect{0, 0, 11, 11}));
}

TEST_F(PixelHitTest, ARefinementThatLosesTheHitsAnswersFalse)
{
    // A vertical and a horizontal sliver 0.8 units thick cross on the centre of coarse pixel
    // (0, 0); at full resolution their crossing spreads over four pixels, in none of which the
    // two cover a whole pixel together.
    auto across = shape(0, 0, {{1.6, 0, 0.8, 80}});
    auto lower = shape(0, 0, {{0, 1.6, 80, 0.8}});
    const rt::Rect box = level(*across, *lower, 4, 4, {0, 0, 80, 80});
    ASSERT_EQ(levels_.size(), 2u);
    EXPECT_EQ(levels_[0].hits, 1u);
    EXPECT_EQ(levels_[1].hits, 0u);
    EXPECT_EQ(box.width, 0) << "whatever the coarse level found";
}

TEST_F(PixelHitTest, HitsAcrossTheWholeWidthDoubleTheNextBitmap)
{
    // sx = 4, sy = 10: a band 10 units high gives 20 hits in one row, within (4 + 10) x 1.5.
    auto full = shape(0, 0, {{0, 0, 80, 200}});
    auto band = shape(0, 0, {{0, 0, 80, 10}});
    const rt::Rect box = level(*full, *band, 4, 10, {0, 0, 80, 200});
    ASSERT_EQ(levels_.size(), 2u);
    EXPECT_EQ(levels_[0].hits, 20u);
    EXPECT_EQ(levels_[1].w, 40);
    EXPECT_DOUBLE_EQ(levels_[1].sx, 2);
    EXPECT_DOUBLE_EQ(levels_[1].sy, 1);
    EXPECT_FALSE(levels_[1].solidified);
    EXPECT_GT(box.width, 0);
}

TEST_F(PixelHitTest, AFullResolutionLevelSeesTheWholeNarrowedRectangle)
{
    // At sx = sy = 2.5 two coarse hits, 11 pixels apart, narrow the rectangle to 30 x 2.5 units.
    // The second one lies in the last 10 units, which a 20-pixel bitmap at one unit per pixel
    // would leave out.
    auto full = shape(0, 0, {{0, 0, 100, 100}});
    auto specks = shape(0, 0, {{0, 0, 2.5, 2.5}, {27.5, 0, 2.5, 2.5}});
    const rt::Rect box = level(*full, *specks, 2.5, 2.5, {0, 0, 50, 50});
    ASSERT_EQ(levels_.size(), 2u);
    EXPECT_EQ(levels_[0].hits, 2u);
    EXPECT_EQ(levels_[1].rect, (rt::Rect{0, 0, 30, 2.5}));
    EXPECT_EQ(levels_[1].w, 30);
    EXPECT_EQ(levels_[1].h, 3);
    EXPECT_EQ(levels_[1].hits, 18u); // 3 x 3 pixels under each speck, its half pixels included
    EXPECT_EQ(box, (rt::Rect{0, 0, 30, 3}));
}

TEST_F(PixelHitTest, ObjectsOfZeroSizeNeverHit)
{
    auto box = shape(0, 0, {{0, 0, 100, 100}});
    auto flat = shape(10, 10, {{0, 0, 0, 50}});
    auto empty = std::make_shared<rt::DisplayObjectContainer>();
    root_->addChild(empty);
    empty->setX(20);
    empty->setY(20);
    EXPECT_FALSE(hits(*box, *flat));
    EXPECT_FALSE(hits(*empty, *box));
    auto squashed = shape(10, 10, {{0, 0, 40, 40}});
    squashed->setScaleY(0);
    EXPECT_FALSE(hits(*squashed, *box));
}

TEST_F(PixelHitTest, DrawMatrixMapsTheLevelOriginToZeroAndDividesByTheScales)
{
    auto s = shape(30, 40, {{0, 0, 10, 10}});
    s->setScaleX(2);
    s->setScaleY(3);
    const rt::Matrix m = BitmapHitTestPlus::getDrawMatrix(*s, {10, 20, 5, 5}, 4, 5);
    EXPECT_EQ(m, (rt::Matrix{0.5, 0, 0, 0.6, 5, 4}));
}

TEST_F(PixelHitTest, ATurnedTileIsTestedWhereItShows)
{
    // A 60 x 60 square turned 45 degrees about its centre (100, 100): a diamond whose box
    // reaches from 57.6 to 142.4, with empty corners.
    auto holder = std::make_shared<rt::DisplayObjectContainer>();
    root_->addChild(holder);
    holder->setX(100);
    holder->setY(100);
    holder->setRotation(45);
    auto diamond = std::make_shared<rt::Shape>();
    diamond->addRect({-30, -30, 60, 60}, 0xFF336699);
    holder->addChild(diamond);

    // 60 x 60 up to (70, 70): sampled at three units a pixel.
    auto corner = shape(10, 10, {{0, 0, 60, 60}});
    EXPECT_FALSE(hits(*diamond, *corner)) << "only the diamond's empty box corner is there";
    ASSERT_FALSE(levels_.empty());
    EXPECT_DOUBLE_EQ(levels_[0].sx, 3);
    EXPECT_FALSE(hits(*corner, *diamond));
    corner->setX(50);
    corner->setY(50);
    EXPECT_TRUE(hits(*diamond, *corner));
}

} // namespace

namespace {

class PixelHitCoverage : public PixelHitTest {};

TEST_F(PixelHitCoverage, AnOverlapThinnerThanASamplingPixelCounts)
{
    // Two 400 x 400 squares sharing a 400 x 10 strip, sampled at 20 units a pixel.
    for (double overlap : {10.0, 3.0, 1.0, 0.25}) {
        SCOPED_TRACE(overlap);
        root_->removeChildren();
        auto upper = shape(0, 0, {{0, 0, 400, 400}});
        auto lower = shape(0, 400 - overlap, {{0, 0, 400, 400}});
        EXPECT_TRUE(hits(*upper, *lower));
        ASSERT_FALSE(levels_.empty());
        EXPECT_DOUBLE_EQ(levels_[0].sx, 20);
        EXPECT_TRUE(hits(*lower, *upper));
    }
}

TEST_F(PixelHitCoverage, SeparatedShapesNeverHit)
{
    // A block hanging into a cup, a gap from both walls along 350 units: at 20 units a pixel
    // the gaps share pixels with both, which coverage alone would take for overlap.
    for (double gap : {2.0, 0.5}) {
        for (double shift : {0.0, 5.0, 12.5}) {
            SCOPED_TRACE("gap " + std::to_string(gap) + ", shift " + std::to_string(shift));
            root_->removeChildren();
            auto cup = shape(shift, 0, {{0, 0, 50, 400}, {0, 350, 400, 50}, {350, 0, 50, 400}});
            auto block = shape(shift, 0, {{0, -50, 400, 40}, {50 + gap, -10, 300 - 2 * gap, 360 - gap}});
            EXPECT_FALSE(hits(*cup, *block));
            EXPECT_FALSE(hits(*block, *cup));
        }
    }
    // Pushed a quarter unit into the walls, it hits.
    root_->removeChildren();
    auto cup = shape(0, 0, {{0, 0, 50, 400}, {0, 350, 400, 50}, {350, 0, 50, 400}});
    auto block = shape(0, 0, {{0, -50, 400, 40}, {49.75, -10, 300.5, 360}});
    EXPECT_TRUE(hits(*cup, *block));
    EXPECT_TRUE(hits(*block, *cup));
}

} // namespace
