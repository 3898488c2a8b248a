// pinyin-headless: runs the app in virtual time on a scripted session (see app/Script.h).

#include "app/AppHost.h"
#include "app/HeadlessRunner.h"
#include "runtime/base/Clock.h"

#include <charconv>
#include <optional>

#include <fstream>
#include <iostream>
#include <memory>

namespace {

void usage(std::ostream& out)
{
    out << "usage: pinyin-headless [options] --script FILE|-\n"
        << app::hostOptionsHelp() << app::netOptionsHelp()
        << "  --script FILE         the session, one command a line ('-' reads standard input)\n"
           "  --trace FILE          where trace lines go (default standard output)\n"
           "  --shots DIR           where `shot` writes its PNG files (default the current folder)\n"
           "  --epoch MS            the app's time stamps start at MS ms after 1970 and follow virtual\n"
           "                        time (default: the time the session starts)\n";
}

} // namespace

// Returns 2 for bad options or files that cannot be opened, 1 when the host does not start, and
// otherwise the runner's own status; --help returns 0.
int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    app::HostOptions options;
    app::NetOptions net;
    std::string scriptPath, tracePath, shotsDir = ".";
    // Empty means no --epoch was given, which keeps that case apart from a given 0, a valid start.
    std::optional<std::int64_t> epoch;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string error;
        // The host parser is asked first, and the network parser sees only what it declined; both
        // report through the same error.
        if (app::parseHostOption(options, args, i, error) || app::parseNetOption(net, args, i, error)) {
            if (!error.empty()) {
                std::cerr << "pinyin-headless: " << error << "\n";
                return 2;
            }
            continue;
        }
        const std::string& a = args[i];
        if ((a == "--script" || a == "--trace" || a == "--shots") && i + 1 < args.size()) {
            (a == "--script" ? scriptPath : a == "--trace" ? tracePath : shotsDir) = args[++i];
        } else if (a == "--epoch" && i + 1 < args.size()) {
            const std::string& v = args[++i];
            std::int64_t ms = 0;
            const auto r = std::from_chars(v.data(), v.data() + v.size(), ms);
            // "1000" is read to its end; "12x" stops at the x, an empty text or a number too large
            // for 64 bits sets ec, and "-5" parses but is refused by the sign test.
            if (r.ec != std::errc() || r.ptr != v.data() + v.size() || ms < 0) {
                std::cerr << "pinyin-headless: --epoch takes milliseconds since 1970, not '" << v << "'\n";
                return 2;
            }
            epoch = ms;
        } else if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        } else {
            std::cerr << "pinyin-headless: unknown option or missing value: " << a << "\n";
            usage(std::cerr);
            return 2;
        }
    }
    if (scriptPath.empty()) {
        usage(std::cerr);
        return 2;
    }

    std::ifstream scriptFile;
    // A pointer, since the stream is chosen at run time; scriptFile lives in main's scope, so it
    // stays open while the runner reads.
    std::istream* script = &std::cin;
    if (scriptPath != "-") {
        scriptFile.open(scriptPath);
        if (!scriptFile) {
            std::cerr << "pinyin-headless: cannot read the script " << scriptPath << "\n";
            return 2;
        }
        script = &scriptFile;
    }
    // Declared before host, so the stream outlives the callback that keeps a pointer to it.
    std::ofstream traceFile;
    std::ostream* trace = &std::cout;
    if (!tracePath.empty()) {
        traceFile.open(tracePath);
        if (!traceFile) {
            std::cerr << "pinyin-headless: cannot write the trace " << tracePath << "\n";
            return 2;
        }
        trace = &traceFile;
    }

    app::AppHost host(options, std::make_unique<rt::VirtualClock>());
    host.setTraceOutput([trace](const std::string& line) { *trace << line << '\n' << std::flush; });
    std::string error;
    if (!host.start(error)) {
        std::cerr << "pinyin-headless: " << error << "\n";
        return 1;
    }
    app::HeadlessRunner runner(host, std::cout, shotsDir);
    // The stall guard, network figures and time stamps are all set before run() takes the script.
    runner.guardStalls(net.stallMs);
    runner.simulateNetwork(net.latencyMs, net.bytesPerSecond);
    // Tests whether a value is present, not whether it is nonzero, so --epoch 0 stamps from 0 and
    // does not fall back to the host's clock.
    runner.stampFrom(epoch ? *epoch : host.runtime().clock().epochMs());
    const int status = runner.run(*script);
    if (host.runtime().device().exited())
        *trace << "exit\n";
    // The exit line above is written without a flush, unlike the callback's lines.
    trace->flush();
    return status;
}
