#pragma once
// Time for the event loop. Only the real clock reads the wall clock; the virtual clock moves when
// the loop moves it, so a whole lesson runs in milliseconds and the same way every run.

#include <cstdint>

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since the clock started.
    virtual double nowMs() const = 0;
    virtual bool isVirtual() const = 0;
    // Virtual: jumps to t (never backwards). Real: does nothing.
    virtual void advanceTo(double t) = 0;

    // Milliseconds since 1970: the date of the time stamps the app sends. The system's date
    // unless set: followEpochFrom(ms) makes it ms now and lets it move on with this clock (a
    // scripted session's start date), holdEpochAt(ms) keeps it at ms (tests that compare stamps).
    std::int64_t epochMs() const;
    void followEpochFrom(std::int64_t ms);
    void holdEpochAt(std::int64_t ms);

private:
    enum class Epoch { System, Following, Held };
    Epoch epoch_ = Epoch::System;
    std::int64_t epochBase_ = 0;
    double epochFrom_ = 0;
};

class VirtualClock : public Clock {
public:
    double nowMs() const override { return now_; }
    bool isVirtual() const override { return true; }
    void advanceTo(double t) override
    {
        if (t > now_)
            now_ = t;
    }

private:
    double now_ = 0;
};

class RealClock : public Clock {
public:
    RealClock();
    double nowMs() const override;
    bool isVirtual() const override { return false; }
    void advanceTo(double) override {}

private:
    std::int64_t startNs_ = 0;
};

} // namespace rt
