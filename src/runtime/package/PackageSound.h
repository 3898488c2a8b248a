#pragma once
// One sound of a package. Its duration is known from the WAV header as soon as the package
// opens; its samples are decoded from the archive the first time it is played, so opening a
// package with minutes of sound stays quick.

#include "runtime/package/Wav.h"
#include "runtime/scene/Sound.h"

#include <memory>
#include <string>

namespace rt {

class PackageArchive;

class PackageSound {
public:
    PackageSound(std::string name, std::shared_ptr<const PackageArchive> archive, std::string path, WavInfo info);

    const std::string& path() const { return path_; }
    const WavInfo& info() const { return info_; }
    double durationMs() const { return info_.durationMs(); }

    // The asset with its duration; its samples are there once playable() has run.
    std::shared_ptr<const SoundAsset> asset() const { return asset_; }
    // The asset with its samples. A file that turns out damaged plays as silence of the same
    // length (and says so in the debug log once).
    std::shared_ptr<const SoundAsset> playable();

private:
    std::shared_ptr<SoundAsset> asset_;
    std::shared_ptr<const PackageArchive> archive_;
    std::string path_;
    WavInfo info_;
    bool decoded_ = false;
};

} // namespace rt
