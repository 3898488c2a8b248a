/*
 * Drives a timed review as a small state machine of sound ends, timer beats and button clicks.
 * Each pass goes through startPass, which handles item 1 itself, and then myRepeatingFunction,
 * which handles every later beat and decides when the pass ends. The end of the opening sound
 * leads into the first pass, and the end of that pass's closing sound attaches the buttons, whose
 * handlers re-enter through init. The flags solidify_boo, comein and SoundBoolean carry the mode
 * and progress between these callbacks, and stopped_ turns the callbacks into no-ops after
 * removal.
 */
#include "player/Consolidation.h"

#include "runtime/base/Trace.h"
#include "runtime/package/Library.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Input.h"
#include "runtime/scene/Runtime.h"

namespace {

// A sound the library lacks plays as silence that ends at once, so a package without one of its
// sounds still walks through its passes instead of waiting for an end that never comes.
std::shared_ptr<const rt::SoundAsset> soundNamed(const rt::Library& library, const std::string& name)
{
    if (auto sound = library.sound(name))
        return sound;
    rt::trace("review: no sound \"" + name + "\"; it plays as silence");
    return std::make_shared<rt::SoundAsset>(rt::SoundAsset{name, 0, nullptr});
}

} // namespace

Consolidation::Consolidation(const ConsolidationRow& row, rt::Runtime& runtime, const rt::Library& library)
    : row_(row),
      Shu_number(row.items),
      intervalDuration(row.beatMs),
      stopCount(static_cast<std::uint32_t>(row.items)),
      runtime_(runtime)
{
    // A missing voice still takes its slot as silence, so voices_[k - 1] stays the voice of item
    // k.
    for (const auto& voice : row_.voices)
        voices_.push_back(soundNamed(library, voice));
    solidify_ding = soundNamed(library, kSoundDing);
    Soundone = soundNamed(library, kSoundOne);
    Soundtwo = soundNamed(library, kSoundTwo);
    Soundthree = soundNamed(library, kSoundThree);
    soundCL = std::make_shared<rt::SoundChannel>(0, std::string()); // idle until the first sound
}

Consolidation::~Consolidation() { intervalId.cancel(); }

// Null when the root is gone, is no container or has no such child; callers test the result, so a
// package lacking a clip just skips that step.
rt::DisplayObjectPtr Consolidation::child(const std::string& name) const
{
    auto root = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(_mc.lock());
    return root ? root->getChildByName(name) : nullptr;
}

void Consolidation::init(const rt::DisplayObjectPtr& root)
{
    if (stopped_)
        return;
    _mc = root;
    showItem(1);
    if (!comein) {
        play(Soundone);
        // The listener must follow play, which replaces soundCL; added earlier, it would sit on
        // the previous channel and the first pass would never start.
        soundCL->addEventListener(rt::Event::SOUND_COMPLETE, this, &Consolidation::onComplete);
        return;
    }
    startPass();
}

void Consolidation::onComplete(rt::Event&)
{
    if (stopped_)
        return;
    startPass();
    comein = true;
}

void Consolidation::startPass()
{
    stopBeat(); // one beat timer at most
    intervalId = runtime_.setInterval(intervalDuration, rt::whileAlive(*this, [this] { myRepeatingFunction(); }));
    // The timer first fires a full interval from now, so beat 1 is done here and
    // myRepeatingFunction counts on from 2.
    counter_ = 1;
    showText(1);
    if (solidify_boo)
        play(solidify_ding);
    else
        onClick_play(1);
}

void Consolidation::myRepeatingFunction()
{
    if (stopped_)
        return;
    const auto n = static_cast<std::uint32_t>(Shu_number);
    ++counter_;
    if (counter_ <= n)
        showText(counter_);
    visible_false();
    if (solidify_boo) {
        stopSound();
        // Beat n + 1 of a reading pass gets no ding, because the closing sound starts further down
        // in the same call.
        if (counter_ <= n)
            play(solidify_ding);
        Soundread = true;
    } else {
        stopSound();
        onClick_play(static_cast<int>(counter_)); // beyond N nothing plays
        Soundread = false;
    }
    // Every item was hidden above, so showing one is enough. Item 1 needs no case here, since init
    // has already shown it.
    if (counter_ >= 2 && counter_ <= n)
        if (auto item = child(row_.clips[counter_ - 1]))
            item->setVisible(true);
    // The first pass and every reading pass end one beat after the last item, to cut its sound
    // with their closing one; a later listening pass ends on the last item and lets its voice
    // play out.
    stopCount = SoundBoolean ? n : n + 1;
    // With 3 items and a 2000 ms beat, a first or reading pass ends at counter 4, 6000 ms after
    // its start; a later listening pass ends at counter 3, after 4000 ms.
    if (Soundread)
        stopCount = n + 1;
    rt::trace("review " + row_.name + ": beat " + std::to_string(counter_));
    if (counter_ < stopCount)
        return;

    // On beat n + 1 all items have just been hidden, so this brings the last one back to stay on
    // screen between passes.
    showItem(static_cast<int>(n));
    if (!SoundBoolean) {
        play(Soundtwo);
        soundCL->addEventListener(rt::Event::SOUND_COMPLETE, this, &Consolidation::onCompletetwo);
    }
    if (Soundread)
        play(Soundthree);
    stopBeat();
    rt::trace("review " + row_.name + ": pass ended");
}

void Consolidation::onCompletetwo(rt::Event&)
{
    if (stopped_)
        return;
    // Sound_two plays only while this flag is false, so this handler does not run again and the
    // buttons get their listeners once.
    SoundBoolean = true;
    // Added once, for the life of the package.
    if (auto recur = child("btn_recur"))
        recur->addEventListener(rt::PointerEvent::CLICK, this, &Consolidation::onClick);
    if (auto read = child("btn_read"))
        read->addEventListener(rt::PointerEvent::CLICK, this, &Consolidation::onClick_read);
}

void Consolidation::onClick(rt::PointerEvent&)
{
    if (stopped_)
        return;
    stopSound();
    stopBeat();
    counter_ = 1;
    solidify_boo = false;
    // comein is already true by the time a button answers, so init skips the opening and goes
    // straight to startPass.
    init(_mc.lock());
}

void Consolidation::onClick_read(rt::PointerEvent&)
{
    if (stopped_)
        return;
    // Must be set before init, because startPass reads it to choose between the ding and the first
    // voice.
    solidify_boo = true;
    stopSound();
    stopBeat();
    counter_ = 1;
    visible_false();
    init(_mc.lock());
}

void Consolidation::remFunction()
{
    stopBeat();
    stopSound();
    // Nothing sets this back to false, so a later init returns at once and a removed review cannot
    // be restarted.
    stopped_ = true;
    if (auto recur = child("btn_recur"))
        recur->removeEventListener(rt::PointerEvent::CLICK, this, &Consolidation::onClick);
    if (auto read = child("btn_read"))
        read->removeEventListener(rt::PointerEvent::CLICK, this, &Consolidation::onClick_read);
}

void Consolidation::visible_false() const
{
    for (const auto& clip : row_.clips)
        if (auto item = child(clip))
            item->setVisible(false);
}

void Consolidation::showItem(int k) const
{
    // Exactly one item shows: k, the others hidden.
    for (std::size_t i = 0; i < row_.clips.size(); ++i)
        if (auto item = child(row_.clips[i]))
            item->setVisible(static_cast<int>(i) + 1 == k);
}

void Consolidation::showText(std::uint32_t k) const
{
    if (auto text = std::dynamic_pointer_cast<rt::TextField>(child("solidify_text")))
        text->setText(std::to_string(k));
}

void Consolidation::onClick_play(int k)
{
    // Stopping comes before the range check, so the call with n + 1 that closes the first pass
    // still cuts off the last voice.
    stopSound();
    if (k < 1 || static_cast<std::size_t>(k) > voices_.size())
        return;
    play(voices_[static_cast<std::size_t>(k - 1)]);
}

void Consolidation::play(const std::shared_ptr<const rt::SoundAsset>& sound)
{
    stopSound();
    soundCL = runtime_.sound().play(sound);
}

void Consolidation::stopSound()
{
    if (soundCL)
        soundCL->stop();
}

void Consolidation::stopBeat() { intervalId.cancel(); }

std::shared_ptr<Activity> makeConsolidation(const ConsolidationRow& row, const rt::DisplayObjectPtr& root,
                                            rt::Runtime& runtime, const rt::Library& library)
{
    auto review = std::make_shared<Consolidation>(row, runtime, library);
    review->init(root);
    return review;
}
