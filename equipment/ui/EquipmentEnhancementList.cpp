/*
 * Turns one bonus of an item, or the lack of one, into a row of texts. Build makes a row's object
 * and labels, Init decides what the row stands for and which labels show, and SetTexts writes the
 * words from the stored type, item and index. Because of that split a language change can rerun
 * SetTexts alone. The row keeps the item as a bare pointer and reads it again on each rewrite, so
 * the item has to outlive the row.
 */
#include "equipment/ui/EquipmentEnhancementList.h"

#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "player/bonus/BonusModel.h"
#include "player/screens/ScreenKit.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {

using PanelKit::SetText;

constexpr const char* kLog = "EquipmentEnhancementList";

// Switches the label's whole object; an unset or destroyed label is skipped.
void Show(const platform::Handle<RichTextLabel>& label, bool shown) {
  if (RichTextLabel* l = label.Get()) l->gameObject()->SetActive(shown);
}

}  // namespace

// The one place the row subscribes: with no localization model at this moment, it keeps its texts
// until SetTexts is called again.
void EquipmentEnhancementListItemScript::Awake() {
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { SetTexts(); }));
  }
}

void EquipmentEnhancementListItemScript::OnDestroy() {
  // The handlers capture a bare this, so their connections must not outlast the row.
  connections_.clear();
}

// The fields are stored before the checks, so after a false return they hold the rejected
// arguments and the row is already marked for destruction; the caller must drop it. The index
// matters to secondary bonuses alone.
bool EquipmentEnhancementListItemScript::Init(EquipmentEnhancementType type, EquipmentInfo* info,
                                              int id) {
  enhancementType = type;
  equipInfo = info;
  bonusId = id;
  // Settled before the null check, since an empty row needs no item.
  if (type == EquipmentEnhancementType::None) {
    ShowEmpty();
    return true;
  }
  if (info == nullptr) {
    platform::LogError(kLog, "EquipmentInfo cannot be null for enhancement type " +
                                 std::string(EnumName(type)));
    platform::GameObject::Destroy(gameObject());
    return false;
  }
  if (type == EquipmentEnhancementType::SecondaryBonus) {
    // With two secondary bonuses, 0 and 1 pass while -1 and 2 are refused.
    if (id < 0 || id >= static_cast<int>(info->SecondaryBonuses().size())) {
      platform::LogError(kLog, "Invalid index " + std::to_string(id) +
                                   " for equipment enhancement list item.");
      platform::GameObject::Destroy(gameObject());
      return false;
    }
    bonusType = info->SecondaryBonuses()[static_cast<size_t>(id)].Type;
  } else {
    // None has returned above, so this branch is the primary bonus.
    bonusType = info->PrimaryBonus().Type;
  }
  ShowBonus();
  return true;
}

void EquipmentEnhancementListItemScript::ShowBonus() {
  // A real slot can still hold no bonus; it then reads the same as an empty row.
  if (bonusType == BonusType::None) {
    ShowEmpty();
    return;
  }
  Show(noEnhancementText, false);
  Show(bonusAmountText, true);
  Show(bonusDescText, true);
  if (platform::Sprite* icon = bonusIcon.Get()) {
    const bool secondary = enhancementType == EquipmentEnhancementType::SecondaryBonus;
    // The primary bonus goes without an icon.
    icon->gameObject()->SetActive(secondary);
    // Looked up on the sheet by name: the row's stand-in box belongs to no sheet.
    if (secondary) {
      icon->SetSprite(platform::SpriteCollection::Get("HUDCollection"), EnumName(bonusType));
    }
  }
  SetTexts();
}

void EquipmentEnhancementListItemScript::ShowEmpty() {
  Show(noEnhancementText, true);
  Show(bonusAmountText, false);
  Show(bonusDescText, false);
  if (platform::Sprite* icon = bonusIcon.Get()) icon->gameObject()->SetActive(false);
  bonusType = BonusType::None;
  // Reset before SetTexts, which switches on this field and would otherwise write into the hidden
  // bonus labels.
  enhancementType = EquipmentEnhancementType::None;
  SetTexts();
}

// The primary texts are formatted by BonusModel from the item's own value, the secondary ones by
// EquipmentModel from item and index. If the model needed is absent, the former text stays.
void EquipmentEnhancementListItemScript::SetTexts() {
  const EquipmentModel* model = EquipmentModel::instance();
  const BonusModel* bonuses = BonusModel::instance();
  switch (enhancementType) {
    case EquipmentEnhancementType::PrimaryBonus:
      if (equipInfo && bonuses) {
        const EquipmentBonus& primary = equipInfo->PrimaryBonus();
        SetText(bonusAmountText, bonuses->GetBonusDisplayString(primary.Bonus(), primary.Type, ""));
        SetText(bonusDescText, bonuses->GetBonusDescDisplayString(primary.Type));
      }
      break;
    case EquipmentEnhancementType::SecondaryBonus:
      if (model) {
        SetText(bonusAmountText, model->GetEnhancementBonusString(equipInfo, bonusId));
        SetText(bonusDescText, model->GetEnhancementBonusDescString(equipInfo, bonusId));
      }
      break;
    case EquipmentEnhancementType::None:
      SetText(noEnhancementText, LocalizationModel::GetLocalizedString("NO_ENHANCEMENTS"));
      break;
  }
}

// The labels are assigned after AddComponent, so Awake must not count on them. The row has no
// texts until Init runs.
EquipmentEnhancementListItemScript* EquipmentEnhancementListItemScript::Build(
    platform::GameObject* parent, float y) {
  platform::GameObject* go = ScreenKit::Child(parent, "EnhancementRow", {0, y, -0.05f});
  auto* row = go->AddComponent<EquipmentEnhancementListItemScript>();
  platform::GameObject* icon = ScreenKit::Child(go, "Icon", {-2.0f, 0, -0.02f});
  row->bonusIcon = ScreenKit::Box(icon, "HUDCollection", "None", {0.4f, 0.4f},
                                  platform::Color::White());
  row->bonusAmountText = ScreenKit::Text(go, "Amount", {-0.3f, 0.1f, -0.02f}, {3.0f, 0.3f}, 0.2f,
                                         platform::TextAnchor::MiddleLeft);
  row->bonusDescText = ScreenKit::Text(go, "Desc", {-0.3f, -0.15f, -0.02f}, {3.0f, 0.26f}, 0.15f,
                                       platform::TextAnchor::MiddleLeft);
  row->noEnhancementText = ScreenKit::Text(go, "None", {0, 0, -0.02f}, {4.0f, 0.3f}, 0.18f,
                                           platform::TextAnchor::MiddleCenter);
  return row;
}

void EquipmentEnhancementTitleListItemScript::Awake() {
  if (LocalizationModel* localization = LocalizationModel::instance) {
    connections_.push_back(
        localization->LanguageChangedDelegate.Connect([this](Language) { SetText(); }));
  }
}

void EquipmentEnhancementTitleListItemScript::OnDestroy() {
  connections_.clear();
}

void EquipmentEnhancementTitleListItemScript::Init(const std::string& titleKey) {
  // The key is kept rather than the translated words, so a language change can look it up again.
  titleLocKey = titleKey;
  SetText();
}

void EquipmentEnhancementTitleListItemScript::SetText() {
  // Qualified because the member SetText hides the helper of the same name.
  PanelKit::SetText(titleText, LocalizationModel::GetLocalizedString(titleLocKey));
}

EquipmentEnhancementTitleListItemScript* EquipmentEnhancementTitleListItemScript::Build(
    platform::GameObject* parent, float y) {
  platform::GameObject* go = ScreenKit::Child(parent, "EnhancementTitle", {0, y, -0.05f});
  auto* row = go->AddComponent<EquipmentEnhancementTitleListItemScript>();
  row->titleText = ScreenKit::Text(go, "Title", {0, 0, -0.02f}, {4.4f, 0.3f}, 0.2f,
                                   platform::TextAnchor::MiddleLeft);
  return row;
}
