/*
 * Plays a whole lesson through the headless runner, from the landing page to the saved profile,
 * and reports how far it got. Each step feeds a short script of taps and waits to the runner and
 * then inspects the display tree to decide whether the expected screen has come up. Objects with a
 * known path are tapped by name; for the others the position is worked out from their current
 * bounds and written into the script. All steps share one host and one runner, so each continues
 * where the last one stopped.
 */
#include "LessonWalk.h"

#include "ScenarioSupport.h"

#include "runtime/base/Clock.h"
#include "runtime/package/Library.h"
#include "runtime/scene/DisplayObject.h"
#include "shell/Main.h"
#include "support/HandlerErrors.h"
#include "support/TraceLines.h"

namespace scenario {

namespace {

bool isShown(const rt::DisplayObjectPtr& o) { return o && o->shown(); }

// The first shown object of that name below `root`, depth first.
rt::DisplayObjectPtr findShown(const rt::DisplayObjectPtr& root, const std::string& name)
{
    // The root itself is never a result, and a null root or one without children simply gives
    // null, so callers can pass Main before it exists.
    auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root);
    if (!container)
        return nullptr;
    for (const auto& child : container->children()) {
        if (child->name() == name && isShown(child))
            return child;
        // A child's whole subtree is searched before its next sibling, so a deep match in an
        // earlier branch wins over a shallow one in a later branch.
        if (auto found = findShown(child, name))
            return found;
    }
    return nullptr;
}

rt::DisplayObjectPtr childOf(const rt::DisplayObjectPtr& o, const std::string& path)
{
    // Null in gives null out, so a lookup can be chained onto a search that may have failed.
    auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(o);
    return container ? container->childByPath(path) : nullptr;
}

std::string tapLine(const rt::DisplayObjectPtr& o)
{
    // Needs a non-null object. The position is fixed when the line is made, so the line should be
    // played before the object moves. Bounds at 100, 40 of size 60 x 20 give "tap 130 50".
    const rt::Rect b = o->stageBounds();
    std::ostringstream s;
    s << "tap " << b.x + b.width / 2 << ' ' << b.y + b.height / 2 << '\n';
    return s.str();
}

bool onScreen(const rt::DisplayObjectPtr& o)
{
    const rt::Rect b = o->stageBounds();
    const double x = b.x + b.width / 2, y = b.y + b.height / 2;
    // Judges by the centre alone: a tile that is partly visible but has its middle beyond the edge
    // counts as off the screen.
    return x > 0 && x < 1334 && y > 0 && y < 750;
}

const char* kContinue = "tapname btn_continue\nwait 3000\n";

} // namespace

LessonWalk::LessonWalk(const std::string& server, const std::string& workDir, std::optional<double> networkTimeoutMs)
{
    rt::Library::global().clear();
    app::HostOptions options;
    options.server = server;
    options.networkTimeoutMs = networkTimeoutMs;
    options.wechat = "refuse";
    options.packagePath = courseDir() + "/app.zip";
    host_ = std::make_unique<app::AppHost>(options, std::make_unique<rt::VirtualClock>());
    // Hooked up before start(), so the trace includes the start itself. Lines are stored as they
    // come, with the server's address left in.
    host_->setTraceOutput([this](const std::string& line) {
        testsupport::noteIfHandlerError(line);
        trace_.push_back(line);
    });
    started_ = host_->start(error_);
    runner_ = std::make_unique<app::HeadlessRunner>(*host_, out_, workDir);
}

LessonWalk::~LessonWalk() = default;

void LessonWalk::play(const std::string& script)
{
    std::istringstream in(script);
    runner_->run(in);
}

bool LessonWalk::shown(const std::string& path) const
{
    return host_->main() && isShown(host_->main()->childByPath(path));
}

bool LessonWalk::shownAnywhere(const std::string& name) const { return findShown(host_->main(), name) != nullptr; }

bool LessonWalk::closePanel()
{
    // Message is looked for first and User_Settings only when there is none. The close button is a
    // sibling of the part found, hence the step up to its parent.
    auto part = findShown(host_->main(), "Message");
    if (!part)
        part = findShown(host_->main(), "User_Settings");
    auto close = part ? childOf(part->parent(), "close") : nullptr;
    if (!close)
        return false;
    play(tapLine(close) + "wait 300\n");
    // True needs both panels gone. One call closes at most one, so if the settings are still shown
    // after the message closes, this returns false and another call is needed.
    return !shownAnywhere("Message") && !shownAnywhere("User_Settings");
}

bool LessonWalk::playGame()
{
    // Up to 600 rounds with a 250 ms wait each, 150 seconds of virtual waiting in all, so a game
    // that never ends cannot hang the walk.
    for (int i = 0; i < 600; ++i) {
        if (shown("mc_win.mc"))
            return true;
        // The target is the one numbered tile on the board; the others wait off the screen.
        auto sound = findShown(host_->main(), "btn_Sound");
        rt::DisplayObjectPtr target;
        // Without a shown btn_Sound the loop is skipped and the round just waits. The alpha test
        // leaves out tiles that are still faded.
        for (int n = 1; sound && n <= 9 && !target; ++n) {
            auto tile = childOf(sound->parent(), "btn_" + std::to_string(n));
            if (isShown(tile) && tile->alpha() > 0.9 && onScreen(tile))
                target = tile;
        }
        play((target ? tapLine(target) : std::string()) + "wait 250\n");
    }
    // The last round ends with a wait, so the win may have appeared since the check at its top.
    return shown("mc_win.mc");
}

std::string LessonWalk::walk(const std::string& last)
{
    std::string reached;
    // Gives false both when a stage fails and when it is the one asked for, so each caller can
    // just return `reached`. With `last` = "writing", success there returns "writing" and failure
    // returns "recognition". A `last` that matches no stage lets the walk run to its end.
    auto stage = [&](const char* name, bool ok) {
        if (ok)
            reached = name;
        return ok && reached != last;
    };
    play("tapname btn_register.btn_tourist\nwait 3000\n");
    if (!stage("landing", shown("a1") && !shown("btn_register") && !shown("mc_update")))
        return reached;
    play("tapname a1\nwait 500\n");
    if (!stage("story 1", shown("btn_return")))
        return reached;
    play("wait 12000\n"); // the story ends; recognition follows
    if (!stage("recognition", shown("btn_continue")))
        return reached;
    play(kContinue);
    // Recognition, writing, review and story 2 all pass the same btn_continue test. Their names
    // rest on the order of the taps alone, so a step added or removed here shifts the meaning of
    // the later ones.
    if (!stage("writing", shown("btn_continue")))
        return reached;
    play(kContinue);
    if (!stage("review", shown("btn_continue")))
        return reached;
    play(kContinue);
    if (!stage("story 2", shown("btn_continue")))
        return reached;
    play("wait 12000\n"); // the story ends; game 1 follows
    // The order of the operands counts: when "game 1" fails or is the goal, the condition is
    // already settled and playGame() is not run.
    if (!stage("game 1", findShown(host_->main(), "btn_Sound") != nullptr) || !stage("result 1", playGame()))
        return reached;
    play("tapname mc_win.mc.btn\nwait 500\n");
    // The result panel must be gone as well, so that a button showing beneath it does not pass for
    // the next story.
    if (!stage("story 3", shown("btn_continue") && !shown("mc_win")))
        return reached;
    play("tapname btn_continue\nwait 3000\n");
    if (!stage("game 2", findShown(host_->main(), "btn_Sound") != nullptr) || !stage("result 2", playGame()))
        return reached;
    play("tapname mc_win.mc.btn\nwait 500\n");
    if (!stage("lesson end", shown("mc_win.Linkendbounces")))
        return reached;
    play("tapname mc_win.Linkendbounces.btn2\nwait 1500\ntapname btn_2\nwait 500\n");
    auto menu = findShown(host_->main(), "User_Settings");
    if (!stage("settings", menu != nullptr))
        return reached;
    auto profileButton = childOf(menu, "btn1");
    if (!profileButton)
        return reached;
    play(tapLine(profileButton) + "wait 500\n");
    auto save = findShown(host_->main(), "Message");
    // With no Message on screen, childOf() passes the null on and the stage fails, leaving
    // "settings" as the answer.
    auto saveButton = childOf(save, "btn");
    if (!stage("profile", saveButton != nullptr))
        return reached;
    play(tapLine(saveButton) + "wait 500\n");
    // The result is not needed, as nothing follows; the call is made to set `reached` to "saved"
    // once the panel has closed.
    stage("saved", findShown(host_->main(), "Message") == nullptr);
    return reached;
}

std::vector<std::string> LessonWalk::lines(const std::string& prefix) const
{
    return testsupport::linesStartingWith(trace_, prefix);
}

} // namespace scenario
