/*
 * Loads image files into RGBA textures and saves textures as PNG through SDL and its image
 * library. Loading gives null and saving gives false when either library is unavailable or a step
 * fails.
 */
#include "platform/gfx/ImageFile.h"

#include <algorithm>

#include "platform/sdl/SdlLibrary.h"

namespace platform {

std::shared_ptr<Texture> LoadImageFile(const std::string& path) {
  const sdl::Core* sdl = sdl::LoadCore();
  const sdl::Image* img = sdl::LoadImage();
  if (sdl == nullptr || img == nullptr) return nullptr;
  SDL_Surface* loaded = img->IMG_Load(path.c_str());
  if (loaded == nullptr) return nullptr;
  // Whatever the file's format, this makes a new surface of four bytes a pixel in R, G, B, A
  // order. The loaded one is freed before the null check, so a failed conversion does not leak it.
  SDL_Surface* rgba = sdl->SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  sdl->SDL_FreeSurface(loaded);
  if (rgba == nullptr) return nullptr;
  auto texture = std::make_shared<Texture>();
  texture->width = rgba->w;
  texture->height = rgba->h;
  texture->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  sdl->SDL_LockSurface(rgba);
  // Copied row by row because the surface's pitch may be wider than its pixels, while the texture
  // is tightly packed.
  for (int row = 0; row < rgba->h; ++row) {
    const auto* line = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
    std::copy(line, line + rgba->w * 4, texture->rgba.begin() + row * rgba->w * 4);
  }
  sdl->SDL_UnlockSurface(rgba);
  sdl->SDL_FreeSurface(rgba);
  return texture;
}

bool SavePng(const Texture& texture, const std::string& path) {
  if (!texture.EnsurePixels()) return false;
  const sdl::Core* sdl = sdl::LoadCore();
  const sdl::Image* img = sdl::LoadImage();
  if (sdl == nullptr || img == nullptr) return false;
  // The surface only borrows the pixels for the write.
  SDL_Surface* surface = sdl->SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint8_t*>(texture.rgba.data()), texture.width, texture.height, 32,
      texture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return false;
  // IMG_SavePNG returns 0 on success.
  bool ok = img->IMG_SavePNG(surface, path.c_str()) == 0;
  sdl->SDL_FreeSurface(surface);
  return ok;
}

}  // namespace platform
