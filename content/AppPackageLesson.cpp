// What the lesson player shows from the app's own package: the reminder of a lesson not yet
// reached, the loading overlay, the return and continue buttons, the dialog layer (stars panel,
// exit prompt, lesson-end box) and the letter recognition panel.

#include "AppPackage.h"
#include "Art.h"

#include <string>

namespace content {

namespace {

// A dialog's panel centred on its origin (or `dy` below it), with a soft shadow.
Json panelItems(double w, double h, const std::string& border, double dy = 0)
{
    const double y = -h / 2 + dy;
    return Json::array({
        art::rect(-w / 2 + 10, y + 16, w, h, "0x44000000", 40),
        art::rect(-w / 2, y, w, h, art::kCream, 40),
        art::outlined(art::rect(-w / 2, y, w, h, border, 40), 8),
    });
}

} // namespace

Child AppPackage::reminder()
{
    // The reminder opens over the map where a lesson button was tapped, so its button keeps out
    // of every lesson button's disc: it lies in the band between the discs of the third column
    // and of the second, which is free on every screen, and the panel is drawn above it.
    const std::string shade = backdrop("DialogShade", art::kShade, false);
    const std::string panel = b_.shape("ReminderPanel", panelItems(640, 300, art::kOrange, -70));
    const std::string lock = b_.shape("ReminderLock", Json::array({
                                                          art::outlined(art::rect(-28, -204, 56, 64, art::kInk, 28), 9),
                                                          art::rect(-42, -172, 84, 62, art::kSun, 12),
                                                          art::circle(0, -144, 9, art::kInk),
                                                      }));
    const std::string line1 = label("ReminderTitle", "这一课还没有解锁哦", 40, 640, 60, art::kInk);
    const std::string line2 = label("ReminderBody", "先学完前面的课程吧", 30, 640, 46, "#6B6B80", false);
    const std::string ok = button("ReminderButton", "知道了", 220, 44, art::kGreen, false, 28);
    const std::string dialog = b_.clip("Reminder", 1,
                                       {place("map", shade, -667, -403.85), place("panel", panel), place("lock", lock),
                                        place("title", line1, -320, -104), place("message", line2, -320, -50),
                                        place("btn", ok, -110, 9)});
    return place("mc_reminder", dialog, 667, 403.9);
}

Child AppPackage::loadingOverlay()
{
    const std::string bg = backdrop("LoadingBackground", art::kCream, false);

    // The bar: frame N shows N per cent, the fill growing linearly from frame 1 to frame 100.
    const std::string track = b_.shape("ProgressTrack", Json::array({art::rect(0, 0, 600, 32, art::kGrey, 16)}));
    const std::string fill = b_.shape("ProgressFill", Json::array({art::rect(0, 0, 600, 32, art::kOrange, 16)}));
    Child fillChild = place("fill", fill);
    fillChild.keyframes = Json::array({Json{{"frame", 1}, {"scaleX", 0.01}}, Json{{"frame", 100}, {"scaleX", 1}}});
    const std::string bar = b_.clip("Progressbar", 100, {place("track", track), fillChild});

    // A ball that bounces while the package loads.
    const std::string ball = b_.shape("LoadingBall", Json::array({art::circle(0, 0, 34, art::kCoral),
                                                                  art::circle(-10, -12, 9, "0x88FFFFFF")}));
    const std::string shadow = b_.shape("LoadingShadow", Json::array({art::ellipse(-40, 50, 80, 16, "0x33000000")}));
    Child ballChild = place("ball", ball);
    ballChild.keyframes = Json::array(
        {Json{{"frame", 1}, {"y", 0}}, Json{{"frame", 12}, {"y", -90}}, Json{{"frame", 24}, {"y", 0}}});
    const std::string bounce = b_.clip("LoadingBounce", 24, {place("shadow", shadow), ballChild});

    TextStyle percent;
    percent.text = "0%";
    percent.size = 40;
    percent.color = art::kInk;
    percent.bold = true;
    percent.width = 200;
    percent.height = 56;
    const std::string tet = b_.text("LoadingPercent", percent);
    const std::string caption = label("LoadingCaption", "加载中…", 30, 300, 44, "#6B6B80", false);

    const std::string overlay = b_.clip("LoadingOverlay", 1,
                                        {place("map", bg), place("mc", bounce, 667, 330), place("tet", tet, 567, 420),
                                         place("Progressbar", bar, 367, 490), place("caption", caption, 517, 540)});
    Child c = place("btn_mc_tempo", overlay);
    c.visible = false;
    return c;
}

std::vector<Child> AppPackage::navigationButtons()
{
    // The two buttons stand where the lesson player puts them: both at the bottom and top right
    // corners, and in the review continue left of return and beside the review's own buttons.
    // On a 4:3 screen those places lie 89 units apart and 70 units in from the right edge, so
    // the discs are 88 units across, return's drawn a little right of its origin and continue's
    // a little left of its own.
    auto round = [&](const std::string& symbol, const std::string& color, int dir, double dx) {
        const double r = 44;
        const std::string face = b_.shape(symbol + "Face", Json::array({
                                                               art::circle(dx + 3, 5, r, "0x33000000"),
                                                               art::circle(dx, 0, r, color),
                                                               art::outlined(art::circle(dx, 0, r, art::kWhite), 5),
                                                               art::arrow(dx, 0, 50, dir, art::kWhite),
                                                           }));
        return b_.clip(symbol, 1, {place("face", face)});
    };
    const std::string back = round("mc_return", art::kCoral, -1, 10);
    const std::string next = round("mc_continue", art::kGreen, 1, -4);
    return {place("btn_return", back, 1240.3, 65), place("btn_continue", next, 1240.3, 655.65)};
}

Child AppPackage::dialogLayer()
{
    const std::string shade = backdrop("DialogLayerShade", art::kShade, false);

    // Stars panel: three stars to earn, grey places that stay hidden, and its button.
    const std::string panel = b_.shape("StarsPanel", panelItems(720, 480, art::kSun));
    const std::string title = label("StarsTitle", "太棒了！", 52, 720, 80, art::kOrange);
    const std::string starOn = b_.shape("StarOn",
                                        Json::array({art::star(0, 0, 78, 34, art::kSun),
                                                     art::outlined(art::star(0, 0, 78, 34, art::kOrange), 6)}));
    const std::string starOff = b_.shape("StarOff", Json::array({art::star(0, 0, 78, 34, art::kGrey)}));
    const std::string starClip = b_.clip("StarEarned", 1, {place("star", starOn)});
    const std::string starPlace = b_.clip("StarPlace", 1, {place("star", starOff)});
    std::vector<Child> stars{place("panel", panel), place("title", title, -360, -210)};
    const double sx[3] = {-200, 0, 200};
    const double sy[3] = {-20, -60, -20};
    for (int i = 0; i < 3; ++i) {
        Child off = place("b" + std::to_string(i + 1), starPlace, sx[i], sy[i]);
        off.visible = false;
        stars.push_back(off);
    }
    for (int i = 0; i < 3; ++i)
        stars.push_back(place("a" + std::to_string(i + 1), starClip, sx[i], sy[i]));
    stars.push_back(place("btn", button("StarsButton", "继续", 260, 90, art::kGreen, false, 38), -130, 120));
    const std::string starsPanel = b_.clip("StarsDialog", 1, stars);

    // Exit prompt: stay (btn1) or leave (btn2).
    const std::string exitPanel = b_.shape("ExitPanel", panelItems(680, 400, art::kCoral));
    const std::string exitText = label("ExitQuestion", "要离开这一课吗？", 44, 680, 70, art::kInk);
    const std::string stay = button("ExitStayButton", "继续学习", 260, 90, art::kGreen, false, 36);
    const std::string leave = button("ExitLeaveButton", "返回地图", 260, 90, art::kCoral, false, 36);
    const std::string exitPrompt = b_.clip("ExitPrompt", 1,
                                           {place("panel", exitPanel), place("question", exitText, -340, -100),
                                            place("btn1", stay, -290, 40), place("btn2", leave, 30, 40)});

    // Lesson-end box: next lesson (btn1) or back to the map (btn2). It opens from the stars
    // panel's button, so its buttons stand below where that button was: the panel's button
    // ends 549 units down the screen, these begin at 564, on every screen.
    const std::string endPanel = b_.shape("LessonEndPanel", panelItems(720, 520, art::kGreen, 60));
    const std::string endText = label("LessonEndText", "恭喜你学完了这一课！", 44, 720, 70, art::kInk);
    const std::string trophy = b_.shape("LessonEndTrophy", Json::array({
                                                               art::rect(-60, -150, 120, 90, art::kSun, 30),
                                                               art::rect(-14, -64, 28, 40, art::kSun),
                                                               art::rect(-50, -28, 100, 20, art::kOrange, 8),
                                                           }));
    const std::string next = button("LessonEndNextButton", "下一课", 260, 80, art::kGreen, false, 36);
    const std::string home = button("LessonEndMapButton", "返回地图", 260, 80, art::kBlue, false, 36);
    const std::string lessonEnd = b_.clip("LessonEnd", 1,
                                          {place("panel", endPanel), place("trophy", trophy),
                                           place("message", endText, -360, 20), place("btn1", next, -300, 222),
                                           place("btn2", home, 40, 222)});

    const std::string layer = b_.clip("DialogLayer", 1,
                                      {place("map", shade), place("mc", starsPanel, 640.5, 339.05),
                                       place("Exitpromptbox", exitPrompt, 684, 369),
                                       place("Linkendbounces", lessonEnd, 686.55, 341.75)});
    Child c = place("mc_win", layer);
    c.visible = false;
    return c;
}

void AppPackage::recognitionPanel()
{
    // A tile: frame 1 normal, frame 2 lit; its letter in `typeface` on both frames.
    const std::string normal = b_.shape("LetterTileNormal",
                                        Json::array({
                                            art::rect(-71, -53, 150, 120, "0x33000000", 26),
                                            art::rect(-75, -60, 150, 120, art::kWhite, 26),
                                            art::outlined(art::rect(-75, -60, 150, 120, art::kBlue, 26), 6),
                                        }));
    const std::string lit = b_.shape("LetterTileLit",
                                     Json::array({
                                         art::rect(-71, -53, 150, 120, "0x33000000", 26),
                                         art::rect(-75, -60, 150, 120, art::kSun, 26),
                                         art::outlined(art::rect(-75, -60, 150, 120, art::kOrange, 26), 6),
                                     }));
    TextStyle letter;
    letter.text = "ɑ";
    letter.size = 64;
    letter.color = art::kInk;
    letter.bold = true;
    letter.width = 150;
    letter.height = 90;
    const std::string typeface = b_.text("LetterTileText", letter);
    Child normalChild = place("normal", normal);
    normalChild.to = 1;
    Child litChild = place("lit", lit);
    litChild.from = 2;
    const std::string tile = b_.clip("LetterTile", 2, {normalChild, litChild, place("typeface", typeface, -75, -45)});

    // The floor the tiles stand on, under the letter package's scene, as wide as any screen.
    Child floor = place("floor",
                        b_.shape("LetterTileFloor", Json::array({art::rect(-10, 570, 1354, 190, art::kCream)})));
    floor.mouseEnabled = false;
    // Tiles 200 units apart: three letters sit centred on the screen, and the shifts of the
    // two-, four- and five-letter lessons centre theirs too. They wait hidden: a lesson's row
    // shows the tiles of its letters, and a lesson without a row shows none (its letter
    // package lists its letters itself).
    std::vector<Child> tiles{floor};
    for (int k = 1; k <= 5; ++k) {
        Child c = place("a" + std::to_string(k), tile, 267 + 200 * k, 640);
        c.visible = false;
        tiles.push_back(c);
    }
    b_.clip("Recognize_letters", 1, tiles, false, true);
}

} // namespace content
