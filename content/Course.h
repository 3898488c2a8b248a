#pragma once
// The sample course: every content package of the 24 lessons and the development server's
// course.json that names them. Files come in a fixed order with fixed contents, so two runs
// write the same bytes.
//
// Layout under the content folder, per lesson L:
//   mcL/story1.zip, story2.zip, story3.zip   the three stories
//   mcL/letter.zip                            the letter package
//   mcL/write_<item>.zip                      one per writing item (lessons 1 to 15)
//   mcL/review.zip                            the review (lessons 1 to 15)
//   mcL/game1.zip, game2.zip                  the two games

#include "CourseLessons.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace content::course {

// One package of the course and how to make it. Jobs share nothing, so they may run at once.
struct CourseJob {
    std::string path; // relative to the content folder, '/'-separated
    std::function<std::vector<std::uint8_t>()> make;
};

class Course {
public:
    static std::string storyFile(const Lesson& l, int type);
    static std::string letterFile(const Lesson& l);
    static std::string writingFile(const Lesson& l, const WritingItem& item);
    static std::string reviewFile(const Lesson& l);
    static std::string gameFile(const Lesson& l, int game);

    // Every package of the course, lesson by lesson.
    static std::vector<CourseJob> jobs();
    // course.json for the development server (docs/course-format.md).
    static std::string courseJson();
};

} // namespace content::course
