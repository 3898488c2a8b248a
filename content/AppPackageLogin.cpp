// The login screen with its WeChat and guest buttons, the login cover with its opening, and the
// update prompt.

#include "AppPackage.h"
#include "Art.h"

namespace content {

// Each piece of art is registered as its own symbol first, and the symbol names are then placed in
// one clip. The caller gets a Child for that clip, named btn_register, not the symbol name.
Child AppPackage::loginScreen()
{
    // The backdrop is centred on its own origin, which the layout puts at the screen's centre.
    Json bg = Json::array({art::rect(-667, -375, 1334, 750, "#FFF3D6")});
    // Both hills stand on y 375, the backdrop's lower edge, and run past its sides at -667 and
    // 667. They overlap between x -100 and 140, so no gap shows in the middle.
    bg.push_back(art::hill(-760, 375, 900, 220, "#BFE6A8"));
    bg.push_back(art::hill(-100, 375, 1000, 170, "#A8DC92"));
    const std::string backdrop = b_.shape("LoginBackdrop", bg);

    // The mouth is a crescent between two curves with the same ends. The lower one reaches y 101
    // in the middle and the upper one y 95, which leaves it 6 units thick.
    const std::string sun = b_.shape(
        "LoginSun",
        Json::array({
            art::circle(80, 80, 78, "0x55FFD23F"),
            art::circle(80, 80, 58, art::kSun),
            art::circle(62, 70, 7, art::kInk),
            art::circle(98, 70, 7, art::kInk),
            Json{{"kind", "path"},
                 {"color", art::kInk},
                 {"commands", Json::array({Json::array({"move", 58, 88}), Json::array({"quad", 80, 114, 102, 88}),
                                           Json::array({"quad", 80, 102, 58, 88}), Json::array({"close"})})}},
        }));
    const std::string cloudLeft = b_.shape("LoginCloudLeft", art::cloud(0, 0, 230, art::kWhite));
    const std::string title = label("LoginTitle", "拼音乐园", 100, 540, 130, art::kOrange);
    const std::string lettersText = label("LoginLettersText", "ɑ  o  e  i  u  ü", 50, 520, 70, art::kBlue);
    // The offset inside this clip counts on top of the clip's own place: 587 - 180 = 407 and 169 +
    // 100 = 269, just under the title's box, which ends at 112 + 130 = 242.
    const std::string letters = b_.clip("LoginLetters", 1, {place("letters", lettersText, -180, 100)});
    const std::string cloudRight = b_.shape("LoginCloudRight", art::cloud(160, 10, 260, art::kWhite));
    // The base line at 347 goes with the placement at y 403 below: together they give 750, the
    // bottom of the screen. Change one and the hill floats or sinks.
    const std::string hillLeft = b_.shape("LoginHill", Json::array({art::hill(0, 347, 420, 150, "#8CCB6E")}));
    const std::string tree = b_.shape("LoginTree", Json::array({
                                                       art::rect(70, 150, 30, 110, "#8D5B3A", 6),
                                                       art::circle(85, 120, 70, "#5DAE4B"),
                                                       art::circle(50, 150, 45, "#6BBE57"),
                                                       art::circle(122, 150, 45, "#6BBE57"),
                                                   }));
    // Each string is centred under its balloon and both end at y 320. The first starts 10 units
    // inside its balloon, so it is listed before it and stays hidden there.
    const std::string balloon = b_.shape("LoginBalloon", Json::array({
                                                             art::outlined(art::rect(118, 180, 4, 140, art::kInk), 2),
                                                             art::ellipse(60, 40, 120, 150, art::kCoral),
                                                             art::ellipse(82, 62, 30, 44, "0x66FFFFFF"),
                                                             art::ellipse(180, 100, 100, 126, art::kBlue),
                                                             art::outlined(art::rect(228, 226, 4, 94, art::kInk), 2),
                                                         }));

    // WeChat: a rounded green button from its origin; guest: an orange one centred on it.
    const std::string wechat = button("LoginWeChatButton", "微信登录", 256, 84, art::kWeChat, false);
    // The different origins explain the different placements below. Centred at x 672.4, this
    // button starts at 672.4 - 128 = 544.4, almost where the WeChat button starts at 539, so the
    // two share one spot.
    const std::string guest = button("LoginGuestButton", "游客登录", 256, 84, art::kOrange, true);

    // The scale widens the backdrop from 1334 to about 1400 units, some 33 past each side of the
    // screen.
    Child bj = place("bj", backdrop, 667, 375);
    bj.scaleX = bj.scaleY = 1.05;
    // Apart from btn_9 and btn_tourist, the btn_ names here belong to plain art such as the sun
    // and the title. The list runs from back to front, not by number, so btn_5 comes before btn_3.
    const std::string screen = b_.clip("LoginScreen", 1,
                                       {
                                           bj,
                                           place("btn_1", sun, 39, 19),
                                           place("btn_2", cloudLeft, 39, 250),
                                           place("btn_5", cloudRight, 833, 0),
                                           place("btn_3", title, 399, 112),
                                           place("btn_4", letters, 587, 169),
                                           place("btn_6", hillLeft, 26, 403),
                                           place("btn_7", tree, 10, 348),
                                           place("btn_8", balloon, 984, 289),
                                           place("btn_9", wechat, 539, 634),
                                           place("btn_tourist", guest, 672.4, 665.4),
                                       });
    return place("btn_register", screen);
}

// The cover clip has a single frame. The movement is in its two nested clips, each with its own
// length, over a backdrop that stands still.
Child AppPackage::loginCover()
{
    // The backdrop: a night sky that the opening then lights up, its stars a shape of their own.
    // Centred on its origin, and far larger than the screen, since it is scaled inside the
    // cover, itself scaled by the screen.
    const std::string sky = b_.shape("CoverSky",
                                     Json::array({art::rect(-5 * 667, -5 * 375, 10 * 667, 10 * 375, "#2B3A67")}));
    Json stars = Json::array();
    // The remainder scatters the heights without random numbers, so every build gives the same
    // sky. For i = 4, x is -220 and y is -300 + 292 % 260 = -268. No star centre gets lower than y
    // -41.
    for (int i = 0; i < 14; ++i)
        stars.push_back(art::star(-600 + i * 95, -300 + (i * 73) % 260, 14, 6, "#FFF1A8"));
    const std::string backdrop = b_.clip("CoverBackdrop", 1,
                                         {place("sky", sky), place("stars", b_.shape("CoverStars", stars))});

    // First part (36 frames): the sun rises and grows with the greeting.
    const std::string sun = b_.shape("CoverSun", Json::array({
                                                     art::circle(0, 0, 150, "0x55FFF3B0"),
                                                     art::circle(0, 0, 115, art::kSun),
                                                 }));
    const std::string greeting = label("CoverGreeting", "一起学拼音！", 64, 480, 90, art::kWhite);
    Child sunChild = place("sun", sun);
    // The sun covers 300 units by frame 24 and only 20 more by frame 36, so it slows down as it
    // arrives. The last key falls on the clip's last frame; change both together.
    sunChild.keyframes = Json::array({
        Json{{"frame", 1}, {"y", 260}, {"scaleX", 0.3}, {"scaleY", 0.3}},
        Json{{"frame", 24}, {"y", -40}, {"scaleX", 1.1}, {"scaleY", 1.1}},
        Json{{"frame", 36}, {"y", -60}, {"scaleX", 1.25}, {"scaleY", 1.25}},
    });
    Child greetingChild = place("greeting", greeting);
    // The greeting joins at frame 12, where its first key also stands, fully transparent. Its x of
    // -240 is half the label's width of 480, which centres it on the sun.
    greetingChild.from = 12;
    greetingChild.keyframes = Json::array({
        Json{{"frame", 12}, {"x", -240}, {"y", 120}, {"alpha", 0}},
        Json{{"frame", 30}, {"alpha", 1}},
    });
    const std::string rise = b_.clip("CoverSunrise", 36, {sunChild, greetingChild});

    // Second part (52 frames): a bird flies in from the right along the top.
    const std::string bird = b_.shape(
        "CoverBird", Json::array({
                         art::ellipse(0, 20, 90, 50, art::kCoral),
                         art::circle(88, 30, 24, art::kCoral),
                         art::circle(96, 26, 5, art::kInk),
                         Json{{"kind", "path"},
                              {"color", art::kOrange},
                              {"commands", Json::array({Json::array({"move", 110, 30}), Json::array({"line", 134, 38}),
                                                        Json::array({"line", 110, 44}), Json::array({"close"})})}},
                         Json{{"kind", "path"},
                              {"color", "#E8563A"},
                              {"commands", Json::array({Json::array({"move", 20, 30}), Json::array({"line", 60, -20}),
                                                        Json::array({"line", 70, 30}), Json::array({"close"})})}},
                     }));
    // With the offsets of the flight and the cover, the bird starts at x 1059.4 + 596.35 =
    // 1655.75, beyond the right edge at 1334, and ends 1400 further left at 255.75.
    Child birdChild = place("bird", bird);
    birdChild.keyframes = Json::array({
        Json{{"frame", 1}, {"x", 0}, {"y", 60}},
        Json{{"frame", 26}, {"x", -700}, {"y", 110}},
        Json{{"frame", 52}, {"x", -1400}, {"y", 70}},
    });
    const std::string flight = b_.clip("CoverFlight", 52, {birdChild});

    // The offset makes up for the cover's own place: 596.35 + 70.65 = 667 and 346.7 + 28.3 = 375,
    // the screen's centre. Moving the cover means changing this too.
    Child btn1 = place("btn1", backdrop, 70.65, 28.3);
    btn1.scaleX = btn1.scaleY = 1.05;
    // The numbers do not follow the order of the parts: btn3 is the sunrise, the first part, and
    // btn2 the flight, the second.
    const std::string cover = b_.clip("LoginCover", 1,
                                      {btn1, place("btn3", rise, 70.55, 48.2), place("btn2", flight, 1059.4, -331.6)});
    return place("mc_activate", cover, 596.35, 346.7);
}

Child AppPackage::updatePrompt()
{
    // The first rectangle is the shadow, shifted by 10 and 16. The placement at the end centres
    // the 965 x 535 panel on the screen: 184.6 + 482.5 = 667.1.
    const std::string panel = b_.shape("UpdatePanel", Json::array({
                                                          art::rect(10, 16, 965, 535, "0x44000000", 40),
                                                          art::rect(0, 0, 965, 535, art::kWhite, 40),
                                                          art::outlined(art::rect(0, 0, 965, 535, art::kOrange, 40), 8),
                                                          art::star(482, 70, 40, 17, art::kSun),
                                                      }));
    // The text boxes are as wide as the panel and placed at x 0, so they must follow any change of
    // its width.
    const std::string title = label("UpdateTitle", "发现新版本", 56, 965, 80, art::kInk);
    const std::string body = label("UpdateBody", "请更新到最新版本，再继续学习吧", 32, 965, 60, "#6B6B80", false);
    // Placed at x 322.5, which is (965 - 320) / 2, so a new button width needs a new x.
    const std::string action = button("UpdateButton", "立即更新", 320, 100, art::kOrange, false, 40);
    const std::string prompt = b_.clip("UpdatePrompt", 1,
                                       {place("panel", panel), place("title", title, 0, 130),
                                        place("message", body, 0, 240), place("btn", action, 322.5, 360)});
    return place("mc_update", prompt, 184.6, 107.45);
}

} // namespace content
