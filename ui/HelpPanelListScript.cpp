/*
 * Fills the entries of a help list: stores each entry's localization keys, looks them up and
 * writes title and description into one rich text label, beside an icon. Both Init overloads go
 * through InitSprite and then InitText, which ends in UpdateText, where the label is written. The
 * keys stay on the entry, so UpdateText can render it again once the strings have changed.
 * AddHelpPanelItem builds the objects and sets the two handles that these methods work through.
 */
#include "ui/HelpPanelListScript.h"

#include <span>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

void HelpPanelItemScript::Init(const std::string& spriteName, const std::string& titleId,
                               const std::string& descId) {
  InitSprite(spriteName);
  InitText(titleId, descId);
}

void HelpPanelItemScript::Init(const std::string& spriteName,
                               platform::SpriteCollection* collection, const std::string& titleId,
                               const std::string& descId) {
  InitSprite(spriteName, collection);
  InitText(titleId, descId);
}

void HelpPanelItemScript::InitSprite(const std::string& spriteName) {
  if (platform::Sprite* sprite = spriteRenderer.Get()) ZVTool::ChangeSprite(sprite, spriteName);
}

void HelpPanelItemScript::InitSprite(const std::string& spriteName,
                                     platform::SpriteCollection* collection) {
  if (platform::Sprite* sprite = spriteRenderer.Get()) {
    ZVTool::ChangeSprite(sprite, collection, spriteName);
  }
}

void HelpPanelItemScript::InitText(const std::string& titleId, const std::string& descId,
                                   const Args& titleArgs, const Args& descArgs) {
  titleKey = titleId;
  descKey = descId;
  UpdateText(titleArgs, descArgs);
}

// The arguments are not stored with the keys. After a render with 3 gives "Attack 3 times a day.",
// a plain UpdateText() shows "Attack {0} times a day." again, so pass them each time.
void HelpPanelItemScript::UpdateText(const Args& titleArgs, const Args& descArgs) {
  std::string title = LocalizationModel::GetLocalizedString(titleKey);
  std::string description = LocalizationModel::GetLocalizedString(descKey);
  if (titleArgs) title = ZVTool::Format(title, std::span<const FormatArg>(*titleArgs));
  if (descArgs) description = ZVTool::Format(description, std::span<const FormatArg>(*descArgs));
  RichTextLabel* label = text.Get();
  if (label == nullptr) return;
  if (LocalizationModel::instance != nullptr) LocalizationModel::instance->SetFont(label);
  // The size tag closes after the title, while the colour opened by {1} runs to the end of the
  // description. Braces left in an unfilled title, such as "Level {0}", come through as plain
  // text.
  label->SetText(ZVTool::Format("<size=140%>{0}</size>\n{1}{2}</color>", title,
                                ZVConst::COLORHEX_GRAYTEXT, description));
}

void HelpPanelListScript::InitListItem(int index, const std::string& titleId,
                                       const std::string& descId,
                                       const HelpPanelItemScript::Args& descArgs) {
  // The sign is tested before the cast below, which would turn -1 into a huge index.
  if (index < 0 || index >= static_cast<int>(listItems.size())) return;
  if (HelpPanelItemScript* item = listItems[static_cast<std::size_t>(index)].Get()) {
    item->InitText(titleId, descId, std::nullopt, descArgs);
  }
}

HelpPanelItemScript* AddHelpPanelItem(platform::GameObject* parent, const std::string& name,
                                      platform::Vector3 position, float width) {
  platform::GameObject* object = platform::GameObject::Create(name, parent);
  if (object == nullptr) return nullptr;
  // On the parent's layer: an item added to an open panel is drawn by the panel's camera.
  if (parent != nullptr) object->SetLayer(parent->layer());
  object->transform()->SetLocalPosition(position);
  auto* item = object->AddComponent<HelpPanelItemScript>();
  constexpr float kIcon = 0.7f;
  // Local x 0 is the middle of the row. For a width of 4.6 the icon is centred at -1.95, the text
  // starts at -1.45, is 3.75 wide and ends at the row's right edge, 2.3. The text gets width -
  // 0.85, so a row must be wider than that.
  const float iconX = -width / 2 + kIcon / 2;
  platform::GameObject* icon = platform::GameObject::Create("Icon", object);
  icon->SetLayer(object->layer());
  icon->transform()->SetLocalPosition({iconX, 0, -0.05f});
  auto* sprite = icon->AddComponent<platform::Sprite>();
  // InitSprite without a collection searches the one the icon currently has, so a new entry starts
  // with this one.
  sprite->SetCollection(platform::SpriteCollection::Get("UICollection"));
  sprite->size = {kIcon, kIcon};
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  item->spriteRenderer = sprite;
  const float textLeft = iconX + kIcon / 2 + 0.15f;
  const float textWidth = width / 2 - textLeft;
  platform::GameObject* text = PanelTemplates::AddLabel(
      object, "Text", {textLeft + textWidth / 2, 0, -0.1f}, {textWidth, 1.0f}, 0.2f);
  auto* label = text->GetComponent<RichTextLabel>();
  label->label()->alignment = platform::TextAnchor::MiddleLeft;
  item->text = label;
  return item;
}
