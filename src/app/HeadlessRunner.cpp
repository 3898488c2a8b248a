/*
 * Plays a script by turning each line into calls on the host's runtime. Pointer commands end in
 * deliver, which queues one input and steps the runtime, while waits and conditions let time pass
 * with runFor and runUntil. The stall guard may call back while a command runs; it sets stalled_
 * and quits the runtime, and run turns that flag into status 1 once the command has returned.
 */
#include "app/HeadlessRunner.h"

#include "app/StepTargets.h"
#include "app/TreePrinter.h"
#include "runtime/base/Secrets.h"
#include "runtime/net/Http.h"
#include "runtime/render/Renderer.h"
#include "shell/Main.h"

#include <algorithm>
#include <filesystem>

namespace app {

HeadlessRunner::HeadlessRunner(AppHost& host, std::ostream& out, std::string shotsDir)
    : host_(host), out_(out), shotsDir_(std::move(shotsDir))
{
}

// With an app time-out of 10000 ms the least guard is 11000: a wallMs of 5000 is raised to 11000,
// 30000 stays, and 0 stays 0, which turns the guard off.
void HeadlessRunner::guardStalls(double wallMs)
{
    const double least = rt::HttpClient::of(host_.runtime()).timeoutMs() + kStallMarginMs;
    const double guard = wallMs > 0 ? std::max(wallMs, least) : 0;
    host_.runtime().setStallGuard(guard, [this, guard] { stalled(guard); });
    guarding_ = true;
}

// Takes the place of the simulation AppHost::start sets up in virtual time, so it has to be called
// after start or it is overwritten.
void HeadlessRunner::simulateNetwork(double latencyMs, double bytesPerSecond)
{
    rt::HttpClient::of(host_.runtime()).simulate(rt::NetworkSimulation{latencyMs, bytesPerSecond});
}

void HeadlessRunner::stalled(double wallMs)
{
    auto& rt = host_.runtime();
    std::string waiting;
    for (const auto& request : rt::HttpClient::of(rt).inFlightRequests()) {
        // Splits a request into method and address so that only the address goes through clip.
        // Without a blank, find gives npos and npos + 1 wraps to 0, so the method part is empty
        // and the whole text is clipped.
        const auto blank = request.find(' ');
        waiting += (waiting.empty() ? "" : ", ") + request.substr(0, blank + 1) + rt::clip(request.substr(blank + 1));
    }
    const std::string ms = std::to_string(static_cast<long long>(wallMs));
    host_.traceLine("stall: no answer within " + ms + " ms: " + (waiting.empty() ? "(unknown)" : waiting));
    out_ << "failed: line " << line_ << ": the network stalled for " << ms << " ms" << std::endl;
    // Tells run that this quit is a failure; by the quit alone the session would end with status
    // 0.
    stalled_ = true;
    rt.quit();
}

HeadlessRunner::~HeadlessRunner()
{
    // The runtime may run on without this runner: its guard must not call back into it.
    if (guarding_)
        host_.runtime().setStallGuard(0, {});
}

void HeadlessRunner::stampFrom(std::int64_t epochMs) { host_.runtime().clock().followEpochFrom(epochMs); }

bool HeadlessRunner::exited() const { return host_.runtime().device().exited() || host_.runtime().ended(); }

int HeadlessRunner::run(std::istream& script)
{
    std::string line;
    int number = 0;
    // The exit is tested before the next line is read, so once the app has ended the rest of the
    // script is neither run nor checked for errors.
    while (!exited() && std::getline(script, line)) {
        line_ = ++number;
        std::optional<ScriptError> error;
        auto cmd = parseScriptLine(line, number, error);
        if (error) {
            out_ << "error: " << error->message << std::endl;
            // Lines are parsed one at a time, so the commands before a malformed one have already
            // run.
            return 2;
        }
        // A blank or comment line gives neither a command nor an error, but it has been counted,
        // so reported numbers match the script.
        if (!cmd)
            continue;
        const int status = execute(*cmd);
        out_.flush();
        // Looked at before status, because a wait cut short by a stall still returns -1 as if it
        // had gone well.
        if (stalled_)
            return 1;
        if (status >= 0)
            return status;
    }
    return stalled_ ? 1 : 0;
}

// Every input gets a step of its own, so the press and the release of a tap are never queued
// together.
void HeadlessRunner::deliver(rt::PointerInput::Kind kind, rt::Point p, int touchId)
{
    auto& rt = host_.runtime();
    rt.queueInput({kind, p.x, p.y, touchId});
    rt.step();
}

void HeadlessRunner::tapAt(rt::Point p)
{
    deliver(rt::PointerInput::Kind::Down, p);
    deliver(rt::PointerInput::Kind::Up, p);
}

std::shared_ptr<rt::DisplayObject> HeadlessRunner::find(const std::string& path) const
{
    const auto& main = host_.main();
    return main ? resolvePath(*main, path) : nullptr;
}

// A finger's drag: press, a move where it pressed (a finger's first move comes before it has
// gone anywhere, and what follows moves, like a tracer, hears the start too), then one move a
// frame for each step, release where the last move went.
void HeadlessRunner::dragAlong(const std::vector<double>& n, int finger)
{
    using Kind = rt::PointerInput::Kind;
    auto& rt = host_.runtime();
    // The parser admits only whole numbers from 1 to 100000 here, so the cast loses nothing and
    // the division by steps below is sound.
    const int steps = static_cast<int>(n[4]);
    const double frame = 1000.0 / rt.frameRate();
    deliver(Kind::Down, host_.designToScreen(n[0], n[1]), finger);
    deliver(Kind::Move, host_.designToScreen(n[0], n[1]), finger);
    for (int i = 1; i <= steps; ++i) {
        rt.runFor(frame);
        // Going from x 100 to 300 in 4 steps, the moves land on 150, 200, 250 and 300.
        const double t = double(i) / steps;
        deliver(Kind::Move, host_.designToScreen(n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t), finger);
    }
    deliver(Kind::Up, host_.designToScreen(n[2], n[3]), finger);
}

// Shown: on the display list, and it and every ancestor visible.
bool HeadlessRunner::shownOnScreen(const std::string& path) const
{
    // An object that does not exist counts as not shown, so "until PATH hidden" also holds once it
    // is gone.
    auto o = find(path);
    return o && o->shown();
}

int HeadlessRunner::fail(const ScriptCommand& cmd, const std::string& why)
{
    out_ << "failed: line " << cmd.line << ": " << why << std::endl;
    return 1;
}

// The numbers are indexed without a check: their count comes from the command table in Script.cpp,
// and a command built by hand must carry as many. For until, n[0] is the time limit.
int HeadlessRunner::execute(const ScriptCommand& cmd)
{
    using Op = ScriptCommand::Op;
    using Kind = rt::PointerInput::Kind;
    auto& rt = host_.runtime();
    const auto& n = cmd.numbers;
    switch (cmd.op) {
    case Op::Wait: rt.runFor(n[0]); break;
    case Op::Tap: tapAt(host_.designToScreen(n[0], n[1])); break;
    case Op::Press: deliver(Kind::Down, host_.designToScreen(n[0], n[1])); break;
    case Op::Move: deliver(Kind::Move, host_.designToScreen(n[0], n[1])); break;
    case Op::Release: deliver(Kind::Up, host_.designToScreen(n[0], n[1])); break;
    // Unlike dragAlong there is no move at the pressed point: the first one is already a fifth of
    // the way along.
    case Op::Swipe: {
        // A finger's swipe: press, a few moves a frame apart, release.
        const int steps = 5;
        const double frame = 1000.0 / rt.frameRate();
        deliver(Kind::Down, host_.designToScreen(n[0], n[1]));
        for (int i = 1; i <= steps; ++i) {
            rt.runFor(frame);
            const double t = double(i) / steps;
            deliver(Kind::Move, host_.designToScreen(n[0] + (n[2] - n[0]) * t, n[1] + (n[3] - n[1]) * t));
        }
        deliver(Kind::Up, host_.designToScreen(n[2], n[3]));
        break;
    }
    case Op::TapName: {
        auto o = find(cmd.text);
        // A hidden object takes no touch: the tap would reach whatever lies below it.
        if (!o || !o->shown())
            return fail(cmd, "no object " + cmd.text + " on screen");
        // The stage is as large as the screen, so these bounds are screen points already and must
        // not go through designToScreen.
        const rt::Rect b = o->stageBounds();
        const rt::Point centre{b.x + b.width / 2, b.y + b.height / 2};
        // An object lying beyond the screen's edge cannot be touched.
        if (centre.x < 0 || centre.y < 0 || centre.x >= host_.screenWidth() || centre.y >= host_.screenHeight())
            return fail(cmd, cmd.text + " lies off the screen");
        tapAt(centre);
        break;
    }
    case Op::Drag: // the pointer is the primary touch, finger 0
    case Op::TouchDrag:
        // The app's own switch decides whether touches are also heard as touch points.
        dragAlong(n, n.size() > 5 ? static_cast<int>(n[5]) : 0);
        break;
    case Op::Until: {
        const bool wantShown = cmd.untilVisible;
        // An exit of the app ends the wait as well, so a true result does not prove the condition;
        // that is why it is tested once more below.
        const bool ok = rt.runUntil([&] { return shownOnScreen(cmd.text) == wantShown || exited(); }, n[0]);
        if (!ok || shownOnScreen(cmd.text) != wantShown)
            return fail(cmd, "until " + cmd.text + (wantShown ? " visible" : " hidden") + " did not hold within " +
                                 std::to_string(static_cast<long long>(n[0])) + " ms");
        break;
    }
    // These numbers are a size for the device, not a design point, so they are passed on unscaled.
    // The step lets the app run once at the new size.
    case Op::Resize:
        rt.device().resize(n[0], n[1]);
        rt.step();
        break;
    case Op::Shot: {
        std::error_code ec;
        // A failure to make the folder is not reported here; it shows when the file cannot be
        // written.
        std::filesystem::create_directories(shotsDir_, ec);
        const std::string file = (std::filesystem::path(shotsDir_) / (cmd.text + ".png")).string();
        rt::Renderer renderer;
        const rt::ImageData image = renderer.renderToImage(*rt.stage(), host_.screenWidth(), host_.screenHeight(),
                                                           0xFFFFFFFF);
        if (!rt::writePng(image, file))
            return fail(cmd, "cannot write " + file);
        out_ << "shot: " << file << std::endl;
        break;
    }
    case Op::Tree: {
        auto o = find(cmd.text);
        if (!o)
            return fail(cmd, "no object " + cmd.text);
        // Bounds in design units, so the middle a listing shows is where a tap lands.
        const BoundsScale design{kDesignWidth / host_.screenWidth(), kDesignHeight / host_.screenHeight()};
        printTree(out_, *o, host_.main() ? stepTargets(*host_.main()) : TreeLabels{}, design);
        break;
    }
    case Op::Sounds: {
        out_ << "sounds:";
        for (const auto& name : rt.sound().playingNames())
            out_ << ' ' << name;
        out_ << std::endl;
        break;
    }
    // Any status of 0 or more ends run, so this stops the script as a success, while the -1 below
    // goes on to the next line.
    case Op::Quit: return 0;
    }
    return -1;
}

} // namespace app
