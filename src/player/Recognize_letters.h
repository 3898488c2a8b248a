#pragma once
// The letter recognition panel: a row of letter tiles over the recognition step, one per letter
// of the lesson. The letter package's clip `mc_wo` presents the letters one after the other, each
// in its own stretch of frames (its segment); it plays through once and holds at its end. A tap on
// a tile replays the clip from that letter's segment to the end, and while it plays the tile of
// the letter being presented is lit.
//
// The panel is the one activity that is shown: its art is the app package's symbol
// `Recognize_letters` with the tiles `a1` to `a5` (frame 1 normal, frame 2 lit, the letter in the
// text field `typeface`). It reports nothing; the step ends with continue. It holds the letter
// clip weakly and watches it with listeners it owns, so once the step has dropped the panel or
// unloaded the package nothing of it acts.

#include "activity/Activity.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rt {
class Clip;
class Library;
struct PointerEvent;
} // namespace rt

// A lesson's letters: the tiles' texts, the segments of `mc_wo` (first and last frame of each
// letter) and how far the tiles move along x so the shown ones stay centred.
struct RecognitionRow {
    int lesson = 0;
    std::vector<std::string> letters;
    std::vector<std::pair<int, int>> segments;
    double tileShift = 0;
};

// Empty for a lesson without letters to recognise (3, 16 to 24).
const RecognitionRow* recognitionRowOf(int lesson);
const std::vector<RecognitionRow>& recognitionRows();

class Recognize_letters : public Activity {
public:
    static constexpr int kTiles = 5;

    // The panel's art is the library's "Recognize_letters" symbol, from the app package; a panel
    // without the symbol has no tiles.
    explicit Recognize_letters(const rt::Library& library);
    ~Recognize_letters() override;

    int Accesstocourse = 0; // the lesson, set before Recognize_play

    // Labels the lesson's tiles, hides the others, and starts watching the letter clip for its end.
    void Recognize_play(const std::shared_ptr<rt::Clip>& clip);

    rt::DisplayObjectPtr panel() const override { return panel_; }

    // Handlers.
    void onTileTap(rt::PointerEvent& e);
    void onHold(rt::Event& e);
    void onHighlight(rt::Event& e);

    // What tests read: the tile clips a1 to a5 (empty where the art lacks one), the letter count.
    std::shared_ptr<rt::Clip> tile(int k) const;
    int letterCount() const { return static_cast<int>(segments_.size()); }

private:
    void lightTile(int k, bool lit) const;
    // At the clip's last frame: hold there and stop the handler that watched for it.
    bool holdAtEnd(rt::Clip& clip, void (Recognize_letters::*watcher)(rt::Event&));

    rt::DisplayObjectPtr panel_;
    std::vector<std::weak_ptr<rt::Clip>> tiles_; // a1 to a5
    std::weak_ptr<rt::Clip> loadswf;             // the letter package's mc_wo
    std::vector<std::pair<int, int>> segments_;  // the lesson's, n of them
};
