#pragma once
// Walks lesson 1 in the app, in this process and in virtual time, as far as it goes: the guest
// login, the lesson's steps with continue, both games played to their result, back to the map,
// the profile read and save. Each stage runs only when the screen offers what it needs, so a
// walk against a misbehaving server stops where the app stops and says where that was.

#include "app/AppHost.h"
#include "app/HeadlessRunner.h"

#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace scenario {

class LessonWalk {
public:
    // A fresh app against the server at `server`; the trace is kept. A network time-out, when
    // given, replaces the app's setting.
    LessonWalk(const std::string& server, const std::string& workDir,
               std::optional<double> networkTimeoutMs = std::nullopt);
    ~LessonWalk();

    bool started() const { return started_; }
    const std::string& error() const { return error_; }

    // The whole walk, or up to the stage named `last`; answers the name of the last stage that
    // completed ("" for none).
    std::string walk(const std::string& last = "");

    // Single moves, for what a test does after the walk.
    void play(const std::string& script);
    bool shown(const std::string& path) const;
    // Whether an object of that name is shown anywhere on the screen.
    bool shownAnywhere(const std::string& name) const;
    // Taps the close button of an open settings panel; false when none is open or it stays.
    bool closePanel();
    // Plays the game on screen: taps its current target until the stars panel shows.
    bool playGame();

    std::vector<std::string> lines(const std::string& prefix) const;

private:
    std::vector<std::string> trace_;
    std::ostringstream out_;
    std::unique_ptr<app::AppHost> host_;
    std::unique_ptr<app::HeadlessRunner> runner_;
    bool started_ = false;
    std::string error_;
};

} // namespace scenario
