// The layout pass: the screen model from the full-screen size, the app package's instances at
// their design places, the course map on page 0 with its click handlers, the menu's handlers,
// and the lesson of the server record lit.

#include "shell/MainShell.h"

#include "runtime/base/Trace.h"
#include "runtime/scene/Runtime.h"
#include "shell/CourseMapControls.h"
#include "shell/Main.h"
#include "shell/ScreenLayout.h"

namespace {

void placeAt(rt::DisplayObject& object, const layout::Placement& p, const layout::ScreenModel& m)
{
    object.setX(m.mapX(p.x));
    object.setY(m.mapY(p.y));
    layout::Scale s;
    if (layout::scaleFor(p.scale, m, &s)) {
        object.setScaleX(s.x);
        object.setScaleY(s.y);
    }
}

layout::ScreenModel modelOf(const MainFields& f)
{
    layout::ScreenModel m;
    m.W = f.deviceSize.width;
    m.H = f.deviceSize.height;
    m.S = f.appScale;
    m.S2 = f.appScale2;
    return m;
}

} // namespace

void MainShell::onResize(rt::Event&) { handleResize(); }

void MainShell::handleResize()
{
    MainFields& f = main_.fields();
    rt::Device& device = main_.runtime().device();

    // 1, 2. The screen model; the orientation does not matter, the full-screen size does.
    const auto m = layout::ScreenModel::fromFullScreen(device.fullScreenWidth(), device.fullScreenHeight());
    f.guiSize = {0, 0, layout::kDesignWidth, layout::kDesignHeight};
    f.deviceSize = {0, 0, m.W, m.H};
    f.appScale = m.S;
    f.appScale2 = m.S2;

    // 3. A page move still running would drag the buttons back off page 0, so it ends here; the
    //    swiping its end would have turned on comes back below unless a new move takes over.
    const bool moveWasRunning = pageMove_.active();
    for (int n = 1; n <= layout::kLessons; ++n)
        if (auto button = coursemap::lessonButton(main_, n))
            main_.runtime().tweens().cancelAllOf(*button);
    pageMove_ = {};
    placeInstances();
    placeLessonButtons();
    f.mc_x_mouseX = 0;

    // 4. The flags only ever turn on.
    if (m.longScreen)
        f.Fullscreen_cellphone = true;
    else
        f.ordinary_cellphone = true;

    // 5. Plain looks, and the lesson player's click handler.
    for (int n = 1; n <= layout::kLessons; ++n)
        if (auto button = coursemap::lessonButton(main_, n))
            coursemap::makePlain(*button);
    attachLessonClicks();

    // 6.
    highlight_course(f.lastRecord_courseId);
    if (moveWasRunning && !pageMove_.active())
        setSwiping(true);

    // 7. The menu.
    for (const char* name : {"btn_2", "btn_3"})
        if (auto button = main_.getChildByName(name))
            button->addEventListener(rt::PointerEvent::CLICK, this, &MainShell::btn_button);
}

void MainShell::attachLessonClicks()
{
    for (int n = 1; n <= layout::kLessons; ++n)
        if (auto button = coursemap::lessonButton(main_, n))
            button->addEventListener(rt::PointerEvent::CLICK, &main_.playerHalf(), &PlayerHalf::mc_button);
}

void MainShell::placeInstances()
{
    const auto m = modelOf(main_.fields());
    for (const layout::Placement& p : layout::kPlacements) {
        auto object = main_.childByPath(p.path);
        if (!object) {
            rt::trace(std::string("Main: the app package has no instance ") + p.path);
            continue;
        }
        placeAt(*object, p, m);
    }
}

void MainShell::placeLessonButtons()
{
    const auto m = modelOf(main_.fields());
    for (int n = 1; n <= layout::kLessons; ++n) {
        auto button = coursemap::lessonButton(main_, n);
        if (!button) {
            rt::trace("Main: the app package has no instance a" + std::to_string(n));
            continue;
        }
        const layout::Slot& slot = layout::kSlots[static_cast<std::size_t>(layout::columnOf(n))];
        button->setX(m.mapX(layout::designXOnPage(n, 0)));
        button->setY(m.mapY(slot.y));
        button->setScaleX(m.S);
        button->setScaleY(m.S);
    }
}
