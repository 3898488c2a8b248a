// Round trips of a form POST through the runtime's HTTP client and loop, against a loopback
// server in the same process: one at a time, and several side by side.
#include "runtime/net/Http.h"
#include "runtime/scene/Runtime.h"

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <thread>

namespace {

// Times batches of form POSTs, from the first post() to the last COMPLETE. The server answers on a
// thread of its own, while the benchmark thread starts the requests, then steps the loop until the
// listeners have counted the whole batch. The server is built before the loop and client, and
// their inner block ends first, so it outlives both.
class LoopbackServer {
public:
    LoopbackServer()
    {
        server_.Post("/api/system/studyRecord/add", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("{\"code\":\"1\",\"unionid\":\"" + req.get_param_value("unionid") + "\"}",
                            "application/json");
        });
        server_.set_tcp_nodelay(true); // else Nagle and delayed ACKs add 40 ms to a keep-alive answer
        // Bound before the thread starts, so url() has its port as soon as the constructor
        // returns.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~LoopbackServer()
    {
        // Ends listen_after_bind(), without which join() would wait for ever.
        server_.stop();
        thread_.join();
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/system/studyRecord/add"; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

struct Counter : rt::Trackable {
    int done = 0;
};

void BM_FormPostRoundTrips(benchmark::State& state)
{
    const auto parallel = static_cast<int>(state.range(0));
    LoopbackServer server;
    {
        rt::Runtime loop;
        rt::HttpClient client(loop);
        const rt::FormFields form = {{"unionid", "u-bench"},
                                     {"courseId", "c0ffee00000000000000000000000001"},
                                     {"type", "0"},
                                     {"num", "3"},
                                     {"mode", "1"}};
        Counter counter;
        for (auto _ : state) {
            // A count left from the last batch would end the wait below at once.
            counter.done = 0;
            std::vector<rt::HttpRequestPtr> reqs;
            for (int i = 0; i < parallel; ++i) {
                reqs.push_back(client.post(server.url(), form));
                reqs.back()->addListener(rt::Event::COMPLETE, &counter, "n",
                                         [&counter](rt::Event&) { ++counter.done; });
            }
            while (counter.done < parallel)
                loop.step();
        }
        // Counts requests, not batches: 100 iterations of 8 give 800 items.
        state.SetItemsProcessed(state.iterations() * parallel);
    }
}
// Wall time, because CPU time would leave out waits for the server's thread.
BENCHMARK(BM_FormPostRoundTrips)->Arg(1)->Arg(8)->UseRealTime();

} // namespace
