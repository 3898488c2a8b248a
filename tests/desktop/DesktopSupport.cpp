/*
 * Runs programs through posix_spawnp, times them against a steady clock and turns window dumps
 * into pixels that can be compared. Both ways of running go through spawn: runProgram gathers
 * standard output from a pipe until it closes, while Child leaves the program running, sends its
 * output to a file and records the status when it is reaped. VirtualDisplay builds on Child and
 * has a name only after start has read the display number from Xvfb. decodeXwd produces the packed
 * ARGB pixels that meanColour and sameFraction take apart again.
 */
#include "DesktopSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

// The environment of this process with `extra` ("NAME=value") put over it.
std::vector<std::string> environmentWith(const std::vector<std::string>& extra)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // An entry whose name is overridden is left out rather than listed twice, since which of
        // two equal names a program sees depends on how it searches. With "DISPLAY=:5" in extra,
        // an inherited "DISPLAY=:0" is dropped.
        for (const auto& x : extra)
            replaced = replaced || x.substr(0, x.find('=')) == name;
        if (!replaced)
            env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

// The pointers lead into the strings themselves, so words must outlive the result and stay
// unchanged while it is used. The closing null ends the list as exec expects.
std::vector<char*> pointers(std::vector<std::string>& words)
{
    std::vector<char*> out;
    for (auto& w : words)
        out.push_back(w.data());
    out.push_back(nullptr);
    return out;
}

// Takes argv by value because the argument array needs writable strings; the copies live until
// posix_spawnp returns. Gives the child's pid, or -1 when it could not be started.
pid_t spawn(std::vector<std::string> argv, const std::vector<std::string>& extraEnv,
            posix_spawn_file_actions_t* actions)
{
    std::vector<std::string> env = environmentWith(extraEnv);
    auto cargv = pointers(argv);
    auto cenv = pointers(env);
    pid_t pid = -1;
    if (posix_spawnp(&pid, cargv[0], actions, nullptr, cargv.data(), cenv.data()) != 0)
        return -1;
    return pid;
}

// An exit code of 3 stays 3, and death by SIGKILL (9) becomes 137. The result is never negative,
// which leaves -1 free to mean "no status yet".
int decodeStatus(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

// Each byte goes through uint8_t first, because a signed char such as 0xFF would otherwise spread
// its sign over the higher bits. The caller must make sure that at + 3 is inside the string.
std::uint32_t big32(const std::string& b, std::size_t at)
{
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

// Position of the lowest set bit: 0x00FF0000 gives 16. An empty mask gives 0 instead of looping
// forever.
int shiftOf(std::uint32_t mask)
{
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

} // namespace

std::string findOnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "/usr/bin:/bin");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        // An empty PATH entry stands for the current directory.
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

RunResult runProgram(const std::vector<std::string>& argv, const std::vector<std::string>& env, double limitSec)
{
    RunResult r;
    int fds[2];
    // Close-on-exec keeps both pipe ends out of the child. The copy that dup2 makes on descriptor
    // 1 does not carry the flag, so it alone survives.
    if (pipe2(fds, O_CLOEXEC) != 0)
        return r;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    const pid_t pid = spawn(argv, env, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write end, the read below would never see the end of the output.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return r;
    }
    const auto end = Clock::now() + std::chrono::duration<double>(limitSec);
    bool late = false;
    for (;;) {
        // Worked out anew in each round, so the limit covers the whole run and not each separate
        // read.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        if (left <= 0) {
            late = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        // A timeout or an interrupted wait goes back to the deadline check above.
        if (poll(&p, 1, static_cast<int>(left)) <= 0)
            continue;
        char buf[65536];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0)
            break;
        // Appended by length, because xwd's output is binary and contains zero bytes.
        r.out.append(buf, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    // The kill must come before waitpid, which would otherwise wait for a program that is still
    // busy. Output read so far is kept even though the status is -1.
    if (late)
        kill(pid, SIGKILL);
    int raw = 0;
    waitpid(pid, &raw, 0);
    r.status = late ? -1 : decodeStatus(raw);
    return r;
}

Child::~Child()
{
    // running() reaps a child that has already ended, so the signal goes only to one whose pid is
    // still its own.
    if (running()) {
        kill(pid_, SIGKILL);
        int raw = 0;
        waitpid(pid_, &raw, 0);
    }
}

bool Child::start(const std::vector<std::string>& argv, const std::vector<std::string>& env, const std::string& outFile)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error shares the open file of standard output and therefore its write position, so
    // neither overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_ = spawn(argv, env, &actions);
    posix_spawn_file_actions_destroy(&actions);
    status_ = -1;
    return pid_ > 0;
}

bool Child::running()
{
    // Never started or already reaped. After reaping, the pid no longer belongs to this child and
    // must not be waited for again.
    if (pid_ <= 0 || status_ >= 0)
        return false;
    int raw = 0;
    if (waitpid(pid_, &raw, WNOHANG) == pid_) {
        status_ = decodeStatus(raw);
        return false;
    }
    return true;
}

int Child::waitEnd(double limitSec)
{
    // The second check catches a program that ended just as the limit passed. One that had to be
    // killed returns 137.
    if (!waitFor([this] { return !running(); }, limitSec) && running()) {
        kill(pid_, SIGKILL);
        int raw = 0;
        waitpid(pid_, &raw, 0);
        status_ = decodeStatus(raw);
    }
    return status_;
}

VirtualDisplay::~VirtualDisplay()
{
    // SIGTERM lets Xvfb remove its lock file and socket, which the SIGKILL in Child's destructor
    // would not. That one remains as the fallback.
    if (server_.running()) {
        kill(server_.pid(), SIGTERM);
        server_.waitEnd(5);
    }
}

bool VirtualDisplay::start(int width, int height, std::string& error)
{
    // Xvfb picks a free display and writes its number to the descriptor it is given.
    int fds[2];
    // Plain pipe, since Xvfb must inherit the write end under the number passed to it. Only the
    // read end is marked close-on-exec.
    if (pipe(fds) != 0) {
        error = "pipe failed";
        return false;
    }
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    const std::string fd = std::to_string(fds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const bool started = server_.start({"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp"}, {},
                                       "/dev/null");
    // With this copy closed, an Xvfb that dies early shows up as the end of the pipe instead of a
    // 15 second wait.
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        error = "cannot start Xvfb";
        return false;
    }
    std::string number;
    const auto end = Clock::now() + std::chrono::seconds(15);
    // The number counts as complete only with its newline, so a partly written one is not taken
    // for the display. Short polls keep the deadline checked.
    while (number.find('\n') == std::string::npos && Clock::now() < end) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char c = 0;
        if (read(fds[0], &c, 1) != 1)
            break;
        number += c;
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
        error = "Xvfb did not report a display";
        return false;
    }
    name_ = ":" + number.substr(0, number.find('\n'));
    return true;
}

bool waitFor(const std::function<bool()>& pred, double limitSec)
{
    const auto end = Clock::now() + std::chrono::duration<double>(limitSec);
    // The predicate is tried before the clock, so it runs at least once even with a limit of 0.
    while (!pred()) {
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

std::optional<rt::ImageData> decodeXwd(const std::string& b)
{
    // The header is 25 big-endian words, then the window's name; colour cells (12 bytes each)
    // follow, then the pixel rows.
    if (b.size() < 100)
        return std::nullopt;
    auto word = [&b](int i) { return big32(b, static_cast<std::size_t>(i) * 4); };
    const std::uint32_t headerSize = word(0), version = word(1), format = word(2);
    const std::uint32_t width = word(4), height = word(5), byteOrder = word(7), bitsPerPixel = word(11);
    const std::uint32_t bytesPerLine = word(12), red = word(14), green = word(15), blue = word(16);
    const std::uint32_t colours = word(19);
    // Only the layout that the loop below can read is accepted. The row length check keeps every
    // pixel inside its own row.
    if (version != 7 || format != 2 || bitsPerPixel != 32 || width == 0 || height == 0 || width > 8192 ||
        height > 8192 || bytesPerLine < width * 4)
        return std::nullopt;
    const std::size_t start = std::size_t{headerSize} + std::size_t{colours} * 12;
    // Summed in size_t and compared with the real length before any pixel is read, so a truncated
    // dump is refused.
    if (start + std::size_t{bytesPerLine} * height > b.size())
        return std::nullopt;
    rt::ImageData img;
    img.width = static_cast<int>(width);
    img.height = static_cast<int>(height);
    img.pixels.resize(std::size_t{width} * height);
    const int rs = shiftOf(red), gs = shiftOf(green), bs = shiftOf(blue);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            // Rows advance by bytesPerLine, which may be more than width * 4 when they are padded.
            const std::size_t at = start + std::size_t{y} * bytesPerLine + std::size_t{x} * 4;
            std::uint32_t v = 0;
            for (int k = 0; k < 4; ++k) {
                const std::uint32_t byte = std::uint8_t(b[at + static_cast<std::size_t>(k)]);
                // Bytes 11 22 33 44 (hex) become 0x44332211 for order 0 and 0x11223344 otherwise.
                v |= byteOrder == 0 ? byte << (8 * k) : byte << (8 * (3 - k)); // 0: least significant first
            }
            const std::uint32_t r8 = (v & red) >> rs, g8 = (v & green) >> gs, b8 = (v & blue) >> bs;
            img.pixels[std::size_t{y} * width + x] = 0xFF000000u | (r8 << 16) | (g8 << 8) | b8;
        }
    }
    return img;
}

Rgb meanColour(const rt::ImageData& image, int x, int y, int w, int h)
{
    Rgb sum;
    long n = 0;
    // Clipping by the loop bounds: x -5 with width 10 covers columns 0 to 4. A rectangle wholly
    // outside leaves n at 0 and the colour black.
    for (int j = std::max(0, y); j < std::min(image.height, y + h); ++j) {
        for (int i = std::max(0, x); i < std::min(image.width, x + w); ++i) {
            const std::uint32_t p = image.pixel(i, j);
            sum.r += (p >> 16) & 0xFF;
            sum.g += (p >> 8) & 0xFF;
            sum.b += p & 0xFF;
            ++n;
        }
    }
    if (n > 0) {
        sum.r /= static_cast<double>(n);
        sum.g /= static_cast<double>(n);
        sum.b /= static_cast<double>(n);
    }
    return sum;
}

double sameFraction(const rt::ImageData& a, const rt::ImageData& b, const std::vector<Box>& skip, int tolerance)
{
    if (a.width != b.width || a.height != b.height || a.pixels.empty())
        return 0;
    long same = 0, counted = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            bool skipped = false;
            for (const Box& s : skip)
                skipped = skipped || (x >= s.x && x < s.x + s.w && y >= s.y && y < s.y + s.h);
            if (skipped)
                continue;
            ++counted;
            const std::uint32_t p = a.pixel(x, y), q = b.pixel(x, y);
            bool close = true;
            for (int shift : {16, 8, 0}) {
                // Subtracted as signed values so that the difference can go below zero. With a
                // tolerance of 2, 100 matches 102 but not 103, and one channel too far off is
                // enough to fail the pixel.
                const int d = static_cast<int>((p >> shift) & 0xFF) - static_cast<int>((q >> shift) & 0xFF);
                close = close && std::abs(d) <= tolerance;
            }
            same += close ? 1 : 0;
        }
    }
    // Skipping every pixel scores 0, not a perfect match.
    return counted ? static_cast<double>(same) / static_cast<double>(counted) : 0;
}

} // namespace desktop
