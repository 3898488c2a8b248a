// DragGame: construction, turn setup, sounds, the game end and the teardown.

#include "games/DragGame.h"

#include "activity/CustomEvent.h"
#include "runtime/base/Trace.h"
#include "runtime/package/Library.h"
#include "runtime/scene/Graphics.h"
#include "runtime/scene/Runtime.h"

#include <algorithm>

namespace {

constexpr int kTurns = 8;
constexpr double kDesignWidth = 1334;
constexpr double kDesignHeight = 750;
constexpr std::array<const char*, 4> kTileNames{"a1", "a2", "a3", "a4"};

// A sound of the library; a missing one is logged and becomes a silent sound that ends at once,
// so a game whose package lacks a voice still moves on instead of waiting for ever.
std::shared_ptr<const rt::SoundAsset> lookUpSound(const rt::Library& library, const std::string& name)
{
    if (auto sound = library.sound(name))
        return sound;
    rt::trace("DragGame: sound \"" + name + "\" is not in the library; it stays silent");
    auto silent = std::make_shared<rt::SoundAsset>();
    silent->name = name;
    return silent;
}

} // namespace

DragGame::DragGame(const DragGameRow& row, rt::Runtime& runtime, const rt::Library& library)
    : row_(row), runtime_(runtime)
{
    g1S_ = lookUpSound(library, row_.intro);
    g2S_ = lookUpSound(library, "mp3_2");
    g3S_ = lookUpSound(library, "mp3_3");
    for (std::size_t r = 0; r < Sound_.size(); ++r)
        Sound_[r] = lookUpSound(library, row_.prompts[r]);
}

DragGame::~DragGame() = default;

void DragGame::init(const rt::DisplayObjectPtr& root, double width, double height, double appScale)
{
    // A torn-down game never sets up a turn again.
    if (torn_)
        return;
    auto board = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(root);
    if (!board) {
        rt::trace("DragGame " + row_.name + ": init without a package root");
        return;
    }
    runtime_.input().setTouchPointMode(); // and so it stays for the rest of the run
    _mc_ = board;
    _width_ = width;
    _height_ = height;
    _size_ = appScale;

    if (!win_boo_) {
        state_ = State::Intro;
        stopChannel();
        playOnChannel(g1S_, &DragGame::onComplete);
    }
    for (const char* name : {"btn_state_1", "btn_state_2"})
        if (auto c = clip(name)) {
            c->gotoAndStop(1);
            c->setVisible(false);
        }
    setText(board->getChildByName("btn_Sound"), std::to_string(kTurns));
    init_Arr();

    _right_ = 0;
    const DragTurn& turn = row_.turns[static_cast<std::size_t>(std::clamp(right_int_, 1, kTurns) - 1)];
    const bool tone = row_.kind == DragGameKind::ToneMark;
    const std::array<std::string, 2> boxNames = tone ? std::array<std::string, 2>{"b1", "b2"}
                                                     : std::array<std::string, 2>{"btn.a1", "btn.a2"};
    for (std::size_t b = 0; b < 2; ++b) {
        Brry_[b] = clip(boxNames[b]);
        // Every syllable turn starts with two empty slots.
        setText(Brry_[b].lock(), tone ? (b == 0 ? turn.box1 : turn.box2) : std::string());
    }
    if (auto button = board->getChildByName("btn_Sound"))
        button->addEventListener(rt::PointerEvent::CLICK, this, &DragGame::onClick_btn_Sound);

    Arry_.clear();
    for (std::size_t t = 0; t < tiles_.size(); ++t) {
        // A tile still held by a finger or still tested from the last turn starts afresh.
        endDrag(t);
        tiles_[t] = clip(kTileNames[t]);
        Arry_.push_back(t);
        if (auto tile = tiles_[t].lock()) {
            tile->removeEventListener(rt::Event::ENTER_FRAME, this, &DragGame::onEnterFram);
            if (row_.scaleTiles) {
                tile->setScaleX(_size_ + row_.tileScaleOffset);
                tile->setScaleY(_size_ + row_.tileScaleOffset);
            }
        }
    }
    disableTiles();

    if (win_boo_) {
        state_ = State::Play;
        // The syllable games speak first and open the board after; within one setup the
        // difference is only the order of the calls.
        if (!tone)
            zqSTime_fun(right_int_);
        enableTiles();
        for (const auto& ref : tiles_)
            if (auto tile = ref.lock())
                tile->setVisible(true);
        if (tone)
            zqSTime_fun(right_int_);
    }

    randomArray(Arry_);
    for (std::size_t s = 0; s < Arry_.size(); ++s) {
        const rt::Point home{(row_.slotX + row_.slotStep * static_cast<double>(s)) * _width_ / kDesignWidth,
                             row_.slotY * _height_ / kDesignHeight};
        Choose_Arr_[s] = home;
        if (auto tile = tiles_[Arry_[s]].lock()) {
            tile->setFilters({});
            tile->setVisible(true);
            tile->setX(home.x);
            tile->setY(home.y);
        }
    }
}

void DragGame::init_Arr()
{
    const DragTurn& turn = row_.turns[static_cast<std::size_t>(std::clamp(right_int_, 1, kTurns) - 1)];
    auto board = root();
    if (!board)
        return;
    for (std::size_t t = 0; t < turn.tiles.size(); ++t)
        setText(board->getChildByName(kTileNames[t]), turn.tiles[t]);
}

void DragGame::onComplete(rt::Event&)
{
    if (torn_ || state_ != State::Intro)
        return;
    state_ = State::Play;
    enableTiles();
    markTilesAsButtons();
    zqSTime_fun(right_int_);
}

void DragGame::zqSTime_fun(int turn)
{
    if (turn < 1 || turn > kTurns)
        return;
    stopChannel();
    playOnChannel(Sound_[static_cast<std::size_t>(turn - 1)], nullptr);
}

void DragGame::onComplete_g3S(rt::Event&)
{
    // Only the wrong answer it belongs to is retried: a wrong-answer sound that a replay kept
    // alive past a right drop or the game end wakes nothing.
    if (torn_ || state_ != State::Wrong)
        return;
    state_ = State::Play;
    zqSTime_fun(right_int_);
    enableTiles();
    markTilesAsButtons();
}

void DragGame::onClick_btn_Sound(rt::Event&)
{
    if (torn_ || right_int_ < 1 || right_int_ > kTurns)
        return;
    // A new voice over whatever plays; the older sound keeps its end handler.
    playOnChannel(Sound_[static_cast<std::size_t>(right_int_ - 1)], nullptr);
}

void DragGame::playOnChannel(const std::shared_ptr<const rt::SoundAsset>& sound, void (DragGame::*onEnd)(rt::Event&))
{
    soundCL_ = runtime_.sound().play(sound);
    std::erase_if(voices_, [](const rt::SoundChannelPtr& ch) { return !ch->playing(); });
    voices_.push_back(soundCL_);
    if (onEnd)
        soundCL_->addEventListener(rt::Event::SOUND_COMPLETE, this, onEnd);
}

void DragGame::stopChannel()
{
    if (soundCL_)
        soundCL_->stop();
}

void DragGame::gameEnd()
{
    state_ = State::End;
    for (const char* name : {"btn_state_0", "btn_state_1", "btn_state_2"})
        if (auto c = clip(name))
            c->gotoAndStop(1);
    if (auto c = clip("btn_state_1"))
        c->removeEventListener(rt::Event::ENTER_FRAME, this, &DragGame::onframe_btn_state_1);
    if (auto c = clip("btn_state_2"))
        c->removeEventListener(rt::Event::ENTER_FRAME, this, &DragGame::onframe_btn_state_2);
    stopChannel();
    disableTiles();

    Choose_.push_back(GameResult{row_.courseKey, row_.course, row_.num, star_number_});
    CustomEvent report(CustomEvent::WRITE);
    report.setMydata(Choose_);
    // The last thing the game does: a listener may tear the step down meanwhile.
    dispatchEvent(report);
}

void DragGame::remFunction()
{
    torn_ = true;
    for (const char* name : {"btn_state_0", "btn_state_1", "btn_state_2"})
        if (auto c = clip(name))
            c->gotoAndStop(1);
    if (auto c = clip("btn_state_1"))
        c->removeEventListener(rt::Event::ENTER_FRAME, this, &DragGame::onframe_btn_state_1);
    if (auto c = clip("btn_state_2"))
        c->removeEventListener(rt::Event::ENTER_FRAME, this, &DragGame::onframe_btn_state_2);
    stopChannel();
    for (const auto& voice : voices_)
        voice->stop();
    voices_.clear();

    // Nothing of a torn-down game may act, even while its package is still on the screen.
    for (std::size_t t = 0; t < tiles_.size(); ++t) {
        endDrag(t);
        if (auto tile = tiles_[t].lock()) {
            tile->removeEventListener(rt::PointerEvent::TOUCH_BEGIN, this, &DragGame::onMouseDownHandler);
            tile->removeEventListener(rt::PointerEvent::TOUCH_END, this, &DragGame::onMouseUpHandler);
            tile->removeEventListener(rt::Event::ENTER_FRAME, this, &DragGame::onEnterFram);
        }
    }
    if (auto board = root())
        if (auto button = board->getChildByName("btn_Sound"))
            button->removeEventListener(rt::PointerEvent::CLICK, this, &DragGame::onClick_btn_Sound);
}

rt::ClipPtr DragGame::clip(const std::string& path) const
{
    auto board = root();
    return board ? rt::childAs<rt::Clip>(*board, path) : nullptr;
}

void DragGame::setText(const rt::DisplayObjectPtr& holder, const std::string& text) const
{
    auto container = std::dynamic_pointer_cast<rt::DisplayObjectContainer>(holder);
    if (!container)
        return;
    if (auto field = rt::childAs<rt::TextField>(*container, "texts"))
        field->setText(text);
}

void DragGame::randomArray(std::vector<std::size_t>& list) const
{
    // A uniform shuffle from the app's one random source (a sort with a coin-toss comparison
    // is neither uniform nor allowed by the sort).
    runtime_.random().shuffle(list);
}
