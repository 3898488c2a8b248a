#pragma once
// DragGame: the drag games of lessons 16, 22 and 23, one engine played from a DragGameRow.
//
// Each turn the child drags tiles a1-a4 with a finger. The per-frame test of a dragged tile asks
// the pixel-exact hit test (BitmapHitTestPlus) whether it lies on a box (b1, b2) or slot
// (btn.a1, btn.a2) whose name digit matches; the drop is right the moment it does, without a
// release. Every release that reaches a tile is a wrong answer: the tile goes home and the wrong
// feedback plays. The right-answer animation paces the game; two passes of eight turns end with
// one "write" report holding one GameResult.
//
// The game keeps the package root and every child only weakly: after remFunction() (or once the
// package is released) no sound end, frame watcher, touch or click of it changes anything.

#include "activity/Activity.h"
#include "activity/GameResult.h"
#include "games/DragGameRows.h"
#include "runtime/scene/Clip.h"
#include "runtime/scene/Input.h"
#include "runtime/scene/Sound.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {
class Library;
class Runtime;
} // namespace rt

class DragGame : public Activity {
public:
    enum class State { Intro, Play, Wrong, Right, End };

    // Looks the row's sounds up in the library (a missing one is logged and stays silent).
    // It plays, drags and shuffles on runtime.
    DragGame(const DragGameRow& row, rt::Runtime& runtime, const rt::Library& library);
    ~DragGame() override;

    // The router's start; the game calls it again itself (same values) to set up every turn.
    void init(const rt::DisplayObjectPtr& root, double width, double height, double appScale);
    void remFunction() override;

    const DragGameRow& row() const { return row_; }
    State state() const { return state_; }
    int right_int() const { return right_int_; }
    int right_st() const { return right_st_; }
    int star_number() const { return star_number_; }
    bool win_boo() const { return win_boo_; }
    bool tornDown() const { return torn_; }
    const std::vector<GameResult>& Choose() const { return Choose_; }
    // Home positions of slots 0 to 3, device units.
    const std::array<rt::Point, 4>& Choose_Arr() const { return Choose_Arr_; }

private:
    using ClipRef = std::weak_ptr<rt::Clip>;

    // Turn setup and sounds (DragGame.cpp).
    void init_Arr();
    void onComplete(rt::Event& e);
    void zqSTime_fun(int turn);
    void onComplete_g3S(rt::Event& e);
    void onClick_btn_Sound(rt::Event& e);
    void playOnChannel(const std::shared_ptr<const rt::SoundAsset>& sound, void (DragGame::*onEnd)(rt::Event&));
    void stopChannel();
    void gameEnd();

    // Drags, drops and feedback (DragGamePlay.cpp).
    void onMouseDownHandler(rt::PointerEvent& e);
    void onMouseUpHandler(rt::PointerEvent& e);
    void onEnterFram(rt::Event& e);
    void rightDrop(std::size_t tile, std::size_t box);
    void on_right();
    void onframe_btn_state_1(rt::Event& e);
    void onframe_btn_state_2(rt::Event& e);
    // True once the figure has played to its last frame: it then rests, hidden, and the idle
    // figure shows again.
    bool figureEnded(const char* name, void (DragGame::*watcher)(rt::Event&));
    void enableTiles();
    void disableTiles();
    // The syllable games mark their tiles as buttons (a hand pointer over them) for good.
    void markTilesAsButtons();
    void endDrag(std::size_t tile);
    std::optional<std::size_t> tileOf(const rt::Event& e) const;

    std::shared_ptr<rt::DisplayObjectContainer> root() const { return _mc_.lock(); }
    rt::ClipPtr clip(const std::string& path) const;
    void setText(const rt::DisplayObjectPtr& holder, const std::string& text) const;
    void randomArray(std::vector<std::size_t>& list) const;

    DragGameRow row_;
    std::shared_ptr<const rt::SoundAsset> g1S_, g2S_, g3S_;
    std::array<std::shared_ptr<const rt::SoundAsset>, 8> Sound_;

    int right_int_ = 1;
    int right_st_ = 1;
    int _right_ = 0;
    bool win_boo_ = false;
    int star_number_ = 0;
    State state_ = State::Intro;
    bool torn_ = false;

    std::array<ClipRef, 4> tiles_;  // a1 to a4 by name digit
    std::array<ClipRef, 2> Brry_;   // the boxes or slots, name digit 1 then 2
    std::vector<std::size_t> Arry_; // tiles in slot order (indices into tiles_)
    std::array<rt::Point, 4> Choose_Arr_{};
    std::array<std::optional<int>, 4> dragTouch_; // the touch each tile was last picked up by
    std::vector<GameResult> Choose_;

    rt::SoundChannelPtr soundCL_;
    // Every channel the game started that may still play (a replay overlaps the voice).
    std::vector<rt::SoundChannelPtr> voices_;

    std::weak_ptr<rt::DisplayObjectContainer> _mc_;
    double _width_ = 1334, _height_ = 750, _size_ = 1;
    rt::Runtime& runtime_;
};
