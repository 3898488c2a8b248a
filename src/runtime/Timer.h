#pragma once
// One-shot and repeating timers. A handle cancels its timer; cancelling a timer that has already
// fired or been cancelled does nothing. The first tick of a repeating timer comes one interval
// after its start.

#include <cstdint>
#include <functional>
#include <memory>

namespace rt {

struct TimerState {
    std::uint64_t id = 0;
    double due = 0;
    double interval = 0; // > 0 for repeating timers
    bool repeating = false;
    bool cancelled = false;
    std::function<void()> fn;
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

} // namespace rt
