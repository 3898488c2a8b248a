// Time-outs of the HTTP client: a server that accepts and never answers, one that never reads the
// request, and a connection that cannot be made each end in one ioError naming the time-out; the
// request went out once, and its connection slot goes to the next request waiting for the host.
// An answer that keeps coming, however slowly, is not cut off.
#include "runtime/net/Http.h"
#include "runtime/scene/Runtime.h"

#include "runtime/http_test_support.h"
#include "support/HoldingServer.h"
#include "support/LoopbackSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <thread>

namespace {

using rt::testing::NoticeLog;
using rt::testing::spin;
using rt::testing::TestServer;
using testsupport::HoldingServer;
using Lines = std::vector<std::string>;

class HttpTimeoutTest : public ::testing::Test {
protected:
    void SetUp() override { client_.setTimeoutMs(1000); }

    // Starts every request, then runs until all have ended.
    std::vector<NoticeLog> runAll(const std::vector<rt::HttpRequestPtr>& requests)
    {
        std::vector<NoticeLog> logs(requests.size());
        for (std::size_t i = 0; i < requests.size(); ++i)
            logs[i].watch(requests[i]);
        EXPECT_TRUE(spin(rt_, [&] {
            return std::all_of(logs.begin(), logs.end(), [](const NoticeLog& l) { return l.ended(); });
        }));
        return logs;
    }

    rt::Runtime rt_;
    rt::HttpClient client_{rt_};
};

TEST_F(HttpTimeoutTest, ASilentServerTimesEachRequestOutOnceAndTheQueuedOnesStillGo)
{
    HoldingServer silent;
    ASSERT_TRUE(silent.ready());
    // More than the connections one host gets at once: the last ones wait for a slot, and the
    // time they wait in the queue does not count against them.
    std::vector<rt::HttpRequestPtr> requests;
    for (int i = 0; i < 5; ++i)
        requests.push_back(client_.post(silent.url("/api/system/appUser/add"), {{"unionid", std::to_string(i)}}));
    requests.push_back(client_.download(silent.url("/content/mc1/story1.zip")));
    const auto logs = runAll(requests);

    for (const auto& log : logs) {
        EXPECT_EQ(log.lines, (Lines{"ioError"}));
        EXPECT_EQ(log.errorText, "timed out: no answer within 1 s");
    }
    EXPECT_EQ(client_.inFlight(), 0u);
    rt_.runFor(100);
    auto arrivals = silent.arrivals();
    std::sort(arrivals.begin(), arrivals.end());
    EXPECT_EQ(arrivals,
              (Lines{"GET /content/mc1/story1.zip", "POST /api/system/appUser/add", "POST /api/system/appUser/add",
                     "POST /api/system/appUser/add", "POST /api/system/appUser/add", "POST /api/system/appUser/add"}))
        << "each request sent once, none again";
    EXPECT_EQ(silent.connections(), 6);
}

TEST_F(HttpTimeoutTest, AServerThatNeverReadsTheFormTimesOutWhileItIsSent)
{
    HoldingServer deaf({{}, 0, false});
    ASSERT_TRUE(deaf.ready());
    // Far more than the socket buffers take, so the upload itself stops moving.
    const auto logs = runAll(
        {client_.post(deaf.url("/api/system/studyRecord/add"), {{"v", std::string(32 << 20, 'a')}})});
    EXPECT_EQ(logs[0].lines, (Lines{"ioError"}));
    EXPECT_EQ(logs[0].errorText, "timed out: no answer within 1 s");
}

// A listener whose accept queue is full and that never accepts: the kernel drops the client's
// handshake, so the connection is never made.
class FullBacklog {
public:
    FullBacklog()
    {
        int port = 0;
        listener_ = testsupport::listenOnLoopback(0, port);
        if (listener_ < 0)
            return;
        const sockaddr_in addr = testsupport::loopbackAddress(port);
        const socklen_t len = sizeof addr;
        // Fill the queue until a handshake no longer completes.
        for (int i = 0; i < 16 && !full_; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            fillers_.push_back(fd);
            if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), len) == 0)
                continue;
            pollfd p{fd, POLLOUT, 0};
            full_ = ::poll(&p, 1, 200) == 0;
        }
        port_ = port;
    }
    ~FullBacklog()
    {
        for (int fd : fillers_)
            ::close(fd);
        if (listener_ >= 0)
            ::close(listener_);
    }
    FullBacklog(const FullBacklog&) = delete;
    FullBacklog& operator=(const FullBacklog&) = delete;
    bool full() const { return full_ && port_ != 0; }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    int listener_ = -1;
    int port_ = 0;
    bool full_ = false;
    std::vector<int> fillers_;
};

TEST_F(HttpTimeoutTest, AConnectionThatCannotBeMadeTimesOut)
{
    FullBacklog backlog;
    if (!backlog.full())
        GTEST_SKIP() << "this kernel completes every handshake";
    const auto logs = runAll({client_.post(backlog.url("/api/system/appUser/add"), {{"unionid", "1"}}),
                              client_.download(backlog.url("/content/mc1/story1.zip"))});
    for (const auto& log : logs) {
        EXPECT_EQ(log.lines, (Lines{"ioError"}));
        EXPECT_EQ(log.errorText, "timed out: no connection within 1 s");
    }
}

TEST_F(HttpTimeoutTest, AnAnswerThatKeepsComingSlowlyIsNotCutOff)
{
    // Eight pieces 250 ms apart: twice the time-out in all, but never a second without a byte.
    TestServer slow([](httplib::Server& s) {
        auto trickle = [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
                sink.write("x", 1);
                if (offset + 1 == 8)
                    sink.done();
                return true;
            });
        };
        s.Post("/slow", trickle);
        s.Get("/slow", trickle);
    });
    const auto logs = runAll({client_.post(slow.url("/slow"), {{"k", "v"}}), client_.download(slow.url("/slow"))});
    for (const auto& log : logs) {
        EXPECT_EQ(log.lines.back(), "complete") << log.errorText;
        EXPECT_EQ(log.text, "xxxxxxxx");
    }
}

TEST_F(HttpTimeoutTest, TheTimeOutIsTheClientsOwnSetting)
{
    rt::Runtime rt;
    rt::HttpClient client(rt);
    EXPECT_EQ(client.timeoutMs(), rt::HttpClient::kDefaultTimeoutMs);
    client.setTimeoutMs(1500);
    EXPECT_EQ(client.timeoutMs(), 1500);
    for (double refused : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
        client.setTimeoutMs(refused);
    EXPECT_EQ(client.timeoutMs(), 1500);

    HoldingServer silent;
    ASSERT_TRUE(silent.ready());
    NoticeLog log;
    log.watch(client.post(silent.url("/x"), {}));
    ASSERT_TRUE(spin(rt, [&] { return log.ended(); }));
    EXPECT_EQ(log.errorText, "timed out: no answer within 1500 ms");
}

} // namespace
