// A story of a lesson: a scene of its own per story type, the lesson's title, the mascot hopping
// in, and the lesson's letters rising in bubbles one after another, all inside mc_wo, which the
// lesson player scales and plays to its last frame.

#include "AppPackage.h"
#include "Art.h"
#include "CourseArt.h"
#include "CoursePackages.h"

#include <algorithm>
#include <string>

namespace content::course {

namespace {

const char* const kStoryNames[] = {"故事一", "故事二", "故事三"};

Json key(int frame, double x, double y, double scale = 1, double alpha = 1)
{
    return Json{{"frame", frame}, {"x", x}, {"y", y}, {"scaleX", scale}, {"scaleY", scale}, {"alpha", alpha}};
}

// The bubble of letter k: a disc in the letter's colour with the letter in white, centred.
std::string bubble(PackageBuilder& b, int k, const std::string& letter, double r)
{
    const std::string n = std::to_string(k + 1);
    const std::string disc = b.shape("Bubble" + n, Json::array({
        art::circle(4, 8, r, "0x33000000"), art::circle(0, 0, r, letterColour(k)),
        art::outlined(art::circle(0, 0, r, art::kWhite), 6), art::circle(-r * 0.58, -r * 0.52, r * 0.12, "0x88FFFFFF"),
    }));
    const double size = fitSize(letter, 1.4 * r, r * 1.1);
    const std::string text = textSymbol(b, "BubbleText" + n, letter, size, 2 * r, size * 1.4, art::kWhite);
    return b.clip("BubbleLetter" + n, 1, {place("disc", disc), place("label", text, -r, -size * 0.66)});
}

} // namespace

PackageBuilder CourseStories::make(const Lesson& lesson, int type)
{
    PackageBuilder b("Story", kFrameRate);
    const int last = kStoryFrames;
    std::vector<Child> kids;

    kids.push_back(place("scene", b.shape("Scene", sceneItems(type - 1))));
    const std::string cloud = b.shape("Cloud", art::cloud(0, 0, 200, type == 3 ? "0x44FFFFFF" : art::kWhite));
    for (int i = 0; i < 2; ++i) {
        Child c = place("cloud" + std::to_string(i + 1), cloud);
        const double x0 = 260 + 560.0 * i, y0 = 150 + 40.0 * i;
        c.keyframes = Json::array({key(1, x0, y0), key(last, x0 + 160, y0)});
        kids.push_back(c);
    }

    // The title plaque: the lesson and which story it is.
    const std::string plaque = b.shape("TitlePlaque", Json::array({
        art::rect(6, 10, 420, 120, "0x33000000", 36), art::rect(0, 0, 420, 120, art::kOrange, 36),
        art::outlined(art::rect(0, 0, 420, 120, art::kWhite, 36), 6),
    }));
    const std::string title = textSymbol(b, "Title", lesson.name, 52, 420, 70, art::kWhite);
    const std::string subtitle = textSymbol(b, "Subtitle", kStoryNames[(type - 1) % 3], 30, 420, 44, art::kCream, false);
    kids.push_back(place("plaque", plaque, 457, 26));
    kids.push_back(place("title", title, 457, 34));
    kids.push_back(place("subtitle", subtitle, 457, 96));

    // The mascot hops in from the left and waits there, bobbing.
    Child bird = place("bird", mascot(b, Mood::Happy));
    bird.keyframes = Json::array({key(1, -120, 560), key(20, 180, 560), key(26, 180, 520), key(32, 180, 560),
                                  key(56, 180, 560), key(62, 180, 530), key(last, 180, 560)});
    kids.push_back(bird);

    // The letters rise one after another into a row.
    const int n = static_cast<int>(lesson.letters.size());
    const double spacing = std::min(190.0, 1000.0 / std::max(1, n));
    const double r = std::min(80.0, spacing * 0.44);
    for (int k = 0; k < n; ++k) {
        const double x = 690 + (k - (n - 1) / 2.0) * spacing;
        const int from = 6 + 6 * k;
        Child c = place("letter" + std::to_string(k + 1), bubble(b, k, lesson.letters[static_cast<std::size_t>(k)], r));
        c.from = from;
        c.keyframes = Json::array({key(from, x, 820, 0.5, 0), key(from + 10, x, 340, 1.12), key(from + 14, x, 350),
                                   key(last, x, 330)});
        kids.push_back(c);
    }
    b.clip("StoryAnimation", last, kids);

    // mc: the story's caption strip; the lesson player keeps it hidden.
    const std::string strip = b.shape("CaptionStrip", Json::array({art::rect(0, 0, 1334, 70, "0x88000000")}));
    const std::string caption = textSymbol(b, "Caption", lesson.name + " " + kStoryNames[(type - 1) % 3], 34, 1334, 50,
                                           art::kWhite, false);
    b.clip("StoryCaption", 1, {place("strip", strip), place("text", caption, 0, 10)});

    Child mc = place("mc", "StoryCaption", 0, 680);
    mc.visible = false;
    b.clip("Story", 1, {place("mc_wo", "StoryAnimation"), mc});
    return b;
}

} // namespace content::course
