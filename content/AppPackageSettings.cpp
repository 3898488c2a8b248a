// The settings panel, exported as McUserSettings: its menu (profile, account switch), the profile
// editor with the name, stars, avatar frame, sex and grade choices with their ticks and the save
// button, the close button and the backdrop. The panel's art is centred on its origin; the app
// puts that origin at design point (684, 440.95) and the backdrop back at the screen's corner.
// The panel opens from the map's settings button at the top of the screen, so its close button
// stands below that button's place.

#include "AppPackage.h"
#include "Art.h"

#include <string>

namespace content {

namespace {

struct Choice {
    const char* name;
    const char* text;
    double x, y, w;
};

// Sex (0 boy, 1 girl) and grade (junior, middle, senior kindergarten class, first school year).
// Kept laid out as the buttons stand on screen.
// clang-format off
const Choice kChoices[] = {
    {"btn_nan", "男", -240, -45, 150},       {"btn_nv", "女", -70, -45, 150},
    {"btn_xiao", "小班", -240, 65, 150},     {"btn_zhong", "中班", -70, 65, 150},
    {"btn_da", "大班", 100, 65, 150},        {"btn_first_grade", "一年级", 270, 65, 170},
};
// clang-format on

} // namespace

void AppPackage::settingsPanel()
{
    const std::string shade = backdrop("SettingsShade", art::kShade, false);
    const std::string panel = b_.shape("SettingsPanelFace",
                                       Json::array({
                                           art::rect(-450, -314, 920, 600, "0x44000000", 44),
                                           art::rect(-460, -330, 920, 600, art::kCream, 44),
                                           art::outlined(art::rect(-460, -330, 920, 600, art::kBlue, 44), 8),
                                       }));
    const std::string title = label("SettingsTitle", "设置", 48, 300, 70, art::kInk);

    // The menu. Its profile button opens the editor in its place, so it stands where the editor
    // has only its name and stars, which take no taps.
    const std::string profile = button("SettingsProfileButton", "个人资料", 500, 110, art::kBlue, false, 42);
    const std::string switchAccount = button("SettingsSwitchButton", "切换账号", 500, 110, art::kOrange, false, 42);
    const std::string menu = b_.clip("SettingsMenu", 1,
                                     {place("btn1", profile, -250, -205), place("btn2", switchAccount, -250, -45)});

    // The profile editor.
    auto caption = [&](const std::string& symbol, const std::string& text) {
        return label(symbol, text, 32, 120, 50, art::kInk);
    };
    const std::string frame = b_.shape("SettingsAvatarFrame", Json::array({
                                                                  art::rect(0, 0, 160, 160, art::kGrey, 24),
                                                                  art::circle(80, 62, 34, art::kWhite),
                                                                  art::ellipse(26, 104, 108, 56, art::kWhite),
                                                              }));
    const std::string field = b_.shape("SettingsField", Json::array({
                                                            art::rect(0, 0, 400, 60, art::kWhite, 16),
                                                            art::outlined(art::rect(0, 0, 400, 60, art::kGrey, 16), 3),
                                                        }));
    TextStyle nameStyle;
    nameStyle.text = "小朋友";
    nameStyle.size = 34;
    nameStyle.color = art::kInk;
    nameStyle.align = "left";
    nameStyle.width = 380;
    nameStyle.height = 52;
    const std::string nameText = b_.text("SettingsNameText", nameStyle);
    TextStyle starStyle = nameStyle;
    starStyle.text = "0";
    starStyle.bold = true;
    starStyle.width = 180;
    const std::string starText = b_.text("SettingsStarText", starStyle);
    const std::string starIcon = b_.shape("SettingsStarIcon", Json::array({art::star(26, 26, 26, 11, art::kSun)}));
    const std::string tickMark = b_.shape("ChoiceTick", Json::array({
                                                            art::circle(0, 0, 20, art::kGreen),
                                                            art::tick(-13, -13, 26, art::kWhite),
                                                        }));

    std::vector<Child> editor{
        place("head_portrait", frame, -400, -230),
        place("name_caption", caption("SettingsNameCaption", "昵称"), -210, -225),
        place("name_field", field, -90, -235),
        place("name_text", nameText, -80, -231),
        place("star_caption", caption("SettingsStarCaption", "星星"), -210, -150),
        place("star_icon", starIcon, -90, -150),
        place("star_text", starText, -30, -151),
        place("sex_caption", caption("SettingsSexCaption", "性别"), -400, -30),
        place("grade_caption", caption("SettingsGradeCaption", "年级"), -400, 80),
    };
    for (const Choice& c : kChoices) {
        const std::string symbol = std::string("Choice_") + c.name;
        const std::string face = b_.shape(symbol + "_face",
                                          Json::array({
                                              art::rect(0, 0, c.w, 80, art::kWhite, 24),
                                              art::outlined(art::rect(0, 0, c.w, 80, art::kSkyDeep, 24), 4),
                                          }));
        const std::string text = label(symbol + "_label", c.text, 34, c.w, 50, art::kInk);
        Child tick = place("a", tickMark, c.w - 8, 8);
        tick.visible = false;
        editor.push_back(
            place(c.name, b_.clip(symbol, 1, {place("face", face), place("label", text, 0, 15), tick}), c.x, c.y));
    }
    editor.push_back(place("btn", button("SettingsSaveButton", "保存", 260, 84, art::kGreen, false, 38), -130, 172));
    const std::string message = b_.clip("SettingsProfile", 1, editor);

    const std::string closeFace = b_.shape(
        "SettingsCloseFace",
        Json::array({
            art::circle(0, 0, 40, art::kCoral),
            art::outlined(art::circle(0, 0, 40, art::kWhite), 5),
            Json{{"kind", "path"},
                 {"color", art::kWhite},
                 {"commands",
                  Json::array({Json::array({"move", -18, -12}), Json::array({"line", -12, -18}),
                               Json::array({"line", 18, 12}), Json::array({"line", 12, 18}), Json::array({"close"})})}},
            Json{{"kind", "path"},
                 {"color", art::kWhite},
                 {"commands", Json::array({Json::array({"move", 12, -18}), Json::array({"line", 18, -12}),
                                           Json::array({"line", -12, 18}), Json::array({"line", -18, 12}),
                                           Json::array({"close"})})}},
        }));
    const std::string close = b_.clip("SettingsClose", 1, {place("face", closeFace)});

    Child editorChild = place("Message", message);
    editorChild.visible = false;
    b_.clip("McUserSettings", 1,
            {place("map", shade, -684, -440.95), place("panel", panel), place("title", title, -150, -315),
             place("User_Settings", menu), editorChild, place("close", close, 400, -228)},
            false, true);
}

} // namespace content
