// Containers: ordered children (last on top), look-up by name and dotted path, stage notices and
// the pointer search.
//
// Every change of the child list is made whole before any notice goes out, so a listener of
// "addedToStage" or "removedFromStage" always sees a consistent tree, whatever it changes in turn.
//
// The pointer search goes from the top child down. A shape or bitmap hit makes its container the
// target (when the container takes the pointer); a container whose children are deaf is the target
// for a hit anywhere on its content; an object whose pointer is off lets the search go on beneath.

#include "runtime/scene/DisplayObject.h"

#include "runtime/base/Trace.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Runtime.h"

#include <algorithm>

namespace rt {
namespace {

bool isAncestorOrSelf(const DisplayObject& candidate, const DisplayObject& of)
{
    if (&candidate == &of)
        return true;
    for (auto p = of.parent(); p; p = p->parent())
        if (p.get() == &candidate)
            return true;
    return false;
}

// An object that started listening to frames or playing before anything owned it could not
// sign up for the frame tick then; joining a tree is the first chance.
void signUpForFrames(const DisplayObjectPtr& o)
{
    Runtime* rt = Runtime::runtimeFor(*o);
    if (!rt)
        return; // a tree built without a loop: nothing ticks
    if (o->hasEventListener(Event::ENTER_FRAME))
        rt->registerEnterFrame(o);
    if (auto* clip = dynamic_cast<Clip*>(o.get()); clip && clip->isPlaying())
        rt->registerPlaying(std::static_pointer_cast<Clip>(o));
}

} // namespace

DisplayObjectPtr DisplayObjectContainer::addChild(const DisplayObjectPtr& childRef)
{
    if (childRef && childRef->parent().get() == this) {
        setChildIndex(childRef, children_.size()); // raise to the top
        return childRef;
    }
    return addChildAt(childRef, children_.size());
}

DisplayObjectPtr DisplayObjectContainer::addChildAt(const DisplayObjectPtr& childRef, std::size_t index)
{
    insertChildInternal(childRef, index);
    return childRef && childRef->parent().get() == this ? childRef : nullptr;
}

void DisplayObjectContainer::insertChildInternal(const DisplayObjectPtr& childRef, std::size_t index)
{
    DisplayObjectPtr child = childRef; // the argument may point into a child list we change
    if (!child)
        return;
    if (child->parent().get() == this) {
        setChildIndex(child, index);
        return;
    }
    auto self = std::static_pointer_cast<DisplayObjectContainer>(weak_from_this().lock());
    if (!self) {
        trace("addChild: a container must be held by a shared_ptr");
        return;
    }
    if (dynamic_cast<const Stage*>(child.get()) || isAncestorOrSelf(*child, *this)) {
        trace("addChild: refused to add \"" + child->name() + "\" inside itself");
        return;
    }
    const bool wasOnStage = child->stage() != nullptr;
    if (auto old = child->parent()) {
        auto& list = old->children_;
        list.erase(std::find(list.begin(), list.end(), child));
        old->changed();
    }
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())), child);
    child->setParentInternal(self);
    changed();
    signUpForFrames(child);
    const bool onStage = stage() != nullptr;
    if (wasOnStage)
        child->notifyStage(false);
    if (onStage && child->parent().get() == this)
        child->notifyStage(true);
}

DisplayObjectPtr DisplayObjectContainer::removeChild(const DisplayObjectPtr& child)
{
    if (!child)
        return {};
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return {};
    return removeChildAt(static_cast<std::size_t>(it - children_.begin()));
}

DisplayObjectPtr DisplayObjectContainer::removeChildAt(std::size_t index)
{
    if (index >= children_.size())
        return {};
    DisplayObjectPtr child = children_[index];
    const bool wasOnStage = stage() != nullptr;
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
    child->clearParentInternal();
    changed();
    if (wasOnStage)
        child->notifyStage(false);
    return child;
}

void DisplayObjectContainer::removeChildren()
{
    const bool wasOnStage = stage() != nullptr;
    std::vector<DisplayObjectPtr> gone = std::move(children_);
    children_.clear();
    if (!gone.empty())
        changed();
    for (auto& c : gone)
        c->clearParentInternal();
    if (wasOnStage)
        for (auto& c : gone)
            c->notifyStage(false);
}

bool DisplayObjectContainer::contains(const DisplayObject& o) const { return isAncestorOrSelf(*this, o); }

DisplayObjectPtr DisplayObjectContainer::getChildAt(std::size_t index) const
{
    return index < children_.size() ? children_[index] : nullptr;
}

DisplayObjectPtr DisplayObjectContainer::getChildByName(const std::string& name) const
{
    for (const auto& c : children_)
        if (c->name() == name)
            return c;
    return {};
}

DisplayObjectPtr DisplayObjectContainer::childByPath(const std::string& dottedPath) const
{
    const DisplayObjectContainer* at = this;
    DisplayObjectPtr found;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = dottedPath.find('.', start);
        const std::string part = dottedPath.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty() || !at)
            return {};
        found = at->getChildByName(part);
        if (!found)
            return {};
        if (dot == std::string::npos)
            return found;
        at = dynamic_cast<const DisplayObjectContainer*>(found.get());
        start = dot + 1;
    }
}

std::ptrdiff_t DisplayObjectContainer::getChildIndex(const DisplayObject& child) const
{
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child)
            return static_cast<std::ptrdiff_t>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(const DisplayObjectPtr& childRef, std::size_t index)
{
    DisplayObjectPtr child = childRef;
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end())
        return;
    children_.erase(it);
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(std::min(index, children_.size())), child);
    changed();
}

Rect DisplayObjectContainer::localBounds() const
{
    Rect r;
    for (const auto& c : children_) {
        if (!c->visible())
            continue;
        const Rect b = c->localBounds();
        if (!b.isEmpty())
            r = r.united(c->localMatrix().mapRect(b));
    }
    return r;
}

DisplayObjectPtr DisplayObjectContainer::objectUnderPoint(Point local, bool forPointer)
{
    if (!visible())
        return {};
    if (forPointer && !mouseChildren_) {
        // The whole content answers for the container itself.
        if (!mouseEnabled())
            return {};
        return objectUnderPoint(local, false) ? weak_from_this().lock() : nullptr;
    }
    // A listener may change the list later, but this search runs no code of the app.
    for (std::size_t i = children_.size(); i-- > 0;) {
        DisplayObject& c = *children_[i];
        if (!c.visible())
            continue;
        Point cl;
        if (!c.parentToLocal(local, cl))
            continue; // squashed flat: nothing of it can be under a point
        if (forPointer && !c.interactive()) {
            if (mouseEnabled() && c.mayHitLocal(cl) && c.hitTestLocal(cl))
                return weak_from_this().lock();
            continue;
        }
        if (auto hit = c.objectUnderPoint(cl, forPointer))
            return hit;
    }
    if (hitTestLocal(local) && (!forPointer || mouseEnabled()))
        return weak_from_this().lock();
    return {};
}

void DisplayObjectContainer::notifyStage(bool added)
{
    DisplayObject::notifyStage(added);
    const std::vector<DisplayObjectPtr> kids = children_;
    for (const auto& c : kids)
        if (c->parent().get() == this) // a listener may have moved it meanwhile
            c->notifyStage(added);
}

} // namespace rt
