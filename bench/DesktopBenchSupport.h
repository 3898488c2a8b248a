#pragma once
// What the desktop benchmarks share: a course folder the development server accepts, the
// server started on it and the guest login.

#include "app/AppHost.h"
#include "app/HeadlessRunner.h"
#include "devserver/ChildServer.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace benchsupport {

// The build's course, or one whose every package is the app's own (the map only needs the
// course list).
inline std::string courseFolder(const std::filesystem::path& scratch)
{
    namespace fs = std::filesystem;
    if (const char* dir = std::getenv("PINYIN_COURSE_DIR"); dir && *dir)
        return dir;
    const char* build = std::getenv("PINYIN_BUILD_DIR");
    const fs::path built = fs::path(build && *build ? build : ".") / "content";
    if (fs::exists(built / "course.json"))
        return built.string();
    const fs::path dir = scratch / "course";
    fs::create_directories(dir);
    fs::copy_file(app::defaultPackagePath(), dir / "p.zip", fs::copy_options::overwrite_existing);
    std::ofstream out(dir / "course.json");
    out << "{\"format\": 1, \"lessons\": [";
    for (int n = 1; n <= 24; ++n) {
        char key[40];
        std::snprintf(key, sizeof key, "%032x", 0xbe0000 + n);
        out << (n > 1 ? "," : "") << "{\"lesson\": " << n << ", \"id\": \"" << n << "\", \"name\": \"第" << n
            << "课\", \"key\": \"" << key << "\", \"stories\": [\"p.zip\", \"p.zip\", \"p.zip\"], \"letter\": "
            << "\"p.zip\", \"writing\": " << (n <= 15 ? "[\"p.zip\"]" : "[]")
            << ", \"review\": " << (n <= 15 ? "\"p.zip\"" : "null") << ", \"game1\": \"p.zip\", \"game2\": \"p.zip\"}";
    }
    out << "]}\n";
    return dir.string();
}

// The window and audio drivers a benchmark runs on (offscreen without a display), a scratch
// folder of its own, and the development server on it. False with `error` set when the server
// does not start.
inline bool startServer(const std::string& bench, std::filesystem::path& scratch, devserver::ChildServer& server,
                        std::string& error)
{
    namespace fs = std::filesystem;
    if (!std::getenv("DISPLAY"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string folder = "pinyin-";
    folder.append(bench).append("-bench-").append(std::to_string(getpid()));
    scratch = fs::temp_directory_path() / folder;
    fs::create_directories(scratch);
    if (!server.start({"--port", "0", "--db", (scratch / "dev.sqlite").string(), "--content", courseFolder(scratch),
                       "--log", (scratch / "server.log").string()})) {
        error = "development server: " + server.error();
        return false;
    }
    return true;
}

// Taps the guest button on the login screen and lets `waitMs` of the host's time pass, as the
// headless runner would. False with `error` set when the runner fails.
inline bool signInAsGuest(app::AppHost& host, const std::filesystem::path& scratch, int waitMs, std::string& error)
{
    std::ostringstream out;
    app::HeadlessRunner runner(host, out, scratch.string());
    std::istringstream guest("tapname btn_register.btn_tourist\nwait " + std::to_string(waitMs) + "\n");
    if (runner.run(guest) != 0) {
        error = "the guest road failed: " + out.str();
        return false;
    }
    return true;
}

} // namespace benchsupport
