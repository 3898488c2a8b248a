#pragma once
// FindLetterGame: the find-the-letter game engine, one object per game step.
//
// A spoken prompt names target R; the board shows target tile `btn_R` in a random one of five
// slots and four labelled slot tiles (`a1` to `a5`) in the others; the child taps until it finds
// the target. A wrong tap greys that tile for the rest of the round; a found target fades out in
// 0.5 s where it stands and the next round follows. K rounds make a pass; the second pass plays
// the same targets on fresh boards without the intro. When the right-answer sound of the last
// target of pass 2 ends, the game reports one GameResult with "write" (CustomEvent) on itself.
//
// The engine is bound to one row (FindLetterGameDef) and one presentation; makeLetterGame()
// (LetterGameTable.h) makes the game of a row by its class name. It keeps the package root only
// weakly: a torn-down or released package is never touched again. After remFunction() nothing of
// the game acts: no sound end, fade end, frame watcher or tap changes anything or reports.
//
// Sound model: `soundCL` is the current sound. Every start except the replay button's stops it
// first; the replay starts its prompt as the new current sound over whatever plays, and the sound
// it displaced still completes. All randomness comes from the runtime's rt::Random.

#include "activity/Activity.h"
#include "activity/GameResult.h"
#include "games/FindLetterGameDef.h"
#include "runtime/scene/Input.h"
#include "runtime/scene/Sound.h"
#include "runtime/scene/Tween.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Clip;
class Runtime;
} // namespace rt

class FindLetterGame : public Activity {
public:
    // The game of one row on a runtime (sounds, tweens, the random source); makes its
    // presentation. Plays nothing and touches no clip.
    FindLetterGame(FindLetterGameDef def, rt::Runtime& runtime);
    ~FindLetterGame() override;

    // Pass set-up: the lesson player calls it once with the package root, the device width and
    // height in pixels and appScale; the game calls it again itself at the pass change.
    void init(const rt::DisplayObjectPtr& root, double width, double height, double scale);
    // Rewinds the three figures, stops the current sound, cancels the fade and drops every frame
    // watcher; from then on the game does nothing. Any number of calls, at any moment.
    void remFunction() override;

    // --- handlers the platform calls --------------------------------------------------------
    void onComplete(rt::Event& e);               // the intro has ended
    void onComplete_Sound(rt::Event& e);         // a prompt has ended: taps may pass the gate
    void onComplete_g2S(rt::Event& e);           // the right-answer sound has ended
    void onComplete_g3S(rt::Event& e);           // the wrong-answer sound has ended
    void onFinishTween(int n, int number);       // the fade of `btn_<number>` has ended; n: the next round
    void onClick_btn(rt::PointerEvent& e);       // a target tile was tapped
    void onClick(rt::PointerEvent& e);           // a slot tile was tapped
    void onClick_btn_Sound(rt::PointerEvent& e); // the replay button
    void onframe_btn_state_2(rt::Event& e);      // plays a watched clip once and holds its last frame

    // --- where the game stands (tests and the debug log) ----------------------------------------
    const FindLetterGameDef& def() const { return def_; }
    int round() const { return right_int; }
    int pass() const { return win_int; }
    int tapsCounted() const { return star_number; }
    bool acceptsTaps() const { return !tornDown_ && !obj_boo && _Sound; }
    bool tornDown() const { return tornDown_; }
    bool reported() const { return !Choose.empty(); }
    // The slot (0 to 4) of this round's target; -1 before the first board.
    int targetSlot() const { return targetSlot_; }
    // The current sound's channel (an idle channel before the first sound).
    const rt::SoundChannelPtr& currentSound() const { return soundCL; }

    // --- for presentations ------------------------------------------------------------------------
    // The package root, or empty once it is released.
    std::shared_ptr<rt::DisplayObjectContainer> root() const;
    // A clip of the package by dotted path ("btn_state_1.a3"), or empty.
    std::shared_ptr<rt::Clip> clip(const std::string& path) const;
    // The tile laid out on a slot (0 to 4) in this round, or empty.
    std::shared_ptr<rt::Clip> slotTile(int slot) const;
    // Design units to device pixels, with the width and height given to init.
    double mapX(double designX) const;
    double mapY(double designY) const;
    double appScale() const { return _size; }
    // Watches clip with the engine's watcher: it stops at its last frame and is no longer watched.
    void holdAtLastFrame(const std::shared_ptr<rt::Clip>& clip);
    // Calls onFrame at every frame tick of clip until it returns true. One watcher per clip and
    // tag; every watcher is dropped by remFunction().
    void watchFrames(const std::shared_ptr<rt::Clip>& clip, const std::string& tag,
                     std::function<bool(rt::Clip&)> onFrame);
    // Go to frame 1 and play.
    static void restart(rt::Clip& clip);
    // Pointer on or off for the clip and everything inside it.
    static void setPointer(rt::DisplayObject& object, bool on);

private:
    void init_Arr();
    void zqSTime_fun(int k);
    void randomArray();
    int randRange(int min, int max);

    void startSound(const std::string& name, void (FindLetterGame::*done)(rt::Event&));
    void stopChannel();
    void rewindFeedback();
    void writeRoundNumber(int n);
    void startFade();
    void report();
    std::shared_ptr<rt::Clip> target(int k) const;
    std::shared_ptr<rt::Clip> tile(int i) const;
    int targetNumberOf(const rt::EventDispatcher* tapped) const;
    int slotOf(const rt::EventDispatcher* tapped) const;
    void rememberWatched(const std::shared_ptr<rt::Clip>& clip, const std::string& tag);

    FindLetterGameDef def_;
    std::unique_ptr<LetterGamePresentation> presentation_;

    // The fields of the game, as the lesson's code names them.
    std::weak_ptr<rt::DisplayObjectContainer> _mc; // the package root
    double _width = 1334;
    double _height = 750;
    double _size = 1;                          // appScale
    std::vector<std::weak_ptr<rt::Clip>> Arry; // the slot tiles in slot order
    int right_int = 0;                         // the round R, 1 to K; K + 1 after a pass's last target
    int win_int = 1;                           // the pass
    int star_number = 0;                       // accepted taps, right and wrong, of both passes
    bool _Sound = false;                       // the round's prompt has been heard
    bool obj_boo = false;                      // a right or wrong feedback runs
    std::weak_ptr<rt::Clip> obj;               // the target found last, the one that fades
    rt::SoundChannelPtr soundCL;               // the current sound
    std::vector<GameResult> Choose;            // the one result; the payload of "write"

    int targetSlot_ = -1;
    rt::TweenHandle fade_;
    bool tornDown_ = false;
    bool usable_ = true; // false for a row that fails checkLetterGameDef(): the game stays inert
    struct Watched {
        std::weak_ptr<rt::Clip> clip;
        std::string tag; // empty: the engine's onframe_btn_state_2
    };
    std::vector<Watched> watched_;
    rt::Runtime& runtime_;
};
