// The fault table: every kind of server fault at every step of a lesson. For each cell the app
// must not crash (the sanitizers watch it), must go on or stop where that step's behaviour says,
// must say why in its debug log, must stay usable (a lesson that stopped still shows the return
// button, which leads back to the map; the map's menu opens; a lesson opens again from the map,
// the next one after a whole lesson; the login can be tried again), and must store at most one
// study record per game. One test per step, so ctest runs the steps side by side; the kinds run
// one after another. A hang is a server that takes the request and answers long after the app's
// network time-out: the app gives up, and it must fail like any other fault.

#include "LessonWalk.h"
#include "ScenarioSupport.h"

#include "devserver/ChildServer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

using namespace scenario;

namespace {

// What the app does with a fault at a step, by the step's behaviour.
enum class Then {
    Stops,     // nothing the step would start by itself follows
    GoesOn,    // the lesson goes on: what failed is not read (the study record) or not needed
    Relogin,   // the login stays; a second try signs in
    NoEditor,  // the profile editor keeps its art: its save sends nothing
    SaveStays, // the panel stays open when the save does not complete
};

struct Step {
    const char* name;
    std::string fault; // PATH[@N] of the --fault
    std::string never; // a request that must not go out when the step stops
    Then then;
    bool logs = true; // the step writes a debug line when it stops
    std::string says; // what that line holds; empty: the call's path
};

const std::vector<Step>& steps()
{
    static const std::vector<Step> all = {
        {"landing", "/api/system/appUser/add@1", "/api/system/yinCourse/list", Then::Relogin, true,
         "GameWeChat: the registration|landing: the answer"},
        {"course_list", "/api/system/yinCourse/list@1", "/api/system/story/list/1/1", Then::Stops},
        {"story1_lookup", "/api/system/story/list/1/1", "/content/mc1/story1.zip", Then::Stops},
        {"story1_package", "/content/mc1/story1.zip", "/api/system/letter/list/1", Then::Stops},
        {"letter_lookup", "/api/system/letter/list/1", "/content/mc1/letter.zip", Then::Stops},
        // A failed activity package writes no debug line.
        // The story's buttons stay, but continue waits for the letter the story's end asked for.
        {"letter_package", "/content/mc1/letter.zip", "/api/system/write/list/1", Then::Stops, false},
        {"writing_list", "/api/system/write/list/1", "/content/mc1/write_a.zip", Then::Stops},
        {"writing_package", "/content/mc1/write_a.zip", "/content/mc1/write_o.zip", Then::Stops, false},
        {"review", "/api/system/vokt/list/1/2", "/content/mc1/review.zip", Then::Stops},
        {"story2", "/api/system/story/list/1/2", "/content/mc1/story2.zip", Then::Stops},
        {"game1_lookup", "/api/system/vokt/list/1/3", "/content/mc1/game1.zip", Then::Stops},
        {"game1_package", "/content/mc1/game1.zip", "/api/system/studyRecord/add", Then::Stops, false},
        {"study_record1", "/api/system/studyRecord/add@1", "", Then::GoesOn},
        {"story3", "/api/system/story/list/1/3", "/content/mc1/story3.zip", Then::Stops},
        {"game2", "/api/system/vokt/list/1/4", "/content/mc1/game2.zip", Then::Stops},
        {"study_record2", "/api/system/studyRecord/add@2", "", Then::GoesOn},
        {"profile_read", "/api/system/userInfo/queryUserInfo", "//api/system/userInfo/edit", Then::NoEditor, true,
         "McUserSettings: the profile answer|McUserSettings: ioError"},
        {"profile_save", "//api/system/userInfo/edit@1", "", Then::SaveStays, true, "McUserSettings: ioError"},
    };
    return all;
}

const std::vector<std::string> kKinds = {"500",      "500-empty", "close-unread", "close",        "empty",
                                         "not-json", "shape",     "shape=null",   "shape=hollow", "deep",
                                         "truncate", "delay=200", "hang"};

// The hang: the app waits 1 s for a byte, the server answers 3 s late, to a closed connection.
constexpr double kHangTimeoutMs = 1000;
const std::string kHangTimedOut = "timed out: no answer within 1 s";
const std::string kHangFault = "delay=3000";

bool hangs(const std::string& kind) { return kind == "hang"; }
std::string faultOf(const std::string& kind) { return hangs(kind) ? kHangFault : kind; }
bool isDelay(const std::string& kind) { return kind.rfind("delay", 0) == 0; }
// Kinds whose answer is a JSON value the app reads (the others fail on the way or are no JSON).
bool readsAsJson(const std::string& kind) { return kind == "500" || kind.rfind("shape", 0) == 0; }
// Kinds after which the request completed with some answer (a closed or cut connection did not).
bool completes(const std::string& kind)
{
    return kind != "close-unread" && kind != "close" && kind != "truncate" && !hangs(kind);
}

std::string pathOf(const Step& step)
{
    return step.fault.substr(0, step.fault.rfind('@') == std::string::npos ? step.fault.size() : step.fault.rfind('@'));
}

// Study records stored for the guest, by mode ("1", "2").
std::map<std::string, int> records(const std::string& db)
{
    std::map<std::string, int> byMode;
    sqlite3* handle = nullptr;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            handle, "SELECT mode FROM study_records",
            [](void* acc, int, char** values, char**) {
                ++(*static_cast<std::map<std::string, int>*>(acc))[values[0] ? values[0] : ""];
                return 0;
            },
            &byMode, nullptr);
    }
    sqlite3_close(handle);
    return byMode;
}

// How many requests for that path went out (the path as it follows the host of its address).
std::size_t sentCount(const LessonWalk& walk, const std::string& path)
{
    std::size_t count = 0;
    for (const auto& line : walk.lines("http: ")) {
        std::istringstream words(line);
        std::string http, method, url;
        words >> http >> method >> url;
        const auto scheme = url.find("://");
        const auto at = scheme == std::string::npos ? std::string::npos : url.find('/', scheme + 3);
        if (at != std::string::npos && url.substr(at) == path)
            ++count;
    }
    return count;
}

bool sent(const LessonWalk& walk, const std::string& path) { return sentCount(walk, path) > 0; }

// A debug line that says why: one holding any of the '|'-separated texts, or, for a path, one that
// names it and says more than that it was sent; and `also`, when given.
bool explained(const LessonWalk& walk, const std::string& says, const std::string& also = "")
{
    std::vector<std::string> texts;
    for (std::size_t from = 0;;) {
        const auto bar = says.find('|', from);
        texts.push_back(says.substr(from, bar == std::string::npos ? std::string::npos : bar - from));
        if (bar == std::string::npos)
            break;
        from = bar + 1;
    }
    for (const auto& line : walk.lines("log: ")) {
        if (line.find(also) == std::string::npos)
            continue;
        for (const auto& text : texts) {
            const auto at = line.find(text);
            if (at != std::string::npos && (text[0] != '/' || at + text.size() < line.size()))
                return true;
        }
    }
    return false;
}

// The answers the server wrote to requests for that path: its log's request lines
// ("ADDRESS METHOD PATH STATUS ..." after the time), late ones to a closed connection included.
std::size_t answeredCount(const std::string& log, const std::string& path)
{
    std::ifstream in(log);
    std::size_t count = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string stamp, from, method, target;
        words >> stamp >> from >> method >> target;
        if (from != "devserver:" && target == path)
            ++count;
    }
    return count;
}

// Waits until the server has answered that many requests for the path. Its delay is real time,
// not the app's virtual time, so the wait is too.
bool answered(const std::string& log, const std::string& path, std::size_t count)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (answeredCount(log, path) < count) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::string logTail(const LessonWalk& walk)
{
    const auto log = walk.lines("log: ");
    std::string text;
    for (std::size_t i = log.size() > 12 ? log.size() - 12 : 0; i < log.size(); ++i)
        text += log[i] + "\n";
    return text;
}

// Whether the fault spoils lesson 1's first story, its lookup or its package, every time.
bool spoilsFirstStory(const Step& step, const std::string& kind)
{
    return !isDelay(kind) &&
           (pathOf(step) == "/api/system/story/list/1/1" || pathOf(step) == "/content/mc1/story1.zip");
}

// Back on the map its lesson buttons work: a tap opens lesson 1 again (or, after the whole lesson,
// lesson 2): its story request goes out once and the lesson shows its story with both buttons, or,
// when the fault spoils that story, the return button alone.
std::string opensAgain(LessonWalk& walk, const Step& step, const std::string& kind, bool lessonDone)
{
    const std::string lesson = lessonDone ? "2" : "1";
    const std::string story = "/api/system/story/list/" + lesson + "/1";
    const auto before = sentCount(walk, story);
    walk.play("tapname a" + lesson + "\nwait 1500\n");
    const auto more = sentCount(walk, story) - before;
    if (more != 1)
        return "a tap on lesson " + lesson + " sends its story request " + std::to_string(more) + " times";
    if (!walk.shown("btn_return"))
        return "lesson " + lesson + " opens with no return button";
    if (!lessonDone && spoilsFirstStory(step, kind))
        return walk.shown("btn_continue") ? "lesson 1 shows continue though its story never came" : "";
    return walk.shown("btn_continue") ? "" : "lesson " + lesson + " opens without its story";
}

// The app answers after the walk: from a lesson, the return button leads back to the map; on the
// map, the menu opens and a lesson opens again. A lesson that stopped always shows the return
// button, above whatever its step left (the loading overlay of a package that never came).
std::string usable(LessonWalk& walk, const Step& step, const std::string& kind, bool lessonDone)
{
    if (walk.shown("btn_return")) {
        walk.play("tapname btn_return\nwait 300\n");
        if (!walk.shown("mc_win.Exitpromptbox"))
            return "the return button opens no exit prompt";
        walk.play("tapname mc_win.Exitpromptbox.btn2\nwait 1500\n");
        if (walk.shown("btn_return"))
            return "leaving the lesson keeps the return button";
    }
    if (walk.shown("mc_update") || walk.shown("btn_register"))
        return ""; // the update prompt, or the login the landing step checks
    if (walk.shown("btn_mc_tempo"))
        return "the loading overlay stays with no way back";
    if ((walk.shownAnywhere("Message") || walk.shownAnywhere("User_Settings")) && !walk.closePanel())
        return "the settings panel does not close";
    walk.play("tapname btn_2\nwait 500\n");
    if (!walk.shownAnywhere("User_Settings"))
        return "the menu does not open the settings panel";
    if (!walk.closePanel())
        return "the settings panel does not close";
    return opensAgain(walk, step, kind, lessonDone);
}

void PrintTo(const Step& step, std::ostream* os) { *os << step.name; }

class FaultTable : public ::testing::TestWithParam<Step> {};

TEST_P(FaultTable, EveryKindAtThisStep)
{
    const Step& step = GetParam();
    std::size_t sentWhenClosed = 0;
    for (const std::string& kind : kKinds) {
        SCOPED_TRACE(std::string(step.name) + " x " + kind);
        TempDir temp;
        devserver::ChildServer server;
        ASSERT_TRUE(server.start(serverArgs(temp.path(), {"--fault", faultOf(kind) + ":" + step.fault})))
            << server.error();
        LessonWalk walk(server.address(), temp.path(),
                        hangs(kind) ? std::optional<double>(kHangTimeoutMs) : std::nullopt);
        ASSERT_TRUE(walk.started()) << walk.error();
        const std::string reached = walk.walk();
        const bool goesOn = isDelay(kind) || step.then == Then::GoesOn ||
                            (step.then == Then::SaveStays && completes(kind));
        const std::string serverLog = temp.path() + "/server.log";
        const bool recordStep = step.fault.find("/studyRecord/") != std::string::npos;

        // Its debug line; a hang's names the time-out.
        const std::string timedOut = hangs(kind) ? kHangTimedOut : "";
        if (!goesOn && step.logs) {
            EXPECT_TRUE(explained(walk, step.says.empty() ? pathOf(step) : step.says, timedOut))
                << "no debug line names " << pathOf(step) << " " << timedOut << ":\n"
                << logTail(walk);
        }
        // A hang ends in one time-out and is sent as often as the request of a closed connection
        // (the kinds run in order, "close" first): nothing retries it. The child goes on only once
        // the server has written its late answer, so what follows meets a server that has.
        const auto sentInWalk = sentCount(walk, pathOf(step));
        if (kind == "close")
            sentWhenClosed = sentInWalk;
        if (hangs(kind)) {
            const auto log = walk.lines("log: ");
            const auto timeOuts = std::count_if(log.begin(), log.end(),
                                                [&](const auto& line) { return contains(line, timedOut); });
            EXPECT_EQ(timeOuts, 1) << logTail(walk);
            EXPECT_EQ(sentInWalk, sentWhenClosed) << "reached " << reached;
            EXPECT_TRUE(answered(serverLog, pathOf(step), sentInWalk)) << "the server never answered";
        }

        // Where it went on or stopped.
        if (goesOn) {
            EXPECT_EQ(reached, "saved") << logTail(walk);
        } else if (!step.never.empty()) {
            EXPECT_FALSE(sent(walk, step.never)) << "reached " << reached;
        }
        if (!goesOn && step.then == Then::Relogin) {
            if (readsAsJson(kind)) {
                // An answer that names no version asks for the update.
                EXPECT_TRUE(walk.shown("mc_update"));
            } else {
                EXPECT_EQ(reached, "");
                walk.play("tapname btn_register.btn_tourist\nwait 3000\n");
                EXPECT_TRUE(walk.shown("a1") && !walk.shown("btn_register")) << "a second try does not sign in";
            }
        }
        if (!goesOn && step.then == Then::NoEditor) {
            EXPECT_EQ(reached, "profile");
        }
        if (!goesOn && step.then == Then::SaveStays) {
            EXPECT_EQ(reached, "profile");
        }

        // Still usable. A lesson played to its end (the study record cells) opens the next one.
        const bool lessonDone = reached == "settings" || reached == "profile" || reached == "saved";
        if (step.then == Then::GoesOn) {
            EXPECT_TRUE(lessonDone) << "reached " << reached;
        }
        EXPECT_EQ(usable(walk, step, kind, lessonDone), "") << "reached " << reached;

        // At most one study record per game; none for a record the server refused (a hung one
        // is stored: the server answers it late). No request reached the server twice.
        server.stop();
        if (hangs(kind)) {
            EXPECT_EQ(answeredCount(serverLog, pathOf(step)), sentCount(walk, pathOf(step)));
        }
        const auto stored = records(temp.path() + "/dev.sqlite");
        for (const auto& [mode, count] : stored) {
            EXPECT_LE(count, 1) << "mode " << mode;
        }
        if (recordStep) {
            // One debug line per record: what came back, or the error.
            EXPECT_EQ(walk.lines("log: study record: ").size(), 2u) << logTail(walk);
            const std::string faulted = step.name == std::string("study_record1") ? "1" : "2";
            const int expected = isDelay(kind) || (kind != "500" && kind != "500-empty" && kind != "close-unread");
            EXPECT_EQ(stored.count(faulted) ? stored.at(faulted) : 0, expected) << "records of game " << faulted;
        }
        if (reached == "saved" && !recordStep) {
            EXPECT_EQ(stored.size(), 2u);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lesson, FaultTable, ::testing::ValuesIn(steps()),
                         [](const ::testing::TestParamInfo<Step>& row) { return std::string(row.param.name); });

} // namespace
