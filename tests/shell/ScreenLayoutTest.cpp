// The screen model, the slot table and the layout pass on screens of several shapes.

#include "MainTestSupport.h"

#include "shell/ScreenLayout.h"

namespace shelltest {
namespace {

// Checks the layout from its constants up: the slot table, the page and column arithmetic, the
// screen model, and then the places and scales in a started Main. The design is 1334 by 750, and
// the expected values are design numbers times the width or height ratio of the screen. The later
// tests resize the device and compare the display with the fields. A page move takes time, so what
// holds right after a resize and what holds after settle() are checked apart.
TEST(SlotTableTest, SidePlacesAreTheShownOnesShifted)
{
    const double shown[] = {-25.3, 324.45, 581.95, 841.1};
    const double y[] = {68.05, 265.05, 8.1, 306.4};
    for (int c = 0; c < 4; ++c) {
        EXPECT_DOUBLE_EQ(layout::kSlots[c].shownX, shown[c]);
        EXPECT_DOUBLE_EQ(layout::kSlots[c].y, y[c]);
        // Slot 0 gives -25.3 - 1306 = -1331.3 on the left and -25.3 + 1812 = 1786.7 on the right.
        // The two shifts differ, so one side cannot be mirrored from the other. The tolerance
        // covers the rounding of the sum.
        EXPECT_NEAR(layout::kSlots[c].leftX, shown[c] - 1306, 1e-9);
        EXPECT_NEAR(layout::kSlots[c].rightX, shown[c] + 1812, 1e-9);
    }
}

TEST(SlotTableTest, PagesAndColumnsOfLessons)
{
    EXPECT_EQ(layout::pageOf(1), 0);
    // Lessons count from 1 and pages from 0, four to a page: (4 - 1) / 4 = 0, while (5 - 1) / 4 =
    // 1.
    EXPECT_EQ(layout::pageOf(4), 0);
    EXPECT_EQ(layout::pageOf(5), 1);
    EXPECT_EQ(layout::pageOf(24), 5);
    // The column is the remainder of the same division, (7 - 1) % 4 = 2, and picks the slot.
    EXPECT_EQ(layout::columnOf(7), 2);
    // Lesson 14 (page 3, column 2) seen from pages 2, 3 and 4.
    EXPECT_DOUBLE_EQ(layout::designXOnPage(14, 2), 324.45 + 1812);
    EXPECT_DOUBLE_EQ(layout::designXOnPage(14, 3), 324.45);
    // Seen from a later page, a lesson waits at the left place of its slot; from an earlier page,
    // at the right one.
    EXPECT_DOUBLE_EQ(layout::designXOnPage(14, 4), 324.45 - 1306);
}

struct ScreenCase {
    double reportW, reportH;
    // W and H are the landscape size, S is H / 750 and S2 is W / 1334. For 800 by 600 that gives S
    // = 0.8 and S2 = 0.5997.
    double W, H, S, S2;
    bool longScreen;
};

TEST(ScreenModelTest, ModelOfEachScreen)
{
    // longScreen needs W / H strictly above 1334 / 750: 812 / 375 = 2.165 passes, and the design
    // size itself does not.
    const ScreenCase cases[] = {
        {1334, 750, 1334, 750, 1, 1, false},
        {812, 375, 812, 375, 0.5, 812.0 / 1334, true},
        {375, 812, 812, 375, 0.5, 812.0 / 1334, true},   // portrait report, same model
        {960, 540, 960, 540, 0.72, 960.0 / 1334, false}, // 1.7778 does not exceed 1.77867
        {800, 600, 800, 600, 0.8, 800.0 / 1334, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.reportW) + "x" + std::to_string(c.reportH));
        const auto m = layout::ScreenModel::fromFullScreen(c.reportW, c.reportH);
        EXPECT_DOUBLE_EQ(m.W, c.W);
        EXPECT_DOUBLE_EQ(m.H, c.H);
        EXPECT_DOUBLE_EQ(m.S, c.S);
        EXPECT_DOUBLE_EQ(m.S2, c.S2);
        EXPECT_EQ(m.longScreen, c.longScreen);
    }
}

struct LayoutCase {
    double w, h;
    // On a fresh start just one of the two flags is on, chosen by the aspect ratio.
    bool fullscreen, ordinary;
    double a1x, a1y; // lesson button 1, device pixels
    double reminderX, reminderY;
    double backdropX, backdropY;           // the reminder's backdrop origin on screen
    double backdropScaleX, backdropScaleY; // and its scale on screen
};

using LayoutPassTest = MainTest;

TEST_F(LayoutPassTest, InstancesLandWhereTheScreenPutsThem)
{
    const LayoutCase cases[] = {
        {1334, 750, false, true, -25.3, 68.05, 667, 403.9, 0, 0.05, 1.05, 1.05},
        // The reminder's backdrop sits at (-667, -403.85) inside the reminder, scaled with it.
        {812, 375, true, false, -15.4, 34.025, 406, 201.95, 203, 100.9875, 0.5 * (812.0 / 1334 + 0.05), 0.275},
        {960, 540, false, true, -25.3 * 960 / 1334, 68.05 * 0.72, 480, 403.9 * 0.72, 480 * 0.28,
         403.9 * 0.72 - 0.72 * 403.85 * 0.72, 0.72 * (960.0 / 1334 + 0.05), 0.72 * 0.77},
        {800, 600, false, true, -25.3 * 800 / 1334, 68.05 * 0.8, 400, 403.9 * 0.8, 400 * 0.2,
         403.9 * 0.8 - 0.8 * 403.85 * 0.8, 0.8 * (800.0 / 1334 + 0.05), 0.8 * 0.85},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        start(c.w, c.h);
        const MainFields& f = main_->fields();
        EXPECT_EQ(f.Fullscreen_cellphone, c.fullscreen);
        EXPECT_EQ(f.ordinary_cellphone, c.ordinary);
        // guiSize stays the design size on each of these screens; deviceSize follows the device.
        EXPECT_EQ(f.guiSize, (rt::Rect{0, 0, 1334, 750}));
        EXPECT_EQ(f.deviceSize, (rt::Rect{0, 0, c.w, c.h}));

        auto a1 = object("a1");
        EXPECT_NEAR(a1->x(), c.a1x, 1e-9);
        EXPECT_NEAR(a1->y(), c.a1y, 1e-9);
        // Lesson buttons use one scale for both axes and so keep their proportions, although their
        // x follows the width ratio. On 812 by 375 that means scale 0.5 at x = -25.3 * 0.6087 =
        // -15.4.
        EXPECT_DOUBLE_EQ(a1->scaleX(), f.appScale);
        EXPECT_DOUBLE_EQ(a1->scaleY(), f.appScale);

        auto reminder = object("mc_reminder");
        EXPECT_NEAR(reminder->x(), c.reminderX, 1e-9);
        EXPECT_NEAR(reminder->y(), c.reminderY, 1e-9);
        // The concatenated matrix includes the parents, so the reminder's scale applies to the
        // backdrop's offset too. On 812 by 375 the offset is -406, halved to -203, and 406 - 203 =
        // 203; the vertical scale is 0.5 * 0.55 = 0.275.
        const rt::Matrix m = object("mc_reminder.map")->concatenatedMatrix();
        EXPECT_NEAR(m.tx, c.backdropX, 1e-9);
        EXPECT_NEAR(m.ty, c.backdropY, 1e-9);
        EXPECT_NEAR(m.a, c.backdropScaleX, 1e-9);
        EXPECT_NEAR(m.d, c.backdropScaleY, 1e-9);
    }
}

TEST_F(LayoutPassTest, ScalesOfTheThreeKindsAndUntouchedParts)
{
    start(812, 375);
    // The three kinds are: stretched to the screen (S2 across, S down), evenly scaled (S), and
    // backdrop (both ratios plus 0.05).
    const double S = 0.5, S2 = 812.0 / 1334;
    EXPECT_DOUBLE_EQ(object("bj_mc")->scaleX(), S2);
    EXPECT_DOUBLE_EQ(object("bj_mc")->scaleY(), S);
    EXPECT_DOUBLE_EQ(object("mc_Logo")->scaleX(), S);
    EXPECT_DOUBLE_EQ(object("btn_register.bj")->scaleX(), S2 + 0.05);
    EXPECT_DOUBLE_EQ(object("btn_register.bj")->scaleY(), S + 0.05);
    // A nested part can be placed in screen pixels because its parent, btn_register, stays at x 0
    // and scale 1. Scaling the parent as well would apply the ratio twice.
    EXPECT_NEAR(object("btn_register.btn_tourist")->x(), 672.4 * 812 / 1334, 1e-9);
    EXPECT_NEAR(object("btn_3")->x(), 1105.5 * 812 / 1334, 1e-9);
    EXPECT_NEAR(object("bj_mc_Mc")->y(), 575 * 0.5, 1e-9);
    // The login screen itself and the cover's animated parts keep the package's scale.
    EXPECT_DOUBLE_EQ(object("btn_register")->scaleX(), 1);
    EXPECT_DOUBLE_EQ(object("btn_register")->x(), 0);
    EXPECT_DOUBLE_EQ(object("mc_activate.btn3")->scaleX(), 1);
    EXPECT_NEAR(object("mc_activate.btn2")->x(), 1059.4 * 812 / 1334, 1e-9);
}

TEST_F(LayoutPassTest, LessonButtonsStartOnPageZero)
{
    start(812, 375);
    EXPECT_EQ(pageShown(), 0);
    EXPECT_NEAR(object("a5")->x(), (-25.3 + 1812) * 812 / 1334, 1e-9);
    // Lesson 24 belongs to page 5, yet it waits in the same right-hand place as a lesson of page 1
    // would: the distance in pages does not count.
    EXPECT_NEAR(object("a24")->x(), (841.1 + 1812) * 812 / 1334, 1e-9);
    EXPECT_NEAR(object("a24")->y(), 306.4 * 0.5, 1e-9);
}

TEST_F(LayoutPassTest, FlagsOnBothSidesOfTheThresholdStayOn)
{
    start(1334, 750);
    // This crosses the aspect threshold. The pass sets the flag of the new shape without clearing
    // the other, so after a resize the two flags do not tell the current shape; appScale does.
    runtime_.device().resize(812, 375);
    EXPECT_TRUE(main_->fields().Fullscreen_cellphone);
    EXPECT_TRUE(main_->fields().ordinary_cellphone);
    EXPECT_DOUBLE_EQ(main_->fields().appScale, 0.5);
}

TEST_F(LayoutPassTest, RepeatedPassesAttachEachHandlerOnce)
{
    start();
    landWith("3");
    settle();
    for (int i = 0; i < 3; ++i)
        runtime_.device().resize(1334, 750);
    // Each resize runs the layout pass again. A pass that attached its handlers anew would leave
    // four here, and one click would act four times.
    EXPECT_EQ(object("a2")->listenerCount(rt::PointerEvent::CLICK), 1u);
    EXPECT_EQ(object("btn_2")->listenerCount(rt::PointerEvent::CLICK), 1u);
    EXPECT_EQ(runtime_.stage()->listenerCount(rt::Event::RESIZE), 1u);
    // Lets whatever the last resize started run out, since a swipe during a page move is ignored.
    settle();
    // One swipe still makes one page move.
    swipe(700, 600);
    EXPECT_EQ(main_->fields().mc_x_mouseX, 1);
    settle();
    EXPECT_EQ(pageShown(), 1);
}

TEST_F(LayoutPassTest, ResizeWithEveryLessonDoneGoesBackToPageZeroUnlit)
{
    start();
    landWith("25");
    settle();
    for (int i = 0; i < 3; ++i) {
        swipe(700, 600);
        // A swipe moves one page and turns swiping off until the move ends, so without this wait
        // the next swipe would be lost.
        settle();
    }
    ASSERT_EQ(pageShown(), 3);
    runtime_.device().resize(812, 375);
    // Read before the loop runs: the pass itself puts the buttons on page 0, with no slide.
    EXPECT_EQ(pageShown(), 0);
    EXPECT_EQ(main_->fields().mc_x_mouseX, 0);
    EXPECT_TRUE(litLessons().empty());
    settle();
    EXPECT_EQ(pageShown(), 0);
}

TEST_F(LayoutPassTest, ResizeAfterLandingSlidesToTheRecordsPage)
{
    start();
    landWith("14");
    settle();
    // A popup turns swiping off; the resize's page move turns it on again when it ends.
    main_->shell().setSwiping(false);
    runtime_.device().resize(812, 375);
    // The pass places the buttons for page 0 and lights the lesson at once; the slide to page (14
    // - 1) / 4 = 3 follows as time runs.
    EXPECT_EQ(pageShown(), 0);
    EXPECT_FALSE(swiping());
    EXPECT_EQ(litLessons(), std::vector<int>{14});
    settle();
    EXPECT_EQ(pageShown(), 3);
    EXPECT_EQ(main_->fields().mc_x_mouseX, 3);
    EXPECT_TRUE(swiping());
}

TEST_F(LayoutPassTest, ResizeDuringAPageMoveLeavesTheButtonsOnPageZero)
{
    start();
    landWith("25");
    settle();
    swipe(700, 600);
    // 400 ms ends inside the move. The assertion below proves it, because swiping is off while a
    // move runs.
    runtime_.runFor(400);
    ASSERT_FALSE(swiping());
    runtime_.device().resize(1334, 750);
    settle();
    // The move the resize ended would have turned swiping on; it is on, and nothing drifts.
    EXPECT_EQ(pageShown(), 0);
    EXPECT_EQ(main_->fields().mc_x_mouseX, 0);
    EXPECT_TRUE(swiping());
}

} // namespace
} // namespace shelltest
