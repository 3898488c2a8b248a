// Pictures of the picture games of lessons 1 and 2: what the child hears named (a child saying
// "啊", a rooster crowing "喔", a goose, a shirt, a crow, a fish) and five everyday things that
// stand beside them. Plain shapes, readable at tile size.

#include "Art.h"
#include "CourseArt.h"

#include <stdexcept>

namespace content::course {

namespace {

// Makes a closed, filled path from corner points in drawing order. The beak {44, -24}, {60, -18},
// {44, -14} becomes move, line, line, close.
Json polygon(std::initializer_list<std::pair<double, double>> pts, const std::string& color)
{
    Json commands = Json::array();
    bool first = true;
    for (const auto& [x, y] : pts) {
        commands.push_back(Json::array({first ? "move" : "line", x, y}));
        first = false;
    }
    // Closing joins the last corner to the first, so callers don't repeat the first point.
    commands.push_back(Json::array({"close"}));
    return Json{{"kind", "path"}, {"commands", commands}, {"color", color}};
}

// The body shared by rooster and crow, facing right; the legs take the beak's colour. Parts
// overlap slightly so that no gap shows: the head reaches x = 46 while the beak starts at 44.
Json bird(const std::string& body, const std::string& beak)
{
    return Json::array({
        art::ellipse(-40, -10, 80, 50, body),
        art::circle(26, -22, 20, body),
        art::circle(32, -26, 4, art::kInk),
        polygon({{44, -24}, {60, -18}, {44, -14}}, beak),
        art::rect(-12, 38, 4, 12, beak),
        art::rect(6, 38, 4, 12, beak),
    });
}

} // namespace

// Gives the shapes of picture p around the origin, y growing downwards, later shapes lying over
// earlier ones. The pictures stay within about 60 units of the origin on each axis, which keeps
// their sizes alike. The name must match exactly.
Json pictureItems(const std::string& p)
{
    if (p == "sun") {
        // The disc comes second, so it covers the star's middle and leaves the points as rays.
        Json items = Json::array({art::star(0, 0, 46, 30, art::kOrange), art::circle(0, 0, 28, art::kSun)});
        return items;
    }
    // The stem comes first, so the lowest petal hides its top. The four petals stand 16 units from
    // (0, -14), where the yellow centre is drawn last.
    if (p == "flower")
        return Json::array({art::rect(-3, 0, 6, 44, art::kGreen), art::circle(-16, -14, 14, "#F48FB1"),
                            art::circle(16, -14, 14, "#F48FB1"), art::circle(0, -30, 14, "#F48FB1"),
                            art::circle(0, 2, 14, "#F48FB1"), art::circle(0, -14, 10, art::kSun)});
    if (p == "tree")
        return Json::array({art::rect(-8, 4, 16, 40, "#A47148"), art::circle(0, -18, 30, art::kGreen),
                            art::circle(-22, -2, 20, art::kGrass), art::circle(22, -2, 20, art::kGrass)});
    if (p == "apple")
        return Json::array({art::circle(0, 4, 32, "#E53935"), art::rect(-2, -36, 5, 14, "#7B4A2A"),
                            art::ellipse(4, -38, 20, 10, art::kGreen), art::circle(-12, -6, 6, "0x88FFFFFF")});
    // The roof's base and the wall's top share y = -4. The roof is 88 wide over a wall of 68, so
    // it juts out 10 on each side, and the door ends level with the wall at y = 44.
    if (p == "house")
        return Json::array({polygon({{-44, -4}, {0, -42}, {44, -4}}, art::kCoral),
                            art::rect(-34, -4, 68, 48, art::kCream), art::rect(-10, 14, 20, 30, "#A47148"),
                            art::rect(16, 4, 12, 12, art::kSkyDeep)});
    if (p == "mouth") // a child saying "啊"
        return Json::array({art::circle(0, 0, 40, "#FFD7B5"), art::ellipse(-40, -44, 80, 30, "#5D4037"),
                            art::circle(-14, -8, 5, art::kInk), art::circle(14, -8, 5, art::kInk),
                            art::ellipse(-10, 8, 20, 22, "#C62828")});
    if (p == "rooster") {
        Json items = bird(art::kWhite, art::kOrange);
        // The comb's base at y = -40 lies just inside the head, whose top is at -42, so the two
        // join up.
        items.push_back(polygon({{16, -40}, {22, -50}, {28, -42}, {34, -52}, {38, -40}}, "#E53935"));
        items.push_back(polygon({{-40, -6}, {-58, -30}, {-50, 4}}, "#E53935"));
        return items;
    }
    if (p == "goose") {
        Json items = Json::array({art::ellipse(-44, 0, 80, 44, art::kWhite), art::rect(16, -40, 14, 46, art::kWhite),
                                  art::circle(24, -42, 14, art::kWhite), art::circle(28, -46, 3, art::kInk),
                                  polygon({{36, -46}, {54, -40}, {36, -36}}, art::kOrange)});
        // Plain white parts are tinted light grey, which sets the goose off from a white ground.
        // Eye and beak keep their colours because they don't match.
        for (auto& item : items)
            if (item["color"] == art::kWhite)
                item["color"] = "#F5F5F5";
        // Added after the others, so the body's outline also runs over the foot of the neck.
        items.push_back(art::outlined(art::ellipse(-44, 0, 80, 44, "#B0BEC5"), 2));
        return items;
    }
    // Ten corners, mirrored about x = 0: to change one side, change the corner with the opposite x
    // too. The white triangle shares the top edge at y = -40 and cuts the neckline.
    if (p == "shirt")
        return Json::array({polygon({{-20, -40},
                                     {20, -40},
                                     {46, -20},
                                     {34, -4},
                                     {24, -12},
                                     {24, 40},
                                     {-24, 40},
                                     {-24, -12},
                                     {-34, -4},
                                     {-46, -20}},
                                    art::kBlue),
                            polygon({{-10, -40}, {0, -28}, {10, -40}}, art::kWhite)});
    if (p == "crow")
        return bird("#37474F", "#FFB300");
    // Faces left, unlike the birds: the eye is at x = -22 and the tail fans out on the right.
    if (p == "fish")
        return Json::array({art::ellipse(-38, -22, 64, 44, art::kOrange),
                            polygon({{22, 0}, {46, -20}, {46, 20}}, art::kCoral), art::circle(-22, -6, 5, art::kInk)});
    // An unknown name is an error rather than an empty tile.
    throw std::invalid_argument("no picture \"" + p + "\"");
}

// Gives the caption for the same eleven names that pictureItems draws. A new picture needs an
// entry in both, or one of the two throws.
std::string pictureCaption(const std::string& p)
{
    if (p == "sun")
        return "太阳";
    if (p == "flower")
        return "花";
    if (p == "tree")
        return "树";
    if (p == "apple")
        return "苹果";
    if (p == "house")
        return "房子";
    // The caption here is the sound the child makes, not a word for the thing drawn; the rooster
    // below is captioned with the bird's name instead.
    if (p == "mouth")
        return "啊";
    if (p == "rooster")
        return "公鸡";
    if (p == "goose")
        return "鹅";
    if (p == "shirt")
        return "衣服";
    if (p == "crow")
        return "乌鸦";
    if (p == "fish")
        return "鱼";
    throw std::invalid_argument("no picture \"" + p + "\"");
}

} // namespace content::course
