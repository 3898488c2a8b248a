#pragma once
// Milliseconds since the Unix epoch, for the time stamps the app sends (sessionTime, the
// download page's exampleSessionId). The source is replaceable so that tests and scripted
// sessions send the same stamps every run.

#include <cstdint>
#include <functional>

class EpochClock {
public:
    static std::int64_t nowMs();
    // An empty source puts the system clock back.
    static void setSource(std::function<std::int64_t()> source);
};
