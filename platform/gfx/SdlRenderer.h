#pragma once
// Renderer on an SDL2 window or, with SDL's software renderer, on a surface in memory. Text
// through SDL2_ttf with a fallback to boxes when the font cannot be opened (always off-screen),
// and to the first of TextFonts' fallback fonts that has every glyph of a text its font lacks.
// Quads, fills and text are cut to the clip on the CPU and sent as triangle lists, one call per
// run of draws with the same texture; what lies wholly off the screen is dropped first. On SDL's
// software renderer an upright quad drawn scaled or tinted is kept as the pixels it puts on the
// screen and copied unscaled on the next frames: software blending of scaled or tinted copies
// costs several times as much; kept pixels that are an opaque rectangle are copied without
// blending at all.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/gfx/Renderer.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Rect;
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
  // Whether scaled or tinted quads are kept as drawn (the default where the renderer is SDL's
  // software one); off, every quad is sent to SDL as it comes.
  void SetPrescaling(bool on);
  bool prescaling() const { return prescaleOk_; }
  // Scaled or tinted quads kept as drawn, and quads of the last frame drawn from them.
  int PrescaledCount() const { return static_cast<int>(prescaled_.size()); }
  // Of those, the ones whose pixels are an opaque rectangle, copied without blending.
  int OpaquePrescaledCount() const;
  int LastFramePrescaledDraws() const { return lastPrescaledDraws_; }

 private:
  // Prescaling is for SDL's software renderer only.
  void CheckPrescaling();
  // Opaque copies take the screen's pixel format where it is one they can be written in.
  void UseScreenFormat(uint32_t format);
  // Tells FramePacing the rate of the display the window opened on.
  void ReportDisplayRefreshRate();
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    uint64_t source = 0;  // names the texture in prescaledKeys, never reused
  };
  using TextKey = std::tuple<std::string, int, bool>;
  // Orders keys and looks them up by a view of the text, so a draw of a cached text copies none.
  struct TextLess {
    using is_transparent = void;
    template <typename A, typename B>
    bool operator()(const A& a, const B& b) const {
      if (std::get<1>(a) != std::get<1>(b)) return std::get<1>(a) < std::get<1>(b);
      if (std::get<2>(a) != std::get<2>(b)) return std::get<2>(a) < std::get<2>(b);
      return std::string_view(std::get<0>(a)) < std::string_view(std::get<0>(b));
    }
  };

  struct Uploaded {
    SDL_Texture* texture = nullptr;
    int64_t lastUsedFrame = 0;
  };
  struct Corner {
    float x, y, u, v;
  };
  // What a prescaled quad shows: its source texture, texel corners, size on screen and tint.
  struct PrescaleKey {
    uint64_t source = 0;
    uint32_t u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the floats' bits
    uint32_t w = 0, h = 0;
    uint32_t tint = 0;
    bool operator==(const PrescaleKey&) const = default;
  };
  struct PrescaleHash {
    size_t operator()(const PrescaleKey& k) const;
  };
  struct Prescaled {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    int64_t lastUsedFrame = 0;
    bool opaque = false;  // copied without blending
  };

  // Clears what the frame's leading opaque copies left uncovered (all of it without any).
  void ClearScreen();
  // Whether a box of pixels lies wholly off the screen of the frame being drawn.
  bool OffScreen(float left, float top, float right, float bottom) const;
  SDL_Texture* Upload(const Texture& texture);
  // Appends a convex polygon, cut to the clip, to the batch of its texture.
  void AddPolygon(SDL_Texture* texture, const Corner* corners, int n, const Color& tint);
  void AddRect(SDL_Texture* texture, const PixelRect& rect, const Color& tint);
  // Appends a polygon the clip leaves whole.
  void Append(SDL_Texture* texture, const Corner* corners, int n, const Color& tint);
  // Draws an upright, unclipped, scaled or tinted quad from its prescaled pixels, making them
  // on first use; false when the quad is not one of those or they cannot be made.
  bool DrawPrescaled(SDL_Texture* source, uint64_t sourceId, int texW, int texH,
                     const Corner* corners, const Color& tint);
  Prescaled* MakePrescaled(SDL_Texture* source, const PrescaleKey& key, const Corner* corners,
                           const Color& tint);
  // Of the pixels just drawn into the target of w x h: when they are an opaque rectangle at the
  // top left with clear pixels around it, a texture of that rectangle copied without blending,
  // its size in opaqueW x opaqueH; otherwise null.
  SDL_Texture* OpaqueCopy(int w, int h, int& opaqueW, int& opaqueH);
  // Lets go of prescaled quads not drawn for `idleFrames` frames.
  void EvictPrescaled(int64_t idleFrames);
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
  std::map<TextKey, CachedText, TextLess> textCache_;
  uint64_t lastTextSource_ = 0;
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
  Color clear_;
  bool pendingClear_ = false;
  bool covering_ = false;        // the draw being appended is an opaque copy
  std::vector<SDL_Rect> covered_;  // by the opaque copies before the clear
  std::vector<SDL_Rect> uncovered_;
  std::vector<SDL_Rect> uncoveredNext_;
  // The frame's size, read when it begins; before the first, nothing is known to be off it.
  int screenW_ = std::numeric_limits<int>::max();
  int screenH_ = std::numeric_limits<int>::max();
  int batches_ = 0;
  int lastBatches_ = 0;
  bool prescaleSupported_ = false;
  bool prescaleOk_ = false;
  std::unordered_map<PrescaleKey, Prescaled, PrescaleHash> prescaled_;
  int64_t prescaledPixels_ = 0;
  int prescaledDraws_ = 0;
  int lastPrescaledDraws_ = 0;
  uint32_t opaqueFormat_ = 0;  // an SDL pixel format, chosen once the renderer is open
  std::vector<uint32_t> readBack_;  // OpaqueCopy's pixels, kept for their room
  std::string measureText_;  // MeasureText's zero-terminated copy, kept for its room
};

}  // namespace platform
