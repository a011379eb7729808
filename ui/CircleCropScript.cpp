#include "ui/CircleCropScript.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "ui/SpriteUvHooks.h"

void CircleCropScript::Start() {
  circleShader = platform::Resources::Exists(kShaderPath) ? kShaderPath : "";
}

void CircleCropScript::CropSprite() {
  icon = GetComponent<platform::Sprite>();
  platform::Sprite* sprite = icon.Get();
  if (sprite == nullptr) {
    platform::LogError("UI", "CircleCropScript on " + gameObject()->name() + " has no sprite");
    return;
  }
  SpriteMaterial* material = GetComponent<SpriteMaterial>();
  if (material == nullptr) material = gameObject()->AddComponent<SpriteMaterial>();
  mat = material;
  // Without the shader in the resources the flag below still crops what is drawn.
  if (!circleShader.empty()) material->shader = circleShader;
  // The renderer crops a sprite by its own flag; the material keeps the shader's values for a
  // renderer that draws through it.
  sprite->circleCrop = true;
  auto [a, b] = SpriteUvHooks::Get().frameCorners(*sprite);
  // A frame stored turned has its corners the other way round; the shader wants half-extents.
  material->SetFloat("_CenterX", (a.x + b.x) / 2);
  material->SetFloat("_CenterY", (a.y + b.y) / 2);
  material->SetFloat("_SizeX", std::abs(b.x - a.x) / 2);
  material->SetFloat("_SizeY", std::abs(b.y - a.y) / 2);
}
