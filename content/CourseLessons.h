#pragma once
// The 24 lessons of the sample course as data: each lesson's course id, name and course key, the
// letters its stories and letter package show, the frames of each letter in the letter package,
// its writing items (lessons 1 to 15) and its review items (lessons 1 to 15). The package
// builders read this table and nothing else decides what a lesson holds.

#include <string>
#include <vector>

namespace content::course {

struct Segment {
    int first = 1; // frames of the letter clip, from 1, inclusive
    int last = 1;
};

struct WritingItem {
    std::string tag;             // file-name part: "a", "zh", "v" for ü, "tone1"
    std::string glyphs;          // what the board draws, one key per glyph (see CourseGlyphs.h)
    std::string letter;          // the title on the board: "ɑ", "zh", "ü"; empty for a tone mark
    std::vector<int> strokeEnds; // cumulative checkpoint counts, one per stroke
    bool guarded = true;         // has the turn zone
};

struct ReviewItem {
    std::string clip;  // "mc_a1", "mc_1"
    std::string label; // the letter it shows
    std::string voice; // the sound that speaks it
};

struct Lesson {
    int number = 0;
    std::string id;   // course id of the content paths
    std::string name; // "第7课"
    std::string key;  // course key, the games' GameResult name
    std::vector<std::string> letters;
    std::vector<Segment> segments; // one per letter
    std::vector<WritingItem> writing;
    std::vector<ReviewItem> review;

    // The folder of the lesson's packages under the content folder.
    std::string folder() const { return "mc" + std::to_string(number); }
    // The recognition panel shows a tile for each letter of these lessons; in the others
    // (lesson 3, lessons 16 to 24) it shows none, and the letter package lists the letters.
    bool panelTiles() const { return number != 3 && number <= 15; }
};

// Lessons 1 to 24, in order.
const std::vector<Lesson>& lessons();
const Lesson& lesson(int number);

// Frames of one letter in the letter package of a lesson without a table of its own: time to say
// it twice with its word.
inline constexpr int kPlainSegmentFrames = 9 * 24;

} // namespace content::course
