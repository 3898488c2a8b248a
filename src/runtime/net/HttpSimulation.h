#pragma once
// The simulated network of HttpClient (the headless runner's --net-latency and --net-rate; with
// neither, the app host under a virtual clock still lets answers out through it, taking no time).
//
// The real transfer still runs on loopback while virtual time stands still; its news is held
// back. Once nothing is on the wire any more (so every held answer was sent at this virtual
// moment), the held answers are let out in the order they were sent: each one's status after
// the latency, its bytes at the given rate in pieces of kPieceMs worth of bytes, each piece at
// the virtual time its size gives, and its end with the last piece. The pieces and their times depend only
// on the answer's size, never on how the real network cut it, so a session replays identically.
// A transfer that failed on the real network (one that timed out too) is held the same way and
// let out as a failure after the latency.

#include "runtime/net/Http.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

class SimulatedNetwork : public Trackable {
public:
    // A piece is what the rate brings in this much virtual time (at least one byte).
    static constexpr double kPieceMs = 50;

    SimulatedNetwork(Runtime& rt, NetworkSimulation sim) : rt_(rt), sim_(sim) {}

    // What a real transfer brought, whole.
    struct Answer {
        HttpRequestPtr request;
        std::uint64_t order = 0; // sending order
        bool download = false;
        int status = 0;
        std::string body;
        std::optional<double> statedLength;
        const char* errorType = nullptr; // set when it failed on the way
        std::string errorText;
    };

    void hold(Answer answer);
    bool holding() const { return !held_.empty(); }
    // Lets out what is held (nothing is on the wire); true when there was anything.
    bool release();

private:
    struct Delivery;
    void schedule(const std::shared_ptr<Delivery>& d, std::size_t piece);
    void deliver(const std::shared_ptr<Delivery>& d, std::size_t piece);

    Runtime& rt_;
    NetworkSimulation sim_;
    std::vector<Answer> held_;
};

} // namespace rt
