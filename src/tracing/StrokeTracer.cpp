/*
 * Drives stroke tracing over the children of a display tree. After init the demonstration clip
 * plays to its last frame, then init_stage wires the hit layer, and a press starts move events
 * that must meet the checkpoints mc0, mc1 and so on in order. index is the next checkpoint and can
 * fall back to the start of its stroke; stroke_int is the current stroke, counted from 1, and only
 * moves forward. a_boo mutes the pointer handlers once all is traced, and detached_ ends
 * everything for good. Display objects are held weakly and locked at each use.
 */
#include "tracing/StrokeTracer.h"

#include "activity/CustomEvent.h"
#include "runtime/base/Trace.h"
#include "runtime/scene/Runtime.h"
#include "tracing/TracerTable.h"

#include <algorithm>

namespace {

const std::string kStrokes = "mc_strokes";
const std::string kHitLayer = "mc_strokes.C_0";
const std::string kTurnZone = "mc_strokes.turn_B";

std::string checkpointPath(int k) { return kHitLayer + ".mc" + std::to_string(k); }
std::string markerPath(int k) { return "mc_strokes.C.mc" + std::to_string(k); }
std::string guidePath(int number) { return "mc_strokes.a_jia_" + std::to_string(number); }

} // namespace

StrokeTracer::StrokeTracer(std::string name, TracerPlan plan, rt::Runtime& runtime)
    : name_(std::move(name)), plan_(std::move(plan)), runtime_(runtime)
{
    // The row exists only to run the plan through the shared check. A plan with a problem still
    // gives a constructed tracer, but init then stops before it touches the board.
    TracerRow row;
    row.name = name_;
    row.plan = plan_;
    const std::string problem = tracerRowProblem(row);
    usable_ = problem.empty();
    if (!usable_)
        rt::trace(problem);
}

void StrokeTracer::init(const rt::DisplayObjectPtr& root)
{
    if (started_ || detached_)
        return;
    // Set before the board is checked, so an init that fails is not tried again by a second call.
    started_ = true;
    auto board = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root);
    if (!board || !usable_) {
        rt::trace(name_ + ": no writing board to trace on");
        return;
    }
    _mc = board;

    for (int k = 1; k <= plan_.strokeCount(); ++k)
        if (auto g = guide(k))
            g->gotoAndStop(1);
    setVisible(kStrokes, false);

    auto demo = std::dynamic_pointer_cast<rt::Clip>(child("write.write_a"));
    if (!demo) {
        // Without a demonstration to wait for, the board is ready for tracing at once.
        rt::trace(name_ + ": the board has no write.write_a");
        init_stage();
        setVisible("write", false);
        return;
    }
    demo->gotoAndPlay(1);
    demo->setVisible(true);
    demo_ = demo;
    demo->addEventListener(rt::Event::ENTER_FRAME, this, &StrokeTracer::onframe_write);
}

void StrokeTracer::remFunction()
{
    if (detached_)
        return;
    // Set first, so init and the handlers do nothing from here on, even if an event still arrives.
    detached_ = true;
    // Only what this tracer attached, through weak references: a released package is gone and
    // took these listeners with it.
    if (auto demo = demo_.lock())
        demo->removeEventListener(rt::Event::ENTER_FRAME, this, &StrokeTracer::onframe_write);
    for (const auto& watched : watchedGuides_)
        if (auto g = watched.lock())
            g->removeEventListener(rt::Event::ENTER_FRAME, this, &StrokeTracer::onframe);
    watchedGuides_.clear();
    stopListeningToHitLayer();
    // The turn zone too: a torn-down tracer must not reset the board of a package still shown.
    if (auto turn = turnZone_.lock())
        turn->removeEventListener(rt::PointerEvent::MOUSE_MOVE, this, &StrokeTracer::ostartWrite_turn_B);
}

// --- the demonstration and the guides ----------------------------------------------------------

void StrokeTracer::onframe_write(rt::Event& e)
{
    auto* demo = dynamic_cast<rt::Clip*>(e.currentTarget);
    if (!demo)
        return;
    if (detached_ || !board()) {
        demo->removeEventListener(rt::Event::ENTER_FRAME, this, &StrokeTracer::onframe_write);
        return;
    }
    // Runs on each frame until the demonstration shows its last one; only then is the board opened
    // for tracing and this listener removed, so the set-up from here happens once.
    if (demo->currentFrame() != demo->totalFrames())
        return;
    init_stage();
    setVisible("write", false);
    demo->setVisible(false);
    demo->stop();
    demo->removeEventListener(rt::Event::ENTER_FRAME, this, &StrokeTracer::onframe_write);
}

void StrokeTracer::onframe(rt::Event& e)
{
    auto* g = dynamic_cast<rt::Clip*>(e.currentTarget);
    if (!g)
        return;
    if (detached_ || !board()) {
        unwatchGuide(*g);
        return;
    }
    // Played once, the guide keeps its last picture.
    if (g->currentFrame() == g->totalFrames()) {
        g->stop();
        unwatchGuide(*g);
    }
}

void StrokeTracer::watchGuide(const rt::ClipPtr& g)
{
    g->addEventListener(rt::Event::ENTER_FRAME, this, &StrokeTracer::onframe);
    // A guide can be started more than once, so it is looked up first to keep a single entry for
    // it in the list.
    const bool known = std::any_of(watchedGuides_.begin(), watchedGuides_.end(),
                                   [&](const std::weak_ptr<rt::Clip>& w) { return w.lock() == g; });
    if (!known)
        watchedGuides_.push_back(g);
}

void StrokeTracer::unwatchGuide(rt::Clip& g)
{
    g.removeEventListener(rt::Event::ENTER_FRAME, this, &StrokeTracer::onframe);
    // Entries whose clip has already been released are swept out along with the one asked for.
    std::erase_if(watchedGuides_, [&](const std::weak_ptr<rt::Clip>& w) {
        auto held = w.lock();
        return !held || held.get() == &g;
    });
}

// --- the stage set-up and the strokes ----------------------------------------------------------

void StrokeTracer::init_stage()
{
    // Also runs on each release of the pointer, not just at the start. index is 0 only for the
    // moment then: onMouseUpHandler calls resetStroke afterwards to move it to the current stroke.
    index = 0;
    a_boo = false;
    if (plan_.guarded)
        setVisible(kTurnZone, true);
    if (plan_.setupMarkers)
        mc_visible("a_mc_true", plan_.setupMarkers->from, plan_.setupMarkers->to);
    // From stroke 3 on the guides of the strokes before stay as they are.
    const int n = plan_.strokeCount();
    // Guide numbers are one below stroke numbers, so 1 to n - 1 hides the guides of strokes 2 to
    // n. With three strokes these are a_jia_1 and a_jia_2, and the first guide, a_jia_0, is left
    // alone.
    if (n >= 2 && (stroke_int == 1 || stroke_int == 2))
        mc_visible("a_btn", 1, n - 1);
    // The first guide is started only once per tracer; later set-ups after a release do not replay
    // it.
    if (!_Boolean) {
        if (auto g = guide(1)) {
            g->gotoAndPlay(1);
            watchGuide(g);
        }
        _Boolean = true;
    }
    setVisible(kStrokes, true);

    if (auto hit = child(kHitLayer)) {
        hitLayer_ = hit;
        hit->addEventListener(rt::PointerEvent::MOUSE_DOWN, this, &StrokeTracer::onMouseDownHandler);
        hit->addEventListener(rt::PointerEvent::MOUSE_UP, this, &StrokeTracer::onMouseUpHandler);
    }
    if (plan_.guarded)
        if (auto turn = child(kTurnZone)) {
            turnZone_ = turn;
            turn->addEventListener(rt::PointerEvent::MOUSE_MOVE, this, &StrokeTracer::ostartWrite_turn_B);
        }
}

void StrokeTracer::onMouseDownHandler(rt::PointerEvent&)
{
    if (detached_ || a_boo)
        return;
    // Moves are followed only from a press on, so passing over checkpoints without pressing does
    // not count.
    if (auto hit = hitLayer_.lock())
        hit->addEventListener(rt::PointerEvent::MOUSE_MOVE, this, &StrokeTracer::startWrite);
}

void StrokeTracer::startWrite(rt::PointerEvent& e)
{
    if (detached_ || a_boo || !board())
        return;
    auto hit = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(hitLayer_.lock());
    const auto* target = dynamic_cast<const rt::DisplayObject*>(e.target);
    if (!hit || !target)
        return;
    // Only the checkpoint numbered index counts, which forces the order: while index is 2,
    // touching mc3 changes nothing and mc2 must come first.
    const auto next = hit->getChildByName("mc" + std::to_string(index));
    if (next && next.get() == target) {
        passCheckpoint();
        return;
    }
    // Any other checkpoint (earlier or later) lies on the path: nothing changes.
    if (!plan_.guarded || target->name().starts_with("mc"))
        return;
    // Reached only in a guarded plan, when the pointer is over something in the hit layer that is
    // not a checkpoint. The stroke starts over, and following stops until the next press.
    resetStroke();
    stopFollowing();
}

void StrokeTracer::onMouseUpHandler(rt::PointerEvent&)
{
    if (detached_ || a_boo || !board())
        return;
    // Takes off the move listener together with the others; init_stage puts back only press and
    // release, so tracing resumes with a new press.
    stopListeningToHitLayer();
    init_stage();
    resetStroke();
    // init_stage may just have hidden this guide: on stroke 2 of 3 it hides a_jia_1, the very
    // guide the user is to follow.
    if (auto g = guide(stroke_int))
        g->setVisible(true);
}

void StrokeTracer::ostartWrite_turn_B(rt::PointerEvent&)
{
    if (detached_ || a_boo || !board())
        return;
    resetStroke();
    stopFollowing();
}

void StrokeTracer::passCheckpoint()
{
    setVisible(markerPath(index), false);
    ++index;
    // strokeEnds holds the index after a stroke's last checkpoint. With ends 4 and 9, passing mc3
    // raises index to 4 and ends stroke 1; index is not reset, so stroke 2 goes on from mc4.
    if (index == plan_.strokeEnds[static_cast<std::size_t>(stroke_int - 1)])
        endStroke();
}

void StrokeTracer::endStroke()
{
    const int k = stroke_int;
    if (auto g = guide(k))
        g->setVisible(false);
    // Returns before stroke_int is raised, which keeps it a valid stroke number for the lookup in
    // strokeEnds.
    if (k == plan_.strokeCount()) {
        complete();
        return;
    }
    // The next stroke may be drawn in the same press: the tracer goes on following.
    if (auto g = guide(k + 1)) {
        g->setVisible(true);
        // A still guide is shown on its first frame; any other plays through once and is watched
        // so that onframe can stop it at its end.
        if (plan_.stillGuide(k + 1)) {
            g->gotoAndStop(1);
        } else {
            g->gotoAndPlay(1);
            watchGuide(g);
        }
    }
    if (k == 1 && plan_.guarded)
        setVisible(kTurnZone, false);
    stroke_int = k + 1;
}

void StrokeTracer::complete()
{
    if (plan_.strokeCount() == 1 && plan_.guarded)
        setVisible(kTurnZone, false);
    stopListeningToHitLayer();
    index = 0;
    // From here the pointer handlers return at once, including the one on the turn zone, whose
    // listener stays attached.
    a_boo = true;
    if (plan_.endSound) {
        if (soundCL)
            soundCL->stop();
        soundCL = runtime_.sound().play("Sound_three");
    }
    if (reported_)
        return;
    // Set before the dispatch, so the report goes out at most once even if a listener leads back
    // here.
    reported_ = true;
    // The listener may drop its hold on this tracer; the report is the last thing done here.
    const auto keepAlive = weak_from_this().lock();
    CustomEvent report(CustomEvent::WRITE);
    report.setMydata(std::string("完成"));
    dispatchEvent(report);
}

void StrokeTracer::resetStroke()
{
    const int k = stroke_int;
    // Only the current stroke is undone: finished strokes stay finished, and the markers that
    // passCheckpoint hid for this one are shown again.
    index = plan_.firstOf(k);
    mc_visible("a_mc_true", plan_.firstOf(k), plan_.lastOf(k));
    if (plan_.guarded) {
        if (k == 1)
            setVisible(kTurnZone, true);
        else if (k == 2)
            setVisible(kTurnZone, false);
    }
    a_boo = false;
}

void StrokeTracer::stopFollowing()
{
    // Press and release stay attached, unlike in stopListeningToHitLayer, so the user can press
    // again and retry.
    if (auto hit = hitLayer_.lock())
        hit->removeEventListener(rt::PointerEvent::MOUSE_MOVE, this, &StrokeTracer::startWrite);
}

void StrokeTracer::stopListeningToHitLayer()
{
    if (auto hit = hitLayer_.lock()) {
        hit->removeEventListener(rt::PointerEvent::MOUSE_DOWN, this, &StrokeTracer::onMouseDownHandler);
        hit->removeEventListener(rt::PointerEvent::MOUSE_UP, this, &StrokeTracer::onMouseUpHandler);
        hit->removeEventListener(rt::PointerEvent::MOUSE_MOVE, this, &StrokeTracer::startWrite);
    }
}

void StrokeTracer::mc_visible(const std::string& kind, int from, int to)
{
    // The two kinds work in opposite directions: "a_btn" hides guides, "a_mc_true" shows
    // checkpoints and their markers. Both ends of the range are included, and a range with from
    // above to does nothing.
    if (kind == "a_btn") {
        for (int i = from; i <= to; ++i)
            setVisible(guidePath(i), false);
    } else if (kind == "a_mc_true") {
        for (int i = from; i <= to; ++i) {
            setVisible(checkpointPath(i), true);
            setVisible(markerPath(i), true);
        }
    }
}

// --- the package's children ----------------------------------------------------------------------

std::shared_ptr<rt::DisplayObjectContainer> StrokeTracer::board() const { return _mc.lock(); }

rt::DisplayObjectPtr StrokeTracer::child(const std::string& path) const
{
    auto b = board();
    return b ? b->childByPath(path) : nullptr;
}

rt::ClipPtr StrokeTracer::guide(int stroke) const
{
    // Stroke 1 has guide a_jia_0. The result is null when the board is gone, the child is missing
    // or it is no Clip, so callers test it before use.
    return std::dynamic_pointer_cast<rt::Clip>(child(guidePath(stroke - 1)));
}

void StrokeTracer::setVisible(const std::string& path, bool visible) const
{
    if (auto b = board())
        rt::setVisible(*b, path, visible);
}
