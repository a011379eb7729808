#pragma once
// Renderer on an SDL2 window; text through SDL2_ttf with a fallback to boxes when the font
// cannot be opened.
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/gfx/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace platform {
namespace sdl {
struct Core;
struct Ttf;
}  // namespace sdl

class SdlRenderer : public Renderer {
 public:
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

  // Opens a window of the given size; check IsOpen() afterwards.
  SdlRenderer(const std::string& title, int width, int height, std::string fontPath = kDefaultFont);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool IsOpen() const { return renderer_ != nullptr; }
  bool HasFont() const { return fontOk_; }

  int Width() const override;
  int Height() const override;
  void BeginFrame(const Color& clear) override;
  void FillRect(const PixelRect& rect, const Color& color) override;
  void OutlineRect(const PixelRect& rect, const Color& color) override;
  void DrawText(std::string_view utf8, float x, float y, float pixelSize, const Color& color,
                bool bold) override;
  TextSize MeasureText(std::string_view utf8, float pixelSize, bool bold) override;
  void EndFrame() override;

 private:
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
  };
  using TextKey = std::tuple<std::string, int, bool>;

  TTF_Font* FontFor(int pixelSize, bool bold);
  CachedText* TextureFor(std::string_view utf8, int pixelSize, bool bold);
  void ClearTextCache();

  const sdl::Core* sdl_ = nullptr;
  const sdl::Ttf* ttf_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string fontPath_;
  bool fontOk_ = false;
  bool ttfStarted_ = false;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<TextKey, CachedText> textCache_;
};

}  // namespace platform
