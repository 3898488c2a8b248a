// Every request goes out once: a server that drops a kept-alive connection as a request comes in
// sees that request once, and the caller hears of the failure.
#include "runtime/net/Http.h"
#include "runtime/scene/Runtime.h"

#include "runtime/http_test_support.h"
#include "support/CloseAfterRead.h"

#include <gtest/gtest.h>

namespace {

using rt::testing::NoticeLog;
using rt::testing::spin;

struct Road {
    const char* name;
    bool firstIsPost;
    bool secondIsPost;
};

class HttpOnceTest : public ::testing::TestWithParam<Road> {
protected:
    rt::HttpRequestPtr send(bool post, const std::string& path)
    {
        return post ? client_.post(server_.url(path), {{"unionid", "u1"}}) : client_.download(server_.url(path));
    }

    NoticeLog run(const rt::HttpRequestPtr& req)
    {
        NoticeLog log;
        log.watch(req);
        EXPECT_TRUE(spin(rt_, [&] { return log.ended(); })) << req->url();
        return log;
    }

    testsupport::CloseAfterRead server_;
    rt::Runtime rt_;
    rt::HttpClient client_{rt_};
};

TEST_P(HttpOnceTest, ARequestOnADroppedConnectionArrivesOnceAndFails)
{
    const Road road = GetParam();
    EXPECT_EQ(run(send(road.firstIsPost, "/first")).lines.back(), "complete");
    const NoticeLog second = run(send(road.secondIsPost, "/second"));
    EXPECT_EQ(second.lines.back(), rt::Event::IO_ERROR);
    EXPECT_FALSE(second.errorText.empty());
    const std::string method = road.secondIsPost ? "POST" : "GET";
    // curl has given up by now; a resend would have come before its failure.
    EXPECT_EQ(server_.arrivals(),
              (std::vector<std::string>{road.firstIsPost ? "POST /first" : "GET /first", method + " /second"}));
}

INSTANTIATE_TEST_SUITE_P(Roads, HttpOnceTest,
                         ::testing::Values(Road{"PostAfterPost", true, true}, Road{"PostAfterDownload", false, true},
                                           Road{"DownloadAfterDownload", false, false},
                                           Road{"DownloadAfterPost", true, false}),
                         [](const ::testing::TestParamInfo<Road>& road) { return std::string(road.param.name); });

} // namespace
