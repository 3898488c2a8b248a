// Damage regions: what each kind of change damages, that a redraw of only those areas gives the
// pixels of a whole redraw, and how the areas are merged.

#include "render_fixtures.h"

#include "runtime/render/DamageTracker.h"
#include "runtime/render/Renderer.h"
#include "runtime/scene/Clip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace rt {
namespace {

using testing::container;
using testing::ellipseShape;
using testing::rectShape;

// Checks the tracker that turns changes in a scene tree into a few rectangles to redraw. A test
// collects once to take in the scene, changes something, collects again and checks that the areas
// cover the change; the main test also repaints just those areas on the old canvas and compares it
// with a full render. A tracker's first collect reports the whole target, and a later one reports
// what changed since that tracker's own last call, so the order of calls matters. The remaining
// tests cover change stamps, resets and the merging of rectangles.
constexpr int kW = 200, kH = 150;

// A small scene: a background, a group with an ellipse and a text (inside an outer container
// beside a still one, so most changes lie below subtrees that did not change), a picture, and a
// clip whose second frame shows a square where the first shows nothing.
struct Scene {
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    std::shared_ptr<DisplayObjectContainer> outer = container();
    std::shared_ptr<DisplayObjectContainer> still = container();
    std::shared_ptr<Shape> stillBox = rectShape({100, 110, 20, 10}, 0xFF8844AA);
    std::shared_ptr<DisplayObjectContainer> group = container();
    std::shared_ptr<Shape> ball = ellipseShape({0, 0, 20, 20}, 0xFFCC2200);
    std::shared_ptr<TextField> label = std::make_shared<TextField>();
    std::shared_ptr<Bitmap> picture = std::make_shared<Bitmap>();
    ClipPtr clip;
    DisplayObjectPtr extra;

    Scene()
    {
        stage->setStageSize(kW, kH);
        stage->addChild(rectShape({0, 0, kW, kH}, 0xFF335577));
        group->setX(20);
        group->setY(30);
        group->addChild(ball);
        label->setText("ba");
        label->setBox(40, 24);
        label->setY(40);
        group->addChild(label);
        still->addChild(stillBox);
        outer->addChild(still);
        outer->addChild(group);
        stage->addChild(outer);
        picture->setImage(image(0xFF00AA00));
        picture->setX(120);
        picture->setY(20);
        stage->addChild(picture);
        auto tl = std::make_shared<Timeline>();
        tl->totalFrames = 2;
        TimelineChild square;
        square.name = "square";
        // The square exists on frame 2 only, so the clip has no child at first and its old bounds
        // are empty in the clip frame change.
        square.firstFrame = square.lastFrame = 2;
        square.keyframes.push_back({2, {}, false});
        square.make = [] { return rectShape({0, 0, 16, 16}, 0xFFFFEE00); };
        tl->children.push_back(square);
        clip = std::make_shared<Clip>(tl);
        clip->start();
        clip->setX(150);
        clip->setY(100);
        stage->addChild(clip);
    }

    static std::shared_ptr<const ImageData> image(std::uint32_t color)
    {
        auto img = std::make_shared<ImageData>();
        img->width = 12;
        img->height = 10;
        // The count must be width times height, here 12 * 10.
        img->pixels.assign(120, color);
        return img;
    }
};

// The areas count together, so one rectangle may be covered by several of them. Sampling starts at
// the centre of the pixel that holds the left or top edge: for x 20.7 it asks for 20.5, so an area
// has to be rounded outwards to pass.
bool covers(const std::vector<Rect>& areas, const Rect& r)
{
    // An object that shows nothing asks for no damage, as with the clip on its first frame.
    if (r.isEmpty())
        return true;
    // Every pixel centre of r lies in one of the areas.
    for (double y = std::floor(r.y) + 0.5; y < r.bottom(); y += 1)
        for (double x = std::floor(r.x) + 0.5; x < r.right(); x += 1)
            if (std::none_of(areas.begin(), areas.end(), [&](const Rect& a) { return a.contains(x, y); }))
                return false;
    return true;
}

// Overlaps are counted twice, so the sum is never below the number of pixels the areas cover.
double areaOf(const std::vector<Rect>& areas)
{
    double a = 0;
    for (const Rect& r : areas)
        a += r.width * r.height;
    return a;
}

std::vector<DisplayObjectPtr> one(const DisplayObjectPtr& o) { return {o}; }
std::vector<DisplayObjectPtr> both(const Scene& s) { return {s.ball, s.label}; }

// One row of the main test. Its leaves are a function and not a fixed list because they are asked
// for twice on a fresh scene, and an object may exist only after the change, as the extra shape
// does.
struct Change {
    const char* name;
    std::function<std::vector<DisplayObjectPtr>(Scene&)> leaves; // what it changes, before and after
    std::function<void(Scene&)> apply;
};

TEST(DamageTracker, EachChangeDamagesItsOldAndNewBoundsAndARedrawOfThemEqualsAWholeOne)
{
    const std::vector<Change> changes = {
        {"moved", [](Scene& s) { return one(s.ball); }, [](Scene& s) { s.ball->setX(30); }},
        {"scaled", [](Scene& s) { return one(s.ball); }, [](Scene& s) { s.ball->setScaleX(1.7); }},
        {"rotated", [](Scene& s) { return one(s.label); }, [](Scene& s) { s.label->setRotation(30); }},
        {"hidden", [](Scene& s) { return one(s.picture); }, [](Scene& s) { s.picture->setVisible(false); }},
        {"alpha", [](Scene& s) { return both(s); }, [](Scene& s) { s.group->setAlpha(0.5); }},
        {"filter", [](Scene& s) { return both(s); },
         [](Scene& s) {
             ColorMatrixFilter grey;
             // The three colour rows are equal, so red, green and blue come out the same; the last
             // row keeps alpha.
             grey.matrix = {0.3, 0.6, 0.1, 0, 0, 0.3, 0.6, 0.1, 0, 0, 0.3, 0.6, 0.1, 0, 0, 0, 0, 0, 1, 0};
             s.group->setFilters({grey});
         }},
        {"text", [](Scene& s) { return one(s.label); }, [](Scene& s) { s.label->setText("pō"); }},
        {"image", [](Scene& s) { return one(s.picture); },
         [](Scene& s) { s.picture->setImage(Scene::image(0xFFEE0000)); }},
        {"shape redrawn", [](Scene& s) { return one(s.ball); },
         [](Scene& s) {
             // The new rectangle reaches x 35, beyond the ball's 20, so the old bounds alone would
             // not be enough.
             s.ball->addRect({5, 5, 30, 4}, 0xFF000000);
         }},
        {"clip frame", [](Scene& s) { return one(s.clip); }, [](Scene& s) { s.clip->gotoAndStop(2); }},
        {"added", [](Scene& s) { return one(s.extra); },
         [](Scene& s) {
             // Still null until now, so the bounds taken before the change skip it.
             s.extra = rectShape({50, 0, 10, 10});
             s.group->addChild(s.extra);
         }},
        {"removed", [](Scene& s) { return one(s.ball); }, [](Scene& s) { s.group->removeChild(s.ball); }},
        {"restacked", [](Scene& s) { return one(s.label); }, [](Scene& s) { s.group->setChildIndex(s.label, 0); }},
        // Now drawn after the picture: what lies where the two meet is drawn again.
        {"moved to another parent",
         [](Scene& s) {
             return std::vector<DisplayObjectPtr>{s.ball, s.picture};
         },
         [](Scene& s) { s.stage->addChild(s.group); }},
        {"a container above moved",
         [](Scene& s) {
             // Only outer is touched, but the three leaves below it shift by 6 on the stage, so
             // their old and new places all count as damaged.
             return std::vector<DisplayObjectPtr>{s.ball, s.label, s.stillBox};
         },
         [](Scene& s) { s.outer->setX(6); }},
        {"a container below changed, then changed back", [](Scene& s) { return one(s.ball); },
         [](Scene& s) {
             // still ends as it began although it was changed on the way, so only the ball's
             // bounds are asked for.
             s.still->setVisible(false);
             s.still->setVisible(true);
             s.ball->setY(4);
         }},
    };
    for (const Change& c : changes) {
        // A new scene and tracker for each row keep one change from leaking into the next.
        Scene scene;
        DamageTracker tracker;
        Renderer partial, whole;
        // Painted before the change; the partial redraw later works on top of these pixels.
        ImageData canvas = whole.renderToImage(*scene.stage, kW, kH, 0xFFFFFFFF);
        const Matrix base = scene.stage->concatenatedMatrix();
        // A tracker that has not collected yet knows no earlier frame, so it reports the full
        // target. This call also sets the state that the next ones compare with.
        ASSERT_EQ(tracker.collect(*scene.stage, base, kW, kH), std::vector<Rect>{Rect(0, 0, kW, kH)}) << c.name;
        EXPECT_TRUE(tracker.collect(*scene.stage, base, kW, kH).empty()) << c.name << ": nothing changed yet";

        // Objects that are null or off the stage are skipped: the extra shape before it is added,
        // the ball after it is removed.
        const auto bounds = [&] {
            std::vector<Rect> out;
            for (const DisplayObjectPtr& o : c.leaves(scene))
                if (o && o->stage())
                    out.push_back(o->stageBounds());
            return out;
        };
        // Must be measured before the change, since the old place cannot be read from the object
        // afterwards.
        const std::vector<Rect> before = bounds();
        c.apply(scene);
        const std::vector<Rect> after = bounds();
        const auto areas = tracker.collect(*scene.stage, base, kW, kH);
        EXPECT_FALSE(areas.empty()) << c.name;
        EXPECT_LE(areas.size(), DamageTracker::kMaxAreas) << c.name;
        // The limit is 0.5 * 200 * 150 = 15000 pixels. Without it a tracker that always reported
        // the whole target would pass the coverage and pixel checks.
        EXPECT_LT(areaOf(areas), 0.5 * kW * kH) << c.name << ": a small change redraws a small part";
        for (const Rect& r : before)
            EXPECT_TRUE(covers(areas, r)) << c.name << ": the old bounds";
        for (const Rect& r : after)
            EXPECT_TRUE(covers(areas, r)) << c.name << ": the new bounds";

        // Pixels outside the areas stay as they were before the change, so damage that was missed
        // shows up as a difference from the full render.
        partial.redraw(*scene.stage, canvas, base, 0xFFFFFFFF, areas);
        EXPECT_TRUE(canvas.pixels == whole.renderToImage(*scene.stage, kW, kH, 0xFFFFFFFF).pixels) << c.name;
        EXPECT_TRUE(tracker.collect(*scene.stage, base, kW, kH).empty()) << c.name << ": drawn once";
    }
}

// Several targets may follow one tree (a window and a test's second redraw): each sees every
// change since its own last frame, whoever collected in between.
TEST(DamageTracker, TwoTrackersOnOneTreeEachSeeEveryChangeSinceTheirOwnLastFrame)
{
    Scene scene;
    DamageTracker a, b;
    const Matrix base;
    a.collect(*scene.stage, base, kW, kH);
    b.collect(*scene.stage, base, kW, kH);
    scene.ball->setX(40);
    // b collects first; what it takes must not be lost to a, which is asked only at the end.
    EXPECT_TRUE(covers(b.collect(*scene.stage, base, kW, kH), scene.ball->stageBounds()));
    EXPECT_TRUE(b.collect(*scene.stage, base, kW, kH).empty());
    scene.stillBox->setAlpha(0.5);
    EXPECT_TRUE(covers(b.collect(*scene.stage, base, kW, kH), scene.stillBox->stageBounds()));
    // a has not drawn since either change.
    const auto areas = a.collect(*scene.stage, base, kW, kH);
    EXPECT_TRUE(covers(areas, scene.ball->stageBounds()));
    EXPECT_TRUE(covers(areas, scene.stillBox->stageBounds()));
    EXPECT_TRUE(a.collect(*scene.stage, base, kW, kH).empty());
}

// What lets a walk pass by a subtree: a change stamps the object and every ancestor with the
// present period, and setting a value to what it already is stamps nothing (a clip's timeline
// does that on every frame).
TEST(DamageTracker, ChangesStampTheirAncestorsAndSettingTheSameValueStampsNothing)
{
    Scene scene;
    DisplayObject::endChangePeriod();
    // The value returned serves as a limit: stamps set so far are at or below it, and a later
    // change gets a stamp above it. Building the scene stamped these objects, so its period has to
    // be closed first.
    const auto before = DisplayObject::endChangePeriod();
    const std::vector<DisplayObjectPtr> chain = {scene.stage, scene.outer, scene.group, scene.ball};
    for (const auto& o : chain)
        ASSERT_LE(o->changedIn(), before);

    scene.ball->setX(scene.ball->x());
    scene.group->setAlpha(scene.group->alpha());
    scene.label->setText(scene.label->text());
    scene.still->setVisible(true);
    // Entering the present frame again applies the timeline's values once more, and these equal
    // what is already set.
    scene.clip->gotoAndStop(scene.clip->currentFrame());
    for (const DisplayObjectPtr& o :
         std::vector<DisplayObjectPtr>{scene.stage, scene.outer, scene.group, scene.ball, scene.still, scene.clip})
        EXPECT_LE(o->changedIn(), before);

    // One change on the ball must raise the stamps of group, outer and stage as well, or a walk
    // from the stage would pass it by.
    scene.ball->setY(2);
    for (const auto& o : chain)
        EXPECT_GT(o->changedIn(), before);
    EXPECT_LE(scene.still->changedIn(), before) << "a sibling subtree is left alone";
    EXPECT_LE(scene.label->changedIn(), before);

    // A subtree taken out and changed while away stamps where it goes back in.
    const auto now = DisplayObject::endChangePeriod();
    scene.group->removeChild(scene.label);
    DisplayObject::endChangePeriod();
    // Closes the period of the removal. What happens from here on gets a higher stamp, which tells
    // putting the label back from taking it out.
    const auto away = DisplayObject::endChangePeriod();
    // The label has no parent now, so this change reaches no ancestor; adding it to still has to
    // stamp the new ones.
    scene.label->setText("mā");
    scene.still->addChild(scene.label);
    EXPECT_GT(scene.still->changedIn(), away);
    EXPECT_GT(scene.stage->changedIn(), away);
    EXPECT_GT(scene.group->changedIn(), now);
    // Together with the line above this places the stamp of group between now and away: the
    // removal marked it, the later change and the new parent did not.
    EXPECT_LE(scene.group->changedIn(), away);
}

TEST(DamageTracker, ANewTargetSizeOrAResetDamagesEverything)
{
    Scene scene;
    DamageTracker tracker;
    const Matrix base;
    tracker.collect(*scene.stage, base, kW, kH);
    // Nothing in the scene changed, yet a width of 210 instead of 200 makes the tracker report the
    // full new target.
    EXPECT_EQ(tracker.collect(*scene.stage, base, kW + 10, kH), std::vector<Rect>{Rect(0, 0, kW + 10, kH)});
    tracker.reset();
    EXPECT_EQ(tracker.collect(*scene.stage, base, kW, kH), std::vector<Rect>{Rect(0, 0, kW, kH)});
    // A change that falls outside the target damages nothing.
    scene.picture->setX(kW + 50);
    // Takes in the damage at the place the picture has just left, so that the next collect sees
    // only the move outside.
    tracker.collect(*scene.stage, base, kW, kH);
    scene.picture->setY(60);
    // The picture went from y 20 to y 60 at x 250, beyond the width of 200, so neither its old nor
    // its new place touches the target.
    EXPECT_TRUE(tracker.collect(*scene.stage, base, kW, kH).empty());
}

TEST(DamageTracker, SimplifyMergesOverlapsKeepsFewAreasAndFallsBackToTheWhole)
{
    const Rect whole{0, 0, 1000, 1000};
    struct Case {
        const char* name;
        std::vector<Rect> in;
        std::vector<Rect> out;
    };
    // Merged rectangles become their common bounds: 0..10 and 5..15 give a square of 15. An area
    // of 800 * 800 is 64 percent of the target and becomes the whole. In the last row five areas
    // come out as four; joining the first two adds just the 10 by 10 gap between them, less than
    // any other pair would.
    const std::vector<Case> cases = {
        {"empty", {}, {}},
        {"empty rectangles go", {{5, 5, 0, 10}}, {}},
        {"apart stay apart", {{0, 0, 10, 10}, {500, 500, 10, 10}}, {{0, 0, 10, 10}, {500, 500, 10, 10}}},
        {"overlapping merge", {{0, 0, 10, 10}, {5, 5, 10, 10}}, {{0, 0, 15, 15}}},
        {"adjoining merge", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"most of the target is the whole", {{0, 0, 800, 800}}, {whole}},
        {"the cheapest pair merges first",
         {{0, 0, 10, 10}, {20, 0, 10, 10}, {300, 0, 10, 10}, {600, 0, 10, 10}, {900, 900, 10, 10}},
         {{0, 0, 30, 10}, {300, 0, 10, 10}, {600, 0, 10, 10}, {900, 900, 10, 10}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DamageTracker::simplify(c.in, whole), c.out) << c.name;
    std::vector<Rect> many;
    // Rectangle i lies at (3i, 2i) and is 2 wide and 1 high, so the last one ends at x 297 + 2 =
    // 299 and y 198 + 1 = 199.
    for (int i = 0; i < 100; ++i)
        many.push_back({double(i * 3), double(i * 2), 2, 1});
    const auto merged = DamageTracker::simplify(many, whole);
    ASSERT_EQ(merged.size(), 1u);
    // The common bounds cover 299 * 199 = 59501 of 1000000 pixels, so this single area comes from
    // merging and not from falling back to the whole.
    EXPECT_EQ(merged[0], Rect(0, 0, 299, 199));
}

} // namespace
} // namespace rt
