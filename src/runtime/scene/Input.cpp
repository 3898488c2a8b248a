// Routing of raw pointer input to the display tree.
//
// The target of each input is looked up once, before any handler runs, and kept alive for all
// the events that input sends (touch first, then mouse). With nothing under the point the stage
// is the target, so the stage hears every press, move and release. A drag follows its touch and
// ends with it: a finger that lifts where no handler stops the drag leaves the object where it is.

#include "runtime/scene/Input.h"

#include <cmath>

namespace rt {

void InputRouter::handle(const PointerInput& in)
{
    auto stage = stage_.lock();
    if (!stage || !std::isfinite(in.x) || !std::isfinite(in.y))
        return;
    last_ = {in.x, in.y};
    if (in.kind != PointerInput::Kind::Up)
        touches_[in.touchId] = last_;
    if (in.touchId == 0)
        mouse_ = last_;
    moveDrags(in);

    const bool primary = in.touchId == 0;
    // Without touch-point mode only the mouse (or the primary touch) is heard.
    if (touchMode_ || primary) {
        const DisplayObjectPtr target = targetAt(in.x, in.y);
        switch (in.kind) {
        case PointerInput::Kind::Down:
            if (touchMode_)
                dispatchAt(PointerEvent::TOUCH_BEGIN, target, in, primary);
            if (primary) {
                pressTarget_ = target;
                dispatchAt(PointerEvent::MOUSE_DOWN, target, in, primary);
            }
            break;
        case PointerInput::Kind::Move:
            if (touchMode_)
                dispatchAt(PointerEvent::TOUCH_MOVE, target, in, primary);
            if (primary)
                dispatchAt(PointerEvent::MOUSE_MOVE, target, in, primary);
            break;
        case PointerInput::Kind::Up:
            if (touchMode_)
                dispatchAt(PointerEvent::TOUCH_END, target, in, primary);
            if (primary) {
                const auto pressed = pressTarget_.lock();
                pressTarget_.reset();
                dispatchAt(PointerEvent::MOUSE_UP, target, in, primary);
                if (pressed && pressed == target)
                    dispatchAt(PointerEvent::CLICK, target, in, primary);
            }
            break;
        }
    }
    if (in.kind == PointerInput::Kind::Up) {
        touches_.erase(in.touchId);
        drags_.erase(in.touchId);
    }
}

void InputRouter::startTouchDrag(int touchId, const DisplayObjectPtr& object)
{
    if (!object)
        return;
    const auto seen = touches_.find(touchId);
    const Point finger = seen != touches_.end() ? seen->second : last_;
    const auto parent = object->parent();
    const Point f = parent ? parent->globalToLocal(finger) : finger;
    drags_[touchId] = Drag{object, {object->x() - f.x, object->y() - f.y}};
}

void InputRouter::stopTouchDrag(int touchId) { drags_.erase(touchId); }

void InputRouter::dispatchAt(const std::string& type, const DisplayObjectPtr& target, const PointerInput& in,
                             bool primary)
{
    PointerEvent e(type, in.x, in.y, in.touchId, primary);
    target->dispatchEvent(e);
}

DisplayObjectPtr InputRouter::targetAt(double x, double y) const
{
    auto stage = stage_.lock();
    if (!stage)
        return {};
    if (auto hit = stage->objectUnderPoint(stage->globalToLocal({x, y}), true))
        return hit;
    return stage;
}

bool InputRouter::handCursor() const
{
    if (!mouse_)
        return false;
    for (auto o = targetAt(mouse_->x, mouse_->y); o; o = o->parent())
        if (o->buttonMode())
            return true;
    return false;
}

void InputRouter::moveDrags(const PointerInput& in)
{
    const auto it = drags_.find(in.touchId);
    if (it == drags_.end())
        return;
    auto object = it->second.object.lock();
    if (!object) {
        drags_.erase(it);
        return;
    }
    const auto parent = object->parent();
    const Point f = parent ? parent->globalToLocal({in.x, in.y}) : Point{in.x, in.y};
    object->setX(f.x + it->second.grabOffset.x);
    object->setY(f.y + it->second.grabOffset.y);
}

} // namespace rt
