// Redrawing a frame in parts: whatever areas a frame is cut into, the parts drawn one by one
// give the pixels of a whole redraw, antialiased edges that a cut runs through included.

#include "render_fixtures.h"

#include "runtime/render/Renderer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace rt {
namespace {

using testing::container;
using testing::ellipseShape;
using testing::rectShape;

constexpr int kW = 240, kH = 180;

PathCommand op(PathCommand::Op o, double x1, double y1, double x2 = 0, double y2 = 0, double x3 = 0, double y3 = 0)
{
    return {o, x1, y1, x2, y2, x3, y3};
}

// Curves of every slope, a nearly flat edge, a stroke, text, a faded group and a filtered glow,
// all at fractions of a pixel so that no edge lies on a pixel's border.
std::shared_ptr<Stage> scene(bool backdrop)
{
    using Op = PathCommand::Op;
    auto stage = std::make_shared<Stage>();
    stage->setStageSize(kW, kH);
    stage->addChild(rectShape({0, 0, kW, kH}, 0xFF406080));
    if (backdrop) // larger than the frame: every area is drawn across the whole width
        stage->addChild(ellipseShape({-30.3, -20.7, 290.6, 230.2}, 0xFFE0C070));
    auto blob = std::make_shared<Shape>();
    blob->addPath({op(Op::MoveTo, 10.3, 150.2), op(Op::CubicTo, 40.7, 20.1, 120.4, 190.6, 200.9, 30.3),
                   op(Op::QuadTo, 230.1, 90.8, 150.5, 170.4), op(Op::LineTo, 12.6, 158.9), op(Op::Close, 0, 0)},
                  0xFF2A8C3F);
    stage->addChild(blob);
    auto flat = std::make_shared<Shape>();
    flat->addPath({op(Op::MoveTo, 3.4, 60.2), op(Op::LineTo, 236.8, 66.9), op(Op::LineTo, 236.8, 70.1),
                   op(Op::LineTo, 3.4, 61.3), op(Op::Close, 0, 0)},
                  0xFF101010);
    stage->addChild(flat);
    auto ring = std::make_shared<Shape>();
    ring->addPath({op(Op::MoveTo, 60.5, 100.5), op(Op::CubicTo, 60.5, 40.2, 180.3, 40.2, 180.3, 100.5),
                   op(Op::CubicTo, 180.3, 160.8, 60.5, 160.8, 60.5, 100.5)},
                  0xFFFFFFFF, 3.3);
    stage->addChild(ring);
    auto card = std::make_shared<Shape>();
    card->addRect({0, 0, 70.4, 40.2}, 0xFFB03050, 12.5);
    card->setX(95.3);
    card->setY(20.6);
    card->setRotation(17);
    stage->addChild(card);
    stage->addChild(rectShape({150.3, 5.6, 60.2, 30.7}, 0xFF8040C0));
    auto picture = std::make_shared<ImageData>();
    picture->width = 16;
    picture->height = 12;
    for (int i = 0; i < 16 * 12; ++i)
        picture->pixels.push_back(i % 3 ? 0xFF20A040u + std::uint32_t(i) * 0x010203u : 0x80FFFFFFu);
    for (double scale : {1.0, 2.37, 3.1}) {
        auto b = std::make_shared<Bitmap>();
        b->setImage(picture);
        b->setScaleX(scale);
        b->setScaleY(scale);
        b->setX(scale == 1 ? 200 : scale < 3 ? 170.6 : 30.3);
        b->setY(scale == 1 ? 150 : scale < 3 ? 110.2 : 20.8);
        b->setRotation(scale < 3 ? 0 : 28);
        stage->addChild(b);
    }
    auto label = std::make_shared<TextField>();
    label->setText("bā mā lǜ 你好");
    label->setBox(150, 40);
    label->setX(40.4);
    label->setY(120.7);
    stage->addChild(label);
    auto big = std::make_shared<TextField>();
    big->setText("学拼音！");
    big->setFontSize(64);
    big->setColor(0xFFFFFFFF);
    big->setBox(230, 90);
    big->setX(6.9);
    big->setY(74.9);
    stage->addChild(big);
    auto faded = container();
    faded->addChild(ellipseShape({0, 0, 50.3, 50.3}, 0xFF00A0FF));
    faded->addChild(ellipseShape({25.1, 10.2, 50.3, 50.3}, 0xFFFF4000));
    faded->setAlpha(0.55);
    faded->setX(150.2);
    faded->setY(95.6);
    stage->addChild(faded);
    auto glow = ellipseShape({0, 0, 60.7, 44.9}, 0xFFFFFF00);
    ColorMatrixFilter soft; // identity, half the alpha plus a lift of red
    soft.matrix[4] = 40;
    soft.matrix[18] = 0.6;
    glow->setFilters({soft});
    glow->setX(20.8);
    glow->setY(10.3);
    stage->addChild(glow);
    return stage;
}

// Areas of w x h tiling the frame, the first row and column cut short by (dx, dy).
std::vector<Rect> tiles(int w, int h, int dx, int dy, int frameW, int frameH)
{
    std::vector<Rect> out;
    for (int y = dy - h; y < frameH; y += h)
        for (int x = dx - w; x < frameW; x += w) {
            const Rect r = Rect{double(x), double(y), double(w), double(h)}.intersected(
                {0, 0, double(frameW), double(frameH)});
            if (!r.isEmpty())
                out.push_back(r);
        }
    return out;
}

struct Cut {
    const char* name;
    double scale;     // a window scaled to fit the display passes its scale in the base matrix
    bool cacheShapes; // false: every curve is scan-converted under the area's clip
    bool backdrop;
    int w, h, dx, dy;
};

void PrintTo(const Cut& c, std::ostream* os) { *os << c.name; }

class RedrawInAreas : public ::testing::TestWithParam<Cut> {};

TEST_P(RedrawInAreas, PartsDrawnOneByOneEqualAWholeRedraw)
{
    const Cut& c = GetParam();
    const auto stage = scene(c.backdrop);
    const int fw = int(kW * c.scale), fh = int(kH * c.scale);
    const Matrix base = Matrix::scaling(c.scale, c.scale) * stage->concatenatedMatrix();
    Renderer whole({true, c.cacheShapes}), parts({true, c.cacheShapes});
    ImageData expected;
    expected.width = fw;
    expected.height = fh;
    expected.pixels.assign(std::size_t(fw) * std::size_t(fh), 0xFFFFFFFFu);
    whole.redraw(*stage, expected, base, 0xFFFFFFFF, {{0, 0, double(fw), double(fh)}});
    ImageData canvas = expected;
    std::fill(canvas.pixels.begin(), canvas.pixels.end(), 0xFF00FF00u);
    const auto areas = tiles(c.w, c.h, c.dx, c.dy, fw, fh);
    parts.redraw(*stage, canvas, base, 0xFFFFFFFF, areas);

    int differing = 0;
    std::ostringstream first;
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
            if (canvas.pixel(x, y) != expected.pixel(x, y) && differing++ == 0)
                first << " the first at (" << x << ", " << y << "): " << std::hex << canvas.pixel(x, y) << " drawn, "
                      << expected.pixel(x, y) << " expected";
    EXPECT_EQ(differing, 0) << c.name << ":" << first.str();
}

INSTANTIATE_TEST_SUITE_P(Cuts, RedrawInAreas,
                         ::testing::Values(Cut{"Direct", 1, false, true, 23, 17, 7, 5},
                                           Cut{"DirectNoBackdrop", 1, false, false, 23, 17, 7, 5},
                                           Cut{"DirectThinStrips", 1, false, false, 3, 240, 1, 0},
                                           Cut{"DirectFlatStrips", 1, false, true, 240, 2, 0, 1},
                                           Cut{"DirectRowsThroughText", 1, false, false, 240, 9, 0, 4},
                                           Cut{"DirectScaledWindow", 0.83, false, true, 19, 13, 4, 11},
                                           Cut{"KeptRasters", 1, true, false, 23, 17, 7, 5},
                                           Cut{"KeptRastersScaledWindow", 0.83, true, true, 31, 9, 2, 3}),
                         [](const auto& tc) { return tc.param.name; });

} // namespace
} // namespace rt
