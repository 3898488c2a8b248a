// Opening a lesson: a tap on a lesson button, the progress gate and the reminder, the frontier
// rule, and next lesson from the lesson-end box.

#include "player/MainPlayer.h"

#include "activity/CustomEvent.h"
#include "player/ContentPaths.h"
#include "player/LoaderExample.h"
#include "player/URLLoaderExample.h"
#include "runtime/base/Secrets.h"
#include "runtime/base/Trace.h"
#include "runtime/scene/Input.h"
#include "runtime/scene/Runtime.h"
#include "shell/CourseMapControls.h"
#include "shell/Girl.h"
#include "shell/Main.h"
#include "shell/RecordText.h"
#include "shell/ScreenLayout.h"
#include "shell/URLRequestExample.h"

#include <charconv>

MainPlayer::MainPlayer(Main& main) : main_(main), f_(main.fields()), activityFactory_(&makeActivity) {}

MainPlayer::~MainPlayer() { intervalId_hehe.cancel(); }

void MainPlayer::log(const std::string& line) const
{
    if (f_._girl)
        f_._girl->replay(line);
    else
        rt::trace(line);
}

std::optional<int> MainPlayer::lessonOfName(const std::string& name)
{
    if (name.size() < 2)
        return std::nullopt;
    const std::string digits = name.substr(1, 2);
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return n;
}

MainPlayer::Gate MainPlayer::progressGate(int n, const std::optional<std::string>& record, std::optional<int> f, int p)
{
    if (n == 1)
        return Gate::Open;
    if (record::allDone(record))
        return Gate::Open;
    const auto r = record::numberOf(record);
    // The local frontier counts while it lies beyond the record and no lesson beyond it was opened.
    if (f && *f < 25 && record::lessThan(r, *f) && p <= *f)
        return n <= *f ? Gate::Open : Gate::Reminder;
    if (record::lessThan(r, 25))
        return record::greaterEq(r, n) ? Gate::Open : Gate::Reminder;
    return Gate::Nothing;
}

std::optional<int> MainPlayer::frontierAfter(int n, std::optional<double> r, std::optional<int> f)
{
    // The first second game of the run sets it whatever the record says.
    if (!f)
        return n + 1;
    if (record::lessEq(r, n) && n == *f && *f < 25)
        return n + 1;
    return f;
}

std::optional<std::pair<int, std::string>> MainPlayer::courseRowOf(int n)
{
    const std::string wanted = std::to_string(n);
    for (std::size_t i = 0; i < f_._obj.size(); ++i) {
        const auto* row = std::get_if<CourseRow>(&f_._obj[i]);
        if (!row)
            continue;
        std::string digits;
        for (char c : record::jsonToText(row->name))
            if (c >= '0' && c <= '9')
                digits += c;
        if (digits != wanted)
            continue;
        const auto id = content::courseIdOf(row->id);
        if (!id) {
            log("lesson " + wanted + ": the course id " + rt::clip(record::jsonToText(row->id)) +
                " is no plain id; not opened");
            return std::nullopt;
        }
        return std::make_pair(static_cast<int>(i), *id);
    }
    return std::nullopt;
}

std::optional<std::string> MainPlayer::courseId()
{
    if (f_.target_id < 0 || static_cast<std::size_t>(f_.target_id) >= f_._obj.size()) {
        log("lesson " + std::to_string(f_.Accesstocourse) + ": no course row");
        return std::nullopt;
    }
    const auto* row = std::get_if<CourseRow>(&f_._obj[static_cast<std::size_t>(f_.target_id)]);
    auto id = row ? content::courseIdOf(row->id) : std::nullopt;
    if (!id)
        log("lesson " + std::to_string(f_.Accesstocourse) + ": no plain course id; nothing requested");
    return id;
}

int MainPlayer::storyType() const { return f_._URL ? f_._URL->_type : 1; }

void MainPlayer::setStoryType(int type)
{
    if (f_._URL)
        f_._URL->_type = type;
}

void MainPlayer::mc_button(rt::PointerEvent& e)
{
    auto* button = dynamic_cast<rt::DisplayObject*>(e.currentTarget);
    if (!button || !f_._URL)
        return;
    const auto n = lessonOfName(button->name());
    if (!n)
        return;

    // The list the course-list request has collected so far arrives within this call.
    f_._URL->addEventListener(CustomEvent::SENDFLOWER, this, &MainPlayer::_hand_ulr);
    f_._URL->sendFlower();

    const auto row = courseRowOf(*n);
    if (!row) {
        // The map's course-list call is over and brought no list (it failed, or its answer was
        // not read): the tap asks for it again through the map's re-entry, so that a later tap
        // opens the lesson. A list still on its way, or one without this lesson, leaves the tap
        // doing nothing.
        if (f_._obj.empty() && f_._URL->ended() && f_.Mc_obj && !f_.Mc_obj->empty()) {
            log("lesson " + std::to_string(*n) + ": no course list came; asking for it again");
            main_.shellHalf().init();
        }
        return;
    }

    switch (progressGate(*n, f_.lastRecord_courseId, f_.lastRecord_courseId_Mc, f_.Accesstocourse)) {
    case Gate::Open:
        f_.target_id = row->first;
        f_.Accesstocourse = *n;
        LoadtheVideo(row->second, storyType());
        break;
    case Gate::Reminder: showReminder(); break;
    case Gate::Nothing: break;
    }
}

void MainPlayer::_hand_ulr(CustomEvent& e)
{
    if (const auto* rows = e.data<ContentRows>())
        f_._obj = *rows;
    log("course list: " + std::to_string(f_._obj.size()) + " rows");
}

void MainPlayer::mapOff()
{
    for (int n = 1; n <= layout::kLessons; ++n)
        if (auto button = coursemap::lessonButton(main_, n)) {
            button->setMouseEnabled(false);
            button->setMouseChildren(false);
            button->removeEventListener(rt::PointerEvent::CLICK, static_cast<PlayerHalf*>(this),
                                        &PlayerHalf::mc_button);
        }
    // The shell's move handler falls silent by itself once swiping is off.
    coursemap::setSwiping(*main_.displayStage(), main_.shellHalf(), false);
}

void MainPlayer::LoadtheVideo(const std::string& courseId, int type)
{
    // The map is left only for a request that can be made.
    if (!content::isPlainId(courseId)) {
        log("LoadtheVideo: no plain course id; nothing requested");
        return;
    }
    mapOff();
    _URL_video = std::make_shared<URLRequestExample>(content::storyUrl(main_.settings().serverUrl, courseId, type),
                                                     main_.runtime());
    _URL_video->addEventListener(CustomEvent::SENDCAR, this, &MainPlayer::_hand_ulr_2);
    awaitAnswer(*_URL_video);
}

void MainPlayer::postStory(int type)
{
    const auto id = courseId();
    if (!id)
        return;
    _URL_video = std::make_shared<URLRequestExample>(content::storyUrl(main_.settings().serverUrl, *id, type),
                                                     main_.runtime());
    _URL_video->addEventListener(CustomEvent::SENDCAR, this, &MainPlayer::_hand_ulr_2);
    awaitAnswer(*_URL_video);
}

void MainPlayer::showReminder()
{
    coursemap::setSwiping(*main_.displayStage(), main_.shellHalf(), false);
    auto reminder = rt::childAs<rt::DisplayObjectContainer>(main_, "mc_reminder");
    if (!reminder)
        return;
    reminder->setVisible(true);
    if (auto btn = reminder->getChildByName("btn"))
        btn->addEventListener(rt::PointerEvent::CLICK, this, &MainPlayer::mc_button_mc_reminder);
}

void MainPlayer::mc_button_mc_reminder(rt::PointerEvent&)
{
    if (auto reminder = main_.getChildByName("mc_reminder"))
        reminder->setVisible(false);
    coursemap::setSwiping(*main_.displayStage(), main_.shellHalf(), true);
}

void MainPlayer::onClick_btn1(rt::PointerEvent&) { nextLesson(); }

void MainPlayer::nextLesson()
{
    // 1. After a second game's result the rule has run already; running it again changes nothing.
    f_.lastRecord_courseId_Mc = frontierAfter(f_.Accesstocourse, record::numberOf(f_.lastRecord_courseId),
                                              f_.lastRecord_courseId_Mc);

    // 2. The lesson reset.
    main_.resetLesson();

    // 3. Dialogs, overlay and navigation out of view.
    for (const char* path : {"mc_win", "mc_win.Linkendbounces", "mc_win.Exitpromptbox", "btn_mc_tempo"})
        if (auto object = main_.childByPath(path))
            object->setVisible(false);
    button_false();

    // 4. The step ends; swiping stays off and the map is not touched.
    teardown(Teardown::InLesson);

    // 5, 6. The next lesson opens without the gate. After the last lesson, or when the course list
    //       names no next lesson, the box leads back to the map rather than to a dead screen.
    const auto row = courseRowOf(f_.Accesstocourse + 1);
    if (!row) {
        log("next lesson: no course row for lesson " + std::to_string(f_.Accesstocourse + 1) + "; back to the map");
        removeChild_function();
        main_.shellHalf().init();
        return;
    }
    f_.Accesstocourse += 1;
    f_.target_id = row->first;
    setStoryType(1);
    LoadtheVideo(row->second, 1);
}
