/*
 * Builds a card out of sprites and text labels, then paints it for one quest. Create only lays out
 * the parts; colours, icon and texts arrive with Init, which keeps the quest pointer and finishes
 * by calling UpdateText. A language change calls UpdateText again through the connection made in
 * Awake, so the texts are read afresh from the kept quest. The card does not own that quest, which
 * has to outlive it or be replaced by another Init.
 */
#include "pets/ui/PetPowerInfoItem.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "pets/ui/PetPanelSprite.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

using platform::Color;
using platform::GameObject;

namespace {

using pet_ui::AddSprite;

// Alpha is passed in rather than scaled, so a darkened colour does not also turn transparent.
Color Scaled(Color c, float f, float alpha) {
  return {c.r * f, c.g * f, c.b * f, alpha};
}

}  // namespace

PetPowerVisualData PetPowerInfoItem::VisualDataOf(PetQuestRarity rarity) {
  const Color c = ZVTool::TryParseHtmlString(PetQuestModel::GetPetQuestColorHex(rarity));
  return {.iconBorderColor = c,
          .glowColor = {c.r, c.g, c.b, 0.45f},
          .titleBackgroundColor = Scaled(c, 0.45f, 1),
          .bottomBackgroundColor = Scaled(c, 0.2f, 1),
          .dividerColor = Scaled(c, 0.8f, 1),
          .centerBackgroundColor = Scaled(c, 0.3f, 1),
          .borderColor = c};
}

PetPowerInfoItem* PetPowerInfoItem::Create(GameObject* parent, platform::Vector3 at) {
  GameObject* root = PanelKit::AddGroup(parent, "PetPowerInfoItem", at);
  auto* card = root->AddComponent<PetPowerInfoItem>();
  // The parts are stacked by z: each layer steps a little further below zero, from the border at 0
  // to the texts at -0.05. A new part needs a z that fits this order.
  card->borderImage = AddSprite(root, "Border", {0, 0, 0}, {5.0f, 1.7f});
  card->centerBackgroundImage = AddSprite(root, "CenterBackground", {0, 0, -0.01f}, {4.9f, 1.6f});
  card->titleBackgroundImage =
      AddSprite(root, "TitleBackground", {0.6f, 0.55f, -0.02f}, {3.6f, 0.4f});
  card->dividerImage = AddSprite(root, "Divider", {0.6f, 0.3f, -0.02f}, {3.6f, 0.03f});
  card->bottomBackgroundImage =
      AddSprite(root, "BottomBackground", {0.6f, -0.55f, -0.02f}, {3.6f, 0.4f});
  card->glowImage = AddSprite(root, "Glow", {-1.8f, 0, -0.02f}, {1.4f, 1.4f});
  card->iconBorderImage = AddSprite(root, "IconBorder", {-1.8f, 0, -0.03f}, {1.15f, 1.15f});
  card->iconImage = AddSprite(root, "Icon", {-1.8f, 0, -0.04f}, {1.0f, 1.0f});
  card->rarityText = PanelKit::AddText(root, "Rarity", {0.6f, 0.55f, -0.05f}, {3.5f, 0.35f}, 0.15f);
  card->nameText = PanelKit::AddText(root, "Name", {0.6f, 0.12f, -0.05f}, {3.5f, 0.35f}, 0.17f);
  card->descriptionText =
      PanelKit::AddText(root, "Description", {0.6f, -0.18f, -0.05f}, {3.5f, 0.3f}, 0.13f);
  card->durationText =
      PanelKit::AddText(root, "Duration", {0.6f, -0.55f, -0.05f}, {3.5f, 0.3f}, 0.13f);
  return card;
}

void PetPowerInfoItem::Awake() {
  if (LocalizationModel::instance) {
    connections_.push_back(LocalizationModel::instance->LanguageChangedDelegate.Connect(
        [this](Language) { UpdateText(); }));
  }
}

void PetPowerInfoItem::OnDestroy() {
  // The language handler captures this, so its connection must go when the component does.
  connections_.clear();
}

void PetPowerInfoItem::Init(const PetQuestInfo* quest) {
  quest_ = quest;
  // With null the card keeps its last colours and texts, and later language changes leave them
  // alone because UpdateText returns early too.
  if (quest_ == nullptr) return;
  const PetPowerVisualData colours = VisualDataOf(quest_->Rarity);
  // Pairs each sprite handle with its colour so that one loop can paint them and pass over handles
  // that are empty.
  const std::pair<platform::Handle<platform::Sprite>*, Color> paint[] = {
      {&iconBorderImage, colours.iconBorderColor},
      {&glowImage, colours.glowColor},
      {&titleBackgroundImage, colours.titleBackgroundColor},
      {&bottomBackgroundImage, colours.bottomBackgroundColor},
      {&dividerImage, colours.dividerColor},
      {&centerBackgroundImage, colours.centerBackgroundColor},
      {&borderImage, colours.borderColor}};
  for (const auto& [sprite, colour] : paint) {
    if (platform::Sprite* s = sprite->Get()) s->color = colour;
  }
  // The power id came from the server: it names a sprite only when it is a plain name.
  if (platform::Sprite* s = iconImage.Get(); s && PetQuestInfo::IsSafePowerId(quest_->PowerId)) {
    s->SetSprite(platform::SpriteCollection::Get("PetCollection"), quest_->PowerId);
  }
  UpdateText();
}

void PetPowerInfoItem::UpdateText() {
  if (quest_ == nullptr) return;
  PanelKit::SetText(rarityText, PetQuestModel::GetColoredRarityString(quest_->Rarity));
  PanelKit::SetText(nameText, quest_->GetPetPowerNameString());
  PanelKit::SetText(descriptionText, quest_->GetPetPowerBonusDescString());
  PanelKit::SetText(durationText, quest_->GetPetPowerDurationString());
}
