#include "platform/gfx/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/sdl/SdlLibrary.h"

namespace platform {
namespace {

constexpr size_t kMaxCachedTexts = 512;

SDL_Rect ToSdl(const PixelRect& r) {
  return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(r.y)),
          static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
}

void SetColor(const sdl::Core& sdl, SDL_Renderer* renderer, const Color& c) {
  sdl.SDL_SetRenderDrawColor(renderer, c.R8(), c.G8(), c.B8(), c.A8());
}

}  // namespace

SdlRenderer::SdlRenderer(const std::string& title, int width, int height, std::string fontPath)
    : sdl_(sdl::LoadCore()), fontPath_(std::move(fontPath)) {
  if (sdl_ == nullptr) return;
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
  renderer_ =
      sdl_->SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (renderer_ == nullptr)
    renderer_ = sdl_->SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ == nullptr) {
    LogError("gfx", std::string("SDL renderer failed: ") + sdl_->SDL_GetError());
    return;
  }
  sdl_->SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  ttf_ = sdl::LoadTtf();
  ttfStarted_ = ttf_ != nullptr && ttf_->TTF_Init() == 0;
  fontOk_ = ttfStarted_ && FontFor(16, false) != nullptr;
  if (!fontOk_) LogWarning("gfx", "font " + fontPath_ + " unavailable; text draws as boxes");
}

SdlRenderer::~SdlRenderer() {
  if (sdl_ == nullptr) return;
  ClearTextCache();
  for (auto& [key, font] : fonts_) {
    if (font != nullptr) ttf_->TTF_CloseFont(font);
  }
  fonts_.clear();
  if (ttfStarted_) ttf_->TTF_Quit();
  if (renderer_ != nullptr) sdl_->SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) sdl_->SDL_DestroyWindow(window_);
  sdl_->SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
  if (renderer_ == nullptr) return;
  SetColor(*sdl_, renderer_, clear);
  sdl_->SDL_RenderClear(renderer_);
}

void SdlRenderer::FillRect(const PixelRect& rect, const Color& color) {
  if (renderer_ == nullptr) return;
  SDL_Rect r = ToSdl(rect);
  SetColor(*sdl_, renderer_, color);
  sdl_->SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderer::OutlineRect(const PixelRect& rect, const Color& color) {
  if (renderer_ == nullptr) return;
  SDL_Rect r = ToSdl(rect);
  SetColor(*sdl_, renderer_, color);
  sdl_->SDL_RenderDrawRect(renderer_, &r);
}

TTF_Font* SdlRenderer::FontFor(int pixelSize, bool bold) {
  if (!ttfStarted_) return nullptr;
  pixelSize = std::clamp(pixelSize, 4, 256);
  auto key = std::make_pair(pixelSize, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* font = ttf_->TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (font != nullptr && bold) ttf_->TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  fonts_[key] = font;
  return font;
}

void SdlRenderer::ClearTextCache() {
  for (auto& [key, cached] : textCache_) {
    if (cached.texture != nullptr) sdl_->SDL_DestroyTexture(cached.texture);
  }
  textCache_.clear();
}

SdlRenderer::CachedText* SdlRenderer::TextureFor(std::string_view utf8, int pixelSize, bool bold) {
  TextKey key{std::string(utf8), pixelSize, bold};
  auto it = textCache_.find(key);
  if (it != textCache_.end()) return &it->second;
  TTF_Font* font = FontFor(pixelSize, bold);
  if (font == nullptr) return nullptr;
  if (textCache_.size() >= kMaxCachedTexts) ClearTextCache();
  // Rendered white once; colour and alpha are applied per draw through the texture's modulation.
  SDL_Surface* surface =
      ttf_->TTF_RenderUTF8_Blended(font, std::get<0>(key).c_str(), {255, 255, 255, 255});
  if (surface == nullptr) return nullptr;
  CachedText cached{sdl_->SDL_CreateTextureFromSurface(renderer_, surface), surface->w, surface->h};
  sdl_->SDL_FreeSurface(surface);
  if (cached.texture == nullptr) return nullptr;
  return &textCache_.emplace(std::move(key), cached).first->second;
}

void SdlRenderer::DrawText(std::string_view utf8, float x, float y, float pixelSize,
                           const Color& color, bool bold) {
  if (renderer_ == nullptr || utf8.empty()) return;
  int size = static_cast<int>(std::lround(pixelSize));
  CachedText* cached = fontOk_ ? TextureFor(utf8, size, bold) : nullptr;
  if (cached == nullptr) {
    TextSize estimate = EstimateTextSize(utf8, pixelSize);
    FillRect({x, y + pixelSize * 0.2f, estimate.width, pixelSize * 0.6f},
             color.WithAlpha(color.a * 0.5f));
    return;
  }
  sdl_->SDL_SetTextureColorMod(cached->texture, color.R8(), color.G8(), color.B8());
  sdl_->SDL_SetTextureAlphaMod(cached->texture, color.A8());
  SDL_Rect dst{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), cached->w,
               cached->h};
  sdl_->SDL_RenderCopy(renderer_, cached->texture, nullptr, &dst);
}

TextSize SdlRenderer::MeasureText(std::string_view utf8, float pixelSize, bool bold) {
  TTF_Font* font = fontOk_ ? FontFor(static_cast<int>(std::lround(pixelSize)), bold) : nullptr;
  if (font == nullptr || utf8.empty()) return EstimateTextSize(utf8, pixelSize);
  int w = 0, h = 0;
  if (ttf_->TTF_SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0) {
    return EstimateTextSize(utf8, pixelSize);
  }
  return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderer::EndFrame() {
  if (renderer_ != nullptr) sdl_->SDL_RenderPresent(renderer_);
}

}  // namespace platform
