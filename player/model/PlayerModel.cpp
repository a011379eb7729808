/*
 * Ties the player's wallet, levels, damage, mana and currencies to the rest of the game. The
 * constructor publishes their values through hook slots, and Awake subscribes to loading, bonus,
 * skill and prestige events. Bonus changes mostly travel through flags: BonusUpdatedHandler raises
 * them and Update works them off once a frame, while loading the bonus totals refreshes everything
 * at once. The save file and the server reply fill the same counters, the file falling back mostly
 * to fixed defaults and the reply to the values already held. The mana timer starts only when the
 * game has loaded.
 */
#include "player/model/PlayerModel.h"

#include <algorithm>
#include <cstdio>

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
#include "player/model/PlayerHooks.h"
#include "player/model/PlayerSaveSections.h"
#include "server/ServerGameState.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "ui/CurrencyHooks.h"
#include "ui/HUD.h"
#include "ui/HudHooks.h"
#include "ui/OptionsController.h"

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
// GameLoadedHandler cancels by this name before it starts the timer again, so both calls must use
// the same constant.
constexpr const char* kManaTimer = "RunManaTimer";

bool Contains(const BonusType* begin, const BonusType* end, BonusType type) {
  return std::find(begin, end, type) != end;
}

// Damage and upgrade costs share one table because one flag serves both: its refresh recomputes
// the damage and then the upgrade amounts. A bonus type missing from all four tables raises no
// flag in BonusUpdatedHandler.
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

// An owner's entries go where the layout has them, in the owner's order.
void WriteSection(SaveDict<ISavableGlobal>& w, const std::function<void(platform::Json&)>& write) {
  // The owner fills a temporary object and never touches the save dictionary itself. The entries
  // are then moved over one by one, so a section lands at the point of the save where it is
  // called. The write function must be set, since calling an empty std::function throws.
  platform::Json entries = platform::Json::object();
  write(entries);
  for (auto& [key, value] : entries.items()) w[key] = std::move(value);
}

}  // namespace

PlayerModel::PlayerModel() {
  // The slots are filled at construction, ahead of Awake, so other code can already ask through
  // them while the scene is starting.
  FillHookSlots();
  layouts_.ParsePlayerLayout();
}

PlayerModel::~PlayerModel() = default;

void PlayerModel::FillHookSlots() {
  // Captures nothing and looks the model up on each call. A slot called while there is no model
  // therefore answers with a default instead of using a stale pointer.
  auto self = [] { return instance(); };
  hookFills_.push_back(FillSlot(&HudHooks::gold, [self] {
    PlayerModel* p = self();
    return p ? p->wallet_.gold : ZVDouble(0);
  }));
  hookFills_.push_back(
      FillSlot(&HudHooks::connectGoldChanged, [self](std::function<void(const ZVDouble&)> handler) {
        // Without a model the caller gets an empty connection, and nothing connects it later when
        // a model appears.
        PlayerModel* p = self();
        if (!p) return platform::Connection{};
        // The event passes its value by copy while the handler takes a const reference, so a small
        // lambda that owns the handler stands between them.
        return p->wallet_.GoldChangedDelegate.Connect(
            [handler = std::move(handler)](ZVDouble value) { handler(value); });
      }));
  hookFills_.push_back(FillSlot(&CurrencyHooks::diamonds, [self] {
    PlayerModel* p = self();
    return p ? p->wallet_.Diamonds() : 0;
  }));
  hookFills_.push_back(FillSlot(&CurrencyHooks::challengeCurrency, [self] {
    PlayerModel* p = self();
    return p ? p->currencies_.ChallengeCurrency : 0;
  }));
  hookFills_.push_back(FillSlot(&CurrencyHooks::seasonalRelics, [self] {
    PlayerModel* p = self();
    return p ? p->wallet_.seasonalRelics() : ZVDouble();
  }));
  hookFills_.push_back(
      FillSlot(&CurrencyHooks::connectDiamondsChanged, [self](std::function<void(int)> handler) {
        PlayerModel* p = self();
        return p ? p->wallet_.DiamondChangedDelegate.Connect(std::move(handler))
                 : platform::Connection{};
      }));
  hookFills_.push_back(FillSlot(&CurrencyHooks::connectChallengeCurrencyChanged,
                                [self](std::function<void(int, int)> handler) {
                                  PlayerModel* p = self();
                                  return p ? p->currencies_.ChallengeCurrencyChangedDelegate
                                                 .Connect(std::move(handler))
                                           : platform::Connection{};
                                }));
  hookFills_.push_back(FillSlot(
      &CurrencyHooks::connectSeasonalRelicsChanged,
      [self](std::function<void(const ZVDouble&)> handler) {
        PlayerModel* p = self();
        if (!p) return platform::Connection{};
        return p->wallet_.SeasonalRelicChangedDelegate.Connect(
            [handler = std::move(handler)](ZVDouble value) { handler(value); });
      }));
  // Requests carry the local diamond counters.
  hookFills_.push_back(FillSlot(&ServerGameState::diamondReceivedLocal, [self] {
    PlayerModel* p = self();
    return p ? p->wallet_.diamondReceivedLocal : 0;
  }));
  hookFills_.push_back(FillSlot(&ServerGameState::diamondReceivedAchievement, [self] {
    PlayerModel* p = self();
    return p ? p->wallet_.diamondReceivedAchievement : 0;
  }));
  hookFills_.push_back(FillSlot(&ServerGameState::diamondSpentLocal, [self] {
    PlayerModel* p = self();
    return p ? p->wallet_.diamondSpentLocal : 0;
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
    return p ? static_cast<double>(p->currencies_.gorakPoints) : 0.0;
  }));
  // -1 stands for no model here, unlike the zeros of the neighbouring counters, so a reader can
  // tell it from a real stage.
  hookFills_.push_back(FillSlot(&PlayerProfileSources::highestSeasonalStage, [self] {
    PlayerModel* p = self();
    return p ? p->highestSeasonalStage : -1;
  }));
  hookFills_.push_back(FillSlot(&PlayerProfileSources::craftingPower, [self](int shardsSpent) {
    PlayerModel* p = self();
    return p ? p->currencies_.GetCraftingPower(shardsSpent) : 0;
  }));
}

bool PlayerModel::IsGameLoaded() {
  return ServerLoadState::Get().isGameLoaded();
}

void PlayerModel::Awake() {
  // Every subscription made here captures this and is kept in connections_, which OnDestroy
  // empties. A new one must be stored there too, or it could call into a destroyed model.
  connections_.push_back(
      ServerLoadState::Get().connectGameLoaded([this] { GameLoadedHandler(); }));
  PlayerHooks& hooks = PlayerHooks::Get();
  connections_.push_back(
      LoadChain::GameResumed().Connect([this](float t) { GameResumeHandler(t); }));
  // The bonus totals are read once the tournament's bonuses are in as well.
  connections_.push_back(
      LoadChain::Join(LoadStep::TournamentBonusLoaded, [this] { BonusModelLoadedHandler(); }));
  // Relies on the scene order declared above: if the bonus engine did not exist yet, the model
  // would be left without bonus events.
  if (BonusModel* bonuses = BonusModel::instance()) {
    // Both handlers hear every bonus update. This one only raises refresh flags, so a burst of
    // updates costs one refresh on the next frame.
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, ZVDouble amount) { BonusUpdatedHandler(type, amount); }));
    connections_.push_back(bonuses->bonusUpdatedDelegate.Connect(
        [this](BonusType type, ZVDouble amount) { BonusChangedHandler(type, amount); }));
  }
  if (OptionsController* options = OptionsController::instance()) {
    connections_.push_back(options->UpgradeAmountChangedDelegate.Connect(
        [this] { levels_.RefreshUpgradeUIAmounts(); }));
  }
  connections_.push_back(hooks.connectSkillLevelChanged(
      [this](int skillId, int newLevel) { mana_.SkillLevelChangedHandler(skillId, newLevel); }));
  // Crit and tap boosts, like the helper DPS event below, refresh at once instead of raising a
  // flag, so the new damage is there when the handler returns.
  connections_.push_back(hooks.connectCritOrTapBoostChanged([this] {
    damage_.RefreshCriticalValues(true);
    damage_.RefreshCurrentDamage(true);
  }));
  connections_.push_back(GameEvents::Prestige().Connect([this] { PrestigeHandler(); }));
  connections_.push_back(
      GameEvents::HelperDPSChanged().Connect([this] { damage_.RefreshCurrentDamage(true); }));
  connections_.push_back(
      hooks.connectCTParticipationChanged([this] { RefreshDamageBonusPerCTParticipation(); }));
  connections_.push_back(currencies_.SkillPointChangedDelegate.Connect(
      [this](int, int, bool) { RefreshSkillPointBonuses(); }));
  connections_.push_back(
      hooks.connectMainSkillTreeSynced([this] { RefreshSkillTreePointBonuses(); }));
  // The same starting value of 1 is put back by loading and by a prestige.
  levels_.improvementBonus = 1;
  damage_.critDamage = ZVDouble(1);
  // Samples once a second from the start, without waiting for the game to load as the mana timer
  // does.
  InvokeRepeating(kTapDpsSampler, 0.0f, 1.0f,
                  [this] { damage_.SampleTapDPS(ZVTime::currentTimeUTC()); });
  levels_.ReadImprovementTable();
}

void PlayerModel::OnDestroy() {
  // The event handlers and the timers hold a raw this, so both have to go before the model does.
  // CancelInvoke without a name covers the tap sampler and the mana timer together.
  connections_.clear();
  CancelInvoke();
}

void PlayerModel::Update() {
  RunDeferredRefresh(platform::Time::deltaTime());
}

// Works off the flags raised since the last frame. Each flag is cleared before its work starts, so
// a bonus posted by that work raises it again and is not lost: a flag tested further down is
// handled in this same pass, an earlier one on the next frame.
void PlayerModel::RunDeferredRefresh(float deltaTime) {
  slowUpdateTimer -= deltaTime;
  if (slowUpdateTimer < 0) {
    // Adding the period keeps the rhythm: 0.1 left and a 0.3 s frame give -0.2, then 0.3. After a
    // 2 s frame the sum is still -1.4, so the timer restarts at 0.5 and the lost ticks are
    // dropped.
    slowUpdateTimer += 0.5f;
    // A long frame must not leave the timer owing several ticks.
    if (slowUpdateTimer < 0) slowUpdateTimer = 0.5f;
    // Slow gold requests are let through about twice a second at most. Handing them to the fast
    // flag here, above its test, gets them served in this same call.
    if (needSlowRefreshGoldChanged) {
      needSlowRefreshGoldChanged = false;
      needRefreshGoldChanged = true;
    }
  }
  if (needRefreshCurrentDamage) {
    needRefreshCurrentDamage = false;
    // The damage comes first, so that the upgrade amounts and the delegate's listeners work from
    // the new value.
    damage_.RefreshCurrentDamage(true);
    levels_.RefreshUpgradeUIAmounts();
    levels_.ZezadEvudizUpgradeAmountDelegate.Invoke();
  }
  if (needRefreshGoldChanged) {
    needRefreshGoldChanged = false;
    // The gold event is raised from the callback, which ties it to the refresh of the amounts. The
    // load check is made when the callback runs: before loading, the amounts are refreshed but
    // listeners hear nothing.
    levels_.RefreshUpgradeUIAmounts([this] {
      if (IsGameLoaded()) wallet_.GoldChangedDelegate.Invoke(wallet_.gold);
    });
  }
  if (needRefreshCriticalValues) {
    needRefreshCriticalValues = false;
    damage_.RefreshCriticalValues(true);
  }
  if (needRefreshManaCap) {
    needRefreshManaCap = false;
    // A lower cap does not cut the current mana here; the next tick of the mana timer does that.
    mana_.RefreshManaCap();
  }
  if (needRefreshManaRegen) {
    needRefreshManaRegen = false;
    mana_.RefreshManaRegen();
  }
}

// True while a refresh waits for the next Update. A slow gold request is not counted until the
// half-second timer turns it into the fast flag.
bool PlayerModel::IsModelUpdating() const {
  return needRefreshCurrentDamage || needRefreshGoldChanged || needRefreshCriticalValues ||
         needRefreshManaCap || needRefreshManaRegen;
}

// Reads no totals and ignores the amount; the type alone picks the flag. ManaRegenMult, for
// example, raises only needRefreshManaRegen. The tests form an else-if chain, so a type put in two
// tables would raise just the flag of the first.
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
  // Asked for by every skill row at each refresh: the name is built once.
  static const std::string kReachStage = "ReachStage";
  double progress = GameFacts::Get().achievementProgress(kReachStage);
  // Negative progress counts as stage 1. The upper limit is applied while the value is still a
  // double, because converting one beyond the int range is undefined: 3e9 becomes 2147483647.
  int achieved = progress < 0 ? 1 : static_cast<int>(std::min(progress, 2147483647.0));
  return std::max(achieved, GetMaxServerStageReached());
}

int PlayerModel::GetMaxServerStageReached() const {
  // The current stage can be ahead of the best prestige stage the server knows, and falls behind
  // it after a prestige, so the larger one counts.
  return std::max(GameFacts::Get().currentStage(), PlayerHooks::Get().maxPrestigeStageServer());
}

int PlayerModel::GetSeasonalMaxStageReached() const {
  PlayerHooks& hooks = PlayerHooks::Get();
  const int join = ServerVarsModel::endgameSeasonJoinStage;
  // The join stage is a ceiling without a season and a floor during one. With a join stage of 100
  // and no season, a best of 80 stays 80 and 150 becomes 100; in a season, 0 reached gives 100 and
  // 130 stays 130. Challenge mode without a season skips the ceiling.
  if (hooks.activeSeasonId() == -1) {
    if (ZVConst::IsInChallengeMode()) return GetMaxStageReached();
    return std::min(GetMaxStageReached(), join);
  }
  return std::max(hooks.seasonMaxStageReached(), join);
}

int PlayerModel::GetLifetimeMaxStageReached() const {
  // No one of the three covers the others: the seasonal value can be raised to the join stage
  // above the regular maximum, and highestSeasonalStage is read from the server.
  return std::max({highestSeasonalStage, GetSeasonalMaxStageReached(), GetMaxStageReached()});
}

std::string PlayerModel::ToString() const {
  char bonus[32];
  // %g keeps the text short, printing 1 where std::to_string on a floating value would print
  // 1.000000. A new player reads as level 1 with Imp:0/1.
  std::snprintf(bonus, sizeof bonus, "%g", levels_.improvementBonus);
  return "Player L:" + std::to_string(levels_.level) +
         ", currentDamage:" + damage_.currentDamage.ToString() +
         ", Imp:" + std::to_string(levels_.improvementIndex) + "/" + bonus;
}

// Save file. The keys keep the layout the file has always had, whichever part owns them.

void PlayerModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  // LoadFromSaveDict reads these same keys, so a renamed key must change in both, and existing
  // files would then fall back to the default. The improvement index and bonus are left out,
  // because loading starts them afresh and runs UpgradeToLevel for the saved level.
  const PlayerWallet& wallet = wallet_;
  const PlayerCurrencies& cur = currencies_;
  w.Set("gold", wallet.gold.ToString());
  w.Set("relicsSpentServer", wallet.relicsSpentServer);
  w.Set("relicsReceivedServer", wallet.relicsReceivedServer);
  w.Set("relicsServer", wallet.relicsServer);
  w.Set("seasonalRelicsSpentServer", wallet.seasonalRelicsSpentServer);
  w.Set("seasonalRelicsReceivedServer", wallet.seasonalRelicsReceivedServer);
  w.Set("seasonalRelicsServer", wallet.seasonalRelicsServer);
  w.Set("level", levels_.level);
  w.Set("baseDamage", levels_.baseDamage.ToString());
  w.Set("currentMana", mana_.currentMana);
  w.Set("shardsSpentServer", cur.shardsSpentServer);
  w.Set("shardsReceivedServer", cur.shardsReceivedServer);
  w.Set("dsLo", wallet.diamondSpentLocal);
  w.Set("dsSe", wallet.diamondSpentServer);
  w.Set("drLo", wallet.diamondReceivedLocal);
  w.Set("drAc", wallet.diamondReceivedAchievement);
  w.Set("drFa", wallet.diamondReceivedFairy);
  w.Set("drSe", wallet.diamondReceivedServer);
  w.Set("skillPointsReceivedServer", cur.skillPointsReceivedServer);
  w.Set("skillPointsSpentServer", cur.skillPointsSpentServer);
  w.Set("lastSkillPointsCollectedStage", cur.lastSkillPointsCollectedStage);
  w.Set("skillTreeResetTokens", cur.skillTreeResetTokens);
  WriteSection(w, PlayerSaveSections::Get().writePrestigeLosses);
  w.Set("goldSincePrestige", wallet.goldSincePrestige.ToString());
  w.Set("gorakPoints", cur.gorakPoints);
  // Without a HUD the keys are left out, and loading then keeps whatever the HUD holds instead of
  // forcing a default.
  if (const HUD* hud = HUD::instance()) {
    w.Set("hasRatedGame", hud->hasRatedGame);
    w.Set("ratedGameVersion", hud->ratedGameVersion);
  }
  if (const OptionsController* options = OptionsController::instance()) {
    w.Set("hasUnlockedBackgroundLocking", options->hasUnlockedBackgroundLocking);
  }
  WriteSection(w, [](platform::Json& entries) {
    // The flag is false for the save file and true for the server, here and in the matching read
    // calls.
    PlayerSaveSections::Get().writeAccountRecords(entries, false);
  });
  w.Set("chestTokensSpentServer", cur.chestTokensSpentServer);
  w.Set("chestTokensReceivedServer", cur.chestTokensReceivedServer);
  w.Set("wildcardCurrencySpentServer", cur.wildcardCurrencySpentServer);
  w.Set("wildcardCurrencyReceivedServer", cur.wildcardCurrencyReceivedServer);
  // These two keys do not match their field names; LoadFromSaveDict looks for exactly these
  // spellings.
  w.Set("current_currency", cur.ChallengeCurrency);
  w.Set("challenge_points", cur.ChallengePoints);
  w.Set("gorakResearchPointsReceivedServer", cur.gorakResearchPointsReceivedServer);
  w.Set("gorakResearchPointsSpentServer", cur.gorakResearchPointsSpentServer);
  w.Set("raidCardResearchPointsSpentServer", cur.raidCardResearchPointsSpentServer);
}

void PlayerModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  PlayerWallet& wallet = wallet_;
  PlayerLevels& levels = levels_;
  PlayerCurrencies& cur = currencies_;
  levels.improvementBonus = 1;
  // A missing key yields the given fallback, so a new or shorter file still loads. The lambda
  // holds r by reference and is used only within this call.
  auto readZV = [&r](const char* key, const ZVDouble& fallback) {
    return r.GetValueOrDefault<ZVDouble>(key, fallback);
  };
  wallet.gold = readZV("gold", ZVDouble(0));
  wallet.relicsSpentServer = readZV("relicsSpentServer", ZVDouble(0));
  wallet.relicsReceivedServer = readZV("relicsReceivedServer", ZVDouble(0));
  wallet.relicsServer = readZV("relicsServer", ZVDouble(0));
  wallet.seasonalRelicsSpentServer = readZV("seasonalRelicsSpentServer", ZVDouble(0));
  wallet.seasonalRelicsReceivedServer = readZV("seasonalRelicsReceivedServer", ZVDouble(0));
  wallet.seasonalRelicsServer = readZV("seasonalRelicsServer", ZVDouble(0));
  cur.shardsSpentServer = r.GetValueOrDefault<int>("shardsSpentServer", 0);
  cur.shardsReceivedServer = r.GetValueOrDefault<int>("shardsReceivedServer", 0);
  levels.baseDamage = readZV("baseDamage", ZVDouble(1));
  int savedLevel = r.GetValueOrDefault<int>("level", 1);
  // Levels start at 1, so a saved 0 or -4 is logged and loaded as 1 before anything is built on
  // it.
  if (savedLevel < 1) {
    platform::LogError(kLog, "saved level " + std::to_string(savedLevel) + " read as 1");
    savedLevel = 1;
  }
  levels.level = savedLevel;
  // The index, like the bonus reset above, has to start clean before UpgradeToLevel, or
  // improvements held from before the load could carry over.
  levels.improvementIndex = 0;
  levels.UpgradeToLevel(savedLevel);
  // Taken as saved, with no check against the cap, which depends on bonuses and is refreshed in
  // BonusModelLoadedHandler. An excess is cut by the mana timer.
  mana_.currentMana = r.GetValueOrDefault<float>("currentMana", 0.0f);
  cur.lastSkillPointsCollectedStage = r.GetValueOrDefault<int>("lastSkillPointsCollectedStage", 0);

  // Local and achievement diamonds belong to the main account: in a challenge tournament they
  // come from the regular file when it exists.
  const bool challenge = ZVConst::IsInChallengeMode();
  // Asks for the file of the other mode: the regular one while in a challenge tournament, the
  // tournament one otherwise. Either may be absent.
  std::optional<SaveDict<ISavableGlobal>> other =
      SaveModel::GetSavableGlobalDict("PlayerModel", !challenge);
  // Both choices are existing objects, so this binds a reference without a copy, and other must
  // stay alive while it is used. If the regular file holds dsLo 40 and the tournament file 5, a
  // tournament loads 40; without a regular file it loads 5.
  const SaveDict<ISavableGlobal>& localSource = challenge && other ? *other : r;
  wallet.diamondSpentLocal = localSource.GetValueOrDefault<int>("dsLo", 0);
  // The server and fairy counters stay with the file being loaded, so this line and the two like
  // it below read r and not localSource.
  wallet.diamondSpentServer = r.GetValueOrDefault<int>("dsSe", 0);
  wallet.diamondReceivedLocal = localSource.GetValueOrDefault<int>("drLo", 0);
  wallet.diamondReceivedAchievement = localSource.GetValueOrDefault<int>("drAc", 0);
  wallet.diamondReceivedFairy = r.GetValueOrDefault<int>("drFa", 0);
  wallet.diamondReceivedServer = r.GetValueOrDefault<int>("drSe", 0);

  cur.skillPointsReceivedServer = r.GetValueOrDefault<int>("skillPointsReceivedServer", 0);
  cur.skillPointsSpentServer = r.GetValueOrDefault<int>("skillPointsSpentServer", 0);
  cur.skillTreeResetTokens = r.GetValueOrDefault<int>("skillTreeResetTokens", 0);
  PlayerSaveSections::Get().readPrestigeLosses(r.AsJson(), false);
  wallet.goldSincePrestige = readZV("goldSincePrestige", ZVDouble(0));
  cur.gorakResearchPointsReceivedServer =
      r.GetValueOrDefault<int>("gorakResearchPointsReceivedServer", 0);
  cur.gorakResearchPointsSpentServer =
      r.GetValueOrDefault<int>("gorakResearchPointsSpentServer", 0);
  cur.raidCardResearchPointsSpentServer =
      r.GetValueOrDefault<int>("raidCardResearchPointsSpentServer", 0);
  cur.gorakPoints = r.GetValueOrDefault<int>("gorakPoints", 0);
  if (HUD* hud = HUD::instance()) {
    // The fallback is the HUD's present value, so a file without the key changes nothing.
    hud->hasRatedGame = r.GetValueOrDefault<bool>("hasRatedGame", hud->hasRatedGame);
    hud->ratedGameVersion =
        r.GetValueOrDefault<std::string>("ratedGameVersion", hud->ratedGameVersion);
  }
  if (OptionsController* options = OptionsController::instance()) {
    options->hasUnlockedBackgroundLocking = r.GetValueOrDefault<bool>(
        "hasUnlockedBackgroundLocking", options->hasUnlockedBackgroundLocking);
  }
  // Gets the other mode's file as well, or null when there is none. The pointer leads into a local
  // variable and is good only for the length of this call.
  PlayerSaveSections::Get().readAccountRecords(r.AsJson(), other ? &other->AsJson() : nullptr,
                                               false);
  cur.chestTokensSpentServer = r.GetValueOrDefault<int>("chestTokensSpentServer", 0);
  cur.chestTokensReceivedServer = r.GetValueOrDefault<int>("chestTokensReceivedServer", 0);
  cur.wildcardCurrencySpentServer = r.GetValueOrDefault<int>("wildcardCurrencySpentServer", 0);
  cur.wildcardCurrencyReceivedServer =
      r.GetValueOrDefault<int>("wildcardCurrencyReceivedServer", 0);
  // Unlike the counters above, the two challenge values keep what they hold when the key is
  // missing, instead of dropping to 0.
  cur.ChallengeCurrency = r.GetValueOrDefault<int>("current_currency", cur.ChallengeCurrency);
  cur.ChallengePoints = r.GetValueOrDefault<int>("challenge_points", cur.ChallengePoints);
}

// Server exchange.

void PlayerModel::SyncToServer(const platform::Json& data) {
  // Both relic syncs run before LoadFromServer, which overwrites the received and spent relic
  // counters they may compare with.
  wallet_.SyncRelics(&data, true);
  wallet_.SyncSeasonalRelics(&data, GameFacts::Get().isPlayerSeasonActive());
  LoadFromServer(data);
  // Raised last, so listeners find the whole reply already applied.
  PlayerSyncedToServerDelegate.Invoke();
}

// Sends the account records, the prestige losses and the rating state. The local diamond counters
// are not written here; requests pick them up through the ServerGameState slots filled at
// construction.
void PlayerModel::SaveToServer(platform::Json& dict) {
  PlayerSaveSections::Get().writeAccountRecords(dict, true);
  PlayerSaveSections::Get().writePrestigeLosses(dict);
  if (const HUD* hud = HUD::instance()) {
    dict["hasRatedGame"] = hud->hasRatedGame;
    dict["ratedGameVersion"] = hud->ratedGameVersion;
  }
}

// Each key read directly here falls back to the value already held, so a partial reply changes
// only what it names: one with just gorak_points 7 sets that counter and leaves the shards as they
// were.
void PlayerModel::LoadFromServer(const platform::Json& d) {
  using ZVTool::GetValueOrDefault;
  PlayerWallet& wallet = wallet_;
  PlayerCurrencies& cur = currencies_;
  wallet.SyncDiamondsToServer(&d);
  // The reply has its own key names, which often differ from those of the save file, so the two
  // loaders cannot share a table of keys.
  cur.lastSkillPointsCollectedStage =
      GetValueOrDefault<int>("max_skill_point_stage", d, cur.lastSkillPointsCollectedStage);
  // There is no second file to consult for a server reply, hence the null.
  PlayerSaveSections::Get().readAccountRecords(d, nullptr, true);
  PlayerSaveSections::Get().readPrestigeLosses(d, true);
  cur.gorakPoints = GetValueOrDefault<int>("gorak_points", d, cur.gorakPoints);
  wallet.relicsReceivedServer =
      GetValueOrDefault<ZVDouble>("relics_received_server", d, wallet.relicsReceivedServer);
  wallet.relicsSpentServer =
      GetValueOrDefault<ZVDouble>("relics_spent", d, wallet.relicsSpentServer);
  wallet.seasonalRelicsReceivedServer = GetValueOrDefault<ZVDouble>(
      "seasonal_relics_received", d, wallet.seasonalRelicsReceivedServer);
  wallet.seasonalRelicsSpentServer =
      GetValueOrDefault<ZVDouble>("seasonal_relics_spent", d, wallet.seasonalRelicsSpentServer);
  cur.shardsReceivedServer =
      GetValueOrDefault<int>("equipment_shards_received", d, cur.shardsReceivedServer);
  cur.shardsSpentServer =
      GetValueOrDefault<int>("equipment_shards_spent", d, cur.shardsSpentServer);
  if (HUD* hud = HUD::instance()) {
    hud->hasRatedGame = GetValueOrDefault<bool>("hasRatedGame", d, hud->hasRatedGame);
    hud->ratedGameVersion =
        GetValueOrDefault<std::string>("ratedGameVersion", d, hud->ratedGameVersion);
  }
  cur.chestTokensReceivedServer =
      GetValueOrDefault<int>("chest_tokens", d, cur.chestTokensReceivedServer);
  cur.chestTokensSpentServer =
      GetValueOrDefault<int>("chestTokensSpentServer", d, cur.chestTokensSpentServer);
  cur.ChallengePoints = GetValueOrDefault<int>("current_challenge_points", d, cur.ChallengePoints);
  // Feeds GetLifetimeMaxStageReached and the profile slot.
  highestSeasonalStage = GetValueOrDefault<int>("highest_seasonal_stage", d, highestSeasonalStage);
  // These currencies take the whole reply and pick out their own entries.
  cur.SyncWildcardCurrency(d);
  cur.SyncChallengeTournamentCurrencies(d);
  cur.SyncGorakResearchPoints(&d);
  cur.SyncRaidCardResearchPoints(&d);
}

// Lifecycle.

void PlayerModel::GameLoadedHandler() {
  // Stamped before the timer starts: its first tick comes with no delay and would otherwise count
  // the time before loading as regeneration.
  mana_.lastManaUpdateTime = platform::Time::time();
  // A second load in the same session must replace the running timer; two of them would tick side
  // by side.
  CancelInvoke(kManaTimer);
  InvokeRepeating(kManaTimer, 0.0f, mana_.manaTimerUpdateTime, [this] { mana_.RunManaTimer(); });
}

void PlayerModel::GameResumeHandler(float elapsedTime) {
  // The time away is passed in, not measured from the last tick: 60 seconds at 2 points a minute
  // adds 2 mana, up to the cap.
  mana_.RunManaTimer(elapsedTime);
}

void PlayerModel::BonusModelLoadedHandler() {
  // Refreshes directly instead of raising flags, so damage, crit, mana cap and regeneration are
  // all current when this handler returns, without waiting for an Update.
  damage_.RefreshCurrentDamage(true);
  damage_.RefreshCriticalValues(true);
  levels_.RefreshUpgradeUIAmounts();
  mana_.RefreshManaCap();
  mana_.RefreshManaRegen();
  RefreshSkillTreePointBonuses();
}

void PlayerModel::PrestigeHandler() {
  // Sets the run's values back to those of a new player: no gold, level 1, base damage 1 and no
  // improvements. Relics, diamonds and the other currencies are not touched here.
  wallet_.gold = ZVDouble(0);
  levels_.level = 1;
  levels_.baseDamage = ZVDouble(1);
  mana_.currentMana = 0;
  levels_.improvementIndex = 0;
  levels_.improvementBonus = 1;
  // Comes after the reset to 0, so the run starts with a full bar whatever was left: 3 of 105
  // becomes 105.
  mana_.RefillMana();
}
