#pragma once
// Prints a display subtree one object a line, indented by depth, for scripted sessions and for
// people: name, kind, visibility, transform, alpha, pointer (and "button" for an object marked as
// one), frames of clips, texts, bounds on the screen (in the unit asked for: the runner's are the
// design units its pointer commands take). An object without a name prints as "-", or as the
// label it is given (the runner's @step, ...).

#include "runtime/scene/DisplayObject.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace app {

using TreeLabels = std::vector<std::pair<std::string, rt::DisplayObjectPtr>>;

// Units of the listed bounds per screen pixel, across and down (1: pixels).
struct BoundsScale {
    double x = 1;
    double y = 1;
};

void printTree(std::ostream& out, const rt::DisplayObject& object, const TreeLabels& labels = {},
               BoundsScale scale = {}, int depth = 0);
std::string describeObject(const rt::DisplayObject& object, const std::string& label = {}, BoundsScale scale = {});

} // namespace app
