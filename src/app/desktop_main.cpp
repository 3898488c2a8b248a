// pinyin: the app in a desktop window of a chosen device size, in real time, with the mouse (or a
// touch screen) as the finger and sound through the audio device.

#include "app/AppHost.h"
#include "app/desktop/DesktopFrames.h"
#include "app/desktop/PointerCursor.h"
#include "app/desktop/SdlAudio.h"
#include "app/desktop/SdlWindow.h"
#include "app/desktop/UrlOpener.h"
#include "runtime/base/Clock.h"
#include "runtime/base/Secrets.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <fstream>
#include <iostream>

namespace {

void usage(std::ostream& out)
{
    out << "usage: pinyin [options]\n"
        << app::hostOptionsHelp()
        << "  --trace FILE          where trace lines go (default standard output)\n"
           "  --shot FILE           after --shot-after ms, save what the window shows as PNG and quit\n"
           "  --shot-after MS       (default 3000)\n";
}

// The whole text must be one number from 0 to an hour: "250" passes, "250ms" fails because parsing
// stops at the m, and "nan" fails the comparisons. out may already be changed when the result is
// false, so a caller must not go on with it.
bool parseMs(const std::string& text, double& out)
{
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && out >= 0 && out <= 3'600'000;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    app::HostOptions options;
    std::string tracePath, shotPath;
    double shotAfter = 3000;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string error;
        // True with an error text ends the program, true without one means the option is dealt
        // with, and false leaves it to the tests below.
        if (app::parseHostOption(options, args, i, error)) {
            if (!error.empty()) {
                std::cerr << "pinyin: " << error << "\n";
                return 2;
            }
            continue;
        }
        const std::string& a = args[i];
        // An option that needs a value but comes last fails the size test and ends up in the
        // unknown-option branch.
        if ((a == "--trace" || a == "--shot") && i + 1 < args.size()) {
            (a == "--trace" ? tracePath : shotPath) = args[++i];
        } else if (a == "--shot-after" && i + 1 < args.size()) {
            if (!parseMs(args[++i], shotAfter)) {
                std::cerr << "pinyin: --shot-after takes milliseconds, not '" << args[i] << "'\n";
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        } else {
            std::cerr << "pinyin: unknown option or missing value: " << a << "\n";
            usage(std::cerr);
            return 2;
        }
    }

    // Browser openers are started and left alone; the system reaps them.
    std::signal(SIGCHLD, SIG_IGN);

    // Declared before host, so it outlives the trace callback that holds a reference to it.
    std::ofstream traceFile;
    if (!tracePath.empty()) {
        traceFile.open(tracePath);
        if (!traceFile) {
            std::cerr << "pinyin: cannot write the trace " << tracePath << "\n";
            return 2;
        }
    }
    std::ostream& trace = tracePath.empty() ? std::cout : traceFile;

    app::AppHost host(options, std::make_unique<rt::RealClock>());
    host.setTraceOutput([&trace](const std::string& line) { trace << line << '\n' << std::flush; });
    auto& rt = host.runtime();

    // The app holds the screen in landscape, whichever way round the size was given.
    const int screenW = std::max(options.screenWidth, options.screenHeight);
    // 750 x 1334 and 1334 x 750 both give a screen 1334 wide and 750 high.
    const int screenH = std::min(options.screenWidth, options.screenHeight);
    app::SdlWindow window(rt, screenW, screenH, "拼音 pinyin");
    if (!window.ok()) {
        std::cerr << "pinyin: " << window.error() << "\n";
        return 1;
    }
    app::SdlAudio audio;
    // The runtime comes from host, which is declared earlier and so destroyed after window and
    // audio; each return from here on must first take their pointers back.
    rt.sound().setSink(&audio);
    rt.addIoSource(&window);

    std::string error;
    if (!host.start(error)) {
        std::cerr << "pinyin: " << error << "\n";
        rt.sound().setSink(nullptr);
        rt.removeIoSource(&window);
        return 1;
    }
    rt.device().setOpener([&trace](const std::string& url) {
        trace << "open: " << rt::clip(url) << '\n' << std::flush;
        std::string why;
        // Success here means only that the opener started; how it ends is not seen, since SIGCHLD
        // is ignored.
        if (!app::openWithDesktop(url, why))
            trace << "log: cannot open the address: " << why << '\n' << std::flush;
    });
    window.onResize([&rt](int w, int h) { rt.device().resize(w, h); });
    window.onClose([&rt] { rt.device().requestExit(); });

    app::DesktopFrames frames(rt, window);
    app::PointerCursor cursor;
    rt.setDrawHook([&frames, &cursor, &rt] {
        frames.drawIfChanged();
        cursor.follow(rt.input());
    });

    // The timer callback writes this by reference during rt.run(), so it must live until run()
    // returns.
    int status = 0;
    if (!shotPath.empty())
        rt.setTimeout(shotAfter, [&] {
            if (!frames.writeShot(shotPath)) {
                std::cerr << "pinyin: cannot write " << shotPath << "\n";
                status = 1;
            }
            // Quits after a failed write too, so the run ends and main returns status 1.
            rt.quit();
        });

    rt.run();
    if (rt.device().exited())
        trace << "exit\n" << std::flush;
    // The hook refers to frames and cursor, which are destroyed before host, so it is removed
    // first, along with the audio and window pointers.
    rt.setDrawHook(nullptr);
    rt.sound().setSink(nullptr);
    rt.removeIoSource(&window);
    return status;
}
