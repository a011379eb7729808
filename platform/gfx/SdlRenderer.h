#pragma once
// Renderer on an SDL2 window or, with SDL's software renderer, on a surface in memory. Text
// through SDL2_ttf with a fallback to boxes when the font cannot be opened (always off-screen),
// and to the first of TextFonts' fallback fonts that has every glyph of a text its font lacks.
// Quads, fills and text are cut to the clip on the CPU and sent as triangle lists, one call per
// run of draws with the same texture.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/gfx/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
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
  // Draws into a surface the caller owns and keeps alive; no window, no font.
  explicit SdlRenderer(SDL_Surface* target);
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
  void DrawQuad(const TexturedQuad& quad) override;
  void EndFrame() override;

  // Waits for the display's refresh on present; false when the driver refused. Windows follow
  // FramePacing::vSync() by themselves.
  bool SetVSync(bool on);
  bool vSync() const { return vSync_; }
  // What the last frame drew, as RGBA rows; false without a renderer.
  bool ReadPixels(Texture& out);
  // Texture uploads the renderer holds, and draw calls of the last frame.
  int CachedTextureCount() const { return static_cast<int>(textures_.size()); }
  int LastFrameBatches() const { return lastBatches_; }

 private:
  // Tells FramePacing the rate of the display the window opened on.
  void ReportDisplayRefreshRate();
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
  };
  using TextKey = std::tuple<std::string, int, bool>;

  struct Uploaded {
    SDL_Texture* texture = nullptr;
    int64_t lastUsedFrame = 0;
  };
  struct Corner {
    float x, y, u, v;
  };

  SDL_Texture* Upload(const Texture& texture);
  // Appends a convex polygon, cut to the clip, to the batch of its texture.
  void AddPolygon(SDL_Texture* texture, const Corner* corners, int n, const Color& tint);
  void AddRect(SDL_Texture* texture, const PixelRect& rect, const Color& tint);
  void Flush();
  void EvictUnused();

  // Face 0 is the renderer's own font, face n the n-th fallback of TextFonts.
  TTF_Font* FontFor(int pixelSize, bool bold, std::size_t face);
  // The own font, or the first fallback that has every glyph of the text when it lacks one.
  TTF_Font* FontForText(std::string_view utf8, int pixelSize, bool bold);
  CachedText* TextureFor(std::string_view utf8, int pixelSize, bool bold);
  void ClearTextCache();

  const sdl::Core* sdl_ = nullptr;
  const sdl::Ttf* ttf_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string fontPath_;
  bool fontOk_ = false;
  bool ttfStarted_ = false;
  std::map<std::tuple<int, bool, std::size_t>, TTF_Font*> fonts_;
  std::map<TextKey, CachedText> textCache_;
  bool ownsVideo_ = false;
  bool vSync_ = true;
  bool vSyncAsked_ = true;
  std::unordered_map<uint64_t, Uploaded> textures_;
  uint64_t lastTextureId_ = 0;
  SDL_Texture* lastTexture_ = nullptr;
  SDL_Texture* batchTexture_ = nullptr;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  int64_t frame_ = 0;
  int batches_ = 0;
  int lastBatches_ = 0;
};

}  // namespace platform
