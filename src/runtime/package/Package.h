#pragma once
// A loaded content package.
//
// loadPackage() opens the archive, reads and checks package.json, checks that every file it
// names is there and usable (PNG images are decoded, WAV headers read), makes the root and adds
// the exported symbols and the sounds to the library. It either gives a package or one error
// that names what is wrong and where. Nothing in a package runs: it is data only.
//
// Dropping the Package object leaves the objects it made alone (a story's root lives on in the
// lesson player). unload() is the explicit end: it stops every clip the package made that is
// still alive and every sound of it that plays (its timeline sounds too, which start no more),
// and releases its tree. The library keeps the
// package's symbols until the app exits.

#include "runtime/package/Library.h"
#include "runtime/package/PackageContent.h"
#include "runtime/package/PackageManifest.h"
#include "runtime/scene/DisplayObject.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Sound.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {

class InstanceTracker;
class PackageSound;
struct TimelineSoundGate;

class Package {
public:
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    const std::string& sourceName() const { return sourceName_; }
    const PackageManifest& manifest() const { return content_.manifest; }
    double frameRate() const { return content_.manifest.frameRate; }

    // The instance of the root symbol made at load (a root clip is at frame 1, playing when it
    // plays on its own); empty after unload().
    const DisplayObjectPtr& root() const { return root_; }
    // A new instance of any display symbol of this package (exported or not); empty, with a
    // line in the debug log, for an unknown name or after unload().
    DisplayObjectPtr makeInstance(const std::string& symbol) const;
    // A sound symbol of this package by symbol name, with its duration; empty when unknown.
    std::shared_ptr<const SoundAsset> sound(const std::string& symbol) const;
    const PackageSound* soundInfo(const std::string& symbol) const;

    // The names this package gave the library: those that were not taken yet.
    const std::vector<std::string>& libraryNames() const { return libraryNames_; }

    // The package as text: symbols, named children with their frames, sounds with durations.
    std::string describe() const { return describePackage(content_, sourceName_); }

    // Stops its clips and sounds and releases its tree. A second call does nothing.
    void unload();
    bool unloaded() const { return unloaded_; }

private:
    friend struct PackageLoader;
    Package() = default;

    std::string sourceName_;
    PackageContent content_;
    std::unordered_map<std::string, std::function<DisplayObjectPtr()>> makers_;
    std::shared_ptr<InstanceTracker> tracker_;
    std::shared_ptr<TimelineSoundGate> soundGate_;
    DisplayObjectPtr root_;
    std::vector<std::string> libraryNames_;
    std::vector<std::string> librarySounds_;
    bool unloaded_ = false;
};

struct PackageLoad {
    std::shared_ptr<Package> package; // empty on failure
    std::string error;                // "<source>: <file>: <where>: <what>" on failure
    explicit operator bool() const { return package != nullptr; }
};

// Opens a package from its bytes and adds its symbols to `library`. sourceName is used in
// errors and listings (a file name or URL).
PackageLoad loadPackage(std::vector<std::uint8_t> bytes, const std::string& sourceName, Library& library);

} // namespace rt
