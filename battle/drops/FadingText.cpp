/*
 * Runs one floating label through two countdowns. Both public ShowText forms end in Show, which
 * resets position, scale, colour and timers, since a pooled object may have been shown before.
 * Update then calls Step with the frame time: the move timer runs out first, then the fade timer,
 * and after that the object deactivates itself.
 */
#include "battle/drops/FadingText.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"

using platform::Color;
using platform::Vector3;

Color FadingText::FontColor(ZVBitmapFont font) {
  switch (font) {
    case ZVBitmapFont::GorakOrange:
    case ZVBitmapFont::ActiveSkillOrange: return {1.0f, 0.76f, 0.22f, 1};
    case ZVBitmapFont::GorakRed:
    case ZVBitmapFont::RedOutline:
    case ZVBitmapFont::StageRed:
    case ZVBitmapFont::ActiveSkillRed: return {1.0f, 0.34f, 0.3f, 1};
    case ZVBitmapFont::StagePurple:
    case ZVBitmapFont::ActiveSkillPurple: return {0.78f, 0.5f, 1.0f, 1};
    case ZVBitmapFont::StageGreen:
    case ZVBitmapFont::ActiveSkillGreen: return {0.5f, 0.95f, 0.45f, 1};
    case ZVBitmapFont::StageBlue:
    case ZVBitmapFont::ActiveSkillBlue: return {0.45f, 0.75f, 1.0f, 1};
    case ZVBitmapFont::ActiveSkillBrown: return {0.85f, 0.62f, 0.4f, 1};
    default: return Color::White();
  }
}

void FadingText::Awake() {
  Recyclable::Awake();
  if (!spriteText) spriteText = GetComponent<platform::Label>();
}

void FadingText::Init() {
  if (spriteText) spriteText->SetEnabled(false);
}

void FadingText::ShowText(std::string_view text, ZVBitmapFont font, const Vector3& position,
                          float fadeTime, const Vector3& velocity, const Color& tint, float size) {
  Show(text, font, position, fadeTime, velocity, tint, size, Vector3());
}

void FadingText::ShowText(std::string_view text, ZVBitmapFont font, const Vector3& position,
                          float fadeTime, const Vector3& velocity, float size,
                          float scaleVelocityPerSecond) {
  Show(text, font, position, fadeTime, velocity, Color::White(), size,
       Vector3{scaleVelocityPerSecond, scaleVelocityPerSecond, 0});
}

void FadingText::Show(std::string_view text, ZVBitmapFont font, const Vector3& position,
                      float fadeTime, const Vector3& velocity, const Color& tint, float size,
                      const Vector3& scaleVel) {
  transform()->SetLocalScale(Vector3::One());
  transform()->SetPosition(position);
  // The hasFont flag makes the first showing count as a change even when it asks for GorakOrange,
  // the value font2 starts with.
  if (!hasFont || font != font2) {
    font2 = font;
    hasFont = true;
    ++fontLoads;
  }
  tint_ = tint;
  if (spriteText) {
    spriteText->SetEnabled(true);
    const Color glyphs = FontColor(font2);
    // Alpha comes from the tint alone, so a tint with alpha 0.5 starts the text half transparent.
    spriteText->color = {glyphs.r * tint.r, glyphs.g * tint.g, glyphs.b * tint.b, tint.a};
    spriteText->SetText(text);
    spriteText->fontSize = 0.5f * size;
  }
  // thisFadeTime keeps the full length as the divisor for the fade, while fadeTimer counts down.
  thisFadeTime = fadeTimer = fadeTime;
  thisVelocity = velocity;
  moveTimer = MOVE_TIME;
  scaleVelocity = scaleVel;
}

void FadingText::Update() {
  Step(platform::Time::deltaTime());
}

void FadingText::Step(float dt) {
  // A slow creep away in depth, per frame, so later texts draw over earlier ones.
  thisVelocity.z += 0.001f;
  transform()->MoveBy(thisVelocity * dt);
  transform()->SetLocalScale(transform()->localScale() + scaleVelocity * dt);
  // One branch runs per frame, so the fade starts on the frame after the move timer reaches zero
  // or less. The drift and growth above go on through both phases.
  if (moveTimer > 0) {
    moveTimer -= dt;
  } else if (fadeTimer > 0) {
    if (spriteText && thisFadeTime > 0) {
      // With a fade time of 0.25 s, a frame of 1/60 s takes about 0.067 off the alpha, so an
      // opaque text needs about 15 frames to vanish.
      spriteText->color.a = std::max(0.0f, spriteText->color.a - dt / thisFadeTime);
    }
    fadeTimer -= dt;
  } else {
    gameObject()->SetActive(false);
  }
}
