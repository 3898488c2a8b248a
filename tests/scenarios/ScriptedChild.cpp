/*
 * Plays the app in a loop: look classifies the screen, playUntil decides whether to stop, the
 * lookout is told, and act passes control to the routine for what was seen. The lesson number, the
 * game and writing counts and the list of finished boards are shared by these routines, and
 * openLesson and takeNextLesson reset them for a new lesson. Signing in comes first, then opening
 * a lesson from the map; takeNextLesson and backToMapAtEnd do nothing unless the lesson-end box is
 * showing.
 */
#include "ScriptedChild.h"

#include "runtime/scene/Clip.h"

#include <algorithm>

namespace scenario {

const char* seenName(Seen s)
{
    switch (s) {
    case Seen::Nothing: return "nothing";
    case Seen::Story: return "story";
    case Seen::Recognition: return "recognition";
    case Seen::Writing: return "writing";
    case Seen::Review: return "review";
    case Seen::Game: return "game";
    case Seen::Stars: return "stars";
    case Seen::LessonEnd: return "lesson end";
    case Seen::Map: return "map";
    }
    return "?";
}

ScriptedChild::ScriptedChild(app::AppHost& host, Slips slips) : senses_(host), slips_(std::move(slips)) {}

void ScriptedChild::problem(const std::string& what)
{
    problems_.push_back("lesson " + std::to_string(lesson_) + " at " +
                        std::to_string(static_cast<long long>(senses_.now())) + " ms: " + what);
}

// True means only that the tap was sent. Whether it had an effect is for the caller to find out,
// mostly by waiting for the next screen.
bool ScriptedChild::tapIfShown(const std::string& path)
{
    auto o = senses_.find(path);
    if (!o || !ChildSenses::shown(*o)) {
        problem(path + " is not shown");
        return false;
    }
    senses_.tap(*o);
    return true;
}

bool ScriptedChild::signInAsGuest()
{
    // Running out of time here returns false without an entry in problems_, unlike a failed
    // tapIfShown.
    if (!senses_.waitFor([&] { return senses_.shown("btn_register.btn_tourist"); }, 5000))
        return false;
    if (!tapIfShown("btn_register.btn_tourist"))
        return false;
    // The cover opens and the lesson buttons take taps.
    senses_.wait(3000);
    return look() == Seen::Map;
}

bool ScriptedChild::openLesson(int lesson)
{
    const std::string name = "a" + std::to_string(lesson);
    const double width = senses_.host().screenWidth();
    for (int swipes = 0; swipes < 6; ++swipes) {
        auto button = senses_.find(name);
        if (!button)
            break;
        // A button on another page still has a position, and its x tells which way to swipe. At x
        // 1500 on a screen 1000 wide, the finger goes from 800 to 200 in five moves of 120.
        const rt::Point at = ChildSenses::middleOf(*button);
        if (at.x >= 0 && at.x < width) {
            // The lookout runs before lesson_ changes, so a callback that asks for the lesson here
            // still gets the previous one.
            lookout(Seen::Map);
            lesson_ = lesson;
            gamesPlayed_ = 0;
            writingItem_ = 0;
            done_.clear();
            senses_.tap(at);
            return senses_.waitFor([&] { return senses_.shown("btn_return"); }, 2000);
        }
        // A swipe of the finger across the map, then the page move.
        const double y = senses_.host().screenHeight() * 0.5;
        const double from = at.x < 0 ? width * 0.2 : width * 0.8, to = at.x < 0 ? width * 0.8 : width * 0.2;
        senses_.press({from, y});
        for (int i = 1; i <= 5; ++i) {
            // One frame passes before each move, so the app sees a finger travelling, not a single
            // jump.
            senses_.wait(1000.0 / senses_.runtime().frameRate());
            senses_.move({from + (to - from) * i / 5, y});
        }
        senses_.release({to, y});
        senses_.wait(1100);
    }
    problem("no way to " + name + " on the map");
    return false;
}

Seen ScriptedChild::look() const
{
    // The first match wins, so the order matters: a box in mc_win counts before any story or board
    // that is still present with it.
    if (senses_.shown("mc_win.Linkendbounces"))
        return Seen::LessonEnd;
    if (senses_.shown("mc_win.mc"))
        return Seen::Stars;
    if (senses_.storyShown())
        return Seen::Story;
    if (senses_.recognitionPanel())
        return Seen::Recognition;
    if (auto board = senses_.board()) {
        // A destroyed board locks to null and so never equals the live one; comparing stored raw
        // addresses could mistake a new board for a finished one.
        const bool done = std::any_of(done_.begin(), done_.end(),
                                      [&](const auto& d) { return d.lock().get() == board.get(); });
        if (!done) {
            if (board->getChildByName("btn_state_0"))
                return Seen::Game;
            if (board->getChildByName("mc_strokes"))
                return Seen::Writing;
            if (board->getChildByName("btn_read"))
                return Seen::Review;
        }
    }
    // The map at rest: its lesson buttons take taps again.
    auto first = senses_.find("a1");
    // An enabled "a1" is not enough: the return button, the sign-in panel and mc_win must all be
    // gone before this counts as the map.
    if (first && first->mouseEnabled() && !senses_.shown("btn_return") && !senses_.shown("btn_register") &&
        !senses_.shown("mc_win"))
        return Seen::Map;
    return Seen::Nothing;
}

Seen ScriptedChild::playUntil(const std::function<bool(Seen)>& stop, double limitMs)
{
    // The limit is checked between actions only, so an action begun just before it may run past
    // it.
    const double until = senses_.now() + limitMs;
    Seen s = look();
    while (senses_.now() < until) {
        s = look();
        // The map ends the play as well, whatever stop says; playLesson then answers false,
        // because it accepts only the lesson-end box.
        if (s == Seen::LessonEnd || s == Seen::Map || stop(s))
            return s;
        lookout(s);
        act(s);
    }
    problem(std::string("still at ") + seenName(s) + " after " + std::to_string(limitMs) + " ms");
    return s;
}

void ScriptedChild::act(Seen s)
{
    switch (s) {
    case Seen::Story:
    case Seen::Nothing:
    case Seen::Map:
    // Waiting moves the virtual clock on. Without it, playUntil would see the same screen at the
    // same time for ever and never reach its limit.
    case Seen::LessonEnd: senses_.wait(100); break;
    case Seen::Recognition: tapRecognitionTiles(); break;
    case Seen::Writing: traceBoard(); break;
    case Seen::Review: playReview(); break;
    case Seen::Game: playGame(); break;
    case Seen::Stars: goOnAtStars(); break;
    }
}

void ScriptedChild::pressContinue()
{
    // A missing button is recorded as a problem, but the wait still follows, so time advances and
    // playUntil can run out.
    tapIfShown("btn_continue");
    senses_.wait(50);
}

void ScriptedChild::goOnAtStars()
{
    int shown = 0;
    // The stars are counted before the tap, while the panel is still on the screen.
    for (const char* star : {"mc_win.mc.a1", "mc_win.mc.a2", "mc_win.mc.a3"})
        shown += senses_.shown(star) ? 1 : 0;
    stars_.push_back({lesson_, gamesPlayed_, shown});
    tapIfShown("mc_win.mc.btn");
    senses_.wait(50);
}

bool ScriptedChild::takeNextLesson()
{
    if (look() != Seen::LessonEnd)
        return false;
    lookout(Seen::LessonEnd);
    if (!tapIfShown("mc_win.Linkendbounces.btn1"))
        return false;
    // lesson_ moves on only once the tap was sent. The result below says that the box has gone
    // within a second, not that the next lesson's first step is showing.
    ++lesson_;
    gamesPlayed_ = 0;
    writingItem_ = 0;
    done_.clear();
    return senses_.waitFor([&] { return look() != Seen::LessonEnd; }, 1000);
}

bool ScriptedChild::backToMapAtEnd()
{
    if (look() != Seen::LessonEnd)
        return false;
    lookout(Seen::LessonEnd);
    if (!tapIfShown("mc_win.Linkendbounces.btn2"))
        return false;
    done_.clear();
    senses_.wait(1100); // the map's page move
    return look() == Seen::Map;
}

bool ScriptedChild::leaveLesson()
{
    if (!tapIfShown("btn_return"))
        return false;
    if (!senses_.waitFor([&] { return senses_.shown("mc_win.Exitpromptbox"); }, 1000)) {
        problem("the exit prompt does not show");
        return false;
    }
    // The result of this tap is not used; a failed one is noted in problems_, and the look at the
    // end decides whether the map was reached.
    tapIfShown("mc_win.Exitpromptbox.btn2");
    done_.clear();
    senses_.wait(1100);
    return look() == Seen::Map;
}

} // namespace scenario
