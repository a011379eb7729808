/*
 * Builds two small quest widgets and keeps them current through delegates. In both, Create
 * assembles the sprites and texts and keeps handles to them, and Init supplies the values, so a
 * widget shows nothing meaningful until Init has run. The rarity row redraws its name when the
 * language changes, while the required-pet icon reads the team once and then follows the quest's
 * select and deselect events. Both hold their connections as members and drop them in OnDestroy,
 * because the callbacks capture the raw component pointer.
 */
#include "pets/ui/PetQuestRarityListItem.h"

#include <string>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "pets/ui/PetPanelSprite.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

using platform::GameObject;

namespace {

using pet_ui::AddSprite;

}  // namespace

PetQuestRarityListItem* PetQuestRarityListItem::Create(GameObject* parent, platform::Vector3 at,
                                                       platform::Vector2 size) {
  GameObject* root = PanelKit::AddGroup(parent, "PetQuestRarityListItem", at);
  auto* item = root->AddComponent<PetQuestRarityListItem>();
  item->background = AddSprite(root, "Background", {0, 0, 0}, size);
  item->rarityText = PanelKit::AddText(root, "RarityText", {-size.x * 0.22f, 0, -0.01f},
                                       {size.x * 0.5f, size.y}, size.y * 0.55f);
  // All kStars stars are made here and Init only switches them on or off. A row 10 wide and 0.5
  // high gets stars of 0.3, with centres running from 0.5 to 3.2 right of the middle.
  const float star = size.y * 0.6f;
  for (int i = 0; i < kStars; ++i) {
    item->stars.emplace_back(AddSprite(
        root, "Star", {size.x * 0.05f + star * static_cast<float>(i), 0, -0.01f}, {star, star}));
  }
  return item;
}

void PetQuestRarityListItem::Awake() {
  // The check for an empty list keeps a second call from connecting twice, which would redraw the
  // name twice per language change.
  if (LocalizationModel::instance && connections_.empty()) {
    connections_.push_back(LocalizationModel::instance->LanguageChangedDelegate.Connect(
        [this](Language) { UpdateText(); }));
  }
}

void PetQuestRarityListItem::OnDestroy() {
  connections_.clear();
}

void PetQuestRarityListItem::Init(PetQuestRarity value) {
  rarity = value;
  const int number = static_cast<int>(value);
  // Striped rows: the odd rarities a shade lighter.
  if (platform::Sprite* b = background.Get()) {
    b->color = ZVTool::TryParseHtmlString(number % 2 == 1 ? ZVConst::COLORHEX_LIST_ITEM_LIGHT_GRAY
                                                          : ZVConst::COLORHEX_LIST_ITEM_GRAY);
  }
  // The enum's number counts from zero, so a value of 2 lights three stars. The loop ends at the
  // stars that exist, so a larger value lights them all.
  const int shown = number + 1;
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    platform::Sprite* s = stars[static_cast<std::size_t>(i)].Get();
    if (s == nullptr) continue;
    s->gameObject()->SetActive(i < shown);
    if (i < shown) {
      s->SetSprite(platform::SpriteCollection::Get("PetCollection"),
                   "icon-petQuestStar-" + std::string(EnumName(value)));
    }
  }
  UpdateText();
}

void PetQuestRarityListItem::UpdateText() {
  PanelKit::SetText(rarityText, PetQuestModel::GetColoredRarityString(rarity));
}

PetQuestRequirementIcon* PetQuestRequirementIcon::Create(GameObject* parent, platform::Vector3 at) {
  GameObject* root = PanelKit::AddGroup(parent, "PetQuestRequirementIcon", at);
  auto* icon = root->AddComponent<PetQuestRequirementIcon>();
  icon->petIcon = AddSprite(root, "PetIcon", {0, 0, 0}, {0.5f, 0.5f});
  GameObject* check = PanelKit::AddGroup(root, "Checkmark", {0.17f, -0.17f, -0.01f});
  PanelKit::AddText(check, "Check", {0, 0, 0}, {0.25f, 0.25f}, 0.2f)
      ->SetText("<sprite name=correct_check>");
  check->SetActive(false);
  icon->checkmarkIcon = platform::Handle<GameObject>(check);
  return icon;
}

void PetQuestRequirementIcon::OnDestroy() {
  // The connections go before the quest, since the delegates they belong to are reached through
  // it.
  connections_.clear();
  quest_.reset();
}

void PetQuestRequirementIcon::Init(PetQuestModel::Quest quest, PetID id) {
  // An icon can be given another quest: dropping the old connections first stops the former quest
  // from moving this check mark.
  connections_.clear();
  quest_ = std::move(quest);
  petID = id;
  if (platform::Sprite* s = petIcon.Get(); s && id != PetID::None) {
    s->SetSprite(platform::SpriteCollection::Get("PetCollection"), EnumName(id));
  }
  if (!quest_) {
    PanelKit::Show(checkmarkIcon, false);
    return;
  }
  // The present state is read once here, and the two events below carry it on. They fire for
  // whichever pet changed, hence the comparison with petID.
  PanelKit::Show(checkmarkIcon, quest_->IsPetSelected(id));
  connections_.push_back(quest_->PetSelectedDelegate.Connect([this](PetID pet) {
    if (pet == petID) PanelKit::Show(checkmarkIcon, true);
  }));
  connections_.push_back(quest_->PetDeselectedDelegate.Connect([this](PetID pet) {
    if (pet == petID) PanelKit::Show(checkmarkIcon, false);
  }));
}
