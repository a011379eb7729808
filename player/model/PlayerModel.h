#pragma once
// The player as a fighter and as a spender, made of parts that each keep their own state: the
// wallet, the sword master's levels and damage, mana, the smaller currencies and the body-part
// layout. The model itself saves them, answers the stage figures, posts the bonuses that grow
// with the parts' figures, and runs the per-frame pass: bonus-derived figures are recomputed
// through refresh flags it clears, so a burst of bonus changes costs one recomputation per kind.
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

// The parts.
#include "player/model/PlayerCurrencies.h"
#include "player/model/PlayerDamage.h"
#include "player/model/PlayerLayouts.h"
#include "player/model/PlayerLevels.h"
#include "player/model/PlayerMana.h"
#include "player/model/PlayerWallet.h"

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

  // The parts, each with its own state, events and operations.
  PlayerWallet& wallet() { return wallet_; }
  const PlayerWallet& wallet() const { return wallet_; }
  PlayerLevels& levels() { return levels_; }
  const PlayerLevels& levels() const { return levels_; }
  PlayerDamage& damage() { return damage_; }
  const PlayerDamage& damage() const { return damage_; }
  PlayerMana& mana() { return mana_; }
  const PlayerMana& mana() const { return mana_; }
  PlayerCurrencies& currencies() { return currencies_; }
  const PlayerCurrencies& currencies() const { return currencies_; }
  PlayerLayouts& layouts() { return layouts_; }
  const PlayerLayouts& layouts() const { return layouts_; }

  int GetMaxStageReached() const;
  int GetMaxServerStageReached() const;
  int GetSeasonalMaxStageReached() const;
  int GetLifetimeMaxStageReached() const;
  // The per-frame pass; public so tests can drive it with their own frame time.
  void RunDeferredRefresh(float deltaTime);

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

  // Lifecycle handlers.
  void GameLoadedHandler();
  void GameResumeHandler(float elapsedTime);
  void BonusModelLoadedHandler();
  void PrestigeHandler();

  platform::Event<> PlayerSyncedToServerDelegate;

  // State.
  // The best stage of the seasons before this one, as the server keeps it.
  int highestSeasonalStage = -1;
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

  PlayerWallet wallet_{*this};
  PlayerLevels levels_{*this};
  PlayerDamage damage_{*this};
  PlayerMana mana_{*this};
  PlayerCurrencies currencies_{*this};
  PlayerLayouts layouts_;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
