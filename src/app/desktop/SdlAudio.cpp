#include "app/desktop/SdlAudio.h"

#include "runtime/base/Trace.h"

namespace app {

SdlAudio::SdlAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        rt::trace(std::string("audio: no audio device, the app runs silent: ") + SDL_GetError());
        return;
    }
    audioUp_ = true;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    // About 12 ms a buffer: a stopped sound falls silent within that.
    want.samples = 512;
    want.callback = &SdlAudio::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the rate may differ from what we asked; SDL converts anything else.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        rt::trace(std::string("audio: cannot open the audio device, the app runs silent: ") + SDL_GetError());
        return;
    }
    mixer_ = std::make_unique<PcmMixer>(have.freq);
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudio::~SdlAudio()
{
    if (device_ != 0)
        SDL_CloseAudioDevice(device_);
    if (audioUp_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::start(std::uint64_t channelId, const std::shared_ptr<const rt::PcmData>& pcm)
{
    if (device_ == 0)
        return;
    SDL_LockAudioDevice(device_);
    mixer_->start(channelId, pcm);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::stop(std::uint64_t channelId)
{
    if (device_ == 0)
        return;
    SDL_LockAudioDevice(device_);
    mixer_->stop(channelId);
    SDL_UnlockAudioDevice(device_);
}

void SdlAudio::callback(void* self, Uint8* stream, int len)
{
    auto* audio = static_cast<SdlAudio*>(self);
    // The device is s16 stereo, as opened: four bytes a frame.
    audio->mixer_->mix(reinterpret_cast<std::int16_t*>(stream), len / 4);
}

} // namespace app
