#pragma once
// What the course says beside its games and reviews: the stories' narration, the letter
// package's words for each letter, and the writing board's "写一写". Every text is a Voice of
// the course (CourseVoices.h), read by espeak-ng from its pinyin.
//
// A letter is taught with a word children know that holds it ("b，爸爸"); the words stand in a
// table beside the lessons' letters, in the same order.

#include "CourseLessons.h"
#include "CourseVoices.h"

#include <string>
#include <vector>

namespace content::course {

// One phrase of a story: its voice, and the letter of the lesson whose bubble appears as the
// phrase begins (-1: none).
struct Phrase {
    Voice voice;
    int letter = -1;
};

// The story of type 1 to 3 of a lesson, phrase by phrase:
// 1: the lesson's number, each letter with its word, and "跟我读一读吧";
// 2: "小鸡考考你", each letter on its own, and an invitation to the game;
// 3: praise, each word and then its letter, and "再玩一次吧".
// A lesson of eight letters says in story 1 the letters alone, in story 3 the words alone.
std::vector<Phrase> storyScript(const Lesson& lesson, int type);

// What the letter package says while letter k's card shows: the letter, its word, the letter.
Voice letterVoice(const Lesson& lesson, std::size_t k);

// What the writing board's demonstration says: "写一写", and the letter (or the tone) written.
Voice writingVoice(const Lesson& lesson, const WritingItem& item);

// The word that teaches letter k of a lesson, as heard and as pinyin.
struct Word {
    std::string heard;
    std::string pinyin;
};
const Word& wordOf(const Lesson& lesson, std::size_t k);

} // namespace content::course
