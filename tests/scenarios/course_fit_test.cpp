// The course on a 4:3 screen (1024 x 768): a child plays all 24 lessons, and whenever it looks at
// the screen (every step, every round of a game, the map and the lesson-end box) no two things it
// could tap lie on one another, a navigation button included, and no story text reaches beyond
// the screen's sides.
//
// Tappable, as the display tree has it: shown, listening for a press, release, click or touch,
// its pointer on and every container above letting it through, and reached by a tap on some part
// of it that lies on the screen (ScreenFit.h). Overlap: of their screen bounds, by more than half
// a pixel both ways.
//
// To look at the course: PINYIN_FIT_SHOTS=DIR writes a picture of every new screen the child
// sees; PINYIN_FIT_SCREEN=WxH plays the course on another screen (812x375, 1334x750, ...);
// PINYIN_FIT_TRACE=FILE writes the session's trace, one line a line; PINYIN_FIT_NET=MS,BYTES_PER_S
// plays it on the simulated network, where the trace is the same on every run. Two builds whose
// shots and trace are the same byte for byte play the course alike.

#include "CourseSession.h"
#include "ScreenFit.h"

#include "shell/Main.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <tuple>

using namespace scenario;

namespace {

struct FitRun {
    bool played = false;
    std::string childProblems;
    // Overlaps by lesson and step, each pair once with the most it overlapped there.
    std::map<std::string, std::string> overlaps;
    // Story texts beyond a side, by lesson, text and side, with the most they reached beyond it.
    std::map<std::tuple<int, std::string, std::string>, double> storyTexts;
};

ScreenSize screenToPlay()
{
    ScreenSize s{1024, 768};
    if (const char* env = std::getenv("PINYIN_FIT_SCREEN"))
        std::sscanf(env, "%dx%d", &s.width, &s.height);
    return s;
}

rt::NetworkSimulation networkToPlay()
{
    rt::NetworkSimulation net;
    if (const char* env = std::getenv("PINYIN_FIT_NET"))
        std::sscanf(env, "%lf,%lf", &net.latencyMs, &net.bytesPerSecond);
    return net;
}

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Writes a picture of each new screen the child looks at, and of the first rounds of a game.
class ShotTaker {
public:
    explicit ShotTaker(const char* dir) : dir_(dir ? dir : "")
    {
        if (!dir_.empty())
            std::filesystem::create_directories(dir_);
    }

    void look(ChildSenses& senses, int lesson, Seen seen)
    {
        if (dir_.empty())
            return;
        const void* now = senses.board().get();
        if (seen == Seen::Story)
            now = senses.host().main()->fields().obj_DisplayObject.get();
        const bool same = now == last_ && seen == lastSeen_ && lesson == lastLesson_;
        sameScreen_ = same ? sameScreen_ + 1 : 0;
        if (same && !(seen == Seen::Game && sameScreen_ < 3))
            return;
        if (lesson != lastLesson_)
            count_ = 0;
        last_ = now;
        lastSeen_ = seen;
        lastLesson_ = lesson;
        std::string what = seenName(seen);
        std::replace(what.begin(), what.end(), ' ', '-');
        writeShot(senses.host(), dir_ + "/L" + twoDigits(lesson) + "-" + twoDigits(++count_) + "-" + what + ".png");
    }

private:
    std::string dir_;
    const void* last_ = nullptr;
    Seen lastSeen_ = Seen::Nothing;
    int lastLesson_ = -1, count_ = 0, sameScreen_ = 0;
};

// Plays the whole course once, looking at the screen wherever the child does; the tests below
// read the one run.
const FitRun& courseRun()
{
    static const FitRun run = [] {
        FitRun r;
        CourseServer server;
        EXPECT_TRUE(server.ok()) << server.error();
        CourseSession session(server, {}, 1, networkToPlay(), screenToPlay());
        EXPECT_TRUE(session.started()) << session.error();
        if (!session.started())
            return r;
        ScriptedChild& child = session.child();
        ChildSenses& senses = child.senses();
        ShotTaker shots(std::getenv("PINYIN_FIT_SHOTS"));
        child.setLookout([&](Seen seen) {
            const int lesson = child.lesson();
            const std::string step = "lesson " + std::to_string(lesson) + ", " + seenName(seen) + ": ";
            for (const std::string& o : overlapsOf(tappables(senses))) {
                const auto by = o.find(" overlap by ");
                std::string& seenThere = r.overlaps[step + o.substr(0, by)];
                if (seenThere.empty())
                    seenThere = o.substr(by);
            }
            if (seen == Seen::Story)
                for (const TextBeyond& t : storyTextsBeyondSides(senses)) {
                    double& most = r.storyTexts[{lesson, t.text, t.side}];
                    most = std::max(most, t.px);
                }
            shots.look(senses, lesson, seen);
        });

        EXPECT_TRUE(child.signInAsGuest());
        EXPECT_TRUE(child.openLesson(1));
        for (int lesson = 1; lesson <= 24; ++lesson) {
            if (!child.playLesson()) {
                ADD_FAILURE() << "lesson " << lesson << " did not reach its end box";
                break;
            }
            if (lesson < 24) {
                EXPECT_TRUE(child.takeNextLesson()) << lesson;
            }
        }
        EXPECT_TRUE(child.backToMapAtEnd());
        if (const char* file = std::getenv("PINYIN_FIT_TRACE")) {
            std::ofstream out(file, std::ios::binary);
            for (const std::string& line : session.trace())
                out << line << '\n';
        }
        r.childProblems = problemsOf(child);
        r.played = true;
        return r;
    }();
    return run;
}

} // namespace

TEST(CourseFit, NoTwoThingsAChildCanTapLieOnOneAnotherOnA4To3Screen)
{
    const FitRun& run = courseRun();
    ASSERT_TRUE(run.played);
    EXPECT_EQ(run.childProblems, "");
    std::string found;
    for (const auto& [where, how] : run.overlaps)
        found += where + how + "\n";
    EXPECT_EQ(found, "");
}

TEST(CourseFit, NoStoryTextReachesBeyondTheSidesOfA4To3Screen)
{
    const FitRun& run = courseRun();
    ASSERT_TRUE(run.played);
    std::string found;
    for (const auto& [what, px] : run.storyTexts) {
        const auto& [lesson, text, side] = what;
        found += "lesson " + std::to_string(lesson) + ": story text \"" + text + "\" reaches " +
                 std::to_string(std::lround(px)) + " px beyond the " + side + " side\n";
    }
    EXPECT_EQ(found, "");
}
