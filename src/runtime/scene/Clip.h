#pragma once
// Timeline clips.
//
// Frames are numbered from 1. A clip's timeline lists its children as named instances placed over
// a span of frames, with keyframes between which the transform is interpolated. Entering a frame
// creates the instances whose span starts there, keeps those whose span goes on (same object, same
// state) and removes those whose span has ended, so a child of the new frame is reachable by name
// right after gotoAndStop/gotoAndPlay. Children added by code are not the timeline's and stay.
//
// Playing clips advance once per frame tick of the runtime, also when hidden or off the display
// list, as long as something holds them; at the last frame a playing clip loops to frame 1.
//
// Timeline sounds play over a span of frames of a clip that plays on the stage: each starts when
// the playhead enters its first frame (or the clip joins the stage there) and stops when the
// playhead leaves the span, the clip stops or leaves the stage, or the clip goes. The clip owns
// their channels; they play beside the sounds code plays by name.

#include "runtime/scene/DisplayObject.h"
#include "runtime/scene/Sound.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct FrameTransform {
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    bool operator==(const FrameTransform&) const = default;
};

struct Keyframe {
    int frame = 1;
    FrameTransform transform;
    // When true the transform moves linearly from this keyframe to the next one.
    bool tweenToNext = true;
};

struct TimelineChild {
    std::string name;   // instance name; may be empty
    std::string symbol; // the symbol it is an instance of (for listings)
    int firstFrame = 1;
    int lastFrame = 1;               // inclusive
    std::vector<Keyframe> keyframes; // sorted by frame, the first at firstFrame
    bool mouseEnabled = true;
    bool mouseChildren = true;
    std::function<DisplayObjectPtr()> make; // builds a fresh instance
};

struct TimelineSound {
    std::string symbol; // the sound symbol (for listings)
    int firstFrame = 1;
    int lastFrame = 1; // inclusive
    // The sound ready to play; empty when it may not play any more (its package is unloaded).
    std::function<std::shared_ptr<const SoundAsset>()> sound;
};

struct Timeline {
    int totalFrames = 1;
    bool autoPlay = false;
    std::vector<TimelineChild> children; // depth order, bottom first
    std::vector<TimelineSound> sounds;

    // Interpolated transform of a child at a frame inside its span.
    static FrameTransform transformAt(const TimelineChild& child, int frame);
};

class Clip : public DisplayObjectContainer {
public:
    Clip();
    explicit Clip(std::shared_ptr<const Timeline> timeline);
    ~Clip() override;

    const char* kind() const override { return "clip"; }

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const;
    bool isPlaying() const { return playing_; }

    void play();
    void stop();
    // Frame numbers outside 1..totalFrames are clamped.
    void gotoAndPlay(int frame);
    void gotoAndStop(int frame);
    void nextFrame();
    void prevFrame();

    // Called by the frame tick: a playing clip moves one frame on, looping at the end.
    void advanceFrame();

    const std::shared_ptr<const Timeline>& timeline() const { return timeline_; }

    // Starts the timeline at frame 1 (and playing when it plays on its own). Called once after
    // construction by whoever makes the clip from a timeline.
    void start();

    // The channels of the timeline sounds playing now, in timeline order.
    std::vector<SoundChannelPtr> timelineChannels() const;

    void notifyStage(bool added) override;

private:
    // `jump`: a go-to, which enters the frame even when the playhead is on it already.
    void enterFrame(int frame, bool jump);
    // Stops the sounds whose span the playhead left or that start over here, then starts those
    // that begin here when the clip plays on the stage.
    void enterSounds(int frame);
    void startSoundsAt(int frame);
    void stopSounds();
    void placeInstance(std::size_t slot, int frame);
    std::size_t depthIndexFor(std::size_t slot) const;
    void registerPlaying();

    std::shared_ptr<const Timeline> timeline_;
    // One slot per timeline child: the live instance, or empty outside its span.
    std::vector<DisplayObjectPtr> instances_;
    // One slot per timeline sound: its channel while the clip plays it.
    std::vector<SoundChannelPtr> channels_;
    int currentFrame_ = 1;
    bool playing_ = false;
    bool started_ = false;
    // Counts frame entries, so an entry that a listener interrupts with another go-to stops.
    std::uint64_t frameEntries_ = 0;
};

using ClipPtr = std::shared_ptr<Clip>;

// Stops the clip at dottedPath on its first frame; nothing when it is missing or no clip.
void restOnFrame1(const DisplayObjectContainer& parent, const std::string& dottedPath);

} // namespace rt
