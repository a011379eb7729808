#include "events/dungeon/ui/DungeonAutoplay.h"

#include "events/dungeon/DungeonQuestModel.h"
#include "events/dungeon/ui/DungeonQuestEventButtonScript.h"
#include "events/dungeon/ui/DungeonQuestScreens.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/seasons/ui/SideBar.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "ui/PanelModel.h"

SKYREND_SCRIPTED_STRATEGY(DungeonAutoplay);

std::vector<ScriptedStrategy::Turn> DungeonAutoplay::Turns() {
  return {
      {2300, "dungeon", [this] { return DungeonTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> DungeonAutoplay::ResultFields() const {
  return {
      {1200, "dungeon", [this] { return DungeonFields(); }},
  };
}

bool DungeonAutoplay::HoldsBattleTaps() const {
  const DungeonQuestModel* dq = DungeonQuestModel::instance();
  return dq != nullptr && dq->IsDungeonEventPanelOpened;
}

bool DungeonAutoplay::DungeonTurn() {
  DungeonQuestModel* dq = DungeonQuestModel::instance();
  HolidayEventModel* holiday = HolidayEventModel::instance();
  if (!dq || !holiday || !holiday->IsEventRunning() ||
      holiday->EventTypeID != HolidayEventType::DungeonQuest) {
    return false;
  }
  // A request under way holds the dungeon; a reply that never comes lets it go.
  if (dqWaiting_ || Blocked()) {
    if (++dqWaitTurns_ <= kMaxWaitTurns) return true;
    dqWaiting_ = false;
  }
  dqWaitTurns_ = 0;
  if (!dq->IsDungeonEventPanelOpened) {
    // The way in is the side bar's button, shown once the player has prestiged.
    auto* entry = platform::GameObject::FindObjectOfType<DungeonQuestEventButtonScript>(false);
    if (entry == nullptr || !DungeonQuestEventButtonScript::ShouldShowButton() || Now() < dqRestUntil_) return false;
    // The side bar stands on the HUD, away from the screen while a raid fight is on.
    if (!HudInSight()) return false;
    if (entry->Collapsed) {
      auto* bar = platform::GameObject::FindObjectOfType<PrescheduledSideBarScript>(false);
      if (bar == nullptr || dqOpened_) return false;
      if (bar->IsSliding()) return true;
      // The slider is pulled out once, by a press that lands; a bar that stays in is left alone.
      dqOpened_ = PressButton(HudCamera(), bar->sliderButton.Get());
      return true;
    }
    PressPanelButton(entry->button.Get());
    return true;
  }
  dqDeepestFloor_ = std::max(dqDeepestFloor_, dq->CurrentFloor);
  // The help and congratulations panels the dungeon opens over its own are read and closed.
  for (PanelScript* over : {static_cast<PanelScript*>(platform::GameObject::FindObjectOfType<DungeonQuestHelpPanel>(false)),
                            static_cast<PanelScript*>(platform::GameObject::FindObjectOfType<DungeonQuestCongratulationsPanel>(false))}) {
    if (over != nullptr && !over->IsBeingDestroyed() && !over->markForDestroy) {
      over->PerformClose();
      return true;
    }
  }
  auto* panel = platform::GameObject::FindObjectOfType<DungeonQuestEventPanel>(false);
  DungeonQuestMapSubPanel* grid = panel ? panel->currentMapSubPanel.Get() : nullptr;
  // The player plays on the panel's floor map: taps on its tile views and its minimap.
  if (grid == nullptr || grid->IsChangingFloor() || grid->CurrentFloor() != dq->CurrentFloor) return true;
  // One press a turn: it lands in the next frame, so a tap's effect is counted on a later turn.
  auto tap = [this](DungeonQuestTileBase* view) { return PressButton(HudCamera(), view->tileButton.Get()); };
  int rewards = 0;
  DungeonQuestTileBase* rewardView = nullptr;
  DungeonQuestTileBase* ladderView = nullptr;
  const bool hasTorch = dq->GetResourceAmount(DungeonQuestResourceType::Torches) >= DungeonQuestModel::TORCHES_PER_TILE;
  for (int r = 0; r < grid->GridHeight(); ++r) {
    for (int c = 0; c < grid->GridWidth(); ++c) {
      DungeonQuestTileBase* view = grid->TileView(r, c);
      DungeonQuestTileInfo* tile = view ? view->tileInfo : nullptr;
      if (tile == nullptr) continue;
      const std::tuple<int, int, int> at{dq->CurrentFloor, r, c};
      const bool door = tile->TileType == DungeonQuestTileType::Door;
      if (dqPressedTiles_.count(at) != 0) {
        if (!tile->IsExplorable()) dqTilesExplored_.insert(at);
        if (door && tile->IsUnlocked()) dqDoorsOpened_.insert(at);
      }
      if (!view->CanTapTile() && !tile->IsForwardLadder()) continue;
      if (tile->IsExplorable()) {
        if (hasTorch && tap(view)) {
          dqPressedTiles_.insert(at);
          return true;
        }
        continue;
      }
      // A door is tapped once its key is held (a key tile pays its key when collected); a tap
      // without one only shows why not.
      if (door && tile->State == DungeonQuestTileState::ContentVisible && !tile->IsUnlocked()) {
        const DungeonQuestResourceType key = tile->GetKeyTypeRequired();
        const bool keyHeld = key == DungeonQuestResourceType::None ||
                             dq->GetResourceAmount(key, tile->VariationId) >= DungeonQuestModel::KEYS_PER_DOOR;
        if (keyHeld && !tile->IsTimeLocked() && tap(view)) {
          dqPressedTiles_.insert(at);
          return true;
        }
        continue;
      }
      if (tile->IsRewardable() && tile->State == DungeonQuestTileState::ContentVisible) {
        ++rewards;
        rewardView = view;
      }
      if (tile->IsForwardLadder() && tile->State >= DungeonQuestTileState::ContentVisible &&
          dq->CanGoThroughLadder(tile) && dq->CurrentFloor < dq->MaxFloor) {
        ladderView = view;
      }
    }
  }
  if (rewardView != nullptr) {
    // A tap on an opened treasure collects every opened reward of the floor; they count once
    // the reply has shown them collected.
    if (tap(rewardView)) dqPendingRewards_ = rewards;
    return true;
  }
  dqRewardsCollected_ += dqPendingRewards_;
  dqPendingRewards_ = 0;
  // Down only while the next floor is new or not finished.
  if (ladderView && (dq->CurrentFloor + 1 > dq->HighestFloorUnlocked ||
                     !dq->GetMinimapFloorInfo(dq->CurrentFloor + 1).IsComplete)) {
    tap(ladderView);
    return true;
  }
  if (dq->HasPendingDiscoveredTiles()) {
    PressPanelButton(panel->rewardsButton.Get());
    return true;
  }
  // Back to the first reached floor left unfinished, through the minimap's icon.
  DungeonQuestMinimapSubPanel* minimap = panel->minimap.Get();
  if (minimap == nullptr) return false;
  for (int floor = 0; floor <= dq->HighestFloorUnlocked; ++floor) {
    if (floor != dq->CurrentFloor && !dq->GetMinimapFloorInfo(floor).IsComplete &&
        dq->GetResourceAmount(DungeonQuestResourceType::Torches) > 0 &&
        floor < static_cast<int>(minimap->allMinimapItems.size())) {
      if (DungeonQuestMinimapItem* item = minimap->allMinimapItems[static_cast<size_t>(floor)].Get()) {
        PressPanelButton(item->floorSwitchButton.Get());
        return true;
      }
    }
  }
  // Nothing left to play for now: the panel, which stands over the monster, is closed.
  constexpr double kDungeonRestSeconds = 120;
  for (platform::Button* close : {panel->smallCloseButton.Get(), panel->bigCloseButton.Get()}) {
    if (close != nullptr && close->isActiveAndEnabled()) {
      if (PressButton(HudCamera(), close)) dqRestUntil_ = Now() + kDungeonRestSeconds;
      return true;
    }
  }
  return false;
}

std::string DungeonAutoplay::DungeonFields() const {
  const DungeonQuestModel* dq = DungeonQuestModel::instance();
  return "\"dqTilesExplored\":" + std::to_string(dqTilesExplored_.size()) + ",\"dqDoorsOpened\":" +
         std::to_string(dqDoorsOpened_.size()) + ",\"dqDeepestFloor\":" + std::to_string(dqDeepestFloor_) +
         ",\"dqRewardsCollected\":" + std::to_string(dqRewardsCollected_) + ",\"dqComplete\":" +
         (dq && dq->IsDungeonComplete() ? "true" : "false") + ",";
}
