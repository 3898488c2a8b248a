#pragma once
// One app in this process, in virtual time, against a development server on loopback with a fresh
// database and the generated course, with a scripted child at the screen. Trace lines are kept
// with the server's address and the session stamps made the same on every run, so that two runs
// with the same seed can be compared line by line.

#include "ScenarioSupport.h"
#include "ScriptedChild.h"

#include "app/AppHost.h"
#include "devserver/ChildServer.h"
#include "runtime/net/Http.h"

#include <memory>
#include <string>
#include <vector>

namespace scenario {

// A development server of its own (fresh database) for one or more app sessions.
class CourseServer {
public:
    // `extra`: further server options (the app version its landing answer names, ...).
    explicit CourseServer(const std::vector<std::string>& extra = {});
    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }
    std::string address() const { return server_.address(); }

private:
    TempDir temp_;
    devserver::ChildServer server_;
    bool ok_ = false;
    std::string error_;
};

// The full-screen size of the simulated device.
struct ScreenSize {
    int width = 1334;
    int height = 750;
};

class CourseSession {
public:
    // `network`: answers in virtual time by their size (off by default: they take none).
    explicit CourseSession(const CourseServer& server, Slips slips = {}, std::uint64_t seed = 1,
                           rt::NetworkSimulation network = {}, ScreenSize screen = {});
    ~CourseSession();
    CourseSession(const CourseSession&) = delete;
    CourseSession& operator=(const CourseSession&) = delete;

    bool started() const { return started_; }
    const std::string& error() const { return error_; }
    app::AppHost& host() { return *host_; }
    ScriptedChild& child() { return *child_; }

    // Every trace line, the server's address written as SERVER.
    const std::vector<std::string>& trace() const { return trace_; }
    // The forms of the study records posted, in order: name -> value.
    std::vector<std::map<std::string, std::string>> studyRecords() const;

private:
    std::string address_;
    std::unique_ptr<app::AppHost> host_;
    std::unique_ptr<ScriptedChild> child_;
    std::vector<std::string> trace_;
    bool started_ = false;
    std::string error_;
};

// The course key of a lesson, as course.json has it.
std::string courseKeyOf(int lesson);

// What the child could not do, one problem a line ("" when nothing went wrong).
std::string problemsOf(const ScriptedChild& child);

} // namespace scenario
