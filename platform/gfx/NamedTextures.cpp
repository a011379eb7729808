/*
 * Holds one process-wide map from names to shared textures, which Register changes and Find reads.
 */
#include "platform/gfx/NamedTextures.h"

#include <map>

namespace platform {
namespace {
// Built on first use, so registering during static initialisation works; std::less<> lets Find
// look up a string_view without building a string.
std::map<std::string, std::shared_ptr<const Texture>, std::less<>>& All() {
  static std::map<std::string, std::shared_ptr<const Texture>, std::less<>> textures;
  return textures;
}
}  // namespace

void NamedTextures::Register(std::string name, std::shared_ptr<const Texture> texture) {
  if (!texture) {
    All().erase(name);
    return;
  }
  All()[std::move(name)] = std::move(texture);
}

std::shared_ptr<const Texture> NamedTextures::Find(std::string_view name) {
  auto it = All().find(name);
  return it == All().end() ? nullptr : it->second;
}

}  // namespace platform
