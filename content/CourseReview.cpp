// The review board of a lesson: one card per item, all on one point (the review shows one at a
// time), the item number on a badge, the two buttons (listen again, read alone), a row of dots
// under the cards, and the voices of the items.

#include "AppPackage.h"
#include "Art.h"
#include "CourseArt.h"
#include "CoursePackages.h"
#include "CourseVoices.h"

#include <string>

namespace content::course {

namespace {

// Where the lesson's item clips stand, design units (all items of a lesson on one point).
Pt itemPoint(int lesson)
{
    switch (lesson) {
    case 1: return {655, 335};
    case 2: return {668.5, 334};
    case 3: return {655, 334};
    case 4: return {668.5, 335};
    case 5: return {667.5, 334};
    case 13:
    case 14: return {668.5, 335};
    case 15: return {660, 335};
    default: return {669.5, 335};
    }
}

// A button with a rounded face and a label, drawn `dx` right of its origin. The review's two
// buttons stand in a row with the lesson player's continue and return buttons, which on a 4:3
// screen leaves each 116 units.
std::string button(PackageBuilder& b, const std::string& symbol, const std::string& text, const std::string& color,
                   double dx)
{
    const double w = 116, h = 76, x = dx - w / 2;
    const std::string face = b.shape(symbol + "Face",
                                     Json::array({
                                         art::rect(x + 4, -h / 2 + 7, w, h, "0x33000000", h / 2),
                                         art::rect(x, -h / 2, w, h, color, h / 2),
                                         art::outlined(art::rect(x, -h / 2, w, h, art::kWhite, h / 2), 4),
                                     }));
    const std::string label = textSymbol(b, symbol + "Label", text, 24, w, 40, art::kWhite);
    Child caption = place("label", label, x, -20);
    caption.mouseEnabled = false; // a click anywhere on the button finds the button
    return b.clip(symbol, 1, {place("face", face), caption});
}

} // namespace

PackageBuilder CourseReview::make(const Lesson& lesson)
{
    PackageBuilder b("Review", kFrameRate);
    const int n = static_cast<int>(lesson.review.size());
    std::vector<Child> root;

    Json sky = sceneItems(0, 1334, 750);
    sky.push_back(art::rect(300, 120, 734, 440, "0x66FFFFFF", 40));
    const std::string title = textSymbol(b, "ReviewTitle", "读一读", 40, 200, 56, art::kOrange);
    root.push_back(place("map", b.clip("ReviewBackdrop", 1,
                                       {place("art", b.shape("ReviewArt", sky)), place("title", title, 150, 36)})));

    // The badge that the item number stands on; solidify_text lies over its centre.
    const std::string badge = b.shape("NumberBadge", Json::array({
                                                         art::circle(3, 14, 44, "0x33000000"),
                                                         art::circle(0, 9, 44, art::kOrange),
                                                         art::outlined(art::circle(0, 9, 44, art::kWhite), 5),
                                                     }));
    root.push_back(place("btn_xians", b.clip("NumberPlate", 1, {place("badge", badge)}), 104.5, 63.5));
    root.push_back(place("solidify_text", textSymbol(b, "ItemNumber", "1", 34, 50, 40, art::kWhite), 79.85, 52.55));

    const Pt at = itemPoint(lesson.number);
    const std::string card = b.shape("ItemCard", cardItems(380, 320, art::kWhite, art::kSkyDeep, 40));
    for (int k = 0; k < n; ++k) {
        const ReviewItem& item = lesson.review[static_cast<std::size_t>(k)];
        const std::string nk = std::to_string(k + 1);
        const double size = fitSize(item.label, 340, 190);
        const std::string text = textSymbol(b, "ItemLetter" + nk, item.label, size, 380, size * 1.3, letterColour(k));
        const std::string clip = b.clip("Item" + nk, 1,
                                        {place("card", card), place("letter", text, -190, -size * 0.62)});
        // Lesson 1's third card stands a hair off the others, as its board was drawn.
        Child c = place(item.clip, clip, at.x, at.y);
        if (lesson.number == 1 && k == 2) {
            c.x = 654.9;
            c.y = 335.15;
        }
        c.visible = k == 0;
        root.push_back(c);
        addVoice(b, item.voice);
    }

    // A row of dots, one per item, under the cards.
    Json dots = Json::array();
    for (int k = 0; k < n; ++k)
        dots.push_back(art::circle((k - (n - 1) / 2.0) * 44, 0, 12, letterColour(k)));
    root.push_back(
        place("btn_schedule", b.clip("ItemDots", 1, {place("dots", b.shape("ItemDotsArt", dots))}), 664.5, 667));
    root.push_back(place("btn_read", button(b, "ReadButton", "自己读", art::kGreen, -6), 777, 70.5));
    root.push_back(place("btn_recur", button(b, "ListenButton", "再听一遍", art::kBlue, -4), 949, 71));

    b.clip("Review", 1, root);
    return b;
}

} // namespace content::course
