// The event loop: phases of a turn, the frame clock, and how time moves.
//
// Virtual time: a turn first looks whether anything is ready now (queued input, posted tasks, a
// due timer, frame or sound end). If not, and no transfer is in flight, the clock jumps straight to
// the earliest due time; while a transfer is in flight the loop polls it instead, so a network
// answer takes no virtual time. Sources are polled only when nothing else is ready, so an answer
// always lands at the same point of a run, however fast the network is. The stall guard measures
// that wait on a wall clock of its own; any news (a posted notice, input) starts it afresh.
// Real time: the loop waits (polling its sources, or sleeping) until the earliest due time. A
// frame in which nothing can happen is not a due time when idle frames are skipped; the frames
// skipped so are counted as passed when the loop next wakes, so the frame grid stays the same.
//
// Frame n after the frame base comes at base + n * 1000 / fps, so frame times never drift. Playing
// clips and frame listeners are held weakly, in the order they registered, so a tick is the same
// every run.

#include "runtime/scene/Runtime.h"

#include "runtime/base/Trace.h"
#include "runtime/base/WeakRegistry.h"
#include "runtime/scene/Clip.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <limits>
#include <stdexcept>
#include <thread>

namespace rt {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();
// The longest a real-time wait lasts before the loop looks again.
constexpr double kLongestWaitMs = 1000;

// The live runtimes of this thread, newest first, linked through previous_. A plain pointer, so a
// runtime that outlives the thread's other objects (one with static storage) can still leave it.
thread_local Runtime* newestRuntime = nullptr;

} // namespace

struct Runtime::Impl {
    TimerQueue timers;
    std::deque<std::function<void()>> posted;
    WeakRegistry<Clip> playing;
    WeakRegistry<DisplayObject> enterFrame;
    std::vector<IoSource*> io;
    RealClock wall;          // for the stall guard only
    double stallLimitMs = 0; // 0: no guard
    double stallSince = -1;  // wall time the present wait for the network began, or -1
    std::function<void()> onStall;
    double frameBase = 0;         // time of frame 0 of the present frame rate
    std::uint64_t frameIndex = 0; // frames since frameBase

    // Time of frame boundary n of the present frame rate.
    double boundary(const Runtime& r, std::uint64_t n) const
    {
        return frameBase + static_cast<double>(n) * 1000.0 / r.frameRate_;
    }

    double nextFrameDue(const Runtime& r) const { return boundary(r, frameIndex + 1); }

    // Whether the next frame tick could change anything (see Runtime::setSkipIdleFrames).
    bool frameWanted(const Runtime& r) const
    {
        if (!r.skipIdleFrames_ || r.frameRequested_ || !r.tweens_.idle())
            return true;
        if (enterFrame.any([](const DisplayObject& o) { return o.hasEventListener(Event::ENTER_FRAME); }))
            return true;
        // A clip of one frame that plays enters that frame again and again, which changes nothing.
        return playing.any([](const Clip& c) { return c.isPlaying() && c.totalFrames() > 1; });
    }

    // Counts the boundaries before t as passed, without ticking: nothing wanted them.
    void skipIdleFramesBefore(const Runtime& r, double t)
    {
        if (!(t > boundary(r, frameIndex + 1)))
            return;
        auto k = static_cast<std::uint64_t>(std::max(0.0, std::floor((t - frameBase) * r.frameRate_ / 1000.0)));
        while (k > frameIndex && !(boundary(r, k) < t))
            --k;
        while (boundary(r, k + 1) < t)
            ++k;
        frameIndex = std::max(frameIndex, k);
    }

    double nextDue(const Runtime& r) const
    {
        double due = timers.nextDue();
        if (frameWanted(r))
            due = std::min(due, nextFrameDue(r));
        const double soundEnd = r.sound_.nextEnd();
        if (soundEnd >= 0)
            due = std::min(due, soundEnd);
        return due;
    }

    bool readyAt(const Runtime& r, double t) const
    {
        if (!r.input_.empty() || !posted.empty())
            return true;
        return nextDue(r) <= t;
    }

    bool ioBusy() const
    {
        return std::any_of(io.begin(), io.end(), [](const IoSource* s) { return s->busy(); });
    }

    // Polls each source that `which` picks and that is still registered when its turn comes (a
    // poll may remove one).
    template <class Which>
    void pollSources(double maxWaitMs, Which which)
    {
        const std::vector<IoSource*> sources = io;
        for (IoSource* s : sources) {
            if (std::find(io.begin(), io.end(), s) == io.end() || !which(*s))
                continue;
            Runtime::guarded("polling a source", [&] { s->poll(maxWaitMs); });
        }
    }
    void pollSources(double maxWaitMs)
    {
        pollSources(maxWaitMs, [](const IoSource&) { return true; });
    }
    // Worth waiting on: work in flight, or events that come from outside at any time.
    static bool waitsOn(const IoSource& s) { return s.busy() || s.wakesOnEvents(); }

    // Lets time pass until something is ready or the clock reaches limit.
    void waitForWork(Runtime& r, double limit)
    {
        Clock& clock = *r.clock_;
        if (clock.isVirtual()) {
            if (ioBusy()) {
                // Real waiting for the network; the virtual clock stands still meanwhile.
                if (stallSince < 0)
                    stallSince = wall.nowMs();
                pollSources(20, [](const IoSource& s) { return s.busy(); });
                checkStall(r);
                return;
            }
            stallSince = -1;
            clock.advanceTo(std::min(nextDue(r), limit));
            return;
        }
        const double target = std::min(nextDue(r), limit);
        // Nothing due at all: wake now and then anyway, so no wait is endless.
        const double wait = std::min(target - clock.nowMs(), kLongestWaitMs);
        if (wait <= 0)
            return;
        // The sources worth waiting on share the wait; the others are only looked at. Each source
        // is polled once per wait: a window's poll costs a round of its event queue, and a frame at
        // rest should cost one.
        std::vector<IoSource*> waiters;
        for (IoSource* s : io)
            if (waitsOn(*s))
                waiters.push_back(s);
        const auto waitedOn = [&](const IoSource& s) {
            return std::find(waiters.begin(), waiters.end(), &s) != waiters.end();
        };
        pollSources(0, [&](const IoSource& s) { return !waitedOn(s); });
        if (waiters.empty()) {
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(wait));
            return;
        }
        // Several sources share the wait in short slices, so none of them is starved.
        const double slice = waiters.size() == 1 ? wait : std::min(wait, 4.0) / static_cast<double>(waiters.size());
        pollSources(slice, waitedOn);
    }

    void checkStall(Runtime& r)
    {
        if (stallLimitMs <= 0 || readyAt(r, r.clock_->nowMs()) || !ioBusy())
            return;
        if (wall.nowMs() - stallSince < stallLimitMs)
            return;
        stallSince = -1;
        if (onStall)
            Runtime::guarded("the stall guard", onStall);
    }

    void frameTick(Runtime& r)
    {
        // Playheads first, so every-frame listeners see the frame the clip is now on.
        for (const auto& clip : playing.snapshot([](const Clip& c) { return c.isPlaying(); }))
            Runtime::guarded("advancing a clip", [&] { clip->advanceFrame(); });
        auto watchers = enterFrame.snapshot(
            [](const DisplayObject& o) { return o.hasEventListener(Event::ENTER_FRAME); });
        for (const auto& obj : watchers) {
            Event e(Event::ENTER_FRAME);
            Runtime::guarded("an every-frame listener", [&] { obj->dispatchEvent(e); });
        }
        ++r.frames_;
    }

    // One turn at time t. Returns whether a frame was ticked.
    bool runPhases(Runtime& r, double t)
    {
        r.sound_.setNow(t);
        r.tweens_.setNow(t);
        if (!frameWanted(r))
            skipIdleFramesBefore(r, t);
        // Anything delivered in this turn may change what is drawn, so the next frame comes.
        const double soundEnd = r.sound_.nextEnd();
        if (!r.input_.empty() || !posted.empty() || timers.nextDue() <= t || (soundEnd >= 0 && soundEnd <= t))
            r.frameRequested_ = true;

        for (std::size_t n = r.input_.size(); n > 0 && !r.input_.empty(); --n) {
            PointerInput in = r.input_.front();
            r.input_.pop_front();
            Runtime::guarded("pointer input", [&] { r.router_.handle(in); });
        }

        timers.runDue(t);

        std::deque<std::function<void()>> tasks;
        tasks.swap(posted);
        for (auto& task : tasks)
            Runtime::guarded("a posted task", task);
        Runtime::guarded("sound ends", [&] { r.sound_.deliverEnds(t); });

        bool ticked = false;
        if (nextFrameDue(r) <= t) {
            ++frameIndex;
            // A real clock that fell behind skips the missed frames instead of rushing them.
            if (nextFrameDue(r) <= t)
                frameIndex = static_cast<std::uint64_t>(std::floor((t - frameBase) * r.frameRate_ / 1000.0));
            r.frameRequested_ = false;
            frameTick(r);
            ticked = true;
        }

        Runtime::guarded("tweens", [&] { r.tweens_.step(t); });

        if (ticked && r.drawHook_)
            Runtime::guarded("drawing", r.drawHook_);
        return ticked;
    }

    void turn(Runtime& r, double limit)
    {
        Clock& clock = *r.clock_;
        if (!readyAt(r, clock.nowMs())) {
            waitForWork(r, limit); // polls the sources as it waits
        } else {
            stallSince = -1;
            if (!clock.isVirtual())
                pollSources(0); // keeps window events flowing while the loop is busy
        }
        runPhases(r, clock.nowMs());
    }

    // Nothing left to do at the present time, and nothing in flight that would answer at it.
    bool settled(const Runtime& r) const
    {
        return !readyAt(r, r.clock_->nowMs()) && !(r.clock_->isVirtual() && ioBusy());
    }
};

Runtime::Runtime(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<VirtualClock>()),
      stage_(std::make_shared<Stage>()),
      router_(stage_),
      device_(*this),
      impl_(std::make_unique<Impl>())
{
    skipIdleFrames_ = !clock_->isVirtual();
    impl_->frameBase = clock_->nowMs();
    stage_->runtime_ = this;
    previous_ = newestRuntime;
    newestRuntime = this;
}

Runtime::~Runtime()
{
    // The HTTP client unregisters itself from the loop, so the services go while the loop is whole.
    while (!services_.empty())
        services_.pop_back();
    for (Runtime** link = &newestRuntime; *link; link = &(*link)->previous_) {
        if (*link == this) {
            *link = previous_;
            break;
        }
    }
    stage_->runtime_ = nullptr; // someone may hold the stage longer
    // What the timers and tasks hold may ask for the runtime while it goes; it is gone by then.
    impl_->timers.clear();
    impl_->posted.clear();
}

Runtime& Runtime::current()
{
    if (!newestRuntime)
        throw std::logic_error("no runtime on this thread: make an rt::Runtime first");
    return *newestRuntime;
}

Runtime* Runtime::currentIfAny() { return newestRuntime; }

Runtime* Runtime::runtimeFor(const DisplayObject& object)
{
    if (auto stage = object.stage(); stage && stage->runtime())
        return stage->runtime();
    return newestRuntime;
}

void Runtime::setFrameRate(double fps)
{
    if (!std::isfinite(fps) || fps <= 0 || fps > 1000) {
        trace("frame rate " + std::to_string(fps) + " refused");
        return;
    }
    // The new rate counts from the last frame, so no frame is skipped or repeated.
    impl_->frameBase += static_cast<double>(impl_->frameIndex) * 1000.0 / frameRate_;
    impl_->frameIndex = 0;
    frameRate_ = fps;
}

TimerHandle Runtime::setTimeout(double ms, std::function<void()> fn)
{
    return impl_->timers.add(now(), ms, false, std::move(fn));
}

TimerHandle Runtime::setInterval(double ms, std::function<void()> fn)
{
    return impl_->timers.add(now(), ms, true, std::move(fn));
}

TimerHandle Runtime::setTimeout(double ms, WhileAlive fn) { return impl_->timers.add(now(), ms, false, std::move(fn)); }

TimerHandle Runtime::setInterval(double ms, WhileAlive fn) { return impl_->timers.add(now(), ms, true, std::move(fn)); }

void Runtime::post(std::function<void()> fn)
{
    if (fn)
        impl_->posted.push_back(std::move(fn));
}

void Runtime::setStallGuard(double wallMs, std::function<void()> onStall)
{
    impl_->stallLimitMs = std::isfinite(wallMs) && wallMs > 0 ? wallMs : 0;
    impl_->onStall = std::move(onStall);
    impl_->stallSince = -1;
}

void Runtime::addIoSource(IoSource* s)
{
    if (s && std::find(impl_->io.begin(), impl_->io.end(), s) == impl_->io.end())
        impl_->io.push_back(s);
}

void Runtime::removeIoSource(IoSource* s) { std::erase(impl_->io, s); }

void Runtime::registerPlaying(const std::shared_ptr<Clip>& clip)
{
    if (clip)
        impl_->playing.add(clip);
}

void Runtime::registerEnterFrame(const std::shared_ptr<DisplayObject>& object)
{
    if (object)
        impl_->enterFrame.add(object);
}

bool Runtime::step()
{
    if (quit_)
        return false;
    impl_->turn(*this, kNever);
    return !quit_;
}

void Runtime::runFor(double ms)
{
    impl_->stallSince = -1; // the guard counts the loop's own waiting, not the time between runs
    const double end = now() + std::max(0.0, ms);
    while (!quit_) {
        if (now() >= end && impl_->settled(*this))
            break;
        impl_->turn(*this, end);
    }
}

bool Runtime::runUntil(const std::function<bool()>& pred, double limitMs)
{
    impl_->stallSince = -1;
    const double end = now() + std::max(0.0, limitMs);
    while (!quit_) {
        if (pred())
            return true;
        if (now() >= end && impl_->settled(*this))
            break;
        impl_->turn(*this, end);
    }
    return pred();
}

void Runtime::run()
{
    while (step()) {
    }
}

void Runtime::guarded(const char* where, const std::function<void()>& fn)
{
    if (!fn)
        return;
    try {
        fn();
    } catch (const std::exception& e) {
        trace(std::string("error in ") + where + ": " + e.what());
    } catch (...) {
        trace(std::string("error in ") + where + ": unknown exception");
    }
}

} // namespace rt
