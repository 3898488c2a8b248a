#include "app/desktop/SdlAudio.h"

#include "runtime/Trace.h"

#include <algorithm>
#include <cstring>

namespace app {

SdlAudio::SdlAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        rt::trace(std::string("audio: no audio device: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        rt::trace(std::string("audio: cannot open the audio device: ") + SDL_GetError());
        return;
    }
    rate_ = have.freq;
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio()
{
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
}

void SdlAudio::start(std::uint64_t channelId, const std::shared_ptr<const rt::PcmData>& pcm)
{
    if (device_ == 0 || !pcm || pcm->samples.empty() || pcm->channels < 1 || pcm->sampleRate < 1)
        return;
    SDL_LockAudioDevice(device_);
    voices_[channelId] = Voice{pcm, 0};
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::stop(std::uint64_t channelId)
{
    if (device_ == 0)
        return;
    SDL_LockAudioDevice(device_);
    voices_.erase(channelId);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::callback(void* self, Uint8* stream, int len)
{
    static_cast<SdlAudio*>(self)->mix(reinterpret_cast<std::int16_t*>(stream), len / 4);
}

void SdlAudio::mix(std::int16_t* out, int frames)
{
    std::vector<int> acc(static_cast<std::size_t>(frames) * 2, 0);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const auto& pcm = *v.pcm;
        const std::size_t srcFrames = pcm.samples.size() / static_cast<std::size_t>(pcm.channels);
        const double step = static_cast<double>(pcm.sampleRate) / rate_;
        for (int i = 0; i < frames; ++i) {
            const auto f = static_cast<std::size_t>(v.position);
            if (f >= srcFrames)
                break;
            const std::size_t base = f * static_cast<std::size_t>(pcm.channels);
            const int l = pcm.samples[base];
            const int r = pcm.channels > 1 ? pcm.samples[base + 1] : l;
            acc[static_cast<std::size_t>(i) * 2] += l;
            acc[static_cast<std::size_t>(i) * 2 + 1] += r;
            v.position += step;
        }
        if (static_cast<std::size_t>(v.position) >= srcFrames)
            it = voices_.erase(it);
        else
            ++it;
    }
    for (std::size_t i = 0; i < acc.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(acc[i], -32768, 32767));
}

} // namespace app
