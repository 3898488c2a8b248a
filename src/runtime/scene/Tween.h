#pragma once
// Tweens of numeric display properties. A tween holds its target weakly: when the target is
// released the tween ends without its completion. A new tween of a property of an object replaces
// the running tween of that property, whose completion then never comes.

#include "runtime/scene/DisplayObject.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rt {

enum class Ease { Linear, QuadIn, QuadOut, QuadInOut, CubicOut, BackOut };
double applyEase(Ease e, double t);

struct TweenState;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> s) : state_(std::move(s)) {}
    // Stops the tween where it is; its completion never comes.
    void cancel();
    bool active() const;

private:
    std::weak_ptr<TweenState> state_;
};

class Tweens {
public:
    // Animates each property from its present value to its target over durationMs. Ease::QuadOut
    // is the default, the gentle stop a person expects. onComplete runs once at the end, unless
    // the tween is replaced or cancelled or its target is gone.
    TweenHandle to(const DisplayObjectPtr& target, double durationMs, std::vector<std::pair<Prop, double>> props,
                   std::function<void()> onComplete = {}, Ease ease = Ease::QuadOut);
    void cancelAllOf(const DisplayObject& target);
    std::size_t activeCount() const;

    // Called by the loop with the current time: sets values, then runs completions.
    void step(double nowMs);
    // True when no tween is running.
    bool idle() const { return tweens_.empty(); }
    void setNow(double nowMs) { now_ = nowMs; }

private:
    std::vector<std::shared_ptr<TweenState>> tweens_;
    double now_ = 0;
};

} // namespace rt
