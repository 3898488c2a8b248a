/*
 * Builds the drawings and text styles of the course as lists of shape items, painted in list order
 * so that later items cover earlier ones. The mascot and text symbols go straight into the
 * PackageBuilder passed in, while scenes and cards come back as bare item lists for the caller to
 * place in a symbol. The text helpers read UTF-8 by hand, because a toned vowel takes two bytes
 * but one letter's room. No state is kept between calls except the fixed colour table.
 */
#include "CourseArt.h"

#include "Art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace content::course {

TextStyle textStyle(const std::string& text, double size, double width, double height, const std::string& color,
                    bool bold)
{
    TextStyle t;
    t.text = text;
    t.size = size;
    t.color = color;
    t.bold = bold;
    t.align = "center";
    t.width = width;
    t.height = height;
    return t;
}

std::string textSymbol(PackageBuilder& b, const std::string& name, const std::string& text, double size, double width,
                       double height, const std::string& color, bool bold)
{
    return b.text(name, textStyle(text, size, width, height, color, bold));
}

std::string mascot(PackageBuilder& b, Mood mood)
{
    const std::string name = mood == Mood::Idle ? "MascotIdle" : mood == Mood::Happy ? "MascotHappy" : "MascotSad";
    // The symbol's name doubles as the cache key: a second call for the same mood returns here and
    // draws nothing, so whatever changes the drawing must also change the name.
    if (b.has(name))
        return name;
    const std::string body = mood == Mood::Sad ? "#8FB8E8" : "#FFC93C";
    // Ellipses are given by left, top, width and height, circles by centre and radius. The body
    // spans -60 to 60 across and -70 to 62 down.
    Json items = Json::array({
        art::ellipse(-62, 58, 124, 22, "0x33000000"), // shadow
        art::ellipse(-60, -70, 120, 132, body),       // body
        art::ellipse(-38, -10, 76, 66, art::kCream),  // belly
        art::ellipse(-34, -44, 24, 28, art::kWhite),
        art::ellipse(10, -44, 24, 28, art::kWhite),
    });
    if (mood == Mood::Sad) {
        // Eyes half shut and a little frown.
        items.push_back(art::rect(-30, -32, 18, 6, art::kInk, 3));
        items.push_back(art::rect(14, -32, 18, 6, art::kInk, 3));
    } else {
        items.push_back(art::circle(-21, -28, 7, art::kInk));
        items.push_back(art::circle(23, -28, 7, art::kInk));
        items.push_back(art::circle(-19, -31, 2.5, art::kWhite));
        items.push_back(art::circle(25, -31, 2.5, art::kWhite));
    }
    // Beak: open in a smile when happy.
    items.push_back(Json{{"kind", "path"},
                         {"color", art::kOrange},
                         {"commands", Json::array({Json::array({"move", -12, -12}), Json::array({"line", 12, -12}),
                                                   Json::array({"line", 0, mood == Mood::Happy ? 6 : 0}),
                                                   Json::array({"close"})})}});
    items.push_back(art::circle(-40, -4, 8, "0x66FF7A59")); // cheeks
    items.push_back(art::circle(40, -4, 8, "0x66FF7A59"));
    // Wings: raised when happy, drooping when sad.
    const double wingY = mood == Mood::Happy ? -60 : mood == Mood::Sad ? -5 : -30;
    // wingY is the top of a wing 56 tall: raised wings span -60 to -4, idle ones -30 to 26,
    // drooping ones -5 to 51. They reach 86 units to either side, which is the figure's full
    // width.
    items.push_back(art::ellipse(-86, wingY, 34, 56, body));
    items.push_back(art::ellipse(52, wingY, 34, 56, body));
    items.push_back(art::ellipse(-26, 56, 20, 10, art::kOrange)); // feet
    items.push_back(art::ellipse(6, 56, 20, 10, art::kOrange));
    // A tuft on the head.
    items.push_back(art::ellipse(-8, -88, 16, 26, body));
    return b.shape(name, items);
}

Json sceneItems(int scene, double width, double height)
{
    Json items = Json::array();
    // Scene 3 wraps round to the meadow. The default case takes remainder 2 and also the negative
    // remainders that a negative scene can give. Ground and hills hang from `height`, while sun,
    // moon, stars and clouds keep fixed places near the top.
    switch (scene % 3) {
    case 0: // sunny meadow
        items.push_back(art::rect(0, 0, width, height, art::kSky));
        items.push_back(art::circle(1180, 110, 70, art::kSun));
        art::append(items, art::cloud(120, 50, 220, art::kWhite));
        art::append(items, art::cloud(700, 90, 160, art::kWhite));
        items.push_back(art::hill(-100, height - 140, 800, 200, "#A7DCA0"));
        items.push_back(art::hill(500, height - 130, 1000, 170, "#9BD48F"));
        items.push_back(art::hill(1300, height - 140, 900, 190, "#A7DCA0"));
        // Painted after the hills so that the grass covers their lower edges.
        items.push_back(art::rect(0, height - 150, width, 150, art::kGrass));
        break;
    case 1: // seaside
        items.push_back(art::rect(0, 0, width, height, "#CDEFFF"));
        items.push_back(art::circle(1180, 110, 60, art::kSun));
        art::append(items, art::cloud(640, 60, 200, art::kWhite));
        // The sea ends at height - 140 and the sand starts at height - 150, so they overlap by 10
        // units and no sky shows between them.
        items.push_back(art::rect(0, height - 300, width, 160, "#4FB3E8"));
        items.push_back(art::rect(0, height - 300, width, 14, "#8FD3F7"));
        items.push_back(art::rect(0, height - 150, width, 150, "#F6D98B"));
        items.push_back(art::hill(1000, height - 150, 500, 40, "#EBC873"));
        break;
    default: // starry evening
        items.push_back(art::rect(0, 0, width, height, "#2E3A78"));
        items.push_back(art::circle(1150, 120, 60, "#FFF3B0"));
        // It must have the sky's exact colour and follow the moon directly; the stars come later
        // so that it cannot blot one out.
        items.push_back(art::circle(1175, 105, 52, "#2E3A78")); // the crescent's shadow
        // The pattern is fixed, so output repeats exactly: y runs 60, 270, 200, 130 and starts
        // again, and x goes from 90 to 1910, whatever `width` is.
        for (int i = 0; i < 14; ++i)
            items.push_back(art::star(90 + 140.0 * i, 60 + 70.0 * ((i * 7) % 4), 12, 5, "#FFF3B0"));
        items.push_back(art::hill(-100, height - 140, 900, 180, "#3E5C8A"));
        items.push_back(art::hill(700, height - 130, 1100, 160, "#35507A"));
        items.push_back(art::rect(0, height - 150, width, 150, "#2F4A6E"));
        break;
    }
    return items;
}

Json cardItems(double w, double h, const std::string& face, const std::string& border, double radius)
{
    // The shadow is shifted by (6, 10), so a card needs more room to the right and below: at 100 x
    // 80 it reaches 56 and 50 instead of 50 and 40.
    return Json::array({
        art::rect(-w / 2 + 6, -h / 2 + 10, w, h, "0x33000000", radius),
        art::rect(-w / 2, -h / 2, w, h, face, radius),
        art::outlined(art::rect(-w / 2, -h / 2, w, h, border, radius), 6),
    });
}

int characterCount(const std::string& text)
{
    int n = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the three bytes of
    // "yǐ" give 2.
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

double fitSize(const std::string& text, double width, double largest)
{
    // Widths of bold letters in font sizes: narrow i, j, l, r, t, f (toned i too), wide m, w.
    double em = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The lead byte tells the sequence's length, and the rest of its bits start the code
        // point: ǐ is C7 90, giving (7 << 6) | 0x10 = 0x1D0. The loop below stops at the end of
        // the text, so a sequence cut short is not read past it.
        const std::size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < len && i + k < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        i += len;
        if (cp == U'm' || cp == U'w')
            em += 0.98;
        else if (std::u32string_view(U"ijlrtf\u00EC\u00ED\u012B\u01D0 ").find(cp) != std::u32string_view::npos)
            em += 0.42;
        else
            em += 0.7;
    }
    // The floor of 0.7 em keeps empty text from dividing by zero and a lone narrow letter from
    // growing too large. For "jiǔ" in a width of 100, 0.42 + 0.42 + 0.7 = 1.54 em gives size 64,
    // unless `largest` is smaller.
    return std::min(largest, std::floor(width / std::max(0.7, em)));
}

const std::string& letterColour(int index)
{
    static const std::array<std::string, 6> colours = {art::kCoral,  art::kBlue, art::kGreen,
                                                       art::kOrange, "#9B6BD6",  "#E0528F"};
    // A seventh letter takes the first colour again. The array is static, so the returned
    // reference stays valid.
    return colours[static_cast<std::size_t>(index) % colours.size()];
}

} // namespace content::course
