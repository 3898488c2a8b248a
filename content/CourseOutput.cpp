/*
 * Runs the course's package jobs on a small pool of threads, loads each result back, and writes
 * those that load below the target folder. The threads share one counter that hands out job
 * numbers, and each leaves its outcome in slots of its own. After all threads are joined, the
 * slots are read in order, and course.json is written only if none holds an error.
 */
#include "CourseOutput.h"

#include "Course.h"

#include "runtime/package/Library.h"
#include "runtime/package/Package.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

namespace content::course {

namespace {

bool writeFile(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size, std::string& error)
{
    std::error_code ec;
    // The result is not looked at here: if the folder is missing, opening the temporary file fails
    // and gives the error.
    std::filesystem::create_directories(path.parent_path(), ec);
    const std::filesystem::path tmp = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size))) {
            error = tmp.string() + ": cannot be written";
            return false;
        }
    }
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}

} // namespace

bool CourseOutput::write(const std::filesystem::path& dir, std::ostream& log, std::string& error)
{
    const std::vector<CourseJob> jobs = Course::jobs();
    std::vector<std::string> errors(jobs.size());
    std::vector<std::size_t> sizes(jobs.size(), 0);
    std::atomic<std::size_t> next{0};

    // The packages are independent: make, check and write them on every core.
    auto work = [&] {
        // The atomic increment gives each job to one thread, so errors[i] and sizes[i] need no
        // lock. Jobs run side by side, so make() must allow that.
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                const std::vector<std::uint8_t> bytes = jobs[i].make();
                rt::Library scratch; // each package on a table of its own, as a fresh app would load it
                const rt::PackageLoad check = rt::loadPackage(bytes, jobs[i].path, scratch);
                if (!check)
                    errors[i] = "a course package does not load: " + check.error;
                else if (writeFile(dir / jobs[i].path, bytes.data(), bytes.size(), errors[i]))
                    sizes[i] = bytes.size();
            } catch (const std::exception& e) {
                // An exception that left a thread's function would end the program, so it becomes
                // this job's error.
                errors[i] = jobs[i].path + ": " + e.what();
            }
        }
    };
    // hardware_concurrency() may return 0; the clamp then gives one worker, the calling thread
    // alone.
    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> pool;
    for (unsigned w = 1; w < workers; ++w)
        pool.emplace_back(work);
    work();
    for (std::thread& t : pool)
        t.join();

    // The first failure in course order, so the message does not depend on the threads.
    for (const std::string& e : errors)
        if (!e.empty()) {
            error = e;
            return false;
        }
    const std::string json = Course::courseJson();
    if (!writeFile(dir / "course.json", reinterpret_cast<const std::uint8_t*>(json.data()), json.size(), error))
        return false;
    std::size_t bytes = 0;
    for (std::size_t s : sizes)
        bytes += s;
    log << "wrote " << jobs.size() << " course packages (" << bytes << " bytes) and " << (dir / "course.json").string()
        << "\n";
    return true;
}

} // namespace content::course
