// The sample course's generation: making one package of each kind, checking it with the
// runtime's loader, and all packages of one lesson, as the build step does on each core.

#include "Course.h"
#include "CourseGames.h"
#include "CourseLessons.h"
#include "CoursePackages.h"

#include "runtime/package/Library.h"
#include "runtime/package/Package.h"

#include <benchmark/benchmark.h>

namespace {

using namespace content::course;

void BM_MakeStory(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CourseStories::make(lesson(7), 1).archive());
}

void BM_MakeLetters(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CourseLetters::make(lesson(14)).archive());
}

void BM_MakeWritingBoard(benchmark::State& state)
{
    const Lesson& l = lesson(15);
    for (auto _ : state)
        benchmark::DoNotOptimize(CourseWriting::make(l, l.writing[0]).archive());
}

void BM_MakeReview(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CourseReview::make(lesson(14)).archive());
}

// The largest game: eight prompts.
void BM_MakeGame(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CourseGames::make(gameOf(21, 1)).archive());
}

void BM_CheckGame(benchmark::State& state)
{
    const std::vector<std::uint8_t> bytes = CourseGames::make(gameOf(21, 1)).archive();
    for (auto _ : state) {
        rt::Library scratch;
        benchmark::DoNotOptimize(rt::loadPackage(bytes, "game1.zip", scratch));
    }
}

// Every package of lesson 7 made and checked, one after another.
void BM_LessonSevenMadeAndChecked(benchmark::State& state)
{
    std::vector<CourseJob> jobs;
    for (CourseJob& j : Course::jobs())
        if (j.path.rfind("mc7/", 0) == 0)
            jobs.push_back(std::move(j));
    for (auto _ : state)
        for (const CourseJob& j : jobs) {
            rt::Library scratch;
            benchmark::DoNotOptimize(rt::loadPackage(j.make(), j.path, scratch));
        }
}

BENCHMARK(BM_MakeStory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeWritingBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeReview)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MakeGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckGame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LessonSevenMadeAndChecked)->Unit(benchmark::kMillisecond);

} // namespace
