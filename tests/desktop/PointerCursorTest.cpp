// The hand pointer in a real X window (Xvfb): the mouse is warped over a tile marked as a button,
// over its child, beside it and back, and the X server's own cursor is read with XFixes.

#include "app/desktop/PointerCursor.h"
#include "app/desktop/SdlWindow.h"

#include "DesktopSupport.h"

#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdlib>
#include <memory>

namespace {

class PointerCursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (desktop::findOnPath("Xvfb").empty())
            GTEST_SKIP() << "needs Xvfb (scripts/setup installs xvfb)";
        std::string error;
        ASSERT_TRUE(display_.start(640, 480, error)) << error;
        setenv("DISPLAY", display_.name().c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        window_ = std::make_unique<app::SdlWindow>(rt_, 300, 200, "cursor", false);
        ASSERT_TRUE(window_->ok()) << window_->error();
        x_ = XOpenDisplay(display_.name().c_str());
        ASSERT_TRUE(x_);
        int event = 0, err = 0;
        ASSERT_TRUE(XFixesQueryExtension(x_, &event, &err)) << "no XFixes on the display";
        cursor_ = std::make_unique<app::PointerCursor>();

        // A tile marked as a button with a child inside it, and a plain panel beside it.
        tile_ = std::make_shared<rt::DisplayObjectContainer>();
        auto art = std::make_shared<rt::Shape>();
        art->addRect({0, 0, 80, 60}, 0xFF3366CC);
        tile_->addChild(art);
        auto inner = std::make_shared<rt::DisplayObjectContainer>();
        auto innerArt = std::make_shared<rt::Shape>();
        innerArt->addRect({0, 0, 20, 20}, 0xFFCC6633);
        inner->addChild(innerArt);
        inner->setX(50);
        inner->setY(30);
        tile_->addChild(inner);
        tile_->setX(20);
        tile_->setY(20);
        tile_->setButtonMode(true);
        auto panel = std::make_shared<rt::DisplayObjectContainer>();
        auto panelArt = std::make_shared<rt::Shape>();
        panelArt->addRect({0, 0, 80, 60}, 0xFF999999);
        panel->addChild(panelArt);
        panel->setX(180);
        panel->setY(20);
        rt_.stage()->addChild(tile_);
        rt_.stage()->addChild(panel);
    }

    void TearDown() override
    {
        cursor_.reset();
        window_.reset();
        if (x_)
            XCloseDisplay(x_);
        unsetenv("SDL_VIDEODRIVER");
    }

    // Moves the X pointer to a window point, lets the runtime see the move, and returns the
    // serial of the cursor the X server shows there.
    unsigned long moveTo(int x, int y)
    {
        SDL_WarpMouseInWindow(SDL_GetWindowFromID(window_->windowId()), x, y);
        desktop::waitFor(
            [&] {
                window_->poll(10);
                rt_.step();
                Window root = 0, child = 0;
                int rx = 0, ry = 0, wx = 0, wy = 0;
                unsigned mask = 0;
                XQueryPointer(x_, DefaultRootWindow(x_), &root, &child, &rx, &ry, &wx, &wy, &mask);
                return child != 0;
            },
            2);
        for (int i = 0; i < 5; ++i) {
            window_->poll(10);
            rt_.step();
        }
        cursor_->follow(rt_.input());
        XSync(x_, False);
        XFixesCursorImage* image = XFixesGetCursorImage(x_);
        const unsigned long serial = image ? image->cursor_serial : 0;
        if (image)
            XFree(image);
        return serial;
    }

    desktop::VirtualDisplay display_;
    rt::Runtime rt_;
    std::unique_ptr<app::SdlWindow> window_;
    std::unique_ptr<app::PointerCursor> cursor_;
    Display* x_ = nullptr;
    std::shared_ptr<rt::DisplayObjectContainer> tile_;
};

TEST_F(PointerCursorTest, TheHandShowsOverAMarkedTileAndInsideItAndTheArrowElsewhere)
{
    const unsigned long beside = moveTo(200, 40);
    EXPECT_FALSE(cursor_->showingHand());
    EXPECT_EQ(moveTo(5, 5), beside);
    const unsigned long onTile = moveTo(30, 30);
    EXPECT_TRUE(cursor_->showingHand());
    EXPECT_NE(onTile, beside) << "the X server shows another cursor over the tile";
    EXPECT_EQ(moveTo(75, 55), onTile) << "over the child inside the tile";
    EXPECT_EQ(moveTo(250, 150), beside) << "the arrow again on empty stage";
    EXPECT_FALSE(cursor_->showingHand());

    // A tile that stops taking the pointer under a resting mouse gives the arrow back.
    EXPECT_EQ(moveTo(30, 30), onTile);
    tile_->setMouseEnabled(false);
    EXPECT_EQ(moveTo(30, 30), beside);
}

} // namespace
