// The prestige's screens for the screen check and the gallery, as a player meets them at stage
// 250, ready to prestige, and back after a night away. The stage goes back when the screen
// closes, so that the next screens see the game as it was.
#include <vector>

#include "battle/stage/StageLogicController.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigeInfoPanel.h"
#include "prestige/ui/PrestigePanelScript.h"
#include "prestige/ui/PrestigeRewardItemInfoPanel.h"
#include "prestige/ui/RelicMultStartButton.h"
#include "prestige/ui/StageProgressionHelpPanelScript.h"
#include "prestige/ui/welcome/WelcomeBackNoProgressPanelScript.h"
#include "prestige/ui/welcome/WelcomeBackPanelScript.h"
#include "prestige/ui/welcome/WelcomeBackScreenCase.h"
#include "server/ServerVarsModel.h"
#include "ui/CurrencyDisplay.h"
#include "ui/HUD.h"
#include "ui/ScreenCases.h"
#include "ui/UILocationInfo.h"
#include "ui/ZVToolTransform.h"

namespace {

int savedStage = 1;

void Fill() {
  if (StageLogicController* stages = StageLogicController::instance()) {
    savedStage = stages->currentStage;
    stages->currentStage = 250;
  }
}

void Restore() {
  if (StageLogicController* stages = StageLogicController::instance()) {
    stages->currentStage = savedStage;
  }
}

// Every field of a case is given: an aggregate left short warns.
constexpr double kSettle = 0.7;

// The HUD's left column with every button in at once (each subsystem brings its own only when
// it has something to show), as they were before, to put back; and the prestiges counted before.
struct ColumnButton {
  platform::Handle<platform::GameObject> button;
  bool wasActive = false;
  bool wasIn = false;
};
std::vector<ColumnButton> columnButtons;
double prestigesBefore = 0;

RelicMultStartButton* RelicButton() {
  HUD* hud = HUD::instance();
  platform::GameObject* button = hud ? hud->relicMultStartButton.Get() : nullptr;
  return button ? button->GetComponent<RelicMultStartButton>() : nullptr;
}

// Back from a first prestige, whose new player bonus has just begun (its button shows the
// countdown and the amount), with every other button of the left column slid in too.
bool ShowWholeLeftColumn() {
  HUD* hud = HUD::instance();
  platform::GameObject* top = hud ? hud->topAnchor.Get() : nullptr;
  RelicMultStartButton* relic = RelicButton();
  if (top == nullptr || relic == nullptr) return false;
  GameFacts& facts = GameFacts::Get();
  prestigesBefore = facts.achievementProgress(PrestigeModel::kPrestigeCountAchievement);
  if (prestigesBefore < 1) {
    facts.setAchievementProgress(PrestigeModel::kPrestigeCountAchievement, 1);
  }
  relic->ShowBonusButton(
      ZVTime::currentTimeUTC().AddMinutes(ServerVarsModel::newPlayerRelicMultBonusDurationMins));
  columnButtons.clear();
  for (platform::Transform* child : top->transform()->children()) {
    platform::GameObject* button = child->gameObject();
    auto* place = button->GetComponent<UILocationInfo>();
    if (place == nullptr || place->Pos_IN.x >= 0 || button == relic->gameObject()) continue;
    columnButtons.push_back({platform::Handle<platform::GameObject>(button), button->activeSelf(),
                             place->isIn});
    button->SetActive(true);
    ZVTool::MoveUI(button, true, false);
  }
  return relic->shown;
}

void PutLeftColumnBack() {
  if (prestigesBefore < 1) {
    GameFacts::Get().setAchievementProgress(PrestigeModel::kPrestigeCountAchievement,
                                            prestigesBefore);
  }
  if (RelicMultStartButton* relic = RelicButton()) relic->HideBonusButton();
  for (const ColumnButton& was : columnButtons) {
    if (platform::GameObject* button = was.button.Get()) {
      ZVTool::MoveUI(button, was.wasIn, false);
      button->SetActive(was.wasActive);
    }
  }
  columnButtons.clear();
}

// Back from a prestige that paid relics, seasonal relics and Gorak souls and grew the diamond
// vault: their counters slid in at the right edge, one under the other, as their icons land.
std::vector<platform::Handle<CurrencyDisplay>> shownCounters;

bool ShowPrestigeCounters() {
  HUD* hud = HUD::instance();
  platform::GameObject* top = hud ? hud->topAnchor.Get() : nullptr;
  if (top == nullptr) return false;
  shownCounters.clear();
  for (platform::Transform* child : top->transform()->children()) {
    auto* counter = child->gameObject()->GetComponent<CurrencyDisplay>();
    if (counter == nullptr || dynamic_cast<DiamondCurrencyDisplay*>(counter)) continue;
    if (dynamic_cast<DiamondVaultCurrencyDisplay*>(counter)) counter->SetAmount(ZVDouble(275));
    counter->ShowCounter(true, -1);
    shownCounters.emplace_back(counter);
  }
  return shownCounters.size() >= 2;
}

void HidePrestigeCounters() {
  for (const auto& handle : shownCounters) {
    // Out at once: the next screen must not find them on their way.
    if (CurrencyDisplay* counter = handle.Get()) {
      ZVTool::MoveUI(counter->gameObject(), false, false);
      counter->isCounterShowing = false;
    }
  }
  shownCounters.clear();
}

}  // namespace

SKYREND_SCREEN_CASE(prestige, "prestige-panel", [] {
  Fill();
  return PanelFactory::CreatePrestigePanel() != nullptr;
}, kSettle, Restore);
SKYREND_SCREEN_CASE(prestige, "prestige-panel-skill-tree-reset", [] {
  Fill();
  return PanelFactory::CreatePrestigePanel(PrestigePanelType::SkillTreeReset) != nullptr;
}, kSettle, Restore);
SKYREND_SCREEN_CASE(prestige, "prestige-info", [] {
  Fill();
  return PanelFactory::CreatePrestigeInfoPanel() != nullptr;
}, kSettle, Restore);
SKYREND_SCREEN_CASE(prestige, "prestige-stage-help", [] {
  Fill();
  return PanelFactory::CreatePrestigeStageProgressionHelpPanel() != nullptr;
}, kSettle, Restore);
SKYREND_SCREEN_CASE(prestige, "prestige-reward-info", [] {
  Fill();
  return PanelFactory::CreatePrestigeRewardItemInfoPanel("PRESTIGE_REWARD_INFO_PANEL_TITLE",
                                                         PrestigeRewardType::SkillPoint) != nullptr;
}, kSettle, Restore);
SKYREND_SCREEN_CASE(prestige, "prestige-welcome-back", [] {
  Fill();
  return WelcomeBackScreenCase::Open(290);
}, kSettle, [] {
  WelcomeBackScreenCase::Close();
  Restore();
});
SKYREND_SCREEN_CASE(prestige, "prestige-welcome-back-no-progress", [] {
  Fill();
  return PanelFactory::CreateWelcomeBackNoProgressPanel() != nullptr;
}, kSettle, Restore);
// The play screen with every button of the left column in, the new player's relic bonus among
// them: none meets another, nor the bonus's countdown under its button, on either screen.
SKYREND_SCREEN_CASE(prestige, "hud-left-column-new-player-bonus", ShowWholeLeftColumn, kSettle,
                    PutLeftColumnBack);
SKYREND_SCREEN_CASE(prestige, "hud-prestige-counters", ShowPrestigeCounters, kSettle,
                    HidePrestigeCounters);
