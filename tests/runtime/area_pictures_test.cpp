// Kept area pictures: a looping change is drawn once per picture and copied back after, with the
// pixels of a whole redraw; anything that decides the pixels tells pictures apart; the budget.

#include "render_fixtures.h"

#include "runtime/render/AreaPictures.h"
#include "runtime/render/DamageTracker.h"
#include "runtime/render/Renderer.h"

#include <gtest/gtest.h>

namespace rt {
namespace {

using testing::ellipseShape;
using testing::rectShape;

constexpr int kW = 120, kH = 80;

struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<Shape> ball = ellipseShape({0, 0, 20, 20}, 0xFFCC2200);

    Scene()
    {
        stage->setStageSize(kW, kH);
        stage->addChild(rectShape({0, 0, kW, kH}, 0xFF335577));
        auto label = std::make_shared<TextField>();
        label->setText("ba");
        label->setBox(40, 24);
        label->setX(30);
        label->setY(30);
        stage->addChild(label);
        stage->addChild(ball);
    }
};

TEST(AreaPictures, ALoopingChangeIsDrawnOncePerPictureAndCopiedBackAsAWholeRedrawWouldDrawIt)
{
    Scene scene;
    DamageTracker tracker;
    Renderer partial, whole;
    AreaPictures pictures;
    ImageData canvas{kW, kH, std::vector<std::uint32_t>(std::size_t{kW} * kH, 0)};
    const Matrix base = scene.stage->concatenatedMatrix();
    // Three places the ball goes round, over the text and off it.
    const double places[][2] = {{20, 30}, {35, 38}, {70, 10}};
    for (int frame = 0; frame < 9; ++frame) {
        scene.ball->setX(places[frame % 3][0]);
        scene.ball->setY(places[frame % 3][1]);
        const std::vector<Rect> areas = tracker.collect(*scene.stage, base, kW, kH);
        pictures.redraw(partial, *scene.stage, canvas, base, 0xFFFFFFFF, areas, tracker);
        const ImageData full = whole.renderToImage(*scene.stage, kW, kH, 0xFFFFFFFF);
        ASSERT_EQ(canvas.pixels, full.pixels) << "frame " << frame;
    }
    // A move damages the ball's old and new place, as one area where they overlap: the first
    // round draws the whole target and five areas, the five frames after it copy back 1 + 2 + 2
    // + 1 + 2 of them.
    EXPECT_EQ(pictures.size(), 6u);
    EXPECT_EQ(pictures.restored(), 8u);
}

TEST(AreaPictures, AnythingThatDecidesThePixelsTellsPicturesApart)
{
    Scene scene;
    DamageTracker tracker;
    const Matrix base = scene.stage->concatenatedMatrix();
    tracker.collect(*scene.stage, base, kW, kH);
    const Rect area{10, 10, 40, 30};
    AreaPictures::Key kept{area, 0xFFFFFFFF, true, {}};
    tracker.paintersOf(area, kept.painters);
    ASSERT_EQ(kept.painters.size(), 3u);

    std::vector<std::uint32_t> target(std::size_t{kW} * kH, 0xFF123456);
    AreaPictures pictures;
    pictures.keep(kept, reinterpret_cast<const unsigned char*>(target.data()), kW * 4);

    struct Case {
        const char* name;
        void (*change)(AreaPictures::Key&);
        bool same;
    };
    const Case cases[] = {
        {"the same", [](AreaPictures::Key&) {}, true},
        {"another place", [](AreaPictures::Key& k) { k.area.x += 1; }, false},
        {"another background", [](AreaPictures::Key& k) { k.background = 0xFF000000; }, false},
        {"without antialiasing", [](AreaPictures::Key& k) { k.antialias = false; }, false},
        {"a painter moved", [](AreaPictures::Key& k) { k.painters[2].values[4] += 0.5; }, false},
        {"a painter's alpha", [](AreaPictures::Key& k) { k.painters[1].values[6] = 0.5; }, false},
        {"a painter redrawn", [](AreaPictures::Key& k) { k.painters[0].content += 1; }, false},
        {"a painter in a group", [](AreaPictures::Key& k) { k.painters[0].context = 7; }, false},
        {"a painter less", [](AreaPictures::Key& k) { k.painters.pop_back(); }, false},
        {"restacked", [](AreaPictures::Key& k) { std::swap(k.painters[1], k.painters[2]); }, false},
    };
    for (const Case& c : cases) {
        AreaPictures::Key key = kept;
        c.change(key);
        std::vector<std::uint32_t> out(target.size(), 0);
        EXPECT_EQ(pictures.restore(key, reinterpret_cast<unsigned char*>(out.data()), kW * 4), c.same) << c.name;
        // Only the area's own pixels are written.
        const std::size_t inside = std::size_t(15) * kW + 20, outside = std::size_t(5) * kW + 5;
        EXPECT_EQ(out[inside], c.same ? 0xFF123456u : 0u) << c.name;
        EXPECT_EQ(out[outside], 0u) << c.name;
    }
}

TEST(AreaPictures, TheOldestPicturesGoWhenTheBudgetIsSpentAndALargeAreaIsNotKept)
{
    std::vector<std::uint32_t> target(std::size_t{kW} * kH, 0xFF000000);
    const auto* pixels = reinterpret_cast<const unsigned char*>(target.data());
    // Room for four pictures of 10 x 10.
    AreaPictures pictures(4 * 400);
    const auto key = [](double x) { return AreaPictures::Key{{x, 0, 10, 10}, 0xFFFFFFFF, true, {}}; };
    std::vector<std::uint32_t> out(target.size());
    auto* into = reinterpret_cast<unsigned char*>(out.data());
    for (double x : {0, 10, 20, 30})
        pictures.keep(key(x), pixels, kW * 4);
    EXPECT_TRUE(pictures.restore(key(0), into, kW * 4)); // now the most recently used
    pictures.keep(key(40), pixels, kW * 4);
    EXPECT_EQ(pictures.size(), 4u);
    EXPECT_EQ(pictures.bytes(), 1600u);
    EXPECT_FALSE(pictures.restore(key(10), into, kW * 4));
    for (double x : {0, 20, 30, 40})
        EXPECT_TRUE(pictures.restore(key(x), into, kW * 4)) << x;
    // Keeping a picture again replaces it.
    pictures.keep(key(40), pixels, kW * 4);
    EXPECT_EQ(pictures.size(), 4u);

    pictures.keep(AreaPictures::Key{{0, 0, 20, 20}, 0xFFFFFFFF, true, {}}, pixels, kW * 4);
    EXPECT_EQ(pictures.size(), 4u);
    pictures.clear();
    EXPECT_EQ(pictures.size(), 0u);
    EXPECT_EQ(pictures.bytes(), 0u);
}

} // namespace
} // namespace rt
