#include "prestige/InactiveGameplayModel.h"

#include <algorithm>
#include <cmath>

#include "battle/drops/CoinsQueue.h"
#include "battle/stage/StageLogicController.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/welcome/WelcomeBackNoProgressPanelScript.h"
#include "prestige/ui/welcome/WelcomeBackPanelScript.h"
#include "server/ServerVarsModel.h"
#include "skills/ui/PassiveSkillPanelScript.h"
#include "ui/HUD.h"
#include "ui/HudHooks.h"
#include "ui/OptionsController.h"
#include "ui/PanelModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Play::kInactiveGameplayModel, InactiveGameplayModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, InactiveGameplayModel);

namespace {

constexpr const char* kLog = "inactive";
constexpr int kMaxCoins = 30;

ZVDouble TotalOf(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble::Zero;
}

int CurrentStage() {
  StageLogicController* stages = StageLogicController::instance();
  return stages ? stages->currentStage : 1;
}

}  // namespace

// Filled on construction: the HUD's button may be tapped as soon as the scene runs.
InactiveGameplayModel::InactiveGameplayModel() {
  // Silent march's description names how far offline progress reaches.
  hookFills_.push_back(FillSlot(&PassiveScreenHooks::inactiveMaxStagePercentString, [] {
    InactiveGameplayModel* model = instance();
    return ZVTool::GetPercentString(model ? model->GetInactiveMaxStagePercent()
                                          : ServerVarsModel::inactiveMaxStageDefault);
  }));
  hookFills_.push_back(FillSlot(&HudHooks::collectInactiveGold, [] {
    if (InactiveGameplayModel* model = instance()) model->CollectInactiveGold(false);
  }));
  hookFills_.push_back(FillSlot(&PrestigeHooks::showInactiveGoldButton, [](bool show) {
    if (HUD* hud = HUD::instance()) hud->ShowInactiveGoldButton(show);
  }));
  // The battle's main stage: its kill count, monsters and boss fight for the walk, and the move
  // to the walk's end through its stage logic (without one, the controller's stage is set).
  hookFills_.push_back(FillSlot(&PrestigeHooks::enemyKillCount, [] {
    StageLogicController* stages = StageLogicController::instance();
    return stages ? stages->enemyKillCount : 0;
  }));
  hookFills_.push_back(FillSlot(&PrestigeHooks::setKillCount, [](int kills) {
    if (StageLogicController* stages = StageLogicController::instance()) {
      if (stages->mainStageLogic()) {
        stages->SetKillCount(kills);
      } else {
        stages->enemyKillCount = kills;
      }
    }
  }));
  hookFills_.push_back(FillSlot(&PrestigeHooks::monsterCountPerStage, [](int stage) {
    StageLogicController* stages = StageLogicController::instance();
    return stages ? stages->GetMonsterCountPerStage(stage, 0, true) : 10;
  }));
  hookFills_.push_back(FillSlot(&PrestigeHooks::isBossBattle, [] {
    StageLogicController* stages = StageLogicController::instance();
    return stages != nullptr && stages->isBossBattle;
  }));
  hookFills_.push_back(FillSlot(&PrestigeHooks::setCurrentStage, [](int stage) {
    StageLogicController* stages = StageLogicController::instance();
    if (stages == nullptr) return;
    if (stages->mainStageLogic()) {
      stages->SetCurrentStage(stage);
      return;
    }
    stages->currentStage = std::min(stage, ServerVarsModel::maxStage);
    stages->StageChangedDelegate.Invoke(StageType::Main);
  }));
  hookFills_.push_back(FillSlot(&PrestigeHooks::welcomeScreenOff, [] {
    OptionsController* options = OptionsController::instance();
    return options != nullptr && options->welcomeScreenOff;
  }));
  hookFills_.push_back(
      FillSlot(&PrestigeHooks::flyInactiveCoins, [](const ZVDouble& amount, int coins) {
        CoinsQueue* queue = CoinsQueue::instance();
        // Coins carry whole gold: less than one coin's worth is credited at once, not lost.
        if (queue == nullptr || amount < ZVDouble::One) {
          if (PlayerModel* player = PlayerModel::instance()) player->AddGold(amount);
          return;
        }
        platform::Vector3 from{0, 0, 0};
        if (HUD* hud = HUD::instance()) {
          if (platform::GameObject* button = hud->inactiveGoldButton.Get()) {
            from = button->transform()->position();
          }
        }
        queue->FlyInGame(amount, {from.x, from.y, from.z + 0.1f}, CoinDropSource::InactivePlay,
                         coins);
      }));
  // Without a clock that has ever synced there is nothing to be stale against.
  hookFills_.push_back(FillSlot(&PrestigeHooks::daysSinceTimeSync, [] {
    return ZVTime::instance() && ZVTime::isTimeSyncedToServer()
               ? ZVTime::timeSinceLastSync().TotalDays()
               : 0.0;
  }));
  hookFills_.push_back(FillSlot(
      &PrestigeHooks::syncServerTime,
      [](PrestigeHooks::Action onSuccess, PrestigeHooks::Action onFail) {
        ZVTime* clock = ZVTime::instance();
        if (clock == nullptr) {
          if (onFail) onFail();
          return;
        }
        clock->SyncServerTime(
            true, [onSuccess](const DateTime&) { if (onSuccess) onSuccess(); }, onFail);
      }));
}

void InactiveGameplayModel::Awake() {
  Singleton<InactiveGameplayModel>::Awake();
  connections_.push_back(PrestigeHooks::Get().connectGameResume(
      [this](float seconds) { GameResumeHandler(seconds); }));
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    connections_.push_back(prestige->prestigeDelegate.Connect([this] { PrestigeHandler(); }));
  }
}

void InactiveGameplayModel::OnDestroy() {
  connections_.clear();
  Singleton<InactiveGameplayModel>::OnDestroy();
}

void InactiveGameplayModel::GameResumeHandler(float elapsedTime) {
  // Two reports before the routine runs are one absence, the longer one.
  elapsedTimeToProcess = std::max(elapsedTimeToProcess, std::max(0.0f, elapsedTime));
  StartRoutine("DelayGameResumeHandler", DelayGameResumeHandler());
}

platform::Routine InactiveGameplayModel::DelayGameResumeHandler() {
  co_await platform::NextFrame{};
  int frames = 0;
  auto busy = [] {
    PlayerModel* player = PlayerModel::instance();
    return (player && player->IsModelUpdating()) || PrestigeHooks::Get().isHelperModelUpdating();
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
  const float seconds = elapsedTimeToProcess;
  elapsedTimeToProcess = 0;
  AdvanceStage(seconds);
  RefreshInactiveGoldButton();
}

int InactiveGameplayModel::GetSneakCount() const {
  ZVDouble bonus =
      TotalOf(BonusType::InactiveSneakCount) * TotalOf(BonusType::InactiveSneakCountMult) +
      TotalOf(BonusType::InactiveSneakCountAdditive);
  bonus = ZVDouble::Min(bonus, ZVDouble(ServerVarsModel::inactiveMaxSneakCount));
  const int extra = ZVDouble::IsNaN(bonus) || bonus < ZVDouble::Zero ? 0 : static_cast<int>(bonus);
  return ServerVarsModel::inactiveBaseSneakCount + extra;
}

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

int InactiveGameplayModel::GetInactiveMaxStage() const {
  const float p = GetInactiveMaxStagePercent();
  PrestigeModel* prestige = PrestigeModel::instance();
  int highest = prestige ? prestige->maxPrestigeStageCount : 0;
  if (std::optional<int> profile = PrestigeHooks::Get().profileStageCount()) highest = *profile;
  if (PrestigeHooks::Get().isInChallengeMode()) {
    return static_cast<int>(p * static_cast<float>(highest));
  }
  const float start = prestige ? static_cast<float>(prestige->GetAdvancedStartNextStage()) : 0.0f;
  return std::max(1,
                  static_cast<int>(std::floor(p * (static_cast<float>(highest) - start) + start)));
}

int InactiveGameplayModel::CappedByTournament(int cap) const {
  if (std::optional<int> progress = PrestigeHooks::Get().activeTournamentProgress()) {
    return std::min(cap, *progress);
  }
  return cap;
}

int InactiveGameplayModel::GetReducedMonsterCount(int targetStage, int currentKillCount,
                                                  bool includeMultiSpawns) const {
  const int monsters = PrestigeHooks::Get().monsterCountPerStage(targetStage);
  // Families of extra monsters are a battle matter; the offline walk never counts them.
  (void)includeMultiSpawns;
  return std::max(0, monsters - currentKillCount);
}

InactiveAdvancementInfo InactiveGameplayModel::CalculateStageAdvance(float timeElapsed,
                                                                     int initialStage) const {
  int kills = PrestigeHooks::Get().enemyKillCount();
  const float intervals = std::floor(
      std::max(0.0f,
               timeElapsed - static_cast<float>(ServerVarsModel::inactiveMinimumSneakTimeSeconds)) /
      static_cast<float>(std::max(1, ServerVarsModel::inactiveSneakTimeSeconds)));
  const long long total =
      static_cast<long long>(GetSneakCount()) * static_cast<long long>(intervals);
  const int cap = CappedByTournament(GetInactiveMaxStage());
  int stage = initialStage;
  long long used = 0;
  while (total >= 1 && stage < cap) {
    const int m = GetReducedMonsterCount(stage, kills, false);
    const long long rem = total - used;
    const long long d = std::min<long long>(rem, m);
    used += d;
    if (rem < m + 1) {
      kills += static_cast<int>(d);
      break;
    }
    used += 1;
    kills = 0;
    ++stage;
    if (used >= total) break;
  }
  InactiveAdvancementInfo info;
  info.TimeElapsed = timeElapsed;
  info.InitialStage = initialStage;
  info.StageReached = stage;
  info.SneakCount = static_cast<int>(std::min<long long>(used, 2147483647));
  info.StageKillCount = kills;
  return info;
}

ZVDouble InactiveGameplayModel::GetSilentMarchGold(int targetStage) const {
  const ZVDouble largest = PlayerModel::GetLargestGoldSourceAmount(targetStage);
  return ZVDouble::Pow(largest, ServerVarsModel::inactiveGoldReduction);
}

ZVDouble InactiveGameplayModel::GetUncollectedInactiveGold(bool videoBonus) const {
  return videoBonus ? uncollectedInactiveGold + uncollectedInactiveGoldVideo
                    : uncollectedInactiveGold;
}

void InactiveGameplayModel::AdvanceStage(float timeElapsed) {
  PrestigeHooks& hooks = PrestigeHooks::Get();
  PrestigeModel* prestige = PrestigeModel::instance();
  if (hooks.isRemindPrestigeTutorialIncomplete() && prestige && prestige->CanPrestige()) {
    if (WelcomeBackPanelScript* panel = inactiveStatsPanel.Get()) panel->DestroyPanel();
    if (WelcomeBackPanelNoProgressScript* panel = inactiveNoProgressPanel.Get()) {
      panel->DestroyPanel();
    }
    inactiveStatsPanel = {};
    inactiveNoProgressPanel = {};
    return;
  }
  const int stage = CurrentStage();
  const InactiveAdvancementInfo normal = CalculateStageAdvance(timeElapsed, stage);
  const InactiveAdvancementInfo video = CalculateStageAdvance(
      timeElapsed * ServerVarsModel::inactiveVideoDurationMult + timeElapsed, stage);
  const bool longEnough =
      timeElapsed >= static_cast<float>(ServerVarsModel::inactiveMinSecondsDisplayPanel);
  if (longEnough) {
    uncollectedInactiveGold += GetSilentMarchGold(normal.StageReached);
    uncollectedInactiveGoldVideo += GetSilentMarchGold(video.StageReached);
  }
  if (!hooks.welcomeScreenOff()) {
    AdvanceToTargetStage(normal.StageReached, normal.StageKillCount);
  } else if (hooks.vipLevel() >= 3 && ServerVarsModel::inactiveScreenDisabledCollectsBonus) {
    AdvanceToTargetStage(video.StageReached, video.StageKillCount);
    ApplyInactiveSpecialGorakEffects(video.SneakCount);
  } else {
    AdvanceToTargetStage(normal.StageReached, normal.StageKillCount);
    ApplyInactiveSpecialGorakEffects(normal.SneakCount);
  }
  UpdateInactivePanel(normal, video, longEnough && uncollectedInactiveGold > ZVDouble::Zero);
}

void InactiveGameplayModel::UpdateInactivePanel(const InactiveAdvancementInfo& normal,
                                                const InactiveAdvancementInfo& video,
                                                bool canShowPanel) {
  WelcomeBackPanelScript* panel = inactiveStatsPanel.Get();
  if (panel != nullptr && !panel->markForDestroy) {
    panel->UpdatePanel(normal, video);
    return;
  }
  if (!PrestigeHooks::Get().welcomeScreenOff() && canShowPanel) {
    inactiveStatsPanel = PanelFactory::CreateWelcomeBackPanel(normal, video);
  }
}

void InactiveGameplayModel::AdvanceToTargetStage(int targetStage, int killCount) {
  PrestigeHooks& hooks = PrestigeHooks::Get();
  if (CurrentStage() < targetStage) {
    if (hooks.setCurrentStage) {
      hooks.setCurrentStage(targetStage);
    } else if (StageLogicController* stages = StageLogicController::instance()) {
      stages->currentStage = std::min(targetStage, ServerVarsModel::maxStage);
      stages->StageChangedDelegate.Invoke(StageType::Main);
    }
  }
  if (hooks.enemyKillCount() != killCount) hooks.setKillCount(killCount);
  if (!hooks.isBossBattle()) hooks.stopBossTimer();
}

int InactiveGameplayModel::CoinCount(const ZVDouble& amount) {
  if (!(amount > ZVDouble::Zero)) return 0;
  if (amount > ZVDouble(kMaxCoins)) return kMaxCoins;
  // Gold below one coin's worth still flies as one coin carrying all of it.
  return std::max(1, static_cast<int>(amount));
}

bool InactiveGameplayModel::NeedsClockSync() const {
  return PrestigeHooks::Get().daysSinceTimeSync() >= ServerVarsModel::inactiveGoldMinSyncDays;
}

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
  platform::Handle<InactiveGameplayModel> self(this);
  PrestigeHooks::Get().syncServerTime(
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
  PrestigeHooks::Get().applySpecialGorakEffects(goraksSkipped);
}

void InactiveGameplayModel::CollectInactiveGold(bool videoBonus) {
  PrestigeHooks& hooks = PrestigeHooks::Get();
  if (NeedsClockSync()) {
    platform::Handle<InactiveGameplayModel> self(this);
    WithFreshClock([self, videoBonus] {
      if (InactiveGameplayModel* model = self.Get()) model->CollectInactiveGold(videoBonus);
    });
    return;
  }
  const ZVDouble amount = GetUncollectedInactiveGold(videoBonus);
  if (amount > ZVDouble::Zero) {
    const int coins = CoinCount(amount);
    if (hooks.flyInactiveCoins) {
      hooks.flyInactiveCoins(amount, coins);
    } else if (PlayerModel* player = PlayerModel::instance()) {
      player->AddGold(amount);
    }
  }
  uncollectedInactiveGold = ZVDouble::Zero;
  uncollectedInactiveGoldVideo = ZVDouble::Zero;
  RefreshInactiveGoldButton();
}

void InactiveGameplayModel::RefreshInactiveGoldButton() {
  const ZVDouble oneMonster = PlayerModel::GetStageScaleGoldAmount(CurrentStage());
  PrestigeHooks::Get().showInactiveGoldButton(
      uncollectedInactiveGold > ZVDouble::Zero &&
      uncollectedInactiveGold >= ZVDouble(ServerVarsModel::inactiveGoldButtonCount) * oneMonster);
}

void InactiveGameplayModel::PrestigeHandler() {
  // Gold earned away belongs to the run that ended; the video share too, or it would be paid
  // on top of the next run's gold.
  uncollectedInactiveGold = ZVDouble::Zero;
  uncollectedInactiveGoldVideo = ZVDouble::Zero;
  RefreshInactiveGoldButton();
}

int InactiveGameplayModel::GetSecondsToMaxStageOnSilentMarch(int startingStage) const {
  int cap = GetInactiveMaxStage();
  if (startingStage >= cap) return 0;
  cap = CappedByTournament(cap);
  long long needed = 0;
  int kills = PrestigeHooks::Get().enemyKillCount();
  for (int stage = startingStage; stage < cap; ++stage) {
    needed += GetReducedMonsterCount(stage, kills, false) + 1;
    kills = 0;
  }
  const float intervals =
      std::ceil(static_cast<float>(needed) / static_cast<float>(std::max(1, GetSneakCount())));
  return ServerVarsModel::inactiveMinimumSneakTimeSeconds +
         static_cast<int>(intervals) * ServerVarsModel::inactiveSneakTimeSeconds;
}

void InactiveGameplayModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  w.Set("uncollectedInactiveGold", uncollectedInactiveGold.ToString());
  w.Set("uncollectedInactiveGoldVideo", uncollectedInactiveGoldVideo.ToString());
}

void InactiveGameplayModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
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
