// One-shot and repeating timers of the loop.
//
// The queue owns each timer's state; a handle only watches it, so a handle kept by a released
// object is harmless. A cancelled timer lets go of its function at once (and with it whatever the
// function captured) and is swept out of the queue later. A timer fires from a moved-out copy of
// its function, so a timer may cancel itself, or any other, from inside its own call.

#include "runtime/scene/Timer.h"

#include "runtime/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rt {

namespace {

constexpr double kMinInterval = 1.0;

bool ownerGone(const TimerState& s) { return s.owned && s.owner.expired(); }

} // namespace

void TimerHandle::cancel()
{
    if (auto s = state_.lock()) {
        s->cancelled = true;
        s->fn = nullptr;
    }
}

bool TimerHandle::active() const
{
    auto s = state_.lock();
    return s && !s->cancelled && !ownerGone(*s);
}

TimerHandle TimerQueue::add(double nowMs, double ms, bool repeating, std::function<void()> fn)
{
    return add(nowMs, ms, repeating, std::move(fn), nullptr);
}

TimerHandle TimerQueue::add(double nowMs, double ms, bool repeating, WhileAlive fn)
{
    const std::weak_ptr<const void> owner = fn.owner();
    return add(nowMs, ms, repeating, std::function<void()>(std::move(fn)), &owner);
}

TimerHandle TimerQueue::add(double nowMs, double ms, bool repeating, std::function<void()> fn,
                            const std::weak_ptr<const void>* owner)
{
    if (std::isnan(ms) || ms < 0)
        ms = 0;
    auto s = std::make_shared<TimerState>();
    s->id = nextId_++;
    s->repeating = repeating;
    s->interval = repeating ? std::max(ms, kMinInterval) : ms;
    s->due = nowMs + s->interval;
    s->fn = std::move(fn);
    if (owner) {
        s->owned = true;
        s->owner = *owner;
    }
    timers_.emplace(Key{s->due, s->id}, s);
    if (timers_.size() >= compactAt_)
        compact();
    return TimerHandle(s);
}

double TimerQueue::nextDue() const
{
    for (const auto& [key, s] : timers_)
        if (!s->cancelled && !ownerGone(*s))
            return key.first;
    return std::numeric_limits<double>::infinity();
}

void TimerQueue::runDue(double nowMs)
{
    // Take every timer due now before calling any, so one made by a call waits for the next turn.
    std::vector<std::shared_ptr<TimerState>> due;
    while (!timers_.empty() && timers_.begin()->first.first <= nowMs) {
        due.push_back(std::move(timers_.begin()->second));
        timers_.erase(timers_.begin());
    }
    for (auto& s : due) {
        if (s->cancelled || ownerGone(*s)) {
            s->cancelled = true;
            s->fn = nullptr;
            continue;
        }
        if (s->repeating) {
            // The next tick keeps the timer's phase; ticks missed by a stalled real clock are
            // skipped rather than fired in a burst.
            double next = s->due + s->interval;
            if (next <= nowMs)
                next += std::ceil((nowMs - next) / s->interval + 1e-9) * s->interval;
            if (next <= nowMs)
                next = nowMs + s->interval;
            s->due = next;
            timers_.emplace(Key{s->due, s->id}, s);
        } else {
            s->cancelled = true; // fired: the handle is no longer active
        }
        std::function<void()> fn = std::move(s->fn);
        s->fn = nullptr;
        // Caught here, not at the loop, so the other timers due now still fire.
        Runtime::guarded("a timer", fn);
        if (s->repeating && !s->cancelled)
            s->fn = std::move(fn);
    }
}

std::size_t TimerQueue::liveCount() const
{
    std::size_t n = 0;
    for (const auto& [key, s] : timers_)
        if (!s->cancelled && !ownerGone(*s))
            ++n;
    return n;
}

void TimerQueue::clear()
{
    // Functions may hold objects whose release touches the queue; release them after emptying it.
    auto old = std::move(timers_);
    timers_.clear();
    for (auto& [key, s] : old) {
        s->cancelled = true;
        s->fn = nullptr;
    }
}

void TimerQueue::compact()
{
    std::erase_if(timers_, [](const auto& kv) {
        const auto& s = kv.second;
        if (!s->cancelled && !ownerGone(*s))
            return false;
        s->cancelled = true;
        s->fn = nullptr;
        return true;
    });
    compactAt_ = std::max<std::size_t>(64, timers_.size() * 2);
}

} // namespace rt
