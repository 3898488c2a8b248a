// Start-up to the login screen in the headless runner: runtime, settings, the app's own package,
// Main on the stage and its first layout pass, then the turns until the login screen is shown.
// Wall time only; the virtual clock's time does not count.

#include "app/AppHost.h"
#include "runtime/base/Clock.h"
#include "runtime/package/Library.h"
#include "shell/Main.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

static void BM_StartUpToLoginScreen(benchmark::State& state)
{
    for (auto _ : state) {
        rt::Library::global().clear();
        app::HostOptions options;
        options.server = "http://127.0.0.1:9"; // nothing is sent before the guest taps
        options.wechat = "refuse";
        app::AppHost host(options, std::make_unique<rt::VirtualClock>());
        std::string error;
        if (!host.start(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        auto login = host.main()->childByPath("btn_register.btn_tourist");
        host.runtime().runUntil([&] { return login && login->visible(); }, 1000);
        benchmark::DoNotOptimize(login);
    }
}
BENCHMARK(BM_StartUpToLoginScreen)->Unit(benchmark::kMillisecond);
