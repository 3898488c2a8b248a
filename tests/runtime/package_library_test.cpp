// The global table of named symbols: a name keeps its first definition, names stay after their
// package is unloaded, and the mixer finds sounds there by name.

#include "PackageFixtures.h"

#include "runtime/base/Trace.h"
#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

// A package exporting a shape "Ball" of one colour, a sound "mp3_2" of a given length and one
// symbol of its own name.
std::vector<std::uint8_t> packageWith(const std::string& colour, double soundMs, const std::string& own)
{
    // The raw string is closed and reopened around colour and own. Main carries no export flag,
    // while Ball and the symbol named by own do; mp3_2 has none either, yet the tests find it in
    // the library.
    std::string json = R"({"format": 1, "frameRate": 24, "root": "Main", "symbols": {
        "Main": {"kind": "clip", "frames": 1},
        "Ball": {"kind": "shape", "export": true,
                 "items": [{"kind": "rect", "x": 0, "y": 0, "width": 4, "height": 4, "color": ")" +
                       colour + R"("}]},
        ")" + own + R"(": {"kind": "clip", "frames": 3, "export": true},
        "mp3_2": {"kind": "sound", "file": "s.wav"}}})";
    return rt::writeArchive({rt::textFile("package.json", json), {"s.wav", fixtures::toneWav(soundMs), true}});
}

// Returns 0 when the name gives no shape or an empty one. The colours expected below have alpha
// 0xFF, so 0 can't pass for one of them.
std::uint32_t ballColour(const rt::Library& lib)
{
    auto ball = lib.make<rt::Shape>("Ball");
    return ball && !ball->items().empty() ? ball->items()[0].color : 0;
}

TEST(PackageLibrary, FirstDefinitionOfANameWins)
{
    rt::Runtime runtime;
    rt::Library library;
    // Load order decides the outcome: both archives define Ball and mp3_2, and app.zip comes
    // first.
    auto app = rt::loadPackage(packageWith("#FF0000", 100, "AppOnly"), "app.zip", library);
    auto lesson = rt::loadPackage(packageWith("#0000FF", 300, "LessonOnly"), "lesson.zip", library);
    ASSERT_TRUE(app) << app.error;
    ASSERT_TRUE(lesson) << lesson.error;

    // The six-digit colour gains an opaque alpha in the top byte, so #FF0000 reads as 0xFFFF0000.
    EXPECT_EQ(ballColour(library), 0xFFFF0000u);
    EXPECT_NEAR(library.sound("mp3_2")->durationMs, 100, 0.1);
    EXPECT_EQ(library.find("Ball")->package, "app.zip");
    EXPECT_TRUE(library.make<rt::Clip>("LessonOnly")) << "new names of later packages join";
    // Only names this package added are listed; Ball and mp3_2 were already held by app.zip, and
    // Main is not exported.
    EXPECT_EQ(lesson.package->libraryNames(), (std::vector<std::string>{"LessonOnly"}));

    // The lesson package still has its own definitions.
    auto own = std::dynamic_pointer_cast<rt::Shape>(lesson.package->makeInstance("Ball"));
    ASSERT_TRUE(own);
    // Made through the package instead of the library, Ball is the blue one: #0000FF reads as
    // 0xFF0000FF.
    EXPECT_EQ(own->items()[0].color, 0xFF0000FFu);
}

TEST(PackageLibrary, NamesOutliveTheirPackage)
{
    rt::Runtime runtime;
    rt::Library library;
    {
        auto lesson = rt::loadPackage(packageWith("#00FF00", 200, "LessonOnly"), "lesson.zip", library);
        ASSERT_TRUE(lesson) << lesson.error;
        // The explicit unload comes first, then the end of the block drops the load result, so the
        // checks below have only the library to draw on.
        lesson.package->unload();
    }
    EXPECT_EQ(ballColour(library), 0xFF00FF00u);
    auto clip = library.make<rt::Clip>("LessonOnly");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->totalFrames(), 3);
    ASSERT_TRUE(library.sound("mp3_2"));
    EXPECT_TRUE(library.sound("mp3_2")->pcm) << "the samples are still there to decode";
}

TEST(PackageLibrary, UnknownNamesGiveNothingAndSayWhy)
{
    rt::Runtime runtime;
    rt::Library library;
    ASSERT_TRUE(rt::loadPackage(packageWith("#000000", 50, "X"), "app.zip", library));
    // Cleared after loading, so the matching line must come from the lookups below.
    rt::clearTrace();
    EXPECT_FALSE(library.makeInstance("Nope"));
    EXPECT_FALSE(library.makeInstance("mp3_2")) << "a sound is no display object";
    EXPECT_FALSE(library.sound("Ball")) << "a shape is no sound";
    EXPECT_THAT(rt::traceLines(), ::testing::Contains(::testing::HasSubstr("no symbol named Nope")));
}

TEST(PackageLibrary, MixerPlaysLibrarySoundsByNameAndSurvivesTheLibrary)
{
    rt::Runtime runtime;
    {
        rt::Library library;
        ASSERT_TRUE(rt::loadPackage(packageWith("#000000", 50, "X"), "app.zip", library));
        library.installSoundResolver(runtime.sound());
        EXPECT_TRUE(runtime.sound().has("mp3_2"));
        auto ch = runtime.sound().play("mp3_2");
        ASSERT_TRUE(ch);
        EXPECT_TRUE(ch->playing());
        // Stops the channel while the library still exists; the runtime, declared outside the
        // block, lives on after it.
        runtime.sound().stopAll();
    }
    EXPECT_FALSE(runtime.sound().has("mp3_2")) << "a resolver whose library is gone finds nothing";
}

// The other tests use a local Library, since a name left in this shared table would keep its first
// definition for later tests.
TEST(PackageLibrary, GlobalTableIsOneTable) { EXPECT_EQ(&rt::Library::global(), &rt::Library::global()); }

} // namespace
