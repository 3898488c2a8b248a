// The simulated network: answers and their pieces at virtual times computed from their size,
// the same whatever the real network does, failures after the latency, and cancels.
#include "runtime/net/Http.h"
#include "runtime/scene/Runtime.h"

#include "runtime/http_test_support.h"
#include "support/HoldingServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using rt::testing::spin;
using rt::testing::TestServer;
using Lines = std::vector<std::string>;

// Every notice of the watched requests as "<ms> <label> <notice>".
struct TimedLog : rt::Trackable {
    rt::Runtime* rt = nullptr;
    Lines lines;
    int ends = 0;
    void watch(const rt::HttpRequestPtr& req, const std::string& label)
    {
        auto add = [this, label](const std::string& what) {
            lines.push_back(std::to_string(static_cast<long long>(rt->now())) + " " + label + " " + what);
        };
        req->addListener(rt::Event::HTTP_STATUS, this, "status", [add](rt::Event& e) {
            add("status " + std::to_string(static_cast<rt::StatusEvent&>(e).status));
        });
        req->addListener(rt::Event::PROGRESS, this, "progress", [add](rt::Event& e) {
            auto& p = static_cast<rt::ProgressEvent&>(e);
            add("progress " + std::to_string(static_cast<long long>(p.bytesLoaded)) + "/" +
                (p.bytesTotal ? std::to_string(static_cast<long long>(*p.bytesTotal)) : "?"));
        });
        req->addListener(rt::Event::COMPLETE, this, "complete", [this, add, r = req.get()](rt::Event&) {
            add("complete " + std::to_string(r->text().size()));
            ++ends;
        });
        req->addListener(rt::Event::IO_ERROR, this, "error", [this, add](rt::Event&) {
            add("ioError");
            ++ends;
        });
    }
};

class HttpSimulationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_ = std::make_unique<TestServer>([this](httplib::Server& s) {
            // /bytes/N/S: N bytes after S ms of real time.
            s.Get(R"(/bytes/(\d+)/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
                std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(req.matches[2])));
                res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
            });
            s.Post("/answer",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("answer", "text/plain"); });
        });
        log_.rt = &rt_;
    }

    // Runs until every watched request has ended, then a little more.
    void settle(int requests)
    {
        ASSERT_TRUE(spin(rt_, [&] { return log_.ends == requests; })) << ::testing::PrintToString(log_.lines);
    }

    std::unique_ptr<TestServer> server_;
    rt::Runtime rt_;
    std::unique_ptr<rt::HttpClient> client_ = std::make_unique<rt::HttpClient>(rt_);
    TimedLog log_;
};

TEST_F(HttpSimulationTest, AnswersAndPiecesComeAtTheTimesTheirSizesGive)
{
    // 100 ms to the first byte, then 1000 bytes a second in pieces of 50 ms (50 bytes).
    client_->simulate({100, 1000});
    log_.watch(client_->download(server_->url("/bytes/120/0")), "get");
    log_.watch(client_->post(server_->url("/answer"), {{"a", "1"}}), "post");
    settle(2);
    EXPECT_EQ(log_.lines,
              (Lines{"106 post status 200", "106 post complete 6", "150 get status 200", "150 get progress 50/120",
                     "200 get progress 100/120", "220 get progress 120/120", "220 get complete 120"}));
}

TEST_F(HttpSimulationTest, ASessionReplaysTheSameWhicheverRealAnswerComesFirst)
{
    auto session = [&](int slowFirst, int slowSecond) {
        rt::Runtime rt;
        rt::HttpClient client(rt);
        client.simulate({30, 0}); // latency alone: every answer whole, 30 ms after its request
        TimedLog log;
        log.rt = &rt;
        log.watch(client.download(server_->url("/bytes/10/" + std::to_string(slowFirst))), "a");
        log.watch(client.download(server_->url("/bytes/20/" + std::to_string(slowSecond))), "b");
        EXPECT_TRUE(spin(rt, [&] { return log.ends == 2; }));
        return log.lines;
    };
    const Lines first = session(80, 0);
    EXPECT_EQ(first, session(0, 80));
    EXPECT_EQ(first, (Lines{"30 a status 200", "30 a progress 10/10", "30 a complete 10", "30 b status 200",
                            "30 b progress 20/20", "30 b complete 20"}));
}

TEST_F(HttpSimulationTest, AFailureComesAfterTheLatencyAndACancelStopsThePieces)
{
    client_->simulate({40, 1000});
    log_.watch(client_->download("http://127.0.0.1:1/refused"), "refused");
    auto big = client_->download(server_->url("/bytes/200/0"));
    log_.watch(big, "big");
    big->addListener(rt::Event::PROGRESS, &log_, "cancel", [&](rt::Event&) { big->cancel(); });
    settle(1);
    rt_.runFor(1000);
    EXPECT_EQ(log_.lines, (Lines{"40 refused ioError", "90 big status 200", "90 big progress 50/200"}));
    EXPECT_FALSE(big->finished());
}

// A transfer that times out on the real network is one more failure: held back and let out after
// the latency, in the order it was sent, however long it took in wall time.
TEST_F(HttpSimulationTest, ATimedOutTransferIsLetOutLikeAnyFailure)
{
    testsupport::HoldingServer silent;
    ASSERT_TRUE(silent.ready());
    client_->setTimeoutMs(300);
    client_->simulate({40, 0});
    log_.watch(client_->post(silent.url("/api/system/studyRecord/add"), {{"num", "3"}}), "held");
    log_.watch(client_->post(server_->url("/answer"), {{"a", "1"}}), "answered");
    settle(2);
    EXPECT_EQ(log_.lines, (Lines{"40 held ioError", "40 answered status 200", "40 answered complete 6"}));
}

} // namespace
