// A package made in the test, loaded back: its tree, instances by name, children that exist
// only on their frames, and transforms between keyframes.

#include "PackageFixtures.h"

#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::HasSubstr;

// Loads one small package from memory and checks that what its JSON says comes back as live
// objects. The fixture loads it afresh for each test and keeps the root clip, so a test may move
// the timeline without affecting another. Tests step the root to a frame and look up children by
// name, since a child can be found only while its span covers the current frame. Others ask the
// package or the library for instances, sounds and the text listing. The numbers in the tests are
// worked out from this JSON, so the two must change together.
const char* kJson = R"({
  "format": 1, "frameRate": 30, "root": "Main",
  "symbols": {
    "Main": {"kind": "clip", "frames": 20, "children": [
      {"name": "bg", "symbol": "Ball"},
      {"name": "ball", "symbol": "Ball", "from": 1, "to": 10,
       "keyframes": [{"frame": 1, "x": 0, "y": 0},
                     {"frame": 10, "x": 90, "y": 45, "alpha": 0.1}]},
      {"name": "held", "symbol": "Ball", "from": 1, "to": 10,
       "keyframes": [{"frame": 1, "x": 0, "tween": false}, {"frame": 5, "x": 100}]},
      {"name": "late", "symbol": "Inner", "from": 11, "to": 20, "x": 5, "y": 6,
       "mouseEnabled": false, "mouseChildren": false},
      {"name": "label", "symbol": "Label", "x": 10, "y": 700},
      {"name": "pic", "symbol": "Pic", "from": 3, "to": 3}]},
    "Inner": {"kind": "clip", "frames": 5, "autoPlay": true, "children": [{"name": "dot", "symbol": "Ball"}]},
    "Ball": {"kind": "shape", "export": true, "items": [
      {"kind": "ellipse", "x": -10, "y": -10, "width": 20, "height": 20, "color": "#FF8800"},
      {"kind": "path", "color": "0x80000000", "lineWidth": 2,
       "commands": [["move", 0, 0], ["line", 5, 0], ["quad", 5, 5, 0, 5], ["cubic", 1, 1, 2, 2, 3, 3], ["close"]]}]},
    "Label": {"kind": "text", "text": "bō 波", "size": 40, "color": "#336699", "bold": true,
              "align": "center", "box": [200, 50], "export": "Caption"},
    "Pic": {"kind": "image", "file": "i.png"},
    "ding": {"kind": "sound", "file": "s.wav"}
  }})";

// Owns the library and the load result for one test, along with the root already cast to a clip.
class PackageRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT that fails in SetUp keeps the test body from running, so tests can use
        // load_.package and root_ without checking them again.
        load_ = rt::loadPackage(fixtures::package(kJson), "lesson.zip", library_);
        ASSERT_TRUE(load_) << load_.error;
        root_ = std::dynamic_pointer_cast<rt::Clip>(load_.package->root());
        ASSERT_TRUE(root_);
    }

    // The runtime comes first because members are destroyed in reverse order: the root, the
    // package and the library go before it.
    rt::Runtime runtime_;
    rt::Library library_;
    rt::PackageLoad load_;
    rt::ClipPtr root_;
};

// Main sets no "autoPlay", so the root must start stopped; "Inner" sets it and is checked in other
// tests.
TEST_F(PackageRoundTrip, RootIsTheRootSymbolAtFrameOneAndStopped)
{
    EXPECT_TRUE(root_->isPackageRoot());
    EXPECT_EQ(root_->currentFrame(), 1);
    EXPECT_EQ(root_->totalFrames(), 20);
    EXPECT_FALSE(root_->isPlaying());
    EXPECT_DOUBLE_EQ(load_.package->frameRate(), 30);
}

// Spans include both ends: "ball" covers 1 to 10, "late" 11 to 20, and "pic" frame 3 alone. "bg"
// gives no frames and so covers the whole clip.
TEST_F(PackageRoundTrip, ChildrenExistOnlyOnTheirFrames)
{
    // Kept so that the object can be compared after the timeline moves; a rebuilt child would have
    // the same name but another address.
    auto ball = root_->getChildByName("ball");
    ASSERT_TRUE(ball);
    EXPECT_FALSE(root_->getChildByName("late"));
    EXPECT_FALSE(root_->getChildByName("pic"));

    root_->gotoAndStop(2);
    EXPECT_EQ(root_->getChildByName("ball"), ball) << "a child whose span goes on stays the same object";

    root_->gotoAndStop(3);
    auto pic = std::dynamic_pointer_cast<rt::Bitmap>(root_->getChildByName("pic"));
    ASSERT_TRUE(pic);
    root_->gotoAndStop(4);
    EXPECT_FALSE(root_->getChildByName("pic"));

    // The frame right after ball's last and the first of late, so one step checks both a removal
    // and a creation.
    root_->gotoAndStop(11);
    EXPECT_FALSE(root_->getChildByName("ball"));
    auto late = std::dynamic_pointer_cast<rt::Clip>(root_->getChildByName("late"));
    ASSERT_TRUE(late);
    EXPECT_TRUE(late->isPlaying()) << "a clip that plays on its own starts playing when made";
    EXPECT_TRUE(late->getChildByName("dot"));
    EXPECT_FALSE(late->mouseEnabled());
    EXPECT_FALSE(late->mouseChildren());
    // "late" has no keyframes, so its position comes from the x and y written on the child itself.
    EXPECT_DOUBLE_EQ(late->x(), 5);
    EXPECT_DOUBLE_EQ(late->y(), 6);
    EXPECT_TRUE(root_->getChildByName("bg")) << "a child over all frames is there on every frame";
}

TEST_F(PackageRoundTrip, TransformsMoveBetweenKeyframes)
{
    // Frame 4 is (4 - 1) / (10 - 1) = 1/3 of the way: x is 90 / 3 = 30 and y is 45 / 3 = 15. The
    // first keyframe gives no alpha, so it starts at 1 and reaches 1 - 0.9 / 3 = 0.7.
    root_->gotoAndStop(4); // a third of the way from frame 1 to frame 10
    auto ball = root_->getChildByName("ball");
    ASSERT_TRUE(ball);
    EXPECT_NEAR(ball->x(), 30, 1e-9);
    EXPECT_NEAR(ball->y(), 15, 1e-9);
    EXPECT_NEAR(ball->alpha(), 0.7, 1e-9);

    // Frame 4 is the last one before the keyframe at 5, where a tween would already have carried x
    // to 75.
    auto held = root_->getChildByName("held");
    ASSERT_TRUE(held);
    EXPECT_DOUBLE_EQ(held->x(), 0) << "tween false holds until the next keyframe";
    root_->gotoAndStop(5);
    EXPECT_DOUBLE_EQ(held->x(), 100);
    // Past held's last keyframe, and exactly on ball's last one, where alpha must have arrived at
    // 0.1.
    root_->gotoAndStop(10);
    EXPECT_DOUBLE_EQ(held->x(), 100) << "after the last keyframe the transform holds";
    EXPECT_NEAR(root_->getChildByName("ball")->alpha(), 0.1, 1e-9);
}

// Follows one symbol of each visible kind from JSON text to the values stored on its object.
TEST_F(PackageRoundTrip, LeavesCarryTheirContent)
{
    auto ball = std::dynamic_pointer_cast<rt::Shape>(root_->getChildByName("ball"));
    ASSERT_TRUE(ball);
    ASSERT_EQ(ball->items().size(), 2u);
    EXPECT_EQ(ball->items()[0].kind, rt::ShapeItem::Kind::Ellipse);
    // A "#RRGGBB" colour carries no alpha and becomes opaque, while the "0x" form checked below
    // brings its own alpha in the top byte.
    EXPECT_EQ(ball->items()[0].color, 0xFFFF8800u);
    EXPECT_EQ(ball->items()[0].rect, (rt::Rect{-10, -10, 20, 20}));
    const auto& path = ball->items()[1].path;
    // One entry for each of move, line, quad, cubic and close, so index 2 is the quad and index 3
    // the cubic, whose end point is (3, 3).
    ASSERT_EQ(path.size(), 5u);
    EXPECT_EQ(path[2].op, rt::PathCommand::Op::QuadTo);
    EXPECT_DOUBLE_EQ(path[3].x3, 3);
    EXPECT_EQ(ball->items()[1].color, 0x80000000u);
    EXPECT_DOUBLE_EQ(ball->items()[1].lineWidth, 2);

    auto label = std::dynamic_pointer_cast<rt::TextField>(root_->getChildByName("label"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "bō 波");
    EXPECT_DOUBLE_EQ(label->fontSize(), 40);
    EXPECT_EQ(label->color(), 0xFF336699u);
    EXPECT_TRUE(label->bold());
    EXPECT_EQ(label->align(), rt::TextAlign::Center);
    EXPECT_DOUBLE_EQ(label->boxWidth(), 200);

    // "pic" exists only on frame 3, so the timeline has to be there before the lookup.
    root_->gotoAndStop(3);
    auto pic = std::dynamic_pointer_cast<rt::Bitmap>(root_->getChildByName("pic"));
    ASSERT_TRUE(pic && pic->image());
    EXPECT_EQ(pic->image()->width, 4);
    EXPECT_EQ(pic->image()->height, 2);
    // Column 3 of row 1 is the last pixel of the 4 x 2 image. Full red at alpha 0x80 is stored
    // with its red scaled down to 0x80 as well.
    EXPECT_EQ(pic->image()->pixel(3, 1), 0x80800000u) << "pixels are premultiplied ARGB32";
}

// The package makes instances by symbol name, exported or not; the library knows only exported
// names.
TEST_F(PackageRoundTrip, InstancesByName)
{
    auto inner = std::dynamic_pointer_cast<rt::Clip>(load_.package->makeInstance("Inner"));
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->currentFrame(), 1);
    EXPECT_TRUE(inner->isPlaying());
    // The first instance is still held during the comparison, so its address cannot have been
    // reused for the new one.
    EXPECT_NE(load_.package->makeInstance("Inner"), inner) << "each call makes a fresh instance";
    EXPECT_FALSE(load_.package->makeInstance("Nope"));
    EXPECT_FALSE(load_.package->makeInstance("ding")) << "a sound is no display object";

    EXPECT_TRUE(library_.make<rt::Shape>("Ball"));
    EXPECT_TRUE(library_.make<rt::TextField>("Caption")) << "exported under its export name";
    // "Label" is exported as "Caption", and its symbol name does not get into the library too.
    EXPECT_FALSE(library_.has("Label"));
    EXPECT_FALSE(library_.has("Inner")) << "symbols stay in the package unless exported";
    // "ding" is listed although its JSON has no "export" field, unlike "Inner", which stays out
    // without one.
    EXPECT_EQ(load_.package->libraryNames(), (std::vector<std::string>{"Ball", "Caption", "ding"}));
}

TEST_F(PackageRoundTrip, SoundDurationComesFromTheWavHeader)
{
    // Looked up in the library, since a sound cannot be made as an instance.
    auto sound = library_.sound("ding");
    ASSERT_TRUE(sound);
    // 250 ms at 22050 Hz is 5512.5 frames; the file holds 5513.
    EXPECT_NEAR(sound->durationMs, 5513 * 1000.0 / 22050, 1e-9);
    ASSERT_TRUE(sound->pcm);
    // The file is mono, so the number of samples equals the number of frames.
    EXPECT_EQ(sound->pcm->samples.size(), 5513u);
    EXPECT_EQ(sound->pcm->sampleRate, 22050);
}

// Each line is looked for separately, so the order of the listing is not checked here. The closing
// "\n" makes sure that nothing more follows on a line.
TEST_F(PackageRoundTrip, TreeListsSymbolsChildrenAndSounds)
{
    std::string tree = load_.package->describe();
    EXPECT_THAT(tree, HasSubstr("package \"lesson.zip\": format 1, 30 frames per second, root \"Main\"\n"));
    EXPECT_THAT(tree, HasSubstr("clip \"Main\": 20 frames, stopped\n"));
    EXPECT_THAT(tree, HasSubstr("  \"ball\": \"Ball\", frames 1-10, keyframes at 1, 10\n"));
    EXPECT_THAT(tree, HasSubstr("  \"late\": \"Inner\", frames 11-20, pointer off, children's pointer off\n"));
    // A span of a single frame is written "frame 3", not "frames 3-3".
    EXPECT_THAT(tree, HasSubstr("  \"pic\": \"Pic\", frame 3\n"));
    EXPECT_THAT(tree, HasSubstr("clip \"Inner\": 5 frames, plays on its own\n"));
    EXPECT_THAT(tree, HasSubstr("text \"Label\": \"bō 波\", size 40, exported as \"Caption\"\n"));
    EXPECT_THAT(tree, HasSubstr("image \"Pic\": \"i.png\", 4 x 2\n"));
    // The duration is really about 250.02 ms, from 5513 frames; the listing shows whole
    // milliseconds.
    EXPECT_THAT(tree, HasSubstr("sound \"ding\": \"s.wav\", 250 ms, 22050 Hz, mono, 16-bit, exported\n"));
}

} // namespace
