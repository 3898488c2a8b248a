// Main made from a loaded app package: the root symbol's instances become its children, and the
// settings panel is made from the library the package joined.

#include "MainTestSupport.h"

#include "runtime/package/ArchiveWriter.h"
#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "shell/McUserSettings.h"

namespace shelltest {
namespace {

// The root symbol is Root, a clip, unless another is named.
std::vector<std::uint8_t> appPackage(const std::string& root = "Root")
{
    const std::string json = R"({"format": 1, "frameRate": 24, "root": ")" + root + R"(", "symbols": {
        "Root": {"kind": "clip", "frames": 1, "children": [
            {"name": "a1", "symbol": "Lesson"},
            {"name": "btn_2", "symbol": "Button"},
            {"name": "btn_register", "symbol": "Login"},
            {"name": "mc_activate", "symbol": "Cover"}]},
        "Lesson": {"kind": "clip", "frames": 1, "children": [
            {"name": "mc_aureole_A", "symbol": "Box"}, {"name": "mc_aureole_g", "symbol": "Box"},
            {"name": "mc_aureole", "symbol": "Glow"}]},
        "Glow": {"kind": "clip", "frames": 8},
        "Login": {"kind": "clip", "frames": 1, "children": [{"name": "btn_tourist", "symbol": "Box"}]},
        "Cover": {"kind": "clip", "frames": 1, "children": [
            {"name": "btn2", "symbol": "Glow"}, {"name": "btn3", "symbol": "Glow"}]},
        "Button": {"kind": "clip", "frames": 1, "children": [{"name": "art", "symbol": "Box"}]},
        "McUserSettings": {"kind": "clip", "frames": 1, "export": true, "children": [
            {"name": "map", "symbol": "Box"}, {"name": "close", "symbol": "Button"}]},
        "Box": {"kind": "shape", "items": [{"kind": "rect", "x": 0, "y": 0, "width": 100, "height": 100,
                                            "color": "#3366CC"}]}}})";
    return rt::writeArchive({rt::textFile("package.json", json)});
}

using MainFromPackageTest = MainTest;

TEST_F(MainFromPackageTest, RootInstancesAreMainsChildrenAndSymbolsComeFromTheLibrary)
{
    rt::Library library;
    auto load = rt::loadPackage(appPackage(), "app.zip", library);
    ASSERT_TRUE(load) << load.error;
    main_ = Main::fromPackage(*load.package, library, runtime_, settings_, runtime_.stage());
    ASSERT_TRUE(main_);
    EXPECT_EQ(main_->parent(), runtime_.stage());
    ASSERT_TRUE(object("a1.mc_aureole"));
    // Main makes its own instances; the package's root keeps its own.
    auto packageRoot = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(load.package->root());
    ASSERT_TRUE(packageRoot);
    EXPECT_NE(object("a1"), packageRoot->getChildByName("a1"));
    // init ran: the login shows, the map is deaf, a login component is there.
    EXPECT_TRUE(visible("btn_register"));
    EXPECT_FALSE(object("a1")->mouseEnabled());
    EXPECT_TRUE(main_->fields().gameweChat);

    landWith("1");
    click("btn_2");
    ASSERT_TRUE(main_->shell().userSettings());
    EXPECT_EQ(main_->shell().userSettings()->parent(), main_);
}

TEST_F(MainFromPackageTest, APackageWhoseRootIsNoClipGivesNoMain)
{
    rt::Library library;
    auto load = rt::loadPackage(appPackage("Box"), "app.zip", library);
    ASSERT_TRUE(load) << load.error;
    EXPECT_FALSE(Main::fromPackage(*load.package, library, runtime_, settings_, runtime_.stage()));
    EXPECT_TRUE(traced("is no clip"));
}

} // namespace
} // namespace shelltest
