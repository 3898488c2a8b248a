// The figures of a game board: the mascot waiting (btn_state_0), cheering (btn_state_1) and
// shaking its head (btn_state_2); each feedback clip rests on frame 1 and plays its frames once.
// Game 1 of lesson 8 adds marks over the five slots to each figure; lesson 17 shows its marks on
// the frames of a five-frame figure, the frame of a slot holding that slot's mark.

#include "AppPackage.h"
#include "Art.h"
#include "CourseArt.h"
#include "CourseGameParts.h"

#include <string>

namespace content::course {

namespace {

constexpr int kFigureFrames = 24;

Json at(int frame, double x, double y) { return Json{{"frame", frame}, {"x", x}, {"y", y}}; }

// The same keyframes at a scale of their own.
Json scaled(Json keys, double scale)
{
    if (scale != 1)
        for (Json& k : keys) {
            k["scaleX"] = scale;
            k["scaleY"] = scale;
        }
    return keys;
}

} // namespace

Pt GameParts::figureAt(int which) const
{
    const int key = g_.lesson * 10 + g_.game;
    if (key == 21 || key == 101 || key == 32) {
        const Pt p[3] = {{537.2, 324.75}, {537.05, 324.7}, {537.05, 324.65}};
        return p[which];
    }
    if (key == 71) {
        const Pt p[3] = {{779.3, 413.85}, {725.85, 471.3}, {725.85, 471.3}};
        return p[which];
    }
    if (key == 72) {
        const Pt p[3] = {{779.3, 413.85}, {779.3, 413.85}, {779.85, 414.1}};
        return p[which];
    }
    if (key == 12)
        return {24.7, 394.7};
    if (which == 0 && key == 231)
        return {353.85, 293.5};
    if (which == 0 && key == 181)
        return {688.2, 367.15};
    if (which == 1 && key == 131)
        return {621.5, 460.9};
    if (which == 1 && key == 172)
        return {678.7, 421.35};
    if (which == 1 && key == 222)
        return {620.6, 465.9};
    if (which != 0 && key == 162)
        return {689.2, 367.15};
    const Pt rule[3] = {{689.2, 367.15}, {621.5, 465.9}, {782.9, 262.25}};
    return rule[which];
}

Pt GameParts::birdAt(int which) const
{
    const int key = g_.lesson * 10 + g_.game;
    // Game 2 of lesson 1 stands its figures at the screen's left edge at the package's own
    // size: the mascot stands to the right of that point, so it shows whole.
    if (key == 12)
        return {48, 0};
    // Game 1 of lesson 2 stands them, at their own size, just left of the middle row's first
    // tile: the mascot stands left of that point, clear of the tile. Game 2 stands them among
    // the tiles of its three rows: the mascot stands left of the board.
    if (key == 21)
        return {-48, 0};
    if (key == 22)
        return {-250, 0};
    // Game 1 of lesson 23 (figures at their own size): the cheering mascot jumps above the two
    // slots it would cover on a low screen.
    if (key == 231 && which == 1)
        return {0, -60};
    // Game 2 of lesson 3 and game 1 of lesson 10 shrink their figures to S - 0.4 (S - 0.32) at
    // a point among their tiles: the mascot, drawn twice as large, stands below the two rows
    // of lesson 3 and above the two rows of lesson 10.
    if (key == 32)
        return {0, 330};
    if (key == 101)
        return {0, -240};
    // Game 1 of lesson 17 puts a tile where its figures stand: the mascot stands below the
    // board instead, between the tiles of the bottom row.
    if (g_.lesson == 17 && g_.game == 1) {
        const Pt figure = figureAt(which);
        return {667 - figure.x, 640 - figure.y};
    }
    return {0, 0};
}

double GameParts::birdScale() const
{
    const int key = g_.lesson * 10 + g_.game;
    // Where the figures keep the package's size, that size is their pixels on every screen: a
    // mascot 75 pixels tall suits the lowest screens and still shows on the largest.
    if (key == 12 || key == 21 || key == 231)
        return 0.5;
    if (key == 32 || key == 101)
        return 2;
    // Lesson 7 sets its figures at S + 0.6: its mascot is drawn half as large.
    if (g_.lesson == 7)
        return 0.5;
    return 1;
}

std::string GameParts::idle()
{
    const Pt o = birdAt(0);
    Child bird = place("bird", mascot(b_, Mood::Idle));
    bird.keyframes = scaled(
        Json::array({at(1, o.x, o.y), at(12, o.x, o.y - 8 * birdScale()), at(kFigureFrames, o.x, o.y)}), birdScale());
    std::vector<Child> kids{bird};
    if (g_.marks == Marks::SlotMarks) {
        // Idle marks; the game sets where they stand, slot by slot.
        const std::string mark = b_.clip(
            "IdleMark", 1,
            {place("art", b_.shape("IdleMarkArt",
                                   Json::array({Json{
                                       {"kind", "path"},
                                       {"color", art::kOrange},
                                       {"commands",
                                        Json::array({Json::array({"move", -14, -10}), Json::array({"line", 14, -10}),
                                                     Json::array({"line", 0, 8}), Json::array({"close"})})}}})))});
        for (int s = 0; s < 5; ++s)
            kids.push_back(place("a" + std::to_string(s + 1), mark, 230.0 * s - 446.15, 184.9));
    }
    return b_.clip(g_.marks == Marks::SlotMarks ? "IdleFigureMarks" : "IdleFigure", kFigureFrames, kids, true);
}

std::string GameParts::feedback(bool right)
{
    const Pt o = birdAt(right ? 1 : 2);
    const double k = birdScale(); // the jump, the shake and the stars go with the mascot's size
    Child bird = place("bird", mascot(b_, right ? Mood::Happy : Mood::Sad));
    if (right)
        bird.keyframes = Json::array({at(1, o.x, o.y), at(8, o.x, o.y - 50 * k), at(16, o.x, o.y),
                                      at(20, o.x, o.y - 16 * k), at(kFigureFrames, o.x, o.y)});
    else
        bird.keyframes = Json::array({at(1, o.x, o.y), at(4, o.x - 12 * k, o.y), at(8, o.x + 12 * k, o.y),
                                      at(12, o.x - 12 * k, o.y), at(16, o.x + 12 * k, o.y), at(20, o.x, o.y)});
    bird.keyframes = scaled(bird.keyframes, k);
    std::vector<Child> kids{bird};
    if (right) {
        const std::string star = b_.shape("CheerStar", Json::array({art::star(0, 0, 22, 9, art::kSun)}));
        for (int i = 0; i < 2; ++i) {
            Child s = place("star" + std::to_string(i + 1), star);
            s.from = 4;
            const double x = i == 0 ? -80 : 80;
            s.keyframes = scaled(Json::array(
                                     {Json{{"frame", 4}, {"x", o.x + x * 0.5 * k}, {"y", o.y - 40 * k}, {"alpha", 0.2}},
                                      Json{{"frame", 14}, {"x", o.x + x * k}, {"y", o.y - 110 * k}, {"alpha", 1}},
                                      Json{{"frame", kFigureFrames}, {"alpha", 0}}}),
                                 k);
            kids.push_back(s);
        }
    }
    std::string name = right ? "RightFigure" : "WrongFigure";
    if (g_.marks == Marks::SlotMarks) {
        // Mark d shows its pop on its own frame d; the game sends it there.
        name += "Marks";
        const Pt origin = figureAt(right ? 1 : 2);
        for (int d = 1; d <= 5; ++d) {
            Child a = place("a", pop(right));
            a.from = d;
            a.to = d;
            const std::string mark = b_.clip((right ? "RightMark" : "WrongMark") + std::to_string(d), 5, {a});
            const Pt& slot = g_.slots[static_cast<std::size_t>(d - 1)];
            kids.push_back(place("a" + std::to_string(d), mark, slot.x - origin.x, slot.y - origin.y - 90));
        }
    }
    return b_.clip(name, kFigureFrames, kids);
}

std::string GameParts::rowMarks(bool right)
{
    // Five frames, one per slot; the figure stays the same on all of them.
    const Pt o = birdAt(right ? 1 : 2);
    std::vector<Child> kids{place("bird", mascot(b_, right ? Mood::Happy : Mood::Sad), o.x, o.y)};
    const Pt origin = figureAt(right ? 1 : 2);
    for (int s = 1; s <= 5; ++s) {
        const Pt& slot = g_.slots[static_cast<std::size_t>(s - 1)];
        Child mark = place("a" + std::to_string(s), pop(right), slot.x - origin.x, slot.y - origin.y - 70);
        mark.from = s;
        mark.to = s;
        kids.push_back(mark);
    }
    return b_.clip(right ? "RightRowMarks" : "WrongRowMarks", 5, kids);
}

std::vector<Child> GameParts::figures()
{
    const std::string right = g_.marks == Marks::RowMarks ? rowMarks(true) : feedback(true);
    const std::string wrong = g_.marks == Marks::RowMarks && g_.wrongMarks ? rowMarks(false) : feedback(false);
    const Pt p0 = figureAt(0), p1 = figureAt(1), p2 = figureAt(2);
    Child c0 = place("btn_state_0", idle(), p0.x, p0.y);
    // The feedback figures wait hidden; the game shows them.
    Child c1 = place("btn_state_1", right, p1.x, p1.y);
    c1.visible = false;
    Child c2 = place("btn_state_2", wrong, p2.x, p2.y);
    c2.visible = false;
    return {c0, c1, c2};
}

} // namespace content::course
