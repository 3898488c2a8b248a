// Loading a package from a web address: progress, then the opened package or one error.
#include "runtime/net/PackageDownload.h"
#include "runtime/package/ArchiveWriter.h"
#include "runtime/scene/Runtime.h"

#include "runtime/http_test_support.h"
#include "support/LoopbackSocket.h"

#include <gtest/gtest.h>

namespace {

using rt::testing::NoticeLog;
using rt::testing::spin;
using rt::testing::TestServer;
using Lines = std::vector<std::string>;

// The server's handlers call this for each answer and a test calls it again to learn the expected
// size, so repeated calls must give archives of the same length.
std::string packageBytes()
{
    // Box is the exported symbol, and tests look for it in the library to tell whether a package
    // was really opened.
    const char* json = R"({"format": 1, "frameRate": 24, "root": "Main", "symbols": {
      "Main": {"kind": "clip", "frames": 3, "children": [{"name": "box", "symbol": "Box"}]},
      "Box": {"kind": "shape", "export": true,
              "items": [{"kind": "rect", "x": 0, "y": 0, "width": 10, "height": 10, "color": "#FF0000"}]}}})";
    const auto bytes = rt::writeArchive({rt::textFile("package.json", json)});
    return {bytes.begin(), bytes.end()};
}

class PackageDownloadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server_ = std::make_unique<TestServer>([](httplib::Server& s) {
            s.Get("/lesson/letter.zip", [](const httplib::Request&, httplib::Response& res) {
                res.set_content(packageBytes(), "application/zip");
            });
            s.Get("/junk.zip", [](const httplib::Request&, httplib::Response& res) {
                res.set_content("not a zip at all", "application/zip");
            });
            // The body is a valid package, so the 404 status is the only reason for this load to
            // fail.
            s.Get("/missing.zip", [](const httplib::Request&, httplib::Response& res) {
                res.status = 404;
                res.set_content(packageBytes(), "application/zip"); // even package bytes
            });
            s.Get("/slow.zip", [](const httplib::Request&, httplib::Response& res) {
                // A chunked answer states no length up front. Up to 100 pieces of 1000 bytes, each
                // after a 5 ms wait, keep the transfer running for about half a second, long
                // enough to cancel or drop it midway. The stream also ends once the client has
                // left.
                res.set_chunked_content_provider("application/zip", [](std::size_t offset, httplib::DataSink& sink) {
                    if (offset >= 100000 || !sink.is_writable()) {
                        sink.done();
                        return true;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    sink.write(std::string(1000, 'z').data(), 1000);
                    return true;
                });
            });
        });
    }

    // The download has already been started by its constructor, so this only listens and runs the
    // loop. The extra 100 ms after the end gives a stray second notice time to show up in the log.
    NoticeLog load(rt::PackageDownload& d)
    {
        NoticeLog log;
        log.watch(d);
        EXPECT_TRUE(spin(rt_, [&] { return log.ended(); })) << d.url();
        rt_.runFor(100);
        return log;
    }

    std::unique_ptr<TestServer> server_;
    rt::Library library_;
    rt::Runtime rt_;
    rt::HttpClient client_{rt_};
};

TEST_F(PackageDownloadTest, ProgressReachesHundredThenThePackageIsOpen)
{
    rt::PackageDownload d(client_, server_->url("/lesson/letter.zip"), library_);
    NoticeLog log = load(d);

    ASSERT_EQ(log.lines.back(), "complete");
    EXPECT_EQ(log.lines.front(), "status 200");
    ASSERT_FALSE(log.progress.empty());
    const auto size = static_cast<double>(packageBytes().size());
    EXPECT_EQ(log.progress.back().loaded, size);
    EXPECT_EQ(rt::progressPercent(log.progress.back().loaded, log.progress.back().total), 100);
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // the last progress notice comes directly before "complete".
    EXPECT_EQ(log.lines[log.lines.size() - 2].rfind("progress", 0), 0u);
    // Both checks are fatal and in this order because the second one goes through the package
    // pointer.
    ASSERT_TRUE(d.package());
    ASSERT_TRUE(d.package()->root());
    EXPECT_TRUE(library_.has("Box"));
    EXPECT_FALSE(d.loading());
}

TEST_F(PackageDownloadTest, WhatIsNoPackageGivesOnePackageError)
{
    for (const char* path : {"/junk.zip", "/missing.zip"}) {
        SCOPED_TRACE(path);
        rt::PackageDownload d(client_, server_->url(path), library_);
        NoticeLog log = load(d);
        EXPECT_EQ(log.lines.back(), "packageError");
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "packageError"), 1);
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "complete"), 0);
        // The error text has to name the address that failed.
        EXPECT_NE(log.errorText.find(path), std::string::npos) << log.errorText;
        EXPECT_FALSE(d.package());
    }
    // One library served both loads, so this also shows that the package bytes sent with the 404
    // were never registered.
    EXPECT_FALSE(library_.has("Box"));
}

TEST_F(PackageDownloadTest, RefusedAndUnreachableAddressesAreIoErrors)
{
    // This object stays in scope for the whole test so that its port goes on refusing connections.
    testsupport::RefusingPort refusing;
    const int port = refusing.port();
    ASSERT_NE(port, 0);
    for (const std::string& url :
         {std::string("file:///etc/passwd"), "http://127.0.0.1:" + std::to_string(port) + "/a.zip"}) {
        rt::PackageDownload d(client_, url, library_);
        // The whole log is one line, with no status or progress before it. The log is attached
        // after the constructor returns, so even an address refused outright must report its error
        // later, from the loop.
        EXPECT_EQ(load(d).lines, (Lines{"ioError"})) << url;
        EXPECT_FALSE(d.package());
    }
}

TEST_F(PackageDownloadTest, ACancelledOrDroppedDownloadSendsNothingMore)
{
    rt::PackageDownload cancelled(client_, server_->url("/slow.zip"), library_);
    NoticeLog log;
    log.watch(cancelled);
    // This download cancels itself from inside its own progress notice, so exactly one such notice
    // may be logged.
    cancelled.addListener(rt::Event::PROGRESS, &log, "cancel", [&](rt::Event&) { cancelled.cancel(); });

    auto dropped = std::make_unique<rt::PackageDownload>(client_, server_->url("/slow.zip"), library_);
    NoticeLog droppedLog;
    droppedLog.watch(*dropped);

    // Both transfers must have delivered something first, otherwise the drop below wouldn't happen
    // in mid-transfer.
    ASSERT_TRUE(spin(rt_, [&] { return !log.progress.empty() && !droppedLog.progress.empty(); }));
    const std::size_t droppedSeen = droppedLog.lines.size();
    // Destroying a PackageDownload ends its transfer at once, unlike letting go of a plain request
    // handle, which the client keeps running. With the other one already cancelled, nothing is
    // left in flight.
    dropped.reset();
    EXPECT_EQ(client_.inFlight(), 0u);
    // The loop runs on for a while so that any late notice would be logged before the counts are
    // compared.
    rt_.runFor(500);

    EXPECT_EQ(log.progress.size(), 1u);
    EXPECT_EQ(log.lines.back().rfind("progress", 0), 0u);
    EXPECT_EQ(droppedLog.lines.size(), droppedSeen);
    EXPECT_FALSE(cancelled.package());
}

} // namespace
