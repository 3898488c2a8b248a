// Load on the study-record call of the development server: client threads, each with one
// keep-alive connection, post records to a real pinyin-devserver on loopback with a fresh
// database (every commit flushed to disk). Bounded by a fixed count of requests per thread.
// items_per_second is the sustained rate; a failed or refused request fails the run.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include "devserver/ChildServer.h"

namespace {

namespace fs = std::filesystem;

std::string courseKey(int lesson)
{
    char text[40];
    std::snprintf(text, sizeof text, "be0c4%025d%02d", 0, lesson);
    return text;
}

// A course of 24 lessons whose steps all share one small package.
void writeCourse(const fs::path& dir)
{
    fs::create_directories(dir);
    std::ofstream(dir / "p.zip") << "package";
    nlohmann::json lessons = nlohmann::json::array();
    for (int n = 1; n <= 24; ++n) {
        lessons.push_back({{"lesson", n},
                           {"id", std::to_string(n)},
                           {"name", "第" + std::to_string(n) + "课"},
                           {"key", courseKey(n)},
                           {"stories", {"p.zip", "p.zip", "p.zip"}},
                           {"letter", "p.zip"},
                           {"writing", n <= 15 ? nlohmann::json::array({"p.zip"}) : nlohmann::json::array()},
                           {"review", n <= 15 ? nlohmann::json("p.zip") : nlohmann::json(nullptr)},
                           {"game1", "p.zip"},
                           {"game2", "p.zip"}});
    }
    std::ofstream(dir / "course.json") << nlohmann::json{{"format", 1}, {"lessons", lessons}}.dump();
}

class ServerUnderLoad {
public:
    ServerUnderLoad()
    {
        std::string pattern = (fs::temp_directory_path() / "devserver-load-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("mkdtemp failed");
        dir_ = pattern;
        writeCourse(dir_ / "content");
        if (!server_.start({"--port", "0", "--db", (dir_ / "load.sqlite").string(), "--content",
                            (dir_ / "content").string(), "--log", (dir_ / "requests.log").string()})) {
            throw std::runtime_error("pinyin-devserver did not start: " + server_.error());
        }
        httplib::Client client("127.0.0.1", server_.port());
        auto res = client.Post("/api/system/appUser/add", "openId=1&head=&name=load&area=a-b&unionid=loaduser",
                               "application/x-www-form-urlencoded");
        if (!res || res->status != 200)
            throw std::runtime_error("login failed");
    }
    ~ServerUnderLoad()
    {
        server_.stop();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    int port() const { return server_.port(); }

private:
    fs::path dir_;
    devserver::ChildServer server_;
};

ServerUnderLoad& server()
{
    static ServerUnderLoad instance;
    return instance;
}

void BM_StudyRecordAdd(benchmark::State& state)
{
    httplib::Client client("127.0.0.1", server().port());
    client.set_keep_alive(true);
    client.set_tcp_nodelay(true); // as the app's client does; else every request waits for a delayed ACK
    const std::string body = "unionid=loaduser&courseId=" + courseKey(1 + state.thread_index() % 24) +
                             "&type=0&num=3&mode=" + std::to_string(1 + state.thread_index() % 2);
    std::int64_t errors = 0;
    for (auto _ : state) {
        auto res = client.Post("/api/system/studyRecord/add", body, "application/x-www-form-urlencoded");
        if (!res || res->status != 200)
            ++errors;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["errors"] = benchmark::Counter(static_cast<double>(errors));
    if (errors > 0)
        state.SkipWithError("some study records were not acknowledged");
}

// The server answers each connection on a thread of a pool of at least 8; more client threads
// than that would wait for a free one and measure the pool instead of the call.
BENCHMARK(BM_StudyRecordAdd)->Threads(1)->Threads(4)->Threads(8)->Iterations(2500)->UseRealTime();

} // namespace
