#pragma once
// A child playing the course in the app, deciding only from what it sees and hears: it signs in
// as a guest, opens a lesson on the map, lets stories play, taps the recognition tiles, traces
// each writing board stroke by stroke over its checkpoints, lets the review play and reads
// along, plays each game (taps the tile the prompt names, drags the right tile onto the right
// box or slot), goes on at each stars panel and, at the lesson-end box, takes the next lesson or
// goes back to the map. It can be told to slip: wrong taps or drops in a game, a stroke started
// over. What it could not do is kept in problems().

#include "ChildSenses.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace scenario {

// The kinds of step the child recognises on the screen.
enum class Seen { Nothing, Story, Recognition, Writing, Review, Game, Stars, LessonEnd, Map };
const char* seenName(Seen s);

struct Slips {
    // (lesson, game) -> wrong actions before the first right one (taps, or drops onto the
    // wrong box or slot).
    std::map<std::pair<int, int>, int> wrongActions;
    // (lesson, writing item): the first stroke is started over once, by straying onto the turn
    // zone halfway along it.
    std::set<std::pair<int, int>> strayStrokes;
};

struct TilesSeen {
    int lesson = 0;
    int shown = 0; // recognition tiles on the panel
    int lit = 0;   // of them, lit when tapped
};

struct StarsSeen {
    int lesson = 0;
    int game = 0;
    int stars = 0;
};

class ScriptedChild {
public:
    ScriptedChild(app::AppHost& host, Slips slips = {});

    ChildSenses& senses() { return senses_; }
    const std::vector<std::string>& problems() const { return problems_; }
    const std::vector<StarsSeen>& stars() const { return stars_; }
    const std::vector<TilesSeen>& recognition() const { return recognition_; }
    int lesson() const { return lesson_; }
    // Strokes that the app started over after the child strayed (the markers came back).
    int strokesStartedOver() const { return strokesStartedOver_; }
    // Called with what is seen whenever the child looks at the screen before it acts: at every
    // step it plays, at each round of a game before its tap or drag, at the map and the
    // lesson-end box before it taps there.
    void setLookout(std::function<void(Seen)> lookout) { lookout_ = std::move(lookout); }

    // Taps the guest button and waits for the map.
    bool signInAsGuest();
    // Pages the map to the lesson's button and taps it.
    bool openLesson(int lesson);

    // What is on the screen now.
    Seen look() const;
    // Plays on until `stop` holds for what is seen (checked before each action) or the lesson-end
    // box shows; returns what was seen last. Runs at most `limitMs` of virtual time.
    Seen playUntil(const std::function<bool(Seen)>& stop, double limitMs = 20 * 60 * 1000);
    // Plays the open lesson to its lesson-end box.
    bool playLesson()
    {
        return playUntil([](Seen) { return false; }) == Seen::LessonEnd;
    }
    // At the lesson-end box: the next lesson, or back to the map.
    bool takeNextLesson();
    bool backToMapAtEnd();
    // Mid-lesson: the return button, then "back to the map" in the exit prompt.
    bool leaveLesson();

private:
    void problem(const std::string& what);
    void act(Seen s);
    void pressContinue();
    void goOnAtStars();
    void tapRecognitionTiles();
    void traceBoard();
    void playReview();
    void playGame();
    void playFindTheLetter(const std::shared_ptr<rt::DisplayObjectContainer>& board, int game);
    void playDragGame(const std::shared_ptr<rt::DisplayObjectContainer>& board, int game, bool tones);
    // Waits for a voice that starts at or after `since` to play to its end, or for the stars
    // panel; returns its name, empty when the stars came first or nothing was heard in time.
    std::string awaitPrompt(double since);
    bool tapIfShown(const std::string& path);
    void lookout(Seen s)
    {
        if (lookout_)
            lookout_(s);
    }

    ChildSenses senses_;
    Slips slips_;
    int lesson_ = 0;
    int gamesPlayed_ = 0; // in the open lesson
    int writingItem_ = 0; // in the open lesson
    int strokesStartedOver_ = 0;
    std::vector<std::weak_ptr<rt::DisplayObject>> done_; // boards already played through
    std::vector<std::string> problems_;
    std::vector<StarsSeen> stars_;
    std::vector<TilesSeen> recognition_;
    std::function<void(Seen)> lookout_;
};

} // namespace scenario
