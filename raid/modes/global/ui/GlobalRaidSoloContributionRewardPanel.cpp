/*
 * Builds the solo contribution panel and its tier rows in code and fills them once from
 * GlobalRaidModel. The factory opens the panel by its path, under which BuildPanel is registered
 * at the bottom; BuildPanel makes the frame, icon, texts and an empty row holder. Start then sets
 * the icon and texts, and InitRewards asks the model for the current and next tier and adds one or
 * two rows, depending on which of them exist. Each row is made first by Create and then filled by
 * Init or InitEmpty.
 */
#include "raid/modes/global/ui/GlobalRaidSoloContributionRewardPanel.h"

#include <string>

#include "data/LocalizationModel.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "raid/modes/global/GlobalRaidHooks.h"
#include "raid/modes/global/GlobalRaidModel.h"
#include "rewards/ui/RewardListItem.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

using platform::GameObject;
using PanelKit::L;
using PanelKit::SetText;

namespace {

// Rows are 1.6 apart and their plates 1.4 high, which leaves a gap of 0.2 between two plates.
constexpr float kRowHeight = 1.6f;
constexpr float kIconSpacing = 1.1f;

// A flat coloured rectangle made from a white sprite tinted with `color`. The depth decides what
// it covers: the highlight at 0.05 lies in front of the plate at 0.06, and both lie behind the
// texts at -0.1.
platform::Sprite* AddBox(GameObject* parent, const char* name, platform::Vector2 size, platform::Color color,
                         float depth) {
  GameObject* go = PanelKit::AddGroup(parent, name, {0, 0, depth});
  auto* box = go->AddComponent<platform::Sprite>();
  box->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  box->size = size;
  box->color = color;
  box->showName = false;
  box->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return box;
}

}  // namespace

// ---- a tier row ----

GlobalRaidContributionRewardRow* GlobalRaidContributionRewardRow::Create(GameObject* parent, platform::Vector3 at) {
  GameObject* go = PanelKit::AddGroup(parent, "RewardRow", at);
  auto* row = go->AddComponent<GlobalRaidContributionRewardRow>();
  // Every tier on its own plate, the reached one lit over it; its rewards centred on it.
  AddBox(go, "Plate", {4.7f, 1.4f}, {0.13f, 0.15f, 0.26f, 1}, 0.06f);
  row->highlight = AddBox(go, "Highlight", {4.7f, 1.4f}, {1, 0.85f, 0.3f, 0.35f}, 0.05f)->gameObject();
  row->titleText = PanelKit::AddText(go, "Title", {0, 0.5f, -0.1f}, {4.5f, 0.32f}, 0.18f);
  row->listHolder = PanelKit::AddGroup(go, "RewardList", {0, -0.2f, -0.1f});
  // The dash sits where the icons would go. Init and InitEmpty show one of the two holders and
  // hide the other, so a row must go through one of them before it looks right.
  GameObject* empty = PanelKit::AddGroup(go, "EmptyRewardHolder", {0, -0.2f, -0.1f});
  PanelKit::AddText(empty, "Dash", {0, 0, 0}, {4.5f, 0.4f}, 0.24f)->SetText("-");
  row->emptyRewardHolder = empty;
  return row;
}

// Adds icons without removing earlier ones, so it is meant to run once per row. An empty reward
// adds none and leaves the space under the title blank, without the dash.
void GlobalRaidContributionRewardRow::Init(const std::string& title, const RewardClass& rewards, bool highlighted) {
  SetText(titleText, L(title));
  PanelKit::Show(emptyRewardHolder, false);
  PanelKit::Show(listHolder, true);
  if (GameObject* holder = listHolder.Get()) {
    for (size_t i = 0; i < rewards.RewardTypes.size(); ++i) {
      // Centres the icons on the row by measuring each index from the middle one. Three rewards
      // land at -1.1, 0 and 1.1, two at -0.55 and 0.55, and a single one at 0.
      const float x = (static_cast<float>(i) - static_cast<float>(rewards.RewardTypes.size() - 1) / 2) * kIconSpacing;
      RewardListItem* item = RewardListItem::Create(holder, {x, 0, 0});
      item->Init(rewards.RewardTypes[i], rewards.RewardValues[i].value_or(""), rewards.RewardItemIDs[i].value_or(""),
                 false, RewardListItem::IconType::Default, false, 0);
      // Drawn by the panel's camera, with the panel: a panel opened over this one covers it.
      ZVTool::SetLayerRecursively(item->gameObject(), holder->layer());
      PanelTemplates::DrawWithPanel(item->gameObject());
    }
  }
  SetHighlight(highlighted);
}

// The row for a player who has reached no tier yet: a level title built from `index`, with the
// dash in place of icons.
void GlobalRaidContributionRewardRow::InitEmpty(int index, bool highlighted) {
  SetText(titleText, LocalizationModel::GetLocalizedStringFormat("REWARD_LEVEL", std::to_string(index)));
  PanelKit::Show(emptyRewardHolder, true);
  PanelKit::Show(listHolder, false);
  SetHighlight(highlighted);
}

// Sets the title colour as well as the glow, so it overwrites a colour given to the title before.
void GlobalRaidContributionRewardRow::SetHighlight(bool highlighted) {
  PanelKit::Show(highlight, highlighted);
  if (RichTextLabel* text = titleText.Get()) text->label()->color = highlighted ? kTitleColor : kDimTitleColor;
}

void GlobalRaidContributionRewardRow::UpdateTextToCompleteFormat() {
  RichTextLabel* text = titleText.Get();
  if (!text) return;
  // Has to come after Init, whose SetHighlight would put the plain title colour back over this
  // one.
  text->label()->color = kCompletedTitleColor;
  text->label()->alignment = platform::TextAnchor::MiddleCenter;
  text->SetText(L("HOLIDAY_REWARD_COMPLETED_GOAL"));
}

int GlobalRaidContributionRewardRow::RewardCount() const {
  const GameObject* holder = listHolder.Get();
  // Counts the holder's children, so it gives 0 for a row filled by InitEmpty and for one whose
  // holder is gone.
  return holder ? holder->transform()->childCount() : 0;
}

// ---- the panel ----

void GlobalRaidSoloContributionRewardPanel::Start() {
  PanelScript::Start();
  InitIcon();
  InitText();
  InitRewards();
}

void GlobalRaidSoloContributionRewardPanel::InitIcon() {
  platform::Sprite* icon = holidayCurrencyIcon.Get();
  if (!icon) return;
  const auto look = GlobalRaidHooks::Get().holidayCurrencyPanelIcon();
  // Without a look from the hook, the icon keeps the default sprite that BuildPanel gave it.
  if (!look) return;
  icon->SetSprite(platform::SpriteCollection::Get(look->first), look->second);
}

void GlobalRaidSoloContributionRewardPanel::InitText() {
  SetTitle("GLOBAL_RAID_SOLO_QUEST_REWARDS_TITLE");
  SetText(infoTitleText, L("GLOBAL_RAID_SOLO_QUEST_REWARDS_INFO_TITLE"));
  SetText(infoDescText, L("GLOBAL_RAID_SOLO_QUEST_REWARDS_INFO_DESC"));
}

GlobalRaidContributionRewardRow* GlobalRaidSoloContributionRewardPanel::AddRow() {
  GameObject* holder = rewardListHolder.Get();
  if (!holder) return nullptr;
  GlobalRaidContributionRewardRow* row =
      GlobalRaidContributionRewardRow::Create(holder, {0, -kRowHeight * static_cast<float>(rows.size()), 0});
  rows.emplace_back(row);
  return row;
}

void GlobalRaidSoloContributionRewardPanel::InitRewards() {
  const GlobalRaidModel* model = GlobalRaidModel::instance();
  if (!model) return;
  const GlobalRaidSoloContributionRewardInfo* current = model->GetCurrentSoloContributionRewardInfo();
  const GlobalRaidSoloContributionRewardInfo* next = model->GetNextSoloContributionRewardInfo();
  // With both tiers, the reached reward is highlighted above the next one. With just a current
  // tier, the last has been reached and one completed row shows. With just a next tier, an empty
  // highlighted row stands above it. With neither, no row is added.
  if (current && next) {
    if (auto* row = AddRow()) {
      row->Init(LocalizationModel::GetLocalizedStringFormat("REWARD_LEVEL", std::to_string(next->rewardIndex)),
                RewardClass(current->rewardClass), true);
    }
    if (auto* row = AddRow()) row->Init("REWARD_NEXT_LEVEL", RewardClass(next->rewardClass), false);
  } else if (current) {
    if (auto* row = AddRow()) {
      row->Init("HOLIDAY_REWARD_COMPLETED_GOAL", RewardClass(current->rewardClass), true);
      row->UpdateTextToCompleteFormat();
    }
  } else if (next) {
    if (auto* row = AddRow()) row->InitEmpty(next->rewardIndex, true);
    if (auto* row = AddRow()) row->Init("REWARD_NEXT_LEVEL", RewardClass(next->rewardClass), false);
  }
}

GlobalRaidSoloContributionRewardPanel* PanelFactory::CreateGlobalRaidSoloContributionRewardPanel() {
  return Open<GlobalRaidSoloContributionRewardPanel>({.path = GlobalRaidSoloContributionRewardPanel::kPath});
}

namespace {

GameObject* BuildPanel(GameObject* parent) {
  // The deferral is opened before the first object is made and lasts until the function returns,
  // so it covers the whole build, including the handles set on the panel.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GlobalRaidSoloContributionRewardPanel", parent);
  auto* panel = root->AddComponent<GlobalRaidSoloContributionRewardPanel>();
  PanelTemplates::Parts parts;
  parts.size = {5.2f, 6.6f};
  parts.noButton = false;
  parts.description = false;
  // The frame comes first because it is what sets panelGO, the body that the icon, texts and row
  // holder below are attached to.
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* body = panel->panelGO.Get();
  GameObject* iconGO = PanelKit::AddGroup(body, "HolidayCurrencyIcon", {-1.9f, 2.2f, -0.1f});
  auto* icon = iconGO->AddComponent<platform::Sprite>();
  icon->SetSprite(platform::SpriteCollection::Get("HolidayEventCollection"), "iconEventCurrency");
  icon->size = {0.8f, 0.8f};
  icon->showName = false;
  icon->sortingOrder = PanelTemplates::kPanelSortingOrder;
  panel->holidayCurrencyIcon = icon;
  panel->infoTitleText = PanelKit::AddText(body, "InfoTitle", {0.45f, 2.45f, -0.1f}, {3.9f, 0.32f}, 0.2f);
  RichTextLabel* desc = PanelKit::AddText(body, "InfoDesc", {0.45f, 1.9f, -0.1f}, {3.9f, 0.8f}, 0.15f);
  // A longer description shrinks down to 0.08 instead of keeping the full 0.15 size.
  desc->label()->enableAutoSizing = true;
  desc->label()->fontSizeMax = 0.15f;
  desc->label()->fontSizeMin = 0.08f;
  panel->infoDescText = desc;
  panel->rewardListHolder = PanelKit::AddGroup(body, "RewardListHolder", {0, 0.6f, -0.1f});
  return root;
}

// A constant at namespace scope, so the builder is registered during static initialization, under
// the same kPath that the factory opens.
const platform::TemplateRegistration kPanel(GlobalRaidSoloContributionRewardPanel::kPath, BuildPanel);

}  // namespace
