/*
 * Shows one count-down text that removes itself. Create builds the label without any text, either
 * Init fills it and starts the animation through Play, and the end of the fade destroys the
 * object. Each instance therefore serves for one showing, and callers should not keep a plain
 * pointer to it.
 */
#include "raid/battle/ClanDungeonStartTimeScript.h"

#include <string>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Color.h"
#include "platform/tween/TweenService.h"
#include "player/screens/ScreenKit.h"
#include "ui/RichTextLabel.h"

ClanDungeonStartTimeScript* ClanDungeonStartTimeScript::Create(platform::GameObject* parent) {
  platform::GameObject* root = ScreenKit::Child(parent, "StartTimeText", {0, 0, 0});
  auto* script = root->AddComponent<ClanDungeonStartTimeScript>();
  RichTextLabel* text = root->AddComponent<RichTextLabel>();
  platform::Label* label = text->label();
  label->size = {4, 2};
  label->fontSize = kFontSize;
  label->bold = true;
  label->alignment = platform::TextAnchor::MiddleCenter;
  label->wordWrap = false;
  script->numberText = platform::Handle<RichTextLabel>(text);
  return script;
}

void ClanDungeonStartTimeScript::Init(int number) {
  // Create leaves the object at the parent's origin; this brings it forward in z when it is shown.
  transform()->SetLocalPosition({0, 0, -5});
  if (RichTextLabel* text = numberText.Get()) text->SetText(std::to_string(number));
  Play();
}

void ClanDungeonStartTimeScript::Init(std::string_view textId) {
  transform()->SetLocalPosition({0, 0, -5});
  if (RichTextLabel* text = numberText.Get()) {
    // Words need a font that has the language's letters, so it is set before the text. The number
    // version keeps the label's own font.
    if (LocalizationModel* localization = LocalizationModel::instance) localization->SetFont(text, false, true);
    text->SetText(LocalizationModel::GetLocalizedString(textId));
  }
  Play();
}

// Scale and colour run side by side for the same kDuration, so the end of the fade is also the end
// of the growth and one completion callback is enough.
void ClanDungeonStartTimeScript::Play() {
  platform::TweenService& tweens = platform::TweenService::Instance();
  transform()->SetLocalScale({1, 1, 1});
  if (RichTextLabel* text = numberText.Get()) text->label()->color = platform::Color::White();
  tweens.Scale(gameObject(), {kGrownScale, kGrownScale, 1}, kDuration);
  // The callback keeps a handle instead of a pointer because the object may already be gone, for
  // instance with its parent, when the fade ends.
  tweens.ColorTo(gameObject(), platform::Color{0, 0, 0, 0}, kDuration)
      .SetOnComplete([handle = platform::Handle<platform::GameObject>(gameObject())] {
        if (platform::GameObject* go = handle.Get()) platform::GameObject::Destroy(go);
      });
}
