// LetterGameFramedPictures: the picture tiles of lesson 2, which show the answer on frames of
// their own on top of the feedback figures.
//
// Every tile rests on its idle frame. The found target turns to frame 2 and plays its child `a`
// once; in game 1 a wrongly tapped slot tile turns to frame 1 and plays its `a` once, and the next
// board sends every slot tile back to its idle frame. No label is written anywhere.

#include "games/FindLetterGame.h"
#include "games/LetterGameVariants.h"
#include "runtime/scene/Clip.h"

namespace {

constexpr int kRightFrame = 2;

class LetterGameFramedPictures : public LetterGamePresentation {
public:
    // wrongFrame 0: a wrong tile keeps its frame and only greys.
    LetterGameFramedPictures(int idleFrame, int wrongFrame) : idle_(idleFrame), wrong_(wrongFrame) {}

    void restartSlotTile(FindLetterGame&, rt::Clip& tile) override { tile.gotoAndStop(idle_); }
    void restTarget(FindLetterGame&, rt::Clip& target) override { target.gotoAndStop(idle_); }

    void boardSetUp(FindLetterGame& game) override
    {
        if (wrong_ == 0)
            return;
        // Undoes the wrong look of the round before.
        for (int i = 1; i <= 5; ++i)
            if (auto tile = game.clip("a" + std::to_string(i)))
                tile->gotoAndStop(idle_);
    }

    void showRight(FindLetterGame& game, rt::Clip& target) override
    {
        LetterGamePresentation::showRight(game, target);
        showLook(game, target, kRightFrame);
    }

    void showWrong(FindLetterGame& game, rt::Clip& tile, int slot) override
    {
        LetterGamePresentation::showWrong(game, tile, slot);
        if (wrong_ != 0)
            showLook(game, tile, wrong_);
    }

private:
    static void showLook(FindLetterGame& game, rt::Clip& tile, int frame)
    {
        tile.gotoAndStop(frame);
        if (auto a = rt::childAs<rt::Clip>(tile, "a")) {
            FindLetterGame::restart(*a);
            game.holdAtLastFrame(a);
        }
    }

    int idle_;
    int wrong_;
};

} // namespace

std::unique_ptr<LetterGamePresentation> makeFramedPicturesWithWrongLook(const FindLetterGameDef&)
{
    return std::make_unique<LetterGameFramedPictures>(3, 1);
}

std::unique_ptr<LetterGamePresentation> makeFramedPictures(const FindLetterGameDef&)
{
    return std::make_unique<LetterGameFramedPictures>(1, 0);
}
