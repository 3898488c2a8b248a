/*
 * Switches the looks, the pointer input and the swiping of the course map by acting directly on
 * the display objects and the stage. No state is kept here: buttons are looked up by name on each
 * call, and whether swiping is on is read back from the stage's listeners.
 */
#include "shell/CourseMapControls.h"

#include "runtime/scene/Clip.h"
#include "runtime/scene/Input.h"
#include "shell/Halves.h"
#include "shell/ScreenLayout.h"

#include <string>

namespace coursemap {

std::shared_ptr<rt::DisplayObjectContainer> lessonButton(const rt::DisplayObjectContainer& main, int n)
{
    return rt::childAs<rt::DisplayObjectContainer>(main, "a" + std::to_string(n));
}

namespace {

void show(rt::DisplayObjectContainer& button, const char* name, bool visible)
{
    // A button without this child is left as it is, so buttons need not carry all the parts.
    if (auto child = button.getChildByName(name))
        child->setVisible(visible);
}

} // namespace

void makePlain(rt::DisplayObjectContainer& button)
{
    // makePlain and makeLit set the same three children to opposite states, so either may follow
    // the other without a reset between.
    show(button, "mc_aureole_A", true);
    show(button, "mc_aureole_g", false);
    if (auto glow = rt::childAs<rt::Clip>(button, "mc_aureole")) {
        glow->setVisible(false);
        glow->gotoAndStop(1);
    } else {
        show(button, "mc_aureole", false);
    }
}

void makeLit(rt::DisplayObjectContainer& button)
{
    show(button, "mc_aureole_A", false);
    show(button, "mc_aureole_g", true);
    if (auto glow = rt::childAs<rt::Clip>(button, "mc_aureole")) {
        glow->setVisible(true);
        // Lighting a button that is already lit starts its glow again from frame 1.
        glow->gotoAndPlay(1);
    } else {
        show(button, "mc_aureole", true);
    }
}

void makeAllPlain(const rt::DisplayObjectContainer& main)
{
    for (int n = 1; n <= layout::kLessons; ++n)
        if (auto button = lessonButton(main, n))
            makePlain(*button);
}

void setButtonsTakeInput(const rt::DisplayObjectContainer& main, bool on)
{
    for (int n = 1; n <= layout::kLessons; ++n)
        if (auto button = lessonButton(main, n)) {
            button->setMouseEnabled(on);
            button->setMouseChildren(on);
        }
}

void setSwiping(rt::Stage& stage, ShellHalf& shell, bool on)
{
    if (on) {
        stage.addEventListener(rt::PointerEvent::MOUSE_DOWN, &shell, &ShellHalf::mouseDownHandler);
        stage.addEventListener(rt::PointerEvent::MOUSE_UP, &shell, &ShellHalf::mouseUpHandler);
    } else {
        // Removal must name the same event, object and method as the adding above, or the listener
        // stays attached.
        stage.removeEventListener(rt::PointerEvent::MOUSE_DOWN, &shell, &ShellHalf::mouseDownHandler);
        stage.removeEventListener(rt::PointerEvent::MOUSE_UP, &shell, &ShellHalf::mouseUpHandler);
    }
}

bool swiping(const rt::Stage& stage, ShellHalf& shell)
{
    // The press listener alone answers for both, which holds only while setSwiping remains the
    // place that attaches and detaches the pair.
    return stage.hasEventListener(rt::PointerEvent::MOUSE_DOWN, &shell, &ShellHalf::mouseDownHandler);
}

} // namespace coursemap
