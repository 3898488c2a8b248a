#pragma once
// The voices of the sample course: the letters and syllables that the games and the reviews
// speak, and the games' intros. They are generated tones of fixed lengths, never a synthesiser's
// output, so every timing that depends on a sound's end is the same on every machine. A voice
// follows the tone of its syllable (level, rising, dipping, falling), so the course still sounds
// like pinyin, and its pitch is fixed by its text, so two voices of one lesson differ.

#include "PackageBuilder.h"

#include "runtime/Sound.h"

#include <string>

namespace content::course {

// Lengths of the generated sounds. Shorter than the review's 2000 ms beat, so a voice always
// ends before the next item is shown.
inline constexpr double kVoiceMs = 800;
inline constexpr double kIntroMs = 1500;
inline constexpr int kSampleRate = 22050;

// The tone (1 to 4) of the first tone-marked vowel or tone mark of a text; 0 when it has none.
int toneOf(const std::string& text);

// A voice of kVoiceMs for a letter or syllable, its pitch contour by its tone.
rt::PcmData voice(const std::string& text);
// A game's intro of kIntroMs: three short rising notes, pitched by the lesson and game.
rt::PcmData intro(int lesson, int game);

// Adds a sound symbol to the package unless it already holds one of that name (two steps of a
// lesson may speak the same letter under one name).
void addVoice(PackageBuilder& b, const std::string& name, const std::string& text);
void addIntro(PackageBuilder& b, const std::string& name, int lesson, int game);

} // namespace content::course
