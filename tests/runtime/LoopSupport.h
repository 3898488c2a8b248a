#pragma once
// Shared pieces of the loop, timer, tween, sound and lifetime tests: a runtime on a virtual clock
// that a test can also move by hand, and a log that owns listeners and keeps what happened.

#include "runtime/scene/Clip.h"
#include "runtime/scene/Runtime.h"

#include <memory>
#include <string>
#include <vector>

namespace rt::looptest {

struct Log : Trackable {
    std::vector<std::string> lines;
    void add(std::string line) { lines.push_back(std::move(line)); }
};

struct VirtualLoop {
    VirtualClock* clock = new VirtualClock; // owned by the runtime
    Runtime rt{std::unique_ptr<Clock>(clock)};
};

inline ClipPtr playingClip(int frames)
{
    auto tl = std::make_shared<Timeline>();
    tl->totalFrames = frames;
    auto clip = std::make_shared<Clip>(tl);
    clip->start();
    clip->play();
    return clip;
}

// A sound library of silent sounds with the given lengths.
inline void useSounds(Runtime& rt, std::vector<std::pair<std::string, double>> sounds)
{
    rt.sound().setResolver([sounds](const std::string& name) -> std::shared_ptr<const SoundAsset> {
        for (const auto& [n, ms] : sounds)
            if (n == name)
                return std::make_shared<SoundAsset>(SoundAsset{n, ms, nullptr});
        return nullptr;
    });
}

inline std::string at(const Runtime& rt, const std::string& what)
{
    return std::to_string(static_cast<long long>(rt.now() * 1000)) + "us " + what;
}

} // namespace rt::looptest
