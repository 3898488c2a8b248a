#pragma once
// Pointer and touch input routing.
//
// A press, move or release goes to the innermost pointer-taking object under the point (found on
// drawn content) and bubbles up its ancestors to the stage; the stage receives every one, also
// over children whose pointer is off. A click follows a release on the object the press went to.
// Touch-point mode, once on, stays on for the run: touches also send touch begin, move and end
// (each to the topmost pointer-taking object under the finger at that moment) while the primary
// touch keeps sending presses, releases and clicks. Objects can be dragged by a touch id, keeping
// the grab offset, without bounds; several drags can run at once.

#include "runtime/scene/DisplayObject.h"

#include <map>
#include <memory>
#include <optional>

namespace rt {

struct PointerEvent : Event {
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_UP = "mouseUp";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* CLICK = "click";
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";

    PointerEvent(std::string t, double sx, double sy, int touchId = 0, bool primary = true)
        : Event(std::move(t), true), stageX(sx), stageY(sy), touchPointID(touchId), isPrimaryTouchPoint(primary)
    {
    }
    double stageX = 0, stageY = 0;
    double localX = 0, localY = 0; // in the current target's space, set at each step of the bubbling
    int touchPointID = 0;
    bool isPrimaryTouchPoint = true;
};

// One raw input from a front end or a test, in stage pixels.
struct PointerInput {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    double x = 0, y = 0;
    int touchId = 0; // 0: the mouse, or the primary touch
};

class InputRouter {
public:
    explicit InputRouter(std::weak_ptr<Stage> stage) : stage_(std::move(stage)) {}

    void handle(const PointerInput& in);

    void setTouchPointMode() { touchMode_ = true; }
    bool touchPointMode() const { return touchMode_; }

    void startTouchDrag(int touchId, const DisplayObjectPtr& object);
    void stopTouchDrag(int touchId);
    bool dragging(int touchId) const { return drags_.count(touchId) != 0; }

    // True when the mouse, where it was last seen, is over a pointer-taking object marked as a
    // button (buttonMode) or over something inside one: the desktop then shows a hand pointer.
    bool handCursor() const;

private:
    struct Drag {
        std::weak_ptr<DisplayObject> object;
        Point grabOffset; // object position minus the finger, in the parent's space
    };
    void dispatchAt(const std::string& type, const DisplayObjectPtr& target, const PointerInput& in, bool primary);
    DisplayObjectPtr targetAt(double x, double y) const;
    void moveDrags(const PointerInput& in);

    std::weak_ptr<Stage> stage_;
    bool touchMode_ = false;
    std::weak_ptr<DisplayObject> pressTarget_;
    std::map<int, Drag> drags_;
    std::map<int, Point> touches_; // where each touch that is down was last seen
    Point last_{};
    std::optional<Point> mouse_; // where the mouse (touch id 0) was last seen
};

} // namespace rt
