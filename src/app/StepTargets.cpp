/*
 * Finds the scene objects that a script path starts from and walks down from there. stepTargets
 * builds its list afresh from the player's current state on each call, and resolvePath looks up
 * the part before the first dot in it, so an @name resolves only while its object exists.
 */
#include "app/StepTargets.h"

#include "activity/Activity.h"
#include "player/LoaderExample.h"
#include "player/MainPlayer.h"
#include "runtime/package/Package.h"
#include "shell/Main.h"

namespace app {
namespace {

// The step's package root while it is shown in its loader (not once it has been unloaded).
rt::DisplayObjectPtr packageRoot(Main& main)
{
    const auto& loader = main.player().packageLoader();
    if (!loader || !loader->loader() || !loader->package())
        return nullptr;
    auto root = loader->package()->root();
    return root && root->parent() == loader->loader() ? root : nullptr;
}

} // namespace

std::vector<std::pair<std::string, rt::DisplayObjectPtr>> stepTargets(Main& main)
{
    std::vector<std::pair<std::string, rt::DisplayObjectPtr>> out;
    auto story = main.fields().obj_DisplayObject;
    auto package = packageRoot(main);
    // With a story and a package both present, @step is the story; the package stands in only when
    // there is no story.
    if (story || package)
        out.emplace_back("@step", story ? story : package);
    if (story)
        out.emplace_back("@story", story);
    if (package)
        out.emplace_back("@package", package);
    if (const auto& panel = main.player().recognitionPanel(); panel && panel->panel())
        out.emplace_back("@panel", panel->panel());
    return out;
}

rt::DisplayObjectPtr resolvePath(Main& main, const std::string& path)
{
    if (path.empty())
        return main.shared_from_this();
    if (path[0] != '@')
        return main.childByPath(path);
    const auto dot = path.find('.');
    // For "@step.mc_wo" dot is 5, so head is "@step" and "mc_wo" is looked up below it; without a
    // dot, head is the whole path.
    const std::string head = path.substr(0, dot);
    for (const auto& [name, object] : stepTargets(main)) {
        if (name != head)
            continue;
        if (dot == std::string::npos)
            return object;
        auto* container = dynamic_cast<rt::DisplayObjectContainer*>(object.get());
        return container ? container->childByPath(path.substr(dot + 1)) : nullptr;
    }
    return nullptr;
}

} // namespace app
