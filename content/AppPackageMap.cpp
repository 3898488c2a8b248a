// The course map: its background and bottom strip, the logo, the 24 lesson buttons and the menu.

#include "AppPackage.h"
#include "Art.h"

#include <cmath>
#include <string>

namespace content {

namespace {

// Where the lesson buttons stand with page 0 shown: lessons 1 to 4 in their columns, the others
// waiting on the right positions of theirs.
constexpr double kShownX[4] = {-25.3, 324.45, 581.95, 841.1};
// Each value is the shown one plus 1812, for example -25.3 + 1812 = 1786.7. Keep that distance
// equal in all four columns, or a page would change its spacing between the two positions.
constexpr double kRightX[4] = {1786.7, 2136.45, 2393.95, 2653.1};
// Shown and waiting buttons share these heights, so a button differs only in x between its two
// positions.
constexpr double kColumnY[4] = {68.05, 265.05, 8.1, 306.4};

// The disc of a lesson button: its centre and radius inside the button's box (340 x 430).
constexpr double kDiscX = 190;
// On screen the disc's centre is the button's place plus these values: lesson 1 has it at -25.3 +
// 190 = 164.7 and 68.05 + 300 = 368.05.
constexpr double kDiscY = 300;
// The mound, both faces, the glow, the number and the caption are laid out from these three
// constants, so the disc can be moved here alone.
constexpr double kDiscR = 92;

} // namespace

// Registers the art of the fixed scenery and returns its children from back to front: background,
// strip, logo. The lesson buttons and the menu come from methods of their own.
std::vector<Child> AppPackage::courseMap()
{
    Json sky = Json::array({art::rect(0, 0, 1334, 750, art::kSky), art::circle(1180, 110, 70, art::kSun)});
    // A cloud is a list of three items, so it is appended item by item. A push_back would put the
    // whole list into the shape as one nested entry.
    art::append(sky, art::cloud(120, 40, 220, art::kWhite));
    art::append(sky, art::cloud(520, 70, 180, art::kWhite));
    art::append(sky, art::cloud(960, 170, 200, art::kWhite));
    sky.push_back(art::hill(-100, 600, 700, 200, "#A7DCA0"));
    sky.push_back(art::hill(500, 610, 900, 170, "#9BD48F"));
    const std::string background = b_.shape("CourseMapBackground", sky);

    // The strip is wider than the design space so that it also reaches the edge of long screens.
    const std::string strip = b_.shape("CourseMapStrip", Json::array({
                                                             art::rect(0, 40, 2400, 135, art::kGrass),
                                                             art::hill(-60, 60, 500, 60, art::kGrass),
                                                             art::hill(380, 60, 620, 50, art::kGrass),
                                                             art::hill(940, 60, 560, 64, art::kGrass),
                                                             art::hill(1440, 60, 700, 56, art::kGrass),
                                                             art::rect(0, 150, 2400, 25, art::kGrassDark),
                                                         }));

    const std::string logoFace = b_.shape("LogoFace", Json::array({
                                                          art::rect(6, 10, 270, 100, "0x33000000", 30),
                                                          art::rect(0, 0, 270, 100, art::kOrange, 30),
                                                          art::outlined(art::rect(0, 0, 270, 100, art::kWhite, 30), 5),
                                                          art::star(238, 22, 22, 10, art::kSun),
                                                      }));
    // The text box has the width of the logo's face, 270, so it sits at x 0 and needs only a shift
    // down.
    const std::string logoText = label("LogoText", "拼音乐园", 52, 270, 80);
    const std::string logo = b_.clip("Logo", 1, {place("face", logoFace), place("title", logoText, 0, 12)});

    // The strip's art ends at y 175, and 575 + 175 = 750 sets its lower edge on the bottom of the
    // design space.
    return {place("bj_mc", background), place("bj_mc_Mc", strip, 0, 575), place("mc_Logo", logo, 129.6, 70.05)};
}

// Returns the name of the button's symbol, not a Child; lessonButtons gives it its place. The
// mound's name stands for the whole set of shared art, so anything added to that set belongs
// inside this block, where it is registered once on the first call.
std::string AppPackage::lessonButton(int lesson)
{
    // Art shared by every button: the mound it stands on, its plain and lit faces, the glow.
    if (!b_.has("LessonMound")) {
        // The lighter ellipse is smaller and sits higher: it ends at y 422 and the dark one at
        // 440, which leaves a dark rim along the bottom.
        b_.shape("LessonMound", Json::array({
                                    art::ellipse(kDiscX - 130, kDiscY + 50, 260, 90, art::kGrassDark),
                                    art::ellipse(kDiscX - 122, kDiscY + 44, 244, 78, "#95D46E"),
                                }));
        b_.shape("LessonPlain", Json::array({
                                    art::circle(kDiscX + 4, kDiscY + 8, kDiscR, "0x33000000"),
                                    art::circle(kDiscX, kDiscY, kDiscR, art::kBlue),
                                    art::outlined(art::circle(kDiscX, kDiscY, kDiscR, art::kWhite), 8),
                                }));
        b_.shape("LessonLit", Json::array({
                                  art::circle(kDiscX + 4, kDiscY + 8, kDiscR, "0x33000000"),
                                  art::circle(kDiscX, kDiscY, kDiscR, art::kOrange),
                                  art::outlined(art::circle(kDiscX, kDiscY, kDiscR, art::kSun), 10),
                                  art::star(kDiscX, kDiscY - kDiscR - 6, 26, 11, art::kSun),
                              }));
        // The glow: a ring around the disc that breathes in and out over 12 frames.
        b_.shape("LessonGlowRing", Json::array({
                                       art::outlined(art::circle(0, 0, kDiscR + 22, "0xCCFFE066"), 14),
                                       art::outlined(art::circle(0, 0, kDiscR + 40, "0x66FFE066"), 10),
                                   }));
        // The ring is drawn around (0, 0) and moved to the disc by its first key, so it scales
        // about its own centre. Drawn at (190, 300), a scale of 1.08 would push it 15 units right
        // and 24 down.
        Child ring = place("ring", "LessonGlowRing");
        ring.keyframes = Json::array({
            Json{{"frame", 1}, {"x", kDiscX}, {"y", kDiscY}, {"scaleX", 0.92}, {"scaleY", 0.92}, {"alpha", 1}},
            Json{{"frame", 7}, {"scaleX", 1.08}, {"scaleY", 1.08}, {"alpha", 0.45}},
            Json{{"frame", 12}, {"scaleX", 0.96}, {"scaleY", 0.96}, {"alpha", 0.9}},
        });
        b_.clip("LessonGlow", 12, {ring});
    }

    const std::string n = std::to_string(lesson);
    // The lesson number is part of each symbol name, as in LessonNumber7, because text and caption
    // differ per button. The box is as wide as the disc, 184.
    const std::string number = label("LessonNumber" + n, n, 84, 2 * kDiscR, 110);
    const std::string caption = label("LessonCaption" + n, "第" + n + "课", 28, 200, 40, "#2F5E22");

    // The glow and the lit face start hidden, so a button first shows its plain face.
    Child glow = place("mc_aureole", "LessonGlow");
    glow.visible = false;
    Child lit = place("mc_aureole_g", "LessonLit");
    lit.visible = false;
    // The lit face follows the plain one at the same place and size, so it covers it once visible.
    // The number and caption come after both and stay readable in either state.
    return b_.clip("LessonButton" + n, 1,
                   {place("mound", "LessonMound"), glow, place("mc_aureole_A", "LessonPlain"), lit,
                    place("num", number, kDiscX - kDiscR, kDiscY - 60),
                    place("caption", caption, kDiscX - 100, kDiscY + 86)});
}

std::vector<Child> AppPackage::lessonButtons()
{
    std::vector<Child> buttons;
    for (int lesson = 1; lesson <= 24; ++lesson) {
        // Lessons fill the columns in turn. Lesson 6 gives (6 - 1) % 4 = 1 and, being past 4,
        // waits at x 2136.45, y 265.05. Lessons 10, 14, 18 and 22 wait on that same spot.
        const int column = (lesson - 1) % 4;
        const bool shown = lesson <= 4;
        buttons.push_back(place("a" + std::to_string(lesson), lessonButton(lesson),
                                shown ? kShownX[column] : kRightX[column], kColumnY[column]));
    }
    return buttons;
}

// Both buttons use one face symbol and differ in icon and label. The labels start at x 56 and are
// 60 wide, so they end at 116, inside the face's 120.
std::vector<Child> AppPackage::menu()
{
    // Settings: a gear of eight teeth; exit: a door with an arrow. The two buttons stand 185
    // units apart, 139 on a 4:3 screen, so each is 124 wide with its shadow.
    Json gear = Json::array({art::circle(36, 45, 22, art::kInk)});
    // The teeth stand 45 degrees apart, their centres 23 from the middle. With a radius of 7 they
    // overlap the disc of 22 and reach out to 30.
    for (int i = 0; i < 8; ++i) {
        const double a = i * 3.14159265358979 / 4;
        gear.push_back(art::circle(36 + 23 * std::cos(a), 45 + 23 * std::sin(a), 7, art::kInk));
    }
    // The hole is a white disc, not a cut-out, so it has to come after the dark parts and match
    // the white button face.
    gear.push_back(art::circle(36, 45, 9, art::kWhite));
    const std::string gearIcon = b_.shape("MenuGearIcon", gear);
    const std::string doorIcon = b_.shape("MenuExitIcon", Json::array({
                                                              art::rect(18, 20, 30, 50, art::kInk, 4),
                                                              art::rect(23, 25, 20, 40, art::kWhite, 2),
                                                              art::arrow(50, 45, 30, 1, art::kCoral),
                                                          }));
    const std::string face = b_.shape("MenuButtonFace",
                                      Json::array({
                                          art::rect(4, 8, 120, 90, "0x33000000", 45),
                                          art::rect(0, 0, 120, 90, art::kWhite, 45),
                                          art::outlined(art::rect(0, 0, 120, 90, art::kSkyDeep, 45), 5),
                                      }));
    const std::string settingsText = label("MenuSettingsLabel", "设置", 28, 60, 42, art::kInk);
    const std::string exitText = label("MenuExitLabel", "退出", 28, 60, 42, art::kInk);
    const std::string settings = b_.clip(
        "MenuSettings", 1, {place("face", face), place("icon", gearIcon), place("label", settingsText, 56, 24)});
    const std::string exit = b_.clip("MenuExit", 1,
                                     {place("face", face), place("icon", doorIcon), place("label", exitText, 56, 24)});
    return {place("btn_2", settings, 920, 60), place("btn_3", exit, 1105.5, 60)};
}

} // namespace content
