// The achievements' screens for the screen check and the gallery: the goals panel on each of its
// pages, with tasks at every stage of progress, and the login calendar part way through a streak.
#include <functional>

#include "achievements/AchievementModel.h"
#include "achievements/DailyRewardModel.h"
#include "achievements/MilestoneModel.h"
#include "achievements/ui/MilestoneHudScreens.h"
#include "foundation/GameFacts.h"
#include "achievements/ui/AchievementScreens.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "platform/ui/ScrollView.h"
#include "prestige/PrestigeModel.h"
#include "ui/MenuBar.h"
#include "ui/OptionsController.h"
#include "player/screens/PlayerScreensHooks.h"
#include "server/ServerVarsModel.h"
#include "skills/ui/PerkListItemScript.h"
#include "ui/PanelModel.h"
#include "ui/ScreenCases.h"

namespace {

int savedDailyUnlockStage = 0;

// Daily tasks not started, half done, waiting and collected, with the three daily counters, as
// the server lists them; a ladder finished and one waiting.
AchievementPanelScript* OpenGoals(int page) {
  AchievementModel* model = AchievementModel::instance();
  if (model == nullptr) return nullptr;
  savedDailyUnlockStage = ServerVarsModel::unlockStageDailyAchievements;
  ServerVarsModel::unlockStageDailyAchievements = 0;
  model->UpdateAchievementProgressFromServerResponse(platform::Json::parse(
      R"([{"daily_achievement":"Tap","accomplished":0},
          {"daily_achievement":"KillGorak","accomplished":50},
          {"daily_achievement":"CriticalStrike","accomplished":30},
          {"daily_achievement":"Pet","accomplished":50,"collected":true},
          {"daily_achievement":"DiamondFairies","accomplished":0},
          {"daily_achievement":"PerkFairy","accomplished":0},
          {"daily_achievement":"DailyEquipment","accomplished":0}])"));
  AchievementInfo* finished = model->GetAchievmentInfo(AchievementType::MonsterKill);
  AchievementInfo* waiting = model->GetAchievmentInfo(AchievementType::BossKill);
  if (finished != nullptr && !finished->requirement.empty()) {
    finished->tier = finished->TierCount();
    finished->progress = finished->requirement.back() * ZVDouble(1.5);
    finished->status = AchievementStatus::Completed;
  }
  if (waiting != nullptr && waiting->TierCount() > 2) {
    waiting->tier = 2;
    waiting->progress = waiting->requirement[2];
    waiting->status = AchievementStatus::ToBeCollected;
  }
  // A ladder part way up, whose goal reads long.
  AchievementInfo* climbing = model->GetAchievmentInfo(AchievementType::HelperDPS);
  if (climbing != nullptr && climbing->TierCount() > 3) climbing->tier = 3;
  AchievementPanelScript* panel = PanelFactory::CreateAchievementPanel(page);
  if (panel != nullptr) panel->SelectPage(page);
  return panel;
}

// The goals' ladders, scrolled a little down their list.
bool OpenLowerTiers() {
  AchievementPanelScript* panel = OpenGoals(2);
  platform::GameObject* content = panel ? panel->progressContent.Get() : nullptr;
  auto* view = content ? content->GetComponentInParent<platform::ScrollView>() : nullptr;
  if (view == nullptr) return false;
  view->SetNormalizedPosition({0, 0.8f});
  return true;
}

void RestoreDailyUnlock() { ServerVarsModel::unlockStageDailyAchievements = savedDailyUnlockStage; }

// The daily page's clan banner: a member's raid tickets, or the offer to join a clan.
std::function<bool()> savedHasClan, savedClansUnlocked;
bool OpenDailyWithClans(bool inClan) {
  savedHasClan = PlayerScreensHooks::Get().hasClan;
  savedClansUnlocked = PerkScreenHooks::Get().clansUnlocked;
  PlayerScreensHooks::Get().hasClan = [inClan] { return inClan; };
  PerkScreenHooks::Get().clansUnlocked = [] { return true; };
  return OpenGoals(0) != nullptr;
}
void RestoreClans() {
  RestoreDailyUnlock();
  if (savedHasClan) PlayerScreensHooks::Get().hasClan = savedHasClan;
  if (savedClansUnlocked) PerkScreenHooks::Get().clansUnlocked = savedClansUnlocked;
}

int savedDay = 1;
bool savedOverlay = false;
DateTime savedCollected = DateTime::MinValue;

// The calendar on `day` of a streak, yesterday's prize collected.
bool OpenCalendar(int day) {
  DailyRewardModel* model = DailyRewardModel::instance();
  if (model == nullptr) return false;
  savedDay = model->currentDayNumber;
  savedOverlay = model->showWeek1Overlay;
  savedCollected = model->dailyRewardDateLastCollected;
  model->dailyRewardDateLastCollected = ZVTime::currentTimeUTC().AddDays(-1);
  model->SetDailyRewardDayNumberToShow(day);
  return PanelFactory::CreateDailyRewardPanel([] {}) != nullptr;
}

// Day 5 of a streak with a later day selected to see its prize.
bool OpenCalendarOnALaterDay() {
  if (!OpenCalendar(5)) return false;
  DailyRewardPanelScript* panel = PanelModel::FindOpenPanel<DailyRewardPanelScript>();
  if (panel == nullptr) return false;
  panel->setSelectedSlot(panel->SlotOfDay(10));
  return true;
}

void RestoreCalendar() {
  if (DailyRewardModel* model = DailyRewardModel::instance()) {
    model->dailyRewardDateLastCollected = savedCollected;
    model->SetDailyRewardDayNumberToShow(savedDay);
    model->showWeek1Overlay = savedOverlay;
  }
}

}  // namespace

SKYREND_SCREEN_CASE(achievements, "achievements-daily", [] { return OpenGoals(0) != nullptr; }, 0.7,
                    RestoreDailyUnlock);
SKYREND_SCREEN_CASE(achievements, "achievements-daily-clan", [] { return OpenDailyWithClans(true); }, 0.7,
                    RestoreClans);
SKYREND_SCREEN_CASE(achievements, "achievements-daily-join-clan",
                    [] { return OpenDailyWithClans(false); }, 0.7, RestoreClans);
SKYREND_SCREEN_CASE(achievements, "achievements-milestones", [] { return OpenGoals(1) != nullptr; }, 0.7,
                    RestoreDailyUnlock);
SKYREND_SCREEN_CASE(achievements, "achievements-tiers", [] { return OpenGoals(2) != nullptr; }, 0.7,
                    RestoreDailyUnlock);
SKYREND_SCREEN_CASE(achievements, "achievements-tiers-lower", OpenLowerTiers, 0.7, RestoreDailyUnlock);
SKYREND_SCREEN_CASE(achievements, "achievements-calendar", [] { return OpenCalendar(5); }, 0.7, RestoreCalendar);
SKYREND_SCREEN_CASE(achievements, "achievements-calendar-day-selected", OpenCalendarOnALaterDay, 0.7,
                    RestoreCalendar);
SKYREND_SCREEN_CASE(achievements, "achievements-calendar-last-day", [] { return OpenCalendar(14); }, 0.7,
                    RestoreCalendar);
SKYREND_SCREEN_CASE(achievements, "achievements-help",
                    [] { return PanelFactory::CreateAchievementHelpPanel() != nullptr; }, 0.7);

namespace {

int savedPrestiges = 0;
double savedPrestigeProgress = 0;
bool savedMilestoneHud = false;
bool savedHudMinimized = false;
bool hadMilestone = false;
// A first prestige lies long after the first tutorial's instructions, which stand where the
// milestones do: they are put away while the case shows.
platform::Handle<platform::GameObject> hiddenInstructions;

// The battle after a first prestige, with the milestones folded beside it: two objectives, a
// quarter and three fifths done, each icon in its ring filled so far.
bool ShowMilestoneHud() {
  PrestigeModel* prestige = PrestigeModel::instance();
  OptionsController* options = OptionsController::instance();
  MilestoneModel* milestones = MilestoneModel::instance();
  if (prestige == nullptr || options == nullptr || milestones == nullptr) return false;
  savedPrestiges = prestige->prestigeCount;
  savedPrestigeProgress = GameFacts::Get().achievementProgress("PrestigeCount");
  savedMilestoneHud = options->milestoneHudEnabled;
  prestige->prestigeCount = 1;
  GameFacts::Get().setAchievementProgress("PrestigeCount", 1);
  options->milestoneHudEnabled = true;
  platform::GameObject* instructions = platform::GameObject::Find("TutorialEventView");
  if (instructions != nullptr && instructions->activeSelf()) {
    instructions->SetActive(false);
    hiddenInstructions = instructions;
  }
  hadMilestone = milestones->CurrentMilestone() != nullptr;
  milestones->ParseMilestonesData(platform::Json::parse(R"({"main_game_milestones": {"current_milestone": {
      "milestone_index": 0, "reward_string": "Diamonds:5", "objectives": {
        "KillXBosses": {"accomplished": 5, "completion_requirement": 20},
        "TapXFairies": {"accomplished": 6, "completion_requirement": 10}}}}})"));
  // Folded to its icons, each in the ring of how far it has come.
  MilestoneHudController* controller = MilestoneHudController::instance();
  if (controller == nullptr) return false;
  savedHudMinimized = controller->OptionHudMinimizedOn;
  controller->OptionHudMinimizedOn = true;
  if (MilestoneHud* hud = controller->hud.Get()) hud->SetIsMinimized(true);
  return true;
}

void HideMilestoneHud() {
  if (MilestoneHudController* controller = MilestoneHudController::instance()) {
    controller->OptionHudMinimizedOn = savedHudMinimized;
    if (MilestoneHud* hud = controller->hud.Get()) hud->SetIsMinimized(savedHudMinimized);
  }
  if (platform::GameObject* instructions = hiddenInstructions.Get()) instructions->SetActive(true);
  hiddenInstructions = {};
  if (PrestigeModel* prestige = PrestigeModel::instance()) prestige->prestigeCount = savedPrestiges;
  GameFacts::Get().setAchievementProgress("PrestigeCount", savedPrestigeProgress);
  if (OptionsController* options = OptionsController::instance()) options->milestoneHudEnabled = savedMilestoneHud;
  // The case's milestone goes with it: a later case that shows a prestige would bring the widget
  // back with it, over that case's own screen, as soon as anything asked the widget's state.
  if (MilestoneModel* milestones = MilestoneModel::instance(); milestones && !hadMilestone) {
    milestones->ClearCurrentMilestone();
  }
  // Without a prestige the widget goes again.
  if (MilestoneHudController* controller = MilestoneHudController::instance()) controller->UpdateHudState();
}

// A tab open over the battle: the banner announces the first objective, its icon in its ring.
bool ShowMilestoneBanner() {
  if (!ShowMilestoneHud()) return false;
  MilestoneHudController* controller = MilestoneHudController::instance();
  MenuBar* menu = MenuBar::instance();
  if (menu == nullptr) return false;
  controller->OptionHudMinimizedOn = false;
  if (MilestoneHud* hud = controller->hud.Get()) hud->SetIsMinimized(false);
  menu->SwitchTab(Tab::TabPlayer, false);
  return true;
}

void HideMilestoneBanner() {
  if (MenuBar* menu = MenuBar::instance()) menu->CloseTab(false);
  HideMilestoneHud();
}

}  // namespace

SKYREND_SCREEN_CASE(achievements, "milestone-hud", ShowMilestoneHud, 1.5, HideMilestoneHud);
SKYREND_SCREEN_CASE(achievements, "milestone-banner", ShowMilestoneBanner, 1.5, HideMilestoneBanner);
