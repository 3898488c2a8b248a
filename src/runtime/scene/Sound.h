#pragma once
// Sound playback. A sound is a named asset with a duration; play() gives a channel. The runtime's
// clock decides when a sound ends, so the desktop and the tests behave alike; an audio sink only
// renders samples. A channel that is stopped reports no end; one that plays to its end sends
// "soundComplete" once.

#include "runtime/base/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct PcmData {
    int sampleRate = 22050;
    int channels = 1;
    std::vector<std::int16_t> samples; // interleaved
};

struct SoundAsset {
    std::string name;
    double durationMs = 0;
    std::shared_ptr<const PcmData> pcm; // may be empty (a silent sound of that length)
};

class SoundMixer;

class SoundChannel : public EventDispatcher {
public:
    SoundChannel(std::uint64_t id, std::string name) : id_(id), name_(std::move(name)) {}
    std::uint64_t id() const { return id_; }
    const std::string& soundName() const { return name_; }
    bool playing() const { return playing_; }
    // When the sound reaches its end on the runtime's clock (while it plays).
    double endsAt() const { return endsAt_; }
    // Silences the channel at once; no end is reported. Stopping twice does nothing.
    void stop();

private:
    friend class SoundMixer;
    std::uint64_t id_;
    std::string name_;
    bool playing_ = false;
    double endsAt_ = 0;
    SoundMixer* mixer_ = nullptr; // cleared when the mixer goes
};

using SoundChannelPtr = std::shared_ptr<SoundChannel>;

// Where the samples go (the desktop's audio device); the default renders nothing.
class AudioSink {
public:
    virtual ~AudioSink() = default;
    virtual void start(std::uint64_t channelId, const std::shared_ptr<const PcmData>& pcm) = 0;
    virtual void stop(std::uint64_t channelId) = 0;
};

// What an observer of the mixer hears: a channel starts, plays to its end, or is stopped.
enum class SoundNotice { Start, End, Stop };

class SoundMixer {
public:
    ~SoundMixer();

    // One observer of every start, end and stop, so a front end can trace what the child hears
    // and a scripted listener can follow it (it may chain the observer it finds).
    using Observer = std::function<void(const SoundChannel&, SoundNotice)>;
    void setObserver(Observer observer) { observer_ = std::move(observer); }
    const Observer& observer() const { return observer_; }
    // "start", "end" or "stop", as traces write them.
    static const char* noticeName(SoundNotice notice);

    // Finds a sound by name (the global library sets this).
    void setResolver(std::function<std::shared_ptr<const SoundAsset>(const std::string&)> resolver);
    bool has(const std::string& name) const;
    // A missing name plays nothing: it is logged and the channel ends at once, with no end notice.
    SoundChannelPtr play(const std::string& name);
    SoundChannelPtr play(const std::shared_ptr<const SoundAsset>& sound);
    void stopAll();
    // Stops every playing channel that pick() chooses (an unloading package stops its sounds).
    void stopIf(const std::function<bool(const SoundChannel&)>& pick);
    std::size_t activeCount() const { return active_.size(); }
    // The names of the sounds playing now, in the order they started.
    std::vector<std::string> playingNames() const;
    void setSink(AudioSink* sink) { sink_ = sink; }

    // Loop hooks: the earliest end time (negative when none), and delivery of due ends.
    double nextEnd() const;
    void deliverEnds(double nowMs);
    void setNow(double nowMs) { now_ = nowMs; }

private:
    friend class SoundChannel;
    void stopChannel(SoundChannel& ch);
    void notify(const SoundChannel& ch, SoundNotice notice);

    Observer observer_;
    std::function<std::shared_ptr<const SoundAsset>(const std::string&)> resolver_;
    std::vector<SoundChannelPtr> active_;
    AudioSink* sink_ = nullptr;
    std::uint64_t nextId_ = 1;
    double now_ = 0;
};

} // namespace rt
