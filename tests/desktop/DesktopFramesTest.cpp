// The desktop window on SDL's offscreen video driver: when a frame is drawn, what the window
// shows, and how mouse, touch and resize events reach the runtime.

#include "app/desktop/DesktopFrames.h"
#include "app/desktop/SdlWindow.h"

#include "runtime/scene/Graphics.h"
#include "runtime/scene/Input.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>

namespace {

// Stands in as the listening object that addListener asks for, while the lambdas registered with
// it write their results into its fields.
struct Recorder : rt::Trackable {
    std::vector<std::string> events; // "type id x,y"
    int resizes = 0;
};

class DesktopWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the window is constructed, because SDL reads the driver name when its video
        // subsystem starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window_ = std::make_unique<app::SdlWindow>(rt_, 200, 100, "test");
        // Skipping leaves SetUp here, so frames_ and box_ stay null and the test body does not
        // run. TearDown still does, and resetting a null pointer is harmless.
        if (!window_->ok())
            GTEST_SKIP() << "SDL's offscreen video driver is not available: " << window_->error();
        // Passes a new window size on to the runtime's device; the resize test counts the RESIZE
        // event that follows on the stage.
        window_->onResize([this](int w, int h) { rt_.device().resize(w, h); });
        frames_ = std::make_unique<app::DesktopFrames>(rt_, *window_);
        box_ = std::make_shared<rt::Shape>();
        // With the offset of 10,10 the red box covers x 10 to 60 and y 10 to 40. The tests rely on
        // this: 30,20 lies inside it, 5,5 and 70,20 outside.
        box_->addRect({0, 0, 50, 30}, 0xFFFF0000);
        box_->setX(10);
        box_->setY(10);
        rt_.stage()->addChild(box_);
        // Releases have no listener of their own, so a button or finger going up shows in the
        // record only through the click it completes.
        for (const char* type : {rt::PointerEvent::MOUSE_DOWN, rt::PointerEvent::CLICK, rt::PointerEvent::TOUCH_BEGIN})
            rt_.stage()->addListener(type, &rec_, "rec", [this](rt::Event& e) {
                auto& p = static_cast<rt::PointerEvent&>(e);
                // The casts cut towards zero, so a coordinate of 179.99 would be recorded as 179.
                rec_.events.push_back(e.type + " " + std::to_string(p.touchPointID) + " " +
                                      std::to_string(static_cast<int>(p.stageX)) + "," +
                                      std::to_string(static_cast<int>(p.stageY)));
            });
        rt_.stage()->addListener(rt::Event::RESIZE, &rec_, "rec", [this](rt::Event&) { ++rec_.resizes; });
    }

    void TearDown() override
    {
        // frames_ was built on a reference to the window, so it goes first.
        frames_.reset();
        window_.reset();
        unsetenv("SDL_VIDEODRIVER");
    }

    // Hands queued SDL events to the runtime and runs one turn.
    void deliver()
    {
        window_->poll(0);
        rt_.step();
    }

    // A failed assertion here returns from push alone; the calling test carries on with the event
    // missing from the queue.
    void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

    void pushMouse(Uint32 type, int x, int y)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        push(e);
    }

    // SDL gives finger positions as fractions of the window, not pixels: on the 200 x 100 window
    // 0.15, 0.2 is the point 30,20.
    void pushFinger(Uint32 type, SDL_FingerID finger, float x, float y)
    {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        push(e);
    }

    // Declared before window_ and frames_, which are constructed from it, so that it is destroyed
    // after them.
    rt::Runtime rt_;
    std::unique_ptr<app::SdlWindow> window_;
    std::unique_ptr<app::DesktopFrames> frames_;
    std::shared_ptr<rt::Shape> box_;
    Recorder rec_;
};

} // namespace

TEST_F(DesktopWindow, DrawsOnlyWhenWhatIsShownChanged)
{
    // The first call draws because nothing has been shown yet. It also gets the full frame out of
    // the way, so the loop below measures changes alone.
    ASSERT_TRUE(frames_->drawIfChanged());
    EXPECT_FALSE(frames_->drawIfChanged());

    // The order matters: "show" needs the "hide" before it, and "text" expects the label that "new
    // child" added at index 1, after the box.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"move", [&] { box_->setX(40); }},
        {"alpha", [&] { box_->setAlpha(0.5); }},
        {"hide", [&] { box_->setVisible(false); }},
        {"show", [&] { box_->setVisible(true); }},
        {"redraw in another colour",
         [&] {
             box_->clear();
             box_->addRect({0, 0, 50, 30}, 0xFF0000FF);
         }},
        {"new child",
         [&] {
             auto label = std::make_shared<rt::TextField>();
             label->setText("b");
             label->setX(120);
             rt_.stage()->addChild(label);
         }},
        {"text", [&] { std::static_pointer_cast<rt::TextField>(rt_.stage()->getChildAt(1))->setText("ā"); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_TRUE(frames_->drawIfChanged()) << what;
        // Only the part that changed is drawn.
        double area = 0;
        for (const rt::Rect& r : frames_->lastAreas())
            area += r.width * r.height;
        // Half the window is 10000 square pixels. Moving the box from x 10 to 40 touches at most
        // 80 x 30 = 2400, so a full redraw fails here while a damaged area with some margin
        // passes.
        EXPECT_LT(area, 0.5 * 200 * 100) << what;
        EXPECT_FALSE(frames_->drawIfChanged()) << what;
    }
    // One first frame and seven changes make 8; the calls that returned false must not have been
    // counted.
    EXPECT_EQ(frames_->drawn(), 1u + std::size(changes));
    // An object that draws nothing changes nothing on screen.
    rt_.stage()->addChild(std::make_shared<rt::TextField>());
    EXPECT_FALSE(frames_->drawIfChanged());
}

TEST_F(DesktopWindow, WhatADamagedFrameShowsEqualsAWholeRedraw)
{
    frames_->drawIfChanged();
    // A fractional position and a rotation put the box's edges between pixels, so the damaged area
    // has to take in partly covered pixels as well as the place the box left.
    box_->setX(47.3);
    box_->setRotation(12);
    ASSERT_TRUE(frames_->drawIfChanged());
    rt::Renderer reference;
    EXPECT_EQ(window_->capture().pixels, reference.renderToImage(*rt_.stage(), 200, 100, 0xFFFFFFFF).pixels);
}

TEST_F(DesktopWindow, ShowsTheStageAsTheRendererDrawsIt)
{
    EXPECT_TRUE(window_->capture().pixels.empty()); // nothing shown yet
    frames_->drawIfChanged();
    const rt::ImageData shown = window_->capture();
    ASSERT_EQ(shown.width, 200);
    ASSERT_EQ(shown.height, 100);
    EXPECT_EQ(shown.pixel(30, 20), 0xFFFF0000u);
    EXPECT_EQ(shown.pixel(5, 5), 0xFFFFFFFFu);
    EXPECT_EQ(shown.pixel(70, 20), 0xFFFFFFFFu);

    rt::Renderer reference;
    const rt::ImageData expected = reference.renderToImage(*rt_.stage(), 200, 100, 0xFFFFFFFF);
    EXPECT_EQ(shown.pixels, expected.pixels);
}

TEST_F(DesktopWindow, MouseAndPrimaryTouchPressAndClick)
{
    pushMouse(SDL_MOUSEBUTTONDOWN, 30, 20);
    pushMouse(SDL_MOUSEBUTTONUP, 30, 20);
    deliver();
    // A finger at 15 %, 20 % of the window, then a second one while the first is down.
    pushFinger(SDL_FINGERDOWN, 9001, 0.15f, 0.2f);
    // The second finger adds nothing to the expected list, and its release must not end or cancel
    // the press of the first.
    pushFinger(SDL_FINGERDOWN, 9002, 0.5f, 0.5f);
    pushFinger(SDL_FINGERUP, 9002, 0.5f, 0.5f);
    pushFinger(SDL_FINGERUP, 9001, 0.15f, 0.2f);
    deliver();
    const std::vector<std::string> expected = {"mouseDown 0 30,20", "click 0 30,20", "mouseDown 0 30,20",
                                               "click 0 30,20"};
    EXPECT_EQ(rec_.events, expected);
}

TEST_F(DesktopWindow, TouchPointModeTellsFingersApart)
{
    rt_.input().setTouchPointMode();
    pushFinger(SDL_FINGERDOWN, 5, 0.15f, 0.2f);
    pushFinger(SDL_FINGERDOWN, 6, 0.5f, 0.5f);
    pushFinger(SDL_FINGERDOWN, 7, 0.9f, 0.9f);
    deliver();
    pushFinger(SDL_FINGERUP, 6, 0.5f, 0.5f);
    pushFinger(SDL_FINGERMOTION, 42, 0.5f, 0.5f); // never went down here: ignored
    pushFinger(SDL_FINGERUP, 5, 0.15f, 0.2f);
    pushFinger(SDL_FINGERUP, 7, 0.9f, 0.9f);
    deliver();
    // Points are numbered from 0 in the order the fingers went down, whatever SDL calls them. Only
    // the first also acts as the mouse, so fingers 6 and 7 leave no mouseDown or click.
    const std::vector<std::string> expected = {"touchBegin 0 30,20", "mouseDown 0 30,20", "touchBegin 1 100,50",
                                               "touchBegin 2 180,90", "click 0 30,20"};
    EXPECT_EQ(rec_.events, expected);
}

TEST_F(DesktopWindow, AResizeTellsTheAppAndRedrawsAtTheNewSize)
{
    // Draws the pending first frame, so that the frame needed later is due to the resize.
    frames_->drawIfChanged();
    SDL_SetWindowSize(SDL_GetWindowFromID(window_->windowId()), 300, 150);
    deliver();
    EXPECT_EQ(rec_.resizes, 1);
    EXPECT_EQ(rt_.device().fullScreenWidth(), 300);
    EXPECT_EQ(rt_.stage()->stageHeight(), 150);
    EXPECT_TRUE(window_->needsFrame());
    EXPECT_TRUE(frames_->drawIfChanged()); // nothing on the stage changed, the window did
    const rt::ImageData shown = window_->capture();
    EXPECT_EQ(shown.width, 300);
    EXPECT_EQ(shown.height, 150);
    // The box keeps its place and size, since the stage gains room instead of being stretched.
    EXPECT_EQ(shown.pixel(30, 20), 0xFFFF0000u);
}

TEST(DesktopWindowFit, AScreenLargerThanTheDisplayIsShownSmallerAndInputScaledBack)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    rt::Runtime rt;
    app::SdlWindow window(rt, 4000, 2000, "test");
    if (!window.ok())
        GTEST_SKIP() << "SDL's offscreen video driver is not available: " << window.error();
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
    // The scaling checks below mean something only if the window really had to shrink.
    ASSERT_LT(window.scale(), 1);
    EXPECT_LE(window.width(), usable.w);
    EXPECT_LE(window.height(), usable.h);
    EXPECT_NEAR(double(window.width()) / window.height(), 2.0, 0.01);

    std::vector<rt::Point> seen;
    Recorder rec;
    rt.stage()->addListener(rt::PointerEvent::MOUSE_DOWN, &rec, "rec", [&](rt::Event& e) {
        auto& p = static_cast<rt::PointerEvent&>(e);
        seen.push_back({p.stageX, p.stageY});
    });
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = window.width() / 2;
    e.button.y = window.height() / 2;
    SDL_PushEvent(&e);
    window.poll(0);
    rt.step();
    ASSERT_EQ(seen.size(), 1u);
    // Window positions are divided by the scale. At 0.25, for instance, the window is 1000 x 500
    // and a press at 500,250 arrives as 2000,1000. The tolerance is one window pixel, 4 units in
    // that case.
    EXPECT_NEAR(seen[0].x, 2000, 1 / window.scale());
    EXPECT_NEAR(seen[0].y, 1000, 1 / window.scale());

    rt::Renderer renderer;
    auto box = std::make_shared<rt::Shape>();
    box->addRect({0, 0, 2000, 1000}, 0xFF00FF00); // the top left quarter of the screen
    rt.stage()->addChild(box);
    window.present(renderer, *rt.stage());
    const rt::ImageData shown = window.capture();
    // A quarter of the way in is 1000,500 on the stage, inside the green box; three quarters is
    // 3000,1500, on the white background.
    EXPECT_EQ(shown.pixel(window.width() / 4, window.height() / 4), 0xFF00FF00u);
    EXPECT_EQ(shown.pixel(window.width() * 3 / 4, window.height() * 3 / 4), 0xFFFFFFFFu);
    unsetenv("SDL_VIDEODRIVER");
}
