#pragma once
// What the runner's step names stand for on the app at this moment. The lesson player shows
// package roots and the recognition panel without instance names, so a script reaches them
// through @step, @story, @package and @panel (app/Script.h lists them) and names below them.

#include "runtime/scene/DisplayObject.h"

#include <string>
#include <utility>
#include <vector>

class Main;

namespace app {

// Each step name whose object exists now, with that object.
std::vector<std::pair<std::string, rt::DisplayObjectPtr>> stepTargets(Main& main);

// "" is Main itself; "a.b" is found from Main down; "@name.a.b" from the named object down.
rt::DisplayObjectPtr resolvePath(Main& main, const std::string& path);

} // namespace app
