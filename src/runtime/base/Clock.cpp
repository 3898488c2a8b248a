#include "runtime/base/Clock.h"

#include <chrono>

namespace rt {

static std::int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::int64_t Clock::epochMs() const
{
    switch (epoch_) {
    case Epoch::Following: return epochBase_ + static_cast<std::int64_t>(nowMs() - epochFrom_);
    case Epoch::Held: return epochBase_;
    case Epoch::System: break;
    }
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Clock::followEpochFrom(std::int64_t ms)
{
    epoch_ = Epoch::Following;
    epochBase_ = ms;
    epochFrom_ = nowMs();
}

void Clock::holdEpochAt(std::int64_t ms)
{
    epoch_ = Epoch::Held;
    epochBase_ = ms;
}

RealClock::RealClock() : startNs_(steadyNs()) {}

double RealClock::nowMs() const { return static_cast<double>(steadyNs() - startNs_) / 1e6; }

} // namespace rt
