/*
 * Builds the labels, sprites and buttons that prestige panels are put together from, and switches
 * or restyles them afterwards. Some parts come from PanelTemplates and some are made directly, but
 * callers get the component back rather than its game object. The caption handle that AddButton
 * can fill is the one DressAsInfoButton takes to hide the text.
 */
#include "prestige/ui/PrestigeUiKit.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/PanelTemplates.h"
#include "ui/UiAudio.h"

namespace PrestigeUiKit {

// A handle that yields no object is skipped, so callers need no check of their own.
void SetActive(const platform::Handle<platform::GameObject>& object, bool active) {
  if (platform::GameObject* go = object.Get()) go->SetActive(active);
}

RichTextLabel* AddText(platform::GameObject* parent, const std::string& name,
                       platform::Vector3 at, platform::Vector2 size, float fontSize,
                       platform::TextAnchor alignment) {
  auto* text =
      PanelTemplates::AddLabel(parent, name, at, size, fontSize)->GetComponent<RichTextLabel>();
  text->label()->alignment = alignment;
  return text;
}

platform::Sprite* AddSprite(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 at, platform::Vector2 size,
                            const std::string& collection, const std::string& frame,
                            platform::Color tint) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(collection), frame);
  sprite->size = size;
  sprite->color = tint;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

platform::Button* AddButton(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 at, platform::Vector2 size, platform::Color tint,
                            platform::Handle<RichTextLabel>* caption) {
  platform::GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  RichTextLabel* text = go->GetComponentInChildren<RichTextLabel>();
  if (text) {
    // The caption is 0.1 smaller than the button both ways, and its font follows the height up to
    // a ceiling: a height of 0.5 gives 0.225, while 0.8 would give 0.36 and is held at 0.28.
    text->label()->size = {size.x - 0.1f, size.y - 0.1f};
    text->label()->fontSize = std::min(0.28f, size.y * 0.45f);
  }
  // Written even when no label was found, so the caller's handle never keeps an older caption.
  if (caption) *caption = text;
  return go->GetComponent<platform::Button>();
}

void DressAsInfoButton(platform::Button* button, const platform::Handle<RichTextLabel>& caption) {
  if (!button) return;
  if (auto* round = button->gameObject()->GetComponent<platform::Sprite>()) {
    // The result decides the rest: if the picture cannot be set, the button keeps its tint and its
    // readable caption.
    if (round->SetSprite(platform::SpriteCollection::Get("HUDCollection"), "InfoButton")) {
      round->SetColor(platform::Color::White());
      if (RichTextLabel* text = caption.Get()) text->gameObject()->SetActive(false);
    }
  }
}

// A name outside the list falls through to grey.
platform::Color ButtonTint(const std::string& sprite) {
  if (sprite == "buttonBlue-9slice" || sprite == "buttonBlueSmall") return {0.2f, 0.45f, 0.8f, 1};
  if (sprite == "goldButtonBig") return {0.8f, 0.62f, 0.15f, 1};
  return {0.42f, 0.42f, 0.46f, 1};
}

}  // namespace PrestigeUiKit
