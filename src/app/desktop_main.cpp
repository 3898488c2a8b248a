// pinyin: the app in a desktop window of a chosen device size, in real time, with the mouse (or a
// touch screen) as the finger and sound through the audio device.

#include "app/AppHost.h"
#include "app/FrameSignature.h"
#include "app/desktop/SdlAudio.h"
#include "app/desktop/SdlWindow.h"
#include "runtime/Clock.h"
#include "runtime/Renderer.h"

#include <SDL.h>
#include <spawn.h>
#include <csignal>
#include <sys/wait.h>

#include <cstring>
#include <fstream>
#include <iostream>

extern char** environ;

namespace {

// Opens an address with the desktop's opener, without a shell: the address is one argument.
void openInBrowser(const std::string& url)
{
    pid_t pid = 0;
    std::string prog = "xdg-open";
    char* argv[] = {prog.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
        std::cerr << "pinyin: cannot start xdg-open\n";
}

void usage(std::ostream& out)
{
    out << "usage: pinyin [options]\n" << app::hostOptionsHelp()
        << "  --trace FILE          write the trace there as well (default standard output)\n"
           "  --shot FILE           after --shot-after ms, save the window's picture as PNG and quit\n"
           "  --shot-after MS       (default 3000)\n";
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
        if (app::parseHostOption(options, args, i, error)) {
            if (!error.empty()) {
                std::cerr << "pinyin: " << error << "\n";
                return 2;
            }
            continue;
        }
        const std::string& a = args[i];
        if (a == "--trace" && i + 1 < args.size())
            tracePath = args[++i];
        else if (a == "--shot" && i + 1 < args.size())
            shotPath = args[++i];
        else if (a == "--shot-after" && i + 1 < args.size())
            shotAfter = std::atof(args[++i].c_str());
        else if (a == "--help" || a == "-h") {
            usage(std::cout);
            return 0;
        } else {
            std::cerr << "pinyin: unknown option or missing value: " << a << "\n";
            usage(std::cerr);
            return 2;
        }
    }

    // Browser openers are started and left alone; this reaps them.
    std::signal(SIGCHLD, SIG_IGN);

    std::ofstream traceFile;
    if (!tracePath.empty())
        traceFile.open(tracePath);
    std::ostream& trace = tracePath.empty() ? std::cout : traceFile;

    app::AppHost host(options, std::make_unique<rt::RealClock>());
    host.setTraceOutput([&trace](const std::string& line) { trace << line << '\n' << std::flush; });
    auto& rt = host.runtime();

    app::SdlWindow window(rt, host.screenWidth(), host.screenHeight(), "拼音 pinyin");
    if (!window.ok()) {
        std::cerr << "pinyin: " << window.error() << "\n";
        return 1;
    }
    app::SdlAudio audio;
    rt.sound().setSink(&audio);
    rt.addIoSource(&window);

    std::string error;
    if (!host.start(error)) {
        std::cerr << "pinyin: " << error << "\n";
        return 1;
    }
    rt.device().setOpener([&trace](const std::string& url) {
        trace << "open: " << url << '\n' << std::flush;
        openInBrowser(url);
    });
    window.onResize([&rt](int w, int h) { rt.device().resize(w, h); });
    window.onClose([&rt] { rt.device().requestExit(); });

    rt::Renderer renderer;
    rt::ImageData frame;
    std::uint64_t lastSignature = 0;
    bool drawn = false;
    rt.setDrawHook([&] {
        // Draw only when what is on screen changed, or the window size did.
        const std::uint64_t sig = app::frameSignature(*rt.stage());
        if (drawn && sig == lastSignature && frame.width == window.width() && frame.height == window.height())
            return;
        frame = renderer.renderToImage(*rt.stage(), window.width(), window.height(), 0xFFFFFFFF);
        window.present(frame);
        lastSignature = sig;
        drawn = true;
    });

    if (!shotPath.empty())
        rt.setTimeout(shotAfter, [&] {
            rt::writePng(frame, shotPath);
            rt.quit();
        });

    while (!rt.ended() && !rt.device().exited())
        rt.step();
    if (rt.device().exited())
        trace << "exit\n";
    rt.sound().setSink(nullptr);
    rt.removeIoSource(&window);
    return 0;
}
