// Runs pinyin-devserver as a child process, for tests, benchmarks and scenario runs: starts it
// with the given options, waits for its "listening on http://HOST:PORT" line and reads the port
// from it. The child is killed when the object goes, and also when the thread that started it
// ends (so start it from a thread that outlives it), so a failing test leaves no server behind.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace devserver {

class ChildServer {
 public:
  ChildServer() = default;
  ~ChildServer();
  ChildServer(const ChildServer&) = delete;
  ChildServer& operator=(const ChildServer&) = delete;

  // The program: $PINYIN_DEVSERVER, else $PINYIN_BUILD_DIR/pinyin-devserver, else
  // pinyin-devserver next to the running program.
  static std::string findProgram();

  // Starts the program with `args` and waits for its listening line. False, with error(), when
  // it exits or says nothing usable within `waitSeconds`.
  bool start(const std::vector<std::string>& args, int waitSeconds = 60);

  int port() const { return port_; }
  const std::string& address() const { return address_; }  // http://HOST:PORT
  const std::string& error() const { return error_; }
  pid_t pid() const { return pid_; }
  bool running() const { return pid_ > 0; }

  // Sends a signal; false when no child runs.
  bool signal(int number);
  // Waits for the child to end; answers its exit code, or 128 + the signal that ended it.
  int wait();
  // SIGTERM and wait.
  int stop();

 private:
  pid_t pid_ = -1;
  int port_ = -1;
  std::string address_;
  std::string error_;
};

}  // namespace devserver
