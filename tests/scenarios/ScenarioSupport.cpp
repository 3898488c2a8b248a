/*
 * Starts the headless runner as a child process, waits for it to end and gathers the files it
 * leaves into a Session. runHeadless puts the script, output, error and trace files in one work
 * folder, which must already exist; TempDir can supply a unique one. From the Session, traceLines
 * filters the trace by prefix, and lastTree parses the last indented listing in the output into
 * objects keyed by dotted path. The folders for the program and the course come from environment
 * variables, read again at each call.
 */
#include "ScenarioSupport.h"

#include "support/HandlerErrors.h"

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace scenario {
namespace fs = std::filesystem;

std::string buildDir()
{
    const char* dir = std::getenv("PINYIN_BUILD_DIR");
    return dir ? dir : ".";
}

std::string courseDir()
{
    // Only an unset variable falls through to the build folder; one set to an empty text is
    // returned as it is.
    if (const char* dir = std::getenv("PINYIN_COURSE_DIR"))
        return dir;
    return (fs::path(buildDir()) / "content").string();
}

std::vector<std::string> serverArgs(const std::string& dir, const std::vector<std::string>& extra)
{
    std::vector<std::string> args = {"--port",    "0",         "--db",  dir + "/dev.sqlite",
                                     "--content", courseDir(), "--log", dir + "/server.log"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

TempDir::TempDir()
{
    // mkdtemp replaces the six X's in place, so it needs a writable string. If it fails, the
    // constructor throws and the destructor never runs, which is right because there is no folder
    // to remove.
    std::string pattern = (fs::temp_directory_path() / "pinyin-scenario-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // With an error code, remove_all reports file errors instead of throwing them out of the
    // destructor; what cannot be deleted stays behind silently.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

static std::string readAll(const fs::path& p)
{
    // A file that cannot be opened reads as an empty string, so a runner that wrote no trace gives
    // an empty trace, not an error.
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

Session runHeadless(const std::vector<std::string>& args, const std::string& script, const std::string& workDir)
{
    const fs::path dir(workDir);
    const fs::path scriptFile = dir / "script.txt", outFile = dir / "out.txt", traceFile = dir / "trace.txt",
                   errFile = dir / "err.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // script before the runner starts.
    std::ofstream(scriptFile) << script;

    std::vector<std::string> argv = {(fs::path(buildDir()) / "pinyin-headless").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    for (const std::string& a : {std::string("--script"), scriptFile.string(), std::string("--trace"),
                                 traceFile.string(), std::string("--shots"), (dir / "shots").string()})
        argv.push_back(a);
    // These pointers lead into the strings of argv, so argv must be complete by now: a later
    // push_back could move the strings and leave the pointers dangling.
    std::vector<char*> cargv;
    for (auto& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Standard error apart: the sanitizers' reports must not pass for listings.
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    Session s;
    // posix_spawn returns an error number rather than setting errno. On failure the status stays
    // -1, which neither an exit code nor a signal can produce below.
    if (posix_spawn(&pid, cargv[0], &actions, nullptr, cargv.data(), environ) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        s.out = "cannot start " + argv[0];
        return s;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child, so the peak memory is not mixed with that of
    // earlier runs.
    wait4(pid, &status, 0, &usage);
    // A normal exit keeps its code; death by a signal becomes 128 plus its number, so a
    // segmentation fault (11) gives 139.
    s.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    s.peakKiB = usage.ru_maxrss;
    s.out = readAll(outFile);
    s.err = readAll(errFile);
    s.trace = readAll(traceFile);
    testsupport::noteHandlerErrorsIn(s.trace);
    return s;
}

std::vector<std::string> Session::traceLines(const std::string& prefix) const
{
    std::vector<std::string> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
            lines.push_back(line);
    return lines;
}

double TreeObject::num(const std::string& key) const
{
    // A missing attribute counts as 0 and a bare flag as 1; a value that does not start with a
    // number makes stod throw.
    auto it = attrs.find(key);
    return it == attrs.end() ? 0.0 : std::stod(it->second);
}

std::map<std::string, TreeObject> lastTree(const std::string& out)
{
    // Under the sanitizers the leak checker's closing report joins the output, and its indented
    // table would read as one more listing.
    const auto report = out.find("\n-----------------------------------------------------\nSuppressions used:");
    std::vector<std::string> lines;
    std::istringstream in(report == std::string::npos ? out : out.substr(0, report + 1));
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // The last listing starts at the last line without indentation that is followed by indented ones.
    std::size_t start = lines.size();
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (!lines[i].empty() && lines[i][0] != ' ' && i + 1 < lines.size() && lines[i + 1].rfind("  ", 0) == 0) {
            start = i;
            break;
        }
    }
    std::map<std::string, TreeObject> objects;
    std::vector<std::string> stack; // names by depth
    for (std::size_t i = start + 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t indent = line.find_first_not_of(' ');
        if (indent == std::string::npos || indent == 0)
            break;
        const std::size_t depth = indent / 2; // 1 for children of the listing's root
        std::istringstream words(line.substr(indent));
        TreeObject o;
        std::string name, state;
        words >> name >> o.kind >> state;
        o.visible = state == "visible";
        for (std::string w; words >> w;) {
            const auto eq = w.find('=');
            if (eq != std::string::npos)
                o.attrs[w.substr(0, eq)] = w.substr(eq + 1);
            else
                o.attrs.insert_or_assign(w, std::string(1, '1')); // flags such as "playing"
        }
        // Cuts the stack back to this object's ancestors. After "a" at depth 1 and "b" at depth 2,
        // a "c" at depth 1 empties it and gets the path "c"; a "d" at depth 2 then becomes "c.d".
        stack.resize(depth - 1);
        stack.push_back(name);
        std::string path;
        for (const auto& part : stack) {
            if (!path.empty())
                path += '.';
            path += part;
        }
        o.path = path;
        // emplace keeps the first object of a path, so a later sibling with the same name is not
        // in the result.
        objects.emplace(path, std::move(o));
    }
    return objects;
}

bool contains(const std::string& text, const std::string& needle) { return text.find(needle) != std::string::npos; }

} // namespace scenario
