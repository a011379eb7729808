/*
 * Builds the framed rows of a settings list from code and closes the gaps that hidden rows would
 * leave. AddRow assembles the object, button, optional icon and label and returns the item wired
 * to them; StackShownRows later changes only the heights of the rows that are active.
 */
#include "ui/OptionsListTemplate.h"

#include "platform/gfx/Sprite.h"
#include "ui/PanelTemplates.h"

namespace OptionsListTemplate {

using platform::GameObject;

namespace {

platform::Sprite* UiSprite(GameObject* object, const char* frame, platform::Vector2 size,
                           const char* collection = "UICollection") {
  auto* sprite = object->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(collection), frame);
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

}  // namespace

OptionsButtonListItem* AddRow(GameObject* parent, const std::string& name, float y,
                              const char* iconFrame, bool iconColumn, const char* iconCollection) {
  GameObject* object = GameObject::Create(name, parent);
  object->transform()->SetLocalPosition({0, y, -0.1f});
  UiSprite(object, "rowFrame", kRowSize);
  auto* button = object->AddComponent<platform::Button>();
  button->hitSize = kRowSize;
  auto* row = object->AddComponent<OptionsButtonListItem>();
  row->touchable = button;
  const float iconX = -kRowSize.x / 2 + 0.45f;
  if (iconFrame != nullptr) {
    GameObject* icon = GameObject::Create("Icon", object);
    icon->transform()->SetLocalPosition({iconX, 0, -0.05f});
    row->icon = UiSprite(icon, iconFrame, {0.5f, 0.5f}, iconCollection);
  }
  // With the icon column the text starts at -1.75 + 0.45 = -1.3 and is 3.35 wide; without it, at
  // -1.9 and 3.95 wide. Both end at 2.05, which is 0.15 inside the right edge.
  const float textLeft = iconColumn ? iconX + 0.45f : -kRowSize.x / 2 + 0.3f;
  const float textWidth = kRowSize.x / 2 - 0.15f - textLeft;
  GameObject* text = PanelTemplates::AddLabel(object, "Label", {textLeft + textWidth / 2, 0, -0.1f},
                                              {textWidth, kRowSize.y - 0.1f}, 0.26f);
  auto* label = text->GetComponent<RichTextLabel>();
  label->label()->alignment = platform::TextAnchor::MiddleLeft;
  row->label = label;
  return row;
}

void StackShownRows(const std::vector<platform::Handle<OptionsButtonListItem>>& rows, float top) {
  float y = top;
  for (const auto& handle : rows) {
    OptionsButtonListItem* row = handle.Get();
    // Skipping comes before y moves: with top at 2 and the middle of three rows hidden, the other
    // two land at 2 and 1.18.
    if (row == nullptr || !row->gameObject()->activeSelf()) continue;
    platform::Vector3 at = row->transform()->localPosition();
    row->transform()->SetLocalPosition({at.x, y, at.z});
    y -= kRowStep;
  }
}

}  // namespace OptionsListTemplate
