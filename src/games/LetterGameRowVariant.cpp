// LetterGameRowVariant: lesson 17's find-the-letter games, whose five places wrap into rows and
// whose feedback marks the slot.
//
// The board is the usual shuffle into five slots, but the slots lie on three rows (game 1) or two
// (game 2). A right answer shows the right figure `btn_state_1` on the frame of the target's slot
// (1 to 5), where its mark `a<slot>` plays once; in game 1 a wrong tap does the same with the wrong
// figure `btn_state_2` over the tapped tile's slot, while game 2 keeps the plain wrong animation.
// When a mark reaches its last frame and still sits in its figure, the figure goes back to frame 1
// (where it stays visible until the answer's sound ends and the engine hides it).

#include "games/FindLetterGame.h"
#include "games/LetterGameTable.h"
#include "games/LetterGameVariants.h"
#include "runtime/scene/Clip.h"

#include <limits>

namespace {

class LetterGameRowVariant : public LetterGamePresentation {
public:
    explicit LetterGameRowVariant(bool marksWrong) : marksWrong_(marksWrong) {}

    void passSetUp(FindLetterGame& game) override
    {
        // Rewound before the engine's own set-up, so a mark left mid-way by the last pass is at rest.
        rewind(game, "btn_state_1");
        if (marksWrong_)
            rewind(game, "btn_state_2");
    }

    void showRight(FindLetterGame& game, rt::Clip&) override
    {
        showMark(game, "btn_state_1", game.targetSlot() + 1, "onframe_State");
    }

    void showWrong(FindLetterGame& game, rt::Clip& tile, int slot) override
    {
        if (!marksWrong_) {
            LetterGamePresentation::showWrong(game, tile, slot);
            return;
        }
        showMark(game, "btn_state_2", slot + 1, "onframe_State_indexint");
    }

private:
    static void rewind(FindLetterGame& game, const std::string& figureName)
    {
        if (auto figure = game.clip(figureName))
            figure->gotoAndStop(1);
        if (auto first = game.clip(figureName + ".a1"))
            first->gotoAndStop(1);
    }

    // The figure on the frame of the slot (1 to 5), its mark for that slot played once.
    static void showMark(FindLetterGame& game, const std::string& figureName, int slot, const std::string& tag)
    {
        auto figure = game.clip(figureName);
        if (!figure)
            return;
        figure->gotoAndStop(1);
        figure->setVisible(true);
        if (slot < 1 || slot > 5)
            return;
        figure->gotoAndStop(slot);
        auto mark = rt::childAs<rt::Clip>(*figure, "a" + std::to_string(slot));
        if (!mark)
            return;
        mark->gotoAndPlay(1);
        const std::weak_ptr<rt::Clip> weakFigure = figure;
        game.watchFrames(mark, tag, [weakFigure](rt::Clip& m) {
            if (m.currentFrame() != m.totalFrames())
                return false;
            // A figure rewound meanwhile (the sound ended, a new mark) is no longer this mark's.
            auto f = weakFigure.lock();
            if (f && m.parent() == f) {
                f->gotoAndStop(1);
                if (auto first = rt::childAs<rt::Clip>(*f, "a1"))
                    first->gotoAndStop(1);
            }
            m.stop();
            return true;
        });
    }

    bool marksWrong_;
};

// One row of places: slot i at (step × i + x0, y), while that x is within `bound`.
struct WrapRow {
    double step;
    double x0;
    double y;
    double bound;
};

// Each slot takes the first row on which its x stays within the row's bound.
LetterBoard wrappedBoard(std::initializer_list<WrapRow> rows)
{
    LetterBoard board{};
    for (std::size_t i = 0; i < board.size(); ++i) {
        const double fi = static_cast<double>(i);
        for (const WrapRow& r : rows) {
            const double x = r.step * fi + r.x0;
            board[i] = LetterSlot{x, r.y, {}};
            if (x <= r.bound)
                break;
        }
    }
    return board;
}

constexpr double kLastRow = std::numeric_limits<double>::infinity();

std::vector<FindLetterGameDef> makeRows()
{
    using Set = std::array<std::string, 5>;
    FindLetterGameDef d;
    d.lesson = 17;
    d.targets = {"chi", "ci", "ri", "shi", "si", "zhi", "zi"};
    d.distractors = std::vector<Set>{{"ci", "ri", "shi", "zhi", "zi"},  {"chi", "ri", "shi", "si", "zhi"},
                                     {"chi", "shi", "si", "zhi", "zi"}, {"chi", "ci", "ri", "zhi", "zi"},
                                     {"chi", "ci", "ri", "shi", "zi"},  {"ci", "ri", "shi", "si", "zi"},
                                     {"chi", "ci", "ri", "shi", "si"}};
    for (int r = 1; r <= 7; ++r)
        d.prompts.push_back("rightS_mc17_Con_" + std::to_string(r));
    d.courseKey = "78c2eaf2c02d41088e5d7c088bd8a652";
    d.num = 2 * d.rounds();
    d.showsK = true;
    d.presentation = &makeWrappedRowMarks;

    FindLetterGameDef g1 = d;
    g1.className = "Medicine17_1";
    g1.game = 1;
    g1.intro = "mp17_Course_1";
    // Two places, then one, then two.
    g1.board = wrappedBoard(
        {{580, 483.35, 239.85, 1155.15}, {200, 350, 353.8, 800.15}, {600, -1440, 483.75, kLastRow}});

    FindLetterGameDef g2 = d;
    g2.className = "Medicine17_2";
    g2.game = 2;
    g2.intro = "mp17_Course_2";
    // Two places, then three.
    g2.board = wrappedBoard({{200, 235.85, 250.25, 487.8}, {150, -100, 352.25, kLastRow}});
    return {g1, g2};
}

} // namespace

std::unique_ptr<LetterGamePresentation> makeWrappedRowMarks(const FindLetterGameDef& def)
{
    return std::make_unique<LetterGameRowVariant>(def.game == 1);
}

const std::vector<FindLetterGameDef>& letterGameRowsOfLesson17()
{
    static const std::vector<FindLetterGameDef> rows = makeRows();
    return rows;
}
