// Game results: the stars panel, the study record sent to the server, the frontier raised by a
// second game, and the panel's way on (the third story, or the lesson-end box).

#include "player/MainPlayer.h"

#include "activity/CustomEvent.h"
#include "player/ContentPaths.h"
#include "runtime/base/Secrets.h"
#include "runtime/net/Http.h"
#include "runtime/scene/Input.h"
#include "runtime/scene/Runtime.h"
#include "shell/Main.h"
#include "shell/RecordText.h"
#include "shell/ScreenLayout.h"

#include <vector>

namespace {

void placeAt(rt::DisplayObject& o, double x, double y, const MainFields& f)
{
    o.setX(x * f.deviceSize.width / layout::kDesignWidth);
    o.setY(y * f.deviceSize.height / layout::kDesignHeight);
    o.setScaleX(f.appScale);
    o.setScaleY(f.appScale);
}

} // namespace

void MainPlayer::_hand_Game(CustomEvent& e)
{
    const auto* results = e.data<std::vector<GameResult>>();
    if (!results || results->empty()) {
        log("game: a report without a result");
        return;
    }
    const GameResult r = results->front();
    // 1.
    log("game result: name " + rt::clip(r.name) + ", course " + rt::clip(r.course) + ", num " + std::to_string(r.num) +
        ", id " + std::to_string(r.id));
    // 2.
    if (r.course == "2")
        f_.lastRecord_courseId_Mc = frontierAfter(f_.Accesstocourse, record::numberOf(f_.lastRecord_courseId),
                                                  f_.lastRecord_courseId_Mc);

    auto win = rt::childAs<rt::DisplayObjectContainer>(main_, "mc_win");
    auto panel = win ? rt::childAs<rt::DisplayObjectContainer>(*win, "mc") : nullptr;
    const int stars = starsOf(r);
    if (win && panel) {
        // 3, 4.
        for (const char* star : {"a1", "a2", "a3"})
            rt::setVisible(*panel, star, false);
        main_.addChild(win);
        win->setVisible(true);
        placeAt(*panel, 640.5, 339.05, f_);
        // 5, 6.
        const char* shown[] = {"a1", "a2", "a3"};
        for (int i = 0; i < stars; ++i)
            rt::setVisible(*panel, shown[i], true);
        for (const char* clip : {"b1", "b2", "b3"})
            rt::setVisible(*panel, clip, false);
        // 7.
        if (auto map = win->getChildByName("map")) {
            map->setScaleX(f_.appScale2);
            map->setScaleY(f_.appScale);
        }
        panel->setVisible(true);
        rt::setVisible(*win, "Exitpromptbox", false);
        rt::setVisible(*win, "Linkendbounces", false);
        // 8. One action per game on the panel's button.
        if (auto btn = panel->getChildByName("btn")) {
            btn->removeEventListener(rt::PointerEvent::CLICK, this, &MainPlayer::onClick_mc_win);
            btn->removeEventListener(rt::PointerEvent::CLICK, this, &MainPlayer::onClick_mc_win_jies);
            if (f_.write_up == step::kGame1)
                btn->addEventListener(rt::PointerEvent::CLICK, this, &MainPlayer::onClick_mc_win);
            else if (f_.write_up == step::kGame2)
                btn->addEventListener(rt::PointerEvent::CLICK, this, &MainPlayer::onClick_mc_win_jies);
        }
    }
    // 9. The lesson goes on whatever the server answers.
    postStudyRecord(r, stars);
}

void MainPlayer::postStudyRecord(const GameResult& r, int stars)
{
    const rt::FormFields form{
        {"unionid", f_.WXunionid.value_or("")}, {"courseId", r.name}, {"type", "0"},
        {"num", std::to_string(stars)},         {"mode", r.course},
    };
    auto request =
        rt::HttpClient::of(main_.runtime()).post(main_.settings().serverUrl + content::STUDY_RECORD_PATH, form);
    // The client holds the request to its end; a lesson that was left still lets it finish.
    request->addEventListener(rt::Event::COMPLETE, this, &MainPlayer::onStudyRecordAnswer);
    request->addEventListener(rt::Event::IO_ERROR, this, &MainPlayer::onStudyRecordError);
    request->addEventListener(rt::Event::SECURITY_ERROR, this, &MainPlayer::onStudyRecordError);
}

void MainPlayer::onStudyRecordAnswer(rt::Event& e)
{
    if (auto* request = dynamic_cast<rt::HttpRequest*>(e.currentTarget))
        log("study record: " + rt::clip(request->text()));
}

void MainPlayer::onStudyRecordError(rt::ErrorEvent& e) { log("study record: " + e.type + ": " + rt::clip(e.text)); }

void MainPlayer::onClick_mc_win(rt::PointerEvent&)
{
    // 1.
    if (auto win = rt::childAs<rt::DisplayObjectContainer>(main_, "mc_win")) {
        for (const char* star : {"mc.a1", "mc.a2", "mc.a3"})
            rt::setVisible(*win, star, false);
        win->setVisible(false);
    }
    // 2, 3. No teardown: game 1 stays beneath the third story until game 2 starts loading.
    setStoryType(3);
    postStory(3);
    Mc_5_false = true;
}

void MainPlayer::onClick_mc_win_jies(rt::PointerEvent&)
{
    auto win = rt::childAs<rt::DisplayObjectContainer>(main_, "mc_win");
    if (!win)
        return;
    rt::setVisible(*win, "mc", false);
    auto box = rt::childAs<rt::DisplayObjectContainer>(*win, "Linkendbounces");
    if (!box)
        return;
    box->setVisible(true);
    placeAt(*box, 686.55, 341.75, f_);
    if (auto next = box->getChildByName("btn1")) {
        next->setVisible(true);
        next->addEventListener(rt::PointerEvent::CLICK, this, &MainPlayer::onClick_btn1);
    }
    if (auto back = box->getChildByName("btn2"))
        back->addEventListener(rt::PointerEvent::CLICK, this, &MainPlayer::onClick_btn2);
}
