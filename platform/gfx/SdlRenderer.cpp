/*
 * Draws rectangles, textured quads and text through SDL, in a window or into a surface in memory.
 * Between BeginFrame and EndFrame, shapes are clipped and gathered into a batch for as long as the
 * texture stays the same; Flush sends the batch to SDL, and EndFrame sends the last one, presents
 * the frame and at intervals lets idle textures go. On a software renderer, scaled or tinted
 * upright quads are drawn once into kept textures and copied from those. The batch must be flushed
 * before a texture it may use is destroyed.
 */
#include "platform/gfx/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "platform/core/FrameLimiter.h"
#include "platform/core/Log.h"
#include "platform/gfx/ClipGeometry.h"
#include "platform/gfx/TextFonts.h"
#include "platform/gfx/Texture.h"
#include "platform/sdl/SdlLibrary.h"

namespace platform {
namespace {

constexpr size_t kMaxCachedTexts = 512;
// An upload no draw has used for this many frames is let go; its pixels may be gone.
constexpr int64_t kTextureIdleFrames = 600;
// Eviction runs at these intervals, so an idle texture can outlive its limit: a prescaled quad
// last drawn in frame 60 has been idle for exactly 60 at frame 120, which is not over the limit,
// and goes at 240.
constexpr int64_t kEvictionPeriodFrames = 120;
// Prescaled quads: let go after a second unseen, at most this many pixels kept (64 MB), and
// none bigger than a side this long.
constexpr int64_t kPrescaledIdleFrames = 60;
constexpr int64_t kMaxPrescaledPixels = 16 * 1024 * 1024;
constexpr float kMaxPrescaledSide = 2048;
// Text textures are named apart from uploaded ones, whose names count up from 1.
constexpr uint64_t kTextSourceBase = uint64_t{1} << 63;

uint32_t PackedColor(const SDL_Color& c) {
  return (uint32_t{c.r} << 24) | (uint32_t{c.g} << 16) | (uint32_t{c.b} << 8) | c.a;
}

void SetColor(const sdl::Core& sdl, SDL_Renderer* renderer, const Color& c) {
  sdl.SDL_SetRenderDrawColor(renderer, c.R8(), c.G8(), c.B8(), c.A8());
}

}  // namespace

// A failed step returns early with renderer_ still null, and the drawing methods test for that and
// do nothing. Fonts come last and may fail alone: the window then works and text is drawn as
// boxes.
SdlRenderer::SdlRenderer(const std::string& title, int width, int height, std::string fontPath)
    : sdl_(sdl::LoadCore()), fontPath_(std::move(fontPath)) {
  if (sdl_ == nullptr) return;
  ownsVideo_ = true;
  if (sdl_->SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    LogError("gfx", std::string("SDL video init failed: ") + sdl_->SDL_GetError());
    return;
  }
  window_ = sdl_->SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (window_ == nullptr) {
    LogError("gfx", std::string("SDL window failed: ") + sdl_->SDL_GetError());
    return;
  }
  // The software renderer shows its surface through the display's own framebuffer, not an
  // OpenGL texture: without a graphics driver that GL is itself drawn in software, and
  // uploading the whole window to it every frame cost more than drawing the frame.
  sdl_->SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  renderer_ =
      sdl_->SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr)
    renderer_ = sdl_->SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    LogError("gfx", std::string("SDL renderer failed: ") + sdl_->SDL_GetError());
    return;
  }
  sdl_->SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  UseScreenFormat(sdl_->SDL_GetWindowPixelFormat(window_));
  CheckPrescaling();
  ReportDisplayRefreshRate();
  ttf_ = sdl::LoadTtf();
  ttfStarted_ = ttf_ != nullptr && ttf_->TTF_Init() == 0;
  fontOk_ = ttfStarted_ && FontFor(16, false, 0) != nullptr;
  if (!fontOk_) LogWarning("gfx", "font " + fontPath_ + " unavailable; text draws as boxes");
  // Choosing a fallback needs the glyph test, which the loaded SDL_ttf may lack; FontForText then
  // keeps to the default font.
  if (fontOk_ && ttf_->TTF_GlyphIsProvided32 != nullptr) TextFonts::AcceptFallbacks();
}

// Draws into the caller's surface, which SDL does not take over: it must outlive this renderer and
// be freed by the caller. No font library is loaded here.
SdlRenderer::SdlRenderer(SDL_Surface* target) : sdl_(sdl::LoadCore()) {
  if (sdl_ == nullptr) return;
  renderer_ = target != nullptr ? sdl_->SDL_CreateSoftwareRenderer(target) : nullptr;
  if (renderer_ == nullptr) {
    LogError("gfx", std::string("SDL software renderer failed: ") + sdl_->SDL_GetError());
    return;
  }
  vSync_ = false;
  sdl_->SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  UseScreenFormat(target->format->format);
  CheckPrescaling();
}

void SdlRenderer::CheckPrescaling() {
  // A display's renderer scales and tints on the graphics card for free.
  SDL_RendererInfo info{};
  prescaleSupported_ = sdl_->SDL_GetRendererInfo(renderer_, &info) == 0 &&
                       (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
                       (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  prescaleOk_ = prescaleSupported_;
}

int SdlRenderer::OpaquePrescaledCount() const {
  return static_cast<int>(std::count_if(prescaled_.begin(), prescaled_.end(),
                                        [](const auto& entry) { return entry.second.opaque; }));
}

void SdlRenderer::UseScreenFormat(uint32_t format) {
  // Opaque copies hold ARGB8888 pixels; a screen that lays them out the same way, with or
  // without alpha, takes them row by row without converting each pixel.
  const bool same = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
  opaqueFormat_ = same ? format : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888);
}

// Cannot turn on what the renderer lacks, nor what a failed SDL_SetRenderTarget in MakePrescaled
// has turned off for good.
void SdlRenderer::SetPrescaling(bool on) {
  prescaleOk_ = on && prescaleSupported_;
}

// Textures go before the renderer that owns them, fonts before TTF_Quit, and the window after its
// renderer. The batch is emptied first so that the Flush inside ClearTextCache draws nothing with
// textures already destroyed.
SdlRenderer::~SdlRenderer() {
  if (sdl_ == nullptr) return;
  vertices_.clear();  // a frame left unfinished is dropped, not drawn
  indices_.clear();
  for (auto& [id, uploaded] : textures_) sdl_->SDL_DestroyTexture(uploaded.texture);
  textures_.clear();
  for (auto& [key, kept] : prescaled_) sdl_->SDL_DestroyTexture(kept.texture);
  prescaled_.clear();
  ClearTextCache();
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) ttf_->TTF_CloseFont(font);
  }
  fonts_.clear();
  if (ttfStarted_) ttf_->TTF_Quit();
  if (renderer_ != nullptr) sdl_->SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) sdl_->SDL_DestroyWindow(window_);
  if (ownsVideo_) sdl_->SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int SdlRenderer::Width() const {
  int w = 0, h = 0;
  if (renderer_ != nullptr) sdl_->SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderer::Height() const {
  int w = 0, h = 0;
  if (renderer_ != nullptr) sdl_->SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderer::BeginFrame(const Color& clear) {
  clip_ = ClipRegion::None();
  batches_ = 0;
  prescaledDraws_ = 0;
  if (renderer_ == nullptr) return;
  // A window follows the setting; asked once per change, so a driver that refuses is not
  // asked every frame.
  if (window_ != nullptr && FramePacing::vSync() != vSyncAsked_) {
    vSyncAsked_ = FramePacing::vSync();
    if (!SetVSync(vSyncAsked_)) LogWarning("gfx", "the display refused to change vertical sync");
  }
  if (sdl_->SDL_GetRendererOutputSize(renderer_, &screenW_, &screenH_) != 0) {
    // With the size unknown, nothing to the right or below counts as off the screen, and the clear
    // is done at once because ClearScreen could not work out the uncovered parts.
    screenW_ = screenH_ = std::numeric_limits<int>::max();
  }
  // The clear waits for the first draw that is not an opaque copy: what those copies cover
  // need not be cleared first.
  clear_ = clear;
  covered_.clear();
  pendingClear_ = screenW_ != std::numeric_limits<int>::max();
  if (!pendingClear_) ClearScreen();
}

// With nothing copied yet this is a plain clear. Otherwise the screen is cut up by the copied
// rectangles and what remains is filled. On a 100 x 100 screen, a 30 x 30 copy at (10, 10) leaves
// four pieces: 100 x 10 above, 100 x 60 below, 10 x 30 to the left and 60 x 30 to the right.
void SdlRenderer::ClearScreen() {
  pendingClear_ = false;
  if (covered_.empty()) {
    SetColor(*sdl_, renderer_, clear_);
    sdl_->SDL_RenderClear(renderer_);
    return;
  }
  Flush();  // the copies, which the clear leaves as they are
  std::vector<SDL_Rect>& open = uncovered_;
  open.assign(1, SDL_Rect{0, 0, screenW_, screenH_});
  for (const SDL_Rect& c : covered_) {
    std::vector<SDL_Rect>& next = uncoveredNext_;
    next.clear();
    for (const SDL_Rect& r : open) {
      const int left = std::max(r.x, c.x), right = std::min(r.x + r.w, c.x + c.w);
      const int top = std::max(r.y, c.y), bottom = std::min(r.y + r.h, c.y + c.h);
      if (left >= right || top >= bottom) {
        next.push_back(r);
        continue;
      }
      if (r.y < top) next.push_back({r.x, r.y, r.w, top - r.y});
      if (bottom < r.y + r.h) next.push_back({r.x, bottom, r.w, r.y + r.h - bottom});
      if (r.x < left) next.push_back({r.x, top, left - r.x, bottom - top});
      if (right < r.x + r.w) next.push_back({right, top, r.x + r.w - right, bottom - top});
    }
    open.swap(next);
  }
  // Without blending, a clear colour that is not opaque replaces the old pixels, as
  // SDL_RenderClear does.
  sdl_->SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SetColor(*sdl_, renderer_, clear_);
  for (const SDL_Rect& r : open) sdl_->SDL_RenderFillRect(renderer_, &r);
  sdl_->SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

bool SdlRenderer::OffScreen(float left, float top, float right, float bottom) const {
  // A pixel to spare on each side for SDL's rounding of edges.
  return right < -1 || bottom < -1 || left > static_cast<float>(screenW_) + 1 ||
         top > static_cast<float>(screenH_) + 1;
}

void SdlRenderer::ReportDisplayRefreshRate() {
  int display = sdl_->SDL_GetWindowDisplayIndex(window_);
  SDL_DisplayMode mode{};
  if (display < 0 || sdl_->SDL_GetCurrentDisplayMode(display, &mode) != 0) {
    LogWarning("gfx", std::string("display refresh rate unknown: ") + sdl_->SDL_GetError());
    return;
  }
  FramePacing::SetDisplayRefreshRate(mode.refresh_rate);
}

bool SdlRenderer::SetVSync(bool on) {
  if (renderer_ == nullptr || window_ == nullptr) return false;
  if (on == vSync_) return true;
  if (sdl_->SDL_RenderSetVSync(renderer_, on ? 1 : 0) != 0) return false;
  vSync_ = on;
  return true;
}

SDL_Texture* SdlRenderer::Upload(const Texture& texture) {
  uint64_t id = texture.id.value();
  if (id == lastTextureId_ && lastTexture_ != nullptr) return lastTexture_;
  auto it = textures_.find(id);
  if (it == textures_.end()) {
    // Pixels are read on first use; on failure nothing is stored, so the next draw tries again.
    if (!texture.EnsurePixels()) return nullptr;
    SDL_Texture* t = sdl_->SDL_CreateTexture(
        renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture.width, texture.height);
    if (t == nullptr) return nullptr;
    sdl_->SDL_UpdateTexture(t, nullptr, texture.rgba.data(), texture.width * 4);
    sdl_->SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    it = textures_.emplace(id, Uploaded{t, frame_}).first;
  }
  it->second.lastUsedFrame = frame_;
  lastTextureId_ = id;
  lastTexture_ = it->second.texture;
  return lastTexture_;
}

bool SdlRenderer::ReadPixels(Texture& out) {
  if (renderer_ == nullptr) return false;
  int w = 0, h = 0;
  if (sdl_->SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<size_t>(w) * h * 4);
  // The buffer now holds other pixels, so it gives up its old name, under which Upload may still
  // keep a texture.
  out.id = TextureId();
  return sdl_->SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                                    w * 4) == 0;
}

// Has to run after a Flush, as it does in EndFrame: unlike EvictPrescaled it does not flush by
// itself, and a pending batch could name a destroyed texture.
void SdlRenderer::EvictUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsedFrame > kTextureIdleFrames) {
      // The shortcut in Upload would otherwise hand out the destroyed texture.
      if (it->second.texture == lastTexture_) {
        lastTexture_ = nullptr;
        lastTextureId_ = 0;
      }
      sdl_->SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

// Sends the batch in one call and empties it but leaves batchTexture_ as it was, so drawing with
// the same texture goes on filling a new batch. An empty batch costs no call and is not counted.
void SdlRenderer::Flush() {
  if (!indices_.empty()) {
    sdl_->SDL_RenderGeometry(renderer_, batchTexture_, vertices_.data(),
                             static_cast<int>(vertices_.size()), indices_.data(),
                             static_cast<int>(indices_.size()));
    ++batches_;
  }
  vertices_.clear();
  indices_.clear();
}

// The corners must form a convex polygon, in order round it, for both the clipping and the fan in
// Append. The cheap bounding-box test comes before clipping.
void SdlRenderer::AddPolygon(SDL_Texture* texture, const Corner* corners, int n,
                             const Color& tint) {
  if (renderer_ == nullptr || n < 3 || tint.a <= 0.0f) return;
  float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
  for (int i = 1; i < n; ++i) {
    left = std::min(left, corners[i].x);
    right = std::max(right, corners[i].x);
    top = std::min(top, corners[i].y);
    bottom = std::max(bottom, corners[i].y);
  }
  if (OffScreen(left, top, right, bottom)) return;
  // The casts below read one type as the other, so the fields must match in order as well as in
  // size.
  static_assert(sizeof(Corner) == sizeof(ClipVertex));
  std::array<ClipVertex, kMaxClipVertices> cut;
  int count = 0;
  const auto* in = reinterpret_cast<const ClipVertex*>(corners);
  ClipOutcome outcome = ClipConvexPolygon(clip_, in, n, cut, count);
  if (outcome == ClipOutcome::Outside) return;
  if (outcome == ClipOutcome::Cut) {
    Append(texture, reinterpret_cast<const Corner*>(cut.data()), count, tint);
  } else {
    Append(texture, corners, n, tint);
  }
}

// Adds the polygon to the batch as n - 2 triangles sharing its first corner. For a quad whose
// vertices start at 8 the indices are 8, 9, 10 and 8, 10, 11. Colour is kept per vertex, so shapes
// of different tints share a batch; a change of texture sends the batch first, which keeps the
// drawing order.
void SdlRenderer::Append(SDL_Texture* texture, const Corner* polygon, int n, const Color& tint) {
  // Other draws may blend with the background or leave gaps in it, so the clear must be there
  // first.
  if (pendingClear_ && !covering_) ClearScreen();
  if (texture != batchTexture_) {
    Flush();
    batchTexture_ = texture;
  }
  SDL_Color color{tint.R8(), tint.G8(), tint.B8(), tint.A8()};
  int base = static_cast<int>(vertices_.size());
  for (int i = 0; i < n; ++i) {
    vertices_.push_back({{polygon[i].x, polygon[i].y}, color, {polygon[i].u, polygon[i].v}});
  }
  for (int i = 1; i + 1 < n; ++i) {  // a fan: the polygon is convex
    indices_.push_back(base);
    indices_.push_back(base + i);
    indices_.push_back(base + i + 1);
  }
}

size_t SdlRenderer::PrescaleHash::operator()(const PrescaleKey& k) const {
  uint64_t h = k.source * 0x9E3779B97F4A7C15ull;
  for (uint32_t part : {k.u0, k.v0, k.u1, k.v1, k.w, k.h, k.tint}) {
    h = (h ^ part) * 0x100000001B3ull;
  }
  // The low bits of a product depend just on the low bits of its factors, so the high bits are
  // folded down to spread the result.
  return static_cast<size_t>(h ^ (h >> 29));
}

// Draws the quad from a kept copy that is already scaled and tinted, making the copy on first use.
// False means nothing was drawn and the caller has to draw the quad itself. A 100 x 100 texture
// shown at 150 x 150 qualifies; shown at 100 x 100 in opaque white it does not.
bool SdlRenderer::DrawPrescaled(SDL_Texture* source, uint64_t sourceId, int texW, int texH,
                                const Corner* c, const Color& tint) {
  if (!prescaleOk_ || source == nullptr || tint.a <= 0.0f) return false;
  // Upright, corners clockwise from the top-left, the texture the same way up: what SDL copies
  // as a rectangle rather than rasterising two triangles.
  if (c[0].y != c[1].y || c[1].x != c[2].x || c[2].y != c[3].y || c[3].x != c[0].x ||
      c[0].v != c[1].v || c[1].u != c[2].u || c[2].v != c[3].v || c[3].u != c[0].u) {
    return false;
  }
  const float w = c[1].x - c[0].x, h = c[3].y - c[0].y;
  // Written as a negated test so that a NaN size is refused too. The texture must run left to
  // right and top to bottom, so mirrored quads are refused.
  if (!(w >= 1 && h >= 1 && w <= kMaxPrescaledSide && h <= kMaxPrescaledSide) ||
      !(c[1].u > c[0].u && c[3].v > c[0].v)) {
    return false;
  }
  SDL_Color color{tint.R8(), tint.G8(), tint.B8(), tint.A8()};
  const bool tinted = PackedColor(color) != 0xFFFFFFFFu;
  // Compares the texels covered with the pixels asked for: half of a 256-texel width drawn 128
  // pixels wide is not scaled. The margin takes up rounding in the texture coordinates.
  const bool scaled = std::fabs((c[1].u - c[0].u) * static_cast<float>(texW) - w) > 0.01f ||
                      std::fabs((c[3].v - c[0].v) * static_cast<float>(texH) - h) > 0.01f;
  if (!tinted && !scaled) return false;  // SDL copies these fast as they are
  std::array<ClipVertex, kMaxClipVertices> cut;
  int count = 0;
  if (clip_.clips() &&
      ClipConvexPolygon(clip_, reinterpret_cast<const ClipVertex*>(c), 4, cut, count) !=
          ClipOutcome::Inside) {
    return false;  // a cut quad samples its texture from where the cut falls
  }
  // Floats are compared by their bits, so a width of 100.5 gets its own copy beside 100. The
  // position is left out, and a quad that moves goes on using the same copy.
  PrescaleKey key{sourceId,
                  std::bit_cast<uint32_t>(c[0].u),
                  std::bit_cast<uint32_t>(c[0].v),
                  std::bit_cast<uint32_t>(c[2].u),
                  std::bit_cast<uint32_t>(c[2].v),
                  std::bit_cast<uint32_t>(w),
                  std::bit_cast<uint32_t>(h),
                  PackedColor(color)};
  Prescaled* kept = nullptr;
  if (auto it = prescaled_.find(key); it != prescaled_.end()) {
    kept = &it->second;
  } else {
    kept = MakePrescaled(source, key, c, tint);
    if (kept == nullptr) return false;
  }
  kept->lastUsedFrame = frame_;
  // SDL places a copy at the corner's whole pixels, cut towards zero; so do the kept pixels.
  const auto x = static_cast<float>(static_cast<int>(c[0].x));
  const auto y = static_cast<float>(static_cast<int>(c[0].y));
  const auto kw = static_cast<float>(kept->w), kh = static_cast<float>(kept->h);
  Corner corners[4] = {{x, y, 0, 0}, {x + kw, y, 1, 0}, {x + kw, y + kh, 1, 1}, {x, y + kh, 0, 1}};
  // An opaque copy drawn while the clear still waits is noted in covered_ so that ClearScreen
  // leaves it alone; covering_ keeps Append from clearing first. Once the clear is done, opaque
  // copies are drawn like other quads.
  covering_ = pendingClear_ && kept->opaque;
  if (covering_) {
    covered_.push_back({static_cast<int>(x), static_cast<int>(y), kept->w, kept->h});
  }
  Append(kept->texture, corners, 4, Color::White());
  covering_ = false;
  ++prescaledDraws_;
  return true;
}

// Draws the quad at the origin of a new target texture, swaps that for an opaque copy where
// possible, and stores the result under its key. Null means no room or an SDL failure, and
// DrawPrescaled then reports false. The render target and the source's blend mode have to be back
// as they were before drawing goes on.
SdlRenderer::Prescaled* SdlRenderer::MakePrescaled(SDL_Texture* source, const PrescaleKey& key,
                                                   const Corner* c, const Color& tint) {
  const float w = c[1].x - c[0].x, h = c[3].y - c[0].y;
  // A column and a row to spare, left clear, in case SDL rounds the copy's size up.
  const int kw = static_cast<int>(w) + 1, kh = static_cast<int>(h) + 1;
  const int64_t pixels = static_cast<int64_t>(kw) * kh;
  // Over the limit, copies not used in this frame go first; if that frees too little, the quad is
  // drawn without a copy.
  if (prescaledPixels_ + pixels > kMaxPrescaledPixels) EvictPrescaled(0);
  if (prescaledPixels_ + pixels > kMaxPrescaledPixels) return nullptr;
  SDL_Texture* kept = sdl_->SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                              SDL_TEXTUREACCESS_TARGET, kw, kh);
  if (kept == nullptr) return nullptr;
  Flush();  // the draws before this one go to the screen first
  if (sdl_->SDL_SetRenderTarget(renderer_, kept) != 0) {
    LogWarning("gfx", std::string("drawing into a texture failed: ") + sdl_->SDL_GetError());
    sdl_->SDL_DestroyTexture(kept);
    prescaleOk_ = prescaleSupported_ = false;
    return nullptr;
  }
  sdl_->SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  sdl_->SDL_RenderClear(renderer_);
  // The texels replace the clear pixels as they are, tint applied: the blend comes when the
  // kept pixels are copied to the screen.
  sdl_->SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_Color color{tint.R8(), tint.G8(), tint.B8(), tint.A8()};
  SDL_Vertex v[4] = {{{0, 0}, color, {c[0].u, c[0].v}},
                     {{w, 0}, color, {c[1].u, c[1].v}},
                     {{w, h}, color, {c[2].u, c[2].v}},
                     {{0, h}, color, {c[3].u, c[3].v}}};
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  sdl_->SDL_RenderGeometry(renderer_, source, v, 4, indices, 6);
  sdl_->SDL_RenderFlush(renderer_);
  Prescaled made{kept, kw, kh, frame_};
  // A text's glyphs stand on clear pixels: never an opaque rectangle, not worth reading back.
  SDL_Texture* opaque =
      key.source >= kTextSourceBase ? nullptr : OpaqueCopy(kw, kh, made.w, made.h);
  // Comes after OpaqueCopy, which reads back whatever target is current.
  sdl_->SDL_SetRenderTarget(renderer_, nullptr);
  sdl_->SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
  if (opaque != nullptr) {
    sdl_->SDL_DestroyTexture(kept);
    made.texture = opaque;
    made.opaque = true;
  } else {
    sdl_->SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_BLEND);
  }
  // Counted by the stored size, which OpaqueCopy may have trimmed, since EvictPrescaled subtracts
  // the same product.
  prescaledPixels_ += static_cast<int64_t>(made.w) * made.h;
  return &prescaled_.emplace(key, made).first->second;
}

// Tries to trade the current target's w x h pixels for a texture that is copied without blending.
// A 20 x 10 opaque quad fills a 21 x 11 target except for its spare column and row, so the copy is
// 20 x 10; one half-transparent texel, as on a smoothed corner, makes it give up. The output sizes
// are written on success alone, so the caller's sizes hold otherwise.
SDL_Texture* SdlRenderer::OpaqueCopy(int w, int h, int& opaqueW, int& opaqueH) {
  std::vector<uint32_t>& pixels = readBack_;
  pixels.resize(static_cast<size_t>(w) * h);
  if (sdl_->SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                                 w * 4) != 0) {
    return nullptr;
  }
  auto alpha = [&](int x, int y) { return pixels[static_cast<size_t>(y) * w + x] >> 24; };
  int ow = 0, oh = 0;
  while (ow < w && alpha(ow, 0) == 0xFF) ++ow;
  while (oh < h && alpha(0, oh) == 0xFF) ++oh;
  if (ow == 0 || oh == 0) return nullptr;
  // Opaque inside the rectangle, clear around it: a copy puts the same pixels on the screen as
  // the blend, which copies opaque pixels and skips clear ones.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (alpha(x, y) != (x < ow && y < oh ? 0xFFu : 0u)) return nullptr;
    }
  }
  SDL_Texture* copy =
      sdl_->SDL_CreateTexture(renderer_, opaqueFormat_, SDL_TEXTUREACCESS_STATIC, ow, oh);
  if (copy == nullptr) return nullptr;
  // The pitch is that of the read-back rows, w pixels, though the texture takes in just the first
  // ow of each.
  if (sdl_->SDL_UpdateTexture(copy, nullptr, pixels.data(), w * 4) != 0 ||
      sdl_->SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_NONE) != 0) {
    sdl_->SDL_DestroyTexture(copy);
    return nullptr;
  }
  opaqueW = ow;
  opaqueH = oh;
  return copy;
}

// With idleFrames at 0 this drops what the current frame has not drawn, as MakePrescaled asks when
// room is short.
void SdlRenderer::EvictPrescaled(int64_t idleFrames) {
  Flush();  // the pending batch may draw a kept quad
  for (auto it = prescaled_.begin(); it != prescaled_.end();) {
    if (frame_ - it->second.lastUsedFrame > idleFrames) {
      sdl_->SDL_DestroyTexture(it->second.texture);
      prescaledPixels_ -= static_cast<int64_t>(it->second.w) * it->second.h;
      it = prescaled_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::AddRect(SDL_Texture* texture, const PixelRect& r, const Color& tint) {
  Corner corners[4] = {{r.x, r.y, 0, 0},
                       {r.x + r.w, r.y, 1, 0},
                       {r.x + r.w, r.y + r.h, 1, 1},
                       {r.x, r.y + r.h, 0, 1}};
  AddPolygon(texture, corners, 4, tint);
}

void SdlRenderer::FillRect(const PixelRect& rect, const Color& color) {
  AddRect(nullptr, rect, color);
}

void SdlRenderer::OutlineRect(const PixelRect& r, const Color& color) {
  AddRect(nullptr, {r.x, r.y, r.w, 1}, color);
  AddRect(nullptr, {r.x, r.y + r.h - 1, r.w, 1}, color);
  // The sides stop short of the top and bottom lines, so a translucent colour is not blended twice
  // in the corners: an outline 50 pixels tall has sides of 48.
  AddRect(nullptr, {r.x, r.y + 1, 1, r.h - 2}, color);
  AddRect(nullptr, {r.x + r.w - 1, r.y + 1, 1, r.h - 2}, color);
}

void SdlRenderer::DrawQuad(const TexturedQuad& quad) {
  if (renderer_ == nullptr) return;
  // What lies wholly off the screen (hidden lists are moved far aside) is neither uploaded nor
  // kept.
  float left = quad.corners[0].x, right = left, top = quad.corners[0].y, bottom = top;
  for (const QuadVertex& v : quad.corners) {
    left = std::min(left, v.x);
    right = std::max(right, v.x);
    top = std::min(top, v.y);
    bottom = std::max(bottom, v.y);
  }
  if (OffScreen(left, top, right, bottom)) return;
  SDL_Texture* texture = nullptr;
  if (quad.texture != nullptr) {
    texture = Upload(*quad.texture);
    // A picture that cannot be loaded leaves a gap; going on with a null texture would fill the
    // quad with its tint.
    if (texture == nullptr) return;
  }
  Corner corners[4];
  for (int i = 0; i < 4; ++i) {
    const QuadVertex& v = quad.corners[i];
    corners[i] = {v.x, v.y, v.u, v.v};
  }
  if (texture != nullptr && DrawPrescaled(texture, quad.texture->id.value(), quad.texture->width,
                                          quad.texture->height, corners, quad.tint)) {
    return;
  }
  // A triangle repeats its last corner; the fan must not see the repeat as a side.
  int n = quad.corners[3] == quad.corners[2] ? 3 : 4;
  AddPolygon(texture, corners, n, quad.tint);
}

// Face 0 is the default font and face k the fallback at k - 1. A font is opened once per size,
// weight and face; a null from a failed open is stored as well, so the file is not tried again.
TTF_Font* SdlRenderer::FontFor(int pixelSize, bool bold, std::size_t face) {
  if (!ttfStarted_) return nullptr;
  const std::vector<std::string>& fallbacks = TextFonts::Fallbacks();
  if (face > fallbacks.size()) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 256);
  auto key = std::make_tuple(pixelSize, bold, face);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& path = face == 0 ? fontPath_ : fallbacks[face - 1];
  TTF_Font* font = ttf_->TTF_OpenFont(path.c_str(), pixelSize);
  if (font != nullptr && bold) ttf_->TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  fonts_[key] = font;
  return font;
}

namespace {

// The text's code points; a malformed byte is passed over.
std::vector<Uint32> CodePoints(std::string_view utf8) {
  std::vector<Uint32> out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3
                                                           : (lead >> 3) == 30 ? 4 : 0;
    // A byte that cannot start a character, or one whose character would run past the end, is
    // skipped alone and reading resumes at the next byte.
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      ++i;
      continue;
    }
    // The mask strips the length bits from the lead byte. For C3 A9 the length is 2 and the mask
    // 0x1F, leaving 3; then (3 << 6) | 0x29 gives 0xE9.
    Uint32 code = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out.push_back(code);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

}  // namespace

// One font serves the whole text: the default if it has each character, else the first fallback
// that has them all, else the default again with its missing glyphs. MeasureText and TextureFor
// both choose through here, so measured and drawn text agree on the font.
TTF_Font* SdlRenderer::FontForText(std::string_view utf8, int pixelSize, bool bold) {
  TTF_Font* primary = FontFor(pixelSize, bold, 0);
  const std::size_t fallbacks = TextFonts::Fallbacks().size();
  if (primary == nullptr || fallbacks == 0 || ttf_->TTF_GlyphIsProvided32 == nullptr ||
      std::all_of(utf8.begin(), utf8.end(), [](char c) { return (c & 0x80) == 0; })) {
    return primary;  // the default font covers every plain-ASCII text
  }
  const std::vector<Uint32> codes = CodePoints(utf8);
  auto covers = [&](TTF_Font* font) {
    return font != nullptr && std::all_of(codes.begin(), codes.end(), [&](Uint32 code) {
             return ttf_->TTF_GlyphIsProvided32(font, code) != 0;
           });
  };
  if (covers(primary)) return primary;
  for (std::size_t face = 1; face <= fallbacks; ++face) {
    if (TTF_Font* font = FontFor(pixelSize, bold, face); covers(font)) return font;
  }
  return primary;
}

void SdlRenderer::ClearTextCache() {
  if (renderer_ != nullptr) Flush();  // the pending batch may draw a cached text
  for (auto& [key, cached] : textCache_) {
    if (cached.texture != nullptr) sdl_->SDL_DestroyTexture(cached.texture);
  }
  textCache_.clear();
}

SdlRenderer::CachedText* SdlRenderer::TextureFor(std::string_view utf8, int pixelSize, bool bold) {
  auto it = textCache_.find(std::tuple<std::string_view, int, bool>{utf8, pixelSize, bold});
  if (it != textCache_.end()) return &it->second;
  TextKey key{std::string(utf8), pixelSize, bold};
  TTF_Font* font = FontForText(utf8, pixelSize, bold);
  if (font == nullptr) return nullptr;
  if (textCache_.size() >= kMaxCachedTexts) ClearTextCache();
  // Rendered white once; colour and alpha are applied per draw through the texture's modulation.
  SDL_Surface* surface =
      ttf_->TTF_RenderUTF8_Blended(font, std::get<0>(key).c_str(), {255, 255, 255, 255});
  if (surface == nullptr) return nullptr;
  // A new source number per texture keeps prescaled copies of a cleared text from being taken for
  // another text's.
  CachedText cached{sdl_->SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h,
                    kTextSourceBase + ++lastTextSource_};
  sdl_->SDL_FreeSurface(surface);
  if (cached.texture == nullptr) return nullptr;
  return &textCache_.emplace(std::move(key), cached).first->second;
}

void SdlRenderer::DrawText(std::string_view utf8, float x, float y, float pixelSize,
                           const Color& color, bool bold) {
  if (renderer_ == nullptr || utf8.empty()) return;
  // Off the screen whatever its glyphs: none is wider than four times the size for each byte
  // of the text, nor the line taller than four times the size.
  const float reach = 4 * std::max(pixelSize, 0.0f);
  if (OffScreen(x, y, x + reach * static_cast<float>(utf8.size()), y + reach)) return;
  int size = static_cast<int>(std::lround(pixelSize));
  CachedText* cached = fontOk_ ? TextureFor(utf8, size, bold) : nullptr;
  if (cached == nullptr) {
    TextSize estimate = EstimateTextSize(utf8, pixelSize);
    // Without a font texture a half-transparent bar marks the text: at size 20 it starts 4 pixels
    // below y and is 12 tall.
    FillRect({x, y + pixelSize * 0.2f, estimate.width, pixelSize * 0.6f},
             color.WithAlpha(color.a * 0.5f));
    return;
  }
  // On whole pixels the glyph texels meet the screen's one to one and stay sharp.
  const float left = std::round(x), top = std::round(y);
  const auto w = static_cast<float>(cached->w), h = static_cast<float>(cached->h);
  Corner corners[4] = {{left, top, 0, 0}, {left + w, top, 1, 0}, {left + w, top + h, 1, 1},
                       {left, top + h, 0, 1}};
  if (!DrawPrescaled(cached->texture, cached->source, cached->w, cached->h, corners, color)) {
    AddPolygon(cached->texture, corners, 4, color);
  }
}

TextSize SdlRenderer::MeasureText(std::string_view utf8, float pixelSize, bool bold) {
  TTF_Font* font =
      fontOk_ ? FontForText(utf8, static_cast<int>(std::lround(pixelSize)), bold) : nullptr;
  if (font == nullptr || utf8.empty()) return EstimateTextSize(utf8, pixelSize);
  int w = 0, h = 0;
  // SDL_ttf wants a terminated string, which a view may not be; the member's buffer is reused
  // between calls.
  measureText_.assign(utf8);
  if (ttf_->TTF_SizeUTF8(font, measureText_.c_str(), &w, &h) != 0) {
    return EstimateTextSize(utf8, pixelSize);
  }
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::EndFrame() {
  if (renderer_ == nullptr) return;
  if (pendingClear_) ClearScreen();
  Flush();
  // Eviction below may destroy this texture, so the next frame must not start out matching it.
  batchTexture_ = nullptr;
  lastBatches_ = batches_;
  lastPrescaledDraws_ = prescaledDraws_;
  sdl_->SDL_RenderPresent(renderer_);
  if (++frame_ % kEvictionPeriodFrames == 0) {
    EvictUnused();
    EvictPrescaled(kPrescaledIdleFrames);
  }
}

}  // namespace platform
