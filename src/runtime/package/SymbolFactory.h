#pragma once
// Turns the checked symbols of one package into makers of display objects. Each clip symbol gets
// one shared, immutable Timeline whose children make their instances through the makers of their
// symbols; symbols never contain themselves (checked before), so these links form no cycle.
//
// Every clip made is remembered weakly, so that unloading the package can stop all its clips
// that are still alive, wherever they are, and with them their timeline sounds.

#include "runtime/package/PackageManifest.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

class PackageSound;

class InstanceTracker {
public:
    void add(const std::shared_ptr<Clip>& clip);
    // Stops every clip still alive and remembers no new ones from then on.
    void stopAllAndClose();
    bool closed() const { return closed_; }
    std::size_t liveCount() const;

private:
    std::vector<std::weak_ptr<Clip>> clips_;
    std::size_t pruneAt_ = 64;
    bool closed_ = false;
};

// Whether the timeline sounds of a package may still start; unloading the package closes it for
// good. The timelines hold it, so a clip kept after its Package object is gone still plays them.
struct TimelineSoundGate {
    bool open = true;
};

using Maker = std::function<DisplayObjectPtr()>;

// Makers of every display symbol of the manifest, by symbol name. Images are looked up by file,
// the sounds of the timelines by symbol name.
std::unordered_map<std::string, Maker> buildMakers(
    const PackageManifest& manifest, const std::unordered_map<std::string, std::shared_ptr<const ImageData>>& images,
    const std::unordered_map<std::string, std::shared_ptr<PackageSound>>& sounds,
    const std::shared_ptr<InstanceTracker>& tracker, const std::shared_ptr<const TimelineSoundGate>& gate);

} // namespace rt
