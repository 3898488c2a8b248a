#include "shell/EpochClock.h"

#include <chrono>

namespace {

std::function<std::int64_t()>& source()
{
    static std::function<std::int64_t()> s;
    return s;
}

} // namespace

std::int64_t EpochClock::nowMs()
{
    if (source())
        return source()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void EpochClock::setSource(std::function<std::int64_t()> s)
{
    source() = std::move(s);
}
