#include "raid/cards/ui/RaidCardInfoPanel.h"

#include <string>

#include "data/LocalizationModel.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "raid/cards/RaidCardController.h"
#include "raid/cards/RaidCardModel.h"
#include "foundation/ZVTool.h"
#include "raid/cards/ui/RaidCardStatItem.h"
#include "raid/cards/ui/RaidSkillBookPanel.h"
#include "raid/cards/ui/RaidXPUpgradeDisplayScript.h"
#include "player/screens/ScreenKit.h"
#include "ui/PanelKit.h"
#include "ui/PanelFactory.h"
#include "ui/PanelTemplates.h"

namespace {

using platform::GameObject;

constexpr platform::Color kButtonTint{0.2f, 0.45f, 0.85f, 1};

RichTextLabel* Row(GameObject* box, const char* name, float y, float size) {
  return PanelTemplates::AddLabel(box, name, {0, y, -0.1f}, {4.4f, 0.6f}, size)->GetComponent<RichTextLabel>();
}

GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("RaidCardInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<RaidCardInfoPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  parts.size = {5.0f, 7.6f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->nameText = Row(box, "Name", 2.4f, 0.3f);
  panel->levelText = Row(box, "Level", 1.8f, 0.22f);
  panel->descriptionText = Row(box, "Description", 1.1f, 0.18f);
  panel->gridTransform = PanelKit::AddGroup(box, "Stats", {0, 0.6f, -0.1f});
  GameObject* up =
      PanelTemplates::AddButton(box, "Upgrade", {0, -1.75f, -0.1f}, {2.2f, 0.55f}, kButtonTint);
  panel->upgradeButton = up->GetComponent<platform::Button>();
  if (auto* t = up->GetComponentInChildren<RichTextLabel>()) t->SetText(LocalizationModel::GetLocalizedString("RAID_UPGRADE"));
  GameObject* book =
      PanelTemplates::AddButton(box, "Book", {0, -2.4f, -0.1f}, {2.2f, 0.45f}, kButtonTint);
  panel->bookButton = book->GetComponent<platform::Button>();
  if (auto* t = book->GetComponentInChildren<RichTextLabel>()) t->SetText(LocalizationModel::GetLocalizedString("RAID_CARD_BOOK"));
  // The raid XP preview: level, bar with the next upgrade's share, and the XP it gives.
  using namespace ScreenKit;
  GameObject* xp = PanelKit::AddGroup(box, "RaidXP", {0, -1.05f, -0.1f});
  auto* display = xp->AddComponent<RaidXPUpgradeDisplayScript>();
  display->currentRaidLevelText = Text(xp, "Level", {-1.4f, 0.25f, 0}, {1.6f, 0.25f}, 0.14f, platform::TextAnchor::MiddleLeft);
  display->nextRaidLevelText = Text(xp, "Next", {0.9f, 0.25f, 0}, {2.4f, 0.25f}, 0.12f, platform::TextAnchor::MiddleRight);
  display->raidTotalText = Text(xp, "Total", {0, -0.25f, -0.02f}, {3.6f, 0.22f}, 0.12f, platform::TextAnchor::MiddleCenter);
  GameObject* next = Child(xp, "NextBar", {0, 0, -0.005f});
  display->nextRaidLevelSprite = display->nextRaidLevelSlider =
      Box(next, "UICollection", "RaidXPBarNext", {3.6f, 0.18f}, platform::Color::White());
  GameObject* current = Child(xp, "CurrentBar", {0, 0, -0.01f});
  display->currentRaidLevelSprite = display->currentRaidLevelSlider =
      Box(current, "UICollection", "RaidXPBar", {3.6f, 0.18f}, platform::Color::White());
  GameObject* arrow = Child(xp, "Arrow", {0, 0.18f, -0.02f});
  display->arrowText = Text(arrow, "Text", {0, 0, 0}, {0.8f, 0.2f}, 0.12f, platform::TextAnchor::MiddleCenter);
  display->nextRaidArrowSlider = arrow;
  panel->xpDisplay = display;
  PanelTemplates::DrawWithPanel(root);
  return root;
}

const platform::TemplateRegistration kTemplate("Prefabs/RaidCardInfoPanel", Build);

std::string Key(RaidCardID id) {
  return "RAIDSKILL_" + platform::ToUpperAscii(std::string(EnumName(id)));
}

}  // namespace

void RaidCardInfoPanel::Init(RaidCardID card, RaidType raidType) {
  card_ = card;
  raidType_ = raidType;
  Refresh();
}

void RaidCardInfoPanel::Start() {
  PanelScript::Start();
  if (platform::Button* b = upgradeButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      if (RaidCardController* controller = RaidCardController::instance())
        controller->TryUpgradeRaidSkill(card_, true, {});
    }));
  }
  if (platform::Button* b = bookButton.Get()) {
    connections_.push_back(b->onClick.Connect([this] {
      PanelKit::PlayTap();
      RaidCardModel* model = RaidCardModel::instance();
      PanelFactory::CreateRaidSkillBookPanel(model ? &model->GetActiveDeck() : nullptr, card_, raidType_);
    }));
  }
  if (RaidCardModel* model = RaidCardModel::instance()) {
    connections_.push_back(model->RaidCardInfoChangedDelegate.Connect([this](const std::set<RaidCardID>&) { Refresh(); }));
    connections_.push_back(model->RaidDecksLoadedDelegate.Connect([this] { Refresh(); }));
  }
  Refresh();
}

void RaidCardInfoPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void RaidCardInfoPanel::Refresh() {
  const RaidCardModel* model = RaidCardModel::instance();
  const RaidCardInfo* info = model ? model->GetRaidCardInfo(card_, false) : nullptr;
  if (!info) return;
  if (RaidXPUpgradeDisplayScript* xp = xpDisplay.Get()) xp->Init(card_);
  if (RichTextLabel* t = nameText.Get()) {
    t->SetText(LocalizationModel::GetLocalizedString(Key(card_)) + " - " +
               LocalizationModel::GetLocalizedString("RAID_SKILL_" + platform::ToUpperAscii(std::string(EnumName(info->CardCategory)))));
  }
  if (RichTextLabel* t = levelText.Get()) {
    t->SetText(LocalizationModel::GetLocalizedStringFormat("RAID_CARD_LEVEL", info->CurrentLevel(), info->MaxLevel,
                                                           info->CollectedCards(), info->GetUpgradeCostCards()));
  }
  // Two cards' texts carry a number: the mirror force boost, and Haymaker's C amount.
  std::string description = LocalizationModel::GetLocalizedString(Key(card_) + "_DESC");
  if (card_ == RaidCardID::MirrorForce) description = ZVTool::Format(description, RaidSkillBookItem::MirrorForceBoostText());
  if (card_ == RaidCardID::Haymaker) description = ZVTool::Format(description, info->BonusAmountC);
  if (RichTextLabel* t = descriptionText.Get()) t->SetText(description);
  if (gridItems.empty()) {
    for (RaidCardStatItem* row :
         RaidCardStatItem::GenerateStatItems(&RaidCardStatItem::BuildRow, *info, gridTransform.Get(), raidType_))
      gridItems.emplace_back(row);
    PanelTemplates::DrawWithPanel(gridTransform.Get());
  } else {
    for (const auto& row : gridItems)
      if (RaidCardStatItem* item = row.Get()) item->UpdateBonusText();
  }
  if (platform::Button* b = upgradeButton.Get()) {
    b->gameObject()->SetActive(model->CanUpgradeRaidSkill(card_, true));
  }
}

RaidCardInfoPanel* PanelFactory::CreateRaidCardInfoPanel(RaidCardID card, RaidType raidType) {
  return Open<RaidCardInfoPanel>({.path = "Prefabs/RaidCardInfoPanel", .title = "RAID_CARD_INFO"},
                                 [card, raidType](RaidCardInfoPanel& panel) { panel.Init(card, raidType); });
}
