#pragma once
// The desktop's audio out: an SDL audio device fed by a PcmMixer of every playing channel. It only
// renders samples; when a sound ends is the runtime clock's business, so a channel the runtime
// stops is silenced from the next sample the device asks for, and one it lets end is dropped.
// Without an audio device the app runs silent and says so once in the debug log.

#include "app/desktop/PcmMixer.h"
#include "runtime/scene/Sound.h"

#include <SDL.h>

#include <cstdint>
#include <memory>

namespace app {

class SdlAudio : public rt::AudioSink {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool ok() const { return device_ != 0; }
    void start(std::uint64_t channelId, const std::shared_ptr<const rt::PcmData>& pcm) override;
    void stop(std::uint64_t channelId) override;

private:
    static void callback(void* self, Uint8* stream, int len);

    bool audioUp_ = false;
    SDL_AudioDeviceID device_ = 0;
    std::unique_ptr<PcmMixer> mixer_; // used under the SDL audio lock
};

} // namespace app
