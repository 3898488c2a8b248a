// The plain presentation of a find-the-letter game: labelled tiles and the package's right and
// wrong figures.

#include "games/LetterGamePresentation.h"

#include "games/FindLetterGame.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"

// Gives every hook of the engine its plain behaviour, so that a variant overrides only what it
// changes. Hooks with an empty body mark steps where the plain game has nothing to add. Clips and
// text fields are looked up at each call, and one that the package lacks is skipped without a
// message.
void LetterGamePresentation::passSetUp(FindLetterGame&) {}

void LetterGamePresentation::restartSlotTile(FindLetterGame&, rt::Clip& tile) { FindLetterGame::restart(tile); }

void LetterGamePresentation::restTarget(FindLetterGame&, rt::Clip& target) { target.gotoAndStop(1); }

void LetterGamePresentation::writeLabel(FindLetterGame&, rt::Clip& tile, const std::string& label)
{
    if (auto texts = rt::childAs<rt::TextField>(tile, "texts"))
        texts->setText(label);
}

void LetterGamePresentation::boardSetUp(FindLetterGame&) {}

void LetterGamePresentation::slotsPlaced(FindLetterGame&) {}

void LetterGamePresentation::showRight(FindLetterGame& game, rt::Clip&)
{
    if (auto figure = game.clip("btn_state_1")) {
        FindLetterGame::restart(*figure);
        figure->setVisible(true);
        // Watched only after the restart, so the hold applies to this new run of the figure.
        game.holdAtLastFrame(figure);
    }
}

void LetterGamePresentation::showWrong(FindLetterGame& game, rt::Clip&, int)
{
    if (auto figure = game.clip("btn_state_2")) {
        FindLetterGame::restart(*figure);
        figure->setVisible(true);
        game.holdAtLastFrame(figure);
    }
}

std::vector<std::pair<rt::Prop, double>> LetterGamePresentation::fadeTo(FindLetterGame&, rt::Clip&, int)
{
    // Only the end values are given here; the engine sets the duration and starts the tween.
    return {{rt::Prop::Alpha, 0.0}};
}

void LetterGamePresentation::fadeEnded(FindLetterGame&, int) {}
