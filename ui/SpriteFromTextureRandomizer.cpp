/*
 * Picks one path at random, decodes its bytes into a texture and gives that to the sprite, if
 * there is one. Start also keeps the texture in loadedTexture, which lets OnDestroy tell whether
 * the sprite still shows it.
 */
#include "ui/SpriteFromTextureRandomizer.h"

#include <random>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "server/ImageDownloader.h"

void SpriteFromTextureRandomizer::Start() {
  if (resourcePaths.empty()) return;
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, resourcePaths.size() - 1);
  const std::string& path = resourcePaths[pick(random)];
  std::optional<platform::Bytes> bytes = platform::Resources::LoadBytes(path);
  std::shared_ptr<const platform::Texture> texture;
  if (bytes) texture = ImageDownloader::DecodeImage(std::string(bytes->begin(), bytes->end()));
  if (!texture) {
    platform::LogError("UI", "SpriteFromTextureRandomizer: no texture at " + path);
    return;
  }
  loadedTexture = texture;
  if (platform::Sprite* sprite = spriteFromTexture.Get()) {
    sprite->texture = texture;
    sprite->anchor = anchor;
  }
}

void SpriteFromTextureRandomizer::OnDestroy() {
  if (!loadedTexture) return;
  platform::Sprite* sprite = spriteFromTexture.Get();
  // A sprite that has since been given another texture keeps it; just the one set by Start is
  // taken off.
  if (sprite != nullptr && sprite->texture == loadedTexture) sprite->texture.reset();
  loadedTexture.reset();
}
