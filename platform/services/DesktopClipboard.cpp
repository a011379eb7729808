#include "platform/services/DesktopClipboard.h"

#include "platform/core/Log.h"
#include "platform/sdl/SdlLibrary.h"

namespace platform {
namespace {

// Video runs only in a process that has opened SDL: asking never opens it.
const sdl::Core* SdlVideo() {
  const sdl::Core* sdl = sdl::LoadedCore();
  return sdl != nullptr && sdl->SDL_WasInit(SDL_INIT_VIDEO) != 0 ? sdl : nullptr;
}

}  // namespace

void DesktopClipboard::SetText(const std::string& text) {
  memory_ = text;
  const sdl::Core* sdl = SdlVideo();
  if (sdl != nullptr && sdl->SDL_SetClipboardText(text.c_str()) != 0) {
    LogWarning("Clipboard",
               std::string("The system clipboard refused the text: ") + sdl->SDL_GetError());
  }
}

std::string DesktopClipboard::GetText() const {
  const sdl::Core* sdl = SdlVideo();
  if (sdl == nullptr) return memory_;
  char* text = sdl->SDL_GetClipboardText();
  std::string result = text ? text : "";
  sdl->SDL_free(text);
  return result;
}

}  // namespace platform
