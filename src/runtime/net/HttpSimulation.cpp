#include "runtime/net/HttpSimulation.h"

#include "runtime/scene/Runtime.h"

#include <algorithm>
#include <cmath>

namespace rt {

// One answer on its way: the virtual times of its pieces, from the moment it was let out.
struct SimulatedNetwork::Delivery {
    Answer answer;
    double start = 0;
    std::vector<double> ends; // bytes received after each piece
    bool statusSent = false;

    double dueOf(std::size_t piece, const NetworkSimulation& sim) const
    {
        const double bytes = piece < ends.size() ? ends[piece] : 0;
        return start + sim.latencyMs + (sim.bytesPerSecond > 0 ? bytes * 1000.0 / sim.bytesPerSecond : 0);
    }
};

void SimulatedNetwork::hold(Answer answer) { held_.push_back(std::move(answer)); }

bool SimulatedNetwork::release()
{
    if (held_.empty())
        return false;
    std::vector<Answer> out = std::move(held_);
    held_.clear();
    std::sort(out.begin(), out.end(), [](const Answer& a, const Answer& b) { return a.order < b.order; });
    for (auto& a : out) {
        auto d = std::make_shared<Delivery>();
        d->start = rt_.now();
        const double size = a.errorType ? 0 : static_cast<double>(a.body.size());
        // A failure arrives after the latency; an answer in pieces at the rate (one piece when
        // the rate is unlimited, also for an empty body).
        const double piece = sim_.bytesPerSecond > 0 ? std::max(1.0, std::ceil(sim_.bytesPerSecond * kPieceMs / 1000.0))
                                                     : std::max(size, 1.0);
        for (double got = std::min(piece, size);; got = std::min(got + piece, size)) {
            d->ends.push_back(got);
            if (got >= size)
                break;
        }
        d->answer = std::move(a);
        schedule(d, 0);
    }
    return true;
}

void SimulatedNetwork::schedule(const std::shared_ptr<Delivery>& d, std::size_t piece)
{
    const double wait = std::max(0.0, d->dueOf(piece, sim_) - rt_.now());
    rt_.setTimeout(wait, whileAlive(*this, [this, d, piece] { deliver(d, piece); }));
}

void SimulatedNetwork::deliver(const std::shared_ptr<Delivery>& d, std::size_t piece)
{
    Answer& a = d->answer;
    HttpRequest& req = *a.request;
    auto gone = [&req] { return req.cancelled_; };
    if (gone())
        return;
    if (!d->statusSent && (!a.errorType || a.status != 0)) {
        d->statusSent = true;
        req.sendStatus(a.status);
        if (gone())
            return;
    }
    if (a.errorType) {
        req.fail(a.errorType, a.errorText);
        return;
    }
    const bool last = piece + 1 >= d->ends.size();
    if (a.download) {
        const double size = static_cast<double>(a.body.size());
        // As on the wire: the last notice always states the total.
        ProgressEvent e(Event::PROGRESS, d->ends[piece], last ? std::optional<double>(size) : a.statedLength);
        req.dispatchEvent(e);
        if (gone())
            return;
    }
    if (!last) {
        schedule(d, piece + 1);
        return;
    }
    req.complete(a.status, std::move(a.body));
}

} // namespace rt
