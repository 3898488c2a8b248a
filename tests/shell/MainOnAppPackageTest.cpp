// Main on the generated app package: every instance the shell lays out is there, and a guest
// landing opens a course map that takes taps and swipes.

#include "MainTestSupport.h"

#include "runtime/package/Library.h"
#include "runtime/package/Package.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace shelltest {
namespace {

// Each test reads the generated archive from disk into load_, and startOn then makes a Main from
// that package for a given screen size. One load can serve several Mains, which is why the package
// and its library live in the fixture and outlast each Main.
class MainOnAppPackageTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        // Without the variable the archive is looked for under the current directory, so the test
        // then depends on where it is run.
        const char* build = std::getenv("PINYIN_BUILD_DIR");
        std::ifstream in(std::string(build ? build : ".") + "/content/app.zip", std::ios::binary);
        // A file that cannot be opened gives an empty vector rather than an error, so the next
        // check reports it before the loader sees it.
        std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        ASSERT_FALSE(bytes.empty()) << "content/app.zip was not generated";
        load_ = rt::loadPackage(std::move(bytes), "app.zip", library_);
        ASSERT_TRUE(load_) << load_.error;
    }
    void startOn(double w, double h)
    {
        // The old Main leaves the stage before the screen size changes, and the size is set before
        // the new one is made, since pageShown measures against the width Main holds.
        drop();
        runtime_.device().setFullScreenSize(w, h);
        main_ = Main::fromPackage(*load_.package, library_, runtime_, settings_, runtime_.stage());
        ASSERT_TRUE(main_);
    }

    rt::Library library_;
    rt::PackageLoad load_;
};

TEST_F(MainOnAppPackageTest, EveryInstanceTheLayoutPlacesIsThere)
{
    for (auto [w, h] : {std::pair{1334.0, 750.0}, {812.0, 375.0}}) {
        // The trace is emptied for each size, so a line left by the first cannot fail the second.
        rt::clearTrace();
        startOn(w, h);
        EXPECT_FALSE(traced("has no instance")) << w << "x" << h;
        EXPECT_EQ(pageShown(), 0);
    }
}

TEST_F(MainOnAppPackageTest, AGuestLandingOpensATappableSwipeableMap)
{
    startOn(1334, 750);
    landWith("1");
    runtime_.runFor(5000); // the cover's opening plays out and the course list comes in
    EXPECT_FALSE(visible("mc_activate"));
    EXPECT_EQ(litLessons(), std::vector<int>{1});
    swipe(900, 500, 700);
    settle();
    EXPECT_EQ(pageShown(), 1);
    swipe(500, 900, 700);
    settle();
    EXPECT_EQ(pageShown(), 0);
    tap("a1");
    settle();
    EXPECT_EQ(main_->fields().Accesstocourse, 1);
    // The course list gives lesson 1 the id 11, hence 11 in the path; a single request shows the
    // swipes before the tap opened nothing.
    EXPECT_EQ(server_.seen("/api/system/story/list/11/1").size(), 1u);
}

TEST_F(MainOnAppPackageTest, TheMenusSettingsButtonOpensThePanel)
{
    startOn(1334, 750);
    landWith("1");
    runtime_.runFor(5000);
    tap("btn_2");
    ASSERT_TRUE(main_->shell().userSettings());
    EXPECT_FALSE(swiping());
}

} // namespace
} // namespace shelltest
