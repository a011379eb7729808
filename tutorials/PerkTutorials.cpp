/*
 * Decides when each perk tutorial is due and hands it to the tutorial queue.
 * RegisterTriggerListeners subscribes to game events, whose callbacks test a condition, drop the
 * subscriptions and then call QueueTutorial. The first three share a stage-change trigger, the
 * Mana Potion watches mana, skills and prestiges, and Doom watches prestiges and boss time-outs.
 * The connections live in triggers_, so clearing it is what stops a tutorial listening. Thresholds
 * come from ServerVarsModel and are read at each test, not stored.
 */
#include "tutorials/PerkTutorials.h"

#include "battle/monsters/MonsterModel.h"
#include "battle/stage/BossTimerScript.h"
#include "battle/stage/StageLogicController.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "tutorials/TutorialModel.h"
#include "ui/MenuBar.h"

namespace {

int PrestigeCount() {
  PrestigeModel* prestige = PrestigeModel::instance();
  return prestige ? prestige->GetPrestigeCount() : 0;
}

int StartingStage() {
  PrestigeModel* prestige = PrestigeModel::instance();
  return prestige ? prestige->startingStage : 1;
}

// A missing controller counts as stage 1 and a missing player as max stage 0, so StagesAtLeast
// fails for a threshold of 1 or more until the player exists.
int CurrentStage() {
  StageLogicController* stages = StageLogicController::instance();
  return stages ? stages->currentStage : 1;
}

int MaxStage() {
  PlayerModel* player = PlayerModel::instance();
  return player ? player->GetMaxStageReached() : 0;
}

bool StagesAtLeast(int threshold) {
  return PerkTutorialRules::ReachedStage(CurrentStage(), MaxStage(), threshold);
}

// Queues `tutorial` at the first stage change after which its trigger holds.
template <typename T>
void QueueOnStage(T& tutorial, std::vector<platform::Connection>& triggers) {
  StageLogicController* stages = StageLogicController::instance();
  if (!stages) return;
  triggers.push_back(stages->StageChangedDelegate.Connect([&tutorial, &triggers](StageType) {
    // A failed test leaves the subscription in place, so the next stage change asks again.
    if (!tutorial.ShouldTrigger()) return;
    // Cleared before queueing, so a later stage change can't queue the same tutorial twice.
    triggers.clear();
    tutorial.QueueTutorial();
  }));
}

template <typename T>
TutorialModel::Factory Make() {
  return [] { return std::make_unique<T>(); };
}

// Registration happens while this constant is initialised. The && chain stops at the first call
// that returns false, and the classes after it are then not registered.
const bool kRegistered =
    TutorialModel::RegisterTutorialClass(TutorialID::PowerOfSwipe, Make<PowerOfSwipeTutorial>()) &&
    TutorialModel::RegisterTutorialClass(TutorialID::AdrenalineRush,
                                         Make<AdrenalineRushTutorial>()) &&
    TutorialModel::RegisterTutorialClass(TutorialID::MakeItRain, Make<MakeItRainTutorial>()) &&
    TutorialModel::RegisterTutorialClass(TutorialID::ManaPotion, Make<ManaPotionTutorial>()) &&
    TutorialModel::RegisterTutorialClass(TutorialID::Doom, Make<DoomTutorial>());

}  // namespace

// Both stages have to reach the threshold. With a threshold of 20, a best stage of 60 and a
// current stage of 5 give false, so an old record alone doesn't set a tutorial off early in a new
// run.
bool PerkTutorialRules::ReachedStage(int currentStage, int maxStage, int threshold) {
  return currentStage >= threshold && maxStage >= threshold;
}

// `percent` is a fraction: 25 mana of a 100 cap gives 0.25, which passes for 0.25 and fails for
// 0.2. The cap test comes first, so a zero cap gives false without a division.
bool PerkTutorialRules::ManaLow(float mana, float cap, float percent) {
  return cap > 0 && mana / cap <= percent;
}

// ---- Power of Swipe ----

bool PowerOfSwipeTutorial::ShouldTrigger() {
  (void)kRegistered;
  return StagesAtLeast(ServerVarsModel::posTutorialTriggerStage);
}

bool PowerOfSwipeTutorial::ShouldCompleteOnInit() {
  // A count equal to the configured prestige keeps the tutorial open; only a higher one completes
  // it at init.
  return PerkTutorial::ShouldCompleteOnInit() ||
         PrestigeCount() > ServerVarsModel::posTutorialPrestige;
}

void PowerOfSwipeTutorial::RegisterTriggerListeners() { QueueOnStage(*this, triggers_); }

bool PowerOfSwipeTutorial::Complete() {
  TryShowTutorialHelperBubble("HELPER_POS_TUTORIAL_BUBBLE_2");
  return PerkTutorial::Complete();
}

// ---- Adrenaline Rush ----

bool AdrenalineRushTutorial::ShouldTrigger() {
  // The threshold is relative to where the run starts: a starting stage of 10 with a delta of 5
  // asks for stage 15, both as current and as best stage.
  return PrestigeCount() >= ServerVarsModel::arTutorialPrestige &&
         StagesAtLeast(StartingStage() + ServerVarsModel::arTutorialStartStageDelta);
}

bool AdrenalineRushTutorial::ShouldCompleteOnInit() {
  return PerkTutorial::ShouldCompleteOnInit() ||
         PrestigeCount() > ServerVarsModel::arTutorialPrestige;
}

void AdrenalineRushTutorial::RegisterTriggerListeners() { QueueOnStage(*this, triggers_); }

// ---- Make It Rain ----

bool MakeItRainTutorial::ShouldTrigger() {
  return PrestigeCount() >= ServerVarsModel::mirTutorialPrestige &&
         StagesAtLeast(StartingStage() + ServerVarsModel::mirTutorialStartStageDelta);
}

bool MakeItRainTutorial::ShouldCompleteOnInit() {
  // Whether the perk runs is not asked here.
  return PrestigeCount() > ServerVarsModel::mirTutorialPrestige;
}

void MakeItRainTutorial::RegisterTriggerListeners() { QueueOnStage(*this, triggers_); }

// ---- Mana Potion ----

bool ManaPotionTutorial::ShouldTrigger() {
  const int count = PrestigeCount();
  // Past the configured prestige neither skills nor mana matter. At exactly that count, all active
  // skills must be unlocked and the mana low; below it nothing triggers.
  if (count > ServerVarsModel::mpTutorialPrestige) return true;
  if (count != ServerVarsModel::mpTutorialPrestige) return false;
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  PlayerModel* player = PlayerModel::instance();
  if (!skills || !player || !skills->IsAllActiveSkillsUnlocked()) return false;
  return PerkTutorialRules::ManaLow(player->mana().currentMana, player->mana().currentManaCap,
                                    ServerVarsModel::mpTutorialTriggerManaPercent);
}

bool ManaPotionTutorial::ShouldCompleteOnInit() {
  return PerkTutorial::ShouldCompleteOnInit() ||
         PrestigeCount() > ServerVarsModel::mpTutorialPrestige;
}

// ShouldTrigger depends on the count, the mana, its cap and the skill unlocks, so each of them has
// a subscription. A change in the cap alone can move the ratio across the limit.
void ManaPotionTutorial::RegisterTriggerListeners() {
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    triggers_.push_back(prestige->prestigeDelegate.Connect([this] { OnPrestige(); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    triggers_.push_back(
        player->mana().ManaChangedDelegate.Connect([this](float, float) { CheckMana(); }));
    triggers_.push_back(
        player->mana().ManaCapChangedDelegate.Connect([this](float) { CheckMana(); }));
  }
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    triggers_.push_back(
        skills->skillLevelChangedDelegate.Connect([this](ActiveSkillID, int) { CheckMana(); }));
  }
}

void ManaPotionTutorial::CheckMana() {
  if (!ShouldTrigger()) return;
  triggers_.clear();
  QueueTutorial();
}

// After a prestige the tutorial isn't queued at once. The other subscriptions are replaced by a
// single wait for the next finished tab switch.
void ManaPotionTutorial::OnPrestige() {
  if (!ShouldTrigger()) return;
  triggers_.clear();
  if (MenuBar* menu = MenuBar::instance()) {
    triggers_.push_back(menu->tabSwitchEndDelegate.Connect([this](Tab) { OnTabSwitchEnded(); }));
  }
}

void ManaPotionTutorial::OnTabSwitchEnded() {
  triggers_.clear();
  forceClick = false;
  QueueTutorial();
}

// ---- Doom ----

bool DoomTutorial::ShouldCompleteOnInit() {
  return PerkTutorial::ShouldCompleteOnInit() ||
         PrestigeCount() > ServerVarsModel::doomTutorialPrestige;
}

void DoomTutorial::RegisterTriggerListeners() {
  forceClick = false;
  // Only the existence of this token counts, not its value. Registering again replaces it, which
  // expires the listeners that hold the earlier one.
  bossArmed_ = std::make_shared<bool>(true);
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    triggers_.push_back(prestige->prestigeDelegate.Connect([this] { OnPrestige(); }));
  }
  if (StageLogicController* stages = StageLogicController::instance()) {
    triggers_.push_back(
        stages->MonsterSpawnDelegate.Connect([this](const MonsterInfo&) { OnBossSpawned(); }));
  }
}

void DoomTutorial::OnPrestige() {
  // With a configured prestige of 3, a count of 3 keeps waiting for a lost boss and a count of 4
  // goes on.
  if (PrestigeCount() <= ServerVarsModel::doomTutorialPrestige) return;
  triggers_.clear();
  // Disarms the listeners already left on the boss timer, so the prestige route and the time-out
  // route can't both queue the tutorial.
  bossArmed_.reset();
  if (MenuBar* menu = MenuBar::instance()) {
    triggers_.push_back(menu->tabSwitchEndDelegate.Connect([this](Tab) {
      triggers_.clear();
      QueueTutorial();
    }));
  }
}

void DoomTutorial::OnBossSpawned() {
  MonsterModel* monsters = MonsterModel::instance();
  BossTimerScript* timer = BossTimerScript::instance();
  if (!monsters || !monsters->IsBoss() || !timer || !bossArmed_) return;
  // Captured weakly, so a listener that stays on the timer doesn't keep the token alive.
  std::weak_ptr<bool> armed = bossArmed_;
  timer->AddTimedOutListener([this, armed] {
    // The token is tested before any member is read, because an expired one may mean that the
    // tutorial itself is gone.
    if (armed.expired() || tutorialStatus != TutorialStatus::Incomplete) return;
    triggers_.clear();
    bossArmed_.reset();
    if (MenuBar* menu = MenuBar::instance()) menu->SwitchTab(Tab::Closed, true);
    QueueTutorial();
  });
}
