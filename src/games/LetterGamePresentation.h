#pragma once
// How a find-the-letter game shows its tiles and its feedback.
//
// The engine (FindLetterGame) owns the flow of every game: rounds and passes, the tap gate, the
// counting, the sounds, the grey filter, the fade of a found target, the pass change, the report
// and the teardown. A presentation does only the steps that differ between games, each named
// after the engine step it belongs to. This base class is the plain presentation: labels in the
// tiles' `texts`, the slot tiles restarted at each pass, the targets resting on frame 1, and the
// right and wrong figures `btn_state_1` and `btn_state_2` played once and held.
//
// A variant overrides the hooks it changes and may call the base for the rest. Hooks run inside
// the engine's handlers, never after a teardown, and reach the package only through the game
// (FindLetterGame's "for presentations" members), which keeps the root weakly.

#include "runtime/scene/DisplayObject.h"

#include <string>
#include <utility>
#include <vector>

namespace rt {
class Clip;
}
class FindLetterGame;

class LetterGamePresentation {
public:
    virtual ~LetterGamePresentation() = default;

    // `init`, after the four values are kept and before the tiles are set up.
    virtual void passSetUp(FindLetterGame& game);
    // `init`: a slot tile's timeline at a pass start (plain: restarted from frame 1).
    virtual void restartSlotTile(FindLetterGame& game, rt::Clip& tile);
    // `init`: a target tile at rest, before its label is written (plain: frame 1, stopped).
    virtual void restTarget(FindLetterGame& game, rt::Clip& target);
    // Where a tile's label goes (plain: its text field `texts`). Not called for picture tiles.
    virtual void writeLabel(FindLetterGame& game, rt::Clip& tile, const std::string& label);
    // `init_Arr`, before the round's labels are written.
    virtual void boardSetUp(FindLetterGame& game);
    // `init_Arr`, after the five slot tiles stand on their slots, before the target's slot is drawn.
    virtual void slotsPlaced(FindLetterGame& game);
    // `onClick_btn`: the right-answer figure for the found target (plain: `btn_state_1` restarted,
    // shown and held at its last frame). `btn_state_0` is already hidden.
    virtual void showRight(FindLetterGame& game, rt::Clip& target);
    // `onClick`: the wrong-answer figure for the tile tapped on `slot` (0 to 4), before the tile
    // greys (plain: `btn_state_2` restarted, shown and held at its last frame).
    virtual void showWrong(FindLetterGame& game, rt::Clip& tile, int slot);
    // `onComplete_g2S`: where the found target `btn_<number>` fades to in 0.5 s (plain: alpha 0
    // where it stands).
    virtual std::vector<std::pair<rt::Prop, double>> fadeTo(FindLetterGame& game, rt::Clip& target, int number);
    // `onFinishTween`, before the engine's pass change or round start: `btn_<number>` has faded.
    virtual void fadeEnded(FindLetterGame& game, int number);
};
