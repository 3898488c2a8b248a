// The find-the-letter engine's handlers: the ends of sounds, the taps, the fade of a found target
// and the frame watcher. Each one checks first that the game is still live, so that nothing of a
// torn-down game acts, whatever was still pending at the teardown.

#include "games/FindLetterGame.h"

#include "activity/CustomEvent.h"
#include "games/LetterGamePresentation.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"
#include "runtime/scene/Timer.h"

namespace {

// Drives a game from one sound or tap to the next. The end of a prompt opens the tap gate, which
// is `_Sound` set and `obj_boo` clear; an accepted tap closes it and starts the right or wrong
// sound, whose end opens it again. After a wrong tap the same round goes on. After a right one the
// found target fades, and the end of the fade starts the next round or the second pass. The last
// right answer of pass 2 sends the report.
constexpr double kFadeMs = 500;

// Every colour channel becomes 0.3086 R + 0.6094 G + 0.082 B; alpha is kept.
rt::ColorMatrixFilter greyFilter()
{
    // The three weights add up to 1, so white stays white and black stays black; pure red 255
    // becomes about 79 in every channel.
    rt::ColorMatrixFilter f;
    f.matrix = {0.3086, 0.6094, 0.082, 0, 0, //
                0.3086, 0.6094, 0.082, 0, 0, //
                0.3086, 0.6094, 0.082, 0, 0, //
                0,      0,      0,     1, 0};
    return f;
}

} // namespace

// --- sounds -------------------------------------------------------------------------------------

void FindLetterGame::stopChannel()
{
    if (soundCL)
        soundCL->stop();
}

void FindLetterGame::startSound(const std::string& name, void (FindLetterGame::*done)(rt::Event&))
{
    stopChannel();
    soundCL = runtime_.sound().play(name);
    if (done)
        soundCL->addEventListener(rt::Event::SOUND_COMPLETE, this, done);
}

void FindLetterGame::zqSTime_fun(int k)
{
    // Rounds count from 1, the prompts from 0. right_int stands at K + 1 once the last target is
    // found, and a wrong sound that ends then asks for a prompt that does not exist.
    if (k < 1 || k > def_.rounds())
        return;
    startSound(def_.prompts[static_cast<std::size_t>(k - 1)], &FindLetterGame::onComplete_Sound);
}

void FindLetterGame::onComplete(rt::Event&)
{
    if (tornDown_)
        return;
    for (int k = 1; k <= def_.rounds(); ++k)
        if (auto b = target(k))
            setPointer(*b, true);
    zqSTime_fun(right_int);
    for (int i = 1; i <= 5; ++i)
        if (auto t = tile(i)) {
            setPointer(*t, true);
            t->addEventListener(rt::PointerEvent::CLICK, this, &FindLetterGame::onClick);
        }
    // Only the current round's target gets the right-answer handler here; onFinishTween() gives
    // the later ones theirs as their rounds start.
    if (auto b = target(right_int))
        b->addEventListener(rt::PointerEvent::CLICK, this, &FindLetterGame::onClick_btn);
    if (auto replay = clip("btn_Sound"))
        replay->addEventListener(rt::PointerEvent::CLICK, this, &FindLetterGame::onClick_btn_Sound);
}

void FindLetterGame::onComplete_Sound(rt::Event&)
{
    if (tornDown_)
        return;
    _Sound = true;
}

// --- right answer -------------------------------------------------------------------------------

void FindLetterGame::onClick_btn(rt::PointerEvent& e)
{
    if (tornDown_ || obj_boo || !_Sound)
        return;
    const int number = targetNumberOf(e.currentTarget);
    auto found = target(number);
    if (!found)
        return;
    startSound(def_.right, &FindLetterGame::onComplete_g2S);
    // onClick() counts wrong taps in the same number. With 5 rounds a faultless game adds 10, and
    // one slip makes it 11.
    ++star_number;
    // Kept for startFade(), which runs only when the right sound has ended.
    obj = found;
    if (auto idle = clip("btn_state_0"))
        idle->setVisible(false);
    presentation_->showRight(*this, *found);
    obj_boo = true;
    _Sound = false;
    for (int i = 1; i <= 5; ++i)
        if (auto t = tile(i))
            setPointer(*t, false);
    setPointer(*found, false);
}

void FindLetterGame::onComplete_g2S(rt::Event&)
{
    if (tornDown_)
        return;
    // report() fills Choose, so the empty test lets the result go out once.
    if (right_int == def_.rounds() && win_int == 2 && Choose.empty()) {
        // The lesson player's handler runs inside the dispatch and may tear the game down or even
        // drop it; nothing of the game is touched after that.
        const std::weak_ptr<const void> alive = lifeToken();
        report();
        // The token is tested first because tornDown_ is itself a member and may be read only
        // while the game exists.
        if (alive.expired() || tornDown_)
            return;
    }
    rewindFeedback();
    _Sound = true;
    obj_boo = false;
    // Moved on before startFade(), which takes right_int as the number of the round to start after
    // the fade.
    right_int += 1;
    startFade();
}

void FindLetterGame::report()
{
    Choose.push_back(GameResult{def_.courseKey, std::to_string(def_.game), def_.num, star_number});
    CustomEvent e(CustomEvent::WRITE);
    e.setMydata(Choose);
    dispatchEvent(e);
}

void FindLetterGame::startFade()
{
    auto found = obj.lock();
    if (!found)
        return;
    const int number = targetNumberOf(found.get());
    const int n = right_int;
    fade_ = runtime_.tweens().to(found, kFadeMs, presentation_->fadeTo(*this, *found, number),
                                 rt::whileAlive(*this, [this, n, number] { onFinishTween(n, number); }));
}

void FindLetterGame::onFinishTween(int n, int number)
{
    if (tornDown_ || !root())
        return;
    // Must come before init(): a presentation may show something here that its passSetUp() hides
    // again for the new pass, as the picture holders do.
    presentation_->fadeEnded(*this, number);
    const int k = def_.rounds();
    // With K = 5, n = 3 simply starts round 3. n = 6 in pass 1 sets up pass 2 and starts its round
    // 1; n = 6 in pass 2 matches neither branch, and no further round starts.
    if (n == k + 1 && win_int == 1) {
        win_int = 2;
        writeRoundNumber(1);
        init(root(), _width, _height, _size);
        n = 1;
    }
    if (n <= k) {
        // The end of the right sound opened the gate; it closes here until the new prompt has been
        // heard out.
        _Sound = false;
        writeRoundNumber(n);
        zqSTime_fun(n);
        init_Arr();
        if (auto b = target(n))
            b->addEventListener(rt::PointerEvent::CLICK, this, &FindLetterGame::onClick_btn);
    }
}

// --- wrong answer -------------------------------------------------------------------------------

void FindLetterGame::onClick(rt::PointerEvent& e)
{
    if (tornDown_ || obj_boo || !_Sound)
        return;
    const int slot = slotOf(e.currentTarget);
    auto tapped = slotTile(slot);
    if (!tapped)
        return;
    startSound(def_.wrong, &FindLetterGame::onComplete_g3S);
    ++star_number;
    if (auto idle = clip("btn_state_0"))
        idle->setVisible(false);
    presentation_->showWrong(*this, *tapped, slot);
    tapped->setFilters({greyFilter()});
    setPointer(*tapped, false);
    obj_boo = true;
    _Sound = false;
}

void FindLetterGame::onComplete_g3S(rt::Event&)
{
    if (tornDown_)
        return;
    rewindFeedback();
    obj_boo = false;
    // Opened before the prompt is repeated, so the player can answer without hearing it to the end
    // again.
    _Sound = true;
    zqSTime_fun(right_int);
}

// --- replay and the frame watcher ---------------------------------------------------------------

void FindLetterGame::onClick_btn_Sound(rt::PointerEvent&)
{
    // right_int may be K + 1 here, which would index past the last prompt.
    if (tornDown_ || right_int < 1 || right_int > def_.rounds())
        return;
    // Over whatever plays: the displaced sound plays on and still completes.
    soundCL = runtime_.sound().play(def_.prompts[static_cast<std::size_t>(right_int - 1)]);
}

void FindLetterGame::onframe_btn_state_2(rt::Event& e)
{
    if (tornDown_)
        return;
    auto* watchedClip = dynamic_cast<rt::Clip*>(e.currentTarget);
    if (!watchedClip || watchedClip->currentFrame() != watchedClip->totalFrames())
        return;
    // The watcher takes itself off at the last frame, so a figure shown again needs a new one.
    watchedClip->stop();
    watchedClip->removeEventListener(rt::Event::ENTER_FRAME, this, &FindLetterGame::onframe_btn_state_2);
}

// --- shared steps -------------------------------------------------------------------------------

void FindLetterGame::rewindFeedback()
{
    if (auto idle = clip("btn_state_0"))
        idle->setVisible(true);
    // Both figures are reset whichever was shown, so right and wrong answers share this step.
    for (const char* name : {"btn_state_1", "btn_state_2"})
        if (auto c = clip(name)) {
            c->gotoAndStop(1);
            c->setVisible(false);
        }
}

void FindLetterGame::writeRoundNumber(int n)
{
    if (auto mc = root())
        if (auto text = rt::childAs<rt::TextField>(*mc, "mc_text"))
            text->setText(std::to_string(n));
}
