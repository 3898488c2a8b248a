// What a server can make the HTTP client do with its answer: a call's answer is bounded at a few
// MB and a download at its own, larger limit, refused early and with memory that stays small; a
// redirect never sends a form on to another server, while a download still follows one.
#include "runtime/net/Http.h"
#include "runtime/scene/Runtime.h"

#include "runtime/http_test_support.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <atomic>

namespace {

using rt::HttpClient;
using rt::testing::NoticeLog;
using rt::testing::spin;
using rt::testing::TestServer;
using Lines = std::vector<std::string>;

// Starts servers inside the test process that make answers of any size on the fly or redirect
// elsewhere, and watches how the client ends each request. The fixture counts the bytes the server
// got to send, and the peak memory of the process shows how much was held at once. Route handlers
// run on the server's threads while the test drives the runtime loop, so the counters both sides
// use are atomic.
constexpr std::size_t kMB = std::size_t{1} << 20;

// On Linux ru_maxrss is a high-water mark in KiB that never falls, so a short spike still shows
// later. It covers the whole process, the test servers included.
long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

class HttpAnswerBoundsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // /stated/N and /chunked/N: N bytes made while they are sent, with or without a length.
        server_ = std::make_unique<TestServer>([this](httplib::Server& s) {
            // The size comes from the digits in the path and is announced as the content length,
            // so the client can refuse before it has read the body.
            auto stated = [this](const httplib::Request& req, httplib::Response& res) {
                res.set_content_provider(std::stoull(req.matches[1]), "application/json",
                                         [this](std::size_t, std::size_t length, httplib::DataSink& sink) {
                                             return send(sink, length);
                                         });
            };
            auto chunked = [this](const httplib::Request& req, httplib::Response& res) {
                const std::size_t size = std::stoull(req.matches[1]);
                res.set_chunked_content_provider("application/json",
                                                 [this, size](std::size_t offset, httplib::DataSink& sink) {
                                                     // No length is announced here. The offset counts
                                                     // what has been sent, and done() must be called at
                                                     // the end or the client would go on waiting.
                                                     if (offset == size) {
                                                         sink.done();
                                                         return true;
                                                     }
                                                     return send(sink, size - offset);
                                                 });
            };
            s.Post(R"(/stated/(\d+))", stated);
            s.Get(R"(/stated/(\d+))", stated);
            s.Post(R"(/chunked/(\d+))", chunked);
        });
    }

    // Sends at most one 64 KiB piece, so a huge answer costs the server no memory. The piece is
    // counted before it is written, and a failed write returns false, which ends the sending.
    bool send(httplib::DataSink& sink, std::size_t left)
    {
        static const std::string piece(64 * 1024, 'x');
        const std::size_t n = std::min(left, piece.size());
        sent_ += n;
        return sink.write(piece.data(), n);
    }

    NoticeLog run(const rt::HttpRequestPtr& req)
    {
        NoticeLog log;
        log.watch(req);
        EXPECT_TRUE(spin(rt_, [&] { return log.ended(); })) << req->url();
        return log;
    }

    std::atomic<std::size_t> sent_{0};
    std::unique_ptr<TestServer> server_;
    rt::Runtime rt_;
    // The client refers to the runtime, so it is declared after it and is destroyed first.
    HttpClient client_{rt_};
};

TEST_F(HttpAnswerBoundsTest, AHugeAnswerIsRefusedEarlyWithMemoryThatStaysSmall)
{
    struct Case {
        const char* name;
        bool post;
        std::string path;
        const char* error; // empty: the answer completes
    };
    const std::string huge = std::to_string(100 * kMB);
    // Two cases pin the edge: an answer of exactly the limit completes, and one byte more is
    // refused. The 8 MB download shows that the 4 MB limit is for calls only.
    const Case cases[] = {
        // A string of 100 MB in a call's answer, with and without its length stated first.
        {"call answer with a stated length", true, "/stated/" + huge, "answer too large: over 4 MB"},
        {"call answer without a length", true, "/chunked/" + huge, "answer too large: over 4 MB"},
        {"download over its own limit", false, "/stated/" + std::to_string(HttpClient::kMaxDownloadBytes + 1),
         "answer too large: over 256 MB"},
        {"call answer at the limit", true, "/chunked/" + std::to_string(HttpClient::kMaxCallAnswerBytes), ""},
        {"call answer a byte over", true, "/chunked/" + std::to_string(HttpClient::kMaxCallAnswerBytes + 1),
         "answer too large: over 4 MB"},
        {"download bigger than a call may be", false, "/stated/" + std::to_string(8 * kMB), ""},
    };
    const long before = peakKiB();
    long afterHuge = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sent_ = 0;
        auto req = c.post ? client_.post(server_->url(c.path), {{"k", "v"}}) : client_.download(server_->url(c.path));
        const NoticeLog log = run(req);
        if (*c.error) {
            EXPECT_EQ(log.lines.back(), "ioError");
            EXPECT_EQ(log.errorText, c.error);
            // A refused answer leaves nothing of the part that had already arrived.
            EXPECT_TRUE(req->text().empty());
            // The client stops long before the full size, but some data is already on its way in
            // socket buffers, hence the wide margin.
            EXPECT_LT(sent_.load(), 32 * kMB) << "the server was stopped early";
        } else {
            EXPECT_EQ(log.lines.back(), "complete") << log.errorText;
            // The expected size is the last part of the path: "/stated/8388608" must give 8388608
            // bytes.
            EXPECT_EQ(req->text().size(), std::stoull(c.path.substr(c.path.rfind('/') + 1)));
        }
        // The 100 MB cases come first, so the peak is read before the larger download, which may
        // hold far more, can raise it for good.
        if (c.path.find(huge) != std::string::npos)
            afterHuge = peakKiB();
    }
    // The 100 MB answers held no more than their limit let in, and the buffers on the way (with
    // room for what a memory checker keeps of freed blocks).
    EXPECT_LT(afterHuge - before, static_cast<long>(64 * kMB / 1024));
}

TEST_F(HttpAnswerBoundsTest, AFormIsNeverSentOnByARedirectWhileADownloadFollowsOne)
{
    std::atomic<int> elsewhere{0};
    TestServer other([&](httplib::Server& s) {
        // Registered for POST and GET alike, because following a redirect can turn a POST into a
        // GET, and that would be a visit too.
        auto count = [&](const httplib::Request&, httplib::Response& res) {
            ++elsewhere;
            res.set_content("elsewhere", "text/plain");
        };
        s.Post("/studyRecord", count);
        s.Get("/studyRecord", count);
    });
    TestServer redirecting([&](httplib::Server& s) {
        auto moved = [&](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_header("Location", other.url("/studyRecord"));
            res.set_content("moved", "text/plain");
        };
        s.Post(R"(/moved/(\d+))", moved);
        s.Get(R"(/moved/(\d+))", moved);
    });
    // 307 and 308 ask for the same method and body to be repeated, so they would carry the form
    // along; the others are commonly followed with a GET.
    for (int status : {301, 302, 303, 307, 308}) {
        SCOPED_TRACE(status);
        auto req = client_.post(redirecting.url("/moved/" + std::to_string(status)), {{"courseId", "mc1"}});
        const NoticeLog log = run(req);
        EXPECT_EQ(log.lines, (Lines{"status " + std::to_string(status), "complete"}));
        EXPECT_EQ(req->text(), "moved") << "the 3xx answer is the answer";
        EXPECT_EQ(elsewhere.load(), 0);
    }
    auto download = client_.download(redirecting.url("/moved/307"));
    EXPECT_EQ(run(download).lines.back(), "complete");
    EXPECT_EQ(download->text(), "elsewhere");
    // One visit now shows that the address in the redirect works, so the zeros above come from the
    // client not following it.
    EXPECT_EQ(elsewhere.load(), 1);
}

} // namespace
