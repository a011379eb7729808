/*
 * Spawns the battle's fairies, draws the reward each one carries, and pays it on landing or after
 * the video offered for it. A ready fairy event leads through MultiFairySpawn to SpawnFairy;
 * GenerateReward sets the reward, and PayOnLanding pays plain rewards at once and hands video
 * rewards to OfferVideo. An offer then travels as one shared VideoOffer through PayVideoReward to
 * EndOffer, which counts its telemetry record and sends it once. The daily counters are shared by
 * the draws, the server replies and the save methods. Server and video callbacks can outlive the
 * controller, so they hold a Handle and test it before use.
 */
#include "fairies/FairyController.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>

#include "battle/drops/CoinsQueue.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/specials/QTEController.h"
#include "battle/stage/StageLogicController.h"
#include "equipment/EquipmentModel.h"
#include "fairies/AdsModel.h"
#include "fairies/FairyEquipmentOffer.h"
#include "fairies/FairyScreenHooks.h"
#include "fairies/FairyScript.h"
#include "foundation/GameEvents.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/io/Templates.h"
#include "player/bonus/BonusHooks.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerMana.h"
#include "player/model/PlayerModel.h"
#include "player/model/PlayerWallet.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "rewards/RewardModel.h"
#include "server/ServerAPI.h"
#include "server/ServerVarsModel.h"
#include "server/api/FairiesAPI.h"
#include "skills/SkillHooks.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/perks/PerkModel.h"
#include "skills/talents/TalentHooks.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "telemetry/datawarehouse/DataWarehouseEvent.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"
#include "telemetry/datawarehouse/SessionModel.h"
#include "ui/AdsHooks.h"
#include "ui/GameSettingsHooks.h"
#include "ui/HUD.h"
#include "ui/OptionsController.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

// Reads the battle (quick-time events, stage, coins), the skills and the perks when it starts.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("ActiveSkillModel", "PerkModel", "StageLogicController",
                                          "QuickTimeEvents"),
                        FairyController);
// The controller saves in two places: this line covers the save-file pair SaveToSaveDict and
// LoadFromSaveDict, the next one the server methods.
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, FairyController);
SKYREND_SERVER_SAVE_PARTICIPANT(FairyController);

namespace {

constexpr const char* kLog = "fairies";
constexpr const char* kAllSkillsCooldown = "ResetActivateAllSkillsCooldown";
constexpr const char* kManaCooldown = "ResetManaPotionCooldown";
constexpr const char* kMidnight = "ResetDailyFairiesAtMidnight";
constexpr const char* kSessionCheck = "CheckIfSessionChanged";
constexpr const char* kAutoCollect = "RunAutoCollect";
// Together with the retry time below this gives a video 20 waits of 0.5 seconds, 10 seconds in
// all, before TryShowOfferVideo lets the offer lapse.
constexpr int kVideoLoadAttempts = 20;
constexpr float kVideoLoadRetrySeconds = 0.5f;

// Gives a value from 0 up to but not including 1, so a test of the form draw < chance never passes
// at 0 and always passes at 1.
double Uniform() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(ZVTool::SharedRandom());
}

// The cooldowns between video rewards run on this clock. The session time held in counters is a
// UTC date instead, which is why SecondsSince has two overloads.
double GameNow() {
  return platform::Time::timeAsDouble();
}

// The offered item's name once an equipment offer was made.
std::optional<std::string> OfferedEquipmentId(const std::optional<EquipmentFairyData>& offer) {
  // An offer can exist without an item in it; both cases read as no name.
  if (!offer || offer->rewardedEquipment.ID == EquipmentID::None) return std::nullopt;
  return std::string(EnumName(offer->rewardedEquipment.ID));
}

// The level-0 amount of the timed skill a timed video reward casts; 0 for the others.
double TimedSkillAmount(FairyReward reward) {
  const ActiveSkillModel* skills = ActiveSkillModel::instance();
  if (skills == nullptr) return 0;
  switch (reward) {
    case FairyReward::VideoAdsReduceGoldCosts:
      return skills->GetSkillAmount(ActiveSkillID::GoldCostReduction, 0, false);
    case FairyReward::VideoAdsAllGold:
      return skills->GetSkillAmount(ActiveSkillID::AllGoldFairy, 0, false);
    case FairyReward::VideoAdsAllDamage:
      return skills->GetSkillAmount(ActiveSkillID::AllDamageFairy, 0, false);
    default: return 0;
  }
}

double SecondsSince(double then) {
  return GameNow() - then;
}

double SecondsSince(const DateTime& then) {
  // MinValue stands for never. The huge result makes any cooldown or expiry measured from it count
  // as long past.
  if (then.Ticks() == DateTime::MinValue.Ticks()) return 1e18;
  // A tick is 100 nanoseconds, so 600,000,000 ticks come out as 60 seconds.
  return static_cast<double>(ZVTime::currentTimeUTC().Ticks() - then.Ticks()) / 1e7;
}

int CurrentStage() {
  StageLogicController* stage = StageLogicController::instance();
  return stage ? stage->currentStage : 1;
}

// Turns a reward into the skill to cast. The plain ActiveSkill reward picks at random among the
// skills that could be cast now; a named reward maps to its own skill if that is unlocked. None
// tells PayOnLanding to drop coins instead.
ActiveSkillID SkillOfReward(FairyReward reward) {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  if (skills == nullptr) return ActiveSkillID::None;
  // A named skill is tested only for being unlocked, not for being active or castable as in the
  // random pick below.
  auto unlocked = [skills](ActiveSkillID id) {
    return skills->IsSkillUnlocked(id) ? id : ActiveSkillID::None;
  };
  switch (reward) {
    case FairyReward::ActiveSkill: {
      std::vector<ActiveSkillID> open;
      for (ActiveSkillID id : skills->CurrentActiveSkills()) {
        if (skills->IsSkillUnlocked(id) && !skills->IsSkillActive(id) &&
            skills->CanSkillRandomFairyDrop(id) && skills->IsSkillCastable(id)) {
          open.push_back(id);
        }
      }
      // The empty list is handled first, so RandomIndex is never asked to pick from nothing.
      return open.empty() ? ActiveSkillID::None
                          : open[ZVTool::RandomIndex(static_cast<int>(open.size()))];
    }
    case FairyReward::ActiveSkillBurstDamage: return unlocked(ActiveSkillID::BurstDamage);
    case FairyReward::ActiveSkillCritBoost: return unlocked(ActiveSkillID::CritBoost);
    case FairyReward::ActiveSkillHelperBoost: return unlocked(ActiveSkillID::HelperBoost);
    case FairyReward::ActiveSkillTapBoost: return unlocked(ActiveSkillID::TapBoost);
    case FairyReward::ActiveSkillShadowClone: return unlocked(ActiveSkillID::ShadowClone);
    case FairyReward::ActiveSkillHandMidas: return unlocked(ActiveSkillID::HandOfMidas);
    case FairyReward::ActiveSkillDualPet: return unlocked(ActiveSkillID::DualPet);
    case FairyReward::ActiveSkillStreamOfBlades: return unlocked(ActiveSkillID::StreamOfBlades);
    case FairyReward::ActiveSkillThunderVolley: return unlocked(ActiveSkillID::ThunderVolley);
    case FairyReward::ActiveSkillTwilightFairy: return unlocked(ActiveSkillID::TwilightFairy);
    case FairyReward::ActiveSkillGoldenMissile: return unlocked(ActiveSkillID::GoldenMissile);
    default: return ActiveSkillID::None;
  }
}

// Works by name: BurstDamage becomes "ActiveSkillBurstDamage", which is parsed as a FairyReward.
// HandOfMidas needs its own line because its reward is spelled ActiveSkillHandMidas. A new skill
// therefore needs a reward named to match, or a line here.
FairyReward RewardOfSkill(ActiveSkillID id) {
  if (id == ActiveSkillID::HandOfMidas) return FairyReward::ActiveSkillHandMidas;
  return ParseEnum<FairyReward>("ActiveSkill" + std::string(EnumName(id)), true, false,
                                FairyReward::None);
}

// Maps the reward text of the server's fat fairy reply. An empty or unknown text gives None, and
// the fairy then pays coins on landing.
FairyReward PerkReward(const std::string& text) {
  if (text == "doom") return FairyReward::FatFairyPerkDoom;
  if (text == "make_it_rain_clan") return FairyReward::FatFairyPerkClanMakeItRain;
  if (text == "make_it_rain") return FairyReward::FatFairyPerkMakeItRain;
  if (text == "power_of_swipe") return FairyReward::FatFairyPerkPowerOfSwipe;
  if (text == "double_damage") return FairyReward::FatFairyPerkDoubleDamage;
  if (text == "mana_potion") return FairyReward::FatFairyPerkManaPotion;
  return FairyReward::None;
}

// Without a bonus model the result is 1, which leaves the product in MultiFairySpawn unchanged by
// this factor.
ZVDouble BonusTotal(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble(1);
}

}  // namespace

FairyController::FairyController() {
  tables = FairyTables::Load();
  // Counts the video cooldown from the controller's creation, as if a video fairy had just
  // appeared.
  videoFairyLastCollectedTime = GameNow();
  // The slot functions look up instance() on each call and capture nothing, so they still answer
  // when no controller exists: an empty connection, false, or a default amount.
  fills_.push_back(FillSlot(&TalentHooks::connectFairyQTEReady, [](TalentHooks::Action handler) {
    FairyController* fairies = instance();
    return fairies ? fairies->FairyEventHandledDelegate.Connect(std::move(handler))
                   : platform::Connection();
  }));
  fills_.push_back(FillSlot(&BonusHooks::connectFairyTapped, [](std::function<void()> handler) {
    FairyController* fairies = instance();
    return fairies ? fairies->FairyTappedDelegate.Connect(std::move(handler))
                   : platform::Connection();
  }));
  fills_.push_back(FillSlot(&GameSettingsHooks::fairyVideoOn, [] {
    FairyController* fairies = instance();
    return fairies != nullptr && fairies->counters.optionFairyVideoOn;
  }));
  fills_.push_back(FillSlot(&GameSettingsHooks::setFairyVideoOn, [](bool on) {
    if (FairyController* fairies = instance()) fairies->counters.optionFairyVideoOn = on;
  }));
  fills_.push_back(FillSlot(&PlayerHooks::fairyGold, [](int stage) {
    FairyController* fairies = instance();
    return fairies ? fairies->GetFairyGoldAmount(stage, false, false) : ZVDouble();
  }));
  fills_.push_back(FillSlot(&SkillHooks::spawnMakeItRainFairies, [] {
    if (FairyController* fairies = instance()) fairies->SpawnMakeItRainFairies();
  }));
}

FairyController::~FairyController() = default;

void FairyController::Start() {
  // The skills' reward cooldowns start with the session.
  Invoke(kAllSkillsCooldown, ServerVarsModel::fairyActivateAllSkillsCooldown,
         [this] { isActivateAllSkillsInCooldown = false; });
  Invoke(kManaCooldown, ServerVarsModel::fairyManaPotionCooldown,
         [this] { isManaPotionInCooldown = false; });
  // A session time that was never set is put back by exactly the expiry length. With an expiry of
  // 60 minutes the player starts as if the session time were an hour ago, instead of the huge
  // value SecondsSince gives for MinValue.
  if (counters.firstSessionLastCollectedTime.Ticks() == DateTime::MinValue.Ticks()) {
    counters.firstSessionLastCollectedTime =
        ZVTime::currentTimeUTC().AddMinutes(-ServerVarsModel::fairyAdFirstSessionExpireTimeMin);
  }
  if (QTEController* qte = QTEController::instance()) {
    // The handlers below capture this directly, which holds because OnDestroy clears connections_.
    connections_.push_back(qte->OnQTEReady.Connect([this](QTEType type) {
      if (type == QTEType::Fairy) OnFairyEventReady();
    }));
  }
  connections_.push_back(GameEvents::Prestige().Connect([this] { PrestigeHandler(); }));
  ConnectAdEvents();
  ScheduleMidnightReset();
  ScheduleSessionCheck(1.0f);
  InvokeRepeating(kAutoCollect, 0.0f, ServerVarsModel::fairyTimeBetweenAutoTaps,
                  [this] { RunAutoCollect(); });
}

// Needs the player's option as well as the unlock. OfferVideo asks the same question, so turning
// this on also means that video offers open no panel.
bool FairyController::AutoCollectFairy() const {
  const OptionsController* options = OptionsController::instance();
  return options != nullptr && options->autoTapFairy &&
         GameSettingsHooks::Get().isAutoTapFairyUnlocked();
}

// Tries one random fairy per tick. If that one is off screen or cannot be clicked, nothing else is
// tried until the next tick.
void FairyController::RunAutoCollect() {
  // The empty list has to be ruled out before the random index is drawn.
  if (!AutoCollectFairy() || fairyScripts.empty() || PrestigeModel::isPrestiging) return;
  FairyScript* fairy = fairyScripts[ZVTool::RandomIndex(static_cast<int>(fairyScripts.size()))];
  if (fairy == nullptr || fairy->inPool) return;
  // Only a fairy the player could see: one still flying in off the screen's side waits.
  HUD* hud = HUD::instance();
  // The HUD's camera is preferred, with the main camera as the fallback.
  const platform::Camera* camera = hud != nullptr && hud->HUDCamera.Get() != nullptr
                                       ? hud->HUDCamera.Get()
                                       : platform::Camera::main();
  if (camera == nullptr || camera->pixelWidth() <= 0) return;
  // The position as a fraction of the screen width: pixel 270 of 1080 gives 0.25. Values below 0
  // or above 1 lie off the sides.
  const float x = camera->WorldToScreenPoint(fairy->transform()->position()).x /
                  static_cast<float>(camera->pixelWidth());
  if (x < 0 || x > 1 || !fairy->CanClickFairy()) return;
  // Goes through the fairy's own tap handler, so an automatic tap follows the same path from there
  // on.
  fairy->FairyTappedHandler();
}

void FairyController::ScheduleSessionCheck(float delay) {
  // One repeating timer: a timer that schedules itself again from its own call takes a new
  // entry each time.
  InvokeRepeating(kSessionCheck, delay, 60.0f,
                  [this] { neuralNet.CheckIfSessionChanged(SessionModel::CurrentSessionId()); });
}

void FairyController::OnDestroy() {
  // The connections and the timers both hold callbacks that use this, so both are dropped before
  // anything else is torn down.
  connections_.clear();
  CancelInvoke();
  for (FairyScript* fairy : pool_) {
    // The pooled fairies keep a plain pointer back to the controller. It is cleared here so that
    // none of them is left pointing at a destroyed object.
    if (fairy) fairy->controller = nullptr;
  }
  Singleton<FairyController>::OnDestroy();
}

void FairyController::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  platform::Json saved = counters.Save();
  // The counters and the chooser write into one object, so their keys must not clash: the later
  // write would win.
  neuralNet.Save(saved);
  for (const auto& [key, value] : saved.items()) writeToThis[key] = value;
}

void FairyController::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  counters.Load(readFromThis.AsJson(), ZVTime::currentTimeUTC(),
                ServerVarsModel::fairyAdFirstSessionExpireTimeMin);
  neuralNet.Load(readFromThis.AsJson());
  // Has to follow the load, so that the loaded state is what gets tested against the running
  // session.
  neuralNet.CheckIfSessionChanged(SessionModel::CurrentSessionId());
}

// Despite the name nothing is sent: the server's values in dict are read into the counters and the
// chooser.
void FairyController::SyncToServer(const platform::Json& dict) {
  counters.SyncFromServer(dict, Caps(), static_cast<int>(tables.DiamondBonus().size()));
  neuralNet.UpdateDataFromDict(dict);
}

void FairyController::SaveToServer(platform::Json& dict) {
  counters.SaveTracked(dict);
  neuralNet.Save(dict);
}

void FairyController::LoadFromServer(const platform::Json& dict) {
  // The server's current values go in first, then the tracked records, and the session check comes
  // last so that it sees the fully loaded state.
  SyncToServer(dict);
  counters.LoadTracked(dict);
  neuralNet.Load(dict);
  neuralNet.CheckIfSessionChanged(SessionModel::CurrentSessionId());
}

void FairyController::ScheduleMidnightReset() {
  const std::int64_t secondsPerDay = 86400;
  // Whole seconds since UTC midnight. At 23:00:00 this is 82,800, which leaves a delay of 3,600.
  // At midnight exactly it is 0 and the delay is a full day, so the timer never gets a delay of
  // zero.
  const std::int64_t now = (ZVTime::currentTimeUTC().Ticks() / 10'000'000) % secondsPerDay;
  Invoke(kMidnight, static_cast<float>(secondsPerDay - now), [this] {
    ResetDailyCounts();
    // Each reset works out the next delay from the clock again, so small timer errors do not add
    // up from day to day.
    ScheduleMidnightReset();
  });
}

void FairyController::ResetDailyCounts() {
  counters.ResetDaily(Caps(), false);
}

void FairyController::SetNumDailyDiamondFairiesCollected(int n) {
  counters.SetDiamonds(n, Caps(), neuralNet.IsNoLimitRewardGroup());
}

void FairyController::SetNumDailyPerkFairiesCollected(int n) {
  counters.SetPerks(n, Caps());
}

// Built from the server variables on each call, so a changed variable applies from the next
// counter update.
FairyCaps FairyController::Caps() const {
  return {ServerVarsModel::fairyDiamondMaxDailyCount, ServerVarsModel::fairyPerkMaxDailyCount,
          ServerVarsModel::fairyRareEquipmentMaxDailyCount};
}

void FairyController::OnFairyEventReady() {
  PlayerModel* player = PlayerModel::instance();
  // Leaves before the delegate as well, so below the start stage the event is not reported as
  // handled to the talent hook's listeners.
  if (player == nullptr || player->GetMaxStageReached() < ServerVarsModel::fairyStartStage) return;
  MultiFairySpawn();
  FairyEventHandledDelegate.Invoke();
}

// Spawns one fairy at once and any extras half a second apart. The limit for challenge mode sits
// inside spawnOne, so each delayed extra is checked against the fairies that are live at its own
// spawn time.
void FairyController::MultiFairySpawn() {
  auto spawnOne = [this] {
    QTEController* qte = QTEController::instance();
    // Without the quick-time controller a fairy lives for 30 seconds.
    const float expire = qte ? qte->GetExpirationDuration(QTEType::Fairy) : 30.0f;
    if (ZVConst::IsInChallengeMode()) {
      const auto live = std::count_if(fairyScripts.begin(), fairyScripts.end(),
                                      [](FairyScript* f) { return f != nullptr; });
      if (live >= ServerVarsModel::fairyChallengeTournamentRateLimitedSpawnAmount) return;
    }
    SpawnFairy(FairyReward::None, expire, true, false);
  };
  spawnOne();
  const double chance = static_cast<double>(BonusTotal(BonusType::FairySpawnChance) *
                                            BonusTotal(BonusType::AllProbabilityBoost));
  // The count includes the fairy already spawned above, which is why the loop starts at 1. A count
  // of 3 gives extras after 0.5 and 1.0 seconds.
  const int count = FairyDraw::MultiSpawnCount(chance, ServerVarsModel::maxExtraMultiFairySpawns,
                                               ServerVarsModel::multiFairySpawnPenalty, Uniform);
  for (int i = 1; i < count; ++i) {
    // The timer gets its own copy of spawnOne, which captures only this, so it stays valid after
    // the method returns.
    Invoke("ExtraFairy" + std::to_string(i), 0.5f * static_cast<float>(i), spawnOne);
  }
}

// Takes a fairy from the pool if one is free, otherwise creates one from the prefab, and failing
// that on a bare object. A new fairy joins pool_ for good; fairyScripts lists only those in
// flight.
FairyScript* FairyController::SpawnFairy(FairyReward reward, float expireDuration, bool playSound,
                                         bool forceVideoReward) {
  FairyScript* fairy = nullptr;
  for (FairyScript* candidate : pool_) {
    if (candidate->inPool) {
      fairy = candidate;
      break;
    }
  }
  if (fairy == nullptr) {
    platform::GameObject* object = platform::Templates::Instantiate("Prefabs/Fairy", gameObject());
    fairy = object ? object->GetComponent<FairyScript>() : nullptr;
    if (fairy == nullptr) {
      // A prefab without the component is destroyed, so it does not stay behind as an empty child.
      if (object) platform::GameObject::DestroyImmediate(object);
      fairy = platform::GameObject::Create("Fairy", gameObject())->AddComponent<FairyScript>();
    }
    pool_.push_back(fairy);
  }
  fairy->controller = this;
  const float depth =
      FairyDraw::NextZOffset(sessionFairiesSpawned, ServerVarsModel::maxSessionFairiesCount);
  const double r = Uniform();
  if (playSound) PlaySkillSound("FairyEnter");
  // Listed before Begin runs, so whatever Begin sets off already finds the fairy among the live
  // ones.
  fairyScripts.push_back(fairy);
  // One draw picks the side it enters from: 0.7 starts it at x = 6, 0.3 at x = -6.
  fairy->Begin(reward, forceVideoReward, {r > 0.5 ? 6.0f : -6.0f, 7.5f, depth - 5});
  // The lifetime: a hovering fairy then leaves on its next pass.
  const std::string name = "FlyAway" + std::to_string(reinterpret_cast<std::uintptr_t>(fairy));
  // The state is read when the timer fires, not when it is set. A fairy that was tapped or
  // returned to the pool meanwhile is left alone, and a MakeItRainFairy still hovering drops its
  // chest instead of flying off.
  Invoke(name, expireDuration, [this, fairy] {
    if (fairy->fairyState == FairyState::Hovering && !fairy->inPool) {
      if (fairy->fairyReward == FairyReward::MakeItRainFairy) {
        fairy->DropChestOnExpiry();
      } else {
        fairy->timeExpired = true;
      }
    }
    // Taking it off the list twice changes nothing, so this runs whether or not a tap already did
    // it.
    RemoveFairyScript(fairy);
  });
  return fairy;
}

void FairyController::SpawnMakeItRainFairies() {
  // At least 1, which keeps the division below from dividing by zero. Five fairies over 10 seconds
  // appear at 0, 2, 4, 6 and 8 seconds.
  const int count = std::max(1, ServerVarsModel::makeItRainFairyCount);
  const float step = ServerVarsModel::makeItRainSpawnDuration / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    Invoke("MakeItRain" + std::to_string(i), step * static_cast<float>(i), [this] {
      // The drop delay is passed as the lifetime, so an untapped fairy drops its chest once the
      // delay has run out.
      SpawnFairy(FairyReward::MakeItRainFairy, ServerVarsModel::makeItRainDropDelay, false, false);
    });
  }
}

// Gathers what the path draw depends on, so that FairyDraw::ChoosePath can decide from plain
// values and one random number.
FairyRollFacts FairyController::RollFacts(bool forceVideo) const {
  FairyRollFacts f;
  f.forceVideo = forceVideo;
  f.perkFairiesToday = counters.Perks();
  f.perkDailyCap = ServerVarsModel::fairyPerkMaxDailyCount;
  f.fatChance = ServerVarsModel::fairyFatChance;
  f.adChance = ServerVarsModel::fairyAdChance;
  f.sessionBonus = ServerVarsModel::fairyAdChanceSessionBonus;
  f.secondsSinceVideo = SecondsSince(videoFairyLastCollectedTime);
  f.videoCooldownSecs = ServerVarsModel::fairyVideoCooldownSecs;
  // SecondsSince gives seconds, while the expiry below is in minutes.
  f.minutesSinceSession = SecondsSince(counters.firstSessionLastCollectedTime) / 60;
  f.sessionExpireMinutes = ServerVarsModel::fairyAdFirstSessionExpireTimeMin;
  f.optionFairyVideoOn = counters.optionFairyVideoOn;
  f.videoFairySpawned = isVideoFairySpawned;
  PlayerModel* player = PlayerModel::instance();
  // Without a player the stage reads as 0.
  f.maxStageReached = player ? player->GetMaxStageReached() : 0;
  f.videoStartStage = ServerVarsModel::videoFairyStartStage;
  return f;
}

// Takes one snapshot for a whole draw. The ordinary draw and the chooser both test their rewards
// against it, so they cannot disagree about a cooldown or a cap.
VideoRewardFacts FairyController::VideoFacts() const {
  VideoRewardFacts f;
  f.noLimitGroup = neuralNet.IsNoLimitRewardGroup();
  f.inChallengeTournament = ZVConst::IsInChallengeMode();
  f.currentStage = CurrentStage();
  PlayerModel* player = PlayerModel::instance();
  f.seasonalMaxStage = player ? player->GetSeasonalMaxStageReached() : 0;
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  f.activateAllSkillsInCooldown = isActivateAllSkillsInCooldown;
  f.skillsUnlocked = skills ? skills->numSkillsUnlocked : 0;
  f.allSkillsUnlockRequirement = ServerVarsModel::videoAllSkillsUnlockRequirement;
  f.diamondFairiesToday = counters.Diamonds();
  f.diamondDailyCap = ServerVarsModel::fairyDiamondMaxDailyCount;
  f.diamondStageMult = ServerVarsModel::fairyDiamondMaxStageCheckMult;
  f.maxPrestigeStage = SkillHooks::Get().maxPrestigeStageCount();
  f.advancedStartStage = SkillHooks::Get().prestigeStartingStage();
  f.manaPotionInCooldown = isManaPotionInCooldown;
  if (player) {
    f.manaCap = player->mana().currentManaCap;
    f.mana = player->mana().currentMana;
    f.manaRegen = player->mana().currentManaRegen;
    f.playerGold = player->wallet().gold;
  }
  f.manaCapacityCheck = ServerVarsModel::fairyManaPotionCapacityCheck;
  f.manaRegenSecondsCheck = ServerVarsModel::fairyManaPotionRegenSecondsCheck;
  f.manaPotionPercent = ServerVarsModel::fairyManaPotionPercent;
  // Taken without variance, so the threshold below is compared with a steady amount and not with a
  // random one.
  f.adsGold = GetFairyAdsGoldAmount(false);
  f.goldThreshold = ServerVarsModel::fairyVideoGoldThreshold;
  f.secondsSinceGoldReduction = SecondsSince(goldReductionFairyLastCollectedTime);
  f.goldReductionCooldown = ServerVarsModel::fairyGoldReductionCooldownSecs;
  f.secondsSinceAllGold = SecondsSince(allGoldFairyLastSpawnedTime);
  f.allGoldCooldown = ServerVarsModel::fairyAllGoldCooldownSecs;
  f.secondsSinceAllDamage = SecondsSince(allDamageFairyLastSpawnedTime);
  f.allDamageCooldown = ServerVarsModel::fairyAllDamageCooldownSecs;
  f.damageBoostStageMult = ServerVarsModel::fairyDamageBoostMaxStageCheckMult;
  if (skills) {
    f.goldCostReductionActive = skills->IsSkillActive(ActiveSkillID::GoldCostReduction);
    f.allGoldActive = skills->IsSkillActive(ActiveSkillID::AllGoldFairy);
    f.allDamageActive = skills->IsSkillActive(ActiveSkillID::AllDamageFairy);
  }
  if (const EquipmentModel* equipment = EquipmentModel::instance()) {
    // The call needs somewhere to put the worn item; only the returned category matters here.
    EquipmentInfo* worn = nullptr;
    f.hasEquipmentCategoryToImprove =
        FairyEquipmentOffer::GetPotentialCategoryToImprove(
            *equipment, FairyEquipmentOffer::GetFairyEquipmentLevel(f.seasonalMaxStage), &worn) !=
        EquipmentCategory::None;
  }
  f.equipmentToday = counters.Equipment();
  f.equipmentDailyCap = ServerVarsModel::fairyRareEquipmentMaxDailyCount;
  f.secondsSinceEquipment = SecondsSince(equipmentFairyLastSpawnedTime);
  f.equipmentCooldown = ServerVarsModel::fairyEquipmentCooldownSecs;
  f.equipmentStageMult = ServerVarsModel::fairyRareEquipmentMaxStageCheckMult;
  return f;
}

// Collects the inputs of the reward chooser. It is called for the draw and again in
// CreateFairyShowEvent, so the snapshot on the record reflects the state at that later moment.
NeuralNetFacts FairyController::NetFacts() const {
  NeuralNetFacts f;
  f.trainedMaxStage = ServerVarsModel::fairyNeuralNetTrainedMaxStage;
  f.currentStage = CurrentStage();
  if (PlayerModel* player = PlayerModel::instance()) {
    f.maxStageReached = player->GetMaxStageReached();
    f.mana = player->mana().currentMana;
    f.manaCap = player->mana().currentManaCap;
    // Only the exponent of the gold is passed on, which stands for its size as a small whole
    // number.
    f.goldExponent = static_cast<int>(player->wallet().gold.Exponent());
  }
  f.inTournament = PrestigeHooks::Get().activeTournamentProgress().has_value();
  // The VIP level's and the season pass's skips, as the ad owner answers them.
  f.vipSkip = AdsHooks::Get().canSkipPlacement(AdsPlacement::Fairy);
  f.shown = counters.ShownRewards();
  f.accepted = counters.AcceptedRewards();
  if (const AdsModel* ads = AdsModel::instance()) {
    f.totalAdsRevenue = ads->TotalAdsRevenue();
    f.totalAdsWatched = ads->TotalAdsWatched();
  }
  f.diamondFairiesToday = counters.Diamonds();
  return f;
}

void FairyController::GenerateReward(FairyScript& fairy, bool forceVideoReward) {
  const FairyPath path = FairyDraw::ChoosePath(Uniform(), RollFacts(forceVideoReward));
  switch (path) {
    case FairyPath::Video: OnVideoFairySpawned(fairy); break;
    case FairyPath::Fat: OnFatFairySpawned(fairy); break;
    case FairyPath::Regular: OnRegularFairySpawned(fairy); break;
  }
  // Listeners are told after the path has set the fairy up. For a fat fairy the reward itself may
  // still be on its way from the server.
  FairyEnteredDelegate.Invoke(path == FairyPath::Video);
}

void FairyController::OnRegularFairySpawned(FairyScript& fairy) {
  // With a coin chance of 0.25 a draw below 0.75 gives ActiveSkill. Which skill that means is
  // settled only on landing, in SkillOfReward.
  fairy.fairyReward = Uniform() < 1.0 - ServerVarsModel::fairyDropCoinsChance
                          ? FairyReward::ActiveSkill
                          : FairyReward::DropCoins;
}

void FairyController::OnFatFairySpawned(FairyScript& fairy) {
  fairy.isFat = true;
  fairy.oscillationAmplitude = 0.6f;
  fairy.oscillationRate = 2.0f;
  // The reward stays None until the reply below fills it in. PayOnLanding credits a perk only when
  // the response is there too.
  fairy.fairyReward = FairyReward::None;
  // The reply can come after the fairy is gone, so it is reached through a handle that is tested
  // first.
  platform::Handle<FairyScript> handle(&fairy);
  ServerAPI::GetFatFairyReward(
      [this, handle](const ServerResponse& reply) {
        FairyScript* f = handle.Get();
        if (!reply.IsSuccess) {
          if (f) f->fairyReward = FairyReward::None;
          return;
        }
        const FairyReward reward =
            PerkReward(ZVTool::GetValueOrDefault<std::string>("reward", reply.data, ""));
        if (f) {
          f->fatFairyResponse = reply.data;
          f->fairyReward = reward;
        }
        // Updates the daily count even if the fairy no longer exists. A reply without the field
        // keeps the present count.
        counters.SetPerks(
            ZVTool::GetValueOrDefault<int>("accomplished", reply.data, counters.Perks()), Caps());
        FatFairySpawnedDelegate.Invoke();
      },
      this);
}

// Draws the reward of a video fairy and starts the matching cooldowns. All of them start when the
// fairy appears, whether or not the player ever taps it, and this includes the times whose names
// say collected.
void FairyController::OnVideoFairySpawned(FairyScript& fairy) {
  isVideoFairySpawned = true;
  videoFairyLastCollectedTime = GameNow();
  counters.firstSessionLastCollectedTime = ZVTime::currentTimeUTC();
  VideoRewards::DrawSources sources;
  sources.uniform = Uniform;
  sources.index = [](int count) { return ZVTool::RandomIndex(count); };
  sources.neuralNetUsageChance = ServerVarsModel::fairyNeuralNetUsageChance;
  const VideoRewardFacts facts = VideoFacts();
  sources.chooserAvailable = neuralNet.IsNNAvailable();
  // The chooser holds facts by reference, so it may only run inside the Draw call below and must
  // not be stored.
  sources.chooser = [this, &facts]() {
    return neuralNet.GetFairyOutput(NetFacts(), DataWarehouseEvent::GetPlayerStateDict(),
                                    [this, &facts](FairyReward reward) {
                                      // The chooser's picks pass the same CanSpawn test as the
                                      // ordinary draw's, so it cannot return a capped or cooling
                                      // reward.
                                      return VideoRewards::CanSpawn(reward, facts, tables);
                                    });
  };
  const VideoDrawResult drawn = VideoRewards::Draw(facts, tables, sources);
  // A draw that finds nothing falls back to coins, so a video fairy never flies without a reward.
  fairy.fairyReward = drawn.reward == FairyReward::None ? FairyReward::VideoAdsCoins : drawn.reward;
  fairy.neuralNetGeneratedReward = drawn.usedNeuralNet;
  fairy.neuralNetActionType = drawn.action;
  const double now = GameNow();
  switch (fairy.fairyReward) {
    case FairyReward::VideoAdsActivateAllSkills:
      // The flag blocks the reward from the next draws until the timer clears it. The gold, damage
      // and equipment rewards below store a time instead, which VideoFacts compares with their
      // cooldowns.
      isActivateAllSkillsInCooldown = true;
      Invoke(kAllSkillsCooldown, ServerVarsModel::fairyActivateAllSkillsCooldown,
             [this] { isActivateAllSkillsInCooldown = false; });
      break;
    case FairyReward::VideoAdsManaRefill:
      isManaPotionInCooldown = true;
      Invoke(kManaCooldown, ServerVarsModel::fairyManaPotionCooldown,
             [this] { isManaPotionInCooldown = false; });
      break;
    case FairyReward::VideoAdsReduceGoldCosts: goldReductionFairyLastCollectedTime = now; break;
    case FairyReward::VideoAdsAllGold: allGoldFairyLastSpawnedTime = now; break;
    case FairyReward::VideoAdsAllDamage: allDamageFairyLastSpawnedTime = now; break;
    case FairyReward::VideoAdsEquipment: equipmentFairyLastSpawnedTime = now; break;
    default: break;
  }
}

// Multiplies the stage's monster gold by the stage scale and the player's gold bonuses. The
// tenfold and jackpot chances enter as averages, so without variance the same state always gives
// the same amount.
ZVDouble FairyController::GetFairyGoldAmount(int stage, bool useVariance, bool videoGold) const {
  MonsterModel* monsters = MonsterModel::instance();
  BonusModel* bonuses = BonusModel::instance();
  if (monsters == nullptr || bonuses == nullptr) return ZVDouble();
  ZVDouble g = monsters->GetRadeduvozeGold(stage, useVariance) *
               ZVDouble::Pow(PlayerWallet::GetStageScaleGoldAmount(stage),
                             ServerVarsModel::fairyGoldStageScaleExpo) *
               ZVDouble(bonuses->GetAverage10xGold(BonusType::Goldx10Chance)) *
               ZVDouble(bonuses->GetAverage10xGold(BonusType::ChestGoldx10Chance)) *
               bonuses->GetAverageJackpotGold() * bonuses->GetBonus(BonusType::FairyGold);
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  // Video gold gets the Midas bonus in any case, plain fairy gold only while that skill is active.
  if (videoGold || (skills && skills->IsSkillActive(ActiveSkillID::HandOfMidas))) {
    g = g * ZVDouble::Pow(bonuses->GetBonus(BonusType::HandOfMidasSkillAmount),
                          ServerVarsModel::fairyMidasBonusExpo);
  }
  if (useVariance) {
    const double low = ServerVarsModel::fairyMinGoldVariance;
    const double high = ServerVarsModel::fairyMaxGoldVariance;
    // Spreads the amount evenly between the two limits: with 0.8 and 1.2, a draw of 0.5 multiplies
    // by 1.0.
    g = g * ZVDouble(low + (high - low) * Uniform());
  }
  return g;
}

// The video amount is the fairy gold times a fixed factor and the stage scale once more, with an
// exponent of its own. OfferVideo and the threshold in VideoFacts both use it, so the offered
// amount is the one that was tested.
ZVDouble FairyController::GetFairyAdsGoldAmount(bool useVariance) const {
  const int stage = CurrentStage();
  return GetFairyGoldAmount(stage, useVariance, true) * ZVDouble(ServerVarsModel::fairyAdMinMult) *
         ZVDouble::Pow(PlayerWallet::GetStageScaleGoldAmount(stage),
                       ServerVarsModel::fairyAdGoldStageScaleExpo);
}

void FairyController::PerformTapped(FairyScript& fairy) {
  ++fairiesTapped;
  if (fairy.isFat) {
    AnalyticsController::LogFatFairyClicked();
  } else if (!FairyRewards::IsVideoReward(fairy.fairyReward)) {
    AnalyticsController::LogFairyClicked();
  }
  if (fairy.fairyDwEvent) fairy.fairyDwEvent->SetTappedTimestamp();
  FairyTappedDelegate.Invoke();
  // Off the list, the fairy can no longer be picked by RunAutoCollect or counted against the
  // challenge limit.
  RemoveFairyScript(&fairy);
}

void FairyController::RemoveFairyScript(FairyScript* fairy) {
  fairyScripts.erase(std::remove(fairyScripts.begin(), fairyScripts.end(), fairy),
                     fairyScripts.end());
}

void FairyController::PrestigeHandler() {
  // A dropped chest takes its fairy off the list: walk a copy, last spawned first.
  const std::vector<FairyScript*> live = fairyScripts;
  fairyScripts.clear();
  for (auto it = live.rbegin(); it != live.rend(); ++it) {
    FairyScript* fairy = *it;
    if (fairy->fairyReward == FairyReward::MakeItRainFairy) {
      fairy->DropChestOnExpiry();
    } else {
      fairy->timeExpired = true;
    }
  }
}

void FairyController::DropCoins(const ZVDouble& amount, const platform::Vector3& at, int count,
                                int source) {
  // The depth of the given position is ignored: coins always drop at z = -16.
  if (CoinsQueue* coins = CoinsQueue::instance()) {
    coins->DropInGame(amount, {at.x, at.y, -16}, static_cast<CoinDropSource>(source), count, false);
  }
}

// Tries the kinds of reward in turn, and whatever cannot be paid as drawn ends in the coin drop at
// the bottom. A skill that is locked, a fat fairy without its reply and a reward of None all pay
// coins.
void FairyController::PayOnLanding(FairyScript& fairy) {
  const platform::Vector3 at = fairy.position;
  FairyReward reward = fairy.fairyReward;
  if (FairyRewards::IsVideoReward(reward)) {
    // Cleared as soon as the fairy lands, whatever becomes of its offer, so later rolls see no
    // video fairy in flight.
    isVideoFairySpawned = false;
    return OfferVideo(fairy);
  }
  if (FairyRewards::CastsActiveSkill(reward)) {
    const ActiveSkillID skill = SkillOfReward(reward);
    if (skill != ActiveSkillID::None) {
      // Narrows the reward to the skill actually cast, so that the bar and the icon show that one
      // and not the general ActiveSkill.
      fairy.fairyReward = RewardOfSkill(skill);
      if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
        skills->ActivateSkill(skill, true, true, -1);
      }
      ShowRewardBar(fairy.fairyReward, ZVDouble(0), skill);
      fairy.ShowSkillIcon(fairy.fairyReward);
      return;
    }
    // No skill could be cast. Changing the local reward lets it fall through the checks below to
    // the coins.
    reward = FairyReward::DropCoins;
  }
  if (FairyRewards::IsFatPerkReward(reward) && !fairy.fatFairyResponse.is_null()) {
    if (PerkModel* perks = PerkModel::instance()) perks->SyncAllPerkCredits(fairy.fatFairyResponse);
    ShowRewardBar(reward, ZVDouble(1), ActiveSkillID::None);
    fairy.ShowSkillIcon(reward);
    return;
  }
  if (reward == FairyReward::MakeItRainFairy) {
    PerkModel* perks = PerkModel::instance();
    if (perks == nullptr) return;
    const int count = std::max(1, ServerVarsModel::makeItRainFairyCount);
    // The clan gold is split by the same count that SpawnMakeItRainFairies uses: with 5 fairies
    // each pays a fifth.
    const ZVDouble share = perks->GetMakeItRainGold() / ZVDouble(count);
    ShowRewardBar(reward, share, ActiveSkillID::None);
    return DropCoins(share, at, 20, static_cast<int>(CoinDropSource::MakeItRainFairy));
  }
  // Written back so that the fairy's reward matches what is paid, whatever had been drawn.
  fairy.fairyReward = FairyReward::DropCoins;
  const ZVDouble coins = GetFairyGoldAmount(CurrentStage(), true, false);
  ShowRewardBar(FairyReward::DropCoins, coins, ActiveSkillID::None);
  DropCoins(coins, at, 10, static_cast<int>(CoinDropSource::Fairy));
}

void FairyController::OfferVideo(FairyScript& fairy) {
  const FairyReward reward = fairy.fairyReward;
  // Fixed once here and carried along, so the sum on the panel is the sum paid even if the stage
  // changes during the video.
  const ZVDouble gold = GetFairyAdsGoldAmount(false);
  auto state = std::make_shared<VideoOffer>();
  // The record moves from the fairy to the offer, so a fairy going back to the pool no longer
  // holds it.
  state->record = std::move(fairy.fairyDwEvent);
  fairy.fairyDwEvent.reset();
  // The ad events carry only a placement; OurRecord uses this pointer to find the record they
  // belong to.
  currentOffer_ = state;
  platform::Handle<FairyController> self(this);
  FairyOffer offer;
  offer.reward = reward;
  offer.gold = gold;
  offer.record = state->record;
  // The panel answers once: yes pays (after the video, or at once for a skipped placement).
  offer.yes = [self, reward, gold, state] {
    if (FairyController* fairies = self.Get()) {
      fairies->PayVideoReward(reward, gold, state);
    } else {
      // Even without a controller the record is still closed and sent.
      EndOffer(state);
    }
  };
  offer.no = [state] {
    if (state->record) state->record->SetAccept(false);
    EndOffer(state);
  };
  offer.madeCollectible = [self, state] {
    // Set before the video closes, this keeps the close event from counting as an early one.
    state->collectable = true;
    if (FairyController* fairies = self.Get()) ++fairies->videosWatched;
  };
  // Drops any item left from an earlier offer, so its name cannot end up on this record.
  equipmentOffer_.reset();
  if (reward == FairyReward::VideoAdsEquipment) {
    if (const EquipmentModel* equipment = EquipmentModel::instance()) {
      // The list is built on first need and then kept for later offers.
      if (allPotentialRewardEquipments.empty()) {
        allPotentialRewardEquipments =
            FairyEquipmentOffer::AllPotentialRewardEquipments(*equipment);
      }
      PlayerModel* player = PlayerModel::instance();
      equipmentOffer_ = FairyEquipmentOffer::GenerateFairyEquipment(
          *equipment, player ? player->GetSeasonalMaxStageReached() : 0,
          allPotentialRewardEquipments, [](int count) { return ZVTool::RandomIndex(count); });
      offer.equipment = equipmentOffer_;
    }
  }
  // Collected automatically, the offer takes no panel: a placement the player may skip pays at
  // once, any other lapses, as a panel's yes would wait for its video.
  const bool autoCollect = AutoCollectFairy();
  // With automatic collection the hook is not called and offer is not moved from.
  const bool panelOpened = !autoCollect && FairyScreenHooks::Get().openOfferPanel(std::move(offer));
  // An answer given while the panel was opening has already sent the record and emptied it, hence
  // the test after the call.
  if (state->record) {
    if (panelOpened) state->record->SetFairyPanelShown(true);
    state->record->SetRewardInfo(static_cast<int>(reward), OfferedEquipmentId(equipmentOffer_),
                                 TimedSkillAmount(reward));
  }
  if (panelOpened) return;
  // No panel is open from here on, so nobody will answer yes; a placement the player may skip is
  // paid directly.
  if (AdsHooks::Get().canSkipPlacement(AdsPlacement::Fairy)) {
    if (autoCollect && state->record) state->record->SetAccept(true);
    return PayVideoReward(reward, gold, state);
  }
  if (autoCollect) return EndOffer(state);
  // Without the panel the video shows at once.
  AdsHooks::Get().loadVideo(AdsPlacement::Fairy);
  TryShowOfferVideo(reward, gold, 0);
}

// Shows the video if one is ready, and otherwise calls itself again by timer with the attempt
// raised by one. Attempts 0 to 19 each wait; attempt 20 gives up and ends the offer.
void FairyController::TryShowOfferVideo(FairyReward reward, ZVDouble gold, int attempt) {
  AdsModel* ads = AdsModel::instance();
  if (ads == nullptr) return;
  if (!ads->IsVideoReady()) {
    // A video that does not load within the wait leaves the offer unpaid.
    if (attempt >= kVideoLoadAttempts) {
      platform::LogWarning(kLog, "fairy video did not load; the offer lapses");
      if (currentOffer_) EndOffer(currentOffer_);
      return;
    }
    // The serial number gives each wait its own timer name.
    Invoke("FairyVideoLoad" + std::to_string(offerSerial_++), kVideoLoadRetrySeconds,
           [this, reward, gold, attempt] { TryShowOfferVideo(reward, gold, attempt + 1); });
    return;
  }
  platform::Handle<FairyController> self(this);
  // Captured for the callback, so the answer settles this offer even if currentOffer_ has moved on
  // to another by then.
  std::shared_ptr<VideoOffer> state = currentOffer_;
  // `done` runs once: the reward is paid at most once per offer.
  ads->ShowVideo(AdsPlacement::Fairy, [self, reward, gold, state](bool watched) {
    FairyController* fairies = self.Get();
    // A video closed early or not displayed pays nothing, but its record is still counted and
    // sent.
    if (fairies == nullptr || !watched) {
      EndOffer(state);
      return;
    }
    ++fairies->videosWatched;
    state->collectable = true;
    fairies->PayVideoReward(reward, gold, state);
  });
}

// Pays an accepted offer. Most rewards are granted here and close the offer at the end. Diamonds
// and equipment depend on a server reply, so they clear paidHere and their reply handlers close
// the offer instead. A new reward has to follow one of the two ways, or its record is never sent.
void FairyController::PayVideoReward(FairyReward reward, const ZVDouble& gold,
                                      const std::shared_ptr<VideoOffer>& offer) {
  PlayerModel* player = PlayerModel::instance();
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  // A plain pointer that is good only until EndOffer lets go of the record.
  FairyShowDataWarehouseEvent* record = offer ? offer->record.get() : nullptr;
  AnalyticsController::LogFairyVideoAccepted(EnumName(reward));
  if (record) {
    record->SetAccept(true);
    record->SetRewardInfo(static_cast<int>(reward), OfferedEquipmentId(equipmentOffer_),
                          TimedSkillAmount(reward));
    record->SetAdSkipped(AdsHooks::Get().canSkipPlacement(AdsPlacement::Fairy));
  }
  // The rewards the server grants finish the offer with its reply.
  bool paidHere = true;
  switch (reward) {
    case FairyReward::VideoAdsActivateAllSkills:
      if (skills) {
        for (ActiveSkillID id : skills->CurrentActiveSkills()) {
          // GoldenMissile is left out of the round, and BurstDamage is cast after it whether or
          // not the list holds it.
          if (id != ActiveSkillID::GoldenMissile) skills->ActivateSkill(id, true, true, -1);
        }
        skills->ActivateSkill(ActiveSkillID::BurstDamage, true, true, -1);
      }
      ShowRewardBar(reward, ZVDouble(0), ActiveSkillID::None);
      break;
    case FairyReward::VideoAdsDiamonds: {
      paidHere = false;
      platform::Handle<FairyController> self(this);
      ServerAPI::CollectFairyDiamond(
          [self, gold, offer](const ServerResponse& reply) {
            FairyController* fairies = self.Get();
            if (fairies == nullptr) return EndOffer(offer);
            const int added = ZVTool::GetValueOrDefault<int>("diamonds_added", reply.data, 0);
            // A reply that succeeds but adds no diamonds counts as a refusal too.
            if (!reply.IsSuccess || added <= 0) {
              platform::LogWarning(kLog, "diamond fairy refused; its gold is offered instead");
              // The alert's OK and its close both pay the gold, once between them.
              auto paid = std::make_shared<bool>(false);
              // The alert receives two copies of this function. The flag is shared through a
              // pointer, because a bool captured by value would be separate in each copy and both
              // could pay.
              auto pay = [self, gold, paid](PanelScript*) {
                FairyController* owner = self.Get();
                if (*paid || owner == nullptr) return;
                *paid = true;
                owner->DropCoins(gold, {0, 1, 0}, 60, static_cast<int>(CoinDropSource::FairyAd));
                owner->ShowRewardBar(FairyReward::VideoAdsCoins, gold, ActiveSkillID::None);
              };
              PanelModel* panels = PanelModel::instance();
              if (!panels ||
                  !panels->CreateAlertPanel("Video Reward", "FAIRY_DIAMOND_FAILED", pay, pay)) {
                // If no alert can be shown, nobody will press its buttons, so the gold is paid at
                // once.
                pay(nullptr);
              }
              // The offer closes without waiting for the alert, and its record is not marked as
              // received.
              return EndOffer(offer);
            }
            // Runs before the record is updated, so the count written to the record already
            // includes this fairy.
            fairies->CollectDiamondFairy(
                added, ZVTool::GetValueOrDefault<int>("accomplished", reply.data, 0));
            fairies->counters.SetDiamondIndex(
                ZVTool::GetValueOrDefault<int>("diamond_fairy_reward_index", reply.data, 0),
                static_cast<int>(fairies->tables.DiamondBonus().size()));
            if (offer && offer->record) {
              offer->record->SetRewardReceived(true);
              offer->record->UpdateDiamondFairyInfo(fairies->counters.Diamonds(), false);
            }
            EndOffer(offer);
          },
          this);
      break;
    }
    case FairyReward::VideoAdsManaRefill:
      if (player) {
        // Adds a share of the mana cap: 0.5 of a cap of 200 gives 100. The bar below shows the
        // same share as 50.
        player->mana().AddManaStrips(ServerVarsModel::fairyManaPotionPercent *
                                     player->mana().currentManaCap);
      }
      ShowRewardBar(reward, ZVDouble(ServerVarsModel::fairyManaPotionPercent * 100.0),
                    ActiveSkillID::None);
      break;
    case FairyReward::VideoAdsReduceGoldCosts:
      if (skills) skills->ActivateSkill(ActiveSkillID::GoldCostReduction, true, true, -1);
      ShowRewardBar(reward, ZVDouble(0), ActiveSkillID::None);
      break;
    case FairyReward::VideoAdsAllGold:
      if (skills) skills->ActivateSkill(ActiveSkillID::AllGoldFairy, true, true, -1);
      ShowRewardBar(reward, ZVDouble(0), ActiveSkillID::None);
      break;
    case FairyReward::VideoAdsAllDamage:
      if (skills) skills->ActivateSkill(ActiveSkillID::AllDamageFairy, true, true, -1);
      ShowRewardBar(reward, ZVDouble(0), ActiveSkillID::None);
      break;
    case FairyReward::VideoAdsEquipment:
      paidHere = false;
      CollectEquipmentFairy(offer);
      break;
    case FairyReward::VideoAdsCoins:
    // Any reward without a case of its own pays the video gold, so an accepted offer is never
    // empty.
    default:
      DropCoins(gold, {0, 1, 0}, 60, static_cast<int>(CoinDropSource::FairyAd));
      ShowRewardBar(FairyReward::VideoAdsCoins, gold, ActiveSkillID::None);
      break;
  }
  if (!paidHere) return;
  // Has to come before EndOffer, which counts the reward from the record and then releases it.
  if (record) record->SetRewardReceived(true);
  EndOffer(offer);
}

// Asks the server for the item chosen in OfferVideo. Each way out closes the offer exactly once:
// through notReceived on failure, or at the end of the reply once the reward has been processed.
void FairyController::CollectEquipmentFairy(const std::shared_ptr<VideoOffer>& videoOffer) {
  // A reward that does not arrive is marked on the offer's record before it goes.
  auto notReceived = [videoOffer] {
    if (videoOffer && videoOffer->record) {
      videoOffer->record->SetRewardReceived(false);
      videoOffer->record->AddVideoError("Failed to collect fairy equipment reward");
    }
    EndOffer(videoOffer);
  };
  // Taken out of the member before the request goes, so the same item cannot be collected a second
  // time.
  std::optional<EquipmentFairyData> offer = std::move(equipmentOffer_);
  equipmentOffer_.reset();
  if (!offer || offer->rewardedEquipment.ID == EquipmentID::None) {
    platform::LogWarning(kLog, "equipment fairy: no item was offered");
    return notReceived();
  }
  const std::string worn =
      offer->currentEquipment ? std::string(EnumName(offer->currentEquipment->ID)) : "None";
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<FairyController> self(this);
  ServerAPI::CollectFairyEquipment(
      std::string(EnumName(offer->rewardedEquipment.ID)),
      static_cast<int>(offer->rewardedEquipment.Level), offer->maxStageReached, worn,
      [self, blocker, videoOffer, notReceived](const ServerResponse& reply) {
        // Removed before any check, so the screen is unblocked on every reply, even when the
        // controller is gone.
        ScreenBlocker::Remove(blocker);
        FairyController* fairies = self.Get();
        if (fairies == nullptr) return notReceived();
        if (!reply.IsSuccess) {
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateAlertPanel("ERROR", "ERROR_GENERIC");
          }
          return notReceived();
        }
        if (PlayerModel* player = PlayerModel::instance()) {
          player->wallet().SyncDiamondsToServer(reply, false, false);
        }
        const int cap = ZVTool::GetValueOrDefault<int>(
            "max_farmable_fairy_equipment_per_day", reply.data,
            static_cast<int>(ServerVarsModel::fairyRareEquipmentMaxDailyCount));
        const int left =
            ZVTool::GetValueOrDefault<int>("fairy_equipment_left_to_farm", reply.data, 0);
        // The server sends what is left, the counter keeps what was used: a cap of 3 with 1 left
        // gives 2. A reply without the left field reads as 0 left and so counts the day as used
        // up.
        fairies->counters.SetEquipment(cap - left, fairies->Caps());
        // Tested after the counter is set, so the day's count follows the server even when the
        // reply brings no reward.
        if (!reply.data.contains("reward")) {
          if (PanelModel* panels = PanelModel::instance()) {
            panels->CreateAlertPanel("ERROR", "ERROR_GENERIC");
          }
          return notReceived();
        }
        RewardModel::ProcessRewards(reply, "Unknown", "", "", "reward", true, {});
        if (videoOffer && videoOffer->record) videoOffer->record->SetRewardReceived(true);
        EndOffer(videoOffer);
      },
      this);
}

void FairyController::CreateFairyShowEvent(FairyScript& fairy) {
  DataWarehouseModel* warehouse = DataWarehouseModel::instance();
  if (warehouse == nullptr) return;
  // Sends a record the fairy may still hold before a new one takes its place.
  SendFairyEvent(fairy.fairyDwEvent);
  auto record = warehouse->CreateFairyShowDataWarehouseEvent("video");
  // No item name yet: the equipment is chosen only when the offer is made, and OfferVideo fills it
  // in then.
  record->SetRewardInfo(static_cast<int>(fairy.fairyReward), std::nullopt,
                        TimedSkillAmount(fairy.fairyReward));
  record->UpdateDiamondFairyInfo(counters.Diamonds(), false);
  record->SetNNTestGroup(neuralNet.NNGroup);
  record->SetNNGeneratedReward(fairy.neuralNetGeneratedReward);
  record->SetNNActionType(fairy.neuralNetActionType);
  std::vector<std::pair<int, int>> shown, accepted;
  for (const auto& [reward, count] : counters.ShownRewards()) {
    shown.emplace_back(static_cast<int>(reward), count);
  }
  for (const auto& [reward, count] : counters.AcceptedRewards()) {
    accepted.emplace_back(static_cast<int>(reward), count);
  }
  record->SetShownAndAcceptedRewardsDict(shown, accepted);
  // The chooser's processed inputs are copied by name, so the record keeps the values of this
  // moment.
  record->NNInputDictSnapShot.clear();
  for (const auto& [name, value] : NeuralNetModel::GetProcessedInputSnapShot(NetFacts())) {
    record->NNInputDictSnapShot[name] = value;
  }
  fairy.fairyDwEvent = std::move(record);
}

// Takes the caller's pointer by reference and empties it before sending, so a second call with the
// same pointer returns at the first line. Without a warehouse the record is dropped.
void FairyController::SendFairyEvent(std::shared_ptr<FairyShowDataWarehouseEvent>& record) {
  if (!record) return;
  std::shared_ptr<FairyShowDataWarehouseEvent> sending = std::move(record);
  record.reset();
  if (DataWarehouseModel* warehouse = DataWarehouseModel::instance()) {
    warehouse->FlushFairyShowEvent(sending);
  }
}

void FairyController::EndOffer(const std::shared_ptr<VideoOffer>& offer) {
  // The first call empties the offer's record, so ending an offer twice counts and sends nothing
  // more.
  if (!offer || !offer->record) return;
  const FairyShowDataWarehouseEvent& record = *offer->record;
  // Offers can end after the controller is gone. The counters are then skipped, but the record is
  // still sent. They have to be updated before SendFairyEvent, which gives the record up.
  if (FairyController* fairies = instance()) {
    fairies->counters.UpdateTrackedInfo(
        {static_cast<FairyReward>(record.FairyRewardType), record.FairyPanelShown,
         record.RewardReceived, record.FairyPanelUsedCloseButton, record.AdValDouble,
         record.VideoShownTimestamp.has_value()});
  }
  SendFairyEvent(offer->record);
}

// Gives the open offer's record, or null. currentOffer_ stays set after an offer ends, so it is
// the emptied record that tells late ad events there is nothing left to write to.
FairyShowDataWarehouseEvent* FairyController::OurRecord(AdsPlacement placement) const {
  if (placement != AdsPlacement::Fairy || !currentOffer_) return nullptr;
  return currentOffer_->record.get();
}

void FairyController::ConnectAdEvents() {
  AdsModel* ads = AdsModel::instance();
  // With no ad owner at Start nothing is connected, and the records then go without their video
  // details.
  if (ads == nullptr) return;
  connections_.push_back(ads->ShowRewardedVideoDelegate.Connect([this](AdsPlacement placement) {
    if (FairyShowDataWarehouseEvent* record = OurRecord(placement)) record->SetVideoShownTimestamp();
  }));
  connections_.push_back(ads->VideoFailedToLoadDelegate.Connect(
      [this](AdsPlacement placement, const std::string& error) {
        if (placement != AdsPlacement::Fairy) return;
        if (FairyShowDataWarehouseEvent* record = OurRecord(placement)) {
          record->AddVideoError(error);
          return;
        }
        // With no offer open the failure is on every video fairy still flying with a record.
        for (FairyScript* fairy : fairyScripts) {
          if (fairy->fairyDwEvent) fairy->fairyDwEvent->AddVideoError(error);
        }
      }));
  connections_.push_back(ads->VideoRewardReceivedDelegate.Connect([this](AdsPlacement placement) {
    if (FairyShowDataWarehouseEvent* record = OurRecord(placement)) {
      record->SetVideoCompletedTimestamp();
    }
  }));
  connections_.push_back(ads->VideoPaidDelegate.Connect(
      [this](AdsPlacement placement, const platform::AdInfo& info) {
        if (FairyShowDataWarehouseEvent* record = OurRecord(placement)) {
          record->SetPaidImpressionInfo(info.revenuePrecision, info.revenue, info.networkName,
                                        info.placement);
        }
      }));
  connections_.push_back(ads->VideoClosedDelegate.Connect([this](AdsPlacement placement) {
    FairyShowDataWarehouseEvent* record = OurRecord(placement);
    // A close counts as early only if the offer has not been made collectible by then, so the
    // reward has to be reported before the close.
    if (record && !currentOffer_->collectable) record->IncrementAdEarlyClose();
  }));
}

void FairyController::ShowRewardBar(FairyReward reward, const ZVDouble& amount,
                                    ActiveSkillID skill) {
  FairyScreenHooks::Get().showRewardBar(reward, amount, skill);
}

void FairyController::CollectDiamondFairy(int diamonds, int collectedAmount) {
  if (PlayerModel* player = PlayerModel::instance()) {
    player->wallet().AddDiamondsWithAnimation(diamonds, DiamondTransactionType::Fairy);
  }
  diamondsFromFairies += diamonds;
  ShowRewardBar(FairyReward::VideoAdsDiamonds, ZVDouble(diamonds), ActiveSkillID::None);
  AnalyticsController::LogResourceSource("Diamonds", ZVDouble(diamonds), "Fairy", "Video");
  // The server's count for the day replaces the local one instead of being added to it, and a
  // negative value is raised to 0.
  counters.SetDiamonds(std::max(collectedAmount, 0), Caps(), false);
  DiamondFairyCollectedDelegate.Invoke();
}
