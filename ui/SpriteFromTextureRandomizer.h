#pragma once
// Builds its sprite from a texture picked at random from a list of built-in resource paths when
// it first becomes active, and lets the texture go when it is destroyed.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/Texture.h"

class SpriteFromTextureRandomizer : public platform::Component {
 public:
  platform::Handle<platform::Sprite> spriteFromTexture;
  std::vector<std::string> resourcePaths;
  platform::Vector2 anchor{0.5f, 0.5f};
  std::shared_ptr<const platform::Texture> loadedTexture;

 protected:
  void Start() override;
  void OnDestroy() override;
};
