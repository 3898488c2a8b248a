#pragma once
// Shape items of the sample art: rectangles, ellipses, stars, arrows and ticks in the package
// format's item form, plus the app's palette. All in design units (1334 x 750).

#include "PackageBuilder.h"

#include <string>

namespace content::art {

// Palette: a bright, calm set that reads well for small children.
inline const std::string kSky = "#BFE9FF";
inline const std::string kSkyDeep = "#8FD3F7";
inline const std::string kGrass = "#7CC45B";
inline const std::string kGrassDark = "#5A9E3E";
inline const std::string kSun = "#FFD23F";
inline const std::string kOrange = "#FF9F1C";
inline const std::string kCoral = "#FF7A59";
inline const std::string kGreen = "#4CAF50";
inline const std::string kWeChat = "#07C160";
inline const std::string kBlue = "#3D8BFD";
inline const std::string kWhite = "#FFFFFF";
inline const std::string kCream = "#FFF8E7";
inline const std::string kInk = "#3B3B4F";
inline const std::string kGrey = "#C9CED6";
inline const std::string kShade = "0x99000000"; // backdrops of dialogs

Json rect(double x, double y, double w, double h, const std::string& color, double radius = 0);
Json ellipse(double x, double y, double w, double h, const std::string& color);
Json circle(double cx, double cy, double r, const std::string& color);
// The same item drawn as an outline of the given width.
Json outlined(Json item, double lineWidth);
// A five-pointed star around (cx, cy).
Json star(double cx, double cy, double outer, double inner, const std::string& color);
// Arrow pointing left (dir -1) or right (dir +1), centred on (cx, cy).
Json arrow(double cx, double cy, double size, int dir, const std::string& color);
// A tick mark in a box of the given size from (x, y).
Json tick(double x, double y, double size, const std::string& color);
// A soft cloud: three ellipses (a list of items), its box from (x, y), w wide.
Json cloud(double x, double y, double w, const std::string& color);
// Appends every item of the list `more` to the list `items`.
void append(Json& items, const Json& more);
// A gentle hill: the top half of an ellipse on a base line.
Json hill(double x, double baseY, double w, double h, const std::string& color);

} // namespace content::art
