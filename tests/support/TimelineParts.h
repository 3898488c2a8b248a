#pragma once
// A clip's timeline made in code: each part a named instance over every frame, standing still.

#include "runtime/scene/Clip.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

struct TimelinePart {
    std::string name;
    std::function<rt::DisplayObjectPtr()> make;
};

inline std::shared_ptr<const rt::Timeline> timelineOf(int frames, const std::vector<TimelinePart>& parts)
{
    auto tl = std::make_shared<rt::Timeline>();
    tl->totalFrames = frames;
    for (const TimelinePart& p : parts) {
        rt::TimelineChild c;
        c.name = p.name;
        c.symbol = p.name;
        c.firstFrame = 1;
        c.lastFrame = frames;
        c.keyframes = {rt::Keyframe{1, {}, false}};
        c.make = p.make;
        tl->children.push_back(std::move(c));
    }
    return tl;
}

} // namespace testsupport
