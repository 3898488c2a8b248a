#pragma once
// The mouse pointer of the desktop window: the system's hand while the mouse is over an object
// the app marked as a button (or over something inside one) and takes the pointer, the arrow
// everywhere else. It follows the runtime's view of the tree, so a mark or a tile that moves
// under a resting mouse changes the pointer too. Make it after the window (SDL's video is up).

#include "runtime/scene/Input.h"

#include <SDL.h>

namespace app {

class PointerCursor {
public:
    PointerCursor();
    ~PointerCursor();
    PointerCursor(const PointerCursor&) = delete;
    PointerCursor& operator=(const PointerCursor&) = delete;

    // Shows the hand or the arrow for where the mouse was last seen; sets it only on a change.
    void follow(const rt::InputRouter& input);
    bool showingHand() const { return showingHand_; }

private:
    SDL_Cursor* hand_ = nullptr;
    SDL_Cursor* arrow_ = nullptr;
    bool showingHand_ = false;
};

} // namespace app
