/*
 * Turns time spent away into stages passed and gold that waits to be collected. A resume report is
 * held until the player and hero models settle; then the stages are walked twice, for the plain
 * absence and for the longer one a video grants, and the battle moves to the result. The gold of
 * both walks gathers in two saved amounts until it is collected, which needs a recent clock sync,
 * or until a prestige clears it. Battle, clock and HUD are reached through function members filled
 * in the constructor, with fallbacks for systems that are not present.
 */
#include "prestige/InactiveGameplayModel.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "battle/drops/CoinsQueue.h"
#include "battle/drops/FadingTextQueue.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/specials/SpecialGorakModel.h"
#include "battle/specials/SpecialGorakScript.h"
#include "battle/stage/BossTimerScript.h"
#include "battle/stage/StageLogicController.h"
#include "foundation/GameEvents.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolCollections.h"
#include "heroes/HelperModel.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/gfx/Camera.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/InactiveGameplayHooks.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "skills/ui/PassiveSkillPanelScript.h"
#include "ui/HUD.h"
#include "ui/HudHooks.h"
#include "ui/OptionsController.h"
#include "ui/PanelModel.h"

// Reads the prestige model's stage rules.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PrestigeModel"), InactiveGameplayModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, InactiveGameplayModel);

namespace {

constexpr const char* kLog = "inactive";
// Limits how many coins fly, not how much gold is paid.
constexpr int kMaxCoins = 30;
// The collected amount's floating number.
constexpr float kGoldTextSize = 1.1f;
constexpr float kGoldTextFadeTime = 0.25f;
constexpr float kGoldTextRise = 3.0f;

// Without a bonus model each bonus counts as zero, multipliers included.
ZVDouble TotalOf(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble::Zero;
}

int CurrentStage() {
  StageLogicController* stages = StageLogicController::instance();
  return stages ? stages->currentStage : 1;
}

int EnemyKillCount() {
  StageLogicController* stages = StageLogicController::instance();
  return stages ? stages->enemyKillCount : 0;
}

// The battle's main stage moves through its stage logic; without one, the controller's stage
// and kill count are set.
void SetKillCount(int kills) {
  StageLogicController* stages = StageLogicController::instance();
  if (stages == nullptr) return;
  if (stages->mainStageLogic()) {
    stages->SetKillCount(kills);
  } else {
    stages->enemyKillCount = kills;
  }
}

void SetCurrentStage(int stage) {
  StageLogicController* stages = StageLogicController::instance();
  if (stages == nullptr) return;
  if (stages->mainStageLogic()) {
    stages->SetCurrentStage(stage);
    return;
  }
  // Writing the field announces nothing, so this path limits the stage and invokes the delegate
  // itself.
  stages->currentStage = std::min(stage, ServerVarsModel::maxStage);
  stages->StageChangedDelegate.Invoke(StageType::Main);
}

int MonsterCountPerStage(int stage) {
  StageLogicController* stages = StageLogicController::instance();
  return stages ? stages->GetMonsterCountPerStage(stage, 0, true) : 10;
}

bool WelcomeScreenOff() {
  OptionsController* options = OptionsController::instance();
  return options != nullptr && options->welcomeScreenOff;
}

// Without a clock that has ever synced there is nothing to be stale against.
double DaysSinceTimeSync() {
  return ZVTime::instance() && ZVTime::isTimeSyncedToServer()
             ? ZVTime::timeSinceLastSync().TotalDays()
             : 0.0;
}

void SyncServerTime(std::function<void()> onSuccess, std::function<void()> onFail) {
  ZVTime* clock = ZVTime::instance();
  // A missing clock counts as a failed sync, so the caller still gets an answer.
  if (clock == nullptr) {
    if (onFail) onFail();
    return;
  }
  clock->SyncServerTime(
      true,
      [onSuccess](const DateTime&) {
        if (onSuccess) onSuccess();
      },
      onFail);
}

// Each special Gorak kind that may spawn now is credited its share of the Goraks passed, never
// above its stack limit, and one less when the one on the field would complete it.
void CreditSpecialGoraks(int goraksSkipped) {
  SpecialGorakModel* specials = SpecialGorakModel::instance();
  if (specials == nullptr || goraksSkipped <= 0) return;
  MonsterModel* monsters = MonsterModel::instance();
  const MonsterInfo* onField =
      monsters && monsters->currentMonster ? &*monsters->currentMonster : nullptr;
  for (SpecialGorakScript* script : specials->SpecialMonsters()) {
    if (script == nullptr || !script->CanSpawnGorak()) continue;
    const int held = script->NumOfStacks();
    const int most = script->MaxStackCount();
    // The product is limited as a double before the cast, so a long absence cannot overflow the
    // int. With chance 0.02, 120 Goraks passed and a limit of 5, 2.4 becomes 2 stacks.
    const double rolled = static_cast<double>(script->GetSpawnChance()) * goraksSkipped;
    int stacks = static_cast<int>(std::min(rolled, static_cast<double>(most)));
    // Holding 4 of 5, those 2 stacks shrink to 1. If more than the limit is held the result is
    // negative, and the check for at least one stack below skips it.
    if (stacks + held > most) stacks = most - held;
    // The one on the field still counts when it is defeated.
    if (onField && onField->monsterClass == script->AssociatedMonsterClass() &&
        held + stacks == most) {
      // In the same example 4 + 1 fills the limit, so with a matching Gorak on the field nothing
      // is credited and its defeat supplies the last stack.
      --stacks;
    }
    if (stacks >= 1) script->PerformDefeatAction(stacks);
  }
}

void ShowInactiveGoldButton(bool show) {
  if (HUD* hud = HUD::instance()) hud->ShowInactiveGoldButton(show);
}

// The coins fly from the HUD's button to the coin counter, each crediting its share.
void FlyInactiveCoins(const ZVDouble& amount, int coins) {
  CoinsQueue* queue = CoinsQueue::instance();
  // Coins carry whole gold: less than one coin's worth is credited at once, not lost.
  if (queue == nullptr || amount < ZVDouble::One) {
    if (PlayerModel* player = PlayerModel::instance()) player->wallet().AddGold(amount);
    return;
  }
  queue->FlyInGame(amount, InactiveGameplayModel::InactiveGoldButtonPoint(),
                   CoinDropSource::InactivePlay, coins);
}

}  // namespace

// Filled on construction: the HUD's button may be tapped as soon as the scene runs.
InactiveGameplayModel::InactiveGameplayModel()
    : monsterCountPerStage(MonsterCountPerStage),
      enemyKillCount(EnemyKillCount),
      setKillCount(SetKillCount),
      applySpecialGorakEffects(CreditSpecialGoraks),
      daysSinceTimeSync(DaysSinceTimeSync),
      syncServerTime(SyncServerTime),
      flyInactiveCoins(FlyInactiveCoins),
      showInactiveGoldButton(ShowInactiveGoldButton) {
  // The statistics panel's current-run rows.
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::inactiveMaxStage, [] {
    // The slots look the instance up on each call instead of capturing this, so a call without a
    // model gets a neutral answer.
    InactiveGameplayModel* self = instance();
    return self ? static_cast<double>(self->GetInactiveMaxStage()) : 0.0;
  }));
  hookFills_.push_back(FillSlot(&PlayerScreensHooks::sneakCount, [] {
    InactiveGameplayModel* self = instance();
    return self ? self->GetSneakCount() : 0;
  }));
  hookFills_.push_back(
      FillSlot(&PlayerScreensHooks::secondsToMaxStageOnSilentMarch, [](int fromStage) {
        InactiveGameplayModel* self = instance();
        return self ? static_cast<double>(self->GetSecondsToMaxStageOnSilentMarch(fromStage)) : 0.0;
      }));
  // Silent march's description names how far offline progress reaches.
  hookFills_.push_back(FillSlot(&PassiveScreenHooks::inactiveMaxStagePercentString, [] {
    InactiveGameplayModel* model = instance();
    return model ? model->GetInactiveMaxStagePercentString()
                 : ZVTool::GetPercentString(ServerVarsModel::inactiveMaxStageDefault);
  }));
  hookFills_.push_back(FillSlot(&HudHooks::collectInactiveGold, [] {
    // A tap on the HUD button collects without the video share, and collecting clears that share
    // too.
    if (InactiveGameplayModel* model = instance()) model->CollectInactiveGold(false);
  }));
}

void InactiveGameplayModel::Awake() {
  Singleton<InactiveGameplayModel>::Awake();
  connections_.push_back(
      LoadChain::GameResumed().Connect([this](float seconds) { GameResumeHandler(seconds); }));
  connections_.push_back(GameEvents::Prestige().Connect([this] { PrestigeHandler(); }));
}

void InactiveGameplayModel::OnDestroy() {
  // The handlers capture this, so they are disconnected before the singleton is torn down.
  connections_.clear();
  Singleton<InactiveGameplayModel>::OnDestroy();
}

// A negative time counts as zero. The value stays in the member until the routine takes it.
void InactiveGameplayModel::GameResumeHandler(float elapsedTime) {
  // Two reports before the routine runs are one absence, the longer one.
  elapsedTimeToProcess = std::max(elapsedTimeToProcess, std::max(0.0f, elapsedTime));
  StartRoutine("DelayGameResumeHandler", DelayGameResumeHandler());
}

// Waits at least one frame, then for as long as the player or hero model is updating, since the
// walk reads bonuses and stages. The wait is limited to maxInactiveFrameDelay further frames;
// after that the absence is processed anyway, with an error logged.
platform::Routine InactiveGameplayModel::DelayGameResumeHandler() {
  co_await platform::NextFrame{};
  int frames = 0;
  auto busy = [] {
    PlayerModel* player = PlayerModel::instance();
    HelperModel* heroes = HelperModel::instance();
    return (player && player->IsModelUpdating()) || (heroes && heroes->IsModelUpdating());
  };
  while (busy() && frames < ServerVarsModel::maxInactiveFrameDelay) {
    ++frames;
    co_await platform::NextFrame{};
  }
  if (busy()) {
    platform::LogError(kLog,
                       "Maximum frame delay reached while waiting to start inactive stage "
                       "advancement!");
  }
  // Taken and cleared before the walk, so a later run cannot credit the same absence again.
  const float seconds = elapsedTimeToProcess;
  elapsedTimeToProcess = 0;
  AdvanceStage(seconds);
  // Must follow AdvanceStage: the button's threshold depends on both the new gold and the new
  // stage.
  RefreshInactiveGoldButton();
}

// Monsters or bosses passed in one interval: count times multiplier plus the additive bonus,
// limited, then added to the base. With 10, 1.5, 3 and a base of 5 that is 18 + 5 = 23.
int InactiveGameplayModel::GetSneakCount() const {
  ZVDouble bonus =
      TotalOf(BonusType::InactiveSneakCount) * TotalOf(BonusType::InactiveSneakCountMult) +
      TotalOf(BonusType::InactiveSneakCountAdditive);
  // The limit applies to the bonus alone, so the result can exceed it by the base. It also keeps
  // the value small enough for the cast below.
  bonus = ZVDouble::Min(bonus, ZVDouble(ServerVarsModel::inactiveMaxSneakCount));
  const int extra = ZVDouble::IsNaN(bonus) || bonus < ZVDouble::Zero ? 0 : static_cast<int>(bonus);
  return ServerVarsModel::inactiveBaseSneakCount + extra;
}

// A fraction, not a figure out of 100. The override replaces the default instead of adding to it,
// and it counts as absent while it equals its identity value.
float InactiveGameplayModel::GetInactiveMaxStagePercent() const {
  BonusModel* bonuses = BonusModel::instance();
  if (bonuses) {
    const ZVDouble total = bonuses->GetBonus(BonusType::InactiveMaxStageOverride);
    if (total != bonuses->GetBonusIdentity(BonusType::InactiveMaxStageOverride)) {
      return static_cast<float>(total);
    }
  }
  return ServerVarsModel::inactiveMaxStageDefault;
}

std::string InactiveGameplayModel::GetInactiveMaxStagePercentString() const {
  return ZVTool::ShowDoubleInShortString(static_cast<double>(GetInactiveMaxStagePercent()) * 100,
                                         true) +
         "%";
}

// The highest stage that offline progress may reach. Outside challenge mode the fraction applies
// only to the part above the advanced start: with 0.5, a highest stage of 1000 and a start of 100
// it is 0.5 * 900 + 100 = 550, and never below 1. In challenge mode the start is ignored, which
// gives 500.
int InactiveGameplayModel::GetInactiveMaxStage() const {
  const float p = GetInactiveMaxStagePercent();
  PrestigeModel* prestige = PrestigeModel::instance();
  int highest = prestige ? prestige->maxPrestigeStageCount : 0;
  // A stage count from the profile hook takes precedence over the prestige model's, even when it
  // is lower.
  if (std::optional<int> profile = PrestigeHooks::Get().profileStageCount()) highest = *profile;
  if (ZVConst::IsInChallengeMode()) {
    return static_cast<int>(p * static_cast<float>(highest));
  }
  const float start = prestige ? static_cast<float>(prestige->GetAdvancedStartNextStage()) : 0.0f;
  return std::max(1,
                  static_cast<int>(std::floor(p * (static_cast<float>(highest) - start) + start)));
}

// An active tournament can only lower the cap, never raise it.
int InactiveGameplayModel::CappedByTournament(int cap) const {
  if (std::optional<int> progress = PrestigeHooks::Get().activeTournamentProgress()) {
    return std::min(cap, *progress);
  }
  return cap;
}

// The kills still needed to clear the stage's monsters, the boss not included. With 10 monsters
// and 4 already killed it is 6. With multi-spawns it is a random simulation, so two calls with the
// same arguments may differ.
int InactiveGameplayModel::GetReducedMonsterCount(int targetStage, int currentKillCount,
                                                  bool includeMultiSpawns) const {
  const int monsters = monsterCountPerStage(targetStage);
  if (!includeMultiSpawns) return std::max(0, monsters - currentKillCount);
  // A kill may bring a family along, which counts as more kills than the one it took.
  const float chance = static_cast<float>(TotalOf(BonusType::MultiMonsters) *
                                          TotalOf(BonusType::AllProbabilityBoost));
  const int fewest = std::max(0, static_cast<int>(ServerVarsModel::minMultiMonsterSpawns));
  // Kept at or above the lower bound, because uniform_int_distribution requires its bounds in
  // order.
  const int most = std::max(fewest, static_cast<int>(TotalOf(BonusType::MultiMonstersMaxCount)));
  std::mt19937& random = ZVTool::SharedRandom();
  std::uniform_real_distribution<float> roll(0.0f, 1.0f);
  std::uniform_int_distribution<int> family(fewest, most);
  long long kills = currentKillCount;
  int counted = 0;
  while (kills < monsters) {
    ++kills;
    ++counted;
    // The family moves the stage's tally but not the returned count: from 7 of 10, a first kill
    // that brings 2 more ends the loop with 1 instead of 3.
    if (roll(random) < chance) kills += family(random);
  }
  return counted;
}

// Spends a budget of sneaks stage by stage and returns where it ends; nothing in the battle
// changes. With a budget of 36, 10 monsters a stage and 4 already killed, the first stage costs 6
// + 1, the next two 11 each, and the last 7 become kills: three stages on, 7 kills, 36 sneaks
// used.
InactiveAdvancementInfo InactiveGameplayModel::CalculateStageAdvance(float timeElapsed,
                                                                     int initialStage) const {
  int kills = enemyKillCount();
  // The minimum time earns nothing and only whole intervals count: 150 seconds with a minimum of
  // 60 and intervals of 30 give 3.
  const float intervals = std::floor(
      std::max(0.0f,
               timeElapsed - static_cast<float>(ServerVarsModel::inactiveMinimumSneakTimeSeconds)) /
      static_cast<float>(std::max(1, ServerVarsModel::inactiveSneakTimeSeconds)));
  // Multiplied as long long, since a long absence with a high sneak count could overflow an int.
  const long long total =
      static_cast<long long>(GetSneakCount()) * static_cast<long long>(intervals);
  const int cap = CappedByTournament(GetInactiveMaxStage());
  int stage = initialStage;
  long long used = 0;
  // With no budget, or at or beyond the cap, the loop is skipped, so the stage and kill count come
  // back unchanged and the result is never below the initial stage.
  while (total >= 1 && stage < cap) {
    const int m = GetReducedMonsterCount(stage, kills, false);
    const long long rem = total - used;
    const long long d = std::min<long long>(rem, m);
    used += d;
    // Passing a stage takes its remaining monsters plus one for the boss. A budget that covers
    // just the monsters stops here with all of them killed and the boss still ahead.
    if (rem < m + 1) {
      kills += static_cast<int>(d);
      break;
    }
    used += 1;
    // Kills carried in from the battle count only towards the first stage.
    kills = 0;
    ++stage;
    if (used >= total) break;
  }
  InactiveAdvancementInfo info;
  info.TimeElapsed = timeElapsed;
  info.InitialStage = initialStage;
  info.StageReached = stage;
  // The walk counts in long long, so the sum is limited to the largest int before it is narrowed.
  info.SneakCount = static_cast<int>(std::min<long long>(used, 2147483647));
  info.StageKillCount = kills;
  return info;
}

// Gold depends on the stage reached alone, not on the time away or the number of stages passed.
// The exponent scales the largest gold source: 0.5 would turn 1,000,000 into 1,000.
ZVDouble InactiveGameplayModel::GetSilentMarchGold(int targetStage) const {
  const ZVDouble largest = PlayerWallet::GetLargestGoldSourceAmount(targetStage);
  return ZVDouble::Pow(largest, ServerVarsModel::inactiveGoldReduction);
}

// The video share is paid on top of the normal gold, not in place of it.
ZVDouble InactiveGameplayModel::GetUncollectedInactiveGold(bool videoBonus) const {
  return videoBonus ? uncollectedInactiveGold + uncollectedInactiveGoldVideo
                    : uncollectedInactiveGold;
}

void InactiveGameplayModel::AdvanceStage(float timeElapsed) {
  PrestigeHooks& hooks = PrestigeHooks::Get();
  PrestigeModel* prestige = PrestigeModel::instance();
  // While the reminder is due, the absence earns neither stages nor gold.
  if (hooks.isRemindPrestigeTutorialIncomplete() && prestige && prestige->CanPrestige()) {
    InactiveGameplayHooks::Get().closeWelcomeBackPanel();
    return;
  }
  // Read once before anything moves, so both walks start from the same stage and kill count.
  const int stage = CurrentStage();
  const InactiveAdvancementInfo normal = CalculateStageAdvance(timeElapsed, stage);
  // The multiplier gives extra time on top of the absence: with 1, an hour away is walked as two.
  const InactiveAdvancementInfo video = CalculateStageAdvance(
      timeElapsed * ServerVarsModel::inactiveVideoDurationMult + timeElapsed, stage);
  const bool longEnough =
      timeElapsed >= static_cast<float>(ServerVarsModel::inactiveMinSecondsDisplayPanel);
  // The minimum applies to gold only. A shorter absence can still move the stage below.
  if (longEnough) {
    uncollectedInactiveGold += GetSilentMarchGold(normal.StageReached);
    uncollectedInactiveGoldVideo += GetSilentMarchGold(video.StageReached);
  }
  if (!WelcomeScreenOff()) {
    // With the welcome screen on, only the normal walk is applied, and special Goraks are not
    // credited here.
    AdvanceToTargetStage(normal.StageReached, normal.StageKillCount);
  } else if (hooks.vipLevel() >= 3 && ServerVarsModel::inactiveScreenDisabledCollectsBonus) {
    // With the screen off, nobody can choose the video, so VIP level 3 and up gets the longer walk
    // at once if the server allows it.
    AdvanceToTargetStage(video.StageReached, video.StageKillCount);
    ApplyInactiveSpecialGorakEffects(video.SneakCount);
  } else {
    AdvanceToTargetStage(normal.StageReached, normal.StageKillCount);
    ApplyInactiveSpecialGorakEffects(normal.SneakCount);
  }
  // Called even when no panel may open, since an open one still merges the result. It has to
  // follow the gold additions, because mayOpen tests the new total.
  InactiveGameplayHooks::Get().showWelcomeBackPanel(
      normal, video, !WelcomeScreenOff() && longEnough && uncollectedInactiveGold > ZVDouble::Zero);
}

void InactiveGameplayModel::AdvanceToTargetStage(int targetStage, int killCount) {
  // The stage only ever moves forward.
  if (CurrentStage() < targetStage) SetCurrentStage(targetStage);
  // Compared after the stage has moved, so whatever count the move left behind is replaced by the
  // walk's.
  if (enemyKillCount() != killCount) setKillCount(killCount);
  StageLogicController* stages = StageLogicController::instance();
  // A boss battle in progress keeps its timer.
  if (!(stages && stages->isBossBattle)) {
    if (BossTimerScript* timer = BossTimerScript::instance()) timer->StopTimer();
  }
}

// One coin for each whole gold, between 1 and kMaxCoins: 0.4 gives 1, 12.7 gives 12, 500 gives 30.
int InactiveGameplayModel::CoinCount(const ZVDouble& amount) {
  if (!(amount > ZVDouble::Zero)) return 0;
  // Tested before the cast, as a large amount would not fit an int.
  if (amount > ZVDouble(kMaxCoins)) return kMaxCoins;
  // Gold below one coin's worth still flies as one coin carrying all of it.
  return std::max(1, static_cast<int>(amount));
}

// The button is placed in the HUD camera's space while the coins fly in the main camera's, so the
// point is converted. Without a HUD or button it is the origin, with the same small depth offset.
platform::Vector3 InactiveGameplayModel::InactiveGoldButtonPoint() {
  platform::Vector3 point{0, 0, 0};
  if (HUD* hud = HUD::instance()) {
    if (platform::GameObject* button = hud->inactiveGoldButton.Get()) {
      point = ZVTool::ConvertCameraPosition(button->transform()->position(),
                                            ZVTool::HudCameraOrMain(), platform::Camera::main());
    }
  }
  return {point.x, point.y, point.z + 0.1f};
}

// Follows the button sideways and in height, but its depth is fixed.
platform::Vector3 InactiveGameplayModel::GoldTextPosition(const platform::Vector3& buttonPoint) {
  return {buttonPoint.x + 2, buttonPoint.y, -27};
}

void InactiveGameplayModel::ShowCollectedGoldText(const ZVDouble& amount) const {
  FadingTextQueue* texts = FadingTextQueue::instance();
  if (texts == nullptr) return;
  texts->ShowText(amount, ZVBitmapFont::GorakOrange, GoldTextPosition(InactiveGoldButtonPoint()),
                  platform::Color::White(), kGoldTextSize, kGoldTextFadeTime, kGoldTextRise);
}

// A clock exactly at the limit already counts as stale.
bool InactiveGameplayModel::NeedsClockSync() const {
  return daysSinceTimeSync() >= ServerVarsModel::inactiveGoldMinSyncDays;
}

// With a fresh clock "then" runs before this returns; otherwise it runs later, from the sync's
// callback, so callers must not rely on its effects right after the call.
void InactiveGameplayModel::WithFreshClock(std::function<void()> then,
                                           std::function<void()> onFail) {
  if (!NeedsClockSync()) {
    if (then) then();
    return;
  }
  auto failed = [onFail] {
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel("ERROR", "INTERNET_REQUIRED_INACTIVE_GOLD", {}, {}, true);
    } else {
      platform::LogError(kLog, "no clock sync: offline gold kept for later");
    }
    if (onFail) onFail();
  };
  // The sync may finish after the model is destroyed; the handle then reads null and the success
  // callback does nothing.
  platform::Handle<InactiveGameplayModel> self(this);
  syncServerTime(
      [self, then, failed] {
        InactiveGameplayModel* model = self.Get();
        if (model == nullptr) return;
        // A sync that left the clock as stale as before counts as failed, or it would loop.
        if (model->NeedsClockSync()) {
          failed();
        } else if (then) {
          then();
        }
      },
      failed);
}

void InactiveGameplayModel::ApplyInactiveSpecialGorakEffects(int goraksSkipped) {
  applySpecialGorakEffects(goraksSkipped);
}

// Pays out the waiting gold, or first asks for a sync and leaves the gold untouched until that
// succeeds.
void InactiveGameplayModel::CollectInactiveGold(bool videoBonus) {
  if (NeedsClockSync()) {
    platform::Handle<InactiveGameplayModel> self(this);
    WithFreshClock([self, videoBonus] {
      // Starts over with the clock now fresh, so this call passes the check above and pays. The
      // amount is read then, which includes gold added during the sync.
      if (InactiveGameplayModel* model = self.Get()) model->CollectInactiveGold(videoBonus);
    });
    return;
  }
  const ZVDouble amount = GetUncollectedInactiveGold(videoBonus);
  if (amount > ZVDouble::Zero) {
    const int coins = CoinCount(amount);
    flyInactiveCoins(amount, coins);
    ShowCollectedGoldText(amount);
  }
  // Both amounts are cleared whichever was paid, so the video share cannot be claimed after a
  // collection without it.
  uncollectedInactiveGold = ZVDouble::Zero;
  uncollectedInactiveGoldVideo = ZVDouble::Zero;
  RefreshInactiveGoldButton();
}

// Shows the button once the gold is worth inactiveGoldButtonCount normal monsters at the current
// stage: with a count of 5 and 200 gold each, from 1,000 on. Smaller amounts stay stored and keep
// adding up.
void InactiveGameplayModel::RefreshInactiveGoldButton() {
  MonsterModel* monsters = MonsterModel::instance();
  const ZVDouble oneMonster =
      monsters ? monsters->GetMonsterGoldDrop(CurrentStage(), MonsterClass::Normal, 1, true)
               : PlayerWallet::GetStageScaleGoldAmount(CurrentStage());
  // The test above zero is needed as well, since a monster worth nothing would make an empty pile
  // pass the comparison.
  showInactiveGoldButton(uncollectedInactiveGold > ZVDouble::Zero &&
                         uncollectedInactiveGold >=
                             ZVDouble(ServerVarsModel::inactiveGoldButtonCount) * oneMonster);
}

void InactiveGameplayModel::PrestigeHandler() {
  // Gold earned away belongs to the run that ended; the video share too, or it would be paid
  // on top of the next run's gold.
  uncollectedInactiveGold = ZVDouble::Zero;
  uncollectedInactiveGoldVideo = ZVDouble::Zero;
  // With nothing left to collect, this hides the button.
  RefreshInactiveGoldButton();
}

// The reverse of CalculateStageAdvance: the time needed to reach the cap. From stage 10 to a cap
// of 12, with 10 monsters a stage and 4 killed, it needs 7 + 11 = 18 sneaks. At 12 an interval
// that rounds up to 2 intervals, so a minimum of 60 plus 2 * 30 gives 120 seconds.
int InactiveGameplayModel::GetSecondsToMaxStageOnSilentMarch(int startingStage) const {
  int cap = GetInactiveMaxStage();
  if (startingStage >= cap) return 0;
  cap = CappedByTournament(cap);
  long long needed = 0;
  int kills = enemyKillCount();
  for (int stage = startingStage; stage < cap; ++stage) {
    // The extra one is the boss, as in the walk; both must count alike or the estimate drifts from
    // the real progress.
    needed += GetReducedMonsterCount(stage, kills, false) + 1;
    kills = 0;
  }
  // Rounded up because a partly filled interval earns nothing. The lower bound of 1 prevents a
  // division by zero.
  const float intervals =
      std::ceil(static_cast<float>(needed) / static_cast<float>(std::max(1, GetSneakCount())));
  return ServerVarsModel::inactiveMinimumSneakTimeSeconds +
         static_cast<int>(intervals) * ServerVarsModel::inactiveSneakTimeSeconds;
}

// The keys must match those in LoadFromSaveDict, or the gold reads back as zero.
void InactiveGameplayModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  w.Set("uncollectedInactiveGold", uncollectedInactiveGold.ToString());
  w.Set("uncollectedInactiveGoldVideo", uncollectedInactiveGoldVideo.ToString());
}

void InactiveGameplayModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  // A missing key gives zero without a log entry. Infinite, NaN or negative values are logged and
  // dropped, since later gold is added to this amount and a NaN would spoil each sum after it.
  auto read = [&r](const char* key) {
    ZVDouble value = r.GetValueOrDefault<ZVDouble>(key, ZVDouble::Zero);
    if (ZVDouble::IsInfinity(value) || ZVDouble::IsNaN(value) || value < ZVDouble::Zero) {
      platform::LogError(kLog, std::string(key) + " read as zero");
      return ZVDouble::Zero;
    }
    return value;
  };
  uncollectedInactiveGold = read("uncollectedInactiveGold");
  uncollectedInactiveGoldVideo = read("uncollectedInactiveGoldVideo");
}
