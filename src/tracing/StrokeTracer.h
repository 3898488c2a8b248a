#pragma once
// StrokeTracer: the one engine behind every writing item. It plays the package's demonstration
// (write.write_a) once, then lets the child trace the letter stroke by stroke over the numbered
// checkpoints of mc_strokes.C_0, and sends "write" with the text "完成" when the last checkpoint
// of the last stroke is passed.
//
// A stroke is drawn in one press, checkpoint by checkpoint in order; the checkpoint shapes are
// the only tolerance. An off-path move or the turn zone (guarded items), or a release over the
// hit layer, starts the current stroke over. The tracer draws nothing: it shows, hides, restarts
// and stops named children of the package and listens to the pointer on C_0 and turn_B.
//
// Limits: the package belongs to the lesson player. The tracer keeps the root and every object it
// listens to weakly, so an unloaded package takes the tracer's listeners with it. remFunction()
// detaches for good; after it, or after the package is gone, nothing of the tracer acts.

#include "activity/Activity.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Input.h"
#include "runtime/scene/Sound.h"
#include "tracing/TracerPlan.h"

#include <memory>
#include <string>
#include <vector>

namespace rt {
class Runtime;
}

class StrokeTracer : public Activity, public std::enable_shared_from_this<StrokeTracer> {
public:
    // name: the item's class name, for the debug log; the end sound plays on runtime.
    StrokeTracer(std::string name, TracerPlan plan, rt::Runtime& runtime);

    const std::string& name() const { return name_; }
    const TracerPlan& plan() const { return plan_; }

    // Starts the demonstration. Called once, with the root of a package already on the screen
    // and laid out; later calls are ignored. Never reports during the call.
    void init(const rt::DisplayObjectPtr& root);

    // Stops watching the demonstration and the guides and stops listening to the pointer. Any
    // number of calls, at any time, also after the package was unloaded.
    void remFunction() override;

    // The tracing state, for the lesson player's log and for tests.
    int nextCheckpoint() const { return index; }
    int currentStroke() const { return stroke_int; }
    bool done() const { return a_boo; }
    bool reported() const { return reported_; }

private:
    // Handlers, one trigger each.
    void onframe_write(rt::Event& e);
    void onframe(rt::Event& e);
    void onMouseDownHandler(rt::PointerEvent& e);
    void startWrite(rt::PointerEvent& e);
    void onMouseUpHandler(rt::PointerEvent& e);
    void ostartWrite_turn_B(rt::PointerEvent& e);

    void init_stage();
    void passCheckpoint();
    void endStroke();
    void resetStroke();
    void stopFollowing();
    void stopListeningToHitLayer();
    void watchGuide(const rt::ClipPtr& guide);
    void unwatchGuide(rt::Clip& guide);
    void complete();
    // "a_btn" hides the guides of the range, "a_mc_true" shows its checkpoints and markers.
    void mc_visible(const std::string& kind, int from, int to);

    std::shared_ptr<rt::DisplayObjectContainer> board() const; // the package root, while it lives
    rt::DisplayObjectPtr child(const std::string& path) const;
    rt::ClipPtr guide(int stroke) const;
    void setVisible(const std::string& path, bool visible) const;

    const std::string name_;
    const TracerPlan plan_;
    bool usable_ = false; // the plan is sound; a tracer with an unusable one does nothing

    std::weak_ptr<rt::DisplayObjectContainer> _mc;
    std::weak_ptr<rt::Clip> demo_;
    std::weak_ptr<rt::DisplayObject> hitLayer_;
    std::weak_ptr<rt::DisplayObject> turnZone_;
    std::vector<std::weak_ptr<rt::Clip>> watchedGuides_;

    // The names the lesson player's log and the package authors know.
    int index = 0;         // the next checkpoint to pass
    int stroke_int = 1;    // the current stroke
    bool a_boo = false;    // done
    bool _Boolean = false; // the first stage set-up has run
    bool started_ = false;
    bool detached_ = false;
    bool reported_ = false;
    rt::SoundChannelPtr soundCL; // the end sound's channel
    rt::Runtime& runtime_;
};
