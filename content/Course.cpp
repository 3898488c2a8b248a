/*
 * Names the archives of each lesson, lists the jobs that make them and writes the JSON index of
 * the course. The jobs and the index take their paths from the same small functions, so a renamed
 * file changes in both. Listing the jobs builds no archive; that happens when a job's function is
 * called.
 */
#include "Course.h"

#include "CoursePackages.h"

#include <nlohmann/json.hpp>

namespace content::course {

std::string Course::storyFile(const Lesson& l, int type)
{
    return l.folder() + "/story" + std::to_string(type) + ".zip";
}

std::string Course::letterFile(const Lesson& l) { return l.folder() + "/letter.zip"; }

// The tag has to be unique within a lesson, or two jobs would share a path.
std::string Course::writingFile(const Lesson& l, const WritingItem& item)
{
    return l.folder() + "/write_" + item.tag + ".zip";
}

std::string Course::reviewFile(const Lesson& l) { return l.folder() + "/review.zip"; }

std::string Course::gameFile(const Lesson& l, int game) { return l.folder() + "/game" + std::to_string(game) + ".zip"; }

std::vector<CourseJob> Course::jobs()
{
    std::vector<CourseJob> out;
    // The jobs keep references to the lessons and writing items, so that data must outlive them.
    // The loop counters are captured by value because they are gone when a job runs.
    for (const Lesson& l : lessons()) {
        for (int type = 1; type <= 3; ++type)
            out.push_back({storyFile(l, type), [&l, type] { return CourseStories::make(l, type).archive(); }});
        out.push_back({letterFile(l), [&l] { return CourseLetters::make(l).archive(); }});
        for (const WritingItem& item : l.writing)
            out.push_back({writingFile(l, item), [&l, &item] { return CourseWriting::make(l, item).archive(); }});
        // A lesson without a review gets no job here and a null in the index; keep both tests
        // alike.
        if (!l.review.empty())
            out.push_back({reviewFile(l), [&l] { return CourseReview::make(l).archive(); }});
        for (int game = 1; game <= 2; ++game)
            out.push_back(
                {gameFile(l, game), [&l, game] { return CourseGames::make(gameOf(l.number, game)).archive(); }});
    }
    return out;
}

std::string Course::courseJson()
{
    using Json = nlohmann::ordered_json;
    Json list = Json::array();
    for (const Lesson& l : lessons()) {
        Json writing = Json::array();
        for (const WritingItem& item : l.writing)
            writing.push_back(writingFile(l, item));
        list.push_back(Json{
            {"lesson", l.number},
            {"id", l.id},
            {"name", l.name},
            {"key", l.key},
            {"stories", Json::array({storyFile(l, 1), storyFile(l, 2), storyFile(l, 3)})},
            {"letter", letterFile(l)},
            {"writing", writing},
            {"review", l.review.empty() ? Json(nullptr) : Json(reviewFile(l))},
            {"game1", gameFile(l, 1)},
            {"game2", gameFile(l, 2)},
        });
    }
    // The ordered JSON type keeps the keys as inserted. The dump throws if a text is not valid
    // UTF-8.
    return Json{{"format", 1}, {"lessons", list}}.dump(2) + "\n";
}

} // namespace content::course
