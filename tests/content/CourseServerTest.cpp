// The development server starts on the generated course and serves it: the course list, the
// content answers with addresses of the generated packages, and the packages' bytes. The course
// keys are the ones the games send, and the generator writes the same bytes on every run.

#include "CourseFixture.h"

#include "devserver/ChildServer.h"

#include <httplib.h>

#include <stdlib.h>

#include <cstdlib>

namespace coursetest {
namespace {

// The course keys the games of each lesson report.
const char* const kKeys[24] = {
    "312f163f4da447f8ab00c37050158b21", "56667b47dcdf4c208c611a7ce489f89d", "943a450986894fa9b135bb4dad92b4e2",
    "30cd2d3c9fb64938a5dfb0776f188120", "5a455a075a38454fb92b39a78950f390", "65358e4133e84bfa9fe1f8282a96882c",
    "487a63ab0d984f90b6906c7c2b3391fb", "68916b4578bd481d9b2ce9f2974fd5d4", "bb143e6edc7a48978b32cbc5bd79eeb0",
    "99a581d1a6e3468cbf9b2d0d1744de08", "252393784d924ea285c7f0ea129d639c", "7713e4457d4641c2b00a1f930ad3a3d7",
    "328f4fe0736a41fda5768bb60fd06dd8", "da6fa23882964d38ad0f01f98e4f9834", "1daecb569f304214a3cf21a9f25281ab",
    "caca2fbc18919a3ee2dd365422f160eb", "78c2eaf2c02d41088e5d7c088bd8a652", "44e3f0e884e54b5f93b6e69335f6c9a1",
    "117a128438a442b4bd82da8f9cab9e59", "bf1a228b712f4388bdb7aacb7cb265a3", "3a77f235ca0d44d89e2579bd0a5dd2a3",
    "8221f2dd82f25a00ffd7ac3dc58f0ab0", "781cbb2724e997c40e31ccf747a877c6", "cc3ae5fce81246409fb5431cfd6bbb61",
};

// A scratch directory that lives as long as the object. If it can't be created, path() stays
// empty, so users check for that before building paths from it.
class TempDir {
public:
    TempDir()
    {
        // mkdtemp writes the unique name over the six X's in place, so the pattern must be a
        // writable string that ends in them.
        std::string pattern = (std::filesystem::temp_directory_path() / "course-test-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
    }
    ~TempDir()
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        if (!path_.empty())
            std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Gives each test a server of its own on a fresh database. Members are destroyed in reverse order,
// client first and temp_ last, so the database's directory outlives the server object.
class CourseServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // With an empty path the database would become plain "db.sqlite" in the working directory.
        // A fatal failure here also keeps the test body from running.
        ASSERT_FALSE(temp_.path().empty());
        ASSERT_TRUE(server_.start(
            {"--port", "0", "--db", (temp_.path() / "db.sqlite").string(), "--content", contentDir().string()}))
            << server_.error();
        // The port is read back after start, because the server was given port 0 rather than a
        // fixed number.
        client_ = std::make_unique<httplib::Client>("127.0.0.1", server_.port());
    }

    // Yields null when there is no answer or the status isn't 200, and a discarded value when the
    // body isn't JSON; neither case throws here.
    json post(const std::string& path)
    {
        auto res = client_->Post(path.c_str(), "sessionTime=1700000000000", "application/x-www-form-urlencoded");
        if (!res || res->status != 200)
            return json();
        return json::parse(res->body, nullptr, false);
    }

    // The address names this server and serves the generated file byte for byte.
    void expectServes(const json& address, const std::string& file)
    {
        // A failed post indexed in place, as in post(...)["data"]["video"], arrives here as null
        // and is reported. The assertion leaves only this helper, so the caller goes on with its
        // next check.
        ASSERT_TRUE(address.is_string()) << address;
        EXPECT_EQ(address.get<std::string>(), server_.address() + "/content/" + file);
        auto res = client_->Get(("/content/" + file).c_str());
        ASSERT_TRUE(res) << file;
        EXPECT_EQ(res->status, 200) << file;
        const std::vector<std::uint8_t> bytes = readBytes(contentDir() / file);
        // Compared inside EXPECT_TRUE so that a mismatch prints the file name and not the
        // packages' bytes.
        EXPECT_TRUE(res->body == std::string(bytes.begin(), bytes.end())) << file;
    }

    TempDir temp_;
    devserver::ChildServer server_;
    std::unique_ptr<httplib::Client> client_;
};

TEST_F(CourseServerTest, ServesEveryLessonWithItsPackages)
{
    const json list = post("/api/system/yinCourse/list");
    ASSERT_EQ(list["total"], 24) << list;
    for (int lesson = 1; lesson <= 24; ++lesson) {
        const json& entry = lessonEntry(lesson);
        const std::string id = entry["id"].get<std::string>();
        // Rows must come in course.json's order: lesson 1 at index 0, lesson 24 at index 23.
        EXPECT_EQ(list["rows"][static_cast<std::size_t>(lesson - 1)]["id"], id);
        EXPECT_EQ(entry["key"], kKeys[lesson - 1]) << "lesson " << lesson;

        // Story types count from 1 and the array from 0, so type 3 is checked against stories[2].
        for (int type = 1; type <= 3; ++type)
            expectServes(post("/api/system/story/list/" + id + "/" + std::to_string(type))["data"]["video"],
                         entry["stories"][static_cast<std::size_t>(type - 1)].get<std::string>());
        expectServes(post("/api/system/letter/list/" + id)["rows"][0]["letterVideo"],
                     entry["letter"].get<std::string>());
        const json writing = post("/api/system/write/list/" + id);
        // Equal sizes are required first, since the loop indexes the served rows by course.json's
        // count.
        ASSERT_EQ(writing["rows"].size(), entry["writing"].size()) << "lesson " << lesson;
        for (std::size_t i = 0; i < entry["writing"].size(); ++i)
            expectServes(writing["rows"][i]["writeVideo"], entry["writing"][i].get<std::string>());
        // Type 2 is the review, asked for only in lessons 1 to 15; types 3 and 4 are the two
        // games.
        if (lesson <= 15)
            expectServes(post("/api/system/vokt/list/" + id + "/2")["data"]["file"],
                         entry["review"].get<std::string>());
        expectServes(post("/api/system/vokt/list/" + id + "/3")["data"]["file"], entry["game1"].get<std::string>());
        expectServes(post("/api/system/vokt/list/" + id + "/4")["data"]["file"], entry["game2"].get<std::string>());
    }
}

// A second run of the generator writes exactly the files of the first.
TEST(CourseGeneratorTest, WritesTheSameBytesOnEveryRun)
{
    TempDir again;
    ASSERT_FALSE(again.path().empty());
    // Falls back to "." just as contentDir() does, so the generator and the files it is compared
    // with come from the same build directory.
    const char* build = std::getenv("PINYIN_BUILD_DIR");
    const std::string program = std::string(build ? build : ".") + "/pinyin-content";
    const std::string command = program + " --out " + again.path().string() + " > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // The loop sees only what the second run wrote, so a file it left out shows up only in this
    // count.
    std::size_t files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(again.path())) {
        if (!e.is_regular_file())
            continue;
        ++files;
        // The path below the output directory finds the first run's counterpart; if that is
        // missing it reads as empty, and a non-empty file then counts as different.
        const auto relative = std::filesystem::relative(e.path(), again.path());
        EXPECT_TRUE(readBytes(e.path()) == readBytes(contentDir() / relative)) << relative << " differs";
    }
    // app.zip, course.json, and the 210 lesson packages.
    EXPECT_EQ(files, 212u);
}

} // namespace
} // namespace coursetest
