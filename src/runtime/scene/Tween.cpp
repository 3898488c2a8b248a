// Tweens of display properties, stepped by the loop with the time it hands in.
//
// Each tween holds its target weakly and owns one track per property. A new tween of a property
// takes that track away from the tween that had it, and that tween's completion is dropped: the
// replaced tween never completes, whatever else it still moves. Completions run after all values
// of a step are set, each guarded, so one that throws or starts new tweens disturbs no other.

#include "runtime/scene/Tween.h"

#include "runtime/base/Trace.h"
#include "runtime/scene/Runtime.h"

#include <algorithm>
#include <cmath>

namespace rt {

struct TweenState {
    struct Track {
        Prop prop;
        double from;
        double to;
    };
    std::weak_ptr<DisplayObject> target;
    std::vector<Track> tracks;
    double start = 0;
    double duration = 0;
    Ease ease = Ease::QuadOut;
    std::function<void()> onComplete;
    bool done = false; // finished, cancelled or fully replaced
};

double applyEase(Ease e, double t)
{
    // The ends are exact whatever rounding a curve has, so a tween starts where the object stands.
    if (!(t > 0))
        return 0;
    if (t >= 1)
        return 1;
    switch (e) {
    case Ease::Linear: return t;
    case Ease::QuadIn: return t * t;
    case Ease::QuadOut: return 1 - (1 - t) * (1 - t);
    case Ease::QuadInOut: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::CubicOut: {
        const double u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::BackOut: {
        constexpr double s = 1.70158; // the usual overshoot of about 10%
        const double u = t - 1;
        return 1 + (s + 1) * u * u * u + s * u * u;
    }
    }
    return t;
}

void TweenHandle::cancel()
{
    if (auto s = state_.lock()) {
        s->done = true;
        s->onComplete = nullptr;
    }
}

bool TweenHandle::active() const
{
    auto s = state_.lock();
    return s && !s->done && !s->target.expired();
}

TweenHandle Tweens::to(const DisplayObjectPtr& target, double durationMs, std::vector<std::pair<Prop, double>> props,
                       std::function<void()> onComplete, Ease ease)
{
    if (!target) {
        trace("tween of a missing object ignored");
        return {};
    }
    auto s = std::make_shared<TweenState>();
    s->target = target;
    s->start = now_;
    s->duration = std::isfinite(durationMs) && durationMs > 0 ? durationMs : 0;
    s->ease = ease;
    s->onComplete = std::move(onComplete);
    for (const auto& [prop, value] : props) {
        auto same = [p = prop](const TweenState::Track& t) { return t.prop == p; };
        std::erase_if(s->tracks, same); // the last mention of a property wins
        s->tracks.push_back({prop, target->get(prop), value});
    }

    // Take the properties away from running tweens of the same object.
    for (auto& other : tweens_) {
        if (other->done || other->target.lock() != target)
            continue;
        const std::size_t before = other->tracks.size();
        std::erase_if(other->tracks, [&](const TweenState::Track& t) {
            return std::any_of(s->tracks.begin(), s->tracks.end(),
                               [&](const TweenState::Track& mine) { return mine.prop == t.prop; });
        });
        if (other->tracks.size() == before)
            continue;
        other->onComplete = nullptr;
        if (other->tracks.empty())
            other->done = true;
    }
    tweens_.push_back(s);
    return TweenHandle(s);
}

void Tweens::cancelAllOf(const DisplayObject& target)
{
    for (auto& t : tweens_) {
        auto obj = t->target.lock();
        if (obj && obj.get() == &target) {
            t->done = true;
            t->onComplete = nullptr;
        }
    }
}

std::size_t Tweens::activeCount() const
{
    return static_cast<std::size_t>(
        std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->done && !t->target.expired(); }));
}

void Tweens::step(double nowMs)
{
    now_ = nowMs;
    std::vector<std::function<void()>> completions;
    std::vector<std::shared_ptr<TweenState>> running;
    running.reserve(tweens_.size());
    for (auto& t : tweens_) {
        if (t->done)
            continue;
        auto target = t->target.lock();
        if (!target) {
            t->done = true; // the object was released: no completion
            t->onComplete = nullptr;
            continue;
        }
        const double progress = t->duration > 0 ? (nowMs - t->start) / t->duration : 1.0;
        const double k = progress >= 1 ? 1.0 : applyEase(t->ease, progress);
        for (const auto& tr : t->tracks)
            target->set(tr.prop, progress >= 1 ? tr.to : tr.from + (tr.to - tr.from) * k);
        if (progress >= 1) {
            t->done = true;
            if (t->onComplete)
                completions.push_back(std::move(t->onComplete));
            t->onComplete = nullptr;
            continue;
        }
        running.push_back(t);
    }
    tweens_ = std::move(running);

    for (auto& fn : completions)
        Runtime::guarded("a tween completion", fn);
}

} // namespace rt
