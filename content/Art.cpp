/*
 * Turns a few measures into the JSON items that shapes are made of, with y growing downwards. The
 * functions keep no state and register nothing; callers collect the results in a list for a shape.
 * Rectangles and ellipses are items described by their box, while stars, arrows, ticks and hills
 * are closed paths of drawing commands. A cloud is a list of items, so it is joined to others with
 * append instead of push_back.
 */
#include "Art.h"

#include <cmath>
#include <numbers>

namespace content::art {

Json rect(double x, double y, double w, double h, const std::string& color, double radius)
{
    Json j{{"kind", "rect"}, {"x", x}, {"y", y}, {"width", w}, {"height", h}, {"color", color}};
    // The key is written only for a radius above 0; square corners leave it out.
    if (radius > 0)
        j["radius"] = radius;
    return j;
}

Json ellipse(double x, double y, double w, double h, const std::string& color)
{
    return Json{{"kind", "ellipse"}, {"x", x}, {"y", y}, {"width", w}, {"height", h}, {"color", color}};
}

// Converts centre and radius to a box: centre (80, 80) with radius 78 becomes a 156 x 156 ellipse
// from (2, 2).
Json circle(double cx, double cy, double r, const std::string& color)
{
    return ellipse(cx - r, cy - r, 2 * r, 2 * r, color);
}

// The item is taken by value, so the caller's own stays filled. It must be a single item, not a
// list such as a cloud.
Json outlined(Json item, double lineWidth)
{
    item["lineWidth"] = lineWidth;
    return item;
}

Json star(double cx, double cy, double outer, double inner, const std::string& color)
{
    Json commands = Json::array();
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? outer : inner;
        // Starts straight up and turns 36 degrees per point, even points on the outer radius, odd
        // ones on the inner. For star(482, 70, 40, 17) the first two are (482, 30) and (491.99,
        // 56.25).
        const double a = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const double x = std::round((cx + r * std::cos(a)) * 100) / 100;
        const double y = std::round((cy + r * std::sin(a)) * 100) / 100;
        commands.push_back(Json::array({i == 0 ? "move" : "line", x, y}));
    }
    commands.push_back(Json::array({"close"}));
    return Json{{"kind", "path"}, {"commands", commands}, {"color", color}};
}

Json arrow(double cx, double cy, double size, int dir, const std::string& color)
{
    // Tail at the back, head towards dir; drawn for dir +1 and mirrored for dir -1.
    const double s = size / 2;
    // Zero counts as right. With cx 50, size 30 and dir 1, the tail is at x 35 and the tip at 65.
    const double d = dir < 0 ? -1 : 1;
    Json commands = Json::array({
        Json::array({"move", cx - d * s, cy - s * 0.3}),
        Json::array({"line", cx + d * s * 0.1, cy - s * 0.3}),
        Json::array({"line", cx + d * s * 0.1, cy - s * 0.8}),
        Json::array({"line", cx + d * s, cy}),
        Json::array({"line", cx + d * s * 0.1, cy + s * 0.8}),
        Json::array({"line", cx + d * s * 0.1, cy + s * 0.3}),
        Json::array({"line", cx - d * s, cy + s * 0.3}),
        Json::array({"close"}),
    });
    return Json{{"kind", "path"}, {"commands", commands}, {"color", color}};
}

Json tick(double x, double y, double size, const std::string& color)
{
    const double s = size;
    Json commands = Json::array({
        Json::array({"move", x + 0.05 * s, y + 0.55 * s}),
        Json::array({"line", x + 0.2 * s, y + 0.4 * s}),
        Json::array({"line", x + 0.4 * s, y + 0.6 * s}),
        Json::array({"line", x + 0.8 * s, y + 0.1 * s}),
        Json::array({"line", x + 0.95 * s, y + 0.25 * s}),
        Json::array({"line", x + 0.4 * s, y + 0.9 * s}),
        Json::array({"close"}),
    });
    return Json{{"kind", "path"}, {"commands", commands}, {"color", color}};
}

Json cloud(double x, double y, double w, const std::string& color)
{
    // The height is half the width. The outer two ellipses both end at y + h, which gives the
    // cloud a level base.
    const double h = w * 0.5;
    return Json::array({ellipse(x, y + h * 0.35, w * 0.5, h * 0.65, color),
                        ellipse(x + w * 0.22, y, w * 0.55, h * 0.9, color),
                        ellipse(x + w * 0.5, y + h * 0.3, w * 0.5, h * 0.7, color)});
}

// The two must be different lists, since the loop walks one while the other grows.
void append(Json& items, const Json& more)
{
    for (const auto& item : more)
        items.push_back(item);
}

Json hill(double x, double baseY, double w, double h, const std::string& color)
{
    // The curve peaks at 0.75 of its control height, so 1.3 h gives 0.975 h: a hill of 170 rises
    // 165.75.
    Json commands = Json::array({
        Json::array({"move", x, baseY}),
        Json::array({"cubic", x + w * 0.25, baseY - h * 1.3, x + w * 0.75, baseY - h * 1.3, x + w, baseY}),
        Json::array({"close"}),
    });
    return Json{{"kind", "path"}, {"commands", commands}, {"color", color}};
}

} // namespace content::art
