#pragma once
// A loopback content server for the lesson player's tests: it answers the content calls with the
// JSON text set for each path, serves package files by GET, and records every request in the
// order it arrived (method, path, form fields). A path can be held: its requests are recorded at
// once and answered only when the test lets them go, so a test can act while a download runs.

#include "runtime/http_test_support.h"
#include "support/FormFields.h"

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace playertest {

using testsupport::Fields;

struct Seen {
    std::string method;
    std::string path;
    Fields form;
};

class PlayerServer {
public:
    PlayerServer()
        : server_([this](httplib::Server& s) {
              // One request per connection: a stopping server then never waits on an idle one.
              s.set_keep_alive_max_count(1);
              s.Post(".*", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
              s.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { handle(req, res); });
          })
    {
    }
    ~PlayerServer() { releaseAll(); }
    PlayerServer(const PlayerServer&) = delete;
    PlayerServer& operator=(const PlayerServer&) = delete;

    std::string base() const { return server_.url(""); }

    void answer(const std::string& path, std::string json)
    {
        std::lock_guard lock(mutex_);
        answers_[path] = {200, std::move(json)};
    }
    void file(const std::string& path, const std::vector<std::uint8_t>& bytes)
    {
        std::lock_guard lock(mutex_);
        answers_[path] = {200, std::string(bytes.begin(), bytes.end())};
    }
    void status(const std::string& path, int code, std::string body)
    {
        std::lock_guard lock(mutex_);
        answers_[path] = {code, std::move(body)};
    }
    void hold(const std::string& path)
    {
        std::lock_guard lock(mutex_);
        held_.insert(path);
    }
    void releaseAll()
    {
        {
            std::lock_guard lock(mutex_);
            held_.clear();
        }
        changed_.notify_all();
    }

    std::vector<Seen> seen() const
    {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    // "POST /api/..." or "GET /pkg/...", one line per request in order.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        for (const auto& s : seen())
            out.push_back(s.method + " " + s.path);
        return out;
    }
    std::size_t count(const std::string& line) const
    {
        std::size_t n = 0;
        for (const auto& l : lines())
            n += l == line ? 1 : 0;
        return n;
    }
    void forget()
    {
        std::lock_guard lock(mutex_);
        seen_.clear();
    }

private:
    void handle(const httplib::Request& req, httplib::Response& res)
    {
        std::unique_lock lock(mutex_);
        seen_.push_back({req.method, req.path, testsupport::parseFields(req.body)});
        changed_.wait(lock, [&] { return held_.count(req.path) == 0; });
        auto it = answers_.find(req.path);
        if (it == answers_.end()) {
            res.status = 404;
            res.set_content("no such path", "text/plain");
            return;
        }
        res.status = it->second.first;
        res.set_content(it->second.second, req.method == "GET" ? "application/zip" : "application/json");
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::pair<int, std::string>> answers_;
    std::set<std::string> held_;
    std::vector<Seen> seen_;
    rt::testing::TestServer server_; // last: stops before the tables above go
};

} // namespace playertest
