#include "achievements/ui/AchievementsAutoplay.h"

#include "achievements/AchievementModel.h"
#include "achievements/DailyRewardModel.h"
#include "achievements/MilestoneModel.h"
#include "achievements/ui/AchievementScreens.h"
#include "achievements/ui/MilestoneHudScreens.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "player/screens/PlayerTabScript.h"
#include "ui/HUD.h"
#include "ui/MenuBar.h"

SKYREND_SCRIPTED_STRATEGY(AchievementsAutoplay);

std::vector<ScriptedStrategy::Turn> AchievementsAutoplay::Turns() {
  return {
      {2400, "achievements", [this] { return AchievementsTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> AchievementsAutoplay::ResultFields() const {
  return {
      {2000, "achievements", [this] { return AchievementFields(); }},
  };
}

namespace {

// Game seconds between looks at what can be collected.
constexpr double kAchievementCheckInterval = 20;
// Daily tasks and milestones pay on the server's count of the synced counters. A scripted run
// sends one request at a time and takes each reply in the next frame, so the count, and the
// run, repeat for one seed.
constexpr bool kCollectServerCounted = true;

platform::Button* FirstPressable(std::initializer_list<platform::Button*> buttons) {
  for (platform::Button* b : buttons) {
    if (b && b->interactable && b->gameObject()->activeInHierarchy()) return b;
  }
  return nullptr;
}

}  // namespace

bool AchievementsAutoplay::AchievementsTurn() {
  AchievementModel* achievements = AchievementModel::instance();
  MilestoneModel* milestones = MilestoneModel::instance();
  if (achievements == nullptr || milestones == nullptr) return false;
  // The open panel: one collect a turn, then it closes.
  if (auto* panel = OpenPanel<AchievementPanelScript>()) {
    platform::Button* press = nullptr;
    for (int page : {2, 0, 1}) {
      if (page == 2) {
        for (auto& [type, row] : panel->allAchievementItems) {
          AchievementListItem* r = row.Get();
          if (r && !press) press = FirstPressable({r->collectButton.Get()});
        }
      } else if (page == 0 && kCollectServerCounted) {
        for (auto& [type, row] : panel->allDailyAchievementItems) {
          AchievementDailyListItem* r = row.Get();
          if (r && !press && !r->serverProcessing) press = FirstPressable({r->collectButton.Get()});
        }
      } else if (MilestonePage* p = panel->milestonePage.Get(); p && !press && kCollectServerCounted) {
        if (milestones->IsMilestoneCollectable() && !p->requestRunning) {
          press = FirstPressable({p->collectButton.Get()});
        }
      }
      if (press) {
        // Its page's tab first.
        if (panel->activePage != page && ++achievementPanelTurns_ <= kMaxWaitTurns) {
          PressPanelButton(panel->tabs[page].Get());
          return true;
        }
        break;
      }
    }
    if (press && ++achievementPanelTurns_ <= kMaxWaitTurns) {
      // A row further down its page is scrolled to first, as a finger would.
      if (BringIntoView(press->gameObject()->GetComponentInParent<platform::ScrollView>(), press->transform())) {
        PressButton(HudCamera(), press);
      }
      return true;
    }
    achievementPanelTurns_ = 0;
    PressButton(HudCamera(), panel->smallCloseButton.Get()) ||
        PressButton(HudCamera(), panel->bigCloseButton.Get());
    return true;
  }
  if (auto* calendar = OpenPanel<DailyRewardPanelScript>()) {
    platform::Button* collect = calendar->collectButton.Get();
    if (!calendar->requestRunning && collect && collect->interactable &&
        ++achievementPanelTurns_ <= kMaxWaitTurns) {
      PressPanelButton(collect);
      return true;
    }
    if (calendar->requestRunning) return true;
    achievementPanelTurns_ = 0;
    // A reward screen over the calendar goes first.
    return PressButton(HudCamera(), calendar->smallCloseButton.Get()) ||
           PressButton(HudCamera(), calendar->bigCloseButton.Get());
  }
  const double now = Now();
  if (now < nextAchievementCheck_) return false;
  nextAchievementCheck_ = now + kAchievementCheckInterval;
  // The HUD's buttons wait while a raid fight turns the cameras away from them. The calendar's
  // HUD button, once it slid in.
  HUD* hud = HUD::instance();
  platform::GameObject* dailyGo = hud ? hud->dailyRewardButton.Get() : nullptr;
  DailyRewardButton* daily = dailyGo ? dailyGo->GetComponent<DailyRewardButton>() : nullptr;
  if (daily && daily->shown && InSight(dailyGo->transform())) {
    if (auto* button = dailyGo->GetComponent<platform::Button>()) PressPanelButton(button);
    return true;
  }
  // The milestone HUD after a prestige. The server counts from the synced counters: a press it
  // refuses sends them, and the next check presses again.
  MilestoneHudController* milestoneHud = MilestoneHudController::instance();
  MilestoneHud* widget = milestoneHud ? milestoneHud->hud.Get() : nullptr;
  platform::Button* collect = nullptr;
  if (widget) {
    for (const auto& item : widget->milestoneHudItems) {
      if (item.Get() && item->CollectTouchEnabled()) collect = item->collectButton.Get();
    }
  }
  if (kCollectServerCounted && collect && !widget->IsHidden && InSight(collect->transform()) &&
      milestones->IsMilestoneCollectable() && !milestoneHud->collectRunning) {
    PressPanelButton(collect);
    return true;
  }
  const bool waiting = achievements->GetCollectableProgressionCount() > 0 ||
                       (kCollectServerCounted && achievements->GetCollectableDailyCount() > 0);
  if (!waiting) return false;
  MenuBar* menu = MenuBar::instance();
  if (menu == nullptr || Now() < achievementsRestUntil_) return false;
  // The tabs stand away from the screen while a raid fight is on: the other turns go on.
  platform::Button* tabButton = menu->tab1TabButton.Get();
  if (tabButton == nullptr || !InSight(tabButton->transform())) return false;
  if (!OpenTab(Tab::TabPlayer, tabButton)) return true;
  auto* tab = platform::GameObject::FindObjectOfType<PlayerTabScript>();
  platform::Button* button = tab ? tab->achievementsButton.Get() : nullptr;
  if (button == nullptr) return false;
  if (!BringIntoView(TabList(Tab::TabPlayer), button->transform())) return true;
  if (PressButton(HudCamera(), button)) return true;
  // Out of reach: the other turns go first for a while.
  constexpr double kAchievementsRestSeconds = 60;
  achievementsRestUntil_ = Now() + kAchievementsRestSeconds;
  return false;
}

std::string AchievementsAutoplay::AchievementFields() const {
  AchievementModel* achievements = AchievementModel::instance();
  DailyRewardModel* calendar = DailyRewardModel::instance();
  MilestoneModel* milestones = MilestoneModel::instance();
  const bool collectedOnce =
      calendar && calendar->dailyRewardDateLastCollected != DateTime::MinValue;
  return "\"achievementTiers\":" +
         std::to_string(achievements ? achievements->TotalTiersCollected() : 0) +
         ",\"achievementDiamonds\":" +
         std::to_string(achievements ? achievements->TotalDiamondsCollected() : 0) +
         ",\"dailyCollected\":" +
         std::to_string(achievements ? achievements->dailyAchievementCollectedCount : 0) +
         ",\"loginDays\":" + std::to_string(collectedOnce ? calendar->currentDayNumber : 0) +
         ",\"milestonesCollected\":" + std::to_string(milestones ? milestones->collectedCount : 0) +
         ",";
}
