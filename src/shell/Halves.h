#pragma once
// The six operations between the two halves of `Main`, and nothing else. The shell half offers
// init(), the page move and the two swipe handlers; the lesson half offers the lesson buttons'
// click handler, hiding the return and continue buttons, and the step teardown.
//
// Swiping is on while both swipe handlers are attached to the stage. Attach and detach them
// always through ShellHalf* and &ShellHalf::..., so that every caller names the same listener.

#include "runtime/base/Event.h"
#include "runtime/scene/Input.h"

class ShellHalf : public rt::Trackable {
public:
    virtual ~ShellHalf() = default;
    virtual void init() = 0;
    virtual void lastRecord_courseId_button(int page) = 0;
    virtual void mouseDownHandler(rt::PointerEvent& e) = 0;
    virtual void mouseUpHandler(rt::PointerEvent& e) = 0;
};

class PlayerHalf : public rt::Trackable {
public:
    virtual ~PlayerHalf() = default;
    // The lesson buttons' click handler; attach it through PlayerHalf* and &PlayerHalf::mc_button.
    virtual void mc_button(rt::PointerEvent& e) = 0;
    virtual void button_false() = 0;
    virtual void removeChild_function() = 0;
};
