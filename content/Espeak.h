#pragma once
// Speech for the sample course, made by the espeak-ng program (Debian package espeak-ng) at build
// time. The program is started without a shell, its arguments a list, and its WAV output read
// from a pipe; a missing program, a failed run or output that is not speech stops the build with
// one line that says which. The same espeak-ng gives the same samples on every run, and the
// samples are only trimmed and levelled here, so a voice's bytes never change between runs.
//
// Voices are cached for the run: a text that several packages speak is made once, also when
// the packages are made on several threads at once.

#include "runtime/scene/Sound.h"

#include <string>
#include <vector>

namespace content {

class Espeak {
public:
    // `program` is looked up on PATH; tests give a name that is not there.
    explicit Espeak(std::string program = "espeak-ng") : program_(std::move(program)) {}

    // Mono 16-bit samples of `text` read by espeak-ng voice `voice` ("cmn-latn-pinyin") at
    // `speed` words a minute, with the silence around the speech trimmed. Throws
    // std::runtime_error naming the program and why.
    rt::PcmData speak(const std::string& voice, const std::string& text, int speed) const;

    // The same through a cache shared by the whole run (the course's one speaker).
    static rt::PcmData cached(const std::string& voice, const std::string& text, int speed);

    // The arguments of one run, without the program's name.
    static std::vector<std::string> arguments(const std::string& voice, const std::string& text, int speed);

    // The rate of the voices: wide-band speech, which keeps the hiss of s, sh and x apart
    // (espeak-ng itself speaks at 22050 Hz).
    static constexpr int kSampleRate = 16000;

private:
    std::vector<std::uint8_t> run(const std::vector<std::string>& args) const;

    std::string program_;
};

// The samples of a WAV file as espeak-ng writes it to a pipe (its sizes left open); throws
// std::runtime_error when it is not 16-bit mono PCM.
rt::PcmData pcmOfWav(const std::vector<std::uint8_t>& wav);

// The speech without the near-silence before and after it, with a short fade at each end, and
// levelled so that every voice of the course peaks alike.
rt::PcmData trimmedAndLevelled(rt::PcmData pcm);

// The samples at another rate (a windowed-sinc filter that also removes what the new rate cannot
// hold). Rates whose ratio reduces to large numbers are refused with std::invalid_argument.
rt::PcmData resampled(const rt::PcmData& pcm, int rate);

} // namespace content
