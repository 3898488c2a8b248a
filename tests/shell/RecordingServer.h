#pragma once
// A loopback server for the account and content tests: it answers every path with the text the
// test set for it and records each request (path, query and form fields in order, raw body).

#include <httplib.h>

#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/FormFields.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace shelltest {

using testsupport::Fields;
using testsupport::parseFields;
using testsupport::percentDecode;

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

// An address on loopback where nothing listens: the port of a socket bound and closed again.
inline std::string deadUrl(const std::string& path = "")
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    ::close(fd);
    return "http://127.0.0.1:" + std::to_string(port) + path;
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
    {
        auto handle = [this](const httplib::Request& req, httplib::Response& res) {
            const auto q = req.target.find('?');
            SeenRequest seen{req.method, q == std::string::npos ? req.target : req.target.substr(0, q),
                             q == std::string::npos ? Fields{} : parseFields(req.target.substr(q + 1)),
                             parseFields(req.body), req.body};
            std::lock_guard lock(mutex_);
            auto answer = answers_.find(seen.path);
            const bool png = answer != answers_.end() && answer->second.rfind("\x89PNG", 0) == 0;
            res.set_content(answer == answers_.end() ? std::string("{}") : answer->second,
                            png ? "image/png" : "application/json");
            seen_.push_back(std::move(seen));
        };
        // One request per connection: a kept-alive connection would hold the server's shutdown
        // until its idle timeout.
        server_.set_keep_alive_max_count(1);
        server_.Post(".*", handle);
        server_.Get(".*", handle);
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the accept loop runs would be lost, so wait until it does.
        while (!server_.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~RecordingServer()
    {
        server_.stop();
        thread_.join();
    }
    RecordingServer(const RecordingServer&) = delete;
    RecordingServer& operator=(const RecordingServer&) = delete;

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

    std::string url(const std::string& path = "") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    mutable std::mutex mutex_;
    std::map<std::string, std::string> answers_;
    std::vector<SeenRequest> seen_;
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

} // namespace shelltest
