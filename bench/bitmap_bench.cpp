// The offscreen-bitmap work of one hit-test level: a 20 x 20 tinted draw, a threshold and the
// bounds of one colour; and a whole level with both objects drawn.

#include "runtime/render/BitmapData.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::shared_ptr<rt::DisplayObjectContainer> tile(double x)
{
    // A tile as the drag games have it: a rounded box with an ellipse on it.
    auto root = std::make_shared<rt::DisplayObjectContainer>();
    auto s = std::make_shared<rt::Shape>();
    s->addRect({0, 0, 120, 120}, 0xFFFFCC00, 16);
    s->addEllipse({20, 20, 80, 80}, 0xFF3366FF);
    root->addChild(s);
    root->setX(x);
    return root;
}

// Six root units per bitmap pixel, as for objects about 120 units across.
const rt::Matrix kDraw{1.0 / 6, 0, 0, 1.0 / 6, 0, 0};

void BM_DrawThresholdBounds20(benchmark::State& state)
{
    auto obj = tile(0);
    const auto tint = rt::ColorTransform::tint(0x00000F);
    for (auto _ : state) {
        rt::BitmapData bmp(20, 20, true, 0);
        bmp.draw(*obj, kDraw, tint);
        benchmark::DoNotOptimize(bmp.threshold(">", 0xFF00000F, 0xFFFF0000));
        benchmark::DoNotOptimize(bmp.colorBounds(0xFFFFFFFF, 0xFFFF0000));
    }
}

void BM_HitLevel20(benchmark::State& state)
{
    auto first = tile(0), second = tile(60);
    const auto tint = rt::ColorTransform::tint(0x00000F);
    const rt::Matrix second_m{1.0 / 6, 0, 0, 1.0 / 6, 10, 0};
    for (auto _ : state) {
        rt::BitmapData bmp(20, 20, true, 0);
        bmp.draw(*first, kDraw, tint);
        bmp.threshold(">", 0, 0xFF00000F);
        bmp.draw(*second, second_m, tint, rt::BlendMode::Add);
        benchmark::DoNotOptimize(bmp.threshold(">", 0xFF00000F, 0xFFFF0000));
        benchmark::DoNotOptimize(bmp.colorBounds(0xFFFFFFFF, 0xFFFF0000));
    }
}

} // namespace

BENCHMARK(BM_DrawThresholdBounds20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HitLevel20)->Unit(benchmark::kMicrosecond);
