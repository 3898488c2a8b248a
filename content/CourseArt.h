#pragma once
// Art shared by the lesson packages: the course's mascot (a round little bird) in its moods, the
// three story scenes, letter cards and bubbles, and the text styles. Built on the shape items of
// Art.h; each function adds its symbols to the package once and returns the symbol's name.

#include "PackageBuilder.h"

#include <string>

namespace content::course {

enum class Mood { Idle, Happy, Sad };

// A text style centred in a box from (0, 0).
TextStyle textStyle(const std::string& text, double size, double width, double height,
                    const std::string& color = "#3B3B4F", bool bold = true);
// A text symbol of that style; `name` must be new.
std::string textSymbol(PackageBuilder& b, const std::string& name, const std::string& text, double size, double width,
                       double height, const std::string& color = "#3B3B4F", bool bold = true);

// The mascot, centred on its origin, about 150 units tall.
std::string mascot(PackageBuilder& b, Mood mood);

// A scene for a story or a board: 0 a sunny meadow, 1 the seaside, 2 a starry evening. Drawn
// from (0, 0), wider than the design space so that long screens are covered too.
Json sceneItems(int scene, double width = 2000, double height = 750);

// A rounded card centred on its origin.
Json cardItems(double w, double h, const std::string& face, const std::string& border, double radius = 28);

// The pictures of the picture games, centred on the origin, about 110 x 90 units: "sun",
// "flower", "tree", "apple", "house", "mouth", "rooster", "goose", "shirt", "crow", "fish".
Json pictureItems(const std::string& picture);
// The word under a picture: "太阳", "鹅", ...
std::string pictureCaption(const std::string& picture);

// Characters (code points) in a UTF-8 text, to size a label to its box.
int characterCount(const std::string& text);
// The largest font size, up to `largest`, at which `text` fits a box `width` wide.
double fitSize(const std::string& text, double width, double largest);

// Colours that tell the letters of a lesson apart, by their place in it.
const std::string& letterColour(int index);

} // namespace content::course
