#pragma once
// A pooled floating label: shown at a point, it drifts for MOVE_TIME seconds, then fades over
// its fade time and deactivates; it stays in its pool's used set until the pool reuses it.
#include <string_view>

#include "data/ZVBitmapFont.h"
#include "foundation/Recyclable.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Color.h"

namespace platform {
class Label;
}

class FadingText : public Recyclable {
 public:
  static constexpr float MOVE_TIME = 0.5f;

  platform::Label* spriteText = nullptr;
  float moveTimer = 0, fadeTimer = 0, thisFadeTime = 0;
  platform::Vector3 thisVelocity, scaleVelocity;
  // The font set on the label, once a showing has set one.
  bool hasFont = false;
  ZVBitmapFont font2 = ZVBitmapFont::GorakOrange;
  // How often the label's font has been changed (each change loads the font's data).
  int fontLoads = 0;

  void ShowText(std::string_view text, ZVBitmapFont font, const platform::Vector3& position,
                float fadeTime, const platform::Vector3& velocity, const platform::Color& tint,
                float size);
  void ShowText(std::string_view text, ZVBitmapFont font, const platform::Vector3& position,
                float fadeTime, const platform::Vector3& velocity, float size, float scaleVelocity);
  // Hides the label.
  void Init();
  // One frame of drift and fade; Update runs it.
  void Step(float deltaTime);
  // The glyph colour of a bitmap font, which the showing's tint multiplies.
  static platform::Color FontColor(ZVBitmapFont font);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show(std::string_view text, ZVBitmapFont font, const platform::Vector3& position,
            float fadeTime, const platform::Vector3& velocity, const platform::Color& tint,
            float size, const platform::Vector3& scaleVel);
  platform::Color tint_ = platform::Color::White();
};
