// The common part of every display object: transform, place in the tree, bounds, hit tests and
// the bubbling dispatch.
//
// Dispatch holds a shared_ptr to every object on the bubbling path before the first listener
// runs, so a listener that removes or releases part of the tree cannot pull an object out from
// under the dispatch. Pointer events get their local coordinates recomputed for each object on
// the path.

#include "runtime/scene/DisplayObject.h"

#include "runtime/scene/Input.h"
#include "runtime/scene/Runtime.h"

#include <atomic>
#include <cmath>
#include <numbers>

namespace rt {

namespace {
std::atomic<std::size_t> liveObjects{0};
std::atomic<std::uint64_t> lastContentVersion{0};
std::atomic<std::uint64_t> changePeriod{1};
} // namespace

// A new object counts as changed now: one made at a freed object's address must never pass for
// it in a walk that remembers the old one.
DisplayObject::DisplayObject()
    : contentVersion_(++lastContentVersion), changedIn_(changePeriod.load(std::memory_order_relaxed))
{
    ++liveObjects;
}

void DisplayObject::contentChanged()
{
    contentVersion_ = ++lastContentVersion;
    changed();
}

std::uint64_t DisplayObject::endChangePeriod() { return changePeriod.fetch_add(1, std::memory_order_relaxed); }

// An object stamped with the present period has ancestors stamped with it too (whoever adds it
// to a parent stamps that parent), so the climb stops at the first one already stamped.
void DisplayObject::changed()
{
    const std::uint64_t now = changePeriod.load(std::memory_order_relaxed);
    if (changedIn_ == now)
        return;
    changedIn_ = now;
    for (auto p = parent(); p && p->changedIn_ != now; p = p->parent())
        p->changedIn_ = now;
}

DisplayObject::~DisplayObject() { --liveObjects; }

std::size_t DisplayObject::liveCount() { return liveObjects.load(); }

std::shared_ptr<Stage> DisplayObject::stage() const
{
    auto p = parent();
    if (!p)
        return std::dynamic_pointer_cast<Stage>(std::const_pointer_cast<DisplayObject>(weak_from_this().lock()));
    while (auto up = p->parent())
        p = std::move(up);
    return std::dynamic_pointer_cast<Stage>(p);
}

bool DisplayObject::shown() const
{
    if (!visible() || !stage())
        return false;
    for (auto p = parent(); p; p = p->parent())
        if (!p->visible())
            return false;
    return true;
}

std::shared_ptr<DisplayObject> DisplayObject::root() const
{
    auto s = stage();
    if (!s)
        return {};
    auto cur = std::const_pointer_cast<DisplayObject>(weak_from_this().lock());
    if (!cur || cur.get() == s.get())
        return s;
    DisplayObjectPtr belowStage;
    for (; cur && cur.get() != s.get(); cur = cur->parent()) {
        if (cur->isPackageRoot())
            return cur;
        belowStage = cur;
    }
    return belowStage;
}

double DisplayObject::get(Prop p) const
{
    switch (p) {
    case Prop::X: return x_;
    case Prop::Y: return y_;
    case Prop::ScaleX: return scaleX_;
    case Prop::ScaleY: return scaleY_;
    case Prop::Rotation: return rotation_;
    case Prop::Alpha: return alpha_;
    }
    return 0;
}

void DisplayObject::set(Prop p, double v)
{
    switch (p) {
    case Prop::X: setX(v); break;
    case Prop::Y: setY(v); break;
    case Prop::ScaleX: setScaleX(v); break;
    case Prop::ScaleY: setScaleY(v); break;
    case Prop::Rotation: setRotation(v); break;
    case Prop::Alpha: setAlpha(v); break;
    }
}

double DisplayObject::width() const
{
    const Rect b = localBounds();
    return b.isEmpty() ? 0 : localMatrix().mapRect(b).width;
}

double DisplayObject::height() const
{
    const Rect b = localBounds();
    return b.isEmpty() ? 0 : localMatrix().mapRect(b).height;
}

// Setting a size scales the object; an object that draws nothing cannot be sized.
void DisplayObject::setWidth(double w)
{
    const Rect b = localBounds();
    if (b.isEmpty() || !std::isfinite(w) || w < 0)
        return;
    if (rotation_ == 0) {
        setScaleX(std::copysign(w / b.width, scaleX_));
    } else if (const double cur = width(); cur > 0) {
        setScaleX(scaleX_ * (w / cur));
    }
}

void DisplayObject::setHeight(double h)
{
    const Rect b = localBounds();
    if (b.isEmpty() || !std::isfinite(h) || h < 0)
        return;
    if (rotation_ == 0) {
        setScaleY(std::copysign(h / b.height, scaleY_));
    } else if (const double cur = height(); cur > 0) {
        setScaleY(scaleY_ * (h / cur));
    }
}

void DisplayObject::refreshTrig() const
{
    if (rotation_ == trigFor_)
        return;
    const double r = rotation_ * std::numbers::pi / 180.0;
    cos_ = std::cos(r);
    sin_ = std::sin(r);
    trigFor_ = rotation_;
}

Matrix DisplayObject::localMatrix() const
{
    if (rotation_ == 0)
        return {scaleX_, 0, 0, scaleY_, x_, y_};
    refreshTrig();
    return {cos_ * scaleX_, sin_ * scaleX_, -sin_ * scaleY_, cos_ * scaleY_, x_, y_};
}

// Undoes translate, rotate, scale in turn, without building and inverting the matrix.
bool DisplayObject::parentToLocalTransformed(Point p, Point& out) const
{
    if (scaleX_ == 0 || scaleY_ == 0 || !std::isfinite(scaleX_) || !std::isfinite(scaleY_))
        return false;
    refreshTrig();
    const double dx = p.x - x_, dy = p.y - y_;
    out = {(cos_ * dx + sin_ * dy) / scaleX_, (cos_ * dy - sin_ * dx) / scaleY_};
    return true;
}

Matrix DisplayObject::concatenatedMatrix() const
{
    Matrix m = localMatrix();
    for (auto p = parent(); p; p = p->parent())
        m = p->localMatrix() * m;
    return m;
}

Point DisplayObject::localToGlobal(Point p) const { return concatenatedMatrix().apply(p); }

// A transform that cannot be undone (a scale of 0) maps every point to the origin.
Point DisplayObject::globalToLocal(Point p) const
{
    const auto inv = concatenatedMatrix().inverted();
    return inv ? inv->apply(p) : Point{};
}

Rect DisplayObject::getBounds(const DisplayObject& targetSpace) const
{
    const Rect b = localBounds();
    Matrix rel;
    if (&targetSpace != this) {
        const auto inv = targetSpace.concatenatedMatrix().inverted();
        if (!inv)
            return {};
        rel = *inv * concatenatedMatrix();
    }
    if (b.isEmpty()) {
        const Point o = rel.apply({0, 0});
        return {o.x, o.y, 0, 0};
    }
    return rel.mapRect(b);
}

Rect DisplayObject::stageBounds() const
{
    const Rect b = localBounds();
    const Matrix m = concatenatedMatrix();
    if (b.isEmpty()) {
        const Point o = m.apply({0, 0});
        return {o.x, o.y, 0, 0};
    }
    return m.mapRect(b);
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const
{
    return stageBounds().intersects(other.stageBounds());
}

bool DisplayObject::hitTestPoint(double stageX, double stageY) const
{
    const auto inv = concatenatedMatrix().inverted();
    if (!inv)
        return false;
    return const_cast<DisplayObject*>(this)->objectUnderPoint(inv->apply({stageX, stageY}), false) != nullptr;
}

std::shared_ptr<DisplayObject> DisplayObject::objectUnderPoint(Point local, bool forPointer)
{
    if (!visible_)
        return {};
    if (forPointer && (!mouseEnabled_ || !interactive()))
        return {};
    if (!mayHitLocal(local) || !hitTestLocal(local))
        return {};
    if (auto self = weak_from_this().lock())
        return self;
    return {};
}

bool DisplayObject::dispatchEvent(Event& e)
{
    // The path is fixed and kept alive before any listener runs.
    std::vector<DisplayObjectPtr> keep;
    std::vector<DisplayObject*> path{this};
    keep.push_back(weak_from_this().lock());
    if (e.bubbles) {
        for (auto p = parent(); p; p = p->parent()) {
            path.push_back(p.get());
            keep.push_back(p);
        }
    }
    auto* pointer = dynamic_cast<PointerEvent*>(&e);
    e.target = this;
    for (DisplayObject* obj : path) {
        if (pointer) {
            const Point l = obj->globalToLocal({pointer->stageX, pointer->stageY});
            pointer->localX = l.x;
            pointer->localY = l.y;
        }
        obj->invokeListeners(e);
        if (e.propagationStopped())
            break;
    }
    e.currentTarget = nullptr;
    e.target = nullptr;
    return !e.isDefaultPrevented();
}

void DisplayObject::setTimelineTransform(double x, double y, double sx, double sy, double rot, double alpha)
{
    if (scripted_)
        return;
    update(x_, x);
    update(y_, y);
    update(scaleX_, sx);
    update(scaleY_, sy);
    update(rotation_, rot);
    update(alpha_, alpha);
}

void DisplayObject::setTimelineVisible(bool v)
{
    if (!scriptedVisible_)
        update(visible_, v);
}

void DisplayObject::notifyStage(bool added)
{
    Event e(added ? Event::ADDED_TO_STAGE : Event::REMOVED_FROM_STAGE);
    dispatchEvent(e);
}

void DisplayObject::listenersChanged(const std::string& type, bool hasAny)
{
    // The frame tick only visits objects that asked for it.
    if (!hasAny || type != Event::ENTER_FRAME)
        return;
    Runtime* rt = Runtime::runtimeFor(*this);
    if (!rt)
        return; // no loop on this thread; joining a runtime's display signs it up
    if (auto self = weak_from_this().lock())
        rt->registerEnterFrame(self);
}

void setVisible(const DisplayObjectContainer& parent, const std::string& dottedPath, bool visible)
{
    if (auto object = parent.childByPath(dottedPath))
        object->setVisible(visible);
}

std::string nameOf(const Event& e)
{
    auto* target = dynamic_cast<DisplayObject*>(e.currentTarget);
    return target ? target->name() : std::string();
}

} // namespace rt
