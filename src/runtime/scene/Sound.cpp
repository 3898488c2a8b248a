// Sound channels and the mixer that ends them on the runtime's clock.
//
// A channel ends when the clock reaches its sound's duration, not when a device says so: the
// desktop and a headless run then see the same ends at the same times. The sink is told about
// starts and stops only to render samples. A missing sound is a line in the debug log and a
// channel that never plays, so a content package without one of its sounds cannot stop a lesson.

#include "runtime/scene/Sound.h"

#include "runtime/base/Trace.h"
#include "runtime/scene/Runtime.h"

#include <algorithm>
#include <cmath>

namespace rt {

void SoundChannel::stop()
{
    // The mixer may let go of the last owner of this channel; nothing of it is used after the call.
    if (mixer_ && playing_)
        mixer_->stopChannel(*this);
}

SoundMixer::~SoundMixer()
{
    for (auto& ch : active_) {
        ch->playing_ = false;
        ch->mixer_ = nullptr;
    }
}

void SoundMixer::setResolver(std::function<std::shared_ptr<const SoundAsset>(const std::string&)> resolver)
{
    resolver_ = std::move(resolver);
}

bool SoundMixer::has(const std::string& name) const { return resolver_ && resolver_(name) != nullptr; }

SoundChannelPtr SoundMixer::play(const std::string& name)
{
    std::shared_ptr<const SoundAsset> sound = resolver_ ? resolver_(name) : nullptr;
    if (!sound) {
        trace("sound \"" + name + "\" not found");
        return std::make_shared<SoundChannel>(nextId_++, name);
    }
    return play(sound);
}

SoundChannelPtr SoundMixer::play(const std::shared_ptr<const SoundAsset>& sound)
{
    if (!sound) {
        trace("play of a missing sound ignored");
        return std::make_shared<SoundChannel>(nextId_++, std::string());
    }
    auto ch = std::make_shared<SoundChannel>(nextId_++, sound->name);
    const double duration = std::isfinite(sound->durationMs) && sound->durationMs > 0 ? sound->durationMs : 0;
    ch->playing_ = true;
    ch->endsAt_ = now_ + duration;
    ch->mixer_ = this;
    active_.push_back(ch);
    notify(*ch, SoundNotice::Start);
    if (sink_ && sound->pcm) {
        auto* sink = sink_;
        const auto id = ch->id();
        Runtime::guarded("starting a sound", [&] { sink->start(id, sound->pcm); });
    }
    return ch;
}

void SoundMixer::stopAll()
{
    auto stopping = std::move(active_);
    active_.clear();
    for (auto& ch : stopping) {
        ch->playing_ = false;
        ch->mixer_ = nullptr;
        notify(*ch, SoundNotice::Stop);
        if (sink_)
            Runtime::guarded("stopping a sound", [&] { sink_->stop(ch->id()); });
    }
}

std::vector<std::string> SoundMixer::playingNames() const
{
    std::vector<std::string> names;
    for (const auto& ch : active_)
        names.push_back(ch->soundName());
    return names;
}

const char* SoundMixer::noticeName(SoundNotice notice)
{
    switch (notice) {
    case SoundNotice::Start: return "start";
    case SoundNotice::End: return "end";
    case SoundNotice::Stop: return "stop";
    }
    return "?";
}

double SoundMixer::nextEnd() const
{
    double end = -1;
    for (const auto& ch : active_)
        if (end < 0 || ch->endsAt_ < end)
            end = ch->endsAt_;
    return end;
}

void SoundMixer::stopChannel(SoundChannel& ch)
{
    auto it = std::find_if(active_.begin(), active_.end(), [&](const SoundChannelPtr& p) { return p.get() == &ch; });
    ch.playing_ = false;
    ch.mixer_ = nullptr;
    if (it == active_.end())
        return;
    SoundChannelPtr keep = std::move(*it); // released on return, after the last use of ch
    active_.erase(it);
    notify(*keep, SoundNotice::Stop);
    if (sink_)
        Runtime::guarded("stopping a sound", [&] { sink_->stop(keep->id()); });
}

void SoundMixer::notify(const SoundChannel& ch, SoundNotice notice)
{
    if (observer_)
        Runtime::guarded("a sound observer", [&] { observer_(ch, notice); });
}

void SoundMixer::deliverEnds(double nowMs)
{
    now_ = nowMs;
    std::vector<SoundChannelPtr> due;
    for (const auto& ch : active_)
        if (ch->endsAt_ <= nowMs)
            due.push_back(ch);
    std::sort(due.begin(), due.end(), [](const SoundChannelPtr& a, const SoundChannelPtr& b) {
        return a->endsAt_ != b->endsAt_ ? a->endsAt_ < b->endsAt_ : a->id() < b->id();
    });
    for (auto& ch : due) {
        // A listener of an earlier end may have stopped this one: then it reports no end.
        if (!ch->playing_)
            continue;
        std::erase(active_, ch);
        ch->playing_ = false;
        ch->mixer_ = nullptr;
        if (sink_)
            Runtime::guarded("stopping a sound", [&] { sink_->stop(ch->id()); });
        notify(*ch, SoundNotice::End);
        Event done(Event::SOUND_COMPLETE);
        Runtime::guarded("a sound end", [&] { ch->dispatchEvent(done); });
    }
}

} // namespace rt
