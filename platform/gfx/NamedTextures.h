#pragma once
// Whole pictures by name, for sprites that show one texture rather than a frame of a sheet
// (backdrops, gradients). Registered at start by whoever finds them, looked up by name.
#include <memory>
#include <string>
#include <string_view>

#include "platform/gfx/Texture.h"

namespace platform {

class NamedTextures {
 public:
  // Replaces a texture of the same name; a null texture removes the name.
  static void Register(std::string name, std::shared_ptr<const Texture> texture);
  // Null when no texture has that name.
  static std::shared_ptr<const Texture> Find(std::string_view name);
};

}  // namespace platform
