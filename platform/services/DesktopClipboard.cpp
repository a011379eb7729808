#include "platform/services/DesktopClipboard.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform {
namespace {

bool SdlVideoRuns() {
  return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

void DesktopClipboard::SetText(const std::string& text) {
  memory_ = text;
  if (SdlVideoRuns() && SDL_SetClipboardText(text.c_str()) != 0) {
    LogWarning("Clipboard",
               std::string("The system clipboard refused the text: ") + SDL_GetError());
  }
}

std::string DesktopClipboard::GetText() const {
  if (!SdlVideoRuns()) return memory_;
  char* text = SDL_GetClipboardText();
  std::string result = text ? text : "";
  SDL_free(text);
  return result;
}

}  // namespace platform
