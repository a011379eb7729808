#pragma once
// The small coloured badge with a number beside an avatar that can be collected several times.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "ui/RichTextLabel.h"

class IncrementCounter : public platform::Component {
 public:
  platform::Handle<platform::Sprite> incrementCounterSprite;
  platform::Handle<RichTextLabel> incrementCounterText;

  // Shows the badge in the avatar's badge colour with the count, or hides it. Avatar ids are the
  // profile module's enumeration as their number.
  void Init(int avatarId, int avatarIncrementCount);
  // The badge and its number fade away over fadeTime, delayTime from now.
  void RunFade(float fadeTime, float delayTime);
};
