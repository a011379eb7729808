#include "player/model/PlayerModel.h"

#include "player/model/PlayerModel.h"

#include <algorithm>
#include <cstdio>

#include "data/InfoDocs.h"
#include "data/SaveModel.h"
#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/PlayerProfileSources.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerGameState.h"
#include "server/ServerLoadState.h"
#include "server/ServerRequestIdentity.h"
#include "server/ServerVarsModel.h"
#include "ui/CurrencyHooks.h"
#include "ui/HudHooks.h"
#include "ui/OptionsController.h"
#include "ui/OptionsHooks.h"

// Subscribes to the bonus engine in its Awake and posts derived bonuses into it, so after the
// engine and its derived models.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("BonusModel", "IntersectionalBonusModel",
                                          "StatsTrackedBonusModel"),
                        PlayerModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, PlayerModel);
SKYREND_SERVER_SAVE_PARTICIPANT(PlayerModel);

namespace {

constexpr const char* kLog = "PlayerModel";
constexpr const char* kTapDpsSampler = "SampleTapDPS";
constexpr const char* kManaTimer = "RunManaTimer";

bool Contains(const BonusType* begin, const BonusType* end, BonusType type) {
  return std::find(begin, end, type) != end;
}

constexpr BonusType kDamageOrCost[] = {
    BonusType::AllDamage,         BonusType::UnskilledDamage,
    BonusType::TapDamage,         BonusType::KnightBonusBoost,
    BonusType::ZezadEvudizDamage, BonusType::SwordAttackDamage,
    BonusType::TapDamageFromHelpers, BonusType::TapDamageFromHelpersMult,
    BonusType::AllActiveSkillAmount, BonusType::LegacyPetDamageEffect,
    BonusType::ExoticPetDamageEffect, BonusType::AllUpgradeCost,
    BonusType::AllUpgradeCostFairy};
constexpr BonusType kCrit[] = {BonusType::CritDamage, BonusType::CritChance,
                               BonusType::CritBoostSkillCritDamage};
constexpr BonusType kManaCap[] = {BonusType::ManaPoolCap, BonusType::ManaPoolCapPercent};
constexpr BonusType kManaRegen[] = {BonusType::ManaRegen, BonusType::AllManaGained,
                                    BonusType::ManaRegenMult};

// "major.minor[.build[.revision]]"; false for anything else.
bool ParseVersion(const std::string& text, int& major, int& minor) {
  int parts[4] = {0, 0, 0, 0};
  size_t start = 0;
  int count = 0;
  bool ended = false;
  while (count < 4 && !ended) {
    size_t dot = text.find('.', start);
    std::string field = text.substr(start, dot == std::string::npos ? std::string::npos
                                                                    : dot - start);
    if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos ||
        field.size() > 9) {
      return false;
    }
    parts[count++] = std::stoi(field);
    ended = dot == std::string::npos;
    start = dot + 1;
  }
  if (count < 2 || !ended) return false;
  major = parts[0];
  minor = parts[1];
  return true;
}

}  // namespace

PlayerModel::PlayerModel() {
  lastTapDamageAccumulatedUpdateTime = ZVTime::currentTimeUTC();
  FillHookSlots();
  ParsePlayerLayout();
}

PlayerModel::~PlayerModel() = default;

void PlayerModel::FillHookSlots() {
  auto self = [] { return instance(); };
  hookFills_.push_back(FillSlot(&HudHooks::gold, [self] {
    PlayerModel* p = self();
    return p ? p->gold : ZVDouble(0);
  }));
  hookFills_.push_back(FillSlot(
      &HudHooks::connectGoldChanged, [self](std::function<void(const ZVDouble&)> handler) {
        PlayerModel* p = self();
        if (!p) return platform::Connection{};
        return p->GoldChangedDelegate.Connect(
            [handler = std::move(handler)](ZVDouble value) { handler(value); });
      }));
  hookFills_.push_back(FillSlot(&HudHooks::hasRatedGame, [self] {
    PlayerModel* p = self();
    return p && p->hasRatedGame;
  }));
  hookFills_.push_back(FillSlot(&HudHooks::removeRateGameStagesUpTo, [self](int stage) {
    PlayerModel* p = self();
    if (!p) return 0;
    auto& stages = p->RateGameStages;
    size_t before = stages.size();
    stages.erase(std::remove_if(stages.begin(), stages.end(), [stage](int s) { return s <= stage; }),
                 stages.end());
    return static_cast<int>(before - stages.size());
  }));
  // The stage-transition option can change only once a prestige has unlocked background locking.
  hookFills_.push_back(FillSlot(&OptionsHooks::hasUnlockedBackgroundLocking, [self] {
    PlayerModel* p = self();
    return p && p->hasUnlockedBackgroundLocking;
  }));
  hookFills_.push_back(FillSlot(&CurrencyHooks::diamonds, [self] {
    PlayerModel* p = self();
    return p ? p->Diamonds() : 0;
  }));
  hookFills_.push_back(FillSlot(&CurrencyHooks::challengeCurrency, [self] {
    PlayerModel* p = self();
    return p ? p->ChallengeCurrency : 0;
  }));
  hookFills_.push_back(FillSlot(&CurrencyHooks::seasonalRelics, [self] {
    PlayerModel* p = self();
    return p ? p->seasonalRelics() : ZVDouble();
  }));
  hookFills_.push_back(
      FillSlot(&CurrencyHooks::connectDiamondsChanged, [self](std::function<void(int)> handler) {
        PlayerModel* p = self();
        return p ? p->DiamondChangedDelegate.Connect(std::move(handler)) : platform::Connection{};
      }));
  hookFills_.push_back(FillSlot(&CurrencyHooks::connectChallengeCurrencyChanged,
                                [self](std::function<void(int, int)> handler) {
                                  PlayerModel* p = self();
                                  return p ? p->ChallengeCurrencyChangedDelegate.Connect(
                                                 std::move(handler))
                                           : platform::Connection{};
                                }));
  hookFills_.push_back(FillSlot(
      &CurrencyHooks::connectSeasonalRelicsChanged,
      [self](std::function<void(const ZVDouble&)> handler) {
        PlayerModel* p = self();
        if (!p) return platform::Connection{};
        return p->SeasonalRelicChangedDelegate.Connect(
            [handler = std::move(handler)](ZVDouble value) { handler(value); });
      }));
  // Requests carry the local diamond counters.
  hookFills_.push_back(FillSlot(&ServerGameState::diamondReceivedLocal, [self] {
    PlayerModel* p = self();
    return p ? p->diamondReceivedLocal : 0;
  }));
  hookFills_.push_back(FillSlot(&ServerGameState::diamondReceivedAchievement, [self] {
    PlayerModel* p = self();
    return p ? p->diamondReceivedAchievement : 0;
  }));
  hookFills_.push_back(FillSlot(&ServerGameState::diamondSpentLocal, [self] {
    PlayerModel* p = self();
    return p ? p->diamondSpentLocal : 0;
  }));
  hookFills_.push_back(FillSlot(&GameFacts::maxStageReached, [self] {
    PlayerModel* p = self();
    return p ? p->GetMaxStageReached() : 0;
  }));
  hookFills_.push_back(FillSlot(&GameFacts::seasonalMaxStageReached, [self] {
    PlayerModel* p = self();
    return p ? p->GetSeasonalMaxStageReached() : 0;
  }));
  // The profile record's counters and the support export's crafting power.
  hookFills_.push_back(FillSlot(&PlayerProfileSources::gorakPoints, [self] {
    PlayerModel* p = self();
    return p ? static_cast<double>(p->gorakPoints) : 0.0;
  }));
  hookFills_.push_back(FillSlot(&PlayerProfileSources::highestSeasonalStage, [self] {
    PlayerModel* p = self();
    return p ? p->highestSeasonalStage : -1;
  }));
  hookFills_.push_back(FillSlot(&PlayerProfileSources::craftingPower, [self](int shardsSpent) {
    PlayerModel* p = self();
    return p ? p->GetCraftingPower(shardsSpent) : 0;
  }));
}

bool PlayerModel::IsGameLoaded() {
  return ServerLoadState::Get().isGameLoaded();
}

void PlayerModel::Awake() {
  connections_.push_back(
      ServerLoadState::Get().connectGameLoaded([this] { GameLoadedHandler(); }));
  PlayerHooks& hooks = PlayerHooks::Get();
  connections_.push_back(
      LoadChain::GameResumed().Connect([this](float t) { GameResumeHandler(t); }));
  // The bonus totals are read once the tournament's bonuses are in as well.
  connections_.push_back(
      LoadChain::Join(LoadStep::TournamentBonusLoaded, [this] { BonusModelLoadedHandler(); }));
  if (BonusModel* bonuses = BonusModel::instance()) {
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, ZVDouble amount) { BonusUpdatedHandler(type, amount); }));
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, ZVDouble amount) { BonusChangedHandler(type, amount); }));
  }
  if (OptionsController* options = OptionsController::instance()) {
    connections_.push_back(
        options->UpgradeAmountChangedDelegate.Connect([this] { RefreshUpgradeUIAmounts(); }));
  }
  connections_.push_back(hooks.connectSkillLevelChanged(
      [this](int skillId, int newLevel) { SkillLevelChangedHandler(skillId, newLevel); }));
  connections_.push_back(hooks.connectCritOrTapBoostChanged([this] {
    RefreshCriticalValues(true);
    RefreshCurrentDamage(true);
  }));
  connections_.push_back(GameEvents::Prestige().Connect([this] { PrestigeHandler(); }));
  connections_.push_back(GameEvents::HelperDPSChanged().Connect([this] { RefreshCurrentDamage(true); }));
  connections_.push_back(
      hooks.connectCTParticipationChanged([this] { RefreshDamageBonusPerCTParticipation(); }));
  connections_.push_back(
      SkillPointChangedDelegate.Connect([this](int, int, bool) { RefreshSkillPointBonuses(); }));
  connections_.push_back(
      hooks.connectMainSkillTreeSynced([this] { RefreshSkillTreePointBonuses(); }));
  improvementBonus = 1;
  critDamage = ZVDouble(1);
  InvokeRepeating(kTapDpsSampler, 0.0f, 1.0f, [this] { SampleTapDPS(ZVTime::currentTimeUTC()); });
  ReadImprovementTable();
}

void PlayerModel::OnDestroy() {
  connections_.clear();
  CancelInvoke();
}

void PlayerModel::Update() {
  RunDeferredRefresh(platform::Time::deltaTime());
}

void PlayerModel::RunDeferredRefresh(float deltaTime) {
  slowUpdateTimer -= deltaTime;
  if (slowUpdateTimer < 0) {
    slowUpdateTimer += 0.5f;
    // A long frame must not leave the timer owing several ticks.
    if (slowUpdateTimer < 0) slowUpdateTimer = 0.5f;
    if (needSlowRefreshGoldChanged) {
      needSlowRefreshGoldChanged = false;
      needRefreshGoldChanged = true;
    }
  }
  if (needRefreshCurrentDamage) {
    needRefreshCurrentDamage = false;
    RefreshCurrentDamage(true);
    RefreshUpgradeUIAmounts();
    ZezadEvudizUpgradeAmountDelegate.Invoke();
  }
  if (needRefreshGoldChanged) {
    needRefreshGoldChanged = false;
    RefreshUpgradeUIAmounts([this] {
      if (IsGameLoaded()) GoldChangedDelegate.Invoke(gold);
    });
  }
  if (needRefreshCriticalValues) {
    needRefreshCriticalValues = false;
    RefreshCriticalValues(true);
  }
  if (needRefreshManaCap) {
    needRefreshManaCap = false;
    RefreshManaCap();
  }
  if (needRefreshManaRegen) {
    needRefreshManaRegen = false;
    RefreshManaRegen();
  }
}

bool PlayerModel::IsModelUpdating() const {
  return needRefreshCurrentDamage || needRefreshGoldChanged || needRefreshCriticalValues ||
         needRefreshManaCap || needRefreshManaRegen;
}

void PlayerModel::BonusUpdatedHandler(BonusType type, const ZVDouble&) {
  if (Contains(std::begin(kDamageOrCost), std::end(kDamageOrCost), type)) {
    needRefreshCurrentDamage = true;
  } else if (Contains(std::begin(kCrit), std::end(kCrit), type)) {
    needRefreshCriticalValues = true;
  } else if (Contains(std::begin(kManaCap), std::end(kManaCap), type)) {
    needRefreshManaCap = true;
  } else if (Contains(std::begin(kManaRegen), std::end(kManaRegen), type)) {
    needRefreshManaRegen = true;
  }
}

// Stages.

int PlayerModel::GetMaxStageReached() const {
  double progress = GameFacts::Get().achievementProgress("ReachStage");
  int achieved = progress < 0 ? 1 : static_cast<int>(std::min(progress, 2147483647.0));
  return std::max(achieved, GetMaxServerStageReached());
}

int PlayerModel::GetMaxServerStageReached() const {
  return std::max(GameFacts::Get().currentStage(), PlayerHooks::Get().maxPrestigeStageServer());
}

int PlayerModel::GetSeasonalMaxStageReached() const {
  PlayerHooks& hooks = PlayerHooks::Get();
  const int join = ServerVarsModel::endgameSeasonJoinStage;
  if (hooks.activeSeasonId() == -1) {
    if (ZVConst::IsInChallengeMode()) return GetMaxStageReached();
    return std::min(GetMaxStageReached(), join);
  }
  return std::max(hooks.seasonMaxStageReached(), join);
}

int PlayerModel::GetLifetimeMaxStageReached() const {
  return std::max({highestSeasonalStage, GetSeasonalMaxStageReached(), GetMaxStageReached()});
}

bool PlayerModel::HasRatedCurrentGameVersion() const {
  if (RatedGameVersion.empty()) return false;
  int ratedMajor = 0, ratedMinor = 0, runningMajor = 0, runningMinor = 0;
  const std::string running = ServerRequestIdentity::Get().appVersion();
  if (!ParseVersion(RatedGameVersion, ratedMajor, ratedMinor) ||
      !ParseVersion(running, runningMajor, runningMinor)) {
    platform::LogError(kLog, "Version numbers may be incorrectly formatted.\n'" +
                                 RatedGameVersion + "' / '" + running + "'");
    return false;
  }
  if (ratedMajor != runningMajor) return ratedMajor > runningMajor;
  return ratedMinor >= runningMinor;
}

std::string PlayerModel::ToString() const {
  char bonus[32];
  std::snprintf(bonus, sizeof bonus, "%g", improvementBonus);
  return "Player L:" + std::to_string(level) + ", currentDamage:" + currentDamage.ToString() +
         ", Imp:" + std::to_string(improvementIndex) + "/" + bonus;
}

// Save file.

void PlayerModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  w.Set("gold", gold.ToString());
  w.Set("relicsSpentServer", relicsSpentServer);
  w.Set("relicsReceivedServer", relicsReceivedServer);
  w.Set("relicsServer", relicsServer);
  w.Set("seasonalRelicsSpentServer", seasonalRelicsSpentServer);
  w.Set("seasonalRelicsReceivedServer", seasonalRelicsReceivedServer);
  w.Set("seasonalRelicsServer", seasonalRelicsServer);
  w.Set("level", level);
  w.Set("baseDamage", baseDamage.ToString());
  w.Set("currentMana", currentMana);
  w.Set("shardsSpentServer", shardsSpentServer);
  w.Set("shardsReceivedServer", shardsReceivedServer);
  w.Set("dsLo", diamondSpentLocal);
  w.Set("dsSe", diamondSpentServer);
  w.Set("drLo", diamondReceivedLocal);
  w.Set("drAc", diamondReceivedAchievement);
  w.Set("drFa", diamondReceivedFairy);
  w.Set("drSe", diamondReceivedServer);
  w.Set("skillPointsReceivedServer", skillPointsReceivedServer);
  w.Set("skillPointsSpentServer", skillPointsSpentServer);
  w.Set("lastSkillPointsCollectedStage", lastSkillPointsCollectedStage);
  w.Set("skillTreeResetTokens", skillTreeResetTokens);
  w.Set("dpsLostToPrestige", dpsLostToPrestige.ToString());
  w.Set("goldLostToPrestige", goldLostToPrestige.ToString());
  w.Set("goldSincePrestige", goldSincePrestige.ToString());
  w.Set("gorakPoints", gorakPoints);
  w.Set("hasRatedGame", hasRatedGame);
  w.Set("ratedGameVersion", RatedGameVersion);
  w.Set("hasUnlockedBackgroundLocking", hasUnlockedBackgroundLocking);
  w.Set("reportedPlayers", reportedPlayers);
  w.Set("holidayBundleEmail", holidayBundleEmail);
  w.Set("shopDialogueCurrentIndex", shopDialogueCurrentIndex);
  w.Set("lastViewedDialogue", lastViewedDialogue);
  w.Set("chestTokensSpentServer", chestTokensSpentServer);
  w.Set("chestTokensReceivedServer", chestTokensReceivedServer);
  w.Set("wildcardCurrencySpentServer", wildcardCurrencySpentServer);
  w.Set("wildcardCurrencyReceivedServer", wildcardCurrencyReceivedServer);
  w.Set("current_currency", ChallengeCurrency);
  w.Set("challenge_points", ChallengePoints);
  w.Set("gorakResearchPointsReceivedServer", gorakResearchPointsReceivedServer);
  w.Set("gorakResearchPointsSpentServer", gorakResearchPointsSpentServer);
  w.Set("raidCardResearchPointsSpentServer", raidCardResearchPointsSpentServer);
}

void PlayerModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  improvementBonus = 1;
  auto readZV = [&r](const char* key, const ZVDouble& fallback) {
    return r.GetValueOrDefault<ZVDouble>(key, fallback);
  };
  gold = readZV("gold", ZVDouble(0));
  relicsSpentServer = readZV("relicsSpentServer", ZVDouble(0));
  relicsReceivedServer = readZV("relicsReceivedServer", ZVDouble(0));
  relicsServer = readZV("relicsServer", ZVDouble(0));
  seasonalRelicsSpentServer = readZV("seasonalRelicsSpentServer", ZVDouble(0));
  seasonalRelicsReceivedServer = readZV("seasonalRelicsReceivedServer", ZVDouble(0));
  seasonalRelicsServer = readZV("seasonalRelicsServer", ZVDouble(0));
  shardsSpentServer = r.GetValueOrDefault<int>("shardsSpentServer", 0);
  shardsReceivedServer = r.GetValueOrDefault<int>("shardsReceivedServer", 0);
  baseDamage = readZV("baseDamage", ZVDouble(1));
  int savedLevel = r.GetValueOrDefault<int>("level", 1);
  if (savedLevel < 1) {
    platform::LogError(kLog, "saved level " + std::to_string(savedLevel) + " read as 1");
    savedLevel = 1;
  }
  level = savedLevel;
  improvementIndex = 0;
  UpgradeToLevel(savedLevel);
  currentMana = r.GetValueOrDefault<float>("currentMana", 0.0f);
  lastSkillPointsCollectedStage = r.GetValueOrDefault<int>("lastSkillPointsCollectedStage", 0);

  // Local and achievement diamonds belong to the main account: in a challenge tournament they
  // come from the regular file when it exists.
  const bool challenge = ZVConst::IsInChallengeMode();
  std::optional<SaveDict<ISavableGlobal>> other =
      SaveModel::GetSavableGlobalDict("PlayerModel", !challenge);
  const SaveDict<ISavableGlobal>& localSource = challenge && other ? *other : r;
  diamondSpentLocal = localSource.GetValueOrDefault<int>("dsLo", 0);
  diamondSpentServer = r.GetValueOrDefault<int>("dsSe", 0);
  diamondReceivedLocal = localSource.GetValueOrDefault<int>("drLo", 0);
  diamondReceivedAchievement = localSource.GetValueOrDefault<int>("drAc", 0);
  diamondReceivedFairy = r.GetValueOrDefault<int>("drFa", 0);
  diamondReceivedServer = r.GetValueOrDefault<int>("drSe", 0);

  skillPointsReceivedServer = r.GetValueOrDefault<int>("skillPointsReceivedServer", 0);
  skillPointsSpentServer = r.GetValueOrDefault<int>("skillPointsSpentServer", 0);
  skillTreeResetTokens = r.GetValueOrDefault<int>("skillTreeResetTokens", 0);
  dpsLostToPrestige = readZV("dpsLostToPrestige", ZVDouble(0));
  goldLostToPrestige = readZV("goldLostToPrestige", ZVDouble(0));
  goldSincePrestige = readZV("goldSincePrestige", ZVDouble(0));
  gorakResearchPointsReceivedServer =
      r.GetValueOrDefault<int>("gorakResearchPointsReceivedServer", 0);
  gorakResearchPointsSpentServer = r.GetValueOrDefault<int>("gorakResearchPointsSpentServer", 0);
  raidCardResearchPointsSpentServer =
      r.GetValueOrDefault<int>("raidCardResearchPointsSpentServer", 0);
  gorakPoints = r.GetValueOrDefault<int>("gorakPoints", 0);
  hasRatedGame = r.GetValueOrDefault<bool>("hasRatedGame", hasRatedGame);
  RatedGameVersion = r.GetValueOrDefault<std::string>("ratedGameVersion", RatedGameVersion);
  hasUnlockedBackgroundLocking =
      r.GetValueOrDefault<bool>("hasUnlockedBackgroundLocking", hasUnlockedBackgroundLocking);
  const bool hasList = r.ContainsKey("reportedPlayers");
  reportedPlayers = r.GetValueOrDefault<std::vector<std::string>>("reportedPlayers",
                                                                  reportedPlayers);
  if (other && hasList) {
    for (const std::string& id : other->GetValueOrEmpty<std::vector<std::string>>("reportedPlayers")) {
      if (std::find(reportedPlayers.begin(), reportedPlayers.end(), id) == reportedPlayers.end()) {
        reportedPlayers.push_back(id);
      }
    }
  }
  holidayBundleEmail = r.GetValueOrDefault<std::string>("holidayBundleEmail", holidayBundleEmail);
  shopDialogueCurrentIndex = r.GetValueOrDefault<int>("shopDialogueCurrentIndex", 0);
  lastViewedDialogue = r.GetValueOrDefault<DateTime>("lastViewedDialogue", DateTime::Now());
  chestTokensSpentServer = r.GetValueOrDefault<int>("chestTokensSpentServer", 0);
  chestTokensReceivedServer = r.GetValueOrDefault<int>("chestTokensReceivedServer", 0);
  wildcardCurrencySpentServer = r.GetValueOrDefault<int>("wildcardCurrencySpentServer", 0);
  wildcardCurrencyReceivedServer = r.GetValueOrDefault<int>("wildcardCurrencyReceivedServer", 0);
  ChallengeCurrency = r.GetValueOrDefault<int>("current_currency", ChallengeCurrency);
  ChallengePoints = r.GetValueOrDefault<int>("challenge_points", ChallengePoints);
}

// Server exchange.

void PlayerModel::SyncToServer(const platform::Json& data) {
  SyncRelics(&data, true);
  SyncSeasonalRelics(&data, GameFacts::Get().isPlayerSeasonActive());
  LoadFromServer(data);
  PlayerSyncedToServerDelegate.Invoke();
}

void PlayerModel::SaveToServer(platform::Json& dict) {
  dict["lastViewedDialogue"] = platform::Json(lastViewedDialogue);
  dict["dpsLostToPrestige"] = dpsLostToPrestige.ToString();
  dict["goldLostToPrestige"] = goldLostToPrestige.ToString();
  dict["hasRatedGame"] = hasRatedGame;
  dict["ratedGameVersion"] = RatedGameVersion;
}

void PlayerModel::LoadFromServer(const platform::Json& d) {
  using ZVTool::GetValueOrDefault;
  SyncDiamondsToServer(&d);
  lastSkillPointsCollectedStage =
      GetValueOrDefault<int>("max_skill_point_stage", d, lastSkillPointsCollectedStage);
  lastViewedDialogue = GetValueOrDefault<DateTime>("lastViewedDialogue", d, lastViewedDialogue);
  dpsLostToPrestige = GetValueOrDefault<ZVDouble>("dpsLostToPrestige", d, dpsLostToPrestige);
  goldLostToPrestige = GetValueOrDefault<ZVDouble>("goldLostToPrestige", d, goldLostToPrestige);
  gorakPoints = GetValueOrDefault<int>("gorak_points", d, gorakPoints);
  relicsReceivedServer =
      GetValueOrDefault<ZVDouble>("relics_received_server", d, relicsReceivedServer);
  relicsSpentServer = GetValueOrDefault<ZVDouble>("relics_spent", d, relicsSpentServer);
  seasonalRelicsReceivedServer =
      GetValueOrDefault<ZVDouble>("seasonal_relics_received", d, seasonalRelicsReceivedServer);
  seasonalRelicsSpentServer =
      GetValueOrDefault<ZVDouble>("seasonal_relics_spent", d, seasonalRelicsSpentServer);
  shardsReceivedServer = GetValueOrDefault<int>("equipment_shards_received", d, shardsReceivedServer);
  shardsSpentServer = GetValueOrDefault<int>("equipment_shards_spent", d, shardsSpentServer);
  hasRatedGame = GetValueOrDefault<bool>("hasRatedGame", d, hasRatedGame);
  RatedGameVersion = GetValueOrDefault<std::string>("ratedGameVersion", d, RatedGameVersion);
  chestTokensReceivedServer = GetValueOrDefault<int>("chest_tokens", d, chestTokensReceivedServer);
  chestTokensSpentServer =
      GetValueOrDefault<int>("chestTokensSpentServer", d, chestTokensSpentServer);
  ChallengePoints = GetValueOrDefault<int>("current_challenge_points", d, ChallengePoints);
  highestSeasonalStage = GetValueOrDefault<int>("highest_seasonal_stage", d, highestSeasonalStage);
  SyncWildcardCurrency(d);
  SyncChallengeTournamentCurrencies(d);
  SyncGorakResearchPoints(&d);
  SyncRaidCardResearchPoints(&d);
}

// Lifecycle.

void PlayerModel::GameLoadedHandler() {
  lastManaUpdateTime = platform::Time::time();
  const int reached = GetMaxStageReached();
  for (int stage : ServerVarsModel::rateGamePopupStages) {
    if (stage > reached) RateGameStages.push_back(stage);
  }
  CancelInvoke(kManaTimer);
  InvokeRepeating(kManaTimer, 0.0f, manaTimerUpdateTime, [this] { RunManaTimer(); });
}

void PlayerModel::GameResumeHandler(float elapsedTime) {
  RunManaTimer(elapsedTime);
}

void PlayerModel::BonusModelLoadedHandler() {
  RefreshCurrentDamage(true);
  RefreshCriticalValues(true);
  RefreshUpgradeUIAmounts();
  RefreshManaCap();
  RefreshManaRegen();
  RefreshSkillTreePointBonuses();
}

void PlayerModel::PrestigeHandler() {
  gold = ZVDouble(0);
  level = 1;
  baseDamage = ZVDouble(1);
  currentMana = 0;
  improvementIndex = 0;
  improvementBonus = 1;
  RefillMana();
}

void PlayerModel::ReadImprovementTable() {
  LoadImprovements(InfoDocs::GetABTestInfoDoc("PlayerImprovementsInfo"));
}
