// The letter package of a lesson: mc_wo plays on its own and shows letter k on a big card during
// segment k, with a row of dots that tells which letter of the lesson it is. While the card
// shows, the letter is said with its word, again and again with pauses between: the voice lies
// on the timeline from the segment's first frame, so a tap on a tile, which jumps there, says
// the letter at once. The package lies above the recognition panel, so where the panel has tiles
// it draws nothing below kTileAreaTop, where they take the child's taps; where the panel has
// none, it lists the letters there.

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

constexpr int kPause = 3 * 24; // frames of quiet between two sayings of a letter
constexpr int kMostSayings = 8;

// Each saying of letter k's voice within its segment, from the segment's first frame on.
void sayings(PackageBuilder& b, const std::string& clip, const Lesson& lesson, std::size_t k)
{
    const Voice voice = letterVoice(lesson, k);
    addVoice(b, voice.name);
    const int frames = framesOf(speech(voice), kFrameRate);
    const Segment& seg = lesson.segments[k];
    if (seg.first + frames > seg.last)
        throw std::logic_error(lesson.name + ": the voice of " + lesson.letters[k] + " is longer than its segment");
    for (int from = seg.first, n = 0; from + frames <= seg.last && n < kMostSayings; from += frames + kPause, ++n)
        b.timelineSound(clip, voice.name, from, from + frames);
}

// A lesson whose letters have no tiles on the recognition panel lists them itself, in a row on
// the panel's floor, the letter being shown lit. The row stays left of where the continue button
// stands and inside the part of the package that a 4:3 screen shows (the package is scaled to the
// screen's height there).
void letterRow(PackageBuilder& b, const Lesson& lesson, std::vector<Child>& kids)
{
    constexpr double kLeft = 60, kRight = 840, kGap = 12, kY = 662, kH = 92;
    const int n = static_cast<int>(lesson.letters.size());
    const double w = std::min(130.0, (kRight - kLeft - kGap * (n - 1)) / n);
    const double x0 = (kLeft + kRight) / 2 - (w * n + kGap * (n - 1)) / 2 + w / 2;
    double size = 48;
    for (const std::string& l : lesson.letters)
        size = std::min(size, fitSize(l, w - 16, 48));
    const std::string normal = b.shape("RowChip", cardItems(w, kH, art::kWhite, art::kBlue, 22));
    const std::string lit = b.shape("RowChipLit", cardItems(w, kH, art::kSun, art::kOrange, 22));
    for (int k = 0; k < n; ++k) {
        const Segment& seg = lesson.segments[static_cast<std::size_t>(k)];
        const std::string nk = std::to_string(k + 1);
        const double x = x0 + (w + kGap) * k;
        const std::string text = textSymbol(b, "RowText" + nk, lesson.letters[static_cast<std::size_t>(k)], size, w,
                                            size * 1.3, art::kInk);
        kids.push_back(place("chip" + nk, normal, x, kY));
        Child on = place("chipOn" + nk, lit, x, kY);
        on.from = seg.first;
        on.to = seg.last;
        kids.push_back(on);
        kids.push_back(place("chipText" + nk, text, x - w / 2, kY - size * 0.66));
    }
}

} // namespace

PackageBuilder CourseLetters::make(const Lesson& lesson)
{
    PackageBuilder b("Letters", kFrameRate);
    const int n = static_cast<int>(lesson.letters.size());
    const int last = lesson.segments.back().last;
    const double bottom = kTileAreaTop;

    // The backdrop reaches past both sides, so that it also fills a long screen, and ends with
    // a soft edge above the tiles.
    Json sky = Json::array({art::rect(-300, 0, 1934, bottom - 24, art::kSky)});
    art::append(sky, art::cloud(300, 110, 160, art::kWhite));
    art::append(sky, art::cloud(1020, 70, 180, art::kWhite));
    sky.push_back(art::rect(-300, bottom - 30, 1934, 30, art::kGrass, 0));
    std::vector<Child> kids{place("backdrop", b.shape("LetterBackdrop", sky))};

    const std::string heading = textSymbol(b, "Heading", lesson.name + " 认一认", 36, 320, 50, art::kInk);
    kids.push_back(place("heading", heading, 40, 24));
    kids.push_back(place("bird", mascot(b, Mood::Idle), 190, bottom - 130));

    const std::string card = b.shape("LetterCard", cardItems(440, 380, art::kWhite, art::kSkyDeep, 40));
    const std::string dotOff = b.shape("DotOff", Json::array({art::circle(0, 0, 11, art::kWhite)}));
    const std::string dotOn = b.shape("DotOn", Json::array({art::circle(0, 0, 14, art::kOrange)}));
    const double dotsX = 667 - 20.0 * (n - 1);
    for (int k = 0; k < n; ++k)
        kids.push_back(place("dot" + std::to_string(k + 1), dotOff, dotsX + 40.0 * k, 60));

    for (int k = 0; k < n; ++k) {
        const Segment& seg = lesson.segments[static_cast<std::size_t>(k)];
        const std::string& letter = lesson.letters[static_cast<std::size_t>(k)];
        const std::string nk = std::to_string(k + 1);
        const double size = fitSize(letter, 400, 210);
        const std::string text = textSymbol(b, "LetterText" + nk, letter, size, 440, size * 1.3, letterColour(k));
        const std::string shown = b.clip("LetterFace" + nk, 1,
                                         {place("card", card), place("letter", text, -220, -size * 0.64)});

        Child c = place("letter" + nk, shown);
        c.from = seg.first;
        c.to = seg.last;
        // A short pop as the letter arrives, then it holds still for the rest of its segment.
        Json keys = Json::array(
            {Json{{"frame", seg.first}, {"x", 717}, {"y", 300}, {"scaleX", 0.7}, {"scaleY", 0.7}, {"alpha", 0.4}}});
        if (seg.last - seg.first >= 12) {
            keys.push_back(Json{{"frame", seg.first + 8}, {"scaleX", 1.06}, {"scaleY", 1.06}, {"alpha", 1}});
            keys.push_back(Json{{"frame", seg.first + 12}, {"scaleX", 1}, {"scaleY", 1}});
        } else {
            keys[0]["scaleX"] = 1;
            keys[0]["scaleY"] = 1;
            keys[0]["alpha"] = 1;
        }
        c.keyframes = keys;
        kids.push_back(c);

        Child lit = place("dotOn" + nk, dotOn, dotsX + 40.0 * k, 60);
        lit.from = seg.first;
        lit.to = seg.last;
        kids.push_back(lit);
    }

    if (!lesson.panelTiles())
        letterRow(b, lesson, kids);

    b.clip("LetterAnimation", last, kids, true);
    for (std::size_t k = 0; k < lesson.letters.size(); ++k)
        sayings(b, "LetterAnimation", lesson, k);
    b.clip("Letters", 1, {place("mc_wo", "LetterAnimation")});
    return b;
}

} // namespace content::course
