// pinyin-devserver: see usageText() and the README's "Development server" section.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <iostream>
#include <thread>

#include "devserver/DevServer.h"
#include "devserver/Text.h"

namespace {

// SIGINT and SIGTERM are blocked in every thread and taken by one watcher with sigwait, which
// can then stop the server with ordinary calls (a signal handler could not).
sigset_t stopSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

int main(int argc, char** argv) {
  devserver::Options options;
  try {
    options = devserver::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const devserver::UsageError& e) {
    std::cerr << "pinyin-devserver: " << devserver::maskCredentials(e.what()) << "\n(see pinyin-devserver --help)\n";
    return 2;
  }
  if (options.help) {
    std::cout << devserver::usageText();
    return 0;
  }

  // A client that hangs up must not end the server.
  signal(SIGPIPE, SIG_IGN);
  const sigset_t signals = stopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);

  try {
    devserver::DevServer server(std::move(options));
    server.bind();

    std::atomic<bool> finished{false};
    std::thread watcher([&] {
      int signal = 0;
      sigwait(&signals, &signal);
      // A stop that comes before the server's loop has started would be lost, so it is repeated
      // until the loop has ended.
      while (!finished) {
        server.stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    });

    std::exception_ptr failure;
    try {
      std::printf("listening on %s\n", devserver::maskCredentials(server.address()).c_str());
      std::fflush(stdout);
      server.run();
    } catch (...) {
      failure = std::current_exception();
    }
    finished = true;
    pthread_kill(watcher.native_handle(), SIGTERM);  // wakes the watcher when no signal came
    watcher.join();
    if (failure) std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    std::cerr << "pinyin-devserver: " << devserver::maskCredentials(e.what()) << "\n";
    return 1;
  }
  return 0;
}
