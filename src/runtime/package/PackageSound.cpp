/*
 * Holds a sound's asset from construction on, with name and duration but no samples, and fills in
 * the samples on the first playable() call. Callers of asset() and playable() share that one
 * object.
 */
#include "runtime/package/PackageSound.h"

#include "runtime/base/Trace.h"
#include "runtime/package/PackageArchive.h"
#include "runtime/package/PackageError.h"

namespace rt {

PackageSound::PackageSound(std::string name, std::shared_ptr<const PackageArchive> archive, std::string path,
                           WavInfo info)
    : asset_(std::make_shared<SoundAsset>()), archive_(std::move(archive)), path_(std::move(path)), info_(info)
{
    asset_->name = std::move(name);
    asset_->durationMs = info_.durationMs();
}

std::shared_ptr<const SoundAsset> PackageSound::playable()
{
    if (decoded_)
        return asset_;
    // Set before the attempt, so a failed read is neither repeated nor traced again; the duration
    // set at construction stays.
    decoded_ = true;
    try {
        std::vector<std::uint8_t> file = archive_->read(path_, archive_->size(path_));
        asset_->pcm = std::make_shared<const PcmData>(decodeWav(file, info_));
    } catch (const std::exception& e) {
        trace("sound " + asset_->name + ": " + e.what() + "; it plays as silence");
    }
    archive_.reset(); // the samples are all we need from the archive now
    return asset_;
}

} // namespace rt
