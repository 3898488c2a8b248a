// The find-the-letter engine: the pass set-up, the board set-up of a round, the teardown and the
// small helpers every step shares. The handlers of sounds, taps and the fade are in
// FindLetterGameFlow.cpp.

#include "games/FindLetterGame.h"

#include "games/LetterGamePresentation.h"
#include "runtime/base/Trace.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"

#include <cmath>

namespace {

constexpr double kDesignWidth = 1334;
constexpr double kDesignHeight = 750;
// Targets wait here, below the visible area, until their round.
constexpr double kParkX = 455.4;
// 888 lies beyond the design height of 750, so a parked target stays below the bottom edge
// whatever the device height.
constexpr double kParkY = 888;

const char* const kFigures[] = {"btn_state_0", "btn_state_1", "btn_state_2"};

} // namespace

// def is moved into def_ first, so the later initialisers must read def_ and not def; this depends
// on def_ being declared before presentation_ in the class. soundCL starts as an idle channel, so
// it isn't null before the first sound.
FindLetterGame::FindLetterGame(FindLetterGameDef def, rt::Runtime& runtime)
    : def_(std::move(def)),
      presentation_(def_.presentation ? def_.presentation(def_) : nullptr),
      soundCL(std::make_shared<rt::SoundChannel>(0, std::string())),
      runtime_(runtime)
{
    if (!presentation_)
        presentation_ = std::make_unique<LetterGamePresentation>();
    // A row the engine cannot index safely leaves the game inert rather than risking the app.
    if (std::string fault = checkLetterGameDef(def_); !fault.empty()) {
        rt::trace(fault);
        usable_ = false;
    }
}

// Defined here because destroying the unique_ptr needs the full type LetterGamePresentation.
FindLetterGame::~FindLetterGame() = default;

// --- pass set-up --------------------------------------------------------------------------------

void FindLetterGame::init(const rt::DisplayObjectPtr& rootObject, double width, double height, double scale)
{
    // Runs once per pass, and win_int picks the ending: pass 1 starts the intro and lays out a
    // board, while pass 2 attaches the tap handlers and leaves the board to the round start.
    if (tornDown_ || !usable_)
        return;
    _mc = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(rootObject);
    _width = width;
    _height = height;
    _size = scale;
    auto mc = root();
    if (!mc) {
        rt::trace("game " + def_.className + ": init without a package root");
        return;
    }
    presentation_->passSetUp(*this);

    Arry.clear();
    for (int i = 1; i <= 5; ++i)
        Arry.push_back(tile(i));

    const int k = def_.rounds();
    if (def_.showsK)
        if (auto texts = rt::childAs<rt::TextField>(*mc, "btn_Sound.texts"))
            texts->setText(std::to_string(k));

    for (int i = 1; i <= 5; ++i) {
        auto t = tile(i);
        if (!t)
            continue;
        t->setVisible(true);
        presentation_->restartSlotTile(*this, *t);
        setPointer(*t, false);
        if (def_.tileScale.set) {
            t->setScaleX(def_.tileScale.of(_size));
            t->setScaleY(def_.tileScale.of(_size));
        }
        // Row 0 holds the labels of round 1. init_Arr writes labels only from round 2 on, so round
        // 1 depends on this.
        if (def_.labelled() && !def_.distractors.empty())
            presentation_->writeLabel(*this, *t, def_.distractors[0][static_cast<std::size_t>(i - 1)]);
        t->removeEventListener(rt::PointerEvent::CLICK, this, &FindLetterGame::onClick);
    }

    for (int n = 1; n <= k; ++n) {
        auto b = target(n);
        if (!b)
            continue;
        presentation_->restTarget(*this, *b);
        if (def_.labelled())
            presentation_->writeLabel(*this, *b, def_.targets[static_cast<std::size_t>(n - 1)]);
        // A target found in pass 1 has faded out and would stay invisible in pass 2 without this.
        b->setAlpha(1);
        if (def_.targetScale.set) {
            b->setScaleX(def_.targetScale.of(_size));
            b->setScaleY(def_.targetScale.of(_size));
        }
        b->setX(mapX(kParkX));
        b->setY(mapY(kParkY));
        setPointer(*b, false);
    }

    if (win_int == 1) {
        stopChannel();
        startSound(def_.intro, &FindLetterGame::onComplete);
    }
    // Set before init_Arr, which builds the board of round right_int; after a finished pass the
    // value is still K + 1.
    right_int = 1;
    if (win_int == 1) {
        init_Arr();
    } else {
        // The board and prompt 1 of pass 2 come with the round start that follows this set-up.
        for (int n = 1; n <= k; ++n)
            if (auto b = target(n))
                setPointer(*b, true);
        for (int i = 1; i <= 5; ++i)
            if (auto t = tile(i)) {
                setPointer(*t, true);
                t->addEventListener(rt::PointerEvent::CLICK, this, &FindLetterGame::onClick);
            }
        if (auto b = target(1))
            b->addEventListener(rt::PointerEvent::CLICK, this, &FindLetterGame::onClick_btn);
        if (auto replay = clip("btn_Sound"))
            replay->addEventListener(rt::PointerEvent::CLICK, this, &FindLetterGame::onClick_btn_Sound);
    }
    for (const char* name : {"btn_state_1", "btn_state_2"})
        if (auto c = clip(name)) {
            c->gotoAndStop(1);
            c->setVisible(false);
        }
}

// --- board set-up -------------------------------------------------------------------------------

void FindLetterGame::init_Arr()
{
    const int r = right_int;
    // After the last target right_int is K + 1, and this test keeps it from indexing past the rows
    // of distractors.
    if (!root() || r < 1 || r > def_.rounds())
        return;
    presentation_->boardSetUp(*this);
    if (r >= 2 && def_.labelled())
        for (int i = 1; i <= 5; ++i)
            if (auto t = tile(i))
                presentation_->writeLabel(
                    *this, *t, def_.distractors[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(i - 1)]);

    // Must come before the placing loop: from here on Arry[s] is the tile for slot s, whatever its
    // number.
    randomArray();
    for (std::size_t s = 0; s < Arry.size() && s < def_.board.size(); ++s) {
        auto t = Arry[s].lock();
        if (!t)
            continue;
        setPointer(*t, true);
        // Drops the grey that a wrong tap may have left in the round before.
        t->setFilters({});
        t->setVisible(true);
        const LetterSlot& slot = def_.board[s];
        t->setX(mapX(slot.x));
        t->setY(mapY(slot.y));
        if (slot.scale.set) {
            t->setScaleX(slot.scale.of(_size));
            t->setScaleY(slot.scale.of(_size));
        }
    }
    // Called before the target is placed, so a change made here to a slot tile's position or scale
    // is passed on to the target.
    presentation_->slotsPlaced(*this);

    // All five tiles are laid out and one then gives up its place. A draw of 3 makes targetSlot_
    // 2: the tile in Arry[2] is hidden and the round's target takes over its position and scale,
    // leaving four distractors.
    const int n = randRange(1, 5);
    targetSlot_ = n - 1;
    auto hidden = slotTile(targetSlot_);
    if (auto b = target(r); b && hidden) {
        b->setX(hidden->x());
        b->setY(hidden->y());
        b->setScaleX(hidden->scaleX());
        b->setScaleY(hidden->scaleY());
    }
    if (hidden)
        hidden->setVisible(false);
}

void FindLetterGame::randomArray() { runtime_.random().shuffle(Arry); }

int FindLetterGame::randRange(int min, int max)
{
    const double r = runtime_.random().nextDouble();
    // Both ends are included: for 1 to 5, r = 0.5 gives floor(2.5) + 1 = 3. If r were 1.0 the sum
    // would be 6, which the next line cuts to 5.
    const int n = static_cast<int>(std::floor(r * static_cast<double>(max - min + 1))) + min;
    return n > max ? max : n;
}

// --- teardown -----------------------------------------------------------------------------------

void FindLetterGame::remFunction()
{
    if (tornDown_)
        return;
    // Set first, so a handler that runs during the steps below already finds the game torn down.
    tornDown_ = true;
    for (const char* name : kFigures)
        if (auto c = clip(name)) {
            c->gotoAndStop(1);
            c->removeEventListener(rt::Event::ENTER_FRAME, this, &FindLetterGame::onframe_btn_state_2);
        }
    stopChannel();
    fade_.cancel();
    // Nothing of a torn-down game may move the package on, not even an inner animation's hold.
    for (const Watched& w : watched_) {
        auto c = w.clip.lock();
        if (!c)
            continue;
        // An empty tag marks the engine's own watcher, which was added as a member function and
        // must be removed the same way; the others are found by their tag.
        if (w.tag.empty())
            c->removeEventListener(rt::Event::ENTER_FRAME, this, &FindLetterGame::onframe_btn_state_2);
        else
            c->removeListener(rt::Event::ENTER_FRAME, this, w.tag);
    }
    watched_.clear();
}

// --- helpers ------------------------------------------------------------------------------------

std::shared_ptr<rt::DisplayObjectContainer> FindLetterGame::root() const { return _mc.lock(); }

std::shared_ptr<rt::Clip> FindLetterGame::clip(const std::string& path) const
{
    auto mc = root();
    return mc ? rt::childAs<rt::Clip>(*mc, path) : nullptr;
}

std::shared_ptr<rt::Clip> FindLetterGame::tile(int i) const { return clip("a" + std::to_string(i)); }

std::shared_ptr<rt::Clip> FindLetterGame::target(int k) const { return clip("btn_" + std::to_string(k)); }

std::shared_ptr<rt::Clip> FindLetterGame::slotTile(int slot) const
{
    // The sign is tested before the cast to size_t; targetSlot_ is -1 before the first board and
    // yields empty here.
    if (slot < 0 || static_cast<std::size_t>(slot) >= Arry.size())
        return nullptr;
    return Arry[static_cast<std::size_t>(slot)].lock();
}

double FindLetterGame::mapX(double designX) const { return designX * _width / kDesignWidth; }

double FindLetterGame::mapY(double designY) const { return designY * _height / kDesignHeight; }

// Target numbers start at 1, so 0 means no target; slotOf counts from 0 and needs -1 for the same
// answer.
int FindLetterGame::targetNumberOf(const rt::EventDispatcher* tapped) const
{
    for (int k = 1; k <= def_.rounds(); ++k)
        if (auto b = target(k); b && static_cast<const rt::EventDispatcher*>(b.get()) == tapped)
            return k;
    return 0;
}

// The slot follows the last shuffle, not the tile's name: a3 may stand in slot 0.
int FindLetterGame::slotOf(const rt::EventDispatcher* tapped) const
{
    for (std::size_t s = 0; s < Arry.size(); ++s)
        if (auto t = Arry[s].lock(); t && static_cast<const rt::EventDispatcher*>(t.get()) == tapped)
            return static_cast<int>(s);
    return -1;
}

void FindLetterGame::restart(rt::Clip& c) { c.gotoAndPlay(1); }

void FindLetterGame::setPointer(rt::DisplayObject& object, bool on)
{
    object.setMouseEnabled(on);
    if (auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&object))
        container->setMouseChildren(on);
}

void FindLetterGame::holdAtLastFrame(const std::shared_ptr<rt::Clip>& c)
{
    if (!c || tornDown_)
        return;
    c->addEventListener(rt::Event::ENTER_FRAME, this, &FindLetterGame::onframe_btn_state_2);
    rememberWatched(c, {});
}

void FindLetterGame::watchFrames(const std::shared_ptr<rt::Clip>& c, const std::string& tag,
                                 std::function<bool(rt::Clip&)> onFrame)
{
    // An empty tag is refused because it stands for the engine's own watcher in watched_.
    if (!c || tag.empty() || tornDown_ || !onFrame)
        return;
    // Held weakly inside the listener: a shared pointer would let the clip keep itself alive
    // through its own listener.
    std::weak_ptr<rt::Clip> weak = c;
    c->addListener(rt::Event::ENTER_FRAME, this, tag, [this, weak, tag, onFrame = std::move(onFrame)](rt::Event&) {
        auto watchedClip = weak.lock();
        if (!watchedClip || tornDown_)
            return;
        // The entry in watched_ stays after this removal; it goes once the clip has expired or the
        // game is torn down.
        if (onFrame(*watchedClip))
            watchedClip->removeListener(rt::Event::ENTER_FRAME, this, tag);
    });
    rememberWatched(c, tag);
}

void FindLetterGame::rememberWatched(const std::shared_ptr<rt::Clip>& c, const std::string& tag)
{
    // Entries of released clips are pruned here so the list doesn't grow with dead ones, and the
    // loop below keeps one entry per clip and tag however often a clip is watched.
    std::erase_if(watched_, [](const Watched& w) { return w.clip.expired(); });
    for (const Watched& w : watched_)
        if (w.tag == tag && w.clip.lock() == c)
            return;
    watched_.push_back({c, tag});
}
