#pragma once
// A tiny loopback server for the HTTP client tests, and a log of the notices a request sends.

#include "runtime/net/Http.h"
#include "runtime/scene/Runtime.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace rt::testing {

// httplib::Server (or SSLServer) on 127.0.0.1, a free port, served from a background thread.
// Make it before the client and drop it after: a client that still holds a connection keeps
// the server waiting out its keep-alive when it stops.
class TestServer {
public:
    explicit TestServer(const std::function<void(httplib::Server&)>& routes,
                        std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>())
        : server_(std::move(server))
    {
        routes(*server_);
        server_->set_tcp_nodelay(true); // else a keep-alive answer can wait 40 ms for an ACK
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        // stop() before the server runs would be lost, and the thread would never end.
        while (!server_->is_running())
            std::this_thread::yield();
    }
    ~TestServer()
    {
        server_->stop();
        thread_.join();
    }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
};

// Turns the loop until pred() holds. Virtual time stands still while a transfer runs, so a
// broken transfer would spin for ever; the wall-clock cap only ends such a test.
inline bool spin(Runtime& rt, const std::function<bool()>& pred)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        rt.step();
    }
    return true;
}

// Records every notice of the requests it watches, in order, as short lines:
// "status 200", "progress 10/20" ("progress 10/?" without a total), "complete", "ioError", ...
class NoticeLog : public Trackable {
public:
    void watch(const HttpRequestPtr& req)
    {
        watch(*req);
        HttpRequest* r = req.get();
        r->addListener(Event::COMPLETE, this, "text", [this, r](Event&) { text = r->text(); });
    }

    // Any source of these notices (a request, a package download).
    void watch(EventDispatcher& d)
    {
        d.addListener(Event::HTTP_STATUS, this, "log", [this](Event& e) {
            lines.push_back("status " + std::to_string(static_cast<StatusEvent&>(e).status));
        });
        d.addListener(Event::PROGRESS, this, "log", [this](Event& e) {
            auto& p = static_cast<ProgressEvent&>(e);
            progress.push_back({p.bytesLoaded, p.bytesTotal});
            lines.push_back("progress " + std::to_string(static_cast<long long>(p.bytesLoaded)) + "/" +
                            (p.bytesTotal ? std::to_string(static_cast<long long>(*p.bytesTotal)) : "?"));
        });
        d.addListener(Event::COMPLETE, this, "log", [this](Event&) { lines.push_back("complete"); });
        for (const char* type : {Event::IO_ERROR, Event::SECURITY_ERROR, "packageError"})
            d.addListener(type, this, "log", [this](Event& e) {
                lines.push_back(e.type);
                errorText = static_cast<ErrorEvent&>(e).text;
            });
    }

    bool ended() const
    {
        static const std::vector<std::string> ends = {"complete", Event::IO_ERROR, Event::SECURITY_ERROR,
                                                      "packageError"};
        return !lines.empty() && std::find(ends.begin(), ends.end(), lines.back()) != ends.end();
    }

    std::vector<std::string> lines;
    struct Progress {
        double loaded = 0;
        std::optional<double> total;
    };
    std::vector<Progress> progress;
    std::string text;
    std::string errorText;
};

} // namespace rt::testing
