// A story of a lesson: a scene of its own per story type, the lesson's title, the mascot hopping
// in, and the story told phrase by phrase, all inside mc_wo, which the lesson player scales and
// plays to its last frame. Each phrase's voice lies on mc_wo's timeline from the frame it begins
// on; a letter's bubble rises on the frame its phrase begins, and the mascot nods to each phrase.
// The last frame comes a little after the last phrase has been said.
//
// The player scales mc_wo to the screen's height at its corner, so a 4:3 screen shows about the
// left 980 units of it: the title and the bubbles stand inside that.

#include "AppPackage.h"
#include "Art.h"
#include "CourseArt.h"
#include "CourseNarration.h"
#include "CoursePackages.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace content::course {

namespace {

const char* const kStoryNames[] = {"故事一", "故事二", "故事三"};

constexpr int kLeadIn = 6;                         // frames before the first phrase
constexpr int kBetween = 6;                        // frames of quiet between phrases
constexpr int kHold = 18;                          // frames the picture holds after the last phrase
constexpr double kSeenLeft = 40, kSeenRight = 940; // what a 4:3 screen shows, with a margin

Json key(int frame, double x, double y, double scale = 1, double alpha = 1)
{
    return Json{{"frame", frame}, {"x", x}, {"y", y}, {"scaleX", scale}, {"scaleY", scale}, {"alpha", alpha}};
}

// The bubble of letter k: a disc in the letter's colour with the letter in white, centred.
std::string bubble(PackageBuilder& b, int k, const std::string& letter, double r)
{
    const std::string n = std::to_string(k + 1);
    const std::string disc = b.shape("Bubble" + n, Json::array({
                                                       art::circle(4, 8, r, "0x33000000"),
                                                       art::circle(0, 0, r, letterColour(k)),
                                                       art::outlined(art::circle(0, 0, r, art::kWhite), 6),
                                                       art::circle(-r * 0.58, -r * 0.52, r * 0.12, "0x88FFFFFF"),
                                                   }));
    const double size = fitSize(letter, 1.4 * r, r * 1.1);
    const std::string text = textSymbol(b, "BubbleText" + n, letter, size, 2 * r, size * 1.4, art::kWhite);
    return b.clip("BubbleLetter" + n, 1, {place("disc", disc), place("label", text, -r, -size * 0.66)});
}

// A phrase on the timeline: its voice over the frames it is heard on.
struct Cue {
    std::string sound;
    int from = 1, to = 1;
    int letter = -1;
};

} // namespace

PackageBuilder CourseStories::make(const Lesson& lesson, int type)
{
    PackageBuilder b("Story", kFrameRate);

    std::vector<Cue> cues;
    int frame = kLeadIn;
    for (const Phrase& p : storyScript(lesson, type)) {
        addVoice(b, p.voice.name);
        const int frames = framesOf(speech(p.voice), kFrameRate);
        cues.push_back({p.voice.name, frame, frame + frames, p.letter});
        frame += frames + kBetween;
    }
    const int last = cues.back().to + kHold;
    if (last > kStoryFrames)
        throw std::logic_error(lesson.name + " story " + std::to_string(type) + " lasts " + std::to_string(last) +
                               " frames, more than " + std::to_string(kStoryFrames));

    std::vector<Child> kids;
    kids.push_back(place("scene", b.shape("Scene", sceneItems(type - 1))));
    const std::string cloud = b.shape("Cloud", art::cloud(0, 0, 200, type == 3 ? "0x44FFFFFF" : art::kWhite));
    for (int i = 0; i < 2; ++i) {
        Child c = place("cloud" + std::to_string(i + 1), cloud);
        const double x0 = 200 + 480.0 * i, y0 = 150 + 40.0 * i;
        c.keyframes = Json::array({key(1, x0, y0), key(last, x0 + 160, y0)});
        kids.push_back(c);
    }

    // The title plaque: the lesson and which story it is.
    const std::string plaque = b.shape("TitlePlaque", Json::array({
                                                          art::rect(6, 10, 420, 120, "0x33000000", 36),
                                                          art::rect(0, 0, 420, 120, art::kOrange, 36),
                                                          art::outlined(art::rect(0, 0, 420, 120, art::kWhite, 36), 6),
                                                      }));
    const std::string title = textSymbol(b, "Title", lesson.name, 52, 420, 70, art::kWhite);
    const std::string subtitle = textSymbol(b, "Subtitle", kStoryNames[(type - 1) % 3], 30, 420, 44, art::kCream,
                                            false);
    constexpr double plaqueX = (kSeenLeft + kSeenRight) / 2 - 210;
    kids.push_back(place("plaque", plaque, plaqueX, 26));
    kids.push_back(place("title", title, plaqueX, 34));
    kids.push_back(place("subtitle", subtitle, plaqueX, 96));

    // The mascot hops in from the left, then nods as each phrase begins.
    Child bird = place("bird", mascot(b, Mood::Happy));
    bird.keyframes = Json::array({key(1, -120, 560), key(16, 140, 560)});
    int nodded = 16;
    for (const Cue& c : cues)
        if (c.from > nodded + 1 && c.from + 8 < last) {
            bird.keyframes.push_back(key(c.from, 140, 560));
            bird.keyframes.push_back(key(c.from + 4, 140, 528));
            bird.keyframes.push_back(key(c.from + 8, 140, 560));
            nodded = c.from + 8;
        }
    kids.push_back(bird);

    // The letters rise one after another into a row, each as it is said.
    const int n = static_cast<int>(lesson.letters.size());
    const double spacing = std::min(190.0, (kSeenRight - kSeenLeft) / std::max(1, n));
    const double r = std::min(80.0, spacing * 0.44);
    for (const Cue& cue : cues) {
        if (cue.letter < 0)
            continue;
        const int k = cue.letter;
        const double x = (kSeenLeft + kSeenRight) / 2 + (k - (n - 1) / 2.0) * spacing;
        Child c = place("letter" + std::to_string(k + 1), bubble(b, k, lesson.letters[static_cast<std::size_t>(k)], r));
        c.from = cue.from;
        c.keyframes = Json::array(
            {key(cue.from, x, 820, 0.5, 0), key(cue.from + 8, x, 340, 1.12), key(cue.from + 12, x, 350)});
        if (cue.from + 12 < last)
            c.keyframes.push_back(key(last, x, 330));
        kids.push_back(c);
    }
    b.clip("StoryAnimation", last, kids);
    for (const Cue& c : cues)
        b.timelineSound("StoryAnimation", c.sound, c.from, c.to);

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
