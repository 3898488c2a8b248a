/*
 * Takes a tap on a lesson button through to a story request, and clears the lesson away again
 * afterwards. The tap refreshes the course rows, finds the row for the tapped number and asks the
 * progress gate, which leads to a request, a reminder or nothing. Both the request and the
 * reminder switch map swiping off; closing the reminder or leaving the lesson switches it back on.
 * The state they share sits in the fields of Main, above all the rows, the opened lesson and the
 * local frontier.
 */
#include "player/MainPlayer.h"

#include "player/URLRequestExample.h"
#include "runtime/Clip.h"
#include "runtime/Input.h"
#include "runtime/Runtime.h"
#include "shell/CourseMapControls.h"
#include "shell/CustomEvent.h"
#include "shell/Girl.h"
#include "shell/Main.h"
#include "shell/RecordText.h"
#include "shell/ScreenLayout.h"

#include <charconv>

MainPlayer::MainPlayer(Main& main) : main_(main) {}

MainPlayer::~MainPlayer() = default;

std::optional<int> MainPlayer::lessonOfName(const std::string& name)
{
    // This also keeps substr from throwing on an empty name, since position 1 would lie past its
    // end.
    if (name.size() < 2)
        return std::nullopt;
    const std::string digits = name.substr(1, 2);
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The whole piece must be numeric: "a7x" yields "7x", where parsing stops at the x, so there
    // is no lesson number.
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return n;
}

MainPlayer::Gate MainPlayer::progressGate(int n, std::optional<double> r, std::optional<int> f, int p)
{
    if (n == 1)
        return Gate::Open;
    if (record::equals(r, 25))
        return Gate::Open;
    // With r 3, f 5 and p 4, lesson 5 opens and lesson 6 brings the reminder. With p 6 this test
    // fails and the record alone decides, so lesson 5 brings the reminder too.
    if (f && *f < 25 && record::lessThan(r, *f) && p <= *f)
        return n <= *f ? Gate::Open : Gate::Reminder;
    if (record::lessThan(r, 25))
        return record::greaterEq(r, n) ? Gate::Open : Gate::Reminder;
    // A record above 25, such as 30, ends here for every lesson but the first.
    return Gate::Nothing;
}

void MainPlayer::mc_button(rt::PointerEvent& e)
{
    auto* button = dynamic_cast<rt::DisplayObject*>(e.currentTarget);
    if (!button)
        return;
    const auto n = lessonOfName(button->name());
    MainFields& f = main_.fields();
    if (!n || !f._URL)
        return;

    // The listener has to be in place before sendFlower(), because the search below reads the rows
    // that _hand_ulr stores.
    f._URL->addEventListener(CustomEvent::SENDFLOWER, this, &MainPlayer::_hand_ulr);
    f._URL->sendFlower();

    // The first course row whose name, with everything but its digits taken out, is the number.
    const std::string wanted = std::to_string(*n);
    std::optional<std::size_t> index;
    std::string courseId;
    for (std::size_t i = 0; i < f._obj.size() && !index; ++i) {
        const auto* row = std::get_if<CourseRow>(&f._obj[i]);
        if (!row)
            continue;
        std::string digits;
        for (char c : record::jsonToText(row->name))
            if (c >= '0' && c <= '9')
                digits += c;
        // The comparison is between texts, so a row whose digits are "07" does not match lesson 7.
        if (digits == wanted) {
            index = i;
            courseId = record::jsonToText(row->id);
        }
    }
    // Leaving before the gate keeps target_id and Accesstocourse as the last opened lesson set
    // them.
    if (!index)
        return;

    switch (progressGate(*n, record::numberOf(f.lastRecord_courseId), f.lastRecord_courseId_Mc, f.Accesstocourse)) {
    case Gate::Open:
        f.target_id = static_cast<int>(*index);
        // The next tap's gate receives this number as p.
        f.Accesstocourse = *n;
        LoadtheVideo(courseId, f._URL->_type);
        break;
    case Gate::Reminder:
        showReminder();
        break;
    case Gate::Nothing:
        break;
    }
}

void MainPlayer::_hand_ulr(CustomEvent& e)
{
    // A payload of another type leaves the earlier rows in place.
    if (const auto* rows = e.data<ContentRows>())
        main_.fields()._obj = *rows;
    if (main_.fields()._girl)
        main_.fields()._girl->replay("course list: " + std::to_string(main_.fields()._obj.size()) + " rows");
}

void MainPlayer::LoadtheVideo(const std::string& courseId, int storyType)
{
    for (int n = 1; n <= layout::kLessons; ++n)
        if (auto button = coursemap::lessonButton(main_, n)) {
            button->setMouseEnabled(false);
            button->setMouseChildren(false);
            // The handler is named through PlayerHalf, the interface the shell calls, because a
            // removal must match the registration.
            button->removeEventListener(rt::PointerEvent::CLICK, static_cast<PlayerHalf*>(this), &PlayerHalf::mc_button);
        }
    coursemap::setSwiping(*main_.displayStage(), main_.shellHalf(), false);
    // Course id 40 with story type 1 gives a path ending in /list/40/1.
    _URL_video = std::make_shared<URLRequestExample>(
        main_.settings().serverUrl + "/api/system/story/list/" + courseId + "/" + std::to_string(storyType),
        &main_.runtime());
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

void MainPlayer::button_false()
{
    for (const char* name : {"btn_return", "btn_continue"})
        if (auto button = main_.getChildByName(name))
            button->setVisible(false);
}

void MainPlayer::removeChild_function()
{
    MainFields& f = main_.fields();
    if (auto overlay = main_.getChildByName("btn_mc_tempo"))
        overlay->setVisible(false);
    f.obj_mc.reset();
    // The object may already be off the screen, so it is detached only if it still has a parent,
    // and the reference is dropped either way.
    if (f.obj_DisplayObject) {
        if (auto parent = f.obj_DisplayObject->parent())
            parent->removeChild(f.obj_DisplayObject);
        f.obj_DisplayObject.reset();
    }
    // A story answer that comes after the lesson was left is not acted on.
    _URL_video.reset();

    coursemap::setSwiping(*main_.displayStage(), main_.shellHalf(), true);

    // The local frontier, lit as the map's highlight lights it; unset or 25 lights nothing.
    coursemap::makeAllPlain(main_);
    const auto frontier = f.lastRecord_courseId_Mc;
    if (frontier && *frontier >= 1 && *frontier <= layout::kLessons) {
        if (auto button = coursemap::lessonButton(main_, *frontier))
            coursemap::makeLit(*button);
        // The page is stored first, then the shell is handed that same value.
        f.mc_x_mouseX = layout::pageOf(*frontier);
        main_.shellHalf().lastRecord_courseId_button(f.mc_x_mouseX);
    }
}
