// One pixel-exact hit test of a dragged tile against a letter box, at the size the drag games
// have on a 2340 x 1080 phone (appScale 1.44): a 50-unit rounded tile with its tone mark at
// scale 1.59 against a 36 x 60 box with its letter at 1.44. The drag games run one such test
// per box and frame while a tile is dragged near its box, so a test should stay well inside a
// frame's budget (41 ms at 24 frames a second); aim for under 0.2 ms.

#include "games/PixelHitTest.h"

#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Board {
    rt::Runtime runtime;
    std::shared_ptr<rt::DisplayObjectContainer> root = std::make_shared<rt::DisplayObjectContainer>();
    std::shared_ptr<rt::DisplayObjectContainer> tile = std::make_shared<rt::DisplayObjectContainer>();
    std::shared_ptr<rt::DisplayObjectContainer> box = std::make_shared<rt::DisplayObjectContainer>();

    Board()
    {
        root->markPackageRoot(true);
        runtime.stage()->addChild(root);
        auto tileArt = std::make_shared<rt::Shape>();
        tileArt->addRect({0, 0, 50, 50}, 0xFF3366CC, 10);
        auto mark = std::make_shared<rt::TextField>();
        mark->setText("\u02CA");
        mark->setBox(50, 50);
        mark->setFontSize(36);
        tile->addChild(tileArt);
        tile->addChild(mark);
        tile->setScaleX(1.59);
        tile->setScaleY(1.59);

        auto boxArt = std::make_shared<rt::Shape>();
        boxArt->addRect({0, 0, 36, 60}, 0xFFCC6633, 6);
        auto letter = std::make_shared<rt::TextField>();
        letter->setText("u");
        letter->setBox(36, 60);
        box->addChild(boxArt);
        box->addChild(letter);
        box->setScaleX(1.44);
        box->setScaleY(1.44);
        box->setX(655.9 * 1.754);
        box->setY(543.4 * 1.44);
        root->addChild(box);
        root->addChild(tile);
    }
    // The tile's top-left corner at an offset from the box's.
    void place(double dx, double dy)
    {
        tile->setX(box->x() + dx);
        tile->setY(box->y() + dy);
    }
};

void run(benchmark::State& state, double dx, double dy, bool expected)
{
    Board board;
    board.place(dx, dy);
    std::vector<HitTestLevel> levels;
    if (BitmapHitTestPlus::complexHitTestObject(*board.tile, *board.box, &levels) != expected)
        state.SkipWithError("unexpected answer");
    for (auto _ : state)
        benchmark::DoNotOptimize(BitmapHitTestPlus::complexHitTestObject(*board.tile, *board.box));
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["hits1"] = levels.empty() ? 0 : levels[0].hits;
}

// The tile lies on the box: many shared pixels at the first level.
void BM_TileOnItsBox(benchmark::State& state) { run(state, -10, 20, true); }
// The tile's top edge grazes the box's bottom corner: a few shared pixels, looked at again closer.
void BM_TileGrazingTheBox(benchmark::State& state) { run(state, -55, 84, true); }
// Bounding boxes overlap at the rounded corners only; no pixel is shared.
void BM_TileNearTheBox(benchmark::State& state) { run(state, 48, 82, false); }
// Far apart: answered from the bounding boxes, no bitmap made.
void BM_TileFarFromTheBox(benchmark::State& state) { run(state, 400, 0, false); }

BENCHMARK(BM_TileOnItsBox);
BENCHMARK(BM_TileGrazingTheBox);
BENCHMARK(BM_TileNearTheBox);
BENCHMARK(BM_TileFarFromTheBox);

} // namespace
