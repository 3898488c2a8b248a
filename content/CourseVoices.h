#pragma once
// The voices of the sample course: every sound a lesson package holds is speech, read by
// espeak-ng from pinyin with tone numbers. A letter or syllable voice says it with the tone its
// tile shows ("b" is read "bō", as children learn the initials); a game prompt says in short
// Chinese what to find or where to drag, naming the letter; an intro says what the game is; the
// stories, the letter package and the writing boards speak too (CourseNarration.h). A syllable of
// the second to fourth tone is said on its own with its pitch bent (PitchBend.h), so that the
// tones sound as far apart as a teacher says them.
//
// A name stands for one sound in the whole course: the app's library keeps the first sound of
// a name, so a voice that a lesson's review and its games share (lessons 2 and 5 to 15) is the
// letter alone, the same in every package; the intro of those games tells the child to tap the
// letter it hears. Chinese is given as pinyin too, since Debian's Mandarin dictionary for
// espeak-ng reads many everyday characters letter by letter.

#include "PackageBuilder.h"

#include "runtime/scene/Sound.h"

#include <string>
#include <vector>

namespace content::course {

struct Voice {
    std::string name;
    std::string heard;  // what the child hears, as written: "找一找，b"
    std::string pinyin; // what espeak-ng reads: syllables with tone numbers, "zhao3 yi5 zhao3, bo1"
};

// The espeak-ng voice that reads the course's pinyin.
inline constexpr const char* kPinyinVoice = "cmn-latn-pinyin";

// How a letter or syllable of lesson `lesson` is read, as pinyin with a tone number: an initial
// by its name ("b" -> "bo1"), anything else with the tone of its mark; without a mark the first
// tone, except from lesson 20 on, where an unmarked syllable stands beside its toned forms and is
// read in the neutral tone ("ye" -> "ye5", apart from "yē").
std::string readingOf(const std::string& label, int lesson);

// Every voice of the course, in lesson order; a name that two parts of the course would give
// different texts is a fault of the generator and throws.
const std::vector<Voice>& courseVoices();
// Throws std::out_of_range for a name the course has no voice of.
const Voice& voiceNamed(const std::string& name);

// Syllables of a pinyin text: its tone numbers.
int syllablesOf(const std::string& pinyin);

// The voice's samples (made once per run): the parts between its commas that are one syllable
// of the second to fourth tone said alone and bent, the parts joined by a comma's pause.
rt::PcmData speech(const Voice& voice);

// Frames a sound lasts at `frameRate`, counting a frame begun.
int framesOf(const rt::PcmData& pcm, double frameRate);

// Adds the named voice to the package unless it already holds one of that name (two steps of a
// lesson may speak the same letter under one name).
void addVoice(PackageBuilder& b, const std::string& name);

} // namespace content::course
