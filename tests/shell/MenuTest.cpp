// The menu of the course map: the settings panel's opening and closing, the account switch and
// the exit.

#include "MainTestSupport.h"

#include "shell/McUserSettings.h"

namespace shelltest {
namespace {

// Drives the menu by its buttons and reads the outcome from the display tree, the shared fields of
// main_ and the swiping state. SetUp brings each test to the same start: an 812 by 375 screen,
// landed with record "3" and the page move run out. panel() asks the shell anew at each call, so a
// test that wants to look at a panel after it closed has to keep its own pointer first.
class MenuTest : public MainTest {
protected:
    void SetUp() override
    {
        MainTest::SetUp();
        start(812, 375);
        landWith("3");
        settle();
    }
    std::shared_ptr<McUserSettings> panel() const { return main_->shell().userSettings(); }
};

TEST_F(MenuTest, ExitButtonEndsTheAppAtOnce)
{
    click("btn_3");
    // Checked without running the loop in between, so the exit has to happen within the click
    // itself.
    EXPECT_TRUE(runtime_.device().exited());
    EXPECT_TRUE(runtime_.device().openedURLs().empty());
}

TEST_F(MenuTest, SettingsButtonOpensThePanelOverEverythingWithSwipingOff)
{
    tap("btn_2");
    ASSERT_TRUE(panel());
    EXPECT_FALSE(swiping());
    EXPECT_EQ(main_->getChildAt(main_->numChildren() - 1), panel());
    EXPECT_EQ(panel()->unionid(), "u-1");
    // Design x is scaled by the width ratio and design y by the height ratio: 684 * 812 / 1334 =
    // 416.35 and 440.95 * 375 / 750 = 220.475.
    EXPECT_NEAR(panel()->x(), 684.0 * 812 / 1334, 1e-9);
    EXPECT_NEAR(panel()->y(), 440.95 * 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(panel()->scaleX(), 0.5);
    auto map = panel()->getChildByName("map");
    EXPECT_NEAR(map->x(), -684.0 * 812 / 1334, 1e-9);
    EXPECT_NEAR(map->y(), -440.95 * 0.5, 1e-9);
    // The backdrop takes the two ratios separately, plus 0.05 on both axes: 0.6087 + 0.05 across
    // and 0.5 + 0.05 down.
    EXPECT_DOUBLE_EQ(map->scaleX(), 812.0 / 1334 + 0.05);
    EXPECT_DOUBLE_EQ(map->scaleY(), 0.55);
    // With swiping on, this same gesture moves the map one page on, so a counter still at 0 shows
    // that the gesture was ignored.
    swipe(700, 600);
    EXPECT_EQ(main_->fields().mc_x_mouseX, 0);
}

TEST_F(MenuTest, CloseRemovesThePanelAndSwipingComesBack)
{
    click("btn_2");
    // This pointer keeps the panel alive after the shell lets go of it, so that its parent can
    // still be checked below.
    auto open = panel();
    ASSERT_TRUE(open);
    rt::PointerEvent e(rt::PointerEvent::CLICK, 0, 0);
    open->getChildByName("close")->dispatchEvent(e);
    EXPECT_FALSE(panel());
    // Dropping the shell's reference is not enough: the panel must also leave the display tree, or
    // it would stay on screen with nobody to close it.
    EXPECT_FALSE(open->parent());
    EXPECT_TRUE(swiping());
}

TEST_F(MenuTest, ASaveOfAClosedPanelChangesNothing)
{
    click("btn_2");
    auto first = panel();
    rt::PointerEvent closeClick(rt::PointerEvent::CLICK, 0, 0);
    first->getChildByName("close")->dispatchEvent(closeClick);
    click("btn_2");
    auto second = panel();
    // Opening builds a new panel. As first is still held, the two cannot share an address, and the
    // comparison is reliable.
    ASSERT_TRUE(second && second != first);
    EXPECT_FALSE(swiping());
    CustomEvent late(CustomEvent::RETURNS);
    late.setMydata(std::string("返回"));
    // The closed panel reports a save while the second one is open. If the shell reacted without
    // checking the sender, it would close the wrong panel and turn swiping on beneath it.
    first->dispatchEvent(late);
    EXPECT_EQ(panel(), second);
    EXPECT_FALSE(swiping());
    // The open panel's own save closes it.
    CustomEvent done(CustomEvent::RETURNS);
    second->dispatchEvent(done);
    EXPECT_FALSE(panel());
    EXPECT_TRUE(swiping());
}

TEST_F(MenuTest, AccountSwitchPutsTheLoginBackWithAFurtherComponent)
{
    MainFields& f = main_->fields();
    // The local frontier of 6 is ahead of the record "3", so a lit lesson 6 later on can come from
    // this field alone.
    f.lastRecord_courseId_Mc = 6;
    f.write_up = 3;
    f.Game_2 = true;
    object("mc_win")->setVisible(true);
    object("btn_mc_tempo")->setVisible(true);
    // Moves the progress clip off its first frame, so that the check for frame 1 proves a rewind.
    rt::childAs<rt::Clip>(*main_, "btn_mc_tempo.Progressbar")->gotoAndStop(50);
    const auto firstLogin = f.gameweChat;

    click("btn_2");
    auto open = panel();
    rt::PointerEvent e(rt::PointerEvent::CLICK, 0, 0);
    open->childByPath("User_Settings.btn2")->dispatchEvent(e);

    EXPECT_TRUE(visible("btn_register"));
    EXPECT_TRUE(visible("mc_activate"));
    EXPECT_FALSE(visible("mc_win"));
    EXPECT_FALSE(visible("btn_mc_tempo"));
    EXPECT_EQ(rt::childAs<rt::Clip>(*main_, "btn_mc_tempo.Progressbar")->currentFrame(), 1);
    EXPECT_FALSE(panel());
    EXPECT_FALSE(open->parent());
    EXPECT_EQ(f.write_up, 0);
    EXPECT_FALSE(f.Game_2);
    // The teardown lights the local frontier and turns swiping on.
    EXPECT_TRUE(swiping());
    EXPECT_EQ(litLessons(), std::vector<int>{6});
    ASSERT_NE(f.gameweChat, firstLogin);
    // The switch adds a component and leaves the earlier one on the display with its listeners,
    // which is why a landing from either has to be handled.
    EXPECT_EQ(firstLogin->parent(), main_);
    EXPECT_EQ(f.gameweChat->parent(), main_);
    // The account stays until the next landing answer replaces it.
    EXPECT_EQ(f.WXunionid, "u-1");
    EXPECT_EQ(f.Mc_obj, "1");
    // Both components' landings reach the handler.
    CustomEvent landing(CustomEvent::LANDING);
    landing.setMydata(nlohmann::json{
        {"code", "1"}, {"version", {{"version", "1.4"}}}, {"lastRecord", {{"unionid", "u-2"}, {"times", "12"}}}});
    firstLogin->dispatchEvent(landing);
    EXPECT_EQ(f.WXunionid, "u-2");
    EXPECT_FALSE(visible("btn_register"));
    settle();
    // The new record decides now: lesson 12 is lit, on page (12 - 1) / 4 = 2.
    EXPECT_EQ(litLessons(), std::vector<int>{12});
    EXPECT_EQ(pageShown(), 2);
}

TEST_F(MenuTest, ExitFromTheMapTearsDownAndLightsTheFrontier)
{
    main_->fields().lastRecord_courseId_Mc = 10;
    // Turned off beforehand, so that finding it on afterwards is the work of the exit's teardown.
    main_->shell().setSwiping(false);
    main_->applicationExit();
    EXPECT_TRUE(swiping());
    EXPECT_EQ(litLessons(), std::vector<int>{10});
    EXPECT_TRUE(runtime_.device().exited());
}

} // namespace
} // namespace shelltest
