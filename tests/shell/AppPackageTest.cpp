// The generated app package (<build>/content/app.zip) loads with the runtime's loader and holds
// every instance, symbol and sound the app drives by name.

#include "runtime/package/Library.h"
#include "runtime/package/Package.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"
#include "shell/AppSettings.h"
#include "shell/McUserSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> readAppPackage()
{
    const char* build = std::getenv("PINYIN_BUILD_DIR");
    std::ifstream in(std::string(build ? build : ".") + "/content/app.zip", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// True when some text field in the subtree shows exactly `text`.
bool showsText(const rt::DisplayObject& o, const std::string& text)
{
    if (auto* field = dynamic_cast<const rt::TextField*>(&o); field && field->text() == text)
        return true;
    if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            if (showsText(*child, text))
                return true;
    return false;
}

class AppPackageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { bytes_ = new std::vector<std::uint8_t>(readAppPackage()); }
    static void TearDownTestSuite()
    {
        delete bytes_;
        bytes_ = nullptr;
    }
    void SetUp() override
    {
        ASSERT_FALSE(bytes_->empty()) << "content/app.zip was not generated";
        load_ = rt::loadPackage(*bytes_, "app.zip", library_);
        ASSERT_TRUE(load_) << load_.error;
        root_ = std::dynamic_pointer_cast<rt::Clip>(load_.package->root());
        ASSERT_TRUE(root_);
    }

    std::shared_ptr<rt::Clip> clipAt(const std::string& path) const { return rt::childAs<rt::Clip>(*root_, path); }

    static std::vector<std::uint8_t>* bytes_;
    rt::Runtime runtime_;
    rt::Library library_;
    rt::PackageLoad load_;
    std::shared_ptr<rt::Clip> root_;
};

std::vector<std::uint8_t>* AppPackageTest::bytes_ = nullptr;

} // namespace

TEST_F(AppPackageTest, RootHoldsEveryInstanceTheShellAndTheLessonPlayerName)
{
    const char* paths[] = {
        // Course map and menu.
        "bj_mc",
        "bj_mc_Mc",
        "mc_Logo",
        "btn_2",
        "btn_3",
        // Login screen and cover, update prompt.
        "btn_register",
        "btn_register.bj",
        "btn_register.btn_1",
        "btn_register.btn_2",
        "btn_register.btn_3",
        "btn_register.btn_4",
        "btn_register.btn_5",
        "btn_register.btn_6",
        "btn_register.btn_7",
        "btn_register.btn_8",
        "btn_register.btn_9",
        "btn_register.btn_tourist",
        "mc_activate",
        "mc_activate.btn1",
        "mc_activate.btn2",
        "mc_activate.btn3",
        "mc_update",
        "mc_update.btn",
        // The lesson half: reminder, loading overlay, navigation, dialog layer.
        "mc_reminder",
        "mc_reminder.map",
        "mc_reminder.btn",
        "btn_mc_tempo",
        "btn_mc_tempo.tet",
        "btn_mc_tempo.Progressbar",
        "btn_mc_tempo.mc",
        "btn_mc_tempo.map",
        "btn_return",
        "btn_continue",
        "mc_win",
        "mc_win.map",
        "mc_win.mc",
        "mc_win.mc.a1",
        "mc_win.mc.a2",
        "mc_win.mc.a3",
        "mc_win.mc.b1",
        "mc_win.mc.b2",
        "mc_win.mc.b3",
        "mc_win.mc.btn",
        "mc_win.Exitpromptbox",
        "mc_win.Exitpromptbox.btn1",
        "mc_win.Exitpromptbox.btn2",
        "mc_win.Linkendbounces",
        "mc_win.Linkendbounces.btn1",
        "mc_win.Linkendbounces.btn2",
    };
    for (const char* path : paths)
        EXPECT_TRUE(root_->childByPath(path)) << path;
    EXPECT_TRUE(rt::childAs<rt::TextField>(*root_, "btn_mc_tempo.tet"));
}

TEST_F(AppPackageTest, LessonButtonsCarryTheirLooksGlowAndReadableNumber)
{
    for (int n = 1; n <= 24; ++n) {
        SCOPED_TRACE(n);
        const std::string a = "a" + std::to_string(n);
        auto button = clipAt(a);
        ASSERT_TRUE(button);
        EXPECT_TRUE(root_->childByPath(a + ".mc_aureole_A"));
        EXPECT_TRUE(root_->childByPath(a + ".mc_aureole_g"));
        auto glow = clipAt(a + ".mc_aureole");
        ASSERT_TRUE(glow);
        EXPECT_GT(glow->totalFrames(), 1);
        EXPECT_TRUE(showsText(*button, std::to_string(n)));
        EXPECT_FALSE(button->localBounds().isEmpty()); // something to tap
    }
    // Page 0: lessons 1 to 4 on the screen, the others waiting to its right.
    for (int n = 1; n <= 24; ++n)
        EXPECT_EQ(clipAt("a" + std::to_string(n))->x() < 1334, n <= 4) << n;
}

TEST_F(AppPackageTest, AnimatedPartsHaveTheFramesTheAppCounts)
{
    auto part3 = clipAt("mc_activate.btn3");
    auto part2 = clipAt("mc_activate.btn2");
    ASSERT_TRUE(part3 && part2);
    EXPECT_GT(part3->totalFrames(), 1);
    EXPECT_GT(part2->totalFrames(), 1);
    EXPECT_NE(part3->totalFrames(), part2->totalFrames());

    auto bar = clipAt("btn_mc_tempo.Progressbar");
    ASSERT_TRUE(bar);
    EXPECT_GE(bar->totalFrames(), 100);
    ASSERT_TRUE(clipAt("btn_mc_tempo.mc"));
    EXPECT_GT(clipAt("btn_mc_tempo.mc")->totalFrames(), 1);
}

TEST_F(AppPackageTest, SettingsPanelSymbolWorksWithTheSettingsPanel)
{
    auto art = library_.make<rt::Clip>(McUserSettings::SYMBOL);
    ASSERT_TRUE(art);
    for (const char* path : {"User_Settings.btn1", "User_Settings.btn2", "Message.name_text", "Message.star_text",
                             "Message.head_portrait", "Message.btn", "close", "map"})
        EXPECT_TRUE(art->childByPath(path)) << path;
    EXPECT_TRUE(rt::childAs<rt::TextField>(*art, "Message.name_text"));
    EXPECT_TRUE(rt::childAs<rt::TextField>(*art, "Message.star_text"));

    auto panel = McUserSettings::create(*art, runtime_, AppSettings::defaults());
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->childByPath("Message")->visible());
    for (const char* choice : {"btn_nan", "btn_nv", "btn_xiao", "btn_zhong", "btn_da", "btn_first_grade"}) {
        auto tick = panel->childByPath(std::string("Message.") + choice + ".a");
        ASSERT_TRUE(tick) << choice;
        EXPECT_FALSE(tick->visible()) << choice;
    }
}

TEST_F(AppPackageTest, RecognitionPanelHasFiveTwoFrameTilesWithTheirLetterField)
{
    auto panel = library_.make<rt::Clip>("Recognize_letters");
    ASSERT_TRUE(panel);
    for (int k = 1; k <= 5; ++k) {
        auto tile = rt::childAs<rt::Clip>(*panel, "a" + std::to_string(k));
        ASSERT_TRUE(tile) << k;
        EXPECT_EQ(tile->totalFrames(), 2);
        EXPECT_FALSE(tile->visible()) << "a lesson's row shows its tiles; a lesson without one shows none";
        EXPECT_TRUE(rt::childAs<rt::TextField>(*tile, "typeface"));
        tile->gotoAndStop(2);
        EXPECT_TRUE(rt::childAs<rt::TextField>(*tile, "typeface")) << "the letter shows on the lit frame too";
    }
}

TEST_F(AppPackageTest, SharedSoundsHaveFixedLengths)
{
    for (const char* name : {"mp3_2", "mp3_3", "Sound_one", "Sound_two", "Sound_three", "rightS_ding"}) {
        auto sound = library_.sound(name);
        ASSERT_TRUE(sound) << name;
        EXPECT_GE(sound->durationMs, 200) << name;
        EXPECT_LE(sound->durationMs, 3000) << name;
    }
}
