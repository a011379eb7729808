/*
 * Decides whether an avatar's count badge is visible and fades it out later. Init asks the avatar
 * hooks for the colour and takes Color::Clear() to mean that the avatar has no badge.
 */
#include "ui/IncrementCounter.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/tween/TweenService.h"
#include "ui/AvatarBadgeHooks.h"
#include "ui/ZVToolTransform.h"

void IncrementCounter::Init(int avatarId, int avatarIncrementCount) {
  platform::Sprite* badge = incrementCounterSprite.Get();
  RichTextLabel* number = incrementCounterText.Get();
  if (badge == nullptr) return;
  const platform::Color colour = AvatarBadgeHooks::Get().incrementColor(avatarId);
  // The whole colour is compared, not its alpha: {1, 0, 0, 0} still counts as a badge colour, {0,
  // 0, 0, 0} does not.
  const bool incremental = !(colour == platform::Color::Clear());
  if (number != nullptr && avatarIncrementCount > 0 && incremental) {
    badge->gameObject()->SetActive(true);
    badge->SetColor(colour);
    number->SetText(std::to_string(avatarIncrementCount));
  } else {
    badge->gameObject()->SetActive(false);
  }
}

void IncrementCounter::RunFade(float fadeTime, float delayTime) {
  // Badge and number are checked separately, so one still fades when the other is absent.
  if (platform::Sprite* badge = incrementCounterSprite.Get()) {
    ZVTool::Fade(badge->gameObject(), badge->color, platform::Color::Clear(), fadeTime, delayTime);
  }
  if (RichTextLabel* number = incrementCounterText.Get()) {
    number->label();  // the drawn label is what the alpha tween colours
    platform::TweenService::Instance().Alpha(number->gameObject(), 0, fadeTime).SetDelay(delayTime);
  }
}
