#pragma once
// Plays a scripted session on the app in virtual time: taps, swipes and drags in design-space
// coordinates, waits, conditions on what is shown, screenshots and tree listings (their bounds in
// design units too). Exit status: 0 when the script ran to its end (or the app exited), 1 when a
// step failed (an `until` that ran out, a name that is not on screen, a network that stalled), 2
// for a malformed script.

#include "app/AppHost.h"
#include "app/Script.h"

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace app {

class HeadlessRunner {
public:
    // out receives tree listings and failures; shotsDir is where `shot` writes its PNGs.
    HeadlessRunner(AppHost& host, std::ostream& out, std::string shotsDir);
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // Reads one command at a time, runs it and flushes what it printed before reading on.
    int run(std::istream& script);
    // One parsed command; returns -1 to go on, else the exit status.
    int execute(const ScriptCommand& cmd);

    // Ends the session when virtual time has waited on the network for wallMs of wall time
    // with nothing arriving: a trace line names what was in flight and the status is 1. The
    // app's own time-out ends a silent transfer with a failure of its own, which is news, so the
    // guard waits at least that time-out and kStallMarginMs more (call it once the host has
    // started); it ends what the time-out does not, such as an answer that keeps trickling.
    void guardStalls(double wallMs);
    static constexpr double kStallMarginMs = 1000;
    // Answers come latencyMs after their request and at bytesPerSecond, in virtual time, the
    // same way every run (both 0: whole, in sending order, taking no virtual time).
    void simulateNetwork(double latencyMs, double bytesPerSecond);
    // The app's time stamps (sessionTime) count on from epochMs in virtual time, so a session
    // sends and traces the same stamps every run.
    void stampFrom(std::int64_t epochMs);

private:
    void deliver(rt::PointerInput::Kind kind, rt::Point screen, int touchId = 0);
    void tapAt(rt::Point screen);
    void dragAlong(const std::vector<double>& numbers, int finger);
    std::shared_ptr<rt::DisplayObject> find(const std::string& path) const;
    bool shownOnScreen(const std::string& path) const;
    int fail(const ScriptCommand& cmd, const std::string& why);
    bool exited() const;
    void stalled(double wallMs);

    AppHost& host_;
    std::ostream& out_;
    std::string shotsDir_;
    int line_ = 0; // the script line being run
    bool stalled_ = false;
    bool guarding_ = false; // the runtime's stall guard is this runner's
};

} // namespace app
