// The step teardown in its two forms, and the way back from a lesson to the course map.
//
// In-lesson (continue, next lesson): the step ends, its package, panel and story go, the
// writing auto-advance is cancelled and every activity is stopped; requests already posted stay,
// swiping stays off and the map is not touched. Leaving (back to the map, exit, account switch):
// the same, then everything the lesson has in flight is dropped, so no late answer, story or
// package acts, swiping comes back and the local frontier is lit.

#include "player/MainPlayer.h"

#include "activity/Activity.h"
#include "activity/CustomEvent.h"
#include "player/LoaderExample.h"
#include "player/URLLoaderExample.h"
#include "runtime/scene/Input.h"
#include "shell/CourseMapControls.h"
#include "shell/Main.h"
#include "shell/ScreenLayout.h"
#include "shell/URLRequestExample.h"

void MainPlayer::removeChild_function() { teardown(Teardown::Leaving); }

void MainPlayer::teardown(Teardown form)
{
    // 1.
    if (auto overlay = main_.getChildByName("btn_mc_tempo"))
        overlay->setVisible(false);
    // 2.
    f_.obj_mc.reset();
    // 3.
    if (Recognize) {
        if (auto panel = Recognize->panel())
            main_.removeChild(panel);
        Recognize.reset();
    }
    // 4. The hidden holder stays among Main's children until the next package replaces it.
    if (_Loader) {
        _Loader->removeChild_loader();
        _Loader->url.clear();
        _Loader->setVisible(false);
    }
    // 5.
    stopStory();
    // 6.
    intervalId_hehe.cancel();
    // 7. Every activity made so far, also those of steps and lessons long over.
    for (auto& [key, activity] : activities_)
        if (activity)
            activity->remFunction();

    if (form == Teardown::InLesson)
        return;

    // 8. A study record already posted is left to finish; nothing else of the lesson answers.
    if (_URL_video) {
        _URL_video->removeEventListener(CustomEvent::SENDCAR, this, &MainPlayer::_hand_ulr_2);
        answerTaken(_URL_video.get());
        _URL_video.reset();
    }
    if (_URL_swf) {
        _URL_swf->removeEventListener(CustomEvent::FIRSTLETTER_SWF, this, &MainPlayer::_hand_ulr_swf);
        _URL_swf->removeEventListener(CustomEvent::SENDCAR, this, &MainPlayer::_hand_ulr_swf);
        answerTaken(_URL_swf.get());
        _URL_swf.reset();
    }
    if (url_Loader) {
        url_Loader->removeEventListener(CustomEvent::FIRSTLETTER_SWF, this, &MainPlayer::addChild_swf);
        url_Loader->removeEventListener(CustomEvent::PERCENTAGE, this, &MainPlayer::percentage);
        url_Loader->removeEventListener(rt::Event::IO_ERROR, this, &MainPlayer::onLoadFailed);
        url_Loader.reset();
    }

    // 9.
    coursemap::setSwiping(*main_.displayStage(), main_.shellHalf(), true);

    // 10. The local frontier lit and its page shown; unset or 25 lights nothing, the map stays.
    coursemap::makeAllPlain(main_);
    const auto frontier = f_.lastRecord_courseId_Mc;
    if (frontier && *frontier >= 1 && *frontier <= layout::kLessons) {
        if (auto button = coursemap::lessonButton(main_, *frontier))
            coursemap::makeLit(*button);
        f_.mc_x_mouseX = layout::pageOf(*frontier);
        main_.shellHalf().lastRecord_courseId_button(f_.mc_x_mouseX);
    }
}

void MainPlayer::onClick_btn2(rt::PointerEvent&)
{
    // 1.
    if (auto win = rt::childAs<rt::DisplayObjectContainer>(main_, "mc_win")) {
        for (const char* star : {"mc.a1", "mc.a2", "mc.a3"})
            if (auto object = win->childByPath(star))
                object->setVisible(false);
        win->setVisible(false);
    }
    // 2, 3.
    removeChild_function();
    main_.shellHalf().init();
}
