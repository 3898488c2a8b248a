// The course map: the 1 s page move, the swipe gesture and its on/off state, the highlight of
// the lesson reached, and the course-list request made each time the map becomes active.

#include "shell/MainShell.h"

#include "runtime/scene/Runtime.h"
#include "shell/CourseMapControls.h"
#include "shell/Main.h"
#include "shell/RecordText.h"
#include "shell/ScreenLayout.h"
#include "shell/URLRequestExample.h"

#include <cmath>

void MainShell::lastRecord_courseId_button(int page)
{
    if (page < 0 || page >= layout::kPages)
        return;
    const double W = main_.fields().deviceSize.width;
    rt::Tweens& tweens = main_.runtime().tweens();
    // All 24 tweens start and end together; the fourth button of the new page carries the end.
    // A move started on top of a running one replaces its tweens, so only the newest move ends.
    const int last = page * layout::kPerPage + layout::kPerPage;
    for (int n = 1; n <= layout::kLessons; ++n) {
        auto button = coursemap::lessonButton(main_, n);
        if (!button)
            continue;
        const double x = layout::designXOnPage(n, page) * W / layout::kDesignWidth;
        std::function<void()> done;
        if (n == last)
            done = rt::whileAlive(*this, [this] { onFinishTween(); });
        auto handle = tweens.to(button, PAGE_MOVE_MS, {{rt::Prop::X, x}}, std::move(done));
        if (n == last)
            pageMove_ = handle;
    }
}

void MainShell::onFinishTween() { setSwiping(true); }

bool MainShell::swipingOn() { return coursemap::swiping(*main_.displayStage(), *this); }

void MainShell::setSwiping(bool on)
{
    auto stage = main_.displayStage();
    coursemap::setSwiping(*stage, *this, on);
    if (!on)
        stage->removeEventListener(rt::PointerEvent::MOUSE_MOVE, this, &MainShell::mouseMoveHandler);
}

void MainShell::mouseDownHandler(rt::PointerEvent& e)
{
    main_.fields().s_x_mouseX = std::trunc(e.stageX);
    main_.displayStage()->addEventListener(rt::PointerEvent::MOUSE_MOVE, this, &MainShell::mouseMoveHandler);
}

void MainShell::mouseMoveHandler(rt::PointerEvent& e)
{
    // Only the first move of a press counts, and none once swiping has been turned off since.
    main_.displayStage()->removeEventListener(rt::PointerEvent::MOUSE_MOVE, this, &MainShell::mouseMoveHandler);
    if (!swipingOn())
        return;
    MainFields& f = main_.fields();
    const int before = f.mc_x_mouseX;
    if (f.s_x_mouseX > e.stageX) {
        if (f.mc_x_mouseX < layout::kPages - 1)
            ++f.mc_x_mouseX;
    } else if (f.mc_x_mouseX > 0) {
        --f.mc_x_mouseX;
    }
    if (f.mc_x_mouseX == before)
        return;
    lastRecord_courseId_button(f.mc_x_mouseX);
    setSwiping(false);
}

void MainShell::mouseUpHandler(rt::PointerEvent&)
{
    main_.fields().s_x_mouseX = 0;
    main_.displayStage()->removeEventListener(rt::PointerEvent::MOUSE_MOVE, this, &MainShell::mouseMoveHandler);
}

void MainShell::highlight_course(const std::optional<std::string>& record) { highlightValue(record::numberOf(record)); }

void MainShell::highlight_course(const std::optional<int>& frontier) { highlightValue(record::numberOf(frontier)); }

void MainShell::highlightValue(std::optional<double> value)
{
    coursemap::makeAllPlain(main_);
    const auto n = record::wholeOf(value);
    if (!n || *n >= 25)
        return; // every lesson done, or no lesson known: nothing lit, the map stays
    if (*n < 1) {
        // No lesson reached yet: the first one is lit where it stands.
        if (auto button = coursemap::lessonButton(main_, 1))
            coursemap::makeLit(*button);
        return;
    }
    const int lesson = static_cast<int>(*n);
    if (auto button = coursemap::lessonButton(main_, lesson))
        coursemap::makeLit(*button);
    main_.fields().mc_x_mouseX = layout::pageOf(lesson);
    lastRecord_courseId_button(main_.fields().mc_x_mouseX);
}

void MainShell::StartHandler()
{
    // A new request starts with the story type register at 1.
    main_.fields()._URL = std::make_shared<URLRequestExample>(main_.settings().serverUrl + COURSE_LIST_PATH,
                                                              main_.runtime());
}
