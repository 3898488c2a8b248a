// DragGame: drags, the per-frame drop test, releases and the feedback figures.

#include "games/DragGame.h"
#include "games/PixelHitTest.h"

#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"

#include <algorithm>

namespace {

// Must equal the length of DragGameRow::turns: right_int_ is clamped to 1..kTurns before it
// indexes that array, and a pass ends once right_int_ exceeds it.
constexpr int kTurns = 8;

} // namespace

void DragGame::enableTiles()
{
    for (const auto& ref : tiles_) {
        auto tile = ref.lock();
        if (!tile)
            continue;
        tile->setMouseEnabled(true);
        tile->setMouseChildren(true);
        tile->addEventListener(rt::PointerEvent::TOUCH_BEGIN, this, &DragGame::onMouseDownHandler);
        tile->addEventListener(rt::PointerEvent::TOUCH_END, this, &DragGame::onMouseUpHandler);
    }
}

void DragGame::markTilesAsButtons()
{
    if (row_.kind != DragGameKind::Syllable)
        return;
    for (const auto& ref : tiles_)
        if (auto tile = ref.lock())
            tile->setButtonMode(true);
}

// Handlers stay attached; a tile without pointer input simply hears nothing.
void DragGame::disableTiles()
{
    for (const auto& ref : tiles_)
        if (auto tile = ref.lock()) {
            tile->setMouseEnabled(false);
            tile->setMouseChildren(false);
        }
}

void DragGame::endDrag(std::size_t tile)
{
    if (!dragTouch_[tile])
        return;
    runtime_.input().stopTouchDrag(*dragTouch_[tile]);
    dragTouch_[tile].reset();
}

std::optional<std::size_t> DragGame::tileOf(const rt::Event& e) const
{
    // Compares currentTarget, the object the listener sits on, because a touch may hit a child
    // inside the tile. The cast brings both pointers to the same base type first.
    for (std::size_t t = 0; t < tiles_.size(); ++t) {
        auto tile = tiles_[t].lock();
        if (tile && static_cast<rt::EventDispatcher*>(tile.get()) == e.currentTarget)
            return t;
    }
    return std::nullopt;
}

void DragGame::onMouseDownHandler(rt::PointerEvent& e)
{
    const auto t = tileOf(e);
    if (torn_ || !t)
        return;
    auto tile = tiles_[*t].lock();
    // The finger picks up this tile; a touch id names one finger at a time.
    for (auto& id : dragTouch_)
        if (id == e.touchPointID)
            id.reset();
    runtime_.input().startTouchDrag(e.touchPointID, tile);
    dragTouch_[*t] = e.touchPointID;
    tile->addEventListener(rt::Event::ENTER_FRAME, this, &DragGame::onEnterFram);
}

// Runs on each frame of a picked-up tile, so a right drop counts as soon as the tile overlaps its
// box, without waiting for the release. Wrong is accepted too: a tile held by a second finger can
// still land after the first finger's wrong release.
void DragGame::onEnterFram(rt::Event& e)
{
    const auto t = tileOf(e);
    if (torn_ || !t || (state_ != State::Play && state_ != State::Wrong))
        return;
    auto tile = tiles_[*t].lock();
    // right_int_ counts from 1 and reaches 9 after the last turn; the clamp turns 9 into index 7
    // instead of reading past the array.
    const DragTurn& turn = row_.turns[static_cast<std::size_t>(std::clamp(right_int_, 1, kTurns) - 1)];
    for (std::size_t b = 0; b < Brry_.size(); ++b) {
        // Only the tile whose name digit matches the box's can be right, and in the tone-mark
        // games only on the turn's right box; the pixel test runs only then.
        if (*t != b)
            continue;
        // With rightBox 2 only tile index 1 over box index 1 passes: in the turn "i", "u", "ú"
        // that is the tile ˊ on the u.
        if (row_.kind == DragGameKind::ToneMark && turn.rightBox != static_cast<int>(b) + 1)
            continue;
        auto box = Brry_[b].lock();
        if (box && BitmapHitTestPlus::complexHitTestObject(*tile, *box)) {
            rightDrop(*t, b);
            return;
        }
    }
}

void DragGame::rightDrop(std::size_t t, std::size_t b)
{
    auto tile = tiles_[t].lock();
    auto box = Brry_[b].lock();
    const DragTurn& turn = row_.turns[static_cast<std::size_t>(std::clamp(right_int_, 1, kTurns) - 1)];
    if (row_.kind == DragGameKind::ToneMark) {
        setText(box, turn.toned);
        ++_right_;
    } else {
        ++_right_;
        auto field = rt::childAs<rt::TextField>(*tile, "texts");
        setText(box, field ? field->text() : std::string());
    }
    tile->setVisible(false);
    // Without this the next frame could find the same overlap and count the drop again.
    tile->removeEventListener(rt::Event::ENTER_FRAME, this, &DragGame::onEnterFram);
    // The finger lets go of the placed tile, so it cannot pull it out of its next home.
    endDrag(t);
    on_right();
}

void DragGame::on_right()
{
    if (row_.kind == DragGameKind::Syllable && _right_ < 2)
        return; // one slot filled: the turn goes on quietly
    // One action per won turn: a tone mark's one drop, or a syllable's two.
    ++star_number_;
    if (auto c = clip("btn_state_0"))
        c->setVisible(false);
    if (row_.kind == DragGameKind::ToneMark)
        if (auto c = clip("btn_state_2"))
            c->setVisible(false);
    if (auto c = clip("btn_state_1")) {
        // Starting from frame 1 matters: figureEnded takes the last frame as the end, so a figure
        // left there would finish at its first tick.
        c->gotoAndPlay(1);
        c->setVisible(true);
        c->addEventListener(rt::Event::ENTER_FRAME, this, &DragGame::onframe_btn_state_1);
    }
    disableTiles();
    stopChannel();
    // No completion handler: the end of the figure btn_state_1, not of this sound, moves the game
    // on.
    playOnChannel(g2S_, nullptr);
    win_boo_ = true;
    _right_ = 0;
    // In this state the drop test and the release handler both return early, so nothing more is
    // counted while the figure plays.
    state_ = State::Right;
}

// Shared end test of the two feedback figures. It returns true on the tick that finds the last
// frame and then removes the watcher passed in, so each caller must pass itself.
bool DragGame::figureEnded(const char* name, void (DragGame::*watcher)(rt::Event&))
{
    auto c = clip(name);
    if (torn_ || !c || c->currentFrame() != c->totalFrames())
        return false;
    if (auto idle = clip("btn_state_0"))
        idle->setVisible(true);
    c->setVisible(false);
    c->stop();
    c->removeEventListener(rt::Event::ENTER_FRAME, this, watcher);
    return true;
}

void DragGame::onframe_btn_state_1(rt::Event&)
{
    if (!figureEnded("btn_state_1", &DragGame::onframe_btn_state_1))
        return;
    // Eight wins bring right_int_ from 1 to 9. In pass 1 that resets it to 1 and begins pass 2; in
    // pass 2 it ends the game, so a full game is 16 won turns.
    ++right_int_;
    auto board = root();
    auto counter = board ? rt::childAs<rt::TextField>(*board, "mc_text") : nullptr;
    if (counter)
        counter->setText(std::to_string(right_int_));
    if (right_int_ > kTurns && right_st_ == 1) {
        if (counter)
            counter->setText("1");
        right_int_ = 1;
        right_st_ = 2;
        init(board, _width_, _height_, _size_);
    } else if (right_int_ > kTurns) {
        gameEnd();
    } else {
        init(board, _width_, _height_, _size_);
    }
}

void DragGame::onframe_btn_state_2(rt::Event&) { figureEnded("btn_state_2", &DragGame::onframe_btn_state_2); }

// Right drops are taken by onEnterFram while the finger is still down, so a release handled here
// is treated as wrong: it counts one action, sends the tile home and starts the wrong-answer sound
// and figure.
void DragGame::onMouseUpHandler(rt::PointerEvent& e)
{
    auto t = tileOf(e);
    if (torn_ || !t || state_ != State::Play)
        return;
    // The finger lets go of the tile it carries, even where another tile lies over it.
    for (std::size_t d = 0; d < dragTouch_.size(); ++d)
        if (dragTouch_[d] == e.touchPointID && tiles_[d].lock())
            t = d;
    auto tile = tiles_[*t].lock();
    runtime_.input().stopTouchDrag(e.touchPointID);
    for (auto& id : dragTouch_)
        if (id == e.touchPointID)
            id.reset();
    tile->removeEventListener(rt::Event::ENTER_FRAME, this, &DragGame::onEnterFram);

    // Arry_ lists tile indices by slot, so the position found is the slot whose home point
    // applies: with Arry_ 2, 0, 3, 1 tile 0 returns to Choose_Arr_[1].
    const auto slot = std::find(Arry_.begin(), Arry_.end(), *t);
    if (slot != Arry_.end()) {
        const rt::Point home = Choose_Arr_[static_cast<std::size_t>(slot - Arry_.begin())];
        tile->setX(home.x);
        tile->setY(home.y);
    }
    disableTiles();
    ++star_number_;
    state_ = State::Wrong;
    stopChannel();
    playOnChannel(g3S_, &DragGame::onComplete_g3S);

    if (auto c = clip("btn_state_0"))
        c->setVisible(false);
    if (row_.kind == DragGameKind::ToneMark)
        if (auto c = clip("btn_state_1"))
            c->setVisible(false);
    if (auto c = clip("btn_state_2")) {
        c->gotoAndPlay(1);
        c->setVisible(true);
        c->addEventListener(rt::Event::ENTER_FRAME, this, &DragGame::onframe_btn_state_2);
    }
}
