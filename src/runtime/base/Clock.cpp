#include "runtime/base/Clock.h"

#include <chrono>

namespace rt {

static std::int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

RealClock::RealClock() : startNs_(steadyNs()) {}

double RealClock::nowMs() const { return static_cast<double>(steadyNs() - startNs_) / 1e6; }

} // namespace rt
