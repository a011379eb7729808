/*
 * Registers a builder for the default item template and turns a click on the item's button into
 * OnItemSelected, with the item itself as the argument. Label and icon are reached through
 * handles, and calls that need an absent one do nothing.
 */
#include "ui/TextDropDownItem.h"

#include "platform/core/GameObject.h"
#include "platform/io/Templates.h"
#include "platform/ui/RectTransform.h"
#include "ui/ZVToolTransform.h"

namespace {

platform::GameObject* BuildItem(platform::GameObject* parent) {
  using platform::GameObject;
  GameObject* root = GameObject::Create("DropDownItem", parent);
  if (root == nullptr) return nullptr;
  root->AddComponent<platform::RectTransform>()->sizeDelta = {3, 0.5f};
  auto* box = root->AddComponent<platform::Sprite>();
  box->size = {3, 0.5f};
  box->showName = false;
  root->AddComponent<platform::Button>();
  // Button and item share one object because Awake looks for the button there. The icon handle is
  // left unset, so SetIconEntry has no effect on an item built here until it is given one.
  auto* item = root->AddComponent<TextDropDownItem>();
  item->upDownHoverBtn = root->AddComponent<UpDownHoverButton>();
  GameObject* text = GameObject::Create("Label", root);
  text->transform()->SetLocalPosition({0, 0, -0.1f});
  auto* label = text->AddComponent<RichTextLabel>();
  label->label()->size = {2.6f, 0.5f};
  label->label()->fontSize = 0.26f;
  item->label = label;
  return root;
}

// Constructed during static initialisation, which ties the template name to BuildItem without a
// call from elsewhere.
platform::TemplateRegistration itemTemplate(TextDropDownItem::kDefaultTemplate, &BuildItem);

}  // namespace

void TextDropDownItem::Awake() {
  // An item without a button on its own object stays usable as a label but does not raise
  // OnItemSelected by itself.
  if (auto* button = GetComponent<platform::Button>()) {
    click_ = button->onClick.Connect([this] { OnItemSelected.Invoke(this); });
  }
}

void TextDropDownItem::OnDestroy() {
  click_.Disconnect();
}

std::string TextDropDownItem::LabelText() const {
  const RichTextLabel* text = label.Get();
  return text ? text->GetText() : std::string();
}

void TextDropDownItem::LabelText(const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

void TextDropDownItem::SetIconEntry(std::string_view spriteName) {
  platform::Sprite* sprite = icon.Get();
  if (sprite == nullptr || ZVTool::ChangeSprite(sprite, spriteName)) return;
  // Art not drawn yet: the engine's box with the sprite's name stands in for it.
  if (!spriteName.empty()) {
    sprite->SetSprite(platform::SpriteCollection::Get(kMissingArtCollection), spriteName);
  }
}
