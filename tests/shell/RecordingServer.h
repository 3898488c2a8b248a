#pragma once
// A loopback server for the account and content tests: it answers every path with the text the
// test set for it and records each request (path, query and form fields in order, raw body).

#include "runtime/http_test_support.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {

using Fields = std::vector<std::pair<std::string, std::string>>;

inline std::string percentDecode(const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

inline Fields parseFields(const std::string& text)
{
    Fields out;
    std::size_t start = 0;
    while (start < text.size()) {
        auto amp = text.find('&', start);
        if (amp == std::string::npos)
            amp = text.size();
        const std::string part = text.substr(start, amp - start);
        const auto eq = part.find('=');
        if (!part.empty())
            out.emplace_back(percentDecode(part.substr(0, eq)), eq == std::string::npos ? "" : percentDecode(part.substr(eq + 1)));
        start = amp + 1;
    }
    return out;
}

inline std::vector<std::string> namesOf(const Fields& fields)
{
    std::vector<std::string> names;
    for (const auto& f : fields)
        names.push_back(f.first);
    return names;
}

inline std::string valueOf(const Fields& fields, const std::string& name)
{
    for (const auto& f : fields)
        if (f.first == name)
            return f.second;
    return "<absent>";
}

struct SeenRequest {
    std::string method;
    std::string path;
    Fields query;
    Fields form;
    std::string body;
};

class RecordingServer {
public:
    RecordingServer()
        : server_([this](httplib::Server& s) {
              auto handle = [this](const httplib::Request& req, httplib::Response& res) {
                  const auto q = req.target.find('?');
                  SeenRequest seen{req.method, q == std::string::npos ? req.target : req.target.substr(0, q),
                                   q == std::string::npos ? Fields{} : parseFields(req.target.substr(q + 1)),
                                   parseFields(req.body), req.body};
                  std::lock_guard lock(mutex_);
                  auto answer = answers_.find(seen.path);
                  res.set_content(answer == answers_.end() ? std::string("{}") : answer->second,
                                  answer != answers_.end() && answer->second.rfind("\x89PNG", 0) == 0 ? "image/png"
                                                                                                     : "application/json");
                  seen_.push_back(std::move(seen));
              };
              s.Post(".*", handle);
              s.Get(".*", handle);
          })
    {
    }

    void answer(const std::string& path, std::string text)
    {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(text);
    }

    std::vector<SeenRequest> seen(const std::string& path = "") const
    {
        std::lock_guard lock(mutex_);
        std::vector<SeenRequest> out;
        for (const auto& s : seen_)
            if (path.empty() || s.path == path)
                out.push_back(s);
        return out;
    }

    std::string url(const std::string& path = "") const { return server_.url(path); }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> answers_;
    std::vector<SeenRequest> seen_;
    rt::testing::TestServer server_; // last: stops before the tables above go
};

} // namespace shelltest
