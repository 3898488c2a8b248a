// Shape rasters kept between antialiased frames: they must look like direct drawing, follow
// every change of a shape, and go away with the shapes.

#include "render_fixtures.h"
#include "runtime/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace rt {
namespace {

using testing::container;
using testing::ellipseShape;

// Every picture here is a 120 x 90 frame on white, drawn by a renderer that keeps shape rasters
// and, for comparison, by one that doesn't. The caching renderer lives through a whole test, so
// what it kept from earlier frames affects later ones and the order of draws and scene changes
// matters. Pixel comparisons catch stale or misplaced rasters, while the raster count shows
// whether they were reused, added or dropped.
ImageData frame(Renderer& r, const DisplayObject& root) { return r.renderToImage(root, 120, 90, 0xFFFFFFFF); }

// Largest difference of any channel of any pixel.
int maxDifference(const ImageData& a, const ImageData& b)
{
    int worst = 0;
    // The shifts 0, 8, 16 and 24 take in alpha as well as the colours. Both images must have the
    // same size, as only the first one's pixel count bounds the loop.
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        for (int shift = 0; shift < 32; shift += 8)
            worst = std::max(worst, std::abs(int((a.pixels[i] >> shift) & 0xFF) - int((b.pixels[i] >> shift) & 0xFF)));
    return worst;
}

struct Scene {
    std::shared_ptr<DisplayObjectContainer> root = container();
    std::shared_ptr<Shape> ellipse = ellipseShape({0, 0, 40, 25}, 0xFF3366FF);
    std::shared_ptr<Shape> rounded = std::make_shared<Shape>();
    Scene()
    {
        ellipse->setX(10.3);
        ellipse->setY(5.6);
        rounded->addRect({0, 0, 30, 30}, 0xFFFF6600, 8);
        rounded->addEllipse({5, 5, 20, 20}, 0x80000000);
        rounded->setX(60);
        rounded->setY(40);
        rounded->setRotation(20);
        rounded->setAlpha(0.7);
        root->addChild(ellipse);
        root->addChild(rounded);
        root->addChild(testing::rectShape({0, 80, 120, 10}, 0xFF00AA00));
    }
};

class ShapeRasters : public ::testing::Test {
protected:
    Scene scene;
    Renderer cached{RenderOptions{.antialias = true, .cacheShapes = true}};
    Renderer direct{RenderOptions{.antialias = true, .cacheShapes = false}};

    // Each call also draws one more frame with the caching renderer, so it both checks the kept
    // rasters and updates them. Up to 2 levels per channel are allowed for rounding.
    void expectSameAsDirect(const char* what)
    {
        EXPECT_LE(maxDifference(frame(cached, *scene.root), frame(direct, *scene.root)), 2) << what;
    }
};

TEST_F(ShapeRasters, CachedFramesLookLikeDirectDrawing)
{
    expectSameAsDirect("first frame");
    // With nothing changed since the first frame, this one can be drawn from the rasters kept
    // then.
    expectSameAsDirect("second frame");
    EXPECT_EQ(cached.cachedShapeRasters(), 2u); // the plain rectangle needs none
    EXPECT_EQ(direct.cachedShapeRasters(), 0u);
}

TEST_F(ShapeRasters, MovingByWholePixelsReusesTheRaster)
{
    const ImageData before = frame(cached, *scene.root);
    // From 10.3 to 17.3 the fraction of a pixel stays the same, so the kept raster still fits; the
    // count of 2 below shows that no new one was made.
    scene.ellipse->setX(scene.ellipse->x() + 7);
    const ImageData after = frame(cached, *scene.root);
    EXPECT_EQ(cached.cachedShapeRasters(), 2u);
    // The ellipse's pixels moved 7 to the right unchanged.
    for (int y = 5; y < 32; ++y)
        for (int x = 10; x < 51; ++x)
            ASSERT_EQ(after.pixel(x + 7, y), before.pixel(x, y)) << x << "," << y;
    expectSameAsDirect("after the move");
}

TEST_F(ShapeRasters, AShapeLoopingThroughAFewScalesKeepsARasterForEach)
{
    // Each scale comes back after two frames at other scales, so a raster must outlive at least
    // two frames without use.
    for (int loop = 0; loop < 3; ++loop)
        for (double scale : {1.0, 1.25, 1.5}) {
            scene.ellipse->setScaleX(scale);
            expectSameAsDirect("a looping scale");
        }
    EXPECT_EQ(cached.cachedShapeRasters(), 4u); // three of the ellipse, one of the rounded box
}

TEST_F(ShapeRasters, EveryChangeOfAShapeShows)
{
    // Fills the cache first, so that each change below meets a raster that has gone out of date.
    frame(cached, *scene.root);
    scene.ellipse->setX(10.8); // a new fraction of a pixel
    expectSameAsDirect("sub-pixel move");
    scene.ellipse->setScaleX(1.5);
    expectSameAsDirect("scale");
    scene.rounded->setRotation(45);
    expectSameAsDirect("rotation");
    scene.ellipse->clear();
    scene.ellipse->addEllipse({0, 0, 40, 25}, 0xFFFF0000); // same geometry, new colour
    expectSameAsDirect("colour");
    // The new item reaches down to 40 where the ellipse ends at 25, so a raster sized for the old
    // bounds would cut it off.
    scene.ellipse->addRect({30, 0, 10, 40}, 0xFF000000, 3);
    expectSameAsDirect("added item");
    scene.rounded->setAlpha(0.3);
    expectSameAsDirect("alpha");
}

TEST_F(ShapeRasters, RastersOfShapesNoLongerDrawnAreDropped)
{
    frame(cached, *scene.root);
    scene.root->removeChild(scene.rounded);
    scene.ellipse->setVisible(false);
    // Unused rasters may stay for a few frames, as the looping scales need, but must be gone
    // within these 12. Removed and hidden shapes both count as unused.
    for (int i = 0; i < 12; ++i)
        frame(cached, *scene.root);
    EXPECT_EQ(cached.cachedShapeRasters(), 0u);
}

TEST_F(ShapeRasters, ExactDrawingNeverUsesRasters)
{
    // Caching is asked for here, yet turning antialiasing off takes precedence.
    Renderer exact{RenderOptions{.antialias = false, .cacheShapes = true}};
    frame(exact, *scene.root);
    EXPECT_EQ(exact.cachedShapeRasters(), 0u);
}

} // namespace
} // namespace rt
