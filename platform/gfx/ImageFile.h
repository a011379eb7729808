#pragma once
// Reading and writing image files as textures (PNG writing; reading whatever SDL_image reads).
#include <memory>
#include <string>

#include "platform/gfx/Texture.h"

namespace platform {

// Null when the file is missing or not an image.
std::shared_ptr<Texture> LoadImageFile(const std::string& path);
bool SavePng(const Texture& texture, const std::string& path);

}  // namespace platform
