/*
 * Turns a display subtree into text by recursion: printTree picks a label for the object, has
 * describeObject build its line, then does the same for its children one level deeper. The objects
 * are only read, and a line holds the optional parts, such as frames or text, only when the
 * object's type or state calls for them.
 */
#include "app/TreePrinter.h"

#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"

#include <cstdio>
#include <sstream>

namespace app {
namespace {

std::string num(double v)
{
    char buf[32];
    // Eight significant digits without trailing zeros hide rounding noise: 1334.0 prints as 1334
    // and 0.1 + 0.2 as 0.3.
    std::snprintf(buf, sizeof buf, "%.8g", v);
    return buf;
}

// Text on one line: newlines shown as \n so that one object stays one line.
std::string oneLine(const std::string& s)
{
    std::string out;
    for (char c : s) {
        // A carriage return is dropped, so "\r\n" prints as a single \n.
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            continue;
        else
            out += c;
    }
    return out;
}

} // namespace

std::string describeObject(const rt::DisplayObject& o, const std::string& label, BoundsScale scale)
{
    std::ostringstream line;
    line << (!o.name().empty() ? o.name()
             : label.empty()   ? std::string("-")
                               : label)
         << ' ' << o.kind() << (o.visible() ? " visible" : " hidden") << " x=" << num(o.x()) << " y=" << num(o.y())
         << " sx=" << num(o.scaleX()) << " sy=" << num(o.scaleY()) << " alpha=" << num(o.alpha())
         << " pointer=" << (o.mouseEnabled() ? "on" : "off");
    if (o.buttonMode())
        line << " button";
    // Printed only when off, so a container line without it lets its children take the pointer.
    if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o); c && !c->mouseChildren())
        line << " children-pointer=off";
    if (auto* clip = dynamic_cast<const rt::Clip*>(&o))
        line << " frame=" << clip->currentFrame() << '/' << clip->totalFrames()
             << (clip->isPlaying() ? " playing" : "");
    if (auto* t = dynamic_cast<const rt::TextField*>(&o))
        line << " text=\"" << oneLine(t->text()) << '"';
    // Only the bounds are scaled; x, y, sx and sy above stay as the object holds them. With
    // scale.x 0.5, a left edge at 200 prints as 100.
    const rt::Rect b = o.stageBounds();
    line << " bounds=" << num(b.x * scale.x) << ',' << num(b.y * scale.y) << ',' << num(b.width * scale.x) << ','
         << num(b.height * scale.y);
    return line.str();
}

void printTree(std::ostream& out, const rt::DisplayObject& o, const TreeLabels& labels, BoundsScale scale, int depth)
{
    // The first label of an object wins (@step before @story and @package).
    std::string label;
    // Labels match by identity, not by name, and describeObject uses the match only if the object
    // has no name.
    for (const auto& [text, object] : labels)
        if (object.get() == &o) {
            label = text;
            break;
        }
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << describeObject(o, label, scale) << '\n';
    if (auto* c = dynamic_cast<const rt::DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            printTree(out, *child, labels, scale, depth + 1);
}

} // namespace app
