#pragma once
// The builders of the lesson packages, one per kind. Each makes the package in the package format
// with the named children the lesson player and the lesson's activity drive:
//
// - a story: root "Story" with the animation mc_wo (the story told, its voices on the timeline,
//   at most kStoryFrames frames) and the clip mc, which the player keeps hidden;
// - the letter package: root "Letters" with mc_wo, which plays on its own and shows and says
//   letter k on the frames of segment k, drawing nothing over the recognition panel's tiles;
// - a writing board: write with the demonstration write_a, which says what it writes,
//   mc_strokes with the guides a_jia_<k>, the checkpoint layer C_0 (mc0...), the marker layer C
//   and, where the item has one, the turn zone turn_B; and the backdrop map;
// - the review board: the item clips, solidify_text, btn_xians, btn_schedule, btn_read,
//   btn_recur, map, and the lesson's voices;
// - a game board: the tiles, targets, figures, replay button, round text and art of its game
//   (CourseGames.h), with its intro and prompts.
//
// All art is laid out for a 1334 x 750 screen; the lesson player places the named children.

#include "CourseGames.h"
#include "CourseLessons.h"
#include "PackageBuilder.h"

namespace content::course {

inline constexpr double kFrameRate = 24;
// A story plays on every entry of its lesson: it is told in well under 20 seconds.
inline constexpr int kStoryFrames = 19 * 24;

class CourseStories {
public:
    // type: 1, 2 or 3.
    static PackageBuilder make(const Lesson& lesson, int type);
};

class CourseLetters {
public:
    static PackageBuilder make(const Lesson& lesson);
    // Where the panel has tiles, nothing of the package is drawn below this line.
    static constexpr double kTileAreaTop = 576;
};

class CourseWriting {
public:
    static PackageBuilder make(const Lesson& lesson, const WritingItem& item);
};

class CourseReview {
public:
    static PackageBuilder make(const Lesson& lesson);
};

class CourseGames {
public:
    static PackageBuilder make(const GameInfo& game);
};

} // namespace content::course
