#pragma once
// The desktop's audio out: mixes the PCM of every playing channel into one SDL audio stream.
// It only renders samples; when a sound ends is the runtime clock's business, so a channel the
// runtime stops is silenced at once and one it lets end is simply dropped.

#include "runtime/Sound.h"

#include <SDL.h>

#include <cstdint>
#include <map>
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
    struct Voice {
        std::shared_ptr<const rt::PcmData> pcm;
        double position = 0; // in source frames
    };
    static void callback(void* self, Uint8* stream, int len);
    void mix(std::int16_t* out, int frames);

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 44100;
    std::map<std::uint64_t, Voice> voices_; // guarded by the SDL audio lock
};

} // namespace app
