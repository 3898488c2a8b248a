// The runtime's HTTP client in the loop against the real development server, with a fresh
// database: the course list, a package download, and a profile save and read.
#include "runtime/net/Http.h"
#include "runtime/scene/Runtime.h"

#include "devserver/TestServer.h"
#include "runtime/http_test_support.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;
using rt::testing::NoticeLog;
using rt::testing::spin;
namespace fixture = devserver::test;

// Each test gets a new instance of this fixture, and so its own folder, database, server, loop and
// client. Members are destroyed in reverse order, so the client goes before the loop it refers to,
// and the folder goes last, after the server that reads from it.
class HttpDevServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The content has to be on disk before the server is started on that folder. Port 0 lets
        // the system pick a free port, so tests must build addresses from server_.address().
        fixture::writeContent(temp_.path() / "content", fixture::fixtureCourse());
        ASSERT_TRUE(server_.start({"--port", "0", "--db", (temp_.path() / "db.sqlite").string(), "--content",
                                   (temp_.path() / "content").string()}))
            << server_.error();
    }

    // POSTs the form through the client in the loop; the answer text parsed as JSON.
    json call(const std::string& path, const rt::FormFields& form)
    {
        auto req = client_.post(server_.address() + path, form);
        NoticeLog log;
        log.watch(req);
        // The checks here are EXPECT because a gtest ASSERT can't be used in a function that
        // returns a value. A failed call therefore still returns, and callers check the shape of
        // the JSON themselves.
        EXPECT_TRUE(spin(rt_, [&] { return log.ended(); })) << path;
        EXPECT_EQ(log.lines, (std::vector<std::string>{"status 200", "complete"})) << path << ": " << req->text();
        // With exceptions turned off, text that isn't JSON gives a discarded value, which fails
        // the caller's is_object check instead of throwing.
        return json::parse(req->text(), nullptr, false);
    }

    fixture::TempDir temp_;
    devserver::ChildServer server_;
    rt::Runtime rt_;
    rt::HttpClient client_{rt_};
};

TEST_F(HttpDevServerTest, CourseListAndAStoryPackageWithProgress)
{
    const json list = call("/api/system/yinCourse/list", {{"sessionTime", "1700000000000"}});
    ASSERT_TRUE(list.is_object()) << list;
    EXPECT_EQ(list["total"], 24);
    ASSERT_TRUE(list["rows"].is_array());
    // This has to be fatal because row 2 is read by index below.
    ASSERT_EQ(list["rows"].size(), 24u);
    for (const json& row : list["rows"]) {
        EXPECT_TRUE(row["name"].is_string() && !row["name"].get<std::string>().empty()) << row;
        EXPECT_TRUE(row["id"].is_string() && !row["id"].get<std::string>().empty()) << row;
    }

    // Rows count from 0, so row 2 is the third course and has to match packageBytes(3, "story1");
    // the 1 in the path picks that story.
    const std::string id = list["rows"][2]["id"].get<std::string>();
    const json story = call("/api/system/story/list/" + id + "/1", {{"sessionTime", "1700000000001"}});
    ASSERT_TRUE(story["data"]["video"].is_string()) << story;

    // The answer holds a complete address, so the server's address isn't put in front as call()
    // does.
    auto dl = client_.download(story["data"]["video"].get<std::string>());
    NoticeLog log;
    log.watch(dl);
    ASSERT_TRUE(spin(rt_, [&] { return log.ended(); }));
    ASSERT_EQ(log.lines.back(), "complete");
    ASSERT_FALSE(log.progress.empty());
    const std::string expected = fixture::packageBytes(3, "story1");
    EXPECT_EQ(log.progress.back().total, static_cast<double>(expected.size())) << "the server states the length";
    EXPECT_EQ(rt::progressPercent(log.progress.back().loaded, log.progress.back().total), 100);
    // The percentage rounds, so 100 alone could hide a few missing bytes; comparing the whole body
    // rules that out.
    EXPECT_EQ(dl->bytes(), expected);
}

TEST_F(HttpDevServerTest, ProfileSaveAndReadKeepAWholeName)
{
    const json landing = call("/api/system/appUser/add", {{"openId", "o-1"},
                                                          {"head", "http://127.0.0.1/head.png"},
                                                          {"name", "游客"},
                                                          {"area", "北京"},
                                                          {"unionid", "u-e2e"}});
    ASSERT_TRUE(landing.is_object()) << landing;
    EXPECT_EQ(landing["lastRecord"]["unionid"], "u-e2e");

    // Sent unescaped, this name would be cut at its first "&" and the rest read as further fields.
    const std::string name = "小明 & 妹妹 = 🐼 a=b&c";
    call("//api/system/userInfo/edit", {{"unionid", "u-e2e"}, {"name", name}, {"sex", "1"}, {"grade", "2"}});
    const json profile = call("/api/system/userInfo/queryUserInfo", {{"unionid", "u-e2e"}});
    ASSERT_TRUE(profile["data"].is_object()) << profile;
    EXPECT_EQ(profile["data"]["name"], name);
    // The form sent "1" and "2" as text, but the profile gives them back as numbers.
    EXPECT_EQ(profile["data"]["sex"], 1);
    EXPECT_EQ(profile["data"]["grade"], 2);
}

} // namespace
