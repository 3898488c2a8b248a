// The HTTP client inside the loop: virtual time, transfers side by side, cancel, dropped
// requests and a client that goes away mid-transfer.
#include "runtime/net/Http.h"
#include "runtime/scene/Runtime.h"

#include "runtime/http_test_support.h"
#include "support/HandlerErrors.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

namespace {

using rt::testing::NoticeLog;
using rt::testing::spin;
using rt::testing::TestServer;
using Lines = std::vector<std::string>;

class HttpLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_ = std::make_unique<TestServer>([](httplib::Server& s) {
            s.Get(R"(/slow/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
                std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(req.matches[1])));
                res.set_content("slept " + std::string(req.matches[1]), "text/plain");
            });
            s.Post(R"(/n/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
                const int n = std::stoi(req.matches[1]);
                std::this_thread::sleep_for(std::chrono::milliseconds((6 - n) * 15));
                res.set_content("answer " + std::to_string(n) + " " + req.get_param_value("who"), "text/plain");
            });
            // A stream that goes on until the client leaves (or a bounded number of pieces).
            s.Get("/stream", [](const httplib::Request&, httplib::Response& res) {
                res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= 200 * 1000 || !sink.is_writable()) {
                        sink.done();
                        return true;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                    sink.write(std::string(1000, 'x').data(), 1000);
                    return true;
                });
            });
            s.Get("/small",
                  [](const httplib::Request&, httplib::Response& res) { res.set_content("tiny", "text/plain"); });
        });
    }

    std::unique_ptr<TestServer> server_;
    rt::Runtime rt_;
    std::unique_ptr<rt::HttpClient> client_ = std::make_unique<rt::HttpClient>(rt_);
};

// The loop waits for the network instead of moving the clock, even with a timer due.
TEST_F(HttpLoopTest, ATransferTakesNoVirtualTime)
{
    bool timerFired = false;
    rt_.setTimeout(5, [&] { timerFired = true; });
    const double before = rt_.now();

    auto req = client_->download(server_->url("/slow/200"));
    NoticeLog log;
    log.watch(req);
    ASSERT_TRUE(spin(rt_, [&] { return log.ended(); }));

    EXPECT_EQ(log.lines.back(), "complete");
    EXPECT_EQ(req->text(), "slept 200");
    EXPECT_EQ(rt_.now(), before);
    EXPECT_FALSE(timerFired);
    rt_.runFor(10);
    EXPECT_TRUE(timerFired);
}

TEST_F(HttpLoopTest, TransfersSideBySideEachGetTheirOwnAnswer)
{
    constexpr int kCount = 6;
    std::vector<rt::HttpRequestPtr> reqs;
    std::vector<NoticeLog> logs(kCount);
    std::vector<int> endOrder;
    for (int i = 0; i < kCount; ++i) {
        reqs.push_back(client_->post(server_->url("/n/" + std::to_string(i)), {{"who", "请求 " + std::to_string(i)}}));
        logs[i].watch(reqs[i]);
        reqs[i]->addListener(rt::Event::COMPLETE, &logs[i], "order",
                             [&endOrder, i](rt::Event&) { endOrder.push_back(i); });
    }
    EXPECT_EQ(client_->inFlight(), static_cast<std::size_t>(kCount));
    ASSERT_TRUE(spin(rt_, [&] { return endOrder.size() == kCount; }));
    rt_.runFor(50);

    for (int i = 0; i < kCount; ++i) {
        EXPECT_EQ(logs[i].lines, (Lines{"status 200", "complete"})) << i;
        EXPECT_EQ(reqs[i]->text(), "answer " + std::to_string(i) + " 请求 " + std::to_string(i));
    }
    EXPECT_EQ(endOrder.size(), static_cast<std::size_t>(kCount));
    EXPECT_EQ(client_->inFlight(), 0u);
}

TEST_F(HttpLoopTest, ACancelledTransferDeliversNothing)
{
    // Cancelled at once.
    auto early = client_->download(server_->url("/stream"));
    NoticeLog earlyLog;
    earlyLog.watch(early);
    early->cancel();
    EXPECT_EQ(client_->inFlight(), 0u);

    // Cancelled by its first progress notice, with more of the stream on the way.
    auto late = client_->download(server_->url("/stream"));
    NoticeLog lateLog;
    lateLog.watch(late);
    late->addListener(rt::Event::PROGRESS, &lateLog, "cancel", [&](rt::Event&) { late->cancel(); });
    ASSERT_TRUE(spin(rt_, [&] { return !lateLog.progress.empty(); }));

    // Cancelled by its status notice while the rest of a tiny answer is already queued.
    auto queued = client_->download(server_->url("/small"));
    NoticeLog queuedLog;
    queuedLog.watch(queued);
    queued->addListener(rt::Event::HTTP_STATUS, &queuedLog, "cancel", [&](rt::Event&) { queued->cancel(); });
    ASSERT_TRUE(spin(rt_, [&] { return !queuedLog.lines.empty(); }));

    ASSERT_TRUE(spin(rt_, [&] { return client_->inFlight() == 0; }));
    rt_.runFor(500);

    EXPECT_TRUE(earlyLog.lines.empty());
    EXPECT_EQ(lateLog.lines.size(), 2u);
    EXPECT_EQ(lateLog.lines.front(), "status 200");
    EXPECT_EQ(lateLog.progress.size(), 1u);
    EXPECT_EQ(queuedLog.lines, (Lines{"status 200"}));
    EXPECT_FALSE(late->finished());
    EXPECT_TRUE(queued->text().empty());
    late->cancel(); // twice is harmless
}

// The client holds a request while it runs: one its caller let go still ends, and sends to
// the listeners still attached.
TEST_F(HttpLoopTest, ADroppedRequestRunsToItsEnd)
{
    NoticeLog log;
    {
        auto req = client_->download(server_->url("/slow/20"));
        log.watch(req);
    }
    ASSERT_TRUE(spin(rt_, [&] { return log.ended(); }));
    EXPECT_EQ(log.lines.back(), "complete");
    EXPECT_EQ(log.text, "slept 20");
}

TEST_F(HttpLoopTest, AClientThatGoesAwayDeliversNothingMore)
{
    auto req = client_->download(server_->url("/stream"));
    NoticeLog log;
    log.watch(req);
    ASSERT_TRUE(spin(rt_, [&] { return !log.progress.empty(); }));
    const std::size_t seen = log.lines.size();
    client_.reset();
    rt_.runFor(500);
    EXPECT_EQ(log.lines.size(), seen);
    EXPECT_FALSE(req->finished());
    req->cancel(); // the client is gone; still harmless
}

// The desktop runs on the wall clock, where the loop lets its sources do the waiting.
TEST_F(HttpLoopTest, TransfersAlsoEndOnTheRealClock)
{
    rt::Runtime real(std::make_unique<rt::RealClock>());
    rt::HttpClient client(real);
    auto req = client.download(server_->url("/slow/30"));
    NoticeLog log;
    log.watch(req);
    ASSERT_TRUE(spin(real, [&] { return log.ended(); }));
    EXPECT_EQ(log.lines.back(), "complete");
    EXPECT_EQ(req->text(), "slept 30");
}

TEST_F(HttpLoopTest, EachLiveRuntimeHasItsOwnSharedClient)
{
    rt::HttpClient& shared = rt::HttpClient::of(rt_);
    EXPECT_EQ(&rt::HttpClient::of(rt_), &shared);
    for (int round = 0; round < 2; ++round) {
        // A runtime made after another one went (maybe at the same address) gets a working client,
        // and one that goes with a transfer in flight takes its client along.
        auto other = std::make_unique<rt::Runtime>();
        rt::HttpClient& mine = rt::HttpClient::of(*other);
        EXPECT_NE(&mine, &shared);
        auto req = mine.download(server_->url("/small"));
        NoticeLog log;
        log.watch(req);
        ASSERT_TRUE(spin(*other, [&] { return log.ended(); }));
        EXPECT_EQ(req->text(), "tiny");
        auto late = mine.download(server_->url("/slow/10")); // still in flight when its runtime goes
        other.reset();
    }
    EXPECT_EQ(&rt::HttpClient::of(rt_), &shared);
}

TEST_F(HttpLoopTest, AClientThatOutlivesItsRuntimeOnlyCancels)
{
    auto loop = std::make_unique<rt::Runtime>();
    auto client = std::make_unique<rt::HttpClient>(*loop);
    auto req = client->download(server_->url("/stream"));
    ASSERT_TRUE(spin(*loop, [&] { return req->status() == 200; }));
    loop.reset();
    client.reset();
    EXPECT_FALSE(req->finished());
    req->cancel();
}

TEST_F(HttpLoopTest, AThrowingHandlerDoesNotStopTheOthers)
{
    testsupport::allowHandlerErrors(); // on purpose
    auto bad = client_->download(server_->url("/small"));
    NoticeLog badLog;
    badLog.watch(bad);
    bad->addListener(rt::Event::HTTP_STATUS, &badLog, "throw", [](rt::Event&) { throw std::runtime_error("handler"); });
    auto good = client_->download(server_->url("/small"));
    NoticeLog goodLog;
    goodLog.watch(good);
    ASSERT_TRUE(spin(rt_, [&] { return badLog.ended() && goodLog.ended(); }));
    EXPECT_EQ(badLog.lines.back(), "complete");
    EXPECT_EQ(goodLog.lines.back(), "complete");
    EXPECT_EQ(good->text(), "tiny");
}

} // namespace
