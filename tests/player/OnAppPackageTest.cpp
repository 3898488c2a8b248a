// The lesson player on the generated app package: every overlay, button and dialog child it
// drives is there and of the kind it drives, from the tap to the way back.

#include "PlayerFixture.h"

namespace playertest {
namespace {

class OnAppPackageTest : public PlayerTest {};

// Walks both ways out of the exit box: btn1 closes it and the lesson stays, btn2 ends the lesson,
// so swiping is on again and no package is shown.
TEST_F(OnAppPackageTest, ALessonRunsAndLeavesOnTheAppsOwnPackage)
{
    start("7", true);
    click("a7");
    ASSERT_TRUE(waitStoryShown());
    auto tet = std::dynamic_pointer_cast<rt::TextField>(object("btn_mc_tempo.tet"));
    auto bar = std::dynamic_pointer_cast<rt::Clip>(object("btn_mc_tempo.Progressbar"));
    ASSERT_TRUE(tet && bar);
    // The story is already up, so loading is over: the text and the frame of the 100-frame bar
    // tell the same percentage.
    EXPECT_EQ(tet->text(), "100%");
    EXPECT_EQ(bar->currentFrame(), 100);
    EXPECT_TRUE(visible("btn_return") && visible("btn_continue"));
    ASSERT_TRUE(waitPackage("letter7"));

    click("btn_continue");
    ASSERT_TRUE(waitPackage("write7_1"));
    click("btn_return");
    EXPECT_TRUE(visible("mc_win.Exitpromptbox"));
    EXPECT_TRUE(visible("mc_win.map"));
    click("mc_win.Exitpromptbox.btn1");
    EXPECT_FALSE(visible("mc_win"));

    click("btn_return");
    click("mc_win.Exitpromptbox.btn2");
    EXPECT_TRUE(main_->shell().swipingOn());
    EXPECT_EQ(shownPackage(), "");
    // The trace was cleared when start ended, so this covers what the lesson itself logged.
    EXPECT_FALSE(traced("has no instance"));
}

TEST_F(OnAppPackageTest, TheStarsPanelAndTheLessonEndBoxAreThere)
{
    start("25", true);
    click("a3");
    ASSERT_TRUE(waitStoryShown());
    // Set by hand, with the result passed straight to _hand_Game, so the test reaches the stars
    // without playing through the lesson. With 12 as both closing numbers, all three stars are
    // expected.
    fields().write_up = 6;
    CustomEvent result(CustomEvent::WRITE);
    result.setMydata(std::vector<GameResult>{{kCourseKey, "2", 12, 12}});
    player()._hand_Game(result);
    for (const char* star : {"mc_win.mc.a1", "mc_win.mc.a2", "mc_win.mc.a3"})
        EXPECT_TRUE(visible(star)) << star;
    click("mc_win.mc.btn");
    EXPECT_TRUE(visible("mc_win.Linkendbounces"));
    click("mc_win.Linkendbounces.btn2");
    EXPECT_FALSE(visible("mc_win"));
    EXPECT_TRUE(main_->shell().swipingOn());
}

} // namespace
} // namespace playertest
