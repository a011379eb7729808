#pragma once
// Everything the player owns as a fighter and as a spender: the sword master's level and damage
// figures, the wallet (gold, diamonds, relics and the smaller currencies), mana, and a few flags
// other features park here. Bonus-derived figures are recomputed through refresh flags that the
// per-frame pass clears, so a burst of bonus changes costs one recomputation per kind.
// Main thread only.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "player/EquipmentCategory.h"
#include "player/bonus/BonusType.h"
#include "player/model/PlayerLayout.h"
#include "player/model/DiamondTransactionType.h"
#include "player/model/HelperDamageConversion.h"

class ServerResponse;

class PlayerModel : public Singleton<PlayerModel>, public ISavableGlobal, public IServerSave {
 public:
  static constexpr const char* goldPerPlayerLevelBonusId = "SetBonus.GoldPerPlayerLevel";
  static constexpr const char* damagePerManaCapBonusString = "SetBonus.DamagePerManaCap";
  static constexpr const char* damagePerManaCTParticipationString =
      "SetBonus.DamagePerCTPartipation";
  static constexpr const char* damagePerSkillPointBonusId = "PlayerModel.DamagePerSkillPoint";

  PlayerModel();
  ~PlayerModel() override;

  // Persistence and server exchange.
  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& data) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;
  std::string ToString() const;

  bool IsModelUpdating() const;

  // The body-part layout, read from "Documents/PlayerLayout" when the model is made; the text
  // form is for tests. A slot without pieces logs and gives null.
  void ParsePlayerLayout();
  void ParsePlayerLayout(std::string_view text);
  const std::map<std::string, PlayerLayout>* GetPlayerLayout(EquipmentCategory category) const;
  std::map<EquipmentCategory, std::map<std::string, PlayerLayout>> allPlayerLayout;
  int GetMaxStageReached() const;
  int GetMaxServerStageReached() const;
  int GetSeasonalMaxStageReached() const;
  int GetLifetimeMaxStageReached() const;
  bool HasRatedCurrentGameVersion() const;
  // The per-frame pass; public so tests can drive it with their own frame time.
  void RunDeferredRefresh(float deltaTime);

  // Gold.
  void AddGold(const ZVDouble& amount);
  bool SpendGold(const ZVDouble& amount);
  void SetGold(const ZVDouble& amount);
  bool ValidateGold();
  static ZVDouble GetStageScaleGoldAmount(int stage);
  // The biggest single gold payout at a stage with every active skill running.
  static ZVDouble GetLargestGoldSourceAmount(int stage);
  static ZVDouble GetLargestGoldSourceAmount();

  // Diamonds.
  int Diamonds() const;
  int GetDiamondsReceived() const;
  int GetDiamondsSpent() const;
  void AddDiamonds(int amount, DiamondTransactionType type);
  void SpendDiamonds(int amount, DiamondTransactionType type);
  void AddDiamondsWithAnimation(int amount, DiamondTransactionType type, float x = 0, float y = 0);
  bool CheckEnoughDiamonds(int needed) const;
  bool CheckEnoughDiamondsShowPanel(int needed);
  bool CheckEnoughDiamondsThenSpend(int needed, DiamondTransactionType type,
                                    bool showFundingPanel = true);
  void RefundDiamondSpentServer(int count);
  void RefundDiamondSpentLocal(int count);
  void SetDiamondSpentServer(int count);
  void SetDiamondReceivedServer(int count, bool withAnimation = false);
  void SetDiamondReceivedAchievement(int count);
  void SetDiamondReceivedFairy(int count);
  void SyncDiamondsToServer(const platform::Json* dict, bool showDiamondFlying = false,
                            bool showPanel = true, bool isCTCurrencySync = false);
  void SyncDiamondsToServer(const ServerResponse& response, bool showDiamondFlying = false,
                            bool showPanel = true, bool isCTCurrencySync = false);
  int GetMaxLocalDiamond() const;
  int LocalDiamondsToCollect() const;
  // Icons for a flying amount: 1 for 1, 6 for 10, 11 for 100, at most 25.
  static int DiamondIconCount(int amount);

  // Relics.
  ZVDouble relics() const;
  ZVDouble seasonalRelics() const;
  void AddRelics(const ZVDouble& amount, bool isRefund = false);
  void AddSeasonalRelics(const ZVDouble& amount, bool isRefund = false);
  bool CanSpendRelics(const ZVDouble& amount) const;
  static bool CanSpendRelics(const ZVDouble& budget, const ZVDouble& amount);
  bool CanSpendSeasonalRelics(const ZVDouble& amount) const;
  bool SpendRelics(const ZVDouble& amount, bool broadcastChange = true);
  bool SpendSeasonalRelics(const ZVDouble& amount, bool broadcastChange = true);
  bool AreRelicsSignificant(const ZVDouble& amount) const;
  bool AreSeasonalRelicsSignificant(const ZVDouble& amount) const;
  void UpdateSpentRelicsBySignifigance();
  void UpdateSpentSeasonalRelicsBySignifigance();
  static ZVDouble GetExponentReducedAmountRelics(const ZVDouble& currency,
                                                 int exponentThreshold = 3);
  void SyncRelics(const platform::Json* dict, bool syncArtifactList = false);
  void SyncSeasonalRelics(const platform::Json* dict, bool syncArtifactList = false);
  void BroadCastRelicsChanged();
  void BroadCastSeasonalRelicsChanged();

  // Levels, costs and improvements.
  ZVDouble GetUpgradeCost(int currentLevel, int deltaLevels) const;
  ZVDouble GetUpgradeCost(int deltaLevels) const { return GetUpgradeCost(level, deltaLevels); }
  int GetMaxNumUpgrades(int currentLevel, const ZVDouble& goldAmount) const;
  int GetMaxNumUpgrades(float percentageLimit = 1.0f) const;
  void RefreshUpgradeUIAmounts(const std::function<void()>& callback = {});
  void Upgrade() { Upgrade(upgradeLevel); }
  void Upgrade(int numLevels);
  void TryAutoBuyMaxPlayerLevel();
  void UpgradeToLevel(int newLevel);
  void CheckImprovements();
  ZVDouble GetImprovementBonus(int atLevel) const;
  float GetPercentageTilNextImprovement() const;
  float NextImprovementAmount() const;
  int NextLevelImprovement() const;
  int GetMaxImprovementLevel() const;
  void ModifyBaseDamage(const ZVDouble& multiplier);
  void SetBaseDamage(const ZVDouble& value);
  // Replaces the improvement table (the document is read at construction).
  void LoadImprovements(const class InfoDoc& doc);

  // Mana.
  void RefreshManaCap();
  void RefreshManaRegen();
  void RunManaTimer();
  void RunManaTimer(float timeElapsed);
  void AddMana(float amount);
  bool UseMana(float amount);
  void RefillMana();
  void SetCurrentMana(float amount);
  bool CheckEnoughMana(float amount) const { return amount <= currentMana; }
  void AddManaStrips();
  void AddManaStrips(float amount);
  void TryManaSteal();
  void TryManaDelegate(float previousMana);
  float GetCurrentManaFloor() const;
  std::string GetManaString() const;
  // A skill reaching level 1 grows the cap and pays its unlock mana.
  void SkillLevelChangedHandler(int skillId, int newLevel);

  // Other currencies.
  int shards() const { return shardsReceivedServer - shardsSpentServer; }
  int wildcardCurrency() const { return wildcardCurrencyReceivedServer - wildcardCurrencySpentServer; }
  int skillPoints() const { return skillPointsReceivedServer - skillPointsSpentServer; }
  int chestTokens() const { return chestTokensReceivedServer - chestTokensSpentServer; }
  int gorakResearchPoints() const {
    return gorakResearchPointsReceivedServer - gorakResearchPointsSpentServer;
  }
  int RaidCardResearchPointsReceived() const;
  int raidCardResearchPoints() const;
  void AddShards(int amount);
  bool SpendShards(int amount);
  void SyncShards(const ServerResponse& response);
  void BroadCastShardsChanged(int delta);
  int GetModifiedCraftingPowerDelta() const;
  int GetCraftingPower() const { return GetCraftingPower(shardsSpentServer); }
  int GetCraftingPower(int shardsSpent) const;
  int GetNextCraftingPowerRequirement() const;
  void AddWildcardCurrency(int amount);
  bool SpendWildcardCurrency(int amount);
  bool CheckEnoughWildcardCurrency(int amount) const { return wildcardCurrency() >= amount; }
  bool CheckEnoughWildcardCurrencyThenSpend(int amount);
  void SyncWildcardCurrency(const platform::Json& dict);
  void BroadCastWildcardCurrencyChanged(int delta);
  void AddSkillPoints(int amount);
  void SyncSkillPoints(const platform::Json* dict, bool wasFromSkillReset = false);
  int GetUncollectedSkillPoints() const;
  void CollectSkillPoints(std::function<void()> onSuccess = {},
                          std::function<void(const std::string&)> onFail = {});
  void AddSkillTreeResetTokens(int amount);
  void AddChestToken(int amount);
  bool SpendChestTokens(int amount);
  bool CheckEnoughChestTokens(int amount) const { return chestTokens() >= amount; }
  bool CheckEnoughChestTokensThenSpend(int amount);
  void SetChallengeCurrency(int value);
  void AddChallengeCurrency(int amount);
  bool SpendChallengeTournamentCurrency(int amount);
  bool CheckEnoughCTDiamondsShowPanel(int amount);
  bool CheckEnoughCTCurrencyThenSpend(int amount, bool showFundingPanel = true);
  void SetChallengePoints(int value);
  void AddChallengePoints(int amount);
  bool SpendChallengePoints(int amount);
  void SyncChallengeTournamentCurrencies(const platform::Json& dict);
  void AddGorakPoints(int amount);
  void SyncGorakResearchPoints(const platform::Json* dict);
  void OffsetGorakResearchPointsRecievedServer(int amount);
  void OffsetGorakResearchPointsSpentServer(int amount);
  void SyncRaidCardResearchPoints(const platform::Json* dict);
  void OffsetRaidCardResearchPointsSpentServer(int amount);

  // Bonuses this model posts.
  void RefreshSkillPointBonuses();
  void RefreshSkillTreePointBonuses();
  void UpdateSkillTreePointsInBranchDamageBonus(int branch, BonusType bonus);
  void RefreshGoldPerPlayerLevelBonus();
  void RefreshDamageBonusPerManaCap();
  void RefreshDamageBonusPerCTParticipation();
  void BonusChangedHandler(BonusType type, const ZVDouble& amount);
  void BonusUpdatedHandler(BonusType type, const ZVDouble& amount);
  static std::string BranchBonusId(BonusType bonus);

  // Damage, critical hits and tap DPS.
  ZVDouble GetZezadEvudizDamage(int playerLevel) const;
  ZVDouble GetTapFromHelpers(HelperDamageConversion conversion) const;
  ZVDouble GetTapDamage(int atLevel,
                        HelperDamageConversion conversion = HelperDamageConversion::ZezadEvudiz) const;
  void RefreshCurrentDamage(bool broadcastDelegate = true);
  ZVDouble GetCurrentDamage(bool useCachedDamage = true) const;
  void RefreshCriticalValues(bool broadcastDelegate = true);
  // r1, r2: uniform draws in [0, 1); the overload without them uses the engine's generator.
  int GetTapDamageType(float r1, float r2) const;
  int GetTapDamageType() const;
  ZVDouble GetCriticalDamage(int damageType) const;
  ZVDouble GetAverageCritDamage(double critChanceExpo = 1.0) const;
  ZVDouble GetAverageDeadlyStrike(double bonusExpo = 1.0) const;
  ZVDouble GetAverageTapDamage() const;
  ZVDouble GetBaseTapDPS() const;
  ZVDouble GetAverageTapDPS() const;
  ZVDouble GetAverageDeadlyTapDPS() const;
  ZVDouble GetBaseCloneDamage() const;
  ZVDouble GetBaseHeavenlyStrikeDamage() const;
  ZVDouble GetDaggerBaseDamage() const;
  ZVDouble GetGoldGunBaseDamage() const;
  void UpdateTapDamageSum(const ZVDouble& amount = ZVDouble());
  void SampleTapDPS(DateTime now);

  // Lifecycle handlers.
  void GameLoadedHandler();
  void GameResumeHandler(float elapsedTime);
  void BonusModelLoadedHandler();
  void PrestigeHandler();

  // Events.
  platform::Event<ZVDouble> GoldChangedDelegate;
  platform::Event<ZVDouble, ZVDouble> GoldSpentDelegate;
  platform::Event<int> DiamondChangedDelegate;
  platform::Event<ZVDouble> RelicChangedDelegate;
  platform::Event<ZVDouble> SeasonalRelicChangedDelegate;
  platform::Event<ZVDouble> TapDamageChangedDelegate;
  platform::Event<ZVDouble> BoostedTapDamageChangedDelegate;
  platform::Event<int> LevelChangedDelegate;
  platform::Event<int> LevelUpgradeDelegate;
  platform::Event<float, float> ManaChangedDelegate;
  platform::Event<float> ManaCapChangedDelegate;
  platform::Event<float> ManaRegenChangedDelegate;
  platform::Event<int, int, bool> SkillPointChangedDelegate;
  platform::Event<int, int> SkillTreeResetTokensChangedDelegate;
  platform::Event<double> ImprovementChangedDelegate;
  platform::Event<int> ChestTokenCountChangedDelegate;
  platform::Event<> ZezadEvudizUpgradeAmountDelegate;
  platform::Event<int, int> ShardChangedDelegate;
  platform::Event<int, int> WildcardCurrencyChangedDelegate;
  platform::Event<int, int> ChallengeCurrencyChangedDelegate;
  platform::Event<int, int> ChallengePointsChangedDelegate;
  platform::Event<> CraftingPowerChangedDelegate;
  platform::Event<> CriticalValuesChangedDelegate;
  platform::Event<> PlayerSyncedToServerDelegate;
  platform::Event<int, int> GorakResearchPointsChangedDelegate;
  platform::Event<int, int> RaidCardResearchPointsChangedDelegate;
  [[nodiscard]] platform::Connection AddGorakPointChangedHandler(std::function<void()> handler) {
    return gorakPointChanged_.Connect(std::move(handler));
  }

  // State.
  ZVDouble gold, goldSincePrestige, goldLostToPrestige, dpsLostToPrestige;
  int diamondSpentLocal = 0, diamondSpentServer = 0, diamondReceivedLocal = 0,
      diamondReceivedAchievement = 0, diamondReceivedServer = 0, diamondReceivedFairy = 0;
  ZVDouble relicsSpentServer, relicsReceivedServer, relicsServer;
  ZVDouble seasonalRelicsSpentServer, seasonalRelicsReceivedServer, seasonalRelicsServer;
  int shardsReceivedServer = 0, shardsSpentServer = 0;
  int wildcardCurrencyReceivedServer = 0, wildcardCurrencySpentServer = 0;
  int skillPointsReceivedServer = 0, skillPointsSpentServer = 0;
  int lastSkillPointsCollectedStage = 0;
  int skillTreeResetTokens = 0;
  int chestTokensReceivedServer = 0, chestTokensSpentServer = 0;
  int ChallengeCurrency = 0, ChallengePoints = 0;
  int gorakPoints = 0;
  int gorakResearchPointsReceivedServer = 0, gorakResearchPointsSpentServer = 0,
      raidCardResearchPointsSpentServer = 0;
  int level = 0;
  ZVDouble baseDamage;
  int upgradeLevel = 0;
  ZVDouble upgradeCost, upgradeDamage;
  std::vector<int> improvementLevels;
  std::vector<float> improvementAmounts;
  std::vector<ZVDouble> improvementTotals;
  int improvementIndex = 0;
  double improvementBonus = 1;
  ZVDouble currentDamage, currentCloneDamage, currentZezadEvudizDamage, currentDPS;
  ZVDouble tapDamageAccumulated;
  DateTime lastTapDamageAccumulatedUpdateTime;
  float critChance = 0;
  ZVDouble critDamage = ZVDouble(1);
  float currentMana = 0, currentManaCap = 0, currentManaRegen = 0;
  float manaTimerUpdateTime = 1;
  float lastManaUpdateTime = 0;
  bool hasRatedGame = false;
  std::string RatedGameVersion;
  std::vector<int> RateGameStages;
  int highestSeasonalStage = -1;
  bool hasUnlockedBackgroundLocking = false;
  std::vector<std::string> reportedPlayers;
  std::string holidayBundleEmail;
  int shopDialogueCurrentIndex = 0;
  DateTime lastViewedDialogue;
  float slowUpdateTimer = 0;
  bool needSlowRefreshGoldChanged = false, needRefreshCurrentDamage = false,
       needRefreshGoldChanged = false, needRefreshCriticalValues = false,
       needRefreshManaCap = false, needRefreshManaRegen = false;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static bool IsGameLoaded();
  void FillHookSlots();
  void ReadImprovementTable();

  platform::Event<> gorakPointChanged_;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
