/*
 * Keeps one voice per channel id and adds them all up in mix, which moves each voice on by the
 * frames it wrote. It takes no lock itself, so callers on different threads must keep start, stop
 * and mix apart.
 */
#include "app/desktop/PcmMixer.h"

#include <algorithm>
#include <cmath>

namespace app {

PcmMixer::PcmMixer(int outputRate) : rate_(outputRate > 0 ? outputRate : 44100) {}

void PcmMixer::start(std::uint64_t channelId, std::shared_ptr<const rt::PcmData> pcm)
{
    // At least one whole frame is required: mix divides by the channel count and reads up to
    // length - 1, which would wrap at zero.
    if (!pcm || pcm->channels < 1 || pcm->sampleRate < 1 ||
        pcm->samples.size() < static_cast<std::size_t>(pcm->channels))
        return;
    // Starting an id that is already playing replaces its voice, from the beginning.
    voices_[channelId] = Voice{std::move(pcm), 0};
}

void PcmMixer::stop(std::uint64_t channelId) { voices_.erase(channelId); }

void PcmMixer::mix(std::int16_t* out, int frames)
{
    if (frames <= 0)
        return;
    const auto count = static_cast<std::size_t>(frames) * 2;
    if (sum_.size() < count)
        sum_.resize(count);
    std::fill_n(sum_.begin(), count, 0);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const rt::PcmData& pcm = *v.pcm;
        const auto channels = static_cast<std::size_t>(pcm.channels);
        const std::size_t length = pcm.samples.size() / channels;
        // Source frames per output frame: 22050 Hz into 44100 gives 0.5, so every second output
        // frame falls halfway between two source frames.
        const double step = static_cast<double>(pcm.sampleRate) / rate_;
        auto sample = [&](std::size_t frame, std::size_t channel) -> double {
            // The last frame stands in for the one after it, and a mono source feeds both sides.
            frame = std::min(frame, length - 1);
            return pcm.samples[frame * channels + std::min(channel, channels - 1)];
        };
        for (std::size_t i = 0; i < count && v.position < static_cast<double>(length); i += 2) {
            const auto f = static_cast<std::size_t>(v.position);
            const double t = v.position - std::floor(v.position);
            for (std::size_t c = 0; c < 2; ++c)
                sum_[i + c] += static_cast<int>(std::lround(sample(f, c) * (1 - t) + sample(f + 1, c) * t));
            v.position += step;
        }
        if (v.position >= static_cast<double>(length))
            it = voices_.erase(it);
        else
            ++it;
    }
    // Clipping waits until all voices are summed: 20000 + 20000 - 10000 gives 30000, where
    // clipping on the way would give 22767.
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(sum_[i], -32768, 32767));
}

} // namespace app
