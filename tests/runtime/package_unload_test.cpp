// Unloading a package stops its clips and its sounds and releases its tree; dropping the
// Package object without unloading leaves what it made alone (a story's root lives on).

#include "PackageFixtures.h"

#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Runtime.h"

#include <gtest/gtest.h>

namespace {

// Two packages written as JSON are loaded into one shared Library before each test, and the tests
// then compare what unload() stops with what it must leave running. Clips are observed through the
// tree and through instances made by name, sounds through the runtime's sound system. Whether an
// object survives depends on who still holds a shared pointer, so each test chooses with care what
// it keeps and what it resets before the package goes.
const char* kLesson = R"({"format": 1, "frameRate": 24, "root": "Main", "symbols": {
    "Main": {"kind": "clip", "frames": 10, "autoPlay": true,
             "children": [{"name": "spin", "symbol": "Spinner"}]},
    "Spinner": {"kind": "clip", "frames": 4, "autoPlay": true, "export": true,
                "children": [{"name": "dot", "symbol": "Dot"}]},
    "Dot": {"kind": "shape", "items": [{"kind": "ellipse", "x": 0, "y": 0, "width": 3, "height": 3}]},
    "rightS_voice": {"kind": "sound", "file": "s.wav"}}})";

// Its sound names the same file as the lesson's but has another symbol name and another package,
// so a stop that went by file instead of by package would show up.
const char* kApp = R"({"format": 1, "frameRate": 24, "root": "App", "symbols": {
    "App": {"kind": "clip", "frames": 1},
    "mp3_2": {"kind": "sound", "file": "s.wav"}}})";

struct Listener : rt::Trackable {
    int ends = 0;
    void onEnd(rt::Event&) { ++ends; }
};

class PackageUnload : public ::testing::Test {
protected:
    void SetUp() override
    {
        library_.installSoundResolver(runtime_.sound());
        app_ = rt::loadPackage(fixtures::package(kApp), "app.zip", library_);
        lesson_ = rt::loadPackage(fixtures::package(kLesson), "lesson.zip", library_);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // package pointers without checking them again.
        ASSERT_TRUE(app_) << app_.error;
        ASSERT_TRUE(lesson_) << lesson_.error;
    }

    // Members are destroyed in reverse order: both packages go first, then the library, then the
    // runtime they played in.
    rt::Runtime runtime_;
    rt::Library library_;
    rt::PackageLoad app_;
    rt::PackageLoad lesson_;
};

TEST_F(PackageUnload, StopsItsSoundsAndReleasesItsTree)
{
    auto root = std::dynamic_pointer_cast<rt::Clip>(lesson_.package->root());
    ASSERT_TRUE(root);
    runtime_.stage()->addChild(root);
    std::weak_ptr<rt::DisplayObject> weakRoot = root;
    std::weak_ptr<rt::DisplayObject> weakSpin = root->getChildByName("spin");
    ASSERT_FALSE(weakSpin.expired());
    // The local pointer has to go before unload(), or it alone would keep weakRoot from expiring.
    root.reset();

    Listener listener;
    auto voice = runtime_.sound().play("rightS_voice");
    auto shared = runtime_.sound().play("mp3_2");
    ASSERT_TRUE(voice && voice->playing());
    ASSERT_TRUE(shared && shared->playing());
    // Attached before the unload, so a completion event sent during unload() itself would be
    // counted too.
    voice->addEventListener(rt::Event::SOUND_COMPLETE, &listener, &Listener::onEnd);

    lesson_.package->unload();

    EXPECT_FALSE(voice->playing());
    EXPECT_TRUE(shared->playing()) << "another package's sound plays on";
    EXPECT_EQ(runtime_.stage()->numChildren(), 0u);
    EXPECT_TRUE(weakRoot.expired()) << "nothing holds the tree any more";
    EXPECT_TRUE(weakSpin.expired());
    EXPECT_FALSE(lesson_.package->root());

    runtime_.runFor(1000);
    EXPECT_EQ(listener.ends, 0) << "a stopped sound reports no end";
}

TEST_F(PackageUnload, StopsEveryClipItMadeThatIsStillAlive)
{
    auto root = std::dynamic_pointer_cast<rt::Clip>(lesson_.package->root());
    auto spin = std::dynamic_pointer_cast<rt::Clip>(root->getChildByName("spin"));
    // This instance is never added to a tree, so unload() can't reach it by walking down from the
    // root.
    auto extra = library_.make<rt::Clip>("Spinner"); // made by name while the package is loaded
    ASSERT_TRUE(spin && extra);
    ASSERT_TRUE(root->isPlaying() && spin->isPlaying() && extra->isPlaying());

    lesson_.package->unload();
    // The local shared pointers keep all three clips alive past the unload, which is what lets
    // their state be read here.
    EXPECT_FALSE(root->isPlaying());
    EXPECT_FALSE(spin->isPlaying());
    EXPECT_FALSE(extra->isPlaying());
    int frame = spin->currentFrame();
    runtime_.runFor(500);
    EXPECT_EQ(spin->currentFrame(), frame);

    lesson_.package->unload(); // a second unload does nothing
    EXPECT_TRUE(lesson_.package->unloaded());
    EXPECT_FALSE(lesson_.package->makeInstance("Spinner"));
    EXPECT_TRUE(library_.make<rt::Clip>("Spinner")) << "its library names stay for the rest of the run";
}

TEST_F(PackageUnload, DroppingThePackageLeavesItsRootPlaying)
{
    auto root = std::dynamic_pointer_cast<rt::Clip>(lesson_.package->root());
    auto voice = runtime_.sound().play("rightS_voice");
    // No unload() comes before this; the local root pointer is what keeps the clip alive.
    lesson_.package.reset();
    ASSERT_TRUE(root->isPlaying());
    EXPECT_TRUE(voice->playing());
    runtime_.runFor(200);
    EXPECT_GT(root->currentFrame(), 1) << "the root plays on in whoever holds it";
}

} // namespace
