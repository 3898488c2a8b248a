// The whole course as a child plays it without a fault: a guest goes through all 24 lessons in
// one app, lesson after lesson by the lesson-end box's next lesson, and every game earns three
// stars. The server then holds the course as done, the display tree does not grow from lesson
// to lesson, and the same seed plays the same session again.

#include "CourseSession.h"

#include "CourseLessons.h"

#include "runtime/scene/DisplayObject.h"
#include "shell/Main.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace scenario;

namespace {

struct CourseRun {
    // Display objects alive on the map at rest, after lessons 2, 4, ... 24: every lesson's
    // teardown has run by then (the odd lessons' by next lesson, the even ones' by the way back).
    std::vector<std::size_t> liveOnTheMap;
    double virtualMs = 0;
};

// Signs in, opens lesson 1 and plays every lesson to its end box; after an odd lesson the child
// takes the next lesson, after an even one it goes back to the map and opens the next from there.
CourseRun playWholeCourse(CourseSession& session)
{
    CourseRun run;
    ScriptedChild& child = session.child();
    EXPECT_TRUE(child.signInAsGuest());
    EXPECT_TRUE(child.openLesson(1));
    for (int lesson = 1; lesson <= 24; ++lesson) {
        EXPECT_EQ(child.lesson(), lesson);
        if (!child.playLesson()) {
            ADD_FAILURE() << "lesson " << lesson << " did not reach its end box";
            break;
        }
        if (lesson % 2 == 1) {
            EXPECT_TRUE(child.takeNextLesson()) << lesson;
            continue;
        }
        EXPECT_TRUE(child.backToMapAtEnd());
        run.liveOnTheMap.push_back(rt::DisplayObject::liveCount());
        if (lesson < 24) {
            EXPECT_TRUE(child.openLesson(lesson + 1)) << lesson + 1;
        }
    }
    run.virtualMs = session.host().runtime().now();
    return run;
}

} // namespace

TEST(CourseRun, AChildPlaysAllTwentyFourLessonsWithoutAFault)
{
    CourseServer server;
    ASSERT_TRUE(server.ok()) << server.error();
    CourseRun run;
    {
        CourseSession session(server);
        ASSERT_TRUE(session.started()) << session.error();
        run = playWholeCourse(session);
        EXPECT_EQ(problemsOf(session.child()), "");
        std::cout << "[ course ] " << run.virtualMs / 1000 << " s of virtual time\n";

        // One study record per game, in lesson order, each with its lesson's key and three stars.
        const auto records = session.studyRecords();
        ASSERT_EQ(records.size(), 48u);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const int lesson = static_cast<int>(i / 2) + 1;
            SCOPED_TRACE("lesson " + std::to_string(lesson) + ", record " + std::to_string(i));
            EXPECT_EQ(records[i].at("courseId"), courseKeyOf(lesson));
            EXPECT_EQ(records[i].at("mode"), i % 2 == 0 ? "1" : "2");
            EXPECT_EQ(records[i].at("num"), "3");
            EXPECT_EQ(records[i].at("type"), "0");
        }
        const auto& stars = session.child().stars();
        ASSERT_EQ(stars.size(), 48u);
        EXPECT_TRUE(std::all_of(stars.begin(), stars.end(), [](const StarsSeen& s) { return s.stars == 3; }));

        // Each tapped recognition tile lit, one per letter of the lesson, in the lessons whose
        // panel has letters of its own; elsewhere the tiles do not answer.
        const auto& tiles = session.child().recognition();
        ASSERT_EQ(tiles.size(), 24u);
        for (const TilesSeen& t : tiles) {
            const bool ownLetters = t.lesson != 3 && t.lesson <= 15;
            const int letters = static_cast<int>(content::course::lesson(t.lesson).letters.size());
            EXPECT_EQ(t.lit, ownLetters ? letters : 0) << "lesson " << t.lesson;
            if (ownLetters) {
                EXPECT_EQ(t.shown, letters) << "lesson " << t.lesson;
            }
        }

        // The map at rest holds as many display objects after the last lessons as after the first.
        ASSERT_EQ(run.liveOnTheMap.size(), 12u);
        for (std::size_t i = 1; i < run.liveOnTheMap.size(); ++i)
            EXPECT_EQ(run.liveOnTheMap[i], run.liveOnTheMap[0]) << "after lesson " << 2 * i + 2;
    }

    // A new login of the same guest: the server's record says the course is done, and the map
    // lights no lesson.
    CourseSession again(server);
    ASSERT_TRUE(again.started()) << again.error();
    ASSERT_TRUE(again.child().signInAsGuest());
    EXPECT_EQ(again.host().main()->fields().lastRecord_courseId.value_or(""), "25");
    for (int lesson = 1; lesson <= 24; ++lesson)
        EXPECT_FALSE(again.child().senses().shown("a" + std::to_string(lesson) + ".mc_aureole")) << lesson;
}

// Under a simulated network every answer and every piece of a download arrives at a virtual
// time set by its size, so two sessions with one seed leave the same trace, line for line, and
// the child hears the same sounds at the same times.
TEST(CourseRun, TheSameSeedPlaysTheSameSession)
{
    std::vector<std::string> traces[2];
    for (auto& trace : traces) {
        CourseServer server;
        ASSERT_TRUE(server.ok()) << server.error();
        CourseSession session(server, {}, 7, rt::NetworkSimulation{40, 200000});
        ASSERT_TRUE(session.started()) << session.error();
        playWholeCourse(session);
        EXPECT_EQ(problemsOf(session.child()), "");
        EXPECT_EQ(session.studyRecords().size(), 48u);
        trace = session.trace();
        for (const auto& h : session.child().senses().heard())
            trace.push_back("heard " + h.name + " at " + std::to_string(h.at) + " to " + std::to_string(h.endedAt));
    }
    ASSERT_GT(traces[0].size(), 1000u);
    EXPECT_EQ(traces[0].size(), traces[1].size());
    const auto diff = std::mismatch(traces[0].begin(), traces[0].end(), traces[1].begin(), traces[1].end());
    if (diff.first != traces[0].end() || diff.second != traces[1].end())
        ADD_FAILURE() << "the runs part at line " << diff.first - traces[0].begin() + 1 << ":\n"
                      << (diff.first != traces[0].end() ? *diff.first : "(end)") << "\n"
                      << (diff.second != traces[1].end() ? *diff.second : "(end)");
}
