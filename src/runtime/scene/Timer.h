#pragma once
// One-shot and repeating timers. A handle cancels its timer; cancelling a timer that has already
// fired or been cancelled does nothing. The first tick of a repeating timer comes one interval
// after its start.

#include "runtime/base/Event.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <utility>

namespace rt {

// A call-back of an object that a teardown can release (a timer, a tween's end, a posted task):
// once its owner is gone it does nothing. A timer made with one is dropped unfired then, so a
// gone owner keeps no timer waiting.
class WhileAlive {
public:
    WhileAlive(std::weak_ptr<const void> owner, std::function<void()> fn) : owner_(std::move(owner)), fn_(std::move(fn))
    {
    }
    void operator()() const
    {
        if (!owner_.expired() && fn_)
            fn_();
    }
    const std::weak_ptr<const void>& owner() const { return owner_; }

private:
    std::weak_ptr<const void> owner_;
    std::function<void()> fn_;
};

inline WhileAlive whileAlive(const Trackable& owner, std::function<void()> fn)
{
    return WhileAlive(owner.lifeToken(), std::move(fn));
}

struct TimerState {
    std::uint64_t id = 0;
    double due = 0;
    double interval = 0; // > 0 for repeating timers
    bool repeating = false;
    bool cancelled = false;
    std::function<void()> fn;
    // Set for timers bound to an owner: once the owner is gone the timer is dropped unfired.
    bool owned = false;
    std::weak_ptr<const void> owner;
};

class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::weak_ptr<TimerState> s) : state_(std::move(s)) {}
    void cancel();
    // True while the timer can still fire.
    bool active() const;

private:
    std::weak_ptr<TimerState> state_;
};

// The loop's timers, in due order; timers due at the same time fire in the order they were made.
class TimerQueue {
public:
    // ms < 0 counts as 0; a repeating timer's interval is at least 1 ms, so virtual time moves.
    TimerHandle add(double nowMs, double ms, bool repeating, std::function<void()> fn);
    // A timer of an owner: dropped unfired once the owner is gone.
    TimerHandle add(double nowMs, double ms, bool repeating, WhileAlive fn);
    // Due time of the earliest live timer (infinity when none).
    double nextDue() const;
    // Fires once each timer that is due at nowMs; timers made meanwhile wait for the next call.
    void runDue(double nowMs);
    std::size_t liveCount() const;
    void clear();

private:
    using Key = std::pair<double, std::uint64_t>; // (due, creation number)
    TimerHandle add(double nowMs, double ms, bool repeating, std::function<void()> fn,
                    const std::weak_ptr<const void>* owner);
    void compact();

    std::map<Key, std::shared_ptr<TimerState>> timers_;
    std::uint64_t nextId_ = 1;
    std::size_t compactAt_ = 64;
};

} // namespace rt
