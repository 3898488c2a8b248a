// Timeline clips: the playhead, frame entry and the instances that live over frame spans.
//
// Entering a frame first removes the instances whose span does not hold the new frame, then
// makes the ones whose span holds it and that do not exist yet (a span that starts there, or one
// jumped into), and places every live instance from its keyframes. An instance whose span holds
// both the old and the new frame is the same object throughout, with whatever state it has.
// Notices sent by these changes may run code that jumps this clip again; the older entry then
// stops where it is and leaves the clip to the newer one.
//
// Timeline sounds are settled first on each entry: those whose span the playhead left, or whose
// first frame it entered again, stop; those whose first frame it entered start, when the clip
// plays on the stage. Only a move or a jump enters a frame: a playing clip of one frame stays put.

#include "runtime/scene/Clip.h"

#include "runtime/base/Trace.h"
#include "runtime/scene/Runtime.h"

#include <algorithm>

namespace rt {
namespace {

bool inSpan(const TimelineChild& c, int frame) { return frame >= c.firstFrame && frame <= c.lastFrame; }

double lerp(double a, double b, double t) { return a + (b - a) * t; }

} // namespace

FrameTransform Timeline::transformAt(const TimelineChild& child, int frame)
{
    // The keyframe in force is the last one at or before the frame (the first before them all).
    const Keyframe* at = nullptr;
    for (const Keyframe& k : child.keyframes)
        if (k.frame <= frame && (!at || k.frame >= at->frame))
            at = &k;
    if (!at) {
        for (const Keyframe& k : child.keyframes)
            if (!at || k.frame < at->frame)
                at = &k;
        return at ? at->transform : FrameTransform{};
    }
    if (!at->tweenToNext)
        return at->transform;
    const Keyframe* next = nullptr;
    for (const Keyframe& k : child.keyframes)
        if (k.frame > at->frame && (!next || k.frame < next->frame))
            next = &k;
    if (!next)
        return at->transform;
    const double t = double(frame - at->frame) / double(next->frame - at->frame);
    const FrameTransform& a = at->transform;
    const FrameTransform& b = next->transform;
    FrameTransform r;
    r.x = lerp(a.x, b.x, t);
    r.y = lerp(a.y, b.y, t);
    r.scaleX = lerp(a.scaleX, b.scaleX, t);
    r.scaleY = lerp(a.scaleY, b.scaleY, t);
    r.rotation = lerp(a.rotation, b.rotation, t);
    r.alpha = lerp(a.alpha, b.alpha, t);
    r.visible = a.visible;
    return r;
}

Clip::Clip() : timeline_(std::make_shared<const Timeline>()) {}

Clip::Clip(std::shared_ptr<const Timeline> timeline)
    : timeline_(timeline ? std::move(timeline) : std::make_shared<const Timeline>())
{
    instances_.resize(timeline_->children.size());
    channels_.resize(timeline_->sounds.size());
}

Clip::~Clip() { stopSounds(); }

int Clip::totalFrames() const { return std::max(1, timeline_->totalFrames); }

void Clip::start()
{
    if (started_)
        return;
    started_ = true;
    enterFrame(1, true);
    if (timeline_->autoPlay)
        play();
    // Frame 1 was entered before the clip played: a clip started on the stage begins there now.
    if (playing_)
        startSoundsAt(currentFrame_);
}

void Clip::play()
{
    if (playing_)
        return;
    playing_ = true;
    registerPlaying();
}

void Clip::stop()
{
    playing_ = false;
    stopSounds();
}

void Clip::gotoAndPlay(int frame)
{
    started_ = true;
    play();
    enterFrame(std::clamp(frame, 1, totalFrames()), true);
}

void Clip::gotoAndStop(int frame)
{
    started_ = true;
    stop();
    enterFrame(std::clamp(frame, 1, totalFrames()), true);
}

void Clip::nextFrame() { gotoAndStop(std::min(currentFrame_ + 1, totalFrames())); }

void Clip::prevFrame() { gotoAndStop(std::max(currentFrame_ - 1, 1)); }

void Clip::advanceFrame()
{
    if (!playing_)
        return;
    enterFrame(currentFrame_ >= totalFrames() ? 1 : currentFrame_ + 1, false);
}

void Clip::registerPlaying()
{
    Runtime* rt = Runtime::runtimeFor(*this);
    if (!rt)
        return; // no loop on this thread; joining a runtime's display signs it up
    if (auto self = std::static_pointer_cast<Clip>(weak_from_this().lock()))
        rt->registerPlaying(self);
}

void Clip::enterFrame(int frame, bool jump)
{
    const bool entered = jump || frame != currentFrame_;
    currentFrame_ = frame;
    if (entered && !channels_.empty()) {
        auto keep = weak_from_this().lock(); // a sound notice may drop the last other owner
        const std::uint64_t entry = ++frameEntries_;
        enterSounds(frame);
        if (entry != frameEntries_)
            return;
    }
    const auto& kids = timeline_->children;
    if (kids.empty())
        return;
    auto keep = weak_from_this().lock(); // notices below may drop the last other owner
    const std::uint64_t entry = ++frameEntries_;

    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (!instances_[i] || inSpan(kids[i], frame))
            continue;
        DisplayObjectPtr gone = std::move(instances_[i]);
        instances_[i].reset();
        if (gone->parent().get() == this) {
            removeChild(gone);
            if (entry != frameEntries_)
                return;
        }
    }
    for (std::size_t i = 0; i < kids.size(); ++i) {
        if (!inSpan(kids[i], frame))
            continue;
        if (instances_[i]) {
            placeInstance(i, frame);
            continue;
        }
        if (!keep)
            continue; // a clip that nobody owns cannot be a parent
        DisplayObjectPtr made = kids[i].make ? kids[i].make() : nullptr;
        if (!made) {
            trace("clip: no instance of \"" + kids[i].symbol + "\" for \"" + kids[i].name + "\"");
            continue;
        }
        if (!kids[i].name.empty())
            made->setName(kids[i].name);
        made->setMouseEnabled(kids[i].mouseEnabled);
        if (auto c = std::dynamic_pointer_cast<DisplayObjectContainer>(made))
            c->setMouseChildren(kids[i].mouseChildren);
        instances_[i] = made;
        placeInstance(i, frame);
        if (auto clip = std::dynamic_pointer_cast<Clip>(made))
            clip->start();
        if (entry != frameEntries_)
            return;
        insertChildInternal(made, depthIndexFor(i));
        if (entry != frameEntries_)
            return;
    }
}

void Clip::enterSounds(int frame)
{
    const std::uint64_t entry = frameEntries_;
    const auto& list = timeline_->sounds;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!channels_[i])
            continue;
        if (frame > list[i].firstFrame && frame <= list[i].lastFrame)
            continue; // still in its span, and not starting over
        SoundChannelPtr ch = std::move(channels_[i]);
        channels_[i].reset();
        ch->stop();
        if (entry != frameEntries_)
            return;
    }
    startSoundsAt(frame);
}

void Clip::startSoundsAt(int frame)
{
    const auto& list = timeline_->sounds;
    if (list.empty() || !playing_ || !stage())
        return;
    Runtime* rt = Runtime::runtimeFor(*this);
    if (!rt)
        return; // a stage made on its own with no loop on the thread: nothing can play
    auto keep = weak_from_this().lock();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].firstFrame != frame || (channels_[i] && channels_[i]->playing()))
            continue;
        std::shared_ptr<const SoundAsset> asset = list[i].sound ? list[i].sound() : nullptr;
        if (!asset)
            continue;
        SoundChannelPtr ch = rt->sound().play(asset);
        // The start notice may have run code that stopped, moved or removed this clip.
        if (!playing_ || currentFrame_ != frame || !stage()) {
            ch->stop();
            return;
        }
        if (channels_[i])
            channels_[i]->stop();
        channels_[i] = std::move(ch);
    }
}

void Clip::stopSounds()
{
    for (auto& slot : channels_) {
        if (!slot)
            continue;
        SoundChannelPtr ch = std::move(slot);
        slot.reset();
        ch->stop();
    }
}

std::vector<SoundChannelPtr> Clip::timelineChannels() const
{
    std::vector<SoundChannelPtr> out;
    for (const auto& ch : channels_)
        if (ch && ch->playing())
            out.push_back(ch);
    return out;
}

void Clip::notifyStage(bool added)
{
    if (!added)
        stopSounds();
    else if (playing_)
        startSoundsAt(currentFrame_);
    DisplayObjectContainer::notifyStage(added);
}

void Clip::placeInstance(std::size_t slot, int frame)
{
    const FrameTransform t = Timeline::transformAt(timeline_->children[slot], frame);
    DisplayObject& o = *instances_[slot];
    o.setTimelineTransform(t.x, t.y, t.scaleX, t.scaleY, t.rotation, t.alpha);
    o.setTimelineVisible(t.visible);
}

// Just above the nearest instance below it in the timeline, else just below the nearest one
// above it, else at the bottom: under every child that code added.
std::size_t Clip::depthIndexFor(std::size_t slot) const
{
    const auto ours = [&](std::size_t j) { return instances_[j] && instances_[j]->parent().get() == this; };
    for (std::size_t j = slot; j-- > 0;)
        if (ours(j))
            return static_cast<std::size_t>(getChildIndex(*instances_[j])) + 1;
    for (std::size_t j = slot + 1; j < instances_.size(); ++j)
        if (ours(j))
            return static_cast<std::size_t>(getChildIndex(*instances_[j]));
    return 0;
}

void restOnFrame1(const DisplayObjectContainer& parent, const std::string& dottedPath)
{
    if (auto clip = childAs<Clip>(parent, dottedPath))
        clip->gotoAndStop(1);
}

} // namespace rt
