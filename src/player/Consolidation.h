#pragma once
// The letter review: one engine for the fifteen reviews of lessons 1 to 15, each a row of
// ConsolidationRows. After an opening sound it shows the lesson's items one at a time on a fixed
// beat and speaks each with its voice (a listening pass); the first pass ends with `Sound_two`.
// From then on `btn_recur` starts another listening pass and `btn_read` a reading pass, where
// each item comes with the beat sound `rightS_ding` for the child to read aloud, closed by
// `Sound_three`.
//
// All review sounds go through one channel, `soundCL`: starting one stops the one playing, so a
// sound longer than a beat is cut off by the next beat. At most one beat timer runs. The review
// reports nothing. remFunction() stops it for good: the timer is owner-bound and cancelled, the
// channel stopped (a stopped sound reports no end), the root held weakly, and the buttons no
// longer answer, so nothing of a torn-down review acts.

#include "activity/Activity.h"
#include "player/ConsolidationRows.h"
#include "runtime/scene/Sound.h"
#include "runtime/scene/Timer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {
class Library;
class Runtime;
struct PointerEvent;
} // namespace rt

class Consolidation : public Activity {
public:
    // Creates the row's sounds from the library; nothing plays and no timer runs until init.
    // Its beat and voices run on runtime; the voices come from library.
    Consolidation(const ConsolidationRow& row, rt::Runtime& runtime, const rt::Library& library);
    ~Consolidation() override;

    // Shows item 1 and hides the others. The first call plays the opening sound, whose end starts
    // the first pass; a later call (from the buttons) starts a pass at once.
    void init(const rt::DisplayObjectPtr& root);
    void remFunction() override;

    // Handlers.
    void onComplete(rt::Event& e);    // end of Sound_one
    void myRepeatingFunction();       // one beat
    void onCompletetwo(rt::Event& e); // end of Sound_two

    rt::SoundChannelPtr soundCL; // the channel of the sound the review plays now

    // What tests read.
    const ConsolidationRow& row() const { return row_; }
    std::uint32_t counter() const { return counter_; }
    bool passRunning() const { return intervalId.active(); }
    bool buttonsAnswer() const { return SoundBoolean && !stopped_; }

private:
    void onClick(rt::PointerEvent& e);      // btn_recur: a listening pass
    void onClick_read(rt::PointerEvent& e); // btn_read: a reading pass
    void startPass();
    void visible_false() const;
    void showItem(int k) const;
    void showText(std::uint32_t k) const;
    // Voice k of 1 to N; outside that range nothing plays.
    void onClick_play(int k);
    // Stops the sound playing and plays this one in its place.
    void play(const std::shared_ptr<const rt::SoundAsset>& sound);
    void stopSound();
    void stopBeat();
    rt::DisplayObjectPtr child(const std::string& name) const;

    const ConsolidationRow row_;
    std::weak_ptr<rt::DisplayObject> _mc;

    const std::int32_t Shu_number;
    const double intervalDuration;
    std::uint32_t counter_ = 0;
    std::uint32_t stopCount;
    rt::TimerHandle intervalId;
    bool solidify_boo = false; // false listening, true reading; only the buttons change it
    bool Soundread = false;    // the mode the latest beat ran in
    bool comein = false;       // the opening has ended and the first pass has begun
    bool SoundBoolean = false; // Sound_two has ended: the buttons answer
    bool stopped_ = false;     // remFunction has run

    std::vector<std::shared_ptr<const rt::SoundAsset>> voices_; // solidifyrightS_1 to _N
    std::shared_ptr<const rt::SoundAsset> solidify_ding;
    std::shared_ptr<const rt::SoundAsset> Soundone;
    std::shared_ptr<const rt::SoundAsset> Soundtwo;
    std::shared_ptr<const rt::SoundAsset> Soundthree;
    rt::Runtime& runtime_;
};

// The registry's factory of a review row: made and started on the site's root.
std::shared_ptr<Activity> makeConsolidation(const ConsolidationRow& row, const rt::DisplayObjectPtr& root,
                                            rt::Runtime& runtime, const rt::Library& library);
