/*
 * Shows a random localized greeting, moves the bubble with the bear and fades it once its display
 * time is over. Update counts the time and recolours sprite and text, while LateUpdate places the
 * bubble.
 */
#include "raid/cards/ui/GachaBearDialogue.h"

#include <algorithm>
#include <string>

#include "data/LocalizationModel.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "ui/RichTextLabel.h"

namespace {
// Alpha is scaled along with the colour channels, so a tint also darkens as it turns transparent.
platform::Color Scaled(const platform::Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a * k}; }
}  // namespace

// With 4 seconds of showing and a 1 second fade, 4.25 gives 0.75, and 5 or more gives 0.
float GachaBearDialogue::Strength(float shown, float showDuration, float fadeDuration) {
  if (fadeDuration <= 0 || shown <= showDuration) return 1;
  return 1 - std::clamp((shown - showDuration) / fadeDuration, 0.0f, 1.0f);
}

void GachaBearDialogue::Start() {
  greeting = ZVTool::RandomIndex(MAX_GREETING_INDEX + 1);
  if (RichTextLabel* t = dialogueText.Get())
    t->SetText(LocalizationModel::GetLocalizedString("NECROBEAR_GREETING_" + std::to_string(greeting)));
}

void GachaBearDialogue::Update() {
  // Without a fade time the bubble stays at full strength, and time spent inactive is not counted.
  if (fadeOutDuration <= 0 || !gameObject()->activeInHierarchy()) return;
  timeShown += platform::Time::deltaTime();
  if (timeShown <= showDialogueDuration) return;
  const float k = Strength(timeShown, showDialogueDuration, fadeOutDuration);
  if (platform::Sprite* s = dialogueSprite.Get()) s->SetColor(Scaled(dialogueColor, k));
  if (RichTextLabel* t = dialogueText.Get()) t->label()->color = Scaled(textColor, k);
}

void GachaBearDialogue::LateUpdate() {
  const platform::GameObject* bear = bearTransform.Get();
  if (!bear) return;
  const platform::Vector3 at = bear->transform()->position();
  const platform::Vector3 own = transform()->position();
  transform()->SetPosition({at.x + followOffset.x, at.y * followYScale + followOffset.y, own.z});
}
