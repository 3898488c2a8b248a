// The pixel hit test on the tiles and boxes of lesson 16's game packages: a tile pushed towards
// a box a quarter unit at a time, from the side and from below, counts as on it within about a
// unit of their painted faces meeting (the tile's faint shadow, which leads its bounds, is
// painted too), and never while a gap is left between them.

#include "CourseFixture.h"

#include "games/PixelHitTest.h"
#include "runtime/scene/Runtime.h"

namespace coursetest {
namespace {

TEST(DropOnBoxTest, LessonSixteensTilesMeetTheirBoxesAtTheFaces)
{
    for (const char* file : {"mc16/game1.zip", "mc16/game2.zip"}) {
        SCOPED_TRACE(file);
        rt::Runtime runtime;
        std::string error;
        Opened board = open(file, error);
        ASSERT_TRUE(board.root) << error;
        runtime.stage()->addChild(board.root);
        auto tile = child(*board.root, "a1");
        auto box = child(*board.root, "b1");
        ASSERT_TRUE(tile && box);
        auto tileFace = child(*tile, "face");
        auto boxFace = child(*box, "face");
        ASSERT_TRUE(tileFace && boxFace);

        struct Way {
            const char* what;
            bool sideways;
        };
        for (const Way way : {Way{"from the left", true}, Way{"from below", false}}) {
            SCOPED_TRACE(way.what);
            const rt::Rect b = boxFace->stageBounds();
            const rt::Rect t0 = tileFace->stageBounds();
            // Centred on the box across the way it moves; 3 units short of touching.
            if (way.sideways) {
                tile->setY(tile->y() + (b.y + b.height / 2) - (t0.y + t0.height / 2));
                tile->setX(tile->x() + (b.x - 3) - t0.right());
            } else {
                tile->setX(tile->x() + (b.x + b.width / 2) - (t0.x + t0.width / 2));
                tile->setY(tile->y() + (b.bottom() + 3) - t0.y);
            }
            double overlapAtHit = -100;
            for (int step = 0; step < 40; ++step) {
                const rt::Rect t = tileFace->stageBounds();
                const double overlap = way.sideways ? t.right() - b.x : b.bottom() - t.y;
                if (BitmapHitTestPlus::complexHitTestObject(*tile, *box)) {
                    overlapAtHit = overlap;
                    break;
                }
                if (way.sideways)
                    tile->setX(tile->x() + 0.25);
                else
                    tile->setY(tile->y() - 0.25);
            }
            EXPECT_GT(overlapAtHit, -0.5) << "a hit with a gap between the faces";
            EXPECT_LT(overlapAtHit, 1.3) << "the faces overlapped long before the hit";
        }
    }
}

} // namespace
} // namespace coursetest
