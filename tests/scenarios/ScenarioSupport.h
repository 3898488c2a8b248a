#pragma once
// Runs the headless runner as a child would use the app: against the development server on
// loopback with a fresh database, with a script of taps, swipes and waits, and reads back what
// the runner printed (tree listings) and traced (debug log, requests, browser opens, exit).

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace scenario {

std::string buildDir();
// The course folder the generator wrote into the build (course.json and every package).
std::string courseDir();
// Development server options for a free loopback port, a fresh database and log in `dir` and the
// generated course, followed by `extra`.
std::vector<std::string> serverArgs(const std::string& dir, const std::vector<std::string>& extra = {});

// A fresh folder under the temporary directory, removed at the end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct Session {
    int status = -1;
    std::string out;   // what the runner printed: tree listings, shots, failures
    std::string trace; // log:, http:, open:, exit lines
    std::string err;   // standard error
    long peakKiB = 0;  // the runner's peak resident memory, as the kernel counted it
    std::vector<std::string> traceLines(const std::string& prefix) const;
};

// Runs pinyin-headless with args and the script; the trace goes to a file of its own.
Session runHeadless(const std::vector<std::string>& args, const std::string& script, const std::string& workDir);

// One object of a tree listing: its attributes by name ("x", "visible", "frame", ...).
struct TreeObject {
    std::string path; // dotted, from the listing's first object (excluded)
    std::string kind;
    bool visible = false;
    std::map<std::string, std::string> attrs;
    double num(const std::string& key) const;
};

// The objects of the last tree listing in the output, by dotted path below its first line.
std::map<std::string, TreeObject> lastTree(const std::string& out);

// Every line of text that holds `needle`.
bool contains(const std::string& text, const std::string& needle);

} // namespace scenario
