#pragma once
// The pieces of one game board, shared by the board builder (CourseGames.cpp), the tiles
// (CourseGameTiles.cpp) and the figures (CourseGameFigures.cpp). Every piece is laid out where
// the lesson player and the game would put it on a 1334 x 750 screen.

#include "CourseGames.h"
#include "PackageBuilder.h"

#include <string>
#include <vector>

namespace content::course {

class GameParts {
public:
    GameParts(PackageBuilder& b, const GameInfo& game) : b_(b), g_(game) {}

    // Where targets wait below the visible area until their round.
    static constexpr double kParkX = 455.4, kParkY = 888;

    // Tiles a1..a5 (a1..a4 in the drag games) on their slots, and targets btn_1..btn_K parked.
    std::vector<Child> tiles();
    std::vector<Child> targets();
    // The drop areas of the drag games: b1, b2 and btn_b, or btn with its slots a1, a2.
    std::vector<Child> dropAreas();

    // The three figures btn_state_0 (idle), btn_state_1 (right), btn_state_2 (wrong), with the
    // game's marks where it has them.
    std::vector<Child> figures();

private:
    // Letter tiles and targets share one look, since a target takes a tile's place on the board.
    std::string letterTile(const std::string& symbol, const std::string& label, const std::string& face);
    std::string pictureTile(const std::string& symbol, const std::string& picture, int frames, int markFrame,
                            bool right);
    std::string nestedTile(int i, const std::string& label);
    std::string nestedTarget(int k, const std::string& label);
    // A mark that pops up once: a tick (right) or a cross (wrong), `frames` long, resting on 1.
    std::string pop(bool right);
    // A letter tile's card: its width and height, and how far above the tile's origin its
    // middle stands.
    struct TileSize {
        double w, h, lift;
    };
    TileSize tileSize() const;
    // The scale the game gives the tile on slot i of a screen S high (S = height / 750).
    double slotScale(std::size_t i, double S) const;
    // The largest card up to maxW x maxH whose tiles, shadow and outline included, keep apart
    // from their neighbours on every screen the board must fit, beside or above one another.
    TileSize fitCard(double maxW, double maxH) const;
    // A picture card's size, and the caption's font size that reads on the lowest screen.
    TileSize pictureCard() const;
    double captionSize() const;

    std::string idle();
    std::string feedback(bool right);
    std::string rowMarks(bool right);
    Pt figureAt(int which) const;
    // Where the mascot stands inside figure `which`, from the figure's origin, and its size.
    Pt birdAt(int which) const;
    double birdScale() const;

    PackageBuilder& b_;
    const GameInfo& g_;
};

} // namespace content::course
