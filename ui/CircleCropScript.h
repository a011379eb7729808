#pragma once
// Draws its sprite cropped to a circle by giving the sprite's material the crop shader and the
// centre and half-size of the sprite's area in its texture.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "ui/SpriteMaterial.h"

class CircleCropScript : public platform::Component {
 public:
  static constexpr const char* kShaderPath = "Shader/CircleCropShader";

  platform::Handle<platform::Sprite> icon;
  platform::Handle<SpriteMaterial> mat;
  // The shader's resource path; empty when the resources have none.
  std::string circleShader;

  void CropSprite();

 protected:
  void Start() override;
};
