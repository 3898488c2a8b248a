// Tiles, targets and drop areas of a game board. Labels sit in a text field named texts that
// takes no pointer, so a tap or a touch on a tile finds the tile itself.

#include "AppPackage.h"
#include "Art.h"
#include "CourseArt.h"
#include "CourseGameParts.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace content::course {

namespace {

constexpr double kTileH = 110;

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

// The lowest screen a board must fit, as a factor of the design space's height.
constexpr double kLowY = 375.0 / 750, kLowHeight = 375;

// The screens a board must fit: the design screen, 4:3 tablets, the lowest and the longest
// phones. Tiles keep kGap pixels apart on each of them.
struct Screen {
    double W, H;
};
constexpr Screen kScreens[] = {{1334, 750}, {1024, 768}, {800, 600}, {812, 375}, {960, 540}, {2400, 1080}};
constexpr double kGap = 4;

// The radius of a tone-mark tile; its shadow falls 8 units lower.
constexpr double kMarkR = 50;

// The two slots of the syllable games: where their holder btn stands, and their height.
constexpr double kSlotsY = 524.75, kSlotH = 110;

} // namespace

double GameParts::slotScale(std::size_t i, double S) const
{
    if (g_.kind == GameKind::FramedPictures) {
        // Lesson 2's board gives each row its own size: smaller towards the top.
        const double rowScale[5] = {0.7, 0.8, 0.8, 1, 1};
        return S * rowScale[i] + 0.02;
    }
    return g_.fixedTiles ? 1 : S + (g_.tileScale - 1);
}

GameParts::TileSize GameParts::fitCard(double maxW, double maxH) const
{
    // A card w x h reaches w / 2 + 3 left of its middle and w / 2 + 6 right of it, h / 2 + 3
    // above and h / 2 + 10 below (its outline and its shadow), all times the tile's scale.
    TileSize best{0, 0, 0};
    for (double h = maxH; h >= 30; h -= 1) {
        double w = maxW;
        for (const Screen& screen : kScreens) {
            const double S = screen.H / 750;
            for (std::size_t i = 0; i < g_.slots.size(); ++i)
                for (std::size_t j = 0; j < g_.slots.size(); ++j) {
                    const Pt &a = g_.slots[i], &b = g_.slots[j];
                    if (i == j || a.x > b.x || (a.x == b.x && i > j))
                        continue; // each pair once, a on the left
                    const double sa = slotScale(i, S), sb = slotScale(j, S);
                    const double dx = (b.x - a.x) * screen.W / 1334, dy = std::abs(b.y - a.y) * screen.H / 750;
                    const bool aAbove = a.y < b.y;
                    const double upper = aAbove ? sa : sb, lower = aAbove ? sb : sa;
                    if ((h / 2 + 10) * upper + (h / 2 + 3) * lower + kGap <= dy)
                        continue; // one above the other
                    w = std::min(w, (dx - kGap - 6 * sa - 3 * sb) * 2 / (sa + sb));
                }
        }
        if (w * h > best.w * best.h)
            best = {std::floor(w), h, 0};
    }
    if (best.w < 50)
        throw std::logic_error(g_.className + ": no card fits its board");
    return best;
}

GameParts::TileSize GameParts::tileSize() const
{
    TileSize t = fitCard(180, kTileH);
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

GameParts::TileSize GameParts::pictureCard() const { return fitCard(150, 140); }

double GameParts::captionSize() const
{
    // The caption reads at 12.5 pixels or more on the lowest screen, at the smallest tile there.
    double smallest = 1e9;
    for (std::size_t i = 0; i < g_.slots.size(); ++i)
        smallest = std::min(smallest, slotScale(i, kLowY));
    return std::max(22.0, std::ceil(12.5 / smallest));
}

std::string GameParts::letterTile(const std::string& symbol, const std::string& text, const std::string& face)
{
    const TileSize t = tileSize();
    if (face == "MarkFace") {
        // Tone-mark tiles stand on their slot so that the whole disc shows above the bottom edge.
        const double dy = -kMarkR + 12;
        if (!b_.has(face))
            b_.shape(face,
                     Json::array({art::circle(4, dy + 8, kMarkR, "0x33000000"), art::circle(0, dy, kMarkR, art::kSun),
                                  art::outlined(art::circle(0, dy, kMarkR, art::kOrange), 5)}));
        // A tone mark sits high in its line; a larger size and a lower box bring it to the middle.
        // The box ends with the disc, so the tile is no larger than its disc.
        const std::string texts = textSymbol(b_, symbol + "Text", text, 88, 2 * kMarkR, kMarkR + 88 * 0.36);
        return b_.clip(symbol, 1, {place("face", face), label(texts, 2 * kMarkR, 88, 0.36, dy)});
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
                                     Json{{"kind", "path"},
                                          {"color", art::kWhite},
                                          {"commands",
                                           Json::array({Json::array({"move", -18, -12}),
                                                        Json::array({"line", -12, -18}), Json::array({"line", 0, -6}),
                                                        Json::array({"line", 12, -18}), Json::array({"line", 18, -12}),
                                                        Json::array({"line", 6, 0}), Json::array({"line", 18, 12}),
                                                        Json::array({"line", 12, 18}), Json::array({"line", 0, 6}),
                                                        Json::array({"line", -12, 18}), Json::array({"line", -18, 12}),
                                                        Json::array({"line", -6, 0}), Json::array({"close"})})}}});
    Child c = place("mark", b_.shape(name + "Art", mark));
    c.keyframes = Json::array({Json{{"frame", 1}, {"scaleX", 0.3}, {"scaleY", 0.3}, {"alpha", 0.5}},
                               Json{{"frame", 8}, {"scaleX", 1.2}, {"scaleY", 1.2}, {"alpha", 1}},
                               Json{{"frame", 12}, {"scaleX", 1}, {"scaleY", 1}}});
    return b_.clip(name, 12, {c});
}

std::string GameParts::pictureTile(const std::string& symbol, const std::string& picture, int frames, int markFrame,
                                   bool right)
{
    // The card as large as the board lets it be on every screen, the caption large enough to
    // read on the lowest one; a low card shows the picture beside its word, a tall one above it.
    const TileSize card = pictureCard();
    const double font = captionSize(), line = std::ceil(font * 1.3);
    const double w = card.w, h = card.h;
    if (!b_.has("PictureCard"))
        b_.shape("PictureCard", cardItems(w, h, art::kWhite, art::kOrange, std::min(26.0, h / 4)));
    const std::string art = "Picture_" + picture;
    if (!b_.has(art))
        b_.shape(art, pictureItems(picture));
    const std::string caption = "Caption_" + picture;
    const bool stacked = h - line - 16 >= 0.5 * (w - 16);
    const double captionW = stacked ? w : 2 * font + 12; // two characters at most
    if (!b_.has(caption))
        textSymbol(b_, caption, pictureCaption(picture), font, captionW, line, art::kInk, false);
    // The space left for the picture, which is drawn about 120 x 104 around its origin.
    const double areaW = stacked ? w - 16 : w - captionW - 16, areaH = stacked ? h - line - 14 : h - 16;
    const double k = std::min({1.0, areaW / 120, areaH / 104});
    Child pictureChild = stacked ? place("picture", art, 0, -h / 2 + 7 + areaH / 2)
                                 : place("picture", art, -w / 2 + 8 + areaW / 2, 0);
    pictureChild.scaleX = pictureChild.scaleY = k;
    Child c = stacked ? place("caption", caption, -w / 2, h / 2 - line - 5)
                      : place("caption", caption, w / 2 - captionW - 4, -line / 2);
    c.mouseEnabled = false;
    std::vector<Child> kids{place("card", "PictureCard"), pictureChild, c};
    if (markFrame > 0) {
        Child a = place("a", pop(right), w / 2 - 20, -h / 2 + 20);
        a.from = markFrame;
        a.to = markFrame;
        kids.push_back(a);
    }
    return b_.clip(symbol, frames, kids);
}

std::string GameParts::nestedTile(int i, const std::string& text)
{
    const TileSize t = tileSize();
    const double w = t.w;
    const std::string n = std::to_string(i);
    const double size = fitSize(text, w - 20, 60);
    const std::string texts = textSymbol(b_, "NestedTileText" + n, text, size, w, size * 1.3);
    const std::string a = b_.clip("NestedTileLabel" + n, 1, {label(texts, w, size)});
    const std::string mc = b_.clip("NestedTileInner" + n, 1, {place("a", a)});
    if (!b_.has("TileFace"))
        b_.shape("TileFace", cardItems(w, t.h, art::kWhite, art::kBlue, 24));
    return b_.clip("NestedTile" + n, 1, {place("face", "TileFace"), place("mc", mc)});
}

std::string GameParts::nestedTarget(int k, const std::string& text)
{
    const TileSize t = tileSize();
    const double w = t.w;
    const std::string n = std::to_string(k);
    const double size = fitSize(text, w - 20, 60);
    if (!b_.has("TileFace"))
        b_.shape("TileFace", cardItems(w, t.h, art::kWhite, art::kBlue, 24));
    if (!b_.has("FoundFace"))
        b_.shape("FoundFace", cardItems(w, t.h, "#E3F6DA", art::kGreen, 24));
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
        const std::string text = i <= static_cast<int>(g_.tiles.size()) ? g_.tiles[static_cast<std::size_t>(i - 1)]
                                                                        : "";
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
        const std::string text = k <= static_cast<int>(g_.targets.size()) ? g_.targets[static_cast<std::size_t>(k - 1)]
                                                                          : "";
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
        // The two boxes stand 38 units apart, closer on a 4:3 screen than their letters are wide:
        // b1 is drawn left of its origin and b2 right of its own, so they never meet, and each
        // holds its letters large enough to read on the lowest screen.
        const double w = 80, h = 72, size = fitSize("nɡ", w - 8, 60); // the widest a box must hold
        const std::string plate = b_.shape("BoxPlateArt",
                                           Json::array({art::rect(-120, -64, 240, 128, "0xAAFFFFFF", 24)}));
        std::vector<Child> out{place("btn_b", b_.clip("BoxPlate", 1, {place("art", plate)}), 674.9, 541.25)};
        const double xs[2] = {655.9, 693.9};
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i + 1);
            const double x0 = i == 0 ? -2 - w : 2;
            const std::string face = b_.shape(
                "BoxFace" + n, Json::array({art::rect(x0, -h / 2, w, h, art::kWhite, 10),
                                            art::outlined(art::rect(x0, -h / 2, w, h, art::kBlue, 10), 3)}));
            TextStyle letters = textStyle(g_.boxes[static_cast<std::size_t>(i)], size, w - 6, size * 1.3);
            letters.align = i == 0 ? "right" : "left"; // the two parts read as one syllable
            Child texts = place("texts", b_.text("BoxText" + n, letters), x0 + 3, -size * 0.66);
            texts.mouseEnabled = false;
            out.push_back(place("b" + n, b_.clip("LetterBox" + n, 1, {place("face", face), texts}), xs[i], 543.4));
        }
        return out;
    }
    if (g_.kind == GameKind::SyllableDrag) {
        const double w = 150;
        // Opaque: the drag games test a tile against the slot's drawn pixels.
        const std::string face = b_.shape(
            "SlotFace", Json::array({art::rect(-w / 2, -kSlotH / 2, w, kSlotH, art::kCream, 22),
                                     art::outlined(art::rect(-w / 2, -kSlotH / 2, w, kSlotH, art::kOrange, 22), 4)}));
        std::vector<Child> slots;
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i + 1);
            const std::string texts = textSymbol(b_, "SlotText" + n, "", 56, w, 73);
            slots.push_back(place("a" + n, b_.clip("Slot" + n, 1, {place("face", face), label(texts, w, 56)}),
                                  i == 0 ? -85 : 85, 0));
        }
        return {place("btn", b_.clip("SyllableSlots", 1, slots), 667.15, kSlotsY)};
    }
    return {};
}

} // namespace content::course
