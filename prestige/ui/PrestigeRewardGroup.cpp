/*
 * Fills the middle of the prestige panel: two stage pictures with their texts, and a scrolling
 * list of rewards. Init updates the lot, while stage, scheduled-event and holiday events rerun
 * UpdateRewardList alone. That method asks GetDisplayableRewards what to show, creates, refreshes
 * or destroys rows to match, and lets Relayout place them. The shared state is allRewardListItems,
 * which maps a reward kind to a handle on its row, so readers must allow for a row that is already
 * gone.
 */
#include "prestige/ui/PrestigeRewardGroup.h"

#include <algorithm>

#include "battle/BackgroundModel.h"
#include "battle/stage/StageLogicController.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVConst.h"
#include "platform/ui/RectTransform.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigeRewardListItem.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "prestige/ui/PrestigeUiKit.h"
#include "server/ServerVarsModel.h"
#include "ui/ZVToolTransform.h"

namespace Kit = PrestigeUiKit;
using T = PrestigeRewardType;

namespace {

// Without a stage controller the player counts as being at stage 1.
int CurrentStage() {
  StageLogicController* stages = StageLogicController::instance();
  return stages ? stages->currentStage : 1;
}

// The fallback is the same picture the panel template starts with.
std::string StageIcon(int stage) {
  BackgroundModel* backgrounds = BackgroundModel::instance();
  return backgrounds ? backgrounds->GetStageIconName(stage, CharacterType::ZezadEvudiz, false)
                     : std::string("StageIcon0_0");
}

// Every reward kind in the enumeration's order.
std::vector<T> AllKinds() {
  // Read from the enum table, so a newly added kind is picked up here by itself, but stays hidden
  // until ShouldShowPrestigeReward accepts it.
  std::vector<T> all;
  for (const auto& entry : GetEnumTable<T>().entries) all.push_back(entry.value);
  return all;
}

}  // namespace

void PrestigeRewardGroup::Awake() {
  if (platform::Button* b = milestoneButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      Kit::PlayTap();
      PrestigeScreenHooks::Get().openMilestones();
    }));
  }
  if (StageLogicController* stages = StageLogicController::instance()) {
    // This refreshes the rows alone; the stage pictures and texts follow when the panel handles
    // the same event and calls Init.
    connections_.push_back(stages->StageChangedDelegate.Connect([this](StageType) {
      UpdateRewardList();
    }));
  }
  const PrestigeScreenHooks& hooks = PrestigeScreenHooks::Get();
  connections_.push_back(hooks.connectScheduledEventsUpdated([this] { UpdateRewardList(); }));
  connections_.push_back(hooks.connectHolidayInfoUpdated([this] { UpdateRewardList(); }));
}

void PrestigeRewardGroup::OnDestroy() {
  // The update lambdas hold a raw this, so they must not outlive the group.
  connections_.clear();
}

void PrestigeRewardGroup::Init() {
  UpdateIcons();
  UpdateText();
  UpdateRewardList();
}

// The icon names are stored before the sprites are checked, so they are right even when a sprite
// handle is empty.
void PrestigeRewardGroup::UpdateIcons() {
  PrestigeModel* model = PrestigeModel::instance();
  // Needed for the call; its value is not used here.
  bool capped = false;
  const int next = model ? model->GetNextPrestigeStartingStage(capped) : 1;
  currentStageIconName = StageIcon(CurrentStage());
  nextStageIconName = StageIcon(next);
  if (platform::Sprite* s = currentStageIcon.Get()) {
    s->SetSprite(platform::SpriteCollection::Get("BattleCollection"), currentStageIconName);
  }
  if (platform::Sprite* s = nextStageIcon.Get()) {
    s->SetSprite(platform::SpriteCollection::Get("BattleCollection"), nextStageIconName);
  }
}

// Looks up the next stage itself, so it does not depend on UpdateIcons having run. With no model
// the next run is shown as starting at stage 1.
void PrestigeRewardGroup::UpdateText() {
  PrestigeModel* model = PrestigeModel::instance();
  bool capped = false;
  const int next = model ? model->GetNextPrestigeStartingStage(capped) : 1;
  Kit::SetText(titleText, Kit::L("PRESTIGE_REWARDS"));
  Kit::SetText(currentStageLabel, Kit::L("CURRENT_AT_STAGE"));
  Kit::SetText(nextStageLabel, Kit::L("RETURN_TO_STAGE"));
  Kit::SetText(currentStageText, Kit::L("STAGE") + " " + std::to_string(CurrentStage()));
  Kit::SetText(nextStageText, Kit::L("STAGE") + " " + std::to_string(next));
}

// The order of the two switches matters. Kinds settled in the first one can appear in challenge
// mode too; the check between them then rejects the rest. SeasonalRelics, for example, stays
// hidden in challenge mode even while a season is active.
bool PrestigeRewardGroup::ShouldShowPrestigeReward(PrestigeRewardType type) const {
  PrestigeModel* model = PrestigeModel::instance();
  if (model == nullptr) return false;
  switch (type) {
    case T::Artifact:
    case T::AdditiveRelicMultiplier: return true;
    case T::SkillPoint:
      // Both must hold: there are points to gain, and the next level is within the cap. With a cap
      // of 50, level 50 still shows and 51 does not.
      return model->GetSkillPointsFromPrestige() > 0 &&
             model->GetNextStageLevelForSkillPoints() <= ServerVarsModel::skillPointsPrestigeMax;
    default: break;
  }
  if (ZVConst::IsInChallengeMode()) return false;
  switch (type) {
    case T::FirstTimePrestige: return model->GetPrestigeCount() < 1;
    case T::SeasonalRelics:
    case T::SeasonalRelicsMultiplier: return GameFacts::Get().isPlayerSeasonActive();
    case T::HolidayCurrency:
    case T::GorakSouls:
    case T::BombGameEventCurrency:
    case T::ClanPrestigeMinigameCurrency:
    case T::SoloPrestigeMinigameCurrency:
      // Each event's owner says whether its prestige reward is on.
      return PrestigeScreenHooks::Get().eventReward(type).has_value();
    default: return false;
  }
}

// Lower values come first. In a season the two seasonal kinds get -1 and 0, which puts them ahead
// of kinds with a positive enum value; otherwise the enum order stands.
int PrestigeRewardGroup::GetPrioritySort(PrestigeRewardType type) const {
  if (GameFacts::Get().isPlayerSeasonActive()) {
    if (type == T::SeasonalRelics) return -1;
    if (type == T::SeasonalRelicsMultiplier) return 0;
  }
  return static_cast<int>(type);
}

// Sorts by two keys: kinds that can be earned now, then priority. If Artifact can be earned and
// SeasonalRelics cannot, Artifact leads although SeasonalRelics has priority -1. Without a model
// nothing passes the filter and the list is empty.
std::vector<PrestigeRewardType> PrestigeRewardGroup::GetDisplayableRewards() const {
  std::vector<T> shown;
  for (T type : AllKinds()) {
    if (ShouldShowPrestigeReward(type)) shown.push_back(type);
  }
  PrestigeModel* model = PrestigeModel::instance();
  std::stable_sort(shown.begin(), shown.end(), [&](T a, T b) {
    const bool earnA = model && model->CanEarnReward(a);
    const bool earnB = model && model->CanEarnReward(b);
    // Decides only when the two differ; equal flags fall through to the priority, which keeps the
    // comparison consistent as std::stable_sort requires.
    if (earnA != earnB) return earnA;
    return GetPrioritySort(a) < GetPrioritySort(b);
  });
  return shown;
}

void PrestigeRewardGroup::UpdateRewardList() {
  const std::vector<T> shown = GetDisplayableRewards();
  platform::GameObject* content = listContent.Get();
  // Walks the full set of kinds, not just the shown ones, so rows whose kind has dropped out are
  // met and removed. Surviving rows are kept and given a fresh Init.
  for (T type : AllKinds()) {
    const bool displayable = std::find(shown.begin(), shown.end(), type) != shown.end();
    auto found = allRewardListItems.find(type);
    // A handle whose row was destroyed elsewhere reads as null; a kind still on show then gets a
    // new row under the same key.
    PrestigeRewardListItem* row = found != allRewardListItems.end() ? found->second.Get() : nullptr;
    if (displayable && row == nullptr && content != nullptr) {
      row = BuildPrestigeRewardListItem(content);
      // Rows made after the panel was placed take its layer, or its camera would not draw them.
      ZVTool::SetLayerRecursively(row->gameObject(), content->layer());
      allRewardListItems[type] = row;
    } else if (!displayable && found != allRewardListItems.end()) {
      if (row) platform::GameObject::Destroy(row->gameObject());
      // Erased even when the row itself has already gone, so no stale entry is left behind.
      allRewardListItems.erase(found);
      continue;
    }
    if (displayable && row) row->Init(type);
  }
  Relayout();
}

std::vector<PrestigeRewardListItem*> PrestigeRewardGroup::Rows() const {
  std::vector<PrestigeRewardListItem*> rows;
  // Asks for the display order again because the map is sorted by enum value, not by priority.
  // Kinds without a living row are skipped.
  for (T type : GetDisplayableRewards()) {
    auto found = allRewardListItems.find(type);
    if (found == allRewardListItems.end()) continue;
    if (PrestigeRewardListItem* row = found->second.Get()) rows.push_back(row);
  }
  return rows;
}

// The rows stand in display order from the top of the list, which grows to hold them.
void PrestigeRewardGroup::Relayout() {
  float y = 0;
  for (PrestigeRewardListItem* row : Rows()) {
    if (auto* rect = row->GetComponent<platform::RectTransform>()) {
      // Rows are placed by their centres, hence the half height. With row height H, three rows
      // stand at -0.5H, -1.5H and -2.5H, and the content becomes 3H tall; an empty list gives
      // height 0.
      rect->anchoredPosition = {0, -y - PrestigeRewardListItem::kHeight / 2};
    }
    y += PrestigeRewardListItem::kHeight;
  }
  if (platform::GameObject* content = listContent.Get()) {
    if (auto* rect = content->GetComponent<platform::RectTransform>()) {
      rect->sizeDelta = {rect->sizeDelta.x, y};
    }
  }
}

// The panel calls this along with hiding or showing its description, which shares the spot.
void PrestigeRewardGroup::ShowUncollectedMilestone(bool show) {
  Kit::SetActive(milestoneButtonGroup, show);
}
