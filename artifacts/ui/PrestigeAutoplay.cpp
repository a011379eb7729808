#include "artifacts/ui/PrestigeAutoplay.h"

#include <algorithm>

#include "artifacts/ArtifactModel.h"
#include "artifacts/ui/ArtifactListItemScript.h"
#include "artifacts/ui/ArtifactListScript.h"
#include "artifacts/ui/ConfirmDiscoverArtifactPanelScript.h"
#include "battle/stage/BossButtonScript.h"
#include "battle/stage/StageLogicController.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigeListItem.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "ui/MenuBar.h"
#include "ui/autoplay/ScriptedPlayerHooks.h"

SKYREND_SCRIPTED_STRATEGY(PrestigeAutoplay);

std::vector<ScriptedStrategy::Turn> PrestigeAutoplay::Turns() {
  return {
      {1100, "prestige", [this] { return PrestigeTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> PrestigeAutoplay::ResultFields() const {
  return {
      {100, "prestige", [this] { return PrestigeFields(); }},
  };
}

namespace {

// How long a run goes on past the prestige stage at most, in game seconds.
constexpr double kRunPastThreshold = 1200;

constexpr double kPrestigeRetrySeconds = 30;

}  // namespace

void PrestigeAutoplay::Start() {
  prestigeStage_ = player().PrestigeStage();
  prestigeMade_ = GameEvents::Prestige().Connect([this] { ++prestigesMade_; });
}

// A prestige that ended without raising the count was refused: the run plays on a while before
// it tries again, longer after each refusal in a row, as a person would. A server that believes
// a lower stage (a device clock ahead of its own) refused every press made at once, each a
// prestige and a sync, and the first-prestige tutorial led to the press again as well.
void PrestigeAutoplay::NewFrame() {
  const PrestigeModel* prestige = PrestigeModel::instance();
  if (PrestigeModel::isPrestiging) {
    if (!prestigeSent_ && prestige) countWhenSent_ = prestige->GetPrestigeCount();
    prestigeSent_ = prestige != nullptr;
    return;
  }
  if (!prestigeSent_ || prestige == nullptr) return;
  prestigeSent_ = false;
  if (prestige->GetPrestigeCount() > countWhenSent_) {
    refusedRetrySeconds_ = kRefusedRetrySeconds;
    return;
  }
  prestigeRetryAt_ = Now() + refusedRetrySeconds_;
  refusedRetrySeconds_ = std::min(refusedRetrySeconds_ * 2, kRefusedRetryMostSeconds);
}

bool PrestigeAutoplay::PrestigeTurn() {
  PrestigeModel* prestige = PrestigeModel::instance();
  StageLogicController* stages = StageLogicController::instance();
  if (prestige == nullptr || stages == nullptr) return false;
  if (PrestigeModel::isPrestiging) return true;
  // The challenge run is played for its stage, not prestiged.
  if (GameFacts::Get().isInChallengeMode()) return false;
  // A raid fight is played to its end first: a prestige or a boss press in it would land on the
  // fight, and when it came would hang on how long the fight had been waiting for the server.
  if (prestigeStep_ == PrestigeStep::Idle && ScriptedPlayerHooks::Get().raidFightOn()) return false;
  // A run that never prestiges still fights a lost boss again, as a player presses its button.
  if (prestigeStage_ <= 0) return FightBossTurn();
  // Below the threshold a lost boss is fought again and again: a screen that held the taps
  // through its timer stalls nothing but that fight, and the run has nowhere else to go.
  const bool belowThreshold = stages->currentStage < prestigeStage_ || !prestige->CanPrestige();
  if (prestigeStep_ == PrestigeStep::Idle && (belowThreshold || !RunStalled()) && FightBossTurn()) {
    return true;
  }
  switch (prestigeStep_) {
    case PrestigeStep::Idle:
      // From the threshold on, the run goes on while it gets further: the prestige comes once a
      // boss has beaten the timer again after a retry, or a while after the threshold.
      if (stages->currentStage < prestigeStage_ || !prestige->CanPrestige()) return false;
      if (Now() < prestigeRetryAt_) return false;
      if (thresholdReachedAt_ < 0) thresholdReachedAt_ = Now();
      if (!RunStalled() && Now() - thresholdReachedAt_ < kRunPastThreshold) {
        return false;
      }
      thresholdReachedAt_ = -1;
      prestigeStep_ = PrestigeStep::OpenPanel;
      waitTurns_ = 0;
      [[fallthrough]];
    case PrestigeStep::OpenPanel:
      if (OpenPanel<PrestigePanelScript>() != nullptr) {
        prestigeStep_ = PrestigeStep::Confirm;
        return true;
      }
      // A screen over the tabs (one another turn opened) takes the presses: the prestige gives
      // the other turns a while to close it instead of pressing on it without end.
      if (++waitTurns_ > kMaxWaitTurns) {
        prestigeStep_ = PrestigeStep::Idle;
        prestigeRetryAt_ = Now() + kPrestigeRetrySeconds;
        return false;
      }
      return OpenPrestigePanel();
    case PrestigeStep::Confirm: {
      PrestigePanelScript* panel = OpenPanel<PrestigePanelScript>();
      platform::Button* yes = panel ? panel->yesButton.Get() : nullptr;
      if (yes == nullptr) {
        prestigeStep_ = PrestigeStep::Idle;
        return false;
      }
      prestigeCountBefore_ = prestige->GetPrestigeCount();
      prestigeFromStage_ = stages->currentStage;
      PressOnScreen(HudCamera(), yes->transform()->position());
      prestigeStep_ = PrestigeStep::Waiting;
      waitTurns_ = 0;
      return true;
    }
    case PrestigeStep::Waiting:
      if (prestige->GetPrestigeCount() > prestigeCountBefore_) {
        ++prestiges_;
        platform::LogInfo("autoplay", "prestige " + std::to_string(prestiges_) + " from stage " +
                                          std::to_string(prestigeFromStage_) + " at " +
                                          std::to_string(Now() - StartTime()) +
                                          " s");
        prestigeStep_ = PrestigeStep::SpendRelics;
        waitTurns_ = 0;
        return true;
      }
      // An ended season's rewards still wait: the run prestiges anyway, as it set out to.
      if (ScriptedPlayerHooks::Get().answerPrestigeQuestion(player())) {
        ++waitTurns_;
        return true;
      }
      // Refused or never sent: the panel's alert goes with a tap on its button.
      if (++waitTurns_ > kMaxWaitTurns) prestigeStep_ = PrestigeStep::Idle;
      return true;
    case PrestigeStep::SpendRelics:
      if (SpendRelicsTurn()) return true;
      prestigeStep_ = PrestigeStep::Idle;
      return false;
  }
  return false;
}

// The prestige row closes the player's list: the list is scrolled to it, and its button pressed
// once it is in view.
bool PrestigeAutoplay::OpenPrestigePanel() {
  MenuBar* menu = MenuBar::instance();
  if (menu == nullptr) return false;
  if (!OpenTab(Tab::TabPlayer, menu->tab1TabButton.Get())) return true;
  platform::RectTransform* content = menu->GetTabContent(Tab::TabPlayer);
  platform::Transform* row = content ? content->transform()->Find("PrestigeListItem") : nullptr;
  auto* item = row ? row->gameObject()->GetComponent<PrestigeListItem>() : nullptr;
  platform::Button* button = item ? item->buyButton.Get() : nullptr;
  if (button == nullptr) return false;
  if (BringIntoView(TabList(Tab::TabPlayer), button->transform())) {
    PressOnScreen(HudCamera(), button->transform()->position());
  }
  return true;
}

// Discoveries first while the relics pay for one, then upgrades of the rows at the top of the
// artifact list; false once nothing more is affordable.
bool PrestigeAutoplay::SpendRelicsTurn() {
  MenuBar* menu = MenuBar::instance();
  ArtifactModel* artifacts = ArtifactModel::instance();
  PlayerModel* player = PlayerModel::instance();
  if (menu == nullptr || artifacts == nullptr || player == nullptr) return false;
  if (++waitTurns_ > kMaxWaitTurns * 10) return false;
  // The prestige's relics fly in after the reload; they count once they have landed.
  if (PlayerHooks::Get().relicsInFlight() > ZVDouble::Zero) return true;
  if (ConfirmDiscoverArtifactPanelScript* confirm =
          OpenPanel<ConfirmDiscoverArtifactPanelScript>()) {
    // One press per purchase: the panel closes with the server's answer.
    platform::Button* discover = confirm->discoverButton.Get();
    if (discover != nullptr && waitTurns_ % 4 == 0) {
      PressOnScreen(HudCamera(), discover->transform()->position());
    }
    return true;
  }
  if (!OpenTab(Tab::TabArtifact, menu->tab5TabButton.Get())) return true;
  ArtifactListScript* list = ArtifactListScript::instance();
  if (list == nullptr) return false;
  const bool canDiscover =
      !artifacts->DidDiscoverAll() &&
      ZVDouble::Floor(player->wallet().relics()) >= ZVDouble::Ceiling(artifacts->nextArtifactCost);
  if (canDiscover) {
    // The discover button heads the list, which the upgrades may have scrolled away from.
    platform::Button* buy = list->buyButton.Get();
    if (buy != nullptr && BringIntoView(TabList(Tab::TabArtifact), buy->transform())) {
      PressOnScreen(HudCamera(), buy->transform()->position());
    }
    return true;
  }
  // The first row whose upgrade the relics pay for, scrolled into view first.
  for (ArtifactListItemScript* row : list->Rows()) {
    platform::Button* upgrade = row ? row->upgradeButton.Get() : nullptr;
    if (upgrade == nullptr || !row->ArtifactIsUpgradable()) continue;
    if (BringIntoView(TabList(Tab::TabArtifact), upgrade->transform())) {
      PressOnScreen(HudCamera(), upgrade->transform()->position());
    }
    return true;
  }
  return false;
}

bool PrestigeAutoplay::FightBossTurn() {
  constexpr double kBossRetrySeconds = 60;
  BossButtonScript* boss = BossButtonScript::instance();
  platform::Button* button = boss ? boss->button.Get() : nullptr;
  StageLogicController* stages = StageLogicController::instance();
  if (button == nullptr || stages == nullptr || !boss->IsInEngageMode()) return false;
  const double now = Now();
  if (now - lastBossTry_ < kBossRetrySeconds) return false;
  lastBossTry_ = now;
  if (stages->currentStage != bossRetryStage_) {
    bossRetryStage_ = stages->currentStage;
    bossRetries_ = 0;
  }
  ++bossRetries_;
  PressOnScreen(HudCamera(), button->transform()->position());
  return true;
}

// A boss beat the timer again after a retry at this stage.
bool PrestigeAutoplay::RunStalled() const {
  BossButtonScript* boss = BossButtonScript::instance();
  StageLogicController* stages = StageLogicController::instance();
  return boss && stages && boss->IsInEngageMode() && stages->currentStage == bossRetryStage_ &&
         bossRetries_ >= 1 && Now() - lastBossTry_ >= 5;
}

std::string PrestigeAutoplay::PrestigeFields() const {
  PlayerModel* player = PlayerModel::instance();
  ArtifactModel* artifacts = ArtifactModel::instance();
  const std::string relics = player ? ZVDouble::Floor(player->wallet().relics()).ToString() : "0";
  return "\"prestiges\":" + std::to_string(prestigesMade_) + ",\"relics\":\"" + relics +
         "\",\"artifacts\":" + std::to_string(artifacts ? artifacts->unlockedArtifactCount() : 0) +
         ",";
}
