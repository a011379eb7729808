#pragma once
// Turns a window's SDL events into input: keys (by the layout's key, so a hotkey on D follows
// the letter printed on it), the mouse leaving the window, and focus loss letting go of keys.
// Pointer and back-key events stay with the app's loop.
#include "platform/input/Keyboard.h"

union SDL_Event;

namespace platform {

class InputSystem;

// KeyCode::None for keys the game has no name for.
KeyCode KeyFromSdl(int sdlKeycode);
void FeedSdlEvent(InputSystem& input, const SDL_Event& event);

}  // namespace platform
