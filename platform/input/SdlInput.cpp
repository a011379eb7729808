/*
 * Translates SDL keyboard and window events into calls on an InputSystem. FeedSdlEvent picks the
 * event types it handles and ignores the rest, and KeyFromSdl maps keycodes, by offset where they
 * run consecutively and by a table elsewhere.
 */
#include "platform/input/SdlInput.h"

#include <SDL.h>

#include "platform/input/InputSystem.h"

namespace platform {

KeyCode KeyFromSdl(int sym) {
  // SDL's letter keycodes are the lower-case ASCII codes. The offset only works while KeyCode
  // lists A to Z consecutively: SDLK_d is 3 past SDLK_a and gives A + 3. The ranges below need the
  // same of their KeyCode values.
  if (sym >= SDLK_a && sym <= SDLK_z) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
  }
  if (sym >= SDLK_0 && sym <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
  }
  // F13 and above do not follow F12 in SDL's numbering; they reach the switch and become None.
  if (sym >= SDLK_F1 && sym <= SDLK_F12) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
  }
  // SDL places keypad 0 after keypad 9, so this run starts at 1 and the switch handles 0.
  // SDLK_KP_5 gives Keypad1 + 4.
  if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sym - SDLK_KP_1));
  }
  switch (sym) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_LCTRL: return KeyCode::LeftControl;
    case SDLK_RCTRL: return KeyCode::RightControl;
    case SDLK_LALT: return KeyCode::LeftAlt;
    case SDLK_RALT: return KeyCode::RightAlt;
    case SDLK_LGUI: return KeyCode::LeftSuper;
    case SDLK_RGUI: return KeyCode::RightSuper;
    case SDLK_MINUS: return KeyCode::Minus;
    case SDLK_EQUALS: return KeyCode::Equals;
    case SDLK_LEFTBRACKET: return KeyCode::LeftBracket;
    case SDLK_RIGHTBRACKET: return KeyCode::RightBracket;
    case SDLK_SEMICOLON: return KeyCode::Semicolon;
    case SDLK_QUOTE: return KeyCode::Quote;
    case SDLK_COMMA: return KeyCode::Comma;
    case SDLK_PERIOD: return KeyCode::Period;
    case SDLK_SLASH: return KeyCode::Slash;
    case SDLK_BACKSLASH: return KeyCode::Backslash;
    case SDLK_BACKQUOTE: return KeyCode::BackQuote;
    case SDLK_KP_0: return KeyCode::Keypad0;
    case SDLK_KP_ENTER: return KeyCode::KeypadEnter;
    case SDLK_KP_PLUS: return KeyCode::KeypadPlus;
    case SDLK_KP_MINUS: return KeyCode::KeypadMinus;
    case SDLK_KP_MULTIPLY: return KeyCode::KeypadMultiply;
    case SDLK_KP_DIVIDE: return KeyCode::KeypadDivide;
    case SDLK_KP_PERIOD: return KeyCode::KeypadPeriod;
    default: return KeyCode::None;
  }
}

void FeedSdlEvent(InputSystem& input, const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      KeyCode key = KeyFromSdl(e.key.keysym.sym);
      // SDL sends SDL_KEYDOWN again while a key is held, and these repeats are passed on as well.
      // Keys without a mapping stop here, so None is never fed.
      if (key != KeyCode::None) input.FeedKey(key, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) input.FeedMouseLeave();
      // The release of a held key may go to whichever window has the focus next; without this the
      // key could stay down here.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input.keyboard().ReleaseAll();
      break;
    default: break;
  }
}

}  // namespace platform
