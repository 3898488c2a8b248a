// LetterGamePositionMarks: feedback marks that follow the slot, not the tile.
//
// The idle figure `btn_state_0` holds one idle mark per slot (`a1` for slot 0 to `a5` for slot 4),
// laid out along the board at every round. The right and wrong figures hold one mark per slot as
// well; a right answer shows only the right mark of the target's slot, a wrong tap only the wrong
// mark of the tapped tile's slot, each on its frame of the slot's digit, its animation `a` played
// once and held. The figures themselves play on unwatched while shown.

#include "games/FindLetterGame.h"
#include "games/LetterGameVariants.h"
#include "runtime/scene/Clip.h"

#include <vector>

namespace {

// The idle marks stand this far (design units) up and left of their slot, in the idle figure's
// own coordinates.
constexpr double kMarkOffsetX = 650;
constexpr double kMarkOffsetY = 500;

class LetterGamePositionMarks : public LetterGamePresentation {
public:
    void passSetUp(FindLetterGame& game) override
    {
        Arry_c.clear();
        for (int i = 1; i <= 5; ++i)
            Arry_c.push_back(game.clip("btn_state_0.a" + std::to_string(i)));
    }

    void slotsPlaced(FindLetterGame& game) override
    {
        const LetterBoard& board = game.def().board;
        for (std::size_t s = 0; s < Arry_c.size() && s < board.size(); ++s)
            if (auto mark = Arry_c[s].lock()) {
                mark->setX(game.mapX(board[s].x) - game.mapX(kMarkOffsetX));
                mark->setY(game.mapY(board[s].y) - game.mapY(kMarkOffsetY));
            }
    }

    void showRight(FindLetterGame& game, rt::Clip&) override { showMark(game, "btn_state_1", game.targetSlot() + 1); }

    void showWrong(FindLetterGame& game, rt::Clip&, int slot) override { showMark(game, "btn_state_2", slot + 1); }

private:
    static void showMark(FindLetterGame& game, const std::string& figureName, int digit)
    {
        auto figure = game.clip(figureName);
        if (!figure)
            return;
        FindLetterGame::restart(*figure);
        figure->setVisible(true);
        for (int i = 1; i <= 5; ++i)
            if (auto mark = rt::childAs<rt::Clip>(*figure, "a" + std::to_string(i)))
                mark->setVisible(false);
        if (digit < 1 || digit > 5)
            return;
        auto mark = rt::childAs<rt::Clip>(*figure, "a" + std::to_string(digit));
        if (!mark)
            return;
        mark->setVisible(true);
        mark->gotoAndStop(digit);
        if (auto a = rt::childAs<rt::Clip>(*mark, "a")) {
            a->gotoAndStop(1);
            FindLetterGame::restart(*a);
            game.holdAtLastFrame(a);
        }
    }

    std::vector<std::weak_ptr<rt::Clip>> Arry_c; // the idle marks, slot 0 first
};

} // namespace

std::unique_ptr<LetterGamePresentation> makePositionMarks(const FindLetterGameDef&)
{
    return std::make_unique<LetterGamePositionMarks>();
}
