/*
 * Runs the app against a development server in virtual time and keeps a trace that can be compared
 * between runs. CourseServer starts the server in its own temporary directory; CourseSession then
 * builds the host, hooks up the trace, starts the app and, if that worked, puts a scripted child
 * in front of it. The study records are read back out of the stored trace lines, not from the
 * server.
 */
#include "CourseSession.h"

#include "runtime/base/Clock.h"
#include "runtime/package/Library.h"
#include "support/HandlerErrors.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace scenario {

CourseServer::CourseServer(const std::vector<std::string>& extra)
{
    ok_ = server_.start(serverArgs(temp_.path(), extra));
    if (!ok_)
        error_ = server_.error();
}

CourseSession::CourseSession(const CourseServer& server, Slips slips, std::uint64_t seed, rt::NetworkSimulation network,
                             ScreenSize screen)
    : address_(server.address())
{
    // The package library is global to the process, so it is emptied before each session builds
    // its host.
    rt::Library::global().clear();
    app::HostOptions options;
    options.server = address_;
    options.wechat = "refuse";
    options.seed = seed;
    options.screenWidth = screen.width;
    options.screenHeight = screen.height;
    options.packagePath = courseDir() + "/app.zip";
    auto clock = std::make_unique<rt::VirtualClock>();
    host_ = std::make_unique<app::AppHost>(options, std::move(clock));
    // Stamps from the virtual clock, from a fixed day: every run sends the same ones.
    host_->runtime().clock().followEpochFrom(1798761600000LL);
    // Set before start(), so that lines traced during the start are kept too.
    host_->setTraceOutput([this](const std::string& line) {
        std::string l = line;
        // No address (a server that did not start) would match everywhere, for ever.
        for (auto at = address_.empty() ? std::string::npos : l.find(address_); at != std::string::npos;
             at = l.find(address_, at))
            l.replace(at, address_.size(), "SERVER");
        testsupport::noteIfHandlerError(l);
        trace_.push_back(std::move(l));
    });
    started_ = host_->start(error_);
    rt::HttpClient::of(host_->runtime()).simulate(network);
    // Without a successful start there is no child, so callers must check started() before they
    // use child().
    if (started_)
        child_ = std::make_unique<ScriptedChild>(*host_, std::move(slips));
}

CourseSession::~CourseSession()
{
    // The order matters. The child was built on the host and goes first. The host goes while
    // trace_ still exists, because its trace callback appends there; by default trace_, declared
    // later, would be destroyed before it.
    child_.reset();
    host_.reset();
}

std::vector<std::map<std::string, std::string>> CourseSession::studyRecords() const
{
    std::vector<std::map<std::string, std::string>> records;
    for (const std::string& line : trace_) {
        // rfind with position 0 tests for a prefix. It matches because the trace callback has
        // already replaced the address with SERVER.
        if (line.rfind("http: POST SERVER/api/system/studyRecord/add", 0) != 0)
            continue;
        std::istringstream words(line);
        std::map<std::string, std::string> form;
        for (std::string w; words >> w;)
            if (auto eq = w.find('='); eq != std::string::npos)
                form[w.substr(0, eq)] = w.substr(eq + 1);
        records.push_back(std::move(form));
    }
    return records;
}

std::string courseKeyOf(int lesson)
{
    // Read once, on the first call. Parsing with exceptions off turns a missing or malformed file
    // into a discarded value, which yields an empty key below. Lessons count from 1: lesson 1 is
    // entry 0, while 0 and 25 give "".
    static const nlohmann::json course = [] {
        std::ifstream in(courseDir() + "/course.json");
        return nlohmann::json::parse(in, nullptr, false);
    }();
    if (course.is_discarded() || lesson < 1 || lesson > 24)
        return {};
    return course["lessons"][static_cast<std::size_t>(lesson - 1)]["key"].get<std::string>();
}

std::string problemsOf(const ScriptedChild& child)
{
    std::string out;
    for (const auto& p : child.problems())
        out += p + "\n";
    return out;
}

} // namespace scenario
