#pragma once
// Prints a display subtree one object a line, indented by depth, for scripted sessions and for
// people: name, kind, visibility, transform, alpha, pointer (and "button" for an object marked as
// one), frames of clips, texts, screen bounds. An object without a name prints as "-", or as the
// label it is given (the runner's @step, ...).

#include "runtime/scene/DisplayObject.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace app {

using TreeLabels = std::vector<std::pair<std::string, rt::DisplayObjectPtr>>;

void printTree(std::ostream& out, const rt::DisplayObject& object, const TreeLabels& labels = {}, int depth = 0);
std::string describeObject(const rt::DisplayObject& object, const std::string& label = {});

} // namespace app
