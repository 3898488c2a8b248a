#pragma once
// The options both front ends take: where the server and WeChat's web API are, how the WeChat
// bridge stand-in behaves, the screen, the manufacturer, the random seed, the settings file and
// the app's own package.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct HostOptions {
    std::optional<std::string> server;    // overrides the settings' server base address
    std::optional<std::string> wechatApi; // overrides the settings' WeChat web API address
    std::string wechat = "absent";        // absent | refuse | accept
    std::optional<std::string> wechatCode;
    int screenWidth = 1334;
    int screenHeight = 750;
    std::string manufacturer = "Android";
    std::uint64_t seed = 1;
    std::string settingsFile;
    std::string packagePath; // empty: the generated package of the build (or PINYIN_APP_PACKAGE)
    // Overrides the settings' network time-out, in milliseconds; no command-line option: a host
    // made in code (a test) keeps its waits short with it.
    std::optional<double> networkTimeoutMs;
};

// Takes the option at args[i] (and its value) when it is one of the common ones; i then points
// at the last word used. Returns false when args[i] is not a common option; sets error when it
// is one with a bad or missing value.
bool parseHostOption(HostOptions& options, const std::vector<std::string>& args, std::size_t& i, std::string& error);

// Options of the headless runner alone: the wall-clock guard against a network that never
// answers, and the simulated network (off by default).
struct NetOptions {
    double stallMs = 30000;    // 0 turns the guard off; never shorter than the app's time-out (see HeadlessRunner)
    double latencyMs = 0;      // simulated network: time to an answer's first byte
    double bytesPerSecond = 0; // and its rate; 0 with no latency: answers take no virtual time
};

// Like parseHostOption, for --net-stall, --net-latency and --net-rate.
bool parseNetOption(NetOptions& options, const std::vector<std::string>& args, std::size_t& i, std::string& error);
const char* netOptionsHelp();

// "1334x750" -> 1334, 750; false for anything else.
bool parseScreenSize(const std::string& text, int& width, int& height);

const char* hostOptionsHelp();

} // namespace app
