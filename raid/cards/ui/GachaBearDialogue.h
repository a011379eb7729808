#pragma once
// The summoning bear's speech bubble: one of the greetings, drawn at random when it starts,
// follows the bear and fades to transparent after a while. A new greeting needs a new bubble.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/core/Vector3.h"

namespace platform {
class Sprite;
}
class RichTextLabel;

class GachaBearDialogue final : public platform::Component {
 public:
  static constexpr int MAX_GREETING_INDEX = 79;
  platform::Handle<platform::GameObject> bearTransform;
  platform::Vector3 followOffset{0, 0, 0};
  float followYScale = 1;
  platform::Handle<platform::Sprite> dialogueSprite;
  platform::Handle<RichTextLabel> dialogueText;
  float showDialogueDuration = 4;
  float fadeOutDuration = 1;
  platform::Color dialogueColor = platform::Color::White();
  platform::Color textColor = platform::Color::Black();
  float timeShown = 0;
  int greeting = -1;

  void Start() override;
  void Update() override;
  void LateUpdate() override;
  // The strength left at a time shown: 1 until the fade, then down to 0.
  static float Strength(float shown, float showDuration, float fadeDuration);
};
