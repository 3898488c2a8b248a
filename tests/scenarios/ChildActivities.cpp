// What the scripted child does inside a step: the recognition tiles, tracing, the review and the
// games. Every choice comes from the screen (texts on tiles, boxes and slots, what is shown) and
// from the voices heard; the board's names only say where tiles, boxes and slots are.

#include "ScriptedChild.h"

#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"

#include <algorithm>

namespace scenario {
namespace {

using Container = rt::DisplayObjectContainer;

// What the pictures of the first lessons' games say, as a child knows it.
const std::map<std::string, std::string> kPictureWords = {
    {"啊", "ɑ"}, {"公鸡", "o"}, {"鹅", "e"}, {"衣服", "i"}, {"乌鸦", "u"}, {"鱼", "ü"},
};

// A toned vowel: its plain vowel and its tone mark.
struct Toned {
    const char* toned;
    const char* plain;
    const char* mark;
};
const Toned kToned[] = {
    {"ā", "ɑ", "ˉ"}, {"á", "ɑ", "ˊ"}, {"ǎ", "ɑ", "ˇ"}, {"à", "ɑ", "ˋ"}, {"ō", "o", "ˉ"}, {"ó", "o", "ˊ"},
    {"ǒ", "o", "ˇ"}, {"ò", "o", "ˋ"}, {"ē", "e", "ˉ"}, {"é", "e", "ˊ"}, {"ě", "e", "ˇ"}, {"è", "e", "ˋ"},
    {"ī", "i", "ˉ"}, {"í", "i", "ˊ"}, {"ǐ", "i", "ˇ"}, {"ì", "i", "ˋ"}, {"ū", "u", "ˉ"}, {"ú", "u", "ˊ"},
    {"ǔ", "u", "ˇ"}, {"ù", "u", "ˋ"}, {"ǖ", "ü", "ˉ"}, {"ǘ", "ü", "ˊ"}, {"ǚ", "ü", "ˇ"}, {"ǜ", "ü", "ˋ"},
};

const Toned* tonedIn(const std::string& text)
{
    for (const Toned& t : kToned)
        if (text.find(t.toned) != std::string::npos)
            return &t;
    return nullptr;
}

struct Label {
    std::shared_ptr<rt::TextField> field;
    std::string reads; // what the child reads on it
};

// Every shown text on the board, as the child reads it.
void shownLabels(const rt::DisplayObject& o, std::vector<Label>& out)
{
    if (!o.visible())
        return;
    if (auto* c = dynamic_cast<const Container*>(&o))
        for (const auto& kid : c->children()) {
            if (auto field = std::dynamic_pointer_cast<rt::TextField>(kid); field && field->visible()) {
                auto word = kPictureWords.find(field->text());
                out.push_back({field, word == kPictureWords.end() ? field->text() : word->second});
            }
            shownLabels(*kid, out);
        }
}

// The tile that holds a label: its parent, or the parent's parent for labels on an inner clip.
rt::DisplayObjectPtr tileOf(const Label& l, const Container& board)
{
    rt::DisplayObjectPtr tile = l.field->parent();
    while (tile && tile->parent() && tile->parent().get() != &board)
        tile = tile->parent();
    return tile;
}

// A tile the child would tap: not greyed anywhere from its label up, taking the pointer, and
// every container above letting the pointer through.
bool takesTaps(const Label& l, const rt::DisplayObject& tile)
{
    if (!tile.mouseEnabled())
        return false;
    for (auto p = l.field->parent(); p; p = p->parent()) {
        if (!p->filters().empty() || !p->mouseChildren())
            return false;
        if (p.get() == &tile)
            break;
    }
    for (auto p = tile.parent(); p; p = p->parent())
        if (!p->mouseChildren())
            return false;
    return true;
}

} // namespace

void ScriptedChild::tapRecognitionTiles()
{
    auto panel = senses_.recognitionPanel();
    TilesSeen seen{lesson_, 0, 0};
    for (int k = 1; panel && k <= 5; ++k) {
        auto tile = rt::childAs<rt::Clip>(*panel, "a" + std::to_string(k));
        if (!tile || !ChildSenses::shown(*tile))
            continue;
        senses_.tap(*tile);
        // The tapped letter lights while its part of the animation plays (in the lessons whose
        // panel has letters of its own; the others' tiles do not answer).
        ++seen.shown;
        if (senses_.waitFor([&] { return tile->currentFrame() == 2; }, 500))
            ++seen.lit;
    }
    recognition_.push_back(seen);
    pressContinue();
}

void ScriptedChild::traceBoard()
{
    auto board = senses_.board();
    done_.push_back(board);
    ++writingItem_;
    auto strokes = rt::childAs<Container>(*board, "mc_strokes");
    auto hits = rt::childAs<Container>(*board, "mc_strokes.C_0");
    if (!strokes || !hits || !senses_.waitFor([&] { return ChildSenses::shown(*strokes); }, 60000)) {
        problem("writing item " + std::to_string(writingItem_) + " never lets the child trace");
        return;
    }
    auto checkpoint = [&](int k) { return hits->getChildByName("mc" + std::to_string(k)); };
    // The next checkpoint is the first whose marker still shows (markers go as they are passed).
    int counter = 0;
    auto next = [&]() {
        for (int k = 0; checkpoint(k); ++k)
            if (auto marker = board->childByPath("mc_strokes.C.mc" + std::to_string(k)))
                if (ChildSenses::shown(*marker))
                    return k;
        return counter;
    };
    bool stray = slips_.strayStrokes.count({lesson_, writingItem_}) != 0;
    int tries = 0;
    for (int s = 0; auto guide = strokes->getChildByName("a_jia_" + std::to_string(s)); ++s) {
        if (!senses_.waitFor([&] { return ChildSenses::shown(*guide); }, 3000)) {
            problem("the guide of stroke " + std::to_string(s + 1) + " does not show");
            return;
        }
        int k = next();
        rt::Point at = ChildSenses::middleOf(*checkpoint(k));
        senses_.press(at);
        for (int passed = 0; ChildSenses::shown(*guide) && checkpoint(k); ++k, ++passed) {
            at = ChildSenses::middleOf(*checkpoint(k));
            senses_.move(at);
            counter = k + 1;
            auto turn = board->childByPath("mc_strokes.turn_B");
            if (stray && passed == 1 && turn && ChildSenses::shown(*turn)) {
                // Off the path into the turn zone: the stroke starts over, and the markers of the
                // checkpoints passed show again.
                at = ChildSenses::middleOf(*turn);
                senses_.move(at);
                stray = false;
                auto passedMarker = board->childByPath("mc_strokes.C.mc" + std::to_string(k));
                if (passedMarker && ChildSenses::shown(*passedMarker))
                    ++strokesStartedOver_;
                else
                    problem("straying into the turn zone did not start the stroke over");
                counter = 0;
                break;
            }
        }
        senses_.release(at);
        senses_.wait(300);
        if (ChildSenses::shown(*guide) && ++tries < 3) {
            --s; // the same stroke again
            continue;
        }
        tries = 0;
    }
    // The next item follows by itself; after the last one the child goes on.
    if (!senses_.waitFor([&] { return senses_.board() != board; }, 1500))
        pressContinue();
}

void ScriptedChild::playReview()
{
    auto board = senses_.board();
    done_.push_back(board);
    const double start = senses_.now();
    auto ended = [&](const std::string& sound, double since) {
        for (const auto& h : senses_.heard())
            if (h.name == sound && h.at >= since && h.over())
                return true;
        return false;
    };
    // The listening pass ends with its own sound; then the child reads along in a reading pass.
    if (!senses_.waitFor([&] { return ended("Sound_two", start); }, 120000)) {
        problem("the review's first pass never ends");
        return;
    }
    auto read = board->getChildByName("btn_read");
    lookout(Seen::Review);
    const double reading = senses_.now();
    senses_.tap(*read);
    if (!senses_.waitFor([&] { return ended("Sound_three", reading); }, 120000))
        problem("the review's reading pass never ends");
    pressContinue();
}

std::string ScriptedChild::awaitPrompt(double since)
{
    const HeardSound* voice = nullptr;
    const bool ok = senses_.waitFor(
        [&] {
            if (senses_.shown("mc_win.mc"))
                return true;
            voice = senses_.lastVoiceSince(since);
            return voice && voice->over();
        },
        30000);
    if (senses_.shown("mc_win.mc"))
        return {};
    if (!ok || !voice) {
        problem("no prompt heard in game " + std::to_string(gamesPlayed_));
        return {};
    }
    const std::string name = voice->name;
    senses_.wait(1000.0 / senses_.runtime().frameRate());
    return name;
}

void ScriptedChild::playGame()
{
    auto board = senses_.board();
    done_.push_back(board);
    const int game = ++gamesPlayed_;
    // Find-the-letter boards hold their targets; the drag games have slots or boxes instead.
    if (board->getChildByName("btn_1"))
        playFindTheLetter(board, game);
    else
        playDragGame(board, game, !board->childByPath("btn.a1"));
}

void ScriptedChild::playFindTheLetter(const std::shared_ptr<Container>& board, int game)
{
    int& wrong = slips_.wrongActions[{lesson_, game}];
    for (double since = senses_.now();;) {
        const std::string prompt = awaitPrompt(since);
        if (prompt.empty())
            return;
        const std::string wanted = senses_.says(prompt);
        std::vector<Label> labels;
        shownLabels(*board, labels);
        rt::DisplayObjectPtr right, other;
        const rt::TextField *rightLabel = nullptr, *otherLabel = nullptr;
        for (const Label& l : labels) {
            auto tile = tileOf(l, *board);
            if (!tile || !takesTaps(l, *tile) || !senses_.knowsLetter(l.reads) ||
                !senses_.tapReaches(*tile, ChildSenses::middleOf(*l.field)))
                continue;
            if (l.reads == wanted) {
                if (right && right != tile)
                    problem("two tiles read " + wanted);
                right = tile;
                rightLabel = l.field.get();
            } else if (!other) {
                other = tile;
                otherLabel = l.field.get();
            }
        }
        auto pick = wrong > 0 && other ? other : right;
        const rt::TextField* pickLabel = pick == other ? otherLabel : rightLabel;
        if (!pick) {
            problem("no tile reads " + wanted + " in game " + std::to_string(game));
            return;
        }
        if (pick == other)
            --wrong;
        lookout(Seen::Game);
        since = senses_.now();
        senses_.tap(ChildSenses::middleOf(*pickLabel));
    }
}

void ScriptedChild::playDragGame(const std::shared_ptr<Container>& board, int game, bool tones)
{
    int& wrong = slips_.wrongActions[{lesson_, game}];
    auto text = [](const rt::DisplayObjectPtr& o) {
        std::vector<Label> labels;
        if (o)
            shownLabels(*o, labels);
        return labels.empty() ? std::string() : labels.front().field->text();
    };
    for (double since = senses_.now();;) {
        const std::string prompt = awaitPrompt(since);
        if (prompt.empty())
            return;
        const std::string wanted = senses_.says(prompt);
        std::vector<rt::DisplayObjectPtr> tiles;
        for (int i = 1; i <= 4; ++i)
            if (auto t = board->getChildByName("a" + std::to_string(i)); t && ChildSenses::shown(*t))
                tiles.push_back(t);
        // (tile, where it goes) in order.
        std::vector<std::pair<rt::DisplayObjectPtr, rt::DisplayObjectPtr>> drops;
        if (tones) {
            // The tile of the prompt's tone mark onto the box of its vowel; a slip drops another
            // mark there.
            const Toned* t = tonedIn(wanted);
            rt::DisplayObjectPtr mark, otherMark, box;
            for (const auto& tile : tiles)
                (t && text(tile) == t->mark ? mark : otherMark) = tile;
            for (const char* b : {"b1", "b2"})
                if (auto o = board->getChildByName(b); t && text(o) == t->plain)
                    box = o;
            if (mark && box)
                drops.push_back({wrong > 0 ? otherMark : mark, box});
        } else {
            for (const auto& first : tiles)
                for (const auto& second : tiles)
                    if (first != second && text(first) + text(second) == wanted && drops.empty()) {
                        if (wrong > 0)
                            drops = {{second, board->childByPath("btn.a1")}};
                        else
                            drops = {{first, board->childByPath("btn.a1")}, {second, board->childByPath("btn.a2")}};
                    }
        }
        if (drops.empty() || !drops.front().second) {
            problem("no tiles make " + wanted + " in game " + std::to_string(game));
            return;
        }
        const bool slip = wrong > 0;
        if (slip)
            --wrong;
        lookout(Seen::Game);
        since = senses_.now();
        for (const auto& [tile, onto] : drops) {
            auto held = tile;
            senses_.dragTo(ChildSenses::middleOf(*tile), ChildSenses::middleOf(*onto), 0,
                           [&] { return slip || !ChildSenses::shown(*held); });
        }
    }
}

} // namespace scenario
