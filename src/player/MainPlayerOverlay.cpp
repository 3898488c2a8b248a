// The loading overlay, the return and continue buttons, the exit prompt, and the way back after
// a step's request or package failed.

#include "player/MainPlayer.h"

#include "player/LoaderExample.h"
#include "player/ProgressValue.h"
#include "player/URLLoaderExample.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Input.h"
#include "shell/Main.h"
#include "shell/ScreenLayout.h"
#include "shell/URLRequestExample.h"

namespace {

// Off the screen: where continue waits during a game.
constexpr double kAway = 999999;

struct ButtonPlaces {
    double returnX, returnY, continueX, continueY;
};

void scaleBoth(rt::DisplayObject& o, double s)
{
    o.setScaleX(s);
    o.setScaleY(s);
}

// A navigation button shown at a design point of the step, scaled like every element.
void placeButton(rt::DisplayObject& b, const MainFields& f, double x, double y)
{
    b.setVisible(true);
    scaleBoth(b, f.appScale);
    b.setX(x * f.deviceSize.width / layout::kDesignWidth);
    b.setY(y * f.deviceSize.height / layout::kDesignHeight);
}

// The buttons' places for the step; each row that applies overrides the ones above it.
ButtonPlaces placesFor(const MainFields& f)
{
    ButtonPlaces at{1240.3, 65, 1240.3, 655.65};
    if (f.write_up == step::kReview)
        at = {1227.5, 65, 1109, 65};
    if (f.write_up == step::kGame1 || f.Game_1)
        at = {1227.5, 65, kAway, kAway};
    if (f.write_up == step::kGame2 || f.Game_2)
        at = {1227.5, 65, kAway, kAway};
    return at;
}

} // namespace

void MainPlayer::addChild_tempo()
{
    auto overlay = rt::childAs<rt::DisplayObjectContainer>(main_, "btn_mc_tempo");
    if (!overlay)
        return;
    // 1. It keeps its place and depth; whatever comes later lies above it.
    overlay->setVisible(true);
    // 2. Its animation plays once and holds on its last frame.
    if (auto mc = rt::childAs<rt::Clip>(*overlay, "mc")) {
        mc->gotoAndPlay(1);
        mc->addEventListener(rt::Event::ENTER_FRAME, this, &MainPlayer::onFrame_tempo);
    }
    // 3.
    scaleBoth(*overlay, f_.appScale);
    if (auto map = overlay->getChildByName("map")) {
        map->setScaleX(f_.appScale2);
        map->setScaleY(f_.appScale);
    }
}

void MainPlayer::onFrame_tempo(rt::Event& e)
{
    auto* mc = dynamic_cast<rt::Clip*>(e.currentTarget);
    if (!mc || mc->currentFrame() != mc->totalFrames())
        return;
    mc->stop();
    mc->removeEventListener(rt::Event::ENTER_FRAME, this, &MainPlayer::onFrame_tempo);
}

void MainPlayer::showProgress(int value)
{
    auto overlay = rt::childAs<rt::DisplayObjectContainer>(main_, "btn_mc_tempo");
    if (!overlay)
        return;
    if (auto tet = rt::childAs<rt::TextField>(*overlay, "tet"))
        tet->setText(std::to_string(value) + "%");
    if (auto bar = rt::childAs<rt::Clip>(*overlay, "Progressbar"))
        bar->gotoAndStop(loading::progressFrame(value));
}

void MainPlayer::button()
{
    auto btn_return = main_.getChildByName("btn_return");
    auto btn_continue = main_.getChildByName("btn_continue");
    if (!btn_return || !btn_continue)
        return;

    ButtonPlaces at = placesFor(f_);
    if (Mc_5_false) {
        at.continueX = 1240.3;
        at.continueY = 655.65;
        Mc_5_false = false;
    }

    placeButton(*btn_return, f_, at.returnX, at.returnY);
    placeButton(*btn_continue, f_, at.continueX, at.continueY);

    main_.addChild(btn_return);
    main_.addChild(btn_continue);
    btn_return->addEventListener(rt::PointerEvent::CLICK, this, &MainPlayer::clickHandler);
    btn_continue->addEventListener(rt::PointerEvent::CLICK, this, &MainPlayer::clickHandler);
}

void MainPlayer::button_false()
{
    for (const char* name : {"btn_return", "btn_continue"})
        if (auto b = main_.getChildByName(name))
            b->setVisible(false);
}

void MainPlayer::showReturnPrompt()
{
    auto win = rt::childAs<rt::DisplayObjectContainer>(main_, "mc_win");
    if (!win)
        return;
    // 1, 2. The step goes on beneath the prompt.
    main_.addChild(win);
    win->setVisible(true);
    for (const char* name : {"mc", "Linkendbounces"})
        if (auto child = win->getChildByName(name))
            child->setVisible(false);
    if (auto map = win->getChildByName("map")) {
        map->setScaleX(f_.appScale2);
        map->setScaleY(f_.appScale);
    }
    // 3, 4.
    auto prompt = rt::childAs<rt::DisplayObjectContainer>(*win, "Exitpromptbox");
    if (!prompt)
        return;
    prompt->setVisible(true);
    prompt->setX(684 * f_.deviceSize.width / layout::kDesignWidth);
    prompt->setY(369 * f_.deviceSize.height / layout::kDesignHeight);
    scaleBoth(*prompt, f_.appScale);
    if (auto stay = prompt->getChildByName("btn1"))
        stay->addEventListener(rt::PointerEvent::CLICK, this, &MainPlayer::onClick_btn_btn_return);
    if (auto leave = prompt->getChildByName("btn2"))
        leave->addEventListener(rt::PointerEvent::CLICK, this, &MainPlayer::onClick_btn2);
}

void MainPlayer::onClick_btn_btn_return(rt::PointerEvent&)
{
    if (auto win = main_.getChildByName("mc_win"))
        win->setVisible(false);
}

// The way back after a failure. A step whose request fails, or whose answer names nothing to
// load, or whose package cannot be had, goes no further: nothing retries, and the debug line of
// the failure says why. The child is never left without a way out, though: the return button
// shows in its place for the step, above whatever the step left on the screen (the loading
// overlay with its last percentage, a story's buttons, or the map the lesson was opened from),
// and its exit prompt leads back to the map as from any step. Continue stays as it was.
void MainPlayer::stepFailed()
{
    auto btn_return = main_.getChildByName("btn_return");
    if (!btn_return)
        return;
    const ButtonPlaces at = placesFor(f_);
    placeButton(*btn_return, f_, at.returnX, at.returnY);
    main_.addChild(btn_return);
    // An exit prompt already up stays above it.
    if (auto win = main_.getChildByName("mc_win"); win && win->visible())
        main_.addChild(win);
    btn_return->addEventListener(rt::PointerEvent::CLICK, this, &MainPlayer::clickHandler);
}

void MainPlayer::awaitAnswer(URLRequestExample& request)
{
    request.addEventListener(URLRequestExample::ENDED, this, &MainPlayer::onRequestEnded);
}

void MainPlayer::answerTaken(rt::EventDispatcher* request)
{
    if (request)
        request->removeEventListener(URLRequestExample::ENDED, this, &MainPlayer::onRequestEnded);
}

void MainPlayer::onRequestEnded(rt::Event& e)
{
    // Only the lesson's current requests count; a left lesson has dropped them.
    if (e.currentTarget && (e.currentTarget == _URL_video.get() || e.currentTarget == _URL_swf.get()))
        stepFailed();
}

void MainPlayer::onLoadFailed(rt::ErrorEvent& e)
{
    if (e.currentTarget && (e.currentTarget == url_Loader.get() || e.currentTarget == _Loader.get()))
        stepFailed();
}
