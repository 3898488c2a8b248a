#pragma once
// WAV files of a package: PCM, 8 or 16 bits, mono or stereo. The header is read when the
// package opens (the duration comes from it); the samples are decoded when the sound is first
// played.

#include "runtime/scene/Sound.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace rt {

struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::uint64_t dataOffset = 0; // from the start of the file
    std::uint64_t dataBytes = 0;

    int frameBytes() const { return channels * bitsPerSample / 8; }
    double durationMs() const;
};

// Reads the header from the first bytes of a file of fileSize bytes. Empty when those bytes end
// before the data chunk starts (read more and ask again). Throws PackageError (without the file
// name) when the header is not one the runtime plays.
std::optional<WavInfo> parseWavHeader(std::span<const std::uint8_t> prefix, std::uint64_t fileSize);

// Samples of a whole file whose header is `info`, as signed 16-bit.
PcmData decodeWav(std::span<const std::uint8_t> file, const WavInfo& info);

// A 16-bit PCM WAV file of the samples (pkgtool, tests and the sample course write sounds).
std::vector<std::uint8_t> encodeWav(const PcmData& pcm);
// A tone (or silence, at frequency 0) of a fixed length, mono 16-bit.
PcmData makeTone(double durationMs, double frequencyHz = 440, int sampleRate = 22050);

} // namespace rt
