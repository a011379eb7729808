/*
 * Trades the current run for a new one: it asks the server, plays the animation, then applies the
 * reply to the battle, the wallet, the bonuses and the save. Control passes from Prestige or
 * TournamentPrestige through HandlePrestigeResult, which queues the work, to HandleFailure or
 * CompletePrestige. The static flag isPrestiging spans that path, blocks a second start and is
 * lowered on success, refusal and exception. The gains are held in relicDrop, seasonalRelicDrop
 * and diamondVaultDropDisplay until the game-loaded signal runs ShowPrestigeGainsAfterLoad. Other
 * folders read the model through hook slots that the constructor fills.
 */
#include "prestige/PrestigeModel.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/BackgroundModel.h"
#include "battle/drops/DiamondVaultQueue.h"
#include "battle/drops/DropsHooks.h"
#include "battle/drops/HolidayCurrencyQueue.h"
#include "battle/drops/SeasonalRelicsQueue.h"
#include "battle/input/BattleInputHooks.h"
#include "battle/specials/SpecialGorakHooks.h"
#include "battle/stage/StageLogicController.h"
#include "battle/stage/StageLogicHooks.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "foundation/DateTime.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "heroes/HelperField.h"
#include "heroes/HelperHooks.h"
#include "platform/engine/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/bonus/StatsTrackedBonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerModel.h"
#include "player/model/PlayerSaveSections.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/PrestigeHooks.h"
#include "rewards/RewardHooks.h"
#include "rewards/RewardModel.h"
#include "server/EnforcingInfodocsController.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarsModel.h"
#include "server/api/PrestigeAPI.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/talents/TalentHooks.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "ui/MenuBar.h"
#include "ui/MenuBarHooks.h"
#include "ui/OptionsController.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Subscribes to the bonus engine in its Awake and posts its lifetime bonuses into it; after the
// talents, where it has always come.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel", "CloakDevice"), PrestigeModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, PrestigeModel);
SKYREND_SERVER_SAVE_PARTICIPANT(PrestigeModel);

namespace {

constexpr const char* kLog = "prestige";
// ModifyBonus and both RemoveBonus calls must name the same id, or the bonus would stay in the
// engine after its period ends.
constexpr const char* kNewPlayerBonusId = "Prestige.NewPlayerBonus";

// The fallback zero is static because the function returns a reference, which must stay valid
// after the return.
const ZVDouble& TotalOf(BonusType type) {
  static const ZVDouble kNeutral = ZVDouble::Zero;
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : kNeutral;
}

// Without a PanelModel the text goes to the log, so a message raised in a bare scene still leaves
// a trace.
void Alert(const std::string& title, const std::string& text) {
  if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateAlertPanel(title, text, {}, {}, true);
  } else {
    platform::LogError(kLog, "alert " + title + ": " + text + " (no panel model)");
  }
}

// Runs at the next frame update; at once when no engine runs (a tool, a bare test).
void Queue(std::function<void()> work) {
  if (platform::Engine* engine = platform::Engine::Current()) {
    engine->mainThread().Post(std::move(work));
  } else {
    work();
  }
}

// Where the prestige's gains fly from: the sword master.
platform::Vector3 SwordMasterPosition() {
  // The sprite's position is preferred to the controller's own; with no controller at all the
  // gains fly from the origin.
  PlayerController* swordMaster = PlayerController::instance();
  if (swordMaster == nullptr) return platform::Vector3{0, 0, 0};
  if (swordMaster->playerSprite) return swordMaster->playerSprite->transform()->position();
  return swordMaster->transform()->position();
}

// Twenty icons for a large amount, else one a whole unit (at least one).
int FlightItems(const ZVDouble& amount) {
  // 7.9 gives 7 icons, 0.4 gives 1 and 500 gives 20. The comparison comes before the cast, so an
  // amount too large for an int is never converted.
  return amount > ZVDouble(20) ? 20 : std::max(1, static_cast<int>(amount));
}

// The queue's icons credit the holiday event as they start; without the queue it is credited
// at once.
void FlyHolidayCurrency(int amount) {
  // The last argument is the amount limited to 10: 4 stays 4, while 35 becomes 10 although the
  // full 35 is still passed as the amount.
  if (HolidayCurrencyQueue* queue = HolidayCurrencyQueue::instance()) {
    queue->FlyInHUD(amount, platform::Vector3{0, 0, 0}, std::min(amount, 10));
  } else {
    DropsHooks::Get().addHolidayCurrency(amount);
  }
}

}  // namespace

// The event is a function-local static, created at first use, so subscribers can connect before a
// model exists and stay connected when a scene replaces it.
platform::Event<const platform::Json&>& PrestigeModel::PrestigeReplyDelegate() {
  static platform::Event<const platform::Json&> reply;
  return reply;
}

// Carries the end date while the bonus runs and an empty optional when there is none. It is sent
// from StartNewPlayerBonusTimer.
platform::Event<const std::optional<DateTime>&>& PrestigeModel::NewPlayerBonusDelegate() {
  static platform::Event<const std::optional<DateTime>&> bonus;
  return bonus;
}

// The slots look the model up through instance() at each call instead of capturing this. A hook
// asked while no model exists therefore answers with a neutral value: zero, false, stage 1 or an
// empty optional.
PrestigeModel::PrestigeModel() {
  // Both moments reach every folder through the game's signals for them.
  prePrestigeDelegate.ConnectForever([](int) { GameEvents::PrePrestige().Invoke(); });
  prestigeDelegate.ConnectForever([] { GameEvents::Prestige().Invoke(); });
  hookFills_.push_back(FillSlot(&GameFacts::prestigeCount, [] {
    PrestigeModel* self = instance();
    return self ? self->GetPrestigeCount() : 0;
  }));
  hookFills_.push_back(FillSlot(&GameFacts::isPrestigeInProgress, [] { return isPrestiging; }));
  hookFills_.push_back(FillSlot(&ServerRequestIdentity::newRunStartStage, [] {
    PrestigeModel* self = instance();
    return self ? self->StartStageOfNewRun() : std::optional<int>();
  }));
  hookFills_.push_back(FillSlot(&PlayerHooks::maxPrestigeStageServer, [] {
    PrestigeModel* self = instance();
    return self ? self->maxPrestigeStageServer : 0;
  }));
  // The statistics panel and the HUD's relic counters.
  using PSH = PlayerScreensHooks;
  hookFills_.push_back(FillSlot(&PSH::hasPrestigedBefore, [] {
    PrestigeModel* self = instance();
    return self != nullptr && self->HasPrestigedBefore();
  }));
  hookFills_.push_back(FillSlot(&PSH::relicsFromPrestige, [] {
    PrestigeModel* self = instance();
    return self ? self->GetTotalRelicsFromStageCount(true) : ZVDouble();
  }));
  hookFills_.push_back(FillSlot(&PSH::seasonalRelicsFromPrestige, [] {
    PrestigeModel* self = instance();
    return self ? self->GetTotalPrestigeRewardValue(PrestigeRewardType::SeasonalRelics)
                : ZVDouble();
  }));
  hookFills_.push_back(FillSlot(&PSH::additiveRelicMultiplier, [] {
    PrestigeModel* self = instance();
    return self ? static_cast<double>(self->AdditiveRelicMultiplier) : 0.0;
  }));
  // The cap flag is a required out parameter of the method; this hook passes on the stage alone.
  hookFills_.push_back(FillSlot(&PSH::nextPrestigeStartingStage, [] {
    PrestigeModel* self = instance();
    bool hasReachedCap = false;
    return self ? self->GetNextPrestigeStartingStage(hasReachedCap) : 1;
  }));
  // The spell selection, make-it-rain gold and cloaking read the run's stage record.
  hookFills_.push_back(FillSlot(&SkillHooks::maxPrestigeStageCount, [] {
    PrestigeModel* self = instance();
    return self ? self->maxPrestigeStageCount : 0;
  }));
  hookFills_.push_back(FillSlot(&SkillHooks::prestigeStartingStage, [] {
    PrestigeModel* self = instance();
    return self ? self->startingStage : 1;
  }));
  hookFills_.push_back(FillSlot(&MenuBarHooks::isPrestigePossible, [] {
    PrestigeModel* self = instance();
    return self && self->CanPrestige();
  }));
  hookFills_.push_back(FillSlot(&StageLogicHooks::canPrestige, [] {
    PrestigeModel* self = instance();
    return self && self->CanPrestige();
  }));
  // The losses keep their place among the player's entries of the file and the server's bodies.
  hookFills_.push_back(FillSlot(&PlayerSaveSections::writePrestigeLosses, [](platform::Json& dict) {
    PrestigeModel* self = instance();
    if (!self) return;
    dict["dpsLostToPrestige"] = self->dpsLostToPrestige.ToString();
    dict["goldLostToPrestige"] = self->goldLostToPrestige.ToString();
  }));
  hookFills_.push_back(FillSlot(
      &PlayerSaveSections::readPrestigeLosses, [](const platform::Json& dict, bool fromServer) {
        PrestigeModel* self = instance();
        if (!self) return;
        using ZVTool::GetValueOrDefault;
        // A missing key means different things by source: a server body without it leaves the
        // running total alone, while a save file without it resets the total to 0.
        self->dpsLostToPrestige = GetValueOrDefault<ZVDouble>(
            "dpsLostToPrestige", dict, fromServer ? self->dpsLostToPrestige : ZVDouble(0));
        self->goldLostToPrestige = GetValueOrDefault<ZVDouble>(
            "goldLostToPrestige", dict, fromServer ? self->goldLostToPrestige : ZVDouble(0));
      }));
}

void PrestigeModel::Awake() {
  Singleton<PrestigeModel>::Awake();
  connections_.push_back(
      ServerLoadState::Get().connectGameLoaded([this] { ShowPrestigeGainsAfterLoad(); }));
  if (BonusModel* bonuses = BonusModel::instance()) {
    // The handler reacts to two bonus types and posts two others, AllDamage and
    // AllActiveSkillAmount, so the update it causes does not call it into a loop. The subscription
    // is made once, here; a BonusModel that appeared later would not be listened to.
    connections_.push_back(
        bonuses->bonusUpdatedDelegate.Connect([this](BonusType type, const ZVDouble&) {
          if (type == BonusType::DamagePerLifetimePrestige) UpdateBonusPerLifetimePrestige();
          if (type == BonusType::AllActiveSkillAmountPerAdditiveRelicMultiplier) {
            UpdateBonusPerLifetimeRelicBooster();
          }
        }));
  }
}

void PrestigeModel::Start() {
  StartNewPlayerBonusTimer();
}

// The flag is static and outlives the model, so a request still waiting must lower it here or the
// next scene could never prestige. Once the reply has arrived this is no longer needed: the queued
// work finds its handle empty and lowers the flag itself.
void PrestigeModel::OnDestroy() {
  // A reply to a destroyed model is never delivered: the prestige it waited for is over.
  if (requestPending_) isPrestiging = false;
  requestPending_ = false;
  connections_.clear();
  CancelInvoke();
  Singleton<PrestigeModel>::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Counters and stage rules

int PrestigeModel::GetPrestigeCount() const {
  // Negative progress stands for no such achievement, and the model's own prestigeCount is used
  // instead. Otherwise the achievement holds the count and prestigeCount is not consulted, so code
  // that changes the count has to make the same choice.
  const double progress = GameFacts::Get().achievementProgress(kPrestigeCountAchievement);
  if (progress < 0) return prestigeCount;
  // Rounds instead of truncating, so a progress of 11.9999999 reads as 12 and not 11.
  return static_cast<int>(std::nearbyint(progress));
}

// Lifts whichever counter GetPrestigeCount reads and never lowers it: with 12 held, a server count
// of 10 changes nothing and 15 gives 15.
void PrestigeModel::RaisePrestigeCount(int serverCount) {
  GameFacts& facts = GameFacts::Get();
  const double progress = facts.achievementProgress(kPrestigeCountAchievement);
  if (progress < 0) {
    prestigeCount = std::max(prestigeCount, serverCount);
  } else if (serverCount > progress) {
    facts.setAchievementProgress(kPrestigeCountAchievement, serverCount);
  }
}

int PrestigeModel::CurrentStage() const {
  StageLogicController* stages = StageLogicController::instance();
  return stages ? stages->currentStage : 1;
}

int PrestigeModel::MaxStage() const {
  StageLogicController* stages = StageLogicController::instance();
  return stages ? stages->GetMaxStage() : ServerVarsModel::maxStage;
}

// The lowest stage from which a prestige is allowed. Outside challenge mode it lies the share p of
// the way from the advanced start to the reference stage: with p 0.5, advanced start 1000 and
// reference 5000 it is 0.5 * 4000 + 1000 = 3000. The result is then raised to minimumPrestigeStage
// if it is below.
int PrestigeModel::GetPrestigeStage() const {
  const PrestigeHooks& hooks = PrestigeHooks::Get();
  const float p = ServerVarsModel::prestigeMsPercentRequirement;
  // Challenge mode takes a plain share of the record, with neither the advanced start nor the
  // minimum: p 0.5 and a record of 801 give 400.
  if (ZVConst::IsInChallengeMode()) {
    return static_cast<int>(std::floor(p * static_cast<float>(maxPrestigeStageCount)));
  }
  int reference = 0;
  // The join stage is a ceiling when the season id is -1 and a floor when the player's season is
  // active. With a join stage of 10000 and a record of 3000 the reference is 3000 in the first
  // case and 10000 in the second. A season id without an active player season answers 1 at once,
  // so minimumPrestigeStage is not applied there.
  if (hooks.activeSeasonID() == -1) {
    reference = std::min(ServerVarsModel::endgameSeasonJoinStage, maxPrestigeStageCount);
  } else if (!GameFacts::Get().isPlayerSeasonActive()) {
    return 1;
  } else {
    reference = std::max(ServerVarsModel::endgameSeasonJoinStage, maxPrestigeStageCount);
  }
  const float advanced = static_cast<float>(GetAdvancedStartNextStage());
  const int stage =
      static_cast<int>(std::floor(p * (static_cast<float>(reference) - advanced) + advanced));
  return std::max(stage, ServerVarsModel::minimumPrestigeStage);
}

bool PrestigeModel::CanPrestige() const {
  return CurrentStage() >= GetPrestigeStage();
}

int PrestigeModel::GetAdvancedStartNextStage() const {
  double result = 0;
  // In challenge mode the bonus is a share of the current stage, limited by
  // advancedStartMaxStagePercentage: a bonus of 0.3 with a limit of 0.25 at stage 1000 gives 250.
  // Elsewhere the bonus total is itself the stage number.
  if (ZVConst::IsInChallengeMode()) {
    float b = static_cast<float>(TotalOf(BonusType::MemoryClan));
    b = std::clamp(b, 0.0f, ServerVarsModel::advancedStartMaxStagePercentage);
    result = std::floor(static_cast<double>(b) * CurrentStage());
  } else {
    result = static_cast<double>(TotalOf(BonusType::AdvancedStart));
  }
  // This has to precede the clamp: std::clamp lets NaN through, and converting NaN to int is
  // undefined. Infinity becomes 0 here too, while a huge finite value ends at MaxStage.
  if (!std::isfinite(result)) result = 0;
  return static_cast<int>(std::clamp(result, 0.0, static_cast<double>(MaxStage())));
}

// The advanced start, limited to a share of the stage reached now. With a share of 0.5 at stage
// 999 the cap is 499: an advanced start of 600 returns 499 with the flag set, and 300 returns 300
// without it. An advanced start equal to the cap counts as having reached it.
int PrestigeModel::GetNextPrestigeStartingStage(bool& hasReachedCap) const {
  const int advanced = GetAdvancedStartNextStage();
  const int cap = static_cast<int>(std::floor(ServerVarsModel::advancedStartMaxStagePercentage *
                                              static_cast<float>(CurrentStage())));
  hasReachedCap = advanced >= cap;
  // The upper bound is held at 1 or more because std::clamp needs its bounds in order; a MaxStage
  // of 0 would break that.
  return std::clamp(std::min(advanced, cap), 1, std::max(1, MaxStage()));
}

// Uses the interpolation of GetPrestigeStage, but on the bare record, with no season rule and no
// minimum. A record of 2000, an advanced start of 400 and a share of 0.25 give 1600 * 0.25 + 400 =
// 800.
int PrestigeModel::PerformStageScalingFormula(float scalePercentage) const {
  if (ZVConst::IsInChallengeMode()) {
    return static_cast<int>(
        std::floor(static_cast<float>(maxPrestigeStageCount) * scalePercentage));
  }
  const float advanced = static_cast<float>(GetAdvancedStartNextStage());
  return static_cast<int>(std::floor(
      (static_cast<float>(maxPrestigeStageCount) - advanced) * scalePercentage + advanced));
}

std::string PrestigeModel::GetPrestigeBonusString(PrestigeBonus bonus) {
  switch (bonus) {
    case PrestigeBonus::Diamond: return "diamond";
    case PrestigeBonus::Ad: return "ad";
    case PrestigeBonus::Vip: return "vip";
    default: return "";
  }
}

DateTime PrestigeModel::NewPlayerRelicMultBonusEndDate() const {
  return NewPlayerRelicMultBonusStartDate.AddMinutes(
      ServerVarsModel::newPlayerRelicMultBonusDurationMins);
}

// A start of DateTime::MinValue means that no bonus was ever given. The end itself still counts:
// with a duration of 60 minutes and a start at 10:00 the bonus holds up to and including 11:00.
bool PrestigeModel::HasNewPlayerBonus() const {
  if (ZVConst::IsInChallengeMode()) return false;
  if (NewPlayerRelicMultBonusStartDate == DateTime::MinValue) return false;
  return ZVTime::currentTimeUTC() <= NewPlayerRelicMultBonusEndDate();
}

// Reading can change the field: the count belongs to one UTC day. A count of 3 synced at 23:50
// reads as 0 at 00:10. The sync time is left as it is, so the count reads as 0 until
// SetDailyPrestigeBoostCount stamps a new one.
int PrestigeModel::DailyPrestigeBoostCount() {
  if (ZVTime::currentTimeUTC().Date() != dailyBoostLastSync.Date()) dailyPrestigeBoostCount = 0;
  return dailyPrestigeBoostCount;
}

// The time must be stamped with the value, or the getter would compare against an older day and
// clear the new count.
void PrestigeModel::SetDailyPrestigeBoostCount(int value) {
  dailyPrestigeBoostCount = value;
  dailyBoostLastSync = ZVTime::currentTimeUTC();
}

DateTime PrestigeModel::RegisteredTime() {
  return PlayerHooks::Get().registeredTime();
}

// The later of the configured start and the player's registration. A configured text that cannot
// be parsed falls back to the minimum date, so the registration decides.
DateTime PrestigeModel::DefaultNewPlayerBonusStart() const {
  DateTime start = DateTime::MinValue;
  if (!DateTime::TryParse(ServerVarsModel::newPlayerRelicMultBonusStartDate, start)) {
    start = DateTime::MinValue;
  }
  const DateTime registered = RegisteredTime();
  return registered > start ? registered : start;
}

// ---------------------------------------------------------------------------------------------
// Starting a prestige

void PrestigeModel::Prestige(Action onSuccess, FailAction onFail, PrestigeBonus prestigeType,
                             bool performEndgameChecklist, bool performCanPrestigeCheck) {
  // The flag is raised only after all the checks below, so a call that stops early has nothing to
  // undo. A call that ends here or at the stage check runs neither callback.
  if (isPrestiging) return;
  if (performCanPrestigeCheck && !CanPrestige()) {
    Alert("ERROR", "ERROR_GENERIC");
    return;
  }
  // When the hook answers true, this call ends before the flag or the screen block is set. The
  // callbacks are passed without a move because the request below still needs them if the answer
  // is false.
  if (performEndgameChecklist &&
      PrestigeHooks::Get().confirmEndgamePrestige(onSuccess, onFail, prestigeType)) {
    return;
  }
  isPrestiging = true;
  // The stage is fixed when the request is made, so the reply is handled with the stage the server
  // was told, whatever the battle does in the meantime.
  const int prestigeStage = CurrentStage();
  const int block = ScreenBlocker::Add(true, 0.5f);
  requestPending_ = true;
  ServerAPI::Prestige(
      prestigeStage,
      [this, prestigeStage, block, onSuccess = std::move(onSuccess),
       onFail = std::move(onFail)](const ServerResponse& response) {
        // The block is removed before anything else is done with the reply, so the screen is freed
        // on success and on failure alike.
        ScreenBlocker::Remove(block);
        requestPending_ = false;
        // With an engine running this only posts the work, so the callbacks below run before
        // anything of the reply has been applied.
        HandlePrestigeResult(prestigeStage, response);
        if (response.IsSuccess) {
          if (onSuccess) onSuccess();
        } else if (onFail) {
          onFail(response.ErrorCode);
        }
      },
      this, std::string(EnumName(prestigeType)), false);
}

void PrestigeModel::TournamentPrestige(int prestigeStage, const ServerResponse& response) {
  // The daily count is reset before the flag is tested, so the reset takes effect even when a
  // running prestige makes this call return. The reply is already at hand here, so requestPending_
  // stays untouched.
  SetDailyPrestigeBoostCount(0);
  if (isPrestiging) return;
  isPrestiging = true;
  HandlePrestigeResult(prestigeStage, response);
}

void PrestigeModel::HandlePrestigeResult(int prestigeStage, const ServerResponse& response) {
  // The work may run a frame later, so it holds a handle instead of this, to notice a destroyed
  // model, and its own copy of the response instead of the caller's reference.
  Queue([handle = platform::Handle<PrestigeModel>(this), prestigeStage, response] {
    PrestigeModel* self = handle.Get();
    if (!self) {
      // The model went with its scene: nobody is left to finish, so nothing may stay blocked.
      isPrestiging = false;
      return;
    }
    try {
      if (!response.IsSuccess) {
        self->HandleFailure(response);
        return;
      }
      // The server's run is over: what is asked from here on is asked from the new one.
      self->newRunStartStage_ = std::max(1, response.GetValueOrDefault<int>("start_stage", 1));
      if (MenuBar* menu = MenuBar::instance()) menu->CloseTab(true);
      ScreenBlocker::DoPrestigeAnimation();
      // Sent before the animation, with the stage of the run that is ending. The matching
      // prestigeDelegate follows from CompletePrestige, after the animation.
      self->prePrestigeDelegate.Invoke(prestigeStage);
      // Runs when the animation is over, which can be long after this function has returned. It
      // therefore resolves the handle again and has a try block of its own, since the outer one no
      // longer covers it by then.
      auto complete = [handle, prestigeStage, response] {
        PrestigeModel* model = handle.Get();
        if (!model) {
          isPrestiging = false;
          return;
        }
        try {
          model->CompletePrestige(prestigeStage, response);
        } catch (const std::exception& error) {
          isPrestiging = false;
          model->newRunStartStage_.reset();
          platform::LogError(kLog, std::string("prestige failed while applying: ") + error.what());
        }
      };
      // The sword master's animation ends with the prestige cue; without its animations the
      // prestige completes at once.
      PlayerController* swordMaster = PlayerController::instance();
      if (swordMaster && swordMaster->stateHandler) {
        swordMaster->Prestige(std::move(complete));
      } else {
        complete();
      }
    } catch (const std::exception& error) {
      isPrestiging = false;
      // The prestige did not reach the battle, so the new run's start stage must not linger and be
      // reported by later requests.
      self->newRunStartStage_.reset();
      platform::LogError(kLog, std::string("prestige failed while starting: ") + error.what());
    }
  });
}

// Has to agree with the branches of HandleFailure: 403 and 409 are only logged there, every other
// code raises an alert.
bool PrestigeModel::FailureShowsAlert(const std::string& errorCode) {
  return errorCode != "403" && errorCode != "409";
}

void PrestigeModel::HandleFailure(const ServerResponse& response) {
  // Lowered before the sync or an alert is started, so neither meets a prestige that still counts
  // as in progress.
  isPrestiging = false;
  const std::string& code = response.ErrorCode;
  if (code == "403") {
    platform::LogError(kLog, "403 Forbidden: Sync the player because the prestige count was off.");
    PrestigeHooks::Get().syncPlayer();
  } else if (code == "406") {
    Alert("ERROR", "MAX_PRESTIGE_REACHED_DESC");
  } else if (code == "409") {
    platform::LogError(kLog, "409: Prestige blocked because the player's equipment list is full.");
  } else if (code.empty() || code == "Unknown") {
    // An empty code or "Unknown" is treated as no answer having come from the server, unlike the
    // codes it sends itself.
    Alert("ERROR", "INTERNET_REQUIRED");
  } else {
    // The server answered and refused: a connection notice would send the player looking
    // for a fault that is not there.
    platform::LogError(kLog, "prestige refused with " + code + ": " + response.ErrorMessage);
    Alert("ERROR", "ERROR_GENERIC");
  }
}

// ---------------------------------------------------------------------------------------------
// Completing a prestige, after the sword master's animation

void PrestigeModel::CompletePrestige(int prestigeStage, const ServerResponse& response) {
  // The order below matters. What the ending run still holds is collected and booked first, then
  // prestigeDelegate lets the subscribers reset, then the reply's values are written over the
  // reset state. Saving and loading come near the end, when the new run is in place.
  PrestigeHooks& hooks = PrestigeHooks::Get();
  const platform::Json& body = response.GetData();
  // The record is raised just below; growDiamondVault needs it as it stood before this run.
  const int oldMaxPrestigeStage = maxPrestigeStageCount;
  const int current = CurrentStage();
  if (maxPrestigeStageCount < current) maxPrestigeStageCount = current;

  if (StageLogicController* stages = StageLogicController::instance()) stages->CollectAll(true);
  if (HelperController* heroes = HelperController::instance()) heroes->ClearAllProjectiles();

  GameFacts& facts = GameFacts::Get();
  // Advances the one counter that GetPrestigeCount reads, so the analytics event below already
  // includes this prestige: the fifth is logged as 5, not 4.
  if (facts.achievementProgress(kPrestigeCountAchievement) < 0) {
    ++prestigeCount;
  } else {
    facts.addAchievementProgress(kPrestigeCountAchievement, 1);
  }
  hooks.addDailyPrestige();
  AnalyticsController::LogPrestigeEvent(GetPrestigeCount());

  if (PlayerModel* player = PlayerModel::instance()) {
    // Moved into the lifetime total and then zeroed, so the same gold is not booked again at the
    // next prestige.
    goldLostToPrestige += player->wallet().goldSincePrestige;
    player->wallet().goldSincePrestige = ZVDouble::Zero;
  }
  // Must be read before prestigeDelegate runs, because the subscribers reset their run state
  // there.
  dpsLostToPrestige += PlayerHooks::Get().allHelperDPS(HelperDamageConversion::None);
  if (StatsTrackedBonusModel* stats = StatsTrackedBonusModel::instance()) {
    stats->UpdatePrestigePerSeason(response.GetValueOrDefault<int>("season_prestige_count", 0));
  }
  hooks.markProfileCacheInvalid();

  // Every subscriber resets its run state here.
  prestigeDelegate.Invoke();

  startingStage = std::max(1, response.GetValueOrDefault<int>("start_stage", 1));
  // Without the key the old value is kept but capped: 5000 with a skillPointsPrestigeMax of 3500
  // becomes 3500.
  maxPrestigeStageForSkillPoints = response.GetValueOrDefault<int>(
      "last_skill_point_collection_stage",
      std::min(ServerVarsModel::skillPointsPrestigeMax, maxPrestigeStageForSkillPoints));
  // A reply without these keys sets both multipliers to 0, whereas SyncToServer keeps the present
  // values.
  AdditiveRelicMultiplier = response.GetValueOrDefault<int>("additive_relic_multiplier", 0);
  SeasonalRelicMultiplier = response.GetValueOrDefault<int>("seasonal_relic_multiplier", 0);

  StageLogicController* stages = StageLogicController::instance();
  if (stages && stages->mainStageLogic()) {
    stages->SetCurrentStage(startingStage);
  } else if (stages) {
    // A controller without its stage logics (a bare battle) takes the stage as it is.
    stages->currentStage = std::min(startingStage, MaxStage());
    // Sent by hand because the stage was written straight into the field, and sent after the write
    // so that listeners read the new stage.
    stages->StageChangedDelegate.Invoke(StageType::Main);
  }
  newRunStartStage_.reset();  // the battle is there now
  if (BackgroundModel* backgrounds = BackgroundModel::instance()) {
    backgrounds->SetBackgroundModelLockValue();
  }
  if (stages) stages->AddStartingStageGold();

  // An amount to show, not to add: the wallet takes its balance from the reply's counters just
  // below.
  relicDrop = response.GetValueOrDefault<ZVDouble>("relics_received_prestige", ZVDouble::Zero);
  // The server credited the relics at once; its counters in the reply are the balance.
  if (PlayerModel* player = PlayerModel::instance();
      player && body.is_object() && body.contains("relics_received_server")) {
    player->wallet().SyncRelics(&body, false);
  }
  seasonalRelicDrop =
      response.GetValueOrDefault<ZVDouble>("seasonal_relics_received_prestige", ZVDouble::Zero);
  // So were the seasonal relics.
  if (PlayerModel* player = PlayerModel::instance();
      player && body.is_object() && body.contains("seasonal_relics_received")) {
    player->wallet().SyncSeasonalRelics(&body, false);
  }

  const int holiday = response.GetValueOrDefault<int>("holiday_currency_received", 0);
  if (holiday > 0) FlyHolidayCurrency(holiday);

  // The souls are synced in any case, but fly only from the second prestige on. The count was
  // advanced above, so the first prestige arrives here with 1.
  const int souls = hooks.syncGorakSouls(body);
  if (souls >= 1 && GetPrestigeCount() >= 2) RewardHooks::Get().flyGorakSouls(souls);

  // Without the key nothing is set; writing the default 0 would also stamp a new sync time on a
  // count the server never sent.
  if (body.is_object() && body.contains("daily_boosted_prestige_count")) {
    SetDailyPrestigeBoostCount(response.GetValueOrDefault<int>("daily_boosted_prestige_count", 0));
  }
  if (EnforcingInfodocsController* documents = EnforcingInfodocsController::instance()) {
    documents->UpdateMinimumInfodocsDate(body);
  }
  // Equipment counters, holiday counts, clan loyalty, the endgame season, the diamond vault,
  // glory and challenge participation: each model above reads its own keys.
  PrestigeReplyDelegate().Invoke(body);
  // The vault grows as the server's does; its next shop list brings the server's count.
  if (hooks.growDiamondVault(prestigeStage, oldMaxPrestigeStage)) {
    diamondVaultDropDisplay = ServerVarsModel::DiamondVaultIncrement;
  }
  NoticeFarmingFull(response);

  RewardModel::ProcessRewards(response, "Prestige", "", "", "rewards", true, nullptr);

  // -1 marks a reply without a count. The local count was already advanced above, so a server that
  // agrees changes nothing and only a higher count is taken over.
  const int serverCount = response.GetValueOrDefault<int>("prestige_count", -1);
  if (serverCount != -1) RaisePrestigeCount(serverCount);
  UnlockStageLocking();

  // The save must come first, so that the load reads the new run and not the one that just ended.
  // relicDrop and seasonalRelicDrop pass through the file this way; diamondVaultDropDisplay is not
  // among the saved keys.
  hooks.saveGame();
  hooks.loadGame();
  // Set after the load, because LoadFromSaveDict reads this field from the file and would put the
  // previous time back.
  lastPrestigeTime = ZVTime::currentTimeUTC();
  // Lowered only now, so that GameFacts::isPrestigeInProgress still answers true during the save
  // and the load above.
  isPrestiging = false;
  StartNewPlayerBonusTimer();
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    skills->ParseSpellSelectionResponse(body);
  }
  UpdateBonusPerLifetimePrestige();
  UpdateBonusPerLifetimeRelicBooster();
  // The prestige itself has been applied by this point, so this failure to join a season is shown
  // to the player and undoes nothing.
  if (response.GetValueOrDefault<bool>("join_season_error", false)) {
    Alert("ERROR", "ERROR_SEASON_JOIN");
  }
}

void PrestigeModel::NoticeFarmingFull(const ServerResponse& response) {
  const platform::Json& body = response.GetData();
  if (!body.is_object() || !body.contains("equipment_drop_stage_list")) return;
  // The notice is given once: the flag is saved with the game, so a restart does not bring it
  // back.
  if (equipmentFarmingPanelShown || maxPrestigeStageCount < ServerVarsModel::minFarmingStage) return;
  // Stages of one drop or none left each: nothing more drops today.
  for (int left : response.GetIntList("equipment_drop_stage_list")) {
    // A single stage with more than one drop left ends the method: 0, 1, 1 leads to the notice, 0,
    // 2, 1 does not. An empty list leads to it as well.
    if (left > 1) return;
  }
  // The alert waits for the load at the end of the prestige. The flag is set together with the
  // alert and not when joining, so a notice that never appeared does not count as shown.
  farmingNotice_ = LoadChain::Join(LoadStep::GameLoaded, [this] {
    farmingNotice_ = {};
    Alert("", "EQUIPMENT_FARMING_FULL_PER_DAY");
    equipmentFarmingPanelShown = true;
  });
}

void PrestigeModel::UnlockStageLocking() {
  BackgroundModel* backgrounds = BackgroundModel::instance();
  OptionsController* options = OptionsController::instance();
  if (!backgrounds || !options || !backgrounds->IsLockBackgroundUnlocked() ||
      options->hasUnlockedBackgroundLocking) {
    return;
  }
  // Setting the flag makes this a one-time step, so the stage transition is not forced again over
  // a later choice of the player. In challenge mode the option still changes, only without the
  // alert.
  options->hasUnlockedBackgroundLocking = true;
  if (!ZVConst::IsInChallengeMode()) Alert("AMAZING", "UNLOCKED_STAGE_LOCKING_DESC");
  options->SetStageTransition(StageTransition::Occasional);
}

// Connected to the game-loaded signal, so it runs after any load and not just after a prestige.
// Each relic amount is zeroed once handled, which keeps the next load from repeating the flight;
// an amount the wallet finds insignificant is left as it is.
void PrestigeModel::ShowPrestigeGainsAfterLoad() {
  const PrestigeHooks& hooks = PrestigeHooks::Get();
  PlayerModel* player = PlayerModel::instance();
  if (player && relicDrop > ZVDouble::Zero && player->wallet().AreRelicsSignificant(relicDrop)) {
    RewardHooks::Get().logResourceSource("Relics", relicDrop, "Prestige", "Prestige");
    hooks.flyRelics(relicDrop, SwordMasterPosition(), FlightItems(relicDrop));
    relicDrop = ZVDouble::Zero;
  }
  if (player && seasonalRelicDrop > ZVDouble::Zero && GameFacts::Get().isPlayerSeasonActive() &&
      player->wallet().AreSeasonalRelicsSignificant(seasonalRelicDrop)) {
    RewardHooks::Get().logResourceSource("SeasonalRelics", seasonalRelicDrop, "Prestige",
                                         "Prestige");
    if (SeasonalRelicsQueue* queue = SeasonalRelicsQueue::instance()) {
      queue->FlyInHUD(seasonalRelicDrop, SwordMasterPosition(), FlightItems(seasonalRelicDrop));
    }
    seasonalRelicDrop = ZVDouble::Zero;
  }
  if (diamondVaultDropDisplay > 0 && hooks.isDiamondVaultShown()) {
    if (DiamondVaultQueue* vault = DiamondVaultQueue::instance()) {
      const double count = DropsHooks::Get().diamondVaultCount();
      // The counter starts from the vault before this prestige: with 130 in it and 10 of them new,
      // it starts at 120.
      vault->FlyInHUD(count - diamondVaultDropDisplay, diamondVaultDropDisplay,
                      SwordMasterPosition(), ServerVarsModel::DiamondVaultIncrement);
    }
  }
  // Cleared even when nothing flew, so a vault that is hidden now does not save up a flight for a
  // later load.
  diamondVaultDropDisplay = 0;
  UpdateBonusPerLifetimePrestige();
  UpdateBonusPerLifetimeRelicBooster();
}

// With 50 prestiges and a bonus of 0.02 the factor is 1 + 50 * 0.02 = 2; with no prestiges it is
// the neutral 1. It has to run again whenever the count or the bonus changes, since the posted
// value is a snapshot.
void PrestigeModel::UpdateBonusPerLifetimePrestige() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  const ZVDouble value = ZVDouble(1) + ZVDouble(GetPrestigeCount()) *
                                           bonuses->GetBonus(BonusType::DamagePerLifetimePrestige);
  bonuses->ModifyBonus(BonusType::AllDamage, value, "BonusPerLifetimePrestige.AllDamage", true);
}

void PrestigeModel::UpdateBonusPerLifetimeRelicBooster() {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  // A multiplier of 25 with a bonus of 0.04 gives 1 + 25 * 0.04 = 2. The posted value does not
  // follow AdditiveRelicMultiplier by itself, so the prestige, the sync and the load each call
  // this after setting it.
  const ZVDouble value =
      ZVDouble(1) +
      ZVDouble(AdditiveRelicMultiplier) *
          bonuses->GetBonus(BonusType::AllActiveSkillAmountPerAdditiveRelicMultiplier);
  bonuses->ModifyBonus(BonusType::AllActiveSkillAmount, value,
                       "BonusPerLifetimeRelicBooster.AllActiveSkillAmount", true);
}

void PrestigeModel::StartNewPlayerBonusTimer() {
  // Start, each server sync and each prestige call this method, so an earlier timer is cancelled
  // first or several would run side by side.
  CancelInvoke("NewPlayerBonusTimer");
  BonusModel* bonuses = BonusModel::instance();
  if (!HasNewPlayerBonus()) {
    if (bonuses) bonuses->RemoveBonus(kNewPlayerBonusId, true);
    NewPlayerBonusDelegate().Invoke(std::nullopt);
    return;
  }
  NewPlayerBonusDelegate().Invoke(NewPlayerRelicMultBonusEndDate());
  if (bonuses) {
    bonuses->ModifyBonus(BonusType::NewPlayerAdditiveAdvancedStartBonusMult,
                         ZVDouble(ServerVarsModel::newPlayerRelicMultMp), kNewPlayerBonusId, true);
  }
  InvokeRepeating("NewPlayerBonusTimer", 0, 1, [this] { NewPlayerBonusTimer(); });
}

// Each tick only checks whether the period has ended; the cancel makes the tick that finds it over
// the last one. If a later sync or prestige finds a bonus again, StartNewPlayerBonusTimer sets up
// a new timer.
void PrestigeModel::NewPlayerBonusTimer() {
  if (HasNewPlayerBonus()) return;
  if (BonusModel* bonuses = BonusModel::instance()) bonuses->RemoveBonus(kNewPlayerBonusId, true);
  CancelInvoke("NewPlayerBonusTimer");
}

// ---------------------------------------------------------------------------------------------
// Persistence

void PrestigeModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  w.Set("relicDrop", relicDrop.ToString());
  w.Set("seasonalRelicDrop", seasonalRelicDrop.ToString());
  w.Set("maxPrestigeStageCount", maxPrestigeStageCount);
  w.Set("maxPrestigeStageForSkillPoints", maxPrestigeStageForSkillPoints);
  w.Set("startingStage", startingStage);
  w.Set("lastPrestigeTime", lastPrestigeTime);
  w.Set("equipmentFarmingPanelShown", equipmentFarmingPanelShown);
  // The key differs from the field's name, as does the one for NewPlayerRelicMultBonusStartDate.
  // LoadFromSaveDict reads these same keys, so renaming one here alone would lose the value from
  // existing saves.
  w.Set("additiveAdvancedStart", AdditiveRelicMultiplier);
  w.Set("SeasonalRelicMultiplier", SeasonalRelicMultiplier);
  w.Set("additiveAdvancedStartBonusStartDate", NewPlayerRelicMultBonusStartDate);
  // Stored as it is, without the change of day applied. dailyBoostLastSync goes into the file with
  // it, so DailyPrestigeBoostCount still drops an outdated count after a load.
  w.Set("dailyPrestigeBoostCount", dailyPrestigeBoostCount);
  w.Set("dailyBoostLastSync", dailyBoostLastSync);
  w.Set("prestigeCount", prestigeCount);
}

void PrestigeModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  relicDrop = r.GetValueOrDefault<ZVDouble>("relicDrop", ZVDouble::Zero);
  seasonalRelicDrop = r.GetValueOrDefault<ZVDouble>("seasonalRelicDrop", ZVDouble::Zero);
  // A NaN or negative amount becomes zero here, so that ShowPrestigeGainsAfterLoad does not turn
  // it into a flight or an icon count.
  if (ZVDouble::IsNaN(relicDrop) || relicDrop < ZVDouble::Zero) relicDrop = ZVDouble::Zero;
  if (ZVDouble::IsNaN(seasonalRelicDrop) || seasonalRelicDrop < ZVDouble::Zero) {
    seasonalRelicDrop = ZVDouble::Zero;
  }
  maxPrestigeStageCount = std::max(0, r.GetValueOrDefault<int>("maxPrestigeStageCount", 0));
  // The default is the record read just above, so the two reads must keep this order.
  maxPrestigeStageForSkillPoints =
      r.GetValueOrDefault<int>("maxPrestigeStageForSkillPoints", maxPrestigeStageCount);
  startingStage = std::max(1, r.GetValueOrDefault<int>("startingStage", 1));
  lastPrestigeTime = r.GetValueOrDefault<DateTime>("lastPrestigeTime", DateTime::MinValue);
  equipmentFarmingPanelShown = r.GetValueOrDefault<bool>("equipmentFarmingPanelShown", false);
  AdditiveRelicMultiplier =
      r.GetValueOrDefault<int>("additiveAdvancedStart", AdditiveRelicMultiplier);
  SeasonalRelicMultiplier = r.GetValueOrDefault<int>("SeasonalRelicMultiplier", 0);
  // A save without a start date takes the default, so the registration or the configured start can
  // still open the bonus period.
  NewPlayerRelicMultBonusStartDate = r.GetValueOrDefault<DateTime>(
      "additiveAdvancedStartBonusStartDate", DefaultNewPlayerBonusStart());
  dailyPrestigeBoostCount =
      r.GetValueOrDefault<int>("dailyPrestigeBoostCount", dailyPrestigeBoostCount);
  dailyBoostLastSync = r.GetValueOrDefault<DateTime>("dailyBoostLastSync", DateTime::MinValue);
  prestigeCount = std::max(0, r.GetValueOrDefault<int>("prestigeCount", 0));
}

void PrestigeModel::SyncToServer(const platform::Json& d) {
  // Reads from d into the model and writes nothing to d. The key is read twice with different
  // defaults: without it the local record stays as it is, while maxPrestigeStageServer falls to 1.
  maxPrestigeStageCount =
      ZVTool::GetValueOrDefault<int>("max_prestige_stage", d, maxPrestigeStageCount);
  maxPrestigeStageServer = ZVTool::GetValueOrDefault<int>("max_prestige_stage", d, 1);
  const int serverCount = ZVTool::GetValueOrDefault<int>("prestige_count", d, GetPrestigeCount());
  if (GameFacts::Get().achievementProgress(kPrestigeCountAchievement) < 0) {
    // Without the achievement the server's count is the one to keep: it refuses a prestige
    // that reports another.
    prestigeCount = std::max(0, serverCount);
  } else if (ZVConst::IsInChallengeMode()) {
    // Outside challenge mode a count held by the achievement is left alone here; a prestige reply
    // can still raise it.
    RaisePrestigeCount(serverCount);
  }
  AdditiveRelicMultiplier =
      ZVTool::GetValueOrDefault<int>("additive_relic_multiplier", d, AdditiveRelicMultiplier);
  SeasonalRelicMultiplier =
      ZVTool::GetValueOrDefault<int>("seasonal_relic_multiplier", d, SeasonalRelicMultiplier);
  NewPlayerRelicMultBonusStartDate = ZVTool::GetValueOrDefault<DateTime>(
      "additive_relic_multiplier_bonus_start_date", d, DefaultNewPlayerBonusStart());
  if (d.is_object() && d.contains("daily_boosted_prestige_count")) {
    SetDailyPrestigeBoostCount(
        ZVTool::GetValueOrDefault<int>("daily_boosted_prestige_count", d, dailyPrestigeBoostCount));
  }
  // These three come last because they derive from the start date, the prestige count and
  // AdditiveRelicMultiplier set above.
  StartNewPlayerBonusTimer();
  UpdateBonusPerLifetimePrestige();
  UpdateBonusPerLifetimeRelicBooster();
}

void PrestigeModel::SaveToServer(platform::Json& d) {
  d["lastPrestigeTime"] = platform::Json(lastPrestigeTime);
}

void PrestigeModel::LoadFromServer(const platform::Json& d) {
  // Unlike SyncToServer this also takes the starting stage and the skill point stage, but leaves
  // the prestige count and the multipliers alone, and it neither restarts the timer nor posts
  // bonuses.
  maxPrestigeStageCount =
      ZVTool::GetValueOrDefault<int>("max_prestige_stage", d, maxPrestigeStageCount);
  maxPrestigeStageServer = ZVTool::GetValueOrDefault<int>("max_prestige_stage", d, 1);
  maxPrestigeStageForSkillPoints = ZVTool::GetValueOrDefault<int>(
      "last_skill_point_collection_stage", d, maxPrestigeStageForSkillPoints);
  startingStage = std::max(1, ZVTool::GetValueOrDefault<int>("start_stage", d, 1));
  NewPlayerRelicMultBonusStartDate = ZVTool::GetValueOrDefault<DateTime>(
      "additive_relic_multiplier_bonus_start_date", d, DefaultNewPlayerBonusStart());
  if (d.is_object() && d.contains("daily_boosted_prestige_count")) {
    SetDailyPrestigeBoostCount(
        ZVTool::GetValueOrDefault<int>("daily_boosted_prestige_count", d, dailyPrestigeBoostCount));
  }
}
