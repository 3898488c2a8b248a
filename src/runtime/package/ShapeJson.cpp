// The items of a shape symbol: rectangles (with a corner radius), ellipses and paths, each in
// one colour, filled or, with a lineWidth, stroked.

#include "runtime/package/JsonFields.h"
#include "runtime/package/PackageManifest.h"

#include <string>

namespace rt {

namespace {

// Coordinates, sizes and corner radii share this bound of 1,000,000.
constexpr double kMax = PackageLimits::maxCoord;

// The position may be negative, the size may not; a width or height of 0 is accepted.
Rect readBox(JsonFields& f)
{
    Rect r;
    r.x = f.requiredNumber("x", -kMax, kMax);
    r.y = f.requiredNumber("y", -kMax, kMax);
    r.width = f.requiredNumber("width", 0, kMax);
    r.height = f.requiredNumber("height", 0, kMax);
    return r;
}

// A command is a list: ["move", x, y], ["line", x, y], ["quad", cx, cy, x, y],
// ["cubic", c1x, c1y, c2x, c2y, x, y] or ["close"].
PathCommand readCommand(const Json& v, const std::string& where, bool first)
{
    // The order of these tests matters: v[0] may only be looked at once v is known to be a list
    // with something in it.
    if (!v.is_array() || v.empty() || !v[0].is_string())
        throw PackageError(where +
                           ": must be a list that starts with \"move\", \"line\", \"quad\", \"cubic\" or \"close\"");
    const std::string& op = v[0].get_ref<const std::string&>();
    PathCommand c;
    // How many numbers must follow the name; "close" leaves it at 0.
    std::size_t numbers = 0;
    if (op == "move") {
        c.op = PathCommand::Op::MoveTo;
        numbers = 2;
    } else if (op == "line") {
        c.op = PathCommand::Op::LineTo;
        numbers = 2;
    } else if (op == "quad") {
        c.op = PathCommand::Op::QuadTo;
        numbers = 4;
    } else if (op == "cubic") {
        c.op = PathCommand::Op::CubicTo;
        numbers = 6;
    } else if (op == "close") {
        c.op = PathCommand::Op::Close;
    } else {
        throw PackageError(where + ": unknown path command " + quoteName(op));
    }
    // Only the first command is held to this; later ones may be "move" again, which lets one path
    // hold several outlines.
    if (first && c.op != PathCommand::Op::MoveTo)
        throw PackageError(where + ": a path starts with \"move\"");
    // The name takes one place in the list: ["quad", 1, 2, 3, 4] has 5 entries for 4 numbers, and
    // ["close"] has 1 for none. Extra entries are refused as well as missing ones.
    if (v.size() != numbers + 1)
        throw PackageError(where + ": " + quoteName(op) + " takes " + std::to_string(numbers) + " numbers");
    // Starts as zeros, so coordinates a command does not use are 0. ["line", 5, 7] gives x1 = 5,
    // y1 = 7 and the rest 0. The end point is the last pair used: x1, y1 for a line, x2, y2 for a
    // quad and x3, y3 for a cubic.
    double n[6] = {};
    for (std::size_t i = 0; i < numbers; ++i)
        n[i] = arrayNumber(v, i + 1, -kMax, kMax, where);
    c.x1 = n[0];
    c.y1 = n[1];
    c.x2 = n[2];
    c.y2 = n[3];
    c.x3 = n[4];
    c.y3 = n[5];
    return c;
}

// The kind decides which geometry fields are read; colour and line width are common to all three.
// The place text grows on the way down, so a bad command is reported under "items[2]:
// commands[5]".
ShapeItem readItem(const Json& v, const std::string& where)
{
    JsonFields f(v, where);
    ShapeItem item;
    std::string kind = f.requiredString("kind", 16);
    if (kind == "rect") {
        item.kind = ShapeItem::Kind::Rect;
        item.rect = readBox(f);
        item.cornerRadius = f.number("radius", 0, 0, kMax);
    } else if (kind == "ellipse") {
        item.kind = ShapeItem::Kind::Ellipse;
        item.rect = readBox(f);
    } else if (kind == "path") {
        item.kind = ShapeItem::Kind::Path;
        const Json& cmds = f.requiredArray("commands", PackageLimits::maxPathCommands);
        for (std::size_t i = 0; i < cmds.size(); ++i)
            item.path.push_back(readCommand(cmds[i], where + ": commands[" + std::to_string(i) + "]", i == 0));
    } else {
        f.fail("kind", "must be \"rect\", \"ellipse\" or \"path\", not " + quoteName(kind));
    }
    item.color = f.color("color", 0xFF000000);
    // Left out, it is 0, which means the item is filled rather than stroked.
    item.lineWidth = f.number("lineWidth", 0, 0, 1000);
    f.finish();
    return item;
}

} // namespace

std::vector<ShapeItem> readShapeItems(JsonFields& f)
{
    const Json& list = f.requiredArray("items", PackageLimits::maxShapeItems);
    std::vector<ShapeItem> items;
    items.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        items.push_back(readItem(list[i], f.where() + ": items[" + std::to_string(i) + "]"));
    return items;
}

} // namespace rt
