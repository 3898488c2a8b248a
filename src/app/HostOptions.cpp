/*
 * Turns command-line words into option values, one option to a call. The return value tells
 * whether the word was known and the error text whether its value was good, so a caller has to
 * look at both: a known option with a bad value returns true. After a good option the index rests
 * on its value, and the caller's own increment leads to the next word.
 */
#include "app/HostOptions.h"

#include "runtime/net/WeChatBridge.h"

#include <charconv>
#include <cmath>

namespace app {

// Splits at the first x, so "1334x750x2" fails on its second half, "750x2". When the result is
// false, width or height may already have been overwritten: "0x750" leaves 0 in width.
bool parseScreenSize(const std::string& text, int& width, int& height)
{
    const auto x = text.find('x');
    if (x == std::string::npos)
        return false;
    auto number = [](const std::string& s, int& out) {
        // from_chars skips no blanks and stops at the first character that does not fit, so the
        // test against end is what turns down "750px".
        const char* end = s.data() + s.size();
        auto r = std::from_chars(s.data(), end, out);
        return r.ec == std::errc() && r.ptr == end && out >= 1 && out <= 16384;
    };
    return number(text.substr(0, x), width) && number(text.substr(x + 1), height);
}

bool parseHostOption(HostOptions& o, const std::vector<std::string>& args, std::size_t& i, std::string& error)
{
    const std::string& name = args[i];
    // This list and the chain below must name the same options. One missing here is never reached;
    // one missing below takes its value and does nothing with it.
    static const char* known[] = {"--server",       "--wechat-api", "--wechat",   "--wechat-code", "--screen",
                                  "--manufacturer", "--seed",       "--settings", "--package"};
    bool isKnown = false;
    for (const char* k : known)
        isKnown = isKnown || name == k;
    if (!isKnown)
        return false;
    if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return true;
    }
    // The next word is the value whatever it looks like: "--server --seed" stores "--seed" as the
    // server.
    const std::string& value = args[++i];
    if (name == "--server")
        o.server = value;
    else if (name == "--wechat-api")
        o.wechatApi = value;
    else if (name == "--wechat") {
        if (!rt::WeChatBridge::parseMode(value))
            error = "--wechat must be absent, refuse or accept, not '" + value + "'";
        // Stored even when the mode is unknown, so the options are fit for use only while error is
        // empty.
        o.wechat = value;
    } else if (name == "--wechat-code")
        o.wechatCode = value;
    else if (name == "--screen") {
        if (!parseScreenSize(value, o.screenWidth, o.screenHeight))
            error = "--screen takes WIDTHxHEIGHT, such as 1334x750, not '" + value + "'";
    } else if (name == "--manufacturer")
        o.manufacturer = value;
    else if (name == "--seed") {
        // The seed is unsigned, so "-1" is refused, and so is a number too large for 64 bits.
        const char* end = value.data() + value.size();
        auto r = std::from_chars(value.data(), end, o.seed);
        if (r.ec != std::errc() || r.ptr != end)
            error = "--seed takes a whole number, not '" + value + "'";
    } else if (name == "--settings")
        o.settingsFile = value;
    else if (name == "--package")
        o.packagePath = value;
    return true;
}

bool parseNetOption(NetOptions& o, const std::vector<std::string>& args, std::size_t& i, std::string& error)
{
    const std::string& name = args[i];
    // The name only picks where the number goes, which lets the three options share one check of
    // the value.
    double* target = nullptr;
    if (name == "--net-stall")
        target = &o.stallMs;
    else if (name == "--net-latency")
        target = &o.latencyMs;
    else if (name == "--net-rate")
        target = &o.bytesPerSecond;
    if (!target)
        return false;
    if (i + 1 >= args.size()) {
        error = name + " needs a value";
        return true;
    }
    const std::string& value = args[++i];
    double v = 0;
    const char* end = value.data() + value.size();
    auto r = std::from_chars(value.data(), end, v);
    // from_chars also reads "inf" and "nan", hence the isfinite test. The number goes to v first,
    // so a bad one leaves the option at its former value.
    if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v) || v < 0)
        error = name + " takes a number of 0 or more, not '" + value + "'";
    else
        *target = v;
    return true;
}

const char* netOptionsHelp()
{
    // The defaults in this text are written by hand and have to follow the initial values in
    // NetOptions.
    return "  --net-stall MS        end the session (status 1) when the network brings nothing for MS ms\n"
           "                        of wall time while virtual time waits on it (default 30000; 0: never;\n"
           "                        at least the app's network time-out and a second more)\n"
           "  --net-latency MS      simulated network: each answer comes MS ms of virtual time after\n"
           "                        its request (default 0)\n"
           "  --net-rate B          simulated network: answers arrive at B bytes a second of virtual\n"
           "                        time, in pieces (default 0: no limit)\n";
}

const char* hostOptionsHelp()
{
    // As with the network help, a default changed in HostOptions has to be changed here too.
    return "  --server URL          base address of the content and account server\n"
           "  --wechat-api URL      base address of WeChat's web API\n"
           "  --wechat MODE         the WeChat bridge: absent, refuse or accept (default absent)\n"
           "  --wechat-code CODE    the code an accepted authorisation gives\n"
           "  --screen WxH          full-screen size of the simulated device (default 1334x750)\n"
           "  --manufacturer TEXT   the device's manufacturer text (default Android)\n"
           "  --seed N              seed of the random source (default 1)\n"
           "  --settings FILE       settings file (JSON) over the defaults of the build\n"
           "  --package FILE        the app's own package (default: the one the build generated)\n";
}

} // namespace app
