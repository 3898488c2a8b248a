#pragma once
// The event loop. One thread; nothing blocks and nothing is locked.
//
// Each turn delivers, in this order: queued input, due timers, finished transfers and sound ends
// (posted tasks), one frame tick when a frame is due (playheads advance, then every-frame
// listeners run), tween steps and completions, then drawing. With a virtual clock, time moves only
// when nothing is ready, straight to the next due time; while a transfer is in flight the loop
// waits for the network instead of moving the clock, so a transfer takes no virtual time (a
// simulated network, HttpClient::simulate, then lets its answers out at virtual times of its own).
// A stall guard (the headless runner's) ends that wait when the network brings no news for too
// long in wall time: the HTTP client's own time-outs end a silent transfer, but one that keeps
// trickling would otherwise freeze virtual time for ever.
// A handler that throws is caught here, written to the debug log, and the loop goes on.

#include "runtime/base/Clock.h"
#include "runtime/base/Random.h"
#include "runtime/scene/Device.h"
#include "runtime/scene/DisplayObject.h"
#include "runtime/scene/Input.h"
#include "runtime/scene/Sound.h"
#include "runtime/scene/Timer.h"
#include "runtime/scene/Tween.h"

#include <deque>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace rt {

class Clip;

// Work outside the loop that the loop waits on (network transfers, a window's events).
class IoSource {
public:
    virtual ~IoSource() = default;
    // True while something is in flight that virtual time must wait for.
    virtual bool busy() const = 0;
    // Waits at most maxWaitMs for progress and posts what finished with Runtime::post().
    virtual void poll(double maxWaitMs) = 0;
    // True for a source whose events come from outside at any time (a window's input). The
    // loop's waits are spent on such sources and on busy ones; the others are only looked at
    // without waiting.
    virtual bool wakesOnEvents() const { return false; }
};

class Runtime {
public:
    explicit Runtime(std::unique_ptr<Clock> clock = nullptr); // virtual clock by default
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- The ambient runtime ----------------------------------------------------------------
    // The one piece of state found without being handed in: the runtime of this thread, the
    // newest Runtime made on it that is still alive. A Runtime sets it when it is made and gives
    // it back to the one before when it goes, so it is there for as long as a front end (AppHost)
    // or a test holds a runtime, and absent in tools that build display trees without a loop
    // (pkgtool, the course generator).
    //
    // The app never asks for it: it is handed its runtime. Only the display tree asks, where
    // handing the runtime to every object is not cheap (runtimeFor).

    // Asking when there is none is a programming error: std::logic_error.
    static Runtime& current();
    // Null when no runtime lives on this thread.
    static Runtime* currentIfAny();
    // The runtime a display object plays, hears frames and sounds on: that of the stage it is on,
    // else the ambient one (an object off the display still plays). Null only where no runtime
    // lives on this thread: there is no frame tick to join and no sound to play, and an object
    // signs up when it is added to a runtime's display.
    static Runtime* runtimeFor(const DisplayObject& object);

    Clock& clock() { return *clock_; }
    double now() const { return clock_->nowMs(); }
    const std::shared_ptr<Stage>& stage() const { return stage_; }

    double frameRate() const { return frameRate_; }
    void setFrameRate(double fps);
    std::uint64_t frameCount() const { return frames_; }

    TimerHandle setTimeout(double ms, std::function<void()> fn);
    TimerHandle setInterval(double ms, std::function<void()> fn);
    // Timers of an owner (fn made by whileAlive): they never fire once the owner is gone.
    TimerHandle setTimeout(double ms, WhileAlive fn);
    TimerHandle setInterval(double ms, WhileAlive fn);
    // Runs fn in the transfers phase of the next turn.
    void post(std::function<void()> fn);

    void queueInput(const PointerInput& in) { input_.push_back(in); }
    InputRouter& input() { return router_; }
    Tweens& tweens() { return tweens_; }
    SoundMixer& sound() { return sound_; }
    Device& device() { return device_; }
    Random& random() { return random_; }

    void addIoSource(IoSource* s);
    void removeIoSource(IoSource* s);

    // Virtual clock only: calls onStall when the loop has waited for the network for wallMs of
    // wall time with nothing arriving (0 turns the guard off). It belongs to whoever runs the
    // session; it should wait longer than the HTTP client's time-out, which fails a transfer that
    // brings nothing (that failure is news).
    void setStallGuard(double wallMs, std::function<void()> onStall);

    // Drawing after each frame tick (the front ends set it).
    void setDrawHook(std::function<void()> hook) { drawHook_ = std::move(hook); }

    // Idle frames: a frame tick in which nothing can happen (no input, timer, task or sound end
    // since the last tick, no tween running, no frame listener, no clip of more than one frame
    // playing, on the display list or off it) changes nothing, so with skipping on the loop
    // does not wake for it and sleeps until the next due time or input instead. Every other
    // frame comes exactly when it would have. On by default with a real clock; off with a
    // virtual one, where a frame costs no waiting and tests count frames.
    void setSkipIdleFrames(bool on) { skipIdleFrames_ = on; }
    bool skipIdleFrames() const { return skipIdleFrames_; }
    // Asks for the next frame tick (and drawing) even if nothing else wants it: a window that
    // lost its picture, say.
    void requestFrame() { frameRequested_ = true; }

    // The services of this runtime, one of each type (the HTTP client, the WeChat bridge): the
    // service's own of() asks here, and make() runs on the first ask. They live exactly as long
    // as the runtime and go first, newest first, while they can still unregister from the loop.
    template <class S, class Make>
    std::shared_ptr<S> service(Make make)
    {
        for (const auto& entry : services_)
            if (entry.type == std::type_index(typeid(S)))
                return std::static_pointer_cast<S>(entry.object);
        std::shared_ptr<S> made = make();
        services_.push_back({std::type_index(typeid(S)), made});
        return made;
    }

    // Frame tick registration (clips and display objects call these).
    void registerPlaying(const std::shared_ptr<Clip>& clip);
    void registerEnterFrame(const std::shared_ptr<DisplayObject>& object);

    // One turn of the loop. Returns false once the run has ended.
    bool step();
    // Runs until the clock has moved on by ms (virtual), or for ms of wall time (real).
    void runFor(double ms);
    // Runs until pred() holds (true) or limitMs of clock time have passed (false).
    bool runUntil(const std::function<bool()>& pred, double limitMs);
    // Runs until quit() or the exit of the app.
    void run();
    void quit() { quit_ = true; }
    bool ended() const { return quit_; }

    // Calls fn, and writes an exception it throws to the debug log.
    static void guarded(const char* where, const std::function<void()>& fn);

private:
    struct Impl;
    std::unique_ptr<Clock> clock_;
    std::shared_ptr<Stage> stage_;
    InputRouter router_;
    Tweens tweens_;
    SoundMixer sound_;
    Device device_;
    Random random_;
    std::deque<PointerInput> input_;
    std::function<void()> drawHook_;
    std::unique_ptr<Impl> impl_;
    double frameRate_ = 24;
    bool skipIdleFrames_ = false;
    bool frameRequested_ = true; // the first frame is always drawn
    std::uint64_t frames_ = 0;
    bool quit_ = false;
    Runtime* previous_ = nullptr;
    struct Service {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    std::vector<Service> services_;
};

} // namespace rt
