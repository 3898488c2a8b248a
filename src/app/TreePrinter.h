#pragma once
// Prints a display subtree one object a line, indented by depth, for scripted sessions and for
// people: name, kind, visibility, transform, alpha, pointer (and "button" for an object marked as
// one), frames of clips, texts, screen bounds.

#include "runtime/DisplayObject.h"

#include <ostream>

namespace app {

void printTree(std::ostream& out, const rt::DisplayObject& object, int depth = 0);
std::string describeObject(const rt::DisplayObject& object);

} // namespace app
