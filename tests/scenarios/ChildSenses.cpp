/*
 * Turns the running app into what a scripted child can hear, see and touch. A sound observer
 * installed by the constructor fills a shared list of heard sounds, and the voice queries read
 * that list through texts collected from the course's games and lessons. Queries about the screen
 * look the objects up from Main afresh on each call. Taps and drags all end in deliver(), which
 * can note the input in a script before it queues it and steps the runtime.
 */
#include "ChildSenses.h"

#include "CourseGames.h"
#include "CourseLessons.h"

#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"
#include "shell/Main.h"

#include <cstdio>

namespace scenario {

ChildSenses::ChildSenses(app::AppHost& host) : host_(host), heard_(std::make_shared<std::vector<HeardSound>>())
{
    // emplace keeps the first text stored for a sound name, so a game prompt wins over a review
    // item with the same voice. The double bound on k drops prompts that have no text beside them.
    for (const auto& g : content::course::games())
        for (std::size_t k = 0; k < g.prompts.size() && k < g.promptTexts.size(); ++k)
            voiceTexts_.emplace(g.prompts[k], g.promptTexts[k]);
    for (const auto& l : content::course::lessons())
        for (const auto& item : l.review)
            voiceTexts_.emplace(item.voice, item.label);
    for (const auto& [name, text] : voiceTexts_)
        known_.insert(text);

    // The child hears every sound that starts, and when it ends or is cut off; the host's own
    // observer (its trace) still hears them first.
    rt::Runtime& rt = host.runtime();
    // The observer stays with the sound system and may outlive this object, so it holds the list
    // weakly: once the list is gone it still passes notices on to the earlier observer but records
    // nothing.
    std::weak_ptr<std::vector<HeardSound>> heard = heard_;
    rt.sound().setObserver(
        [heard, &rt, before = rt.sound().observer()](const rt::SoundChannel& ch, rt::SoundNotice notice) {
            if (before)
                before(ch, notice);
            auto list = heard.lock();
            if (!list)
                return;
            if (notice == rt::SoundNotice::Start) {
                list->push_back({ch.soundName(), rt.now(), -1, ch.id()});
                return;
            }
            // Searched from the newest entry, so that if a channel id occurs more than once, the
            // end goes to the sound started last on it.
            for (auto it = list->rbegin(); it != list->rend(); ++it)
                if (it->channel == ch.id()) {
                    it->endedAt = rt.now();
                    break;
                }
        });
}

std::string ChildSenses::says(const std::string& soundName) const
{
    auto it = voiceTexts_.find(soundName);
    return it == voiceTexts_.end() ? std::string() : it->second;
}

const HeardSound* ChildSenses::lastVoiceSince(double since) const
{
    // Entries are appended as sounds start, so their times never fall and the search can stop at
    // the first one older than `since`. With starts at 100, 400 and 900 and `since` 400, it looks
    // at 900, then 400, and stops at 100.
    for (auto it = heard_->rbegin(); it != heard_->rend() && it->at >= since; ++it)
        if (!says(it->name).empty())
            return &*it;
    return nullptr;
}

rt::DisplayObjectPtr ChildSenses::find(const std::string& path) const
{
    const auto& main = host_.main();
    return main ? main->childByPath(path) : nullptr;
}

bool ChildSenses::shown(const rt::DisplayObject& o) { return o.shown(); }

bool ChildSenses::shown(const std::string& path) const
{
    auto o = find(path);
    return o && shown(*o);
}

std::shared_ptr<rt::DisplayObjectContainer> ChildSenses::board() const
{
    // shown() has already covered the holder and its ancestors, so the two levels below need just
    // their own visible flag. The first visible container inside a visible loader is taken.
    auto holder = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(find("LoaderExample"));
    if (!holder || !shown(*holder))
        return nullptr;
    // The holder keeps its loader, whose one child is the package root.
    for (const auto& loader : holder->children())
        if (auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(loader); c && c->visible())
            for (const auto& root : c->children())
                if (auto r = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root); r && r->visible())
                    return r;
    return nullptr;
}

std::shared_ptr<rt::DisplayObjectContainer> ChildSenses::recognitionPanel() const
{
    const auto& main = host_.main();
    if (!main)
        return nullptr;
    for (const auto& kid : main->children()) {
        auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(kid);
        // The panel has no name to look up, so it is recognised by its content: an unnamed, shown
        // child of Main with a text field at a1.typeface. storyShown() tells its clip apart by a
        // shown `mc_wo` in the same way.
        if (c && kid->name().empty() && shown(*kid) && rt::childAs<rt::TextField>(*c, "a1.typeface"))
            return c;
    }
    return nullptr;
}

bool ChildSenses::storyShown() const
{
    const auto& main = host_.main();
    if (!main)
        return false;
    for (const auto& kid : main->children()) {
        auto c = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(kid);
        if (c && kid->name().empty() && shown(*kid))
            if (auto wo = rt::childAs<rt::Clip>(*c, "mc_wo"); wo && shown(*wo))
                return true;
    }
    return false;
}

bool ChildSenses::tapReaches(const rt::DisplayObject& o, rt::Point at) const
{
    // The far edges are outside: on a screen 1334 wide, x = 1333 can be touched and x = 1334
    // cannot.
    if (at.x < 0 || at.y < 0 || at.x >= host_.screenWidth() || at.y >= host_.screenHeight())
        return false;
    const auto& stage = host_.runtime().stage();
    // The hit is the topmost object at the point, often a part deep inside a button, so its
    // parents are climbed until `o` turns up. If something else covers `o`, the climb from that
    // object normally misses it.
    for (auto hit = stage->objectUnderPoint(stage->globalToLocal(at), true); hit; hit = hit->parent())
        if (hit.get() == &o)
            return true;
    return false;
}

rt::Point ChildSenses::middleOf(const rt::DisplayObject& o)
{
    const rt::Rect b = o.stageBounds();
    return {b.x + b.width / 2, b.y + b.height / 2};
}

void ChildSenses::recordScript(std::vector<std::string>* lines)
{
    // The list is borrowed and must outlive the recording; passing null ends it. Taking the time
    // here makes the first wait count from this call, not from the start of the app.
    script_ = lines;
    scriptTime_ = now();
}

void ChildSenses::deliver(rt::PointerInput::Kind kind, rt::Point at, int finger)
{
    // Lines carry no finger number, so just finger 0 is written. Input from other fingers leaves
    // scriptTime_ alone, and the next wait still covers the whole gap.
    if (script_ && finger == 0) {
        char line[96];
        if (now() > scriptTime_) {
            // 17 significant digits bring a double back exactly when it is read, so replayed times
            // and positions do not drift.
            std::snprintf(line, sizeof line, "wait %.17g", now() - scriptTime_);
            script_->push_back(line);
            scriptTime_ = now();
        }
        const char* word = kind == rt::PointerInput::Kind::Down   ? "press"
                           : kind == rt::PointerInput::Kind::Move ? "move"
                                                                  : "release";
        std::snprintf(line, sizeof line, "%s %.17g %.17g", word, at.x, at.y);
        script_->push_back(line);
    }
    runtime().queueInput({kind, at.x, at.y, finger});
    runtime().step();
}

void ChildSenses::tap(rt::Point at)
{
    press(at);
    release(at);
}

void ChildSenses::press(rt::Point at, int finger) { deliver(rt::PointerInput::Kind::Down, at, finger); }
void ChildSenses::move(rt::Point at, int finger) { deliver(rt::PointerInput::Kind::Move, at, finger); }
void ChildSenses::release(rt::Point at, int finger) { deliver(rt::PointerInput::Kind::Up, at, finger); }

void ChildSenses::dragTo(rt::Point from, rt::Point to, int finger, const std::function<bool()>& taken)
{
    // One frame in milliseconds, for instance 40 at 25 frames a second. The six moves then go in
    // equal parts: from x = 100 to x = 400 they land on 150, 200, 250, 300, 350 and 400.
    const double frame = 1000.0 / runtime().frameRate();
    press(from, finger);
    const int steps = 6;
    for (int i = 1; i <= steps; ++i) {
        wait(frame);
        const double t = double(i) / steps;
        move({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}, finger);
    }
    // The result is ignored on purpose of the gesture: the finger is lifted at `to` whether or not
    // `taken` came true. `taken` must hold a callable, as waitFor() calls it.
    waitFor(taken, 1000);
    release(to, finger);
}

bool ChildSenses::waitFor(const std::function<bool()>& pred, double limitMs)
{
    // The condition is asked once more after the time has run out, so one that comes true at the
    // very end still counts.
    return runtime().runUntil(pred, limitMs) || pred();
}

void ChildSenses::wait(double ms) { runtime().runFor(ms); }

} // namespace scenario
