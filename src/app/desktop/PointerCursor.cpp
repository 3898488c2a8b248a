#include "app/desktop/PointerCursor.h"

#include "runtime/base/Trace.h"

namespace app {

PointerCursor::PointerCursor()
    : hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)), arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW))
{
    if (!hand_ || !arrow_)
        rt::trace(std::string("window: no hand pointer over buttons: ") + SDL_GetError());
    else
        SDL_SetCursor(arrow_); // the same arrow throughout, not the window's default first
}

PointerCursor::~PointerCursor()
{
    // SDL keeps showing a cursor it is given; the default one outlives ours.
    SDL_SetCursor(SDL_GetDefaultCursor());
    if (hand_)
        SDL_FreeCursor(hand_);
    if (arrow_)
        SDL_FreeCursor(arrow_);
}

void PointerCursor::follow(const rt::InputRouter& input)
{
    const bool hand = input.handCursor();
    if (hand == showingHand_ || !hand_ || !arrow_)
        return;
    showingHand_ = hand;
    SDL_SetCursor(hand ? hand_ : arrow_);
}

} // namespace app
