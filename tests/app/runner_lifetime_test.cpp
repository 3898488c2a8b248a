// A headless runner may go before the app it drove: the runtime runs on, and a network wait that
// outlasts the runner's stall guard calls nothing of the gone runner (under the sanitizers, a
// stale call would be a use after free here).

#include "app/AppHost.h"
#include "app/HeadlessRunner.h"
#include "runtime/base/Clock.h"
#include "runtime/net/Http.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <sstream>
#include <thread>

namespace {

// In flight until a wall-clock moment, then done; the stall guard counts wall time.
struct SlowTransfer : rt::IoSource {
    std::chrono::steady_clock::time_point until;
    bool busy() const override { return std::chrono::steady_clock::now() < until; }
    void poll(double maxWaitMs) override
    {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(std::min(maxWaitMs, 20.0)));
    }
};

TEST(RunnerLifetime, ARunnerGoneBeforeItsRuntimeIsNotCalledOnAStall)
{
    app::HostOptions options;
    options.server = "http://127.0.0.1:9"; // nothing here sends a request
    options.wechat = "refuse";
    app::AppHost host(options, std::make_unique<rt::VirtualClock>());
    host.setTraceOutput([](const std::string&) {});
    std::string error;
    ASSERT_TRUE(host.start(error)) << error;
    rt::Runtime& rt = host.runtime();
    rt::HttpClient::of(rt).setTimeoutMs(1); // the guard then waits its least: the margin

    std::ostringstream out;
    auto runner = std::make_unique<app::HeadlessRunner>(host, out, ".");
    runner->guardStalls(1);
    runner.reset();

    SlowTransfer net;
    net.until = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double, std::milli>(app::HeadlessRunner::kStallMarginMs + 300));
    rt.addIoSource(&net);
    rt.runFor(100);
    rt.removeIoSource(&net);
    EXPECT_FALSE(rt.ended()) << "a stall guard of the gone runner ended the session";
    EXPECT_EQ(out.str(), "");
}

} // namespace
