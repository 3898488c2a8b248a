#pragma once
// The item router's tables: which activity drives a freshly shown package, by lesson, step and
// item. makeActivity() is the one place that binds them; the lesson player's dispatch
// (MainPlayer::_hand_SWF) calls it once per package, after the package is on the screen, and
// then attaches its "write" handlers and keeps the object for the teardown.
//
// The tables are still empty: every step shows its package without an activity until the
// tracers, reviews, games and the recognition panel are added here.

#include "runtime/DisplayObject.h"

#include <functional>
#include <memory>

class Activity;
struct MainFields;

enum class ActivityKind {
    Recognition, // the letter package, with the recognition panel
    Tracer,      // one writing item
    Review,      // the letter review
    Game,        // game 1 or game 2
};

// Everything the router needs to lay a package out and start its activity. An activity outlives
// its package (it stays in its field until the same lesson and item make a new one), so it keeps
// the root only weakly.
struct ActivitySite {
    ActivityKind kind = ActivityKind::Recognition;
    int lesson = 0; // 1 to 24
    int item = 0;   // tracer: the writing item from 1; game: 1 or 2; otherwise 0
    rt::DisplayObjectPtr root;          // the root of the loaded package, already on the screen
    const MainFields* fields = nullptr; // the screen model (deviceSize, appScale, the mode flags)
};

// Lays the package out for its step and makes and starts (init) the activity that drives it;
// empty when no table names one. Never reports during the call.
std::shared_ptr<Activity> makeActivity(const ActivitySite& site);

using ActivityFactory = std::function<std::shared_ptr<Activity>(const ActivitySite&)>;
