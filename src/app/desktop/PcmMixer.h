#pragma once
// Mixes the PCM of every playing channel into one interleaved 16-bit stereo stream at the output
// rate: the sum of the voices, clipped, each resampled by linear interpolation. A voice stopped
// is gone from the next sample on; a voice that reaches its end is dropped. It keeps no clock of
// its own: when a sound ends is the runtime's business.

#include "runtime/scene/Sound.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace app {

class PcmMixer {
public:
    explicit PcmMixer(int outputRate);

    void start(std::uint64_t channelId, std::shared_ptr<const rt::PcmData> pcm);
    void stop(std::uint64_t channelId);
    std::size_t playing() const { return voices_.size(); }

    // Writes `frames` stereo frames (2 * frames samples) to out.
    void mix(std::int16_t* out, int frames);

private:
    struct Voice {
        std::shared_ptr<const rt::PcmData> pcm;
        double position = 0; // in source frames
    };

    int rate_;
    std::map<std::uint64_t, Voice> voices_;
    std::vector<int> sum_; // kept between calls, so the audio thread does not allocate
};

} // namespace app
