// The generator places sounds on clips' timelines: what it writes is what the loader reads.

#include "PackageBuilder.h"

#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/package/Wav.h"
#include "runtime/scene/Runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(PackageBuilderSounds, PlacesSoundsOnAClipsTimelineWithItsDefaults)
{
    content::PackageBuilder b("Main");
    b.clip("Main", 48, {}, true);
    // The sounds are placed by name before they are added below, so placing one must not require
    // that it exists yet.
    b.timelineSound("Main", "voice");
    b.timelineSound("Main", "ding", 12, 20);
    b.timelineSound("Main", "ding", 30);
    b.sound("voice", rt::makeTone(300));
    b.sound("ding", rt::makeTone(100));

    const auto& sounds = b.packageJson()["symbols"]["Main"]["sounds"];
    // Entries keep the order of the calls, and a bound left out of the call is left out of the
    // JSON, not written as a number.
    EXPECT_EQ(sounds.dump(), R"([{"sound":"voice"},{"sound":"ding","from":12,"to":20},{"sound":"ding","from":30}])");

    rt::Runtime runtime;
    rt::Library library;
    rt::PackageLoad load = rt::loadPackage(b.archive(), "built.zip", library);
    ASSERT_TRUE(load) << load.error;
    const auto& read = load.package->manifest().find("Main")->sounds;
    ASSERT_EQ(read.size(), 3u);
    // The loader fills in the missing bounds from the clip: voice, written with neither, spans
    // frames 1 to 48, and the second ding runs from 30 to 48.
    EXPECT_EQ(read[0].from, 1);
    EXPECT_EQ(read[0].to, 48);
    EXPECT_EQ(read[1].from, 12);
    EXPECT_EQ(read[1].to, 20);
    EXPECT_EQ(read[2].to, 48);
}

TEST(PackageBuilderSounds, RefusesATimelineSoundOnNoClip)
{
    content::PackageBuilder b("Main");
    b.sound("voice", rt::makeTone(300));
    // Naming Main in the constructor does not make it a clip.
    EXPECT_THROW(b.timelineSound("Main", "voice"), std::logic_error);
    EXPECT_THROW(b.timelineSound("voice", "voice"), std::logic_error);
}

} // namespace
