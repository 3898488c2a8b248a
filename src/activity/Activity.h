#pragma once
// What the lesson player knows of the object that drives one step's package: a tracer, a review,
// a game, or the recognition panel. The item router makes it and calls its init; the player
// listens for its "write" report (tracers: the text "完成"; games: a one-element
// std::vector<GameResult>) and calls remFunction() at every teardown.
//
// An activity only drives the named children of the package root it was given; it is never put
// on the screen, except the recognition panel, which brings art of its own (panel()).

#include "runtime/base/Event.h"
#include "runtime/scene/DisplayObject.h"

class Activity : public rt::EventDispatcher {
public:
    ~Activity() override = default;

    // Stops the activity's sounds, timers and listeners. Called at every teardown, also long
    // after its step and after its package was unloaded; a second call changes nothing.
    virtual void remFunction() {}

    // The display the step shows below its package (the recognition panel); empty otherwise.
    virtual rt::DisplayObjectPtr panel() const { return nullptr; }
};
