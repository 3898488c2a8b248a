// Listener bookkeeping and synchronous dispatch.
//
// Each attachment carries a shared "attached" flag. A dispatch works on a snapshot of the
// attachments of its type taken when it starts, and checks the flag and the owner's liveness right
// before each call: a listener removed during the dispatch is skipped, one added during it is not
// in the snapshot, and one whose owner has gone is never called. The snapshot holds the handler
// functions by shared_ptr, so a listener may remove itself (or every listener) safely.

#include "runtime/base/Event.h"

#include "runtime/base/Trace.h"

#include <algorithm>
#include <exception>

namespace rt {
namespace {

// Token for function listeners without an owner: they live as long as their dispatcher.
std::weak_ptr<const void> foreverToken()
{
    static const std::shared_ptr<const char> token = std::make_shared<const char>(0);
    return token;
}

} // namespace

EventDispatcher::~EventDispatcher()
{
    // A dispatch in progress on this object must not call anything more of it.
    for (auto& e : entries_)
        *e.attached = false;
}

void EventDispatcher::attach(const std::string& type, ListenerKey key, std::weak_ptr<const void> alive,
                             std::function<void(Event&)> fn)
{
    const bool hadAny = hasEventListener(type);
    for (auto& e : entries_) {
        if (e.type != type || !(e.key == key))
            continue;
        if (!e.ownerAlive.expired())
            return; // already attached: one attachment per identity
        // The old owner died and a new one took its address: the old entry is stale.
        *e.attached = false;
        e.ownerAlive = std::move(alive);
        e.fn = std::make_shared<std::function<void(Event&)>>(std::move(fn));
        e.attached = std::make_shared<bool>(true);
        if (!hadAny)
            listenersChanged(type, true);
        return;
    }
    // Forget listeners of this type whose owners are gone before adding another.
    std::erase_if(entries_, [&](Entry& e) {
        if (e.type != type || !e.ownerAlive.expired())
            return false;
        *e.attached = false;
        return true;
    });
    entries_.push_back(Entry{type, std::move(key), std::move(alive),
                             std::make_shared<std::function<void(Event&)>>(std::move(fn)),
                             std::make_shared<bool>(true)});
    if (!hadAny)
        listenersChanged(type, true);
}

void EventDispatcher::detach(const std::string& type, const ListenerKey& key)
{
    bool removed = false;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->type == type && it->key == key) {
            *it->attached = false;
            entries_.erase(it);
            removed = true;
            break;
        }
    }
    if (removed && !hasEventListener(type))
        listenersChanged(type, false);
}

bool EventDispatcher::isAttached(const std::string& type, const ListenerKey& key) const
{
    for (const auto& e : entries_)
        if (e.type == type && e.key == key && !e.ownerAlive.expired())
            return true;
    return false;
}

void EventDispatcher::addListener(const std::string& type, const Trackable* owner, const std::string& tag,
                                  std::function<void(Event&)> fn)
{
    ListenerKey key;
    key.owner = owner;
    key.handlerType = typeid(std::function<void(Event&)>);
    key.tag = tag;
    attach(type, std::move(key), owner ? owner->lifeToken() : foreverToken(), std::move(fn));
}

void EventDispatcher::removeListener(const std::string& type, const Trackable* owner, const std::string& tag)
{
    ListenerKey key;
    key.owner = owner;
    key.handlerType = typeid(std::function<void(Event&)>);
    key.tag = tag;
    detach(type, key);
}

bool EventDispatcher::hasEventListener(const std::string& type) const
{
    for (const auto& e : entries_)
        if (e.type == type && !e.ownerAlive.expired())
            return true;
    return false;
}

std::size_t EventDispatcher::listenerCount(const std::string& type) const
{
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (e.type == type && !e.ownerAlive.expired())
            ++n;
    return n;
}

void EventDispatcher::removeAllListeners()
{
    std::vector<std::string> types;
    for (auto& e : entries_) {
        *e.attached = false;
        if (std::find(types.begin(), types.end(), e.type) == types.end())
            types.push_back(e.type);
    }
    entries_.clear();
    for (const auto& t : types)
        listenersChanged(t, false);
}

bool EventDispatcher::dispatchEvent(Event& e)
{
    e.target = this;
    invokeListeners(e);
    e.currentTarget = nullptr;
    e.target = nullptr;
    return !e.isDefaultPrevented();
}

void EventDispatcher::invokeListeners(Event& e)
{
    struct Call {
        std::shared_ptr<std::function<void(Event&)>> fn;
        std::shared_ptr<bool> attached;
        std::weak_ptr<const void> alive;
    };
    std::vector<Call> calls;
    for (const auto& entry : entries_)
        if (entry.type == e.type)
            calls.push_back({entry.fn, entry.attached, entry.ownerAlive});
    e.currentTarget = this;
    // From here on `this` may be destroyed by a listener; only the snapshot is used.
    for (const auto& c : calls) {
        if (!*c.attached || c.alive.expired())
            continue;
        try {
            (*c.fn)(e);
        } catch (const std::exception& ex) {
            trace(std::string("listener of \"") + e.type + "\" threw: " + ex.what());
        } catch (...) {
            trace(std::string("listener of \"") + e.type + "\" threw");
        }
    }
}

} // namespace rt
