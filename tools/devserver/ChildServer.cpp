/*
 * Runs the server program as a child process and learns its address from the first line it prints.
 * start() forks with a pipe as the child's standard output and waits a limited time for that line;
 * a child that prints none or a wrong one is killed and reaped. signal(), wait() and stop() work
 * on the pid_ that start() sets, and wait() clears it.
 */
#include "devserver/ChildServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>

namespace devserver {

namespace {

constexpr const char* kPrefix = "listening on ";

// Reads one line from `fd` until `deadline`; false on end of file, error or time-out.
bool readLine(int fd, std::string& line, std::chrono::steady_clock::time_point deadline) {
  line.clear();
  while (true) {
    // Worked out anew for each byte, so the limit covers the whole line and a slow writer cannot
    // stretch it.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                            std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char c = 0;
    const ssize_t n = read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    if (c == '\n') return true;
    line += c;
  }
}

}  // namespace

ChildServer::~ChildServer() {
  if (running()) {
    // SIGKILL cannot be caught or ignored, so the wait() after it is not held up by the child's
    // own handling.
    signal(SIGKILL);
    wait();
  }
}

std::string ChildServer::findProgram() {
  if (const char* explicitPath = std::getenv("PINYIN_DEVSERVER"); explicitPath && *explicitPath) {
    return explicitPath;
  }
  if (const char* build = std::getenv("PINYIN_BUILD_DIR"); build && *build) {
    return (std::filesystem::path(build) / "pinyin-devserver").string();
  }
  std::error_code ec;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) return (self.parent_path() / "pinyin-devserver").string();
  return "pinyin-devserver";
}

bool ChildServer::start(const std::vector<std::string>& args, int waitSeconds) {
  if (running()) {
    error_ = "already running";
    return false;
  }
  int out[2];
  // O_CLOEXEC closes the child's pipe ends at exec; the copy dup2() makes on standard output does
  // not inherit the flag and stays open.
  if (pipe2(out, O_CLOEXEC) != 0) {
    error_ = "pipe failed";
    return false;
  }
  const std::string program = findProgram();
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of all, which must not change from here to execv().
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // Only async-signal-safe calls between fork and exec. The child dies with this thread, so
    // a test that crashes or is killed leaves no server behind.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died before prctl() took effect, no death signal would come; a changed parent
    // id reveals that.
    if (getppid() != parent) _exit(127);
    dup2(out[1], STDOUT_FILENO);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // While the parent held this write end open, a child that exits early would give no end of file,
  // just a time-out.
  close(out[1]);
  if (pid_ < 0) {
    close(out[0]);
    pid_ = -1;
    error_ = "cannot start " + program;
    return false;
  }

  std::string line;
  const bool got = readLine(out[0], line, std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds));
  close(out[0]);
  if (!got || line.rfind(kPrefix, 0) != 0) {
    error_ = got ? "unexpected first line: " + line : "no listening line from " + program;
    signal(SIGKILL);
    wait();
    return false;
  }
  address_ = line.substr(std::char_traits<char>::length(kPrefix));
  // The last colon splits off the port: "localhost:8080" gives 8080.
  const auto colon = address_.rfind(':');
  port_ = colon == std::string::npos ? -1 : std::atoi(address_.c_str() + colon + 1);
  return port_ > 0;
}

bool ChildServer::signal(int number) {
  if (!running()) return false;
  return kill(pid_, number) == 0;
}

int ChildServer::wait() {
  if (!running()) return -1;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) {
      pid_ = -1;
      return -1;
    }
  }
  // Once the child is reaped, the system may give its number to another process.
  pid_ = -1;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // Follows the shell's convention: death by SIGTERM (15) gives 143.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

int ChildServer::stop() {
  signal(SIGTERM);
  return wait();
}

}  // namespace devserver
