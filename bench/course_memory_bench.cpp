// The whole course in the headless runner, as a tester would run it: the scripted child of the
// scenario tests plays all 24 lessons once in this process and its inputs are written as a runner
// script; each iteration then plays that script in the pinyin-headless program of this build
// against a development server with a fresh database. Reported: the runner's wall time, its peak
// resident memory (peak_MiB, from the kernel's account of the finished process), the study
// records it sent (48 when the replay went as recorded) and the virtual time the session covers.
// Build with CMAKE_BUILD_TYPE=Release for the figures of the shipped runner.

#include "scenarios/CourseSession.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace scenario;

struct Recorded {
    std::vector<std::string> script;
    double virtualMs = 0;
    std::size_t records = 0;
    std::string error;
};

// The child's session over the whole course, as runner lines.
Recorded recordCourse()
{
    Recorded r;
    CourseServer server;
    if (!server.ok()) {
        r.error = server.error();
        return r;
    }
    CourseSession session(server);
    if (!session.started()) {
        r.error = session.error();
        return r;
    }
    ScriptedChild& child = session.child();
    child.senses().recordScript(&r.script);
    bool ok = child.signInAsGuest() && child.openLesson(1);
    for (int lesson = 1; ok && lesson <= 24; ++lesson)
        ok = child.playLesson() && (lesson < 24 ? child.takeNextLesson() : child.backToMapAtEnd());
    child.senses().recordScript(nullptr);
    r.script.push_back("wait 2000");
    r.virtualMs = session.host().runtime().now() + 2000;
    r.records = session.studyRecords().size();
    if (!ok || !child.problems().empty())
        r.error = "the scripted child did not finish the course" +
                  (child.problems().empty() ? std::string() : ": " + child.problems().front());
    return r;
}

} // namespace

static void BM_WholeCourseInTheHeadlessRunner(benchmark::State& state)
{
    // The runner, the server and the course sit beside this program in the build.
    if (!std::getenv("PINYIN_BUILD_DIR"))
        setenv("PINYIN_BUILD_DIR", fs::read_symlink("/proc/self/exe").parent_path().c_str(), 1);
    static const Recorded recorded = recordCourse();
    if (!recorded.error.empty()) {
        state.SkipWithError(recorded.error.c_str());
        return;
    }
    std::string script;
    for (const auto& line : recorded.script)
        script += line + '\n';
    long peakKiB = 0;
    std::size_t records = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto server = std::make_unique<CourseServer>();
        TempDir dir;
        state.ResumeTiming();
        const Session run = runHeadless({"--server", server->address(), "--wechat", "refuse"}, script, dir.path());
        state.PauseTiming();
        server.reset();
        state.ResumeTiming();
        if (run.status != 0) {
            state.SkipWithError(("pinyin-headless ended with status " + std::to_string(run.status)).c_str());
            return;
        }
        peakKiB = std::max(peakKiB, run.peakKiB);
        records = 0;
        for (const auto& line : run.traceLines("http: POST"))
            records += line.find("/api/system/studyRecord/add") != std::string::npos;
    }
    state.counters["peak_MiB"] = double(peakKiB) / 1024;
    state.counters["study_records"] = double(records);
    state.counters["virtual_s"] = recorded.virtualMs / 1000;
    state.counters["script_lines"] = double(recorded.script.size());
}
BENCHMARK(BM_WholeCourseInTheHeadlessRunner)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
