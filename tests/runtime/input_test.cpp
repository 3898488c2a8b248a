// Pointer routing: the target under the point, bubbling, pass-through, the stage, clicks,
// touch-point mode and drags by touch id.

#include "runtime/scene/Graphics.h"
#include "runtime/scene/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {
namespace {

using Kind = PointerInput::Kind;

ContainerPtr withRect(const std::string& name, Rect r, double x = 0, double y = 0)
{
    auto c = std::make_shared<DisplayObjectContainer>();
    c->setName(name);
    auto s = std::make_shared<Shape>();
    s->setName(name + "_art");
    s->addRect(r, 0xFF808080);
    c->addChild(s);
    c->setX(x);
    c->setY(y);
    return c;
}

// Stage 400x400: a back panel, a button with an icon inside, a ring, a square with a hole and a
// picture whose right half is transparent.
class Routing : public ::testing::Test {
protected:
    std::shared_ptr<Stage> stage = std::make_shared<Stage>();
    InputRouter router{stage};
    ContainerPtr back = withRect("back", {0, 0, 200, 200});
    ContainerPtr btn = withRect("btn", {0, 0, 40, 40}, 50, 50);
    ContainerPtr icon = withRect("icon", {5, 5, 10, 10}, 5, 0);
    ContainerPtr ring = std::make_shared<DisplayObjectContainer>();
    ContainerPtr holed = std::make_shared<DisplayObjectContainer>();
    ContainerPtr pic = std::make_shared<DisplayObjectContainer>();
    Trackable owner;
    std::vector<std::string> log;

    void SetUp() override
    {
        stage->setName("stage");
        auto ellipse = std::make_shared<Shape>();
        ellipse->addEllipse({100, 100, 80, 80}, 0xFF00FF00);
        ring->setName("ring");
        ring->addChild(ellipse);
        using Op = PathCommand::Op;
        auto square = std::make_shared<Shape>();
        square->addPath({{Op::MoveTo, 120, 0},
                         {Op::LineTo, 180, 0},
                         {Op::LineTo, 180, 60},
                         {Op::LineTo, 120, 60},
                         {Op::Close}, // the inner square runs the other way round: a hole
                         {Op::MoveTo, 140, 20},
                         {Op::LineTo, 140, 40},
                         {Op::LineTo, 160, 40},
                         {Op::LineTo, 160, 20},
                         {Op::Close}},
                        0xFF0000FF);
        holed->setName("holed");
        holed->addChild(square);
        auto img = std::make_shared<ImageData>();
        img->width = 4;
        img->height = 4;
        img->pixels.assign(16, 0);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 2; ++x)
                img->pixels[y * 4 + x] = 0xFF102030;
        pic->setName("pic");
        pic->addChild(std::make_shared<Bitmap>(img));
        pic->setY(150);
        for (auto& c : {back, btn, ring, holed, pic})
            stage->addChild(c);
        btn->addChild(icon);
    }

    void listen(DisplayObject& o, const std::string& type)
    {
        o.addListener(type, &owner, "log", [this](Event& e) {
            auto& p = static_cast<PointerEvent&>(e);
            log.push_back(e.type + ":" + static_cast<DisplayObject*>(e.target)->name() + "@" +
                          static_cast<DisplayObject*>(e.currentTarget)->name() + "(" + std::to_string(int(p.localX)) +
                          "," + std::to_string(int(p.localY)) + ")");
        });
    }
    std::string targetOfPress(double x, double y)
    {
        std::string target;
        stage->addListener(PointerEvent::MOUSE_DOWN, &owner, "t",
                           [&](Event& e) { target = static_cast<DisplayObject*>(e.target)->name(); });
        router.handle({Kind::Down, x, y});
        router.handle({Kind::Up, x, y});
        stage->removeListener(PointerEvent::MOUSE_DOWN, &owner, "t");
        return target;
    }
};

TEST_F(Routing, TargetIsTheInnermostPointerTakingObjectOnDrawnContent)
{
    struct Case {
        double x, y;
        const char* target;
        const char* why;
    };
    for (const Case& c : std::vector<Case>{
             {52, 52, "btn", "a shape makes its container the target"},
             {65, 57, "icon", "innermost"},
             {5, 5, "back", "beneath the others"},
             {300, 300, "stage", "nothing under the point"},
             {140, 140, "ring", "inside the ellipse"},
             {105, 105, "back", "ellipse box corner is not drawn"},
             {125, 30, "holed", "filled part of the path"},
             {150, 30, "back", "the hole of the path"},
             {1, 151, "pic", "opaque pixel"},
             {3, 151, "back", "transparent pixel"},
         }) {
        EXPECT_EQ(targetOfPress(c.x, c.y), c.target) << c.why;
    }
}

TEST_F(Routing, PointerEnablingVisibilityAndAlpha)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* onIcon;   // press at (65, 57)
        const char* onButton; // press at (60, 80), the button's own art
    };
    const std::vector<Case> cases = {
        {"pointer off passes through, children still take it", [&] { btn->setMouseEnabled(false); }, "icon", "back"},
        {"children off makes the container the target", [&] { btn->setMouseChildren(false); }, "btn", "btn"},
        {"both off: the whole button lets the press through",
         [&] {
             btn->setMouseEnabled(false);
             btn->setMouseChildren(false);
         },
         "back", "back"},
        {"hidden takes nothing", [&] { btn->setVisible(false); }, "back", "back"},
        {"alpha 0 still takes the pointer", [&] { btn->setAlpha(0); }, "icon", "btn"},
        {"an inner object whose pointer is off lets it reach the art beneath", [&] { icon->setMouseEnabled(false); },
         "btn", "btn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        btn->setMouseEnabled(true);
        btn->setMouseChildren(true);
        btn->setVisible(true);
        btn->setAlpha(1);
        icon->setMouseEnabled(true);
        c.change();
        EXPECT_EQ(targetOfPress(65, 57), c.onIcon);
        EXPECT_EQ(targetOfPress(60, 80), c.onButton);
    }
}

TEST_F(Routing, RotatedAndScaledObjectsAreHitWhereTheyAreDrawn)
{
    // A 40x10 bar turned a quarter clockwise and doubled lies over x 280..300, y 200..280.
    auto bar = withRect("bar", {0, 0, 40, 10}, 300, 200);
    bar->setRotation(90);
    bar->setScaleX(2);
    bar->setScaleY(2);
    stage->addChild(bar);
    EXPECT_EQ(targetOfPress(290, 270), "bar");
    EXPECT_EQ(targetOfPress(290, 285), "stage");
    EXPECT_EQ(targetOfPress(305, 210), "stage");
    bar->setScaleY(0); // flat: nothing of it can be hit
    EXPECT_EQ(targetOfPress(290, 270), "stage");
}

TEST_F(Routing, ShapeRedrawnAfterASearchIsHitWhereItNowPaints)
{
    EXPECT_EQ(targetOfPress(300, 300), "stage"); // the search has seen the back panel's art
    auto art = std::static_pointer_cast<Shape>(back->getChildByName("back_art"));
    art->addRect({250, 250, 100, 100}, 0xFF000000);
    EXPECT_EQ(targetOfPress(300, 300), "back");
    art->clear();
    EXPECT_EQ(targetOfPress(5, 5), "stage");
}

TEST_F(Routing, EventBubblesToTheStageWithLocalCoordinatesOfEachObject)
{
    for (DisplayObject* o : std::vector<DisplayObject*>{icon.get(), btn.get(), stage.get()})
        listen(*o, PointerEvent::MOUSE_DOWN);
    router.handle({Kind::Down, 65, 57});
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:icon@icon(10,7)", "mouseDown:icon@btn(15,7)",
                                             "mouseDown:icon@stage(65,57)"}));
}

TEST_F(Routing, StageHearsEveryPressMoveAndRelease)
{
    btn->setMouseEnabled(false);
    btn->setMouseChildren(false);
    back->setMouseEnabled(false);
    for (const char* t : {PointerEvent::MOUSE_DOWN, PointerEvent::MOUSE_MOVE, PointerEvent::MOUSE_UP})
        listen(*stage, t);
    router.handle({Kind::Down, 60, 60});
    router.handle({Kind::Move, 300, 300});
    router.handle({Kind::Up, 140, 140});
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:stage@stage(60,60)", "mouseMove:stage@stage(300,300)",
                                             "mouseUp:ring@stage(140,140)"}));
}

TEST_F(Routing, ClickFollowsOnlyAPressAndReleaseOnTheSameObject)
{
    listen(*stage, PointerEvent::CLICK);
    router.handle({Kind::Down, 52, 52});
    router.handle({Kind::Move, 61, 62});
    router.handle({Kind::Up, 53, 54});
    router.handle({Kind::Down, 52, 52});
    router.handle({Kind::Up, 5, 5});   // released on the back panel
    router.handle({Kind::Up, 60, 60}); // a release without a press
    EXPECT_EQ(log, (std::vector<std::string>{"click:btn@stage(53,54)"}));
}

TEST_F(Routing, PressTargetReleasedBeforeTheReleaseGivesNoClick)
{
    listen(*stage, PointerEvent::CLICK);
    router.handle({Kind::Down, 65, 57});
    btn->removeChild(icon);
    icon.reset();
    router.handle({Kind::Up, 65, 57});
    EXPECT_TRUE(log.empty());
}

// --- touch-point mode -----------------------------------------------------------------------

class Touches : public Routing {
protected:
    ContainerPtr tileA = withRect("tileA", {0, 0, 20, 20}, 250, 0);
    ContainerPtr tileB = withRect("tileB", {0, 0, 20, 20}, 300, 0);
    void SetUp() override
    {
        Routing::SetUp();
        stage->addChild(tileA);
        stage->addChild(tileB);
        router.setTouchPointMode();
        for (const char* t : {PointerEvent::TOUCH_BEGIN, PointerEvent::TOUCH_END, PointerEvent::MOUSE_DOWN,
                              PointerEvent::MOUSE_UP, PointerEvent::CLICK})
            stage->addListener(t, &owner, "log", [this](Event& e) {
                auto& p = static_cast<PointerEvent&>(e);
                log.push_back(e.type + ":" + static_cast<DisplayObject*>(e.target)->name() + "#" +
                              std::to_string(p.touchPointID) + (p.isPrimaryTouchPoint ? "p" : ""));
            });
    }
};

TEST_F(Touches, TouchEndGoesToTheObjectUnderTheFingerAndThePrimaryStillSendsMouseEvents)
{
    router.handle({Kind::Down, 255, 5, 0});
    router.handle({Kind::Move, 305, 5, 0});
    router.handle({Kind::Up, 305, 5, 0});
    router.handle({Kind::Down, 305, 5, 0});
    router.handle({Kind::Up, 305, 5, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"touchBegin:tileA#0p", "mouseDown:tileA#0p", "touchEnd:tileB#0p",
                                             "mouseUp:tileB#0p", "touchBegin:tileB#0p", "mouseDown:tileB#0p",
                                             "touchEnd:tileB#0p", "mouseUp:tileB#0p", "click:tileB#0p"}));
    EXPECT_TRUE(router.touchPointMode());
}

TEST_F(Touches, SecondaryTouchesSendTouchEventsOnlyAndNothingWithoutTouchMode)
{
    router.handle({Kind::Down, 255, 5, 3});
    router.handle({Kind::Up, 5, 5, 3});
    EXPECT_EQ(log, (std::vector<std::string>{"touchBegin:tileA#3", "touchEnd:back#3"}));

    log.clear();
    InputRouter mouseOnly{stage};
    mouseOnly.handle({Kind::Down, 255, 5, 3});
    mouseOnly.handle({Kind::Up, 255, 5, 3});
    mouseOnly.handle({Kind::Down, 255, 5, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:tileA#0p"}));
}

TEST_F(Touches, DragsKeepTheGrabOffsetHaveNoBoundsAndRunSideBySide)
{
    // Each tile starts following the touch that began on it, as the drag games do.
    for (auto* tile : {tileA.get(), tileB.get()}) {
        tile->addListener(PointerEvent::TOUCH_BEGIN, &owner, "drag", [this, tile](Event& e) {
            auto self = tile->weak_from_this().lock();
            router.startTouchDrag(static_cast<PointerEvent&>(e).touchPointID, self);
        });
    }
    router.handle({Kind::Down, 255, 5, 1}); // 5 right of and 5 below tileA's origin
    router.handle({Kind::Down, 310, 15, 2});
    EXPECT_TRUE(router.dragging(1));
    EXPECT_TRUE(router.dragging(2));
    router.handle({Kind::Move, 1000, -400, 1});
    router.handle({Kind::Move, 20, 30, 2});
    EXPECT_DOUBLE_EQ(tileA->x(), 995);
    EXPECT_DOUBLE_EQ(tileA->y(), -405);
    EXPECT_DOUBLE_EQ(tileB->x(), 10);
    EXPECT_DOUBLE_EQ(tileB->y(), 15);

    // The drag ends with its touch, stopped or not; the other one goes on.
    router.stopTouchDrag(2);
    router.handle({Kind::Move, 50, 50, 2});
    EXPECT_DOUBLE_EQ(tileB->x(), 10);
    router.handle({Kind::Up, 990, -400, 1});
    EXPECT_FALSE(router.dragging(1));
    router.handle({Kind::Move, 0, 0, 1});
    EXPECT_DOUBLE_EQ(tileA->x(), 985);
}

TEST_F(Touches, DragWorksInTheParentsSpaceAndForgetsAReleasedObject)
{
    auto board = std::make_shared<DisplayObjectContainer>();
    board->setX(100);
    board->setScaleX(2);
    board->setScaleY(2);
    stage->addChild(board);
    auto piece = withRect("piece", {0, 0, 10, 10}, 10, 10); // stage 120..140
    board->addChild(piece);
    router.handle({Kind::Down, 124, 24, 1});
    router.startTouchDrag(1, piece);
    router.handle({Kind::Move, 144, 44, 1});
    EXPECT_DOUBLE_EQ(piece->x(), 20); // moved 20 stage units = 10 board units
    EXPECT_DOUBLE_EQ(piece->y(), 20);

    board->removeChild(piece);
    piece.reset();
    router.handle({Kind::Move, 150, 50, 1}); // nothing left to move
    EXPECT_FALSE(router.dragging(1));
}

TEST_F(Routing, HandCursorOverAMarkedObjectThatTakesThePointerOrInsideOne)
{
    btn->setButtonMode(true);
    struct Case {
        const char* what;
        double x, y;
        bool hand;
    };
    const Case cases[] = {
        {"on the marked button", 52, 52, true},
        {"on the icon inside it", 62, 57, true},
        {"on the panel behind it", 20, 20, false},
        {"on empty stage", 390, 390, false},
    };
    EXPECT_FALSE(router.handCursor()) << "no mouse seen yet";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        router.handle({Kind::Move, c.x, c.y});
        EXPECT_EQ(router.handCursor(), c.hand);
    }

    // The mouse rests on the button: what changes under it changes the answer.
    router.handle({Kind::Move, 52, 52});
    btn->setMouseEnabled(false); // the panel behind takes the pointer now
    EXPECT_FALSE(router.handCursor());
    btn->setMouseEnabled(true);
    EXPECT_TRUE(router.handCursor());
    btn->setButtonMode(false);
    EXPECT_FALSE(router.handCursor());
    // A touch elsewhere does not move the mouse.
    btn->setButtonMode(true);
    router.handle({Kind::Move, 390, 390, 2});
    EXPECT_TRUE(router.handCursor());
}

} // namespace
} // namespace rt
