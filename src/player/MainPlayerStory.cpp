// The story road: the story answer, the download under the loading overlay, the story on the
// screen, and its end, which asks for the package of the step that follows it.

#include "player/MainPlayer.h"

#include "activity/CustomEvent.h"
#include "player/ContentPaths.h"
#include "player/ProgressValue.h"
#include "player/URLLoaderExample.h"
#include "runtime/base/Secrets.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"
#include "shell/Main.h"
#include "shell/RecordText.h"
#include "shell/URLRequestExample.h"

void MainPlayer::_hand_ulr_2(CustomEvent& e)
{
    const auto* rows = e.data<ContentRows>();
    const auto* item = rows && !rows->empty() ? std::get_if<StoryItem>(&rows->front()) : nullptr;
    const std::string from = _URL_video ? _URL_video->myname : std::string();
    if (!item) {
        log("story answer of " + rt::clip(from) + " names no story");
        return;
    }
    const auto address = content::packageAddressOf(item->video);
    if (!address) {
        log("story answer of " + rt::clip(from) + ": the story address " + rt::clip(record::jsonToText(item->video)) +
            " is no web address; not loaded");
        return;
    }
    f_._obj_video = *rows;
    answerTaken(e.currentTarget);

    // 1. A story answer turns the map off again (a resize may have turned swiping on).
    mapOff();
    // 2.
    log("story: " + rt::clip(*address));
    // 3.
    addChild_tempo();
    // 4.
    video_addChild(*address);
}

void MainPlayer::video_addChild(const std::string& url)
{
    url_Loader = std::make_shared<URLLoaderExample>(main_.runtime(), main_.library());
    url_Loader->addEventListener(CustomEvent::FIRSTLETTER_SWF, this, &MainPlayer::addChild_swf);
    url_Loader->addEventListener(CustomEvent::PERCENTAGE, this, &MainPlayer::percentage);
    url_Loader->addEventListener(rt::Event::IO_ERROR, this, &MainPlayer::onLoadFailed);
    url_Loader->url = url;
    url_Loader->Play_init();
}

void MainPlayer::percentage(CustomEvent& e)
{
    const int* value = e.data<int>();
    if (!value)
        return;
    showProgress(*value);
    if (*value == 100)
        if (auto overlay = main_.getChildByName("btn_mc_tempo"))
            overlay->setVisible(false);
}

void MainPlayer::addChild_swf(CustomEvent& e)
{
    const auto* payload = e.data<rt::DisplayObjectPtr>();
    auto root = payload ? std::dynamic_pointer_cast<rt::DisplayObjectContainer>(*payload) : nullptr;
    if (!root)
        return;
    // One story plays at a time.
    stopStory();

    // 1. On top of everything, where the package put it.
    f_.obj_DisplayObject = root;
    main_.addChild(root);

    auto mc_wo = rt::childAs<rt::Clip>(*root, "mc_wo");
    // 2.
    if (mc_wo) {
        mc_wo->setScaleX(f_.appScale + 0.02);
        mc_wo->setScaleY(f_.appScale + 0.02);
    }
    // 3.
    button();
    // 4, 5.
    if (mc_wo)
        mc_wo->gotoAndPlay(1);
    if (auto mc = rt::childAs<rt::Clip>(*root, "mc")) {
        mc->gotoAndStop(1);
        mc->setVisible(false);
    } else if (auto other = root->getChildByName("mc")) {
        other->setVisible(false);
    }
    // 6.
    if (mc_wo)
        mc_wo->addEventListener(rt::Event::ENTER_FRAME, this, &MainPlayer::onFrame);
    else
        log("story: the package has no animation mc_wo; it stays until continue");
}

void MainPlayer::onFrame(rt::Event& e)
{
    auto* mc_wo = dynamic_cast<rt::Clip*>(e.currentTarget);
    if (!mc_wo || mc_wo->currentFrame() != mc_wo->totalFrames())
        return;

    // 1.
    mc_wo->stop();
    mc_wo->removeEventListener(rt::Event::ENTER_FRAME, this, &MainPlayer::onFrame);
    // 2.
    if (f_.obj_DisplayObject) {
        main_.removeChild(f_.obj_DisplayObject);
        f_.obj_DisplayObject.reset();
    }
    // 3. Each story asks for the step that follows it, once; the buttons stay as placed.
    const auto id = courseId();
    if (!id)
        return;
    switch (storyType()) {
    case 1:
        if (!f_.Firstletter) {
            f_.Firstletter = true;
            f_.write_up = step::kRecognition;
            addChild_Swf(system, *id);
        }
        break;
    case 2:
        if (!f_.Game_1) {
            f_.Game_1 = true;
            f_.write_up = step::kGame1;
            postKind(3);
        }
        break;
    case 3:
        if (!f_.Game_2) {
            f_.Game_2 = true;
            f_.write_up = step::kGame2;
            postKind(4);
        }
        break;
    default: break;
    }
}

void MainPlayer::stopStory()
{
    auto root = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(f_.obj_DisplayObject);
    if (!root) {
        f_.obj_DisplayObject.reset();
        return;
    }
    if (auto mc_wo = rt::childAs<rt::Clip>(*root, "mc_wo")) {
        mc_wo->gotoAndStop(1);
        mc_wo->removeEventListener(rt::Event::ENTER_FRAME, this, &MainPlayer::onFrame);
        mc_wo->setVisible(false);
    }
    main_.removeChild(root);
    f_.obj_DisplayObject.reset();
}
