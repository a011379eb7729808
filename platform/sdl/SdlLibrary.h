#pragma once
// SDL2 and its text and image companions, opened on first use instead of at program start: a
// headless run never maps them, nor the display, sound and codec libraries they bring along.
// Each getter returns the library's functions, or nullptr when it cannot be opened (logged
// once). Call through the returned table: `sdl->SDL_CreateWindow(...)`.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace platform::sdl {

// clang-format off
#define SKYREND_SDL_CORE_FUNCTIONS(X) \
  X(SDL_InitSubSystem)                \
  X(SDL_QuitSubSystem)                \
  X(SDL_WasInit)                      \
  X(SDL_GetError)                     \
  X(SDL_SetHint)                      \
  X(SDL_free)                         \
  X(SDL_CreateWindow)                 \
  X(SDL_DestroyWindow)                \
  X(SDL_CreateRenderer)               \
  X(SDL_DestroyRenderer)              \
  X(SDL_GetRendererOutputSize)        \
  X(SDL_SetRenderDrawBlendMode)       \
  X(SDL_SetRenderDrawColor)           \
  X(SDL_RenderClear)                  \
  X(SDL_RenderFillRect)               \
  X(SDL_RenderDrawRect)               \
  X(SDL_RenderCopy)                   \
  X(SDL_RenderPresent)                \
  X(SDL_CreateTextureFromSurface)     \
  X(SDL_DestroyTexture)               \
  X(SDL_SetTextureColorMod)           \
  X(SDL_SetTextureAlphaMod)           \
  X(SDL_FreeSurface)                  \
  X(SDL_ConvertSurfaceFormat)         \
  X(SDL_LockSurface)                  \
  X(SDL_UnlockSurface)                \
  X(SDL_RWFromConstMem)               \
  X(SDL_PollEvent)                    \
  X(SDL_StartTextInput)               \
  X(SDL_StopTextInput)                \
  X(SDL_SetClipboardText)             \
  X(SDL_GetClipboardText)             \
  X(SDL_OpenAudioDevice)              \
  X(SDL_CloseAudioDevice)             \
  X(SDL_PauseAudioDevice)             \
  X(SDL_LockAudioDevice)              \
  X(SDL_UnlockAudioDevice)          \
  X(SDL_CreateSoftwareRenderer)     \
  X(SDL_CreateTexture)              \
  X(SDL_UpdateTexture)              \
  X(SDL_SetTextureBlendMode)        \
  X(SDL_RenderGeometry)             \
  X(SDL_RenderReadPixels)           \
  X(SDL_RenderSetVSync)             \
  X(SDL_GetWindowDisplayIndex)      \
  X(SDL_GetCurrentDisplayMode)      \
  X(SDL_CreateRGBSurfaceWithFormat) \
  X(SDL_CreateRGBSurfaceWithFormatFrom) \
  X(SDL_GetRendererInfo)            \
  X(SDL_GetWindowPixelFormat)       \
  X(SDL_SetRenderTarget)            \
  X(SDL_RenderFlush)

#define SKYREND_SDL_TTF_FUNCTIONS(X) \
  X(TTF_Init)                        \
  X(TTF_Quit)                        \
  X(TTF_OpenFont)                    \
  X(TTF_CloseFont)                   \
  X(TTF_SetFontStyle)                \
  X(TTF_RenderUTF8_Blended)          \
  X(TTF_SizeUTF8)                    \
  X(TTF_GlyphIsProvided32)

#define SKYREND_SDL_IMAGE_FUNCTIONS(X) \
  X(IMG_Load_RW)                       \
  X(IMG_Load)                          \
  X(IMG_SavePNG)
// clang-format on

#define SKYREND_SDL_FIELD(name) decltype(&::name) name = nullptr;
struct Core {
  SKYREND_SDL_CORE_FUNCTIONS(SKYREND_SDL_FIELD)
};
struct Ttf {
  SKYREND_SDL_TTF_FUNCTIONS(SKYREND_SDL_FIELD)
};
struct Image {
  SKYREND_SDL_IMAGE_FUNCTIONS(SKYREND_SDL_FIELD)
};
#undef SKYREND_SDL_FIELD

// Opens SDL2 if it is not open yet.
const Core* LoadCore();
// SDL2's functions only when something opened it already: lets a caller ask whether SDL runs
// without opening it.
const Core* LoadedCore();
// SDL2_ttf and SDL2_image; each opens SDL2 too.
const Ttf* LoadTtf();
const Image* LoadImage();

}  // namespace platform::sdl
