// LetterGameNestedLabels: tiles whose label stands on an inner animated clip.
//
// Every tile holds a clip `mc` holding a clip `a` with the text field `texts`. A slot tile's `mc`
// rests on frame 1 and its `a` plays the tile's appear animation at each pass start. A target's
// `mc` has an idle look (frame 1) and a found look (frame 2, its last), each with its own `a`;
// the found look gets the found target's label at the first frame tick after the tap, whatever
// the package's frame 2 carries.

#include "games/FindLetterGame.h"
#include "games/LetterGameVariants.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"

namespace {

class LetterGameNestedLabels : public LetterGamePresentation {
public:
    void restartSlotTile(FindLetterGame&, rt::Clip& tile) override
    {
        if (auto mc = rt::childAs<rt::Clip>(tile, "mc"))
            mc->gotoAndStop(1);
        if (auto a = rt::childAs<rt::Clip>(tile, "mc.a")) {
            a->gotoAndStop(1);
            FindLetterGame::restart(*a);
        }
    }

    void restTarget(FindLetterGame&, rt::Clip& target) override
    {
        if (auto mc = rt::childAs<rt::Clip>(target, "mc"))
            mc->gotoAndStop(1);
        if (auto a = rt::childAs<rt::Clip>(target, "mc.a"))
            a->gotoAndStop(1);
    }

    void writeLabel(FindLetterGame&, rt::Clip& tile, const std::string& label) override
    {
        if (auto texts = rt::childAs<rt::TextField>(tile, "mc.a.texts"))
            texts->setText(label);
    }

    void showRight(FindLetterGame& game, rt::Clip& target) override
    {
        LetterGamePresentation::showRight(game, target);
        auto mc = rt::childAs<rt::Clip>(target, "mc");
        if (!mc)
            return;
        mc->gotoAndStop(2);
        if (auto a = rt::childAs<rt::Clip>(*mc, "a")) {
            a->gotoAndStop(1);
            FindLetterGame::restart(*a);
        }
        // The label is taken at the tap: by the first frame tick a short right sound may already
        // have moved the round on.
        const int r = game.round();
        const auto& targets = game.def().targets;
        if (r < 1 || static_cast<std::size_t>(r) > targets.size())
            return;
        const std::string label = targets[static_cast<std::size_t>(r - 1)];
        game.watchFrames(mc, "onframe_btn_state_2aaaaaaa", [label](rt::Clip& found) {
            if (auto texts = rt::childAs<rt::TextField>(found, "a.texts"))
                texts->setText(label);
            if (found.currentFrame() != found.totalFrames())
                return false;
            found.stop();
            return true;
        });
    }
};

} // namespace

std::unique_ptr<LetterGamePresentation> makeNestedLabelTiles(const FindLetterGameDef&)
{
    return std::make_unique<LetterGameNestedLabels>();
}
