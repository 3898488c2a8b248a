// LetterGamePictures: the picture tiles of lesson 1.
//
// The package draws every tile: the game writes no label, never restarts a slot tile and never
// sends a target to a frame. A found picture grows to scale 1.5 (absolute, whatever its scale)
// while it fades; in game 2 it also flies to its holder `b<k>`, which shows once the picture has
// landed, so the holders fill up one by one over a pass.

#include "games/FindLetterGame.h"
#include "games/LetterGameVariants.h"
#include "runtime/scene/Clip.h"

namespace {

constexpr double kFoundScale = 1.5;
constexpr double kHolderScaleAdd = 0.02; // a shown holder: appScale + this

class LetterGamePictures : public LetterGamePresentation {
public:
    explicit LetterGamePictures(bool toHolders) : toHolders_(toHolders) {}

    void passSetUp(FindLetterGame& game) override
    {
        if (!toHolders_)
            return;
        for (int k = 1; k <= 3; ++k)
            if (auto holder = game.clip("b" + std::to_string(k)))
                holder->setVisible(false);
    }

    void restartSlotTile(FindLetterGame&, rt::Clip&) override {}
    void restTarget(FindLetterGame&, rt::Clip&) override {}

    std::vector<std::pair<rt::Prop, double>> fadeTo(FindLetterGame& game, rt::Clip&, int number) override
    {
        std::vector<std::pair<rt::Prop, double>> to{{rt::Prop::Alpha, 0.0},
                                                    {rt::Prop::ScaleX, kFoundScale},
                                                    {rt::Prop::ScaleY, kFoundScale}};
        if (toHolders_)
            if (auto holder = game.clip("b" + std::to_string(number))) {
                to.emplace_back(rt::Prop::X, holder->x());
                to.emplace_back(rt::Prop::Y, holder->y());
            }
        return to;
    }

    void fadeEnded(FindLetterGame& game, int number) override
    {
        if (!toHolders_)
            return;
        if (auto holder = game.clip("b" + std::to_string(number))) {
            holder->setVisible(true);
            holder->setScaleX(game.appScale() + kHolderScaleAdd);
            holder->setScaleY(game.appScale() + kHolderScaleAdd);
        }
    }

private:
    bool toHolders_;
};

} // namespace

std::unique_ptr<LetterGamePresentation> makeGrowingPictures(const FindLetterGameDef&)
{
    return std::make_unique<LetterGamePictures>(false);
}

std::unique_ptr<LetterGamePresentation> makePicturesToHolders(const FindLetterGameDef&)
{
    return std::make_unique<LetterGamePictures>(true);
}
