// The HTTP client against a loopback server: forms, downloads with progress, refusals, errors.
#include "runtime/net/Http.h"
#include "runtime/scene/Runtime.h"

#include "runtime/http_test_support.h"
#include "support/LoopbackSocket.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

namespace {

using rt::FormFields;
using rt::testing::NoticeLog;
using rt::testing::spin;
using rt::testing::TestServer;
using Lines = std::vector<std::string>;

// Sends real requests to a server in the same process and compares the notices of each with the
// expected list, along with the text or bytes received. A test starts a request, watches it and
// runs the runtime loop until the request has ended. The server handles requests on its own
// threads, so what it saw of a form is kept under a mutex. Fixed routes cover whole, chunked,
// empty, missing and redirected answers.
std::string pattern(std::size_t n)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i % 251);
    return s;
}

// Large enough to arrive in several pieces. The bytes repeat every 251 places, which does not
// divide 65536, so a lost or swapped piece changes the content and not only the length.
const std::string kBig = pattern(300000);

// What the server saw of the last form it was sent.
struct SeenForm {
    std::mutex m;
    // A multimap keeps repeated names, so a field that was sent twice would show.
    std::multimap<std::string, std::string> fields;
    std::string contentType;
    bool expect = false;
    int requests = 0;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_ = std::make_unique<TestServer>([this](httplib::Server& s) { routes(s); });
    }

    void routes(httplib::Server& s)
    {
        s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(seen_.m);
            ++seen_.requests;
            seen_.fields = {req.params.begin(), req.params.end()};
            seen_.contentType = req.get_header_value("Content-Type");
            seen_.expect = req.has_header("Expect");
            res.set_content("收到 ok", "text/plain; charset=utf-8");
        });
        s.Get("/fixed", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kBig, "application/octet-stream");
        });
        s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](std::size_t offset,
                                                                            httplib::DataSink& sink) {
                // Pieces of 65536 bytes until the rest is smaller: 300000 takes four full ones and
                // a last one of 37856, after which done() ends the answer.
                const std::size_t n = std::min<std::size_t>(65536, kBig.size() - offset);
                sink.write(kBig.data() + offset, n);
                if (offset + n == kBig.size())
                    sink.done();
                return true;
            });
        });
        s.Get("/empty", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("missing", "text/plain");
        });
        s.Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/fixed"); });
        // Points a web download at a local file, which the client must not open.
        s.Get("/tofile",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        s.Get("/chinese/课 1.txt",
              [](const httplib::Request&, httplib::Response& res) { res.set_content("课", "text/plain"); });
    }

    NoticeLog run(const rt::HttpRequestPtr& req)
    {
        NoticeLog log;
        // Notices come from the loop and not from the call that made the request, so watching
        // before the first spin misses none.
        log.watch(req);
        EXPECT_TRUE(spin(rt_, [&] { return log.ended(); })) << req->url();
        rt_.runFor(100); // nothing may follow the end
        return log;
    }

    SeenForm seen_;
    std::unique_ptr<TestServer> server_;
    rt::Runtime rt_;
    rt::HttpClient client_{rt_};
};

TEST_F(HttpClientTest, FormFieldsArriveWholeAndTheAnswerIsText)
{
    // The names and values hold the characters that structure a form (&, =, + and %) besides
    // blanks and non-ASCII text. Any of them sent unescaped would split a field or change its
    // value.
    const FormFields form = {{"name", "Tom & Jerry = 好朋友 😀"}, {"a=b&c", "d e"}, {"plus", "1+1%2"}, {"empty", ""}};
    auto req = client_.post(server_->url("/echo"), form);
    NoticeLog log = run(req);

    EXPECT_EQ(log.lines, (Lines{"status 200", "complete"}));
    EXPECT_EQ(req->text(), "收到 ok");
    EXPECT_EQ(req->status(), 200);
    EXPECT_TRUE(req->finished());
    std::lock_guard lock(seen_.m);
    // The multimap sorts by name, so the comparison does not depend on the order of the fields.
    EXPECT_EQ(seen_.fields, (std::multimap<std::string, std::string>(form.begin(), form.end())));
    EXPECT_EQ(seen_.contentType, "application/x-www-form-urlencoded");
    // An Expect header would have the client wait for an interim answer before it sends the form.
    EXPECT_FALSE(seen_.expect);
}

TEST_F(HttpClientTest, DownloadProgressReachesHundredBeforeCompletion)
{
    struct Case {
        const char* path;
        std::size_t size;
        bool stated;
    };
    const Case cases[] = {{"/fixed", kBig.size(), true}, {"/chunked", kBig.size(), false}, {"/empty", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto req = client_.download(server_->url(c.path));
        NoticeLog log = run(req);

        // Even the empty answer gives a status, at least one progress notice and the end.
        ASSERT_GE(log.lines.size(), 3u);
        EXPECT_EQ(log.lines.front(), "status 200");
        EXPECT_EQ(log.lines.back(), "complete");
        EXPECT_EQ(req->bytes().size(), c.size);
        EXPECT_TRUE(req->bytes() == kBig.substr(0, c.size));

        ASSERT_FALSE(log.progress.empty());
        const auto& last = log.progress.back();
        EXPECT_EQ(last.loaded, static_cast<double>(c.size));
        // For the empty download this is 0 of 0, which must count as 100 percent and not as a
        // division by zero.
        EXPECT_EQ(rt::progressPercent(last.loaded, last.total), 100);
        EXPECT_EQ(log.lines[log.lines.size() - 2].rfind("progress ", 0), 0u) << "progress comes last before the end";
        for (std::size_t i = 0; i < log.progress.size(); ++i) {
            if (i > 0) {
                EXPECT_GE(log.progress[i].loaded, log.progress[i - 1].loaded);
            }
            if (c.stated) {
                EXPECT_EQ(log.progress[i].total, static_cast<double>(c.size));
            } else if (i + 1 < log.progress.size()) {
                // Without a stated length the total is unknown while data arrives, so only the
                // last notice may carry one.
                EXPECT_FALSE(log.progress[i].total.has_value());
            }
        }
    }
}

TEST_F(HttpClientTest, StatusIsReportedButNotJudgedAndRedirectsStayOnTheWeb)
{
    auto missing = client_.download(server_->url("/missing"));
    NoticeLog log = run(missing);
    EXPECT_EQ(log.lines.front(), "status 404");
    // A 404 still ends in "complete" with its body, so a caller that cares has to look at the
    // status itself.
    EXPECT_EQ(log.lines.back(), "complete");
    EXPECT_EQ(missing->text(), "missing");

    auto moved = client_.download(server_->url("/moved"));
    log = run(moved);
    // The status reported is that of the final answer; the redirect on the way is not seen.
    EXPECT_EQ(log.lines.front(), "status 200");
    EXPECT_EQ(log.lines.back(), "complete");
    EXPECT_EQ(moved->bytes().size(), kBig.size());

    auto toFile = client_.download(server_->url("/tofile"));
    log = run(toFile);
    EXPECT_EQ(log.lines.back(), "ioError");
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "complete"), 0);
    EXPECT_TRUE(toFile->bytes().empty());
}

TEST_F(HttpClientTest, AddressesWithBlanksAndChineseAreFetched)
{
    // The blank and the Chinese character are passed in as they are. A request line cannot hold a
    // blank inside the address, so the client has to escape it.
    auto req = client_.download(server_->url("/chinese/课 1.txt"));
    NoticeLog log = run(req);
    EXPECT_EQ(log.lines.back(), "complete");
    EXPECT_EQ(req->text(), "课");
}

TEST_F(HttpClientTest, OtherSchemesAreRefusedFromTheLoop)
{
    // Besides other schemes there are a relative address, an empty one, one without a host, and
    // one with a line break that would begin a header of its own in the request.
    const char* urls[] = {
        "file:///etc/passwd", "ftp://127.0.0.1/x",        "data:text/plain,hello", "api/system/yinCourse/list", "",
        "http:///etc/passwd", "http://127.0.0.1/\r\nX: 1"};
    for (const char* url : urls) {
        SCOPED_TRACE(url);
        auto req = client_.post(url, {{"sessionTime", "1"}});
        // A refused address never counts as in flight, yet its error still comes later from the
        // loop, so callers have time to attach their listeners.
        EXPECT_EQ(client_.inFlight(), 0u);
        EXPECT_FALSE(req->finished()) << "nothing happens during the call";
        NoticeLog log = run(req);
        EXPECT_EQ(log.lines, (Lines{"ioError"}));
        EXPECT_TRUE(req->text().empty());
    }
    auto dl = client_.download("file:///etc/passwd");
    EXPECT_EQ(run(dl).lines, (Lines{"ioError"}));
    EXPECT_TRUE(dl->bytes().empty());
    std::lock_guard lock(seen_.m);
    EXPECT_EQ(seen_.requests, 0);
}

TEST_F(HttpClientTest, TheObserverSeesEachRequestAsItIsMade)
{
    std::vector<std::string> seen;
    client_.setObserver([&](const std::string& method, const std::string& url, const FormFields& form) {
        seen.push_back(method + " " + url + " " + rt::encodeForm(form));
    });
    auto a = client_.post(server_->url("/echo"), {{"name", "小 明"}});
    auto b = client_.download(server_->url("/empty"));
    auto c = client_.download("file:///etc/passwd");
    // A blank is written as %20 and not as +, and each Chinese character becomes its three UTF-8
    // bytes. The refused file address is in the list too, since the observer is told before the
    // outcome is known.
    const Lines expected = {"POST " + server_->url("/echo") + " name=%E5%B0%8F%20%E6%98%8E",
                            "GET " + server_->url("/empty") + " ", "GET file:///etc/passwd "};
    EXPECT_EQ(seen, expected);
    // The three requests are under way together and may end in any order, so each has its own log
    // and the loop runs until all have ended.
    NoticeLog la, lb, lc;
    la.watch(a);
    lb.watch(b);
    lc.watch(c);
    ASSERT_TRUE(spin(rt_, [&] { return la.ended() && lb.ended() && lc.ended(); }));
    EXPECT_EQ(seen, expected) << "answers are not seen again";
}

TEST_F(HttpClientTest, UppercaseSchemeIsStillTheWeb)
{
    // Schemes are compared without regard to case, as the URL standard has it.
    auto req = client_.post("HTTP://127.0.0.1:" + std::to_string(server_->port()) + "/echo", {{"k", "v"}});
    EXPECT_EQ(run(req).lines, (Lines{"status 200", "complete"}));
}

TEST_F(HttpClientTest, RefusedConnectionIsAnIoError)
{
    testsupport::RefusingPort refusing;
    const int port = refusing.port();
    ASSERT_NE(port, 0);
    auto req = client_.post("http://127.0.0.1:" + std::to_string(port) + "/echo", {{"k", "v"}});
    NoticeLog log = run(req);
    // No answer ever came, so there is no status line before the error.
    EXPECT_EQ(log.lines, (Lines{"ioError"}));
    EXPECT_FALSE(log.errorText.empty());
    EXPECT_TRUE(req->finished());
}

// A TLS handshake that fails, or a certificate nobody vouches for, is a security refusal.
TEST_F(HttpClientTest, TlsFailuresAreSecurityErrors)
{
    // Speaks TLS to a port that serves plain HTTP, so the handshake fails before any request is
    // sent.
    auto plain = client_.download("https://127.0.0.1:" + std::to_string(server_->port()) + "/fixed");
    EXPECT_EQ(run(plain).lines, (Lines{"securityError"}));

    // The process id in the name keeps test runs going on at the same time out of each other's
    // files.
    const auto dir = std::filesystem::temp_directory_path() / ("http_tls_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    const std::string cmd = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" + key +
                            "' -out '" + cert + "' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) {
        // GTEST_SKIP returns from the test at once, so the directory has to be removed before it.
        std::filesystem::remove_all(dir);
        GTEST_SKIP() << "no openssl to make a certificate";
    }
    {
        // The inner block stops this server before the directory with its certificate and key is
        // deleted.
        TestServer tls(
            [](httplib::Server& s) {
                s.Get("/x",
                      [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
            },
            std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()));
        // The certificate names the right host but is signed only by itself, so the refusal is
        // about who vouches for it.
        auto selfSigned = client_.download("https://127.0.0.1:" + std::to_string(tls.port()) + "/x");
        NoticeLog log = run(selfSigned);
        EXPECT_EQ(log.lines, (Lines{"securityError"}));
        EXPECT_TRUE(selfSigned->bytes().empty());
    }
    std::filesystem::remove_all(dir);
}

} // namespace
