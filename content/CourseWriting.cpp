// A writing board: the letter on a four-line grid, drawn once by the demonstration write_a, then
// traced by the child in mc_strokes. The checkpoints of C_0 lie along the letter's strokes, one
// stroke after another, as many per stroke as the item's row gives; a band named mc_line joins
// them (a move along it is on the path), the rest of the letter's box is off the path, and the
// turn zone of a guarded item rings the box. Markers and guides lie beneath C_0 and take no
// pointer, so the hit layer hears every press over the letter. The letter is inked under the
// markers, and each marker covers its part of the ink in the outline's grey: the tracer hides a
// marker as its checkpoint is passed, so the child's letter shows where it has been written, and
// the whole letter once it is done.

#include "AppPackage.h"
#include "Art.h"
#include "CourseArt.h"
#include "CourseGlyphs.h"
#include "CourseNarration.h"
#include "CoursePackages.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>

namespace content::course {

namespace {

constexpr double kUnit = 128; // the grid's spacing
constexpr double kBoardW = 860, kBoardH = 500;
// The board's centre inside mc_strokes: where, laid out on a 1334 x 750 screen, it covers the
// demonstration's board exactly.
constexpr double kStrokesX = 1049.15, kStrokesY = 54.85;
// The lesson player moves mc_strokes by the screen's width and scales it by the screen's
// height, so on a 4:3 screen the tracing board stands further right than the demonstration.
// Drawn a little smaller and left of the middle, both boards show whole on 1334 x 750, on
// 812 x 375 and on 1024 x 768.
constexpr double kBoardScale = 0.76, kBoardDx = -100;

Json move(const Pt& p) { return Json::array({"move", p.x, p.y}); }
Json lineTo(const Pt& p) { return Json::array({"line", p.x, p.y}); }

// A stroke as a stroked path, a dot as a disc.
Json strokeItem(const Stroke& s, double width, const std::string& color)
{
    if (s.size() == 1)
        return art::circle(s.front().x, s.front().y, width / 2, color);
    Json commands = Json::array({move(s.front())});
    for (std::size_t i = 1; i < s.size(); ++i)
        commands.push_back(lineTo(s[i]));
    return Json{{"kind", "path"}, {"commands", commands}, {"color", color}, {"lineWidth", width}};
}

constexpr double kShadeWidth = 34, kInkWidth = 28;
const std::string kShade = "#E6EAF0";

Child still(const std::string& name, const std::string& symbol, double x = 0, double y = 0)
{
    Child c = place(name, symbol, x, y);
    c.mouseEnabled = false;
    c.mouseChildren = false;
    return c;
}

struct Box {
    double left, top, right, bottom;
};

Box boundsOf(const std::vector<Stroke>& strokes, double margin)
{
    Box b{1e9, 1e9, -1e9, -1e9};
    for (const Stroke& s : strokes)
        for (const Pt& p : s) {
            b.left = std::min(b.left, p.x - margin);
            b.top = std::min(b.top, p.y - margin);
            b.right = std::max(b.right, p.x + margin);
            b.bottom = std::max(b.bottom, p.y + margin);
        }
    return b;
}

class Board {
public:
    Board(const Lesson& lesson, const WritingItem& item) : lesson_(lesson), item_(item)
    {
        GlyphLayout g = layoutGlyphs(item.glyphs, kUnit);
        for (Stroke& s : g.strokes) // centre the grid (top line -2, bottom line +1) on the board
            for (Pt& p : s)
                p.y += kUnit / 2;
        strokes_ = std::move(g.strokes);
        if (strokes_.size() != item.strokeEnds.size())
            throw std::logic_error("writing item \"" + item.tag + "\": " + std::to_string(strokes_.size()) +
                                   " strokes drawn, " + std::to_string(item.strokeEnds.size()) + " counted");
    }

    PackageBuilder make()
    {
        const std::string board = boardArt();
        const std::string shade = b_.shape("LetterShade", shadeItems());
        const std::string demo = b_.clip("Demo", 1,
                                         {sized(still("board", board)), sized(still("shade", shade)),
                                          sized(place("write_a", demonstration()))});

        std::vector<Child> tracing{traced(still("board", board)), traced(still("shade", shade)),
                                   traced(still("ink", b_.shape("LetterInk", inkItems()))),
                                   traced(still("C", markers()))};
        for (std::size_t k = 0; k < strokes_.size(); ++k)
            tracing.push_back(traced(still("a_jia_" + std::to_string(k), guide(k))));
        if (item_.guarded)
            tracing.push_back(traced(place("turn_B", turnZone())));
        tracing.push_back(traced(place("C_0", hitLayer())));
        const std::string strokes = b_.clip("Tracing", 1, tracing);

        b_.clip("Writing", 1,
                {place("map", backdrop()), place("write", demo, 666.55, 374.4),
                 place("mc_strokes", strokes, -382.6, 319.55)});
        return std::move(b_);
    }

private:
    // A part of the board in the demonstration (sized) or in the tracing area (traced).
    static Child sized(Child c, double x = 0, double y = 0)
    {
        c.x = x + kBoardDx;
        c.y = y;
        c.scaleX = c.scaleY = kBoardScale;
        return c;
    }
    static Child traced(Child c) { return sized(std::move(c), kStrokesX, kStrokesY); }

    std::string boardArt()
    {
        Json items = cardItems(kBoardW, kBoardH, art::kWhite, art::kSkyDeep, 36);
        // The four lines of the pinyin grid; the third is the baseline.
        for (int i = 0; i < 4; ++i) {
            const double y = (i - 1.5) * kUnit;
            items.push_back(art::rect(-kBoardW / 2 + 30, y - 1.5, kBoardW - 60, 3, i == 2 ? "#F28B82" : "#9CC7F0"));
        }
        // A tag with the letter's name in the board's corner (the tone marks go without).
        const double tagW = 36 + 20.0 * characterCount(item_.letter);
        if (!item_.letter.empty())
            items.push_back(art::rect(-kBoardW / 2 + 18, -kBoardH / 2 + 18, tagW, 56, art::kOrange, 28));
        const std::string face = b_.shape("BoardFace", items);
        if (item_.letter.empty())
            return face;
        const std::string tag = textSymbol(b_, "BoardLetter", item_.letter, 30, tagW, 40, art::kWhite);
        return b_.clip("Board", 1, {place("face", face), place("letter", tag, -kBoardW / 2 + 18, -kBoardH / 2 + 26)});
    }

    Json shadeItems() const
    {
        Json items = Json::array();
        for (const Stroke& s : strokes_)
            items.push_back(strokeItem(s, kShadeWidth, kShade));
        return items;
    }

    // The written letter, as the demonstration draws it.
    Json inkItems() const
    {
        Json items = Json::array();
        for (const Stroke& s : strokes_)
            items.push_back(strokeItem(s, kInkWidth, art::kBlue));
        return items;
    }

    // The demonstration: ink dots laid along each stroke in turn, three a frame, with the pen
    // moving ahead of them; a short pause between strokes and a hold at the end. It says what it
    // writes as it begins, and lasts at least as long as that takes.
    std::string demonstration()
    {
        const std::string ink = b_.shape("Ink", Json::array({art::circle(0, 0, 13, art::kBlue)}));
        const std::string pen = b_.shape("Pen", Json::array({art::circle(0, 0, 17, art::kOrange),
                                                             art::outlined(art::circle(0, 0, 17, art::kWhite), 4)}));
        std::vector<Child> kids;
        std::map<int, std::pair<Pt, bool>> penAt; // frame -> where, and whether it glides on
        int frame = 1;
        for (const Stroke& s : strokes_) {
            const int count = s.size() == 1 ? 1 : std::max(2, static_cast<int>(std::ceil(strokeLength(s) / 10)) + 1);
            const std::vector<Pt> dots = spread(s, count);
            int f = frame;
            for (std::size_t i = 0; i < dots.size(); ++i) {
                f = frame + static_cast<int>(i) / 3;
                Child c = place("", ink, dots[i].x, dots[i].y);
                c.from = f;
                kids.push_back(c);
                penAt[f] = {dots[i], true};
            }
            penAt[f].second = false; // the pen lifts and jumps to the next stroke
            frame = f + 4;
        }
        const Voice voice = writingVoice(lesson_, item_);
        addVoice(b_, voice.name);
        const int last = std::max(frame + 8, framesOf(speech(voice), kFrameRate) + 2);
        Child p = place("pen", pen);
        p.keyframes = Json::array();
        for (const auto& [f, at] : penAt) {
            Json k{{"frame", f}, {"x", at.first.x}, {"y", at.first.y}};
            if (!at.second)
                k["tween"] = false;
            p.keyframes.push_back(k);
        }
        kids.push_back(p);
        b_.clip("Demonstration", last, kids);
        b_.timelineSound("Demonstration", voice.name, 1, last);
        return "Demonstration";
    }

    // The guide of stroke k: its number at the start, and dots showing the way, two a frame.
    std::string guide(std::size_t k)
    {
        const Stroke& s = strokes_[k];
        const std::string n = std::to_string(k + 1);
        if (!b_.has("GuideDot")) {
            b_.shape("GuideDot", Json::array({art::circle(0, 0, 9, "0xCCFF9F1C")}));
            b_.shape("GuideBadge", Json::array({art::circle(0, 0, 20, art::kCoral)}));
            b_.shape("GuideRing", Json::array({art::outlined(art::circle(0, 0, 24, art::kCoral), 6)}));
        }
        const std::string number = textSymbol(b_, "StrokeNumber" + n, n, 24, 40, 32, art::kWhite);
        const std::string badge = b_.clip("StrokeBadge" + n, 1,
                                          {place("disc", "GuideBadge"), place("number", number, -20, -16)});
        std::vector<Child> kids;
        int frames = 8;
        if (s.size() == 1) {
            Child ring = place("ring", "GuideRing");
            ring.keyframes = Json::array(
                {Json{{"frame", 1}, {"x", s[0].x}, {"y", s[0].y}, {"scaleX", 0.6}, {"scaleY", 0.6}},
                 Json{{"frame", 5}, {"scaleX", 1.2}, {"scaleY", 1.2}},
                 Json{{"frame", 8}, {"scaleX", 1}, {"scaleY", 1}}});
            kids.push_back(ring);
        } else {
            const int count = std::max(2, static_cast<int>(std::ceil(strokeLength(s) / 16)) + 1);
            const std::vector<Pt> dots = spread(s, count);
            for (std::size_t i = 0; i < dots.size(); ++i) {
                Child c = place("", "GuideDot", dots[i].x, dots[i].y);
                c.from = 1 + static_cast<int>(i) / 2;
                kids.push_back(c);
            }
            frames = 1 + static_cast<int>(dots.size() - 1) / 2 + 6;
        }
        // The number stands just behind the stroke's start, so two strokes that start together
        // keep their numbers apart.
        double dx = 0, dy = 1;
        if (s.size() > 1) {
            const double len = std::hypot(s[1].x - s[0].x, s[1].y - s[0].y);
            if (len > 0) {
                dx = (s[1].x - s[0].x) / len;
                dy = (s[1].y - s[0].y) / len;
            }
        }
        kids.push_back(place("badge", badge, std::round(s[0].x - 36 * dx), std::round(s[0].y - 36 * dy)));
        return b_.clip("Guide" + n, frames, kids);
    }

    // The checkpoints in writing order: (centre, radius). A press on a checkpoint's centre must
    // find that checkpoint, so no other checkpoint may cover it: the next one on the stroke
    // stays short of it (radius below the spacing), and checkpoints that are not neighbours on
    // one stroke (where a stroke starts on another, or a bowl nearly closes) never overlap.
    struct Checkpoint {
        Pt at;
        double r;
        std::size_t stroke;
        double along; // units along its stroke
    };

    std::vector<Checkpoint> checkpoints() const
    {
        std::vector<Pt> centres;
        std::vector<double> reach; // the radius the spacing on its stroke allows
        std::vector<std::size_t> strokeOf;
        std::vector<double> along;
        int before = 0;
        for (std::size_t k = 0; k < strokes_.size(); ++k) {
            const int count = item_.strokeEnds[k] - before;
            before = item_.strokeEnds[k];
            // A stroke that starts on an earlier one (the arch of n on its stem) gets its first
            // checkpoint a little way in, clear of the earlier stroke's.
            Stroke path = strokes_[k];
            double skipped = 0;
            for (const Pt& c : centres)
                if (path.size() > 1 && std::hypot(path.front().x - c.x, path.front().y - c.y) < 24) {
                    path = trimStart(path, 40);
                    skipped = 40;
                    break;
                }
            const double spacing = count > 1 ? strokeLength(path) / (count - 1) : 34;
            int j = 0;
            for (const Pt& p : spread(path, count)) {
                centres.push_back(p);
                reach.push_back(std::min(24.0, 0.7 * spacing));
                strokeOf.push_back(k);
                along.push_back(skipped + (count > 1 ? spacing * j++ : 0));
            }
        }
        std::vector<Checkpoint> out;
        for (std::size_t i = 0; i < centres.size(); ++i) {
            double r = reach[i];
            for (std::size_t j = 0; j < centres.size(); ++j) {
                const bool neighbour = strokeOf[j] == strokeOf[i] && (j + 1 == i || j == i + 1);
                if (j != i && !neighbour)
                    r = std::min(r, 0.48 * std::hypot(centres[i].x - centres[j].x, centres[i].y - centres[j].y));
            }
            if (r < 8)
                throw std::logic_error("writing item \"" + item_.tag + "\": checkpoint " + std::to_string(i) +
                                       " lies too close to another");
            out.push_back({centres[i], std::floor(r), strokeOf[i], along[i]});
        }
        return out;
    }

    // Marker K: the dot of checkpoint K over the grey of its part of the stroke, from halfway
    // after the checkpoint before it to halfway before the next one (the stroke's ends for the
    // first and the last), with round ends so that neighbouring parts leave no seam.
    std::string markers()
    {
        const std::string dot = b_.shape("MarkerDot", Json::array({art::circle(0, 0, 8, art::kWhite),
                                                                   art::outlined(art::circle(0, 0, 8, "#8A93A6"), 3)}));
        const std::vector<Checkpoint> points = checkpoints();
        std::vector<Child> kids;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Checkpoint& c = points[i];
            const Stroke& stroke = strokes_[c.stroke];
            const bool before = i > 0 && points[i - 1].stroke == c.stroke;
            const bool after = i + 1 < points.size() && points[i + 1].stroke == c.stroke;
            const double from = before ? (points[i - 1].along + c.along) / 2 : 0;
            const double to = after ? (c.along + points[i + 1].along) / 2 : strokeLength(stroke);
            Stroke part = section(stroke, from, to);
            for (Pt& p : part) { // drawn from the marker's own origin, the checkpoint
                p.x -= c.at.x;
                p.y -= c.at.y;
            }
            Json cover = Json::array({strokeItem(part, kShadeWidth, kShade)});
            if (part.size() > 1) {
                cover.push_back(art::circle(part.front().x, part.front().y, kShadeWidth / 2, kShade));
                cover.push_back(art::circle(part.back().x, part.back().y, kShadeWidth / 2, kShade));
            }
            const std::string n = std::to_string(i);
            const std::string marker = b_.clip("Marker" + n, 1,
                                               {place("cover", b_.shape("MarkerCover" + n, cover)), place("dot", dot)});
            kids.push_back(place("mc" + n, marker, c.at.x, c.at.y));
        }
        return b_.clip("Markers", 1, kids);
    }

    std::string turnZone()
    {
        const Box in = boundsOf(strokes_, 70);
        const double w = 60;
        const std::string clear = "0x00FFFFFF";
        const std::string ring = b_.shape("TurnRing",
                                          Json::array({
                                              art::rect(in.left - w, in.top - w, in.right - in.left + 2 * w, w, clear),
                                              art::rect(in.left - w, in.bottom, in.right - in.left + 2 * w, w, clear),
                                              art::rect(in.left - w, in.top, w, in.bottom - in.top, clear),
                                              art::rect(in.right, in.top, w, in.bottom - in.top, clear),
                                          }));
        return b_.clip("TurnZone", 1, {place("area", ring)});
    }

    std::string hitLayer()
    {
        const Box in = boundsOf(strokes_, 70);
        const std::string clear = "0x00FFFFFF";
        // Off the path: drawn on C_0 itself, so a press there finds C_0.
        const std::string offPath = b_.shape(
            "OffPath", Json::array({art::rect(in.left, in.top, in.right - in.left, in.bottom - in.top, clear)}));
        Json band = Json::array();
        for (const Stroke& s : strokes_)
            band.push_back(strokeItem(s, 40, clear));
        const std::string path = b_.clip("PathBand", 1, {place("band", b_.shape("PathBandArt", band))});
        std::vector<Child> kids{place("", offPath), place("mc_line", path)};
        int i = 0;
        for (const Checkpoint& c : checkpoints()) {
            const Pt& p = c.at;
            const double r = c.r;
            const std::string symbol = "Checkpoint" + std::to_string(static_cast<int>(r));
            if (!b_.has(symbol))
                b_.clip(symbol, 1,
                        {place("area", b_.shape(symbol + "Area", Json::array({art::circle(0, 0, r, clear)})))});
            kids.push_back(place("mc" + std::to_string(i++), symbol, p.x, p.y));
        }
        return b_.clip("Checkpoints", 1, kids);
    }

    std::string backdrop()
    {
        Json items = Json::array({art::rect(0, 0, 1334, 750, art::kCream)});
        for (int i = 0; i < 8; ++i)
            items.push_back(art::circle(80 + 170.0 * i, 720, 60, i % 2 ? "#FFE7B8" : "#FFDDA0"));
        const std::string art = b_.shape("DeskArt", items);
        const std::string title = textSymbol(b_, "DeskTitle", "写一写", 40, 220, 56, art::kOrange);
        return b_.clip("Desk", 1, {place("art", art), place("title", title, 30, 24)});
    }

    PackageBuilder b_{"Writing", kFrameRate};
    const Lesson& lesson_;
    const WritingItem& item_;
    std::vector<Stroke> strokes_;
};

} // namespace

PackageBuilder CourseWriting::make(const Lesson& lesson, const WritingItem& item) { return Board(lesson, item).make(); }

} // namespace content::course
