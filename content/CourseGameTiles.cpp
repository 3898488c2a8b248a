// Tiles, targets and drop areas of a game board. Labels sit in a text field named texts that
// takes no pointer, so a tap or a touch on a tile finds the tile itself.

#include "AppPackage.h"
#include "Art.h"
#include "CourseArt.h"
#include "CourseGameParts.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace content::course {

namespace {

constexpr double kTileH = 110;
constexpr double kPictureW = 150, kPictureH = 140;

// The pictures of lessons 1 and 2: what each target stands for, and five others.
const char* const kTargetPictures[2][3] = {{"mouth", "rooster", "goose"}, {"shirt", "crow", "fish"}};
const char* const kOtherPictures[5] = {"sun", "flower", "tree", "apple", "house"};

// `lift`: how far above the tile's centre the text box starts, in font sizes; `dy` moves the
// box with a face drawn off the tile's origin.
Child label(const std::string& symbol, double w, double size, double lift = 0.66, double dy = 0)
{
    Child c = place("texts", symbol, -w / 2, -size * lift + dy);
    c.mouseEnabled = false;
    return c;
}

// The two smallest screens a board must fit, as factors of the design space: 812 x 375 is the
// narrowest and the lowest of them.
constexpr double kNarrowX = 812.0 / 1334, kLowY = 375.0 / 750, kLowHeight = 375;

// The radius of a tone-mark tile; its shadow falls 8 units lower.
constexpr double kMarkR = 50;

// The two slots of the syllable games: where their holder btn stands, and their height.
constexpr double kSlotsY = 524.75, kSlotH = 110;

} // namespace

GameParts::TileSize GameParts::tileSize() const
{
    double gap = 1e9;
    for (std::size_t i = 0; i < g_.slots.size(); ++i)
        for (std::size_t j = i + 1; j < g_.slots.size(); ++j)
            if (std::abs(g_.slots[i].y - g_.slots[j].y) < 60)
                gap = std::min(gap, std::abs(g_.slots[i].x - g_.slots[j].x));
    TileSize t{std::clamp(gap / g_.tileScale - 30, 100.0, 180.0), kTileH, 0};
    if (g_.fixedTiles) {
        // The game leaves these tiles at the package's size, so they have that size in pixels
        // on every screen while their slots move closer together on a smaller one: they must
        // keep apart on the smallest screen. Two shapes are tried, tiles as tall as usual and
        // narrow enough not to touch a neighbour at their height, or tiles as wide as their row
        // allows and low enough not to touch the rows they would reach; the larger one is kept.
        struct Gap {
            double dx, dy;
        };
        std::vector<Gap> gaps;
        for (std::size_t i = 0; i < g_.slots.size(); ++i)
            for (std::size_t j = i + 1; j < g_.slots.size(); ++j)
                gaps.push_back({std::abs(g_.slots[i].x - g_.slots[j].x) * kNarrowX,
                                std::abs(g_.slots[i].y - g_.slots[j].y) * kLowY});
        TileSize tall{180, kTileH, 0}, wide{180, kTileH, 0};
        for (const Gap& d : gaps) {
            if (d.dy < tall.h)
                tall.w = std::min(tall.w, d.dx - 12);
            if (d.dy < 1)
                wide.w = std::min(wide.w, d.dx - 12);
        }
        for (const Gap& d : gaps)
            if (d.dx < wide.w && d.dy >= 1)
                wide.h = std::min(wide.h, d.dy - 8);
        t = tall.w >= 90 && tall.w * tall.h >= wide.w * wide.h ? tall : wide;
        t.w = std::floor(t.w);
        t.h = std::floor(t.h);
    }
    // A tile on a low row stands on its slot rather than around it, so that it ends above the
    // screen's bottom edge on the design screen and on the lowest one alike; and it stays low
    // enough that a target waiting below the screen does not show its top.
    const double scale = g_.fixedTiles ? 1 : g_.tileScale;
    const double lowScale = g_.fixedTiles ? 1 : std::max(0.1, g_.tileScale - (1 - kLowY));
    double room = 1e9;
    for (const Pt& s : g_.slots) {
        room = std::min(room, (750 - 6 - s.y) / scale);
        room = std::min(room, (kLowHeight - 6 - s.y * kLowY) / lowScale);
    }
    double parked = std::min((kParkY - 750 - 4) / scale, (kParkY * kLowY - kLowHeight - 4) / lowScale);
    if (g_.kind == GameKind::SyllableDrag)
        for (const Pt& s : g_.slots) // nor cover the slots it is dragged into (scaled with the screen)
            parked = std::min(parked, (s.y - kSlotsY - kSlotH / 2) * kLowY - 4);
    t.h = std::min(t.h, std::floor(parked + room - 6));
    t.lift = std::max(0.0, std::ceil(t.h / 2 + 6 - room)); // 6: the card's shadow
    return t;
}

std::string GameParts::letterTile(const std::string& symbol, const std::string& text, const std::string& face)
{
    const TileSize t = tileSize();
    if (face == "MarkFace") {
        // Tone-mark tiles stand on their slot so that the whole disc shows above the bottom edge.
        const double dy = -kMarkR + 12;
        if (!b_.has(face))
            b_.shape(face, Json::array({art::circle(4, dy + 8, kMarkR, "0x33000000"), art::circle(0, dy, kMarkR, art::kSun),
                                        art::outlined(art::circle(0, dy, kMarkR, art::kOrange), 5)}));
        // A tone mark sits high in its line; a larger size and a lower box bring it to the middle.
        const std::string texts = textSymbol(b_, symbol + "Text", text, 88, t.w, 115);
        return b_.clip(symbol, 1, {place("face", face), label(texts, t.w, 88, 0.36, dy)});
    }
    if (!b_.has(face))
        b_.shape(face, cardItems(t.w, t.h, art::kWhite, art::kBlue, std::min(24.0, t.h / 3)));
    // One size for every label of the board, so no tile stands out by its lettering.
    double size = std::min(64.0, std::floor(t.h * 0.62));
    for (const auto* list : {&g_.tiles, &g_.targets})
        for (const std::string& l : *list)
            size = std::min(size, fitSize(l, t.w - 20, size));
    const std::string texts = textSymbol(b_, symbol + "Text", text, size, t.w, size * 1.3);
    return b_.clip(symbol, 1, {place("face", face, 0, -t.lift), label(texts, t.w, size, 0.66, -t.lift)});
}

std::string GameParts::pop(bool right)
{
    const std::string name = right ? "TickPop" : "CrossPop";
    if (b_.has(name))
        return name;
    Json mark = right ? Json::array({art::circle(0, 0, 34, art::kGreen), art::tick(-22, -22, 44, art::kWhite)})
                      : Json::array({art::circle(0, 0, 34, art::kCoral),
                                     Json{{"kind", "path"}, {"color", art::kWhite},
                                          {"commands", Json::array({
                                              Json::array({"move", -18, -12}), Json::array({"line", -12, -18}),
                                              Json::array({"line", 0, -6}), Json::array({"line", 12, -18}),
                                              Json::array({"line", 18, -12}), Json::array({"line", 6, 0}),
                                              Json::array({"line", 18, 12}), Json::array({"line", 12, 18}),
                                              Json::array({"line", 0, 6}), Json::array({"line", -12, 18}),
                                              Json::array({"line", -18, 12}), Json::array({"line", -6, 0}),
                                              Json::array({"close"})})}}});
    Child c = place("mark", b_.shape(name + "Art", mark));
    c.keyframes = Json::array({Json{{"frame", 1}, {"scaleX", 0.3}, {"scaleY", 0.3}, {"alpha", 0.5}},
                               Json{{"frame", 8}, {"scaleX", 1.2}, {"scaleY", 1.2}, {"alpha", 1}},
                               Json{{"frame", 12}, {"scaleX", 1}, {"scaleY", 1}}});
    return b_.clip(name, 12, {c});
}

std::string GameParts::pictureTile(const std::string& symbol, const std::string& picture, int frames, int markFrame,
                                   bool right)
{
    if (!b_.has("PictureCard"))
        b_.shape("PictureCard", cardItems(kPictureW, kPictureH, art::kWhite, art::kOrange, 26));
    const std::string art = "Picture_" + picture;
    if (!b_.has(art))
        b_.shape(art, pictureItems(picture));
    const std::string caption = "Caption_" + picture;
    if (!b_.has(caption))
        textSymbol(b_, caption, pictureCaption(picture), 22, kPictureW, 30, art::kInk, false);
    // Game 2 of lesson 1 sets its five slots close together: its pictures are drawn smaller so
    // that no two touch.
    const double k = g_.holders ? 0.64 : 1;
    Child card = place("card", "PictureCard");
    Child pictureChild = place("picture", art, 0, -12 * k);
    Child c = place("caption", caption, -kPictureW / 2 * k, (kPictureH / 2 - 36) * k);
    c.mouseEnabled = false;
    for (Child* part : {&card, &pictureChild, &c})
        part->scaleX = part->scaleY = k;
    std::vector<Child> kids{card, pictureChild, c};
    if (markFrame > 0) {
        Child a = place("a", pop(right), kPictureW / 2 - 24, -kPictureH / 2 + 24);
        a.from = markFrame;
        a.to = markFrame;
        kids.push_back(a);
    }
    return b_.clip(symbol, frames, kids);
}

std::string GameParts::nestedTile(int i, const std::string& text)
{
    const double w = tileSize().w;
    const std::string n = std::to_string(i);
    const double size = fitSize(text, w - 20, 60);
    const std::string texts = textSymbol(b_, "NestedTileText" + n, text, size, w, size * 1.3);
    const std::string a = b_.clip("NestedTileLabel" + n, 1, {label(texts, w, size)});
    const std::string mc = b_.clip("NestedTileInner" + n, 1, {place("a", a)});
    if (!b_.has("TileFace"))
        b_.shape("TileFace", cardItems(w, kTileH, art::kWhite, art::kBlue, 24));
    return b_.clip("NestedTile" + n, 1, {place("face", "TileFace"), place("mc", mc)});
}

std::string GameParts::nestedTarget(int k, const std::string& text)
{
    const double w = tileSize().w;
    const std::string n = std::to_string(k);
    const double size = fitSize(text, w - 20, 60);
    if (!b_.has("TileFace"))
        b_.shape("TileFace", cardItems(w, kTileH, art::kWhite, art::kBlue, 24));
    if (!b_.has("FoundFace"))
        b_.shape("FoundFace", cardItems(w, kTileH, "#E3F6DA", art::kGreen, 24));
    const std::string idleText = textSymbol(b_, "NestedTargetText" + n, text, size, w, size * 1.3);
    const std::string foundText = textSymbol(b_, "NestedFoundText" + n, text, size, w, size * 1.3, art::kGreen);
    const std::string idle = b_.clip("NestedTargetIdle" + n, 1, {place("face", "TileFace"), label(idleText, w, size)});
    // The found look: the same label on a green card that swells once and settles.
    Child face = place("face", "FoundFace");
    face.keyframes = Json::array({Json{{"frame", 1}, {"scaleX", 1}, {"scaleY", 1}},
                                  Json{{"frame", 6}, {"scaleX", 1.1}, {"scaleY", 1.1}},
                                  Json{{"frame", 10}, {"scaleX", 1}, {"scaleY", 1}}});
    const std::string found = b_.clip("NestedTargetFound" + n, 10, {face, label(foundText, w, size)});
    Child first = place("a", idle);
    first.to = 1;
    Child second = place("a", found);
    second.from = 2;
    const std::string mc = b_.clip("NestedTargetInner" + n, 2, {first, second});
    return b_.clip("NestedTarget" + n, 1, {place("mc", mc)});
}

std::vector<Child> GameParts::tiles()
{
    std::vector<Child> out;
    const int count = g_.kind == GameKind::ToneDrag || g_.kind == GameKind::SyllableDrag ? 4 : 5;
    for (int i = 1; i <= count; ++i) {
        const Pt& at = g_.slots[static_cast<std::size_t>(i - 1)];
        const std::string n = std::to_string(i);
        const std::string text = i <= static_cast<int>(g_.tiles.size()) ? g_.tiles[static_cast<std::size_t>(i - 1)] : "";
        std::string symbol;
        switch (g_.kind) {
        case GameKind::Letters:
        case GameKind::SyllableDrag: symbol = letterTile("Tile" + n, text, "TileFace"); break;
        case GameKind::ToneDrag: symbol = letterTile("Tile" + n, text, "MarkFace"); break;
        case GameKind::NestedLabels: symbol = nestedTile(i, text); break;
        case GameKind::Pictures: symbol = pictureTile("Tile" + n, kOtherPictures[i - 1], 1, 0, false); break;
        case GameKind::FramedPictures:
            // Game 1: idle on frame 3, the wrong look on frame 1; game 2: one frame.
            symbol = g_.game == 1 ? pictureTile("Tile" + n, kOtherPictures[i - 1], 3, 1, false)
                                  : pictureTile("Tile" + n, kOtherPictures[i - 1], 1, 0, false);
            break;
        }
        Child c = place("a" + n, symbol, at.x, at.y);
        if (g_.kind == GameKind::FramedPictures) {
            // Lesson 2's board gives each row its own size: smaller towards the top.
            const double scale = i == 1 ? 0.72 : i <= 3 ? 0.82 : 1.02;
            c.scaleX = c.scaleY = scale;
        }
        out.push_back(c);
    }
    return out;
}

std::vector<Child> GameParts::targets()
{
    std::vector<Child> out;
    for (int k = 1; k <= g_.targetCount; ++k) {
        const std::string n = std::to_string(k);
        const std::string text = k <= static_cast<int>(g_.targets.size()) ? g_.targets[static_cast<std::size_t>(k - 1)] : "";
        const int lesson = g_.lesson == 2 ? 1 : 0;
        std::string symbol;
        switch (g_.kind) {
        case GameKind::Letters: symbol = letterTile("Target" + n, text, "TileFace"); break;
        case GameKind::NestedLabels: symbol = nestedTarget(k, text); break;
        case GameKind::Pictures: symbol = pictureTile("Target" + n, kTargetPictures[lesson][k - 1], 1, 0, true); break;
        case GameKind::FramedPictures:
            // The right look is frame 2; idle is frame 3 in game 1 and frame 1 in game 2.
            symbol = pictureTile("Target" + n, kTargetPictures[lesson][k - 1], g_.game == 1 ? 3 : 2, 2, true);
            break;
        case GameKind::ToneDrag:
        case GameKind::SyllableDrag: continue;
        }
        out.push_back(place("btn_" + n, symbol, kParkX, kParkY));
    }
    return out;
}

std::vector<Child> GameParts::dropAreas()
{
    if (g_.kind == GameKind::ToneDrag) {
        const std::string plate = b_.shape("BoxPlateArt", Json::array({art::rect(-80, -64, 160, 128, "0xAAFFFFFF", 24)}));
        const std::string face = b_.shape("BoxFace", Json::array({art::rect(-19, -42, 38, 84, art::kWhite, 6),
                                                                  art::outlined(art::rect(-19, -42, 38, 84, art::kBlue, 6), 3)}));
        std::vector<Child> out{place("btn_b", b_.clip("BoxPlate", 1, {place("art", plate)}), 674.9, 541.25)};
        const double xs[2] = {655.9, 693.9};
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i + 1);
            const std::string& text = g_.boxes[static_cast<std::size_t>(i)];
            const double size = fitSize("nɡ", 36, 44); // the widest a box must hold
            const std::string texts = textSymbol(b_, "BoxText" + n, text, size, 38, size * 1.3);
            out.push_back(place("b" + n, b_.clip("LetterBox" + n, 1, {place("face", face), label(texts, 38, size)}),
                                xs[i], 543.4));
        }
        return out;
    }
    if (g_.kind == GameKind::SyllableDrag) {
        const double w = 150;
        // Opaque: the drag games test a tile against the slot's drawn pixels.
        const std::string face = b_.shape("SlotFace", Json::array({art::rect(-w / 2, -kSlotH / 2, w, kSlotH, art::kCream, 22),
                                                                   art::outlined(art::rect(-w / 2, -kSlotH / 2, w, kSlotH, art::kOrange, 22), 4)}));
        std::vector<Child> slots;
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i + 1);
            const std::string texts = textSymbol(b_, "SlotText" + n, "", 56, w, 73);
            slots.push_back(place("a" + n, b_.clip("Slot" + n, 1, {place("face", face), label(texts, w, 56)}), i == 0 ? -85 : 85, 0));
        }
        return {place("btn", b_.clip("SyllableSlots", 1, slots), 667.15, kSlotsY)};
    }
    return {};
}

} // namespace content::course
