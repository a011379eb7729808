#pragma once
// The raid player level: the level the player's raid XP total reaches in "RaidPlayerInfo" (each
// threshold scaled by the PlayerRaidLevelCostReduction bonus), the level's traits (decks, slots
// per deck, base damage, shop tier) and the raid XP each card level is worth. The server owns the
// total; the model is saved and takes the server's figure whenever one arrives. Main thread only.
#include <map>
#include <optional>

#include "foundation/EnumNames.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"

#define SKYREND_RAID_PLAYER_TRAITS(X) \
  X(None, 0) X(PlayerLevel, 1) X(ExperienceCost, 2) X(BaseDamage, 3) X(DecksAvailable, 4) \
  X(SkillsPerDeck, 5) X(ShopTier, 6)
ZV_ENUM(RaidPlayerTraitID, SKYREND_RAID_PLAYER_TRAITS)

struct RaidPlayerInfo {
  int PlayerLevel = 0;
  double ExperienceCost = 0;
  int DecksAvailable = 0;
  int SkillsPerDeck = 0;
  int ShopTier = 0;
};

class RaidTraitModel final : public Singleton<RaidTraitModel>,
                             public ISavableGlobal,
                             public IServerSave {
 public:
  RaidTraitModel();
  ~RaidTraitModel() override;
  void Awake() override;
  void OnDestroy() override;

  platform::Event<> PlayerRaidExperienceChangedDelegate;
  platform::Event<> PlayerRaidLevelChangedDelegate;
  platform::Event<> RaidPlayerModelSaveFileLoadedDelegate;

  std::map<int, RaidPlayerInfo> allRaidPlayerInfo;  // keys 1 .. the rows read
  std::map<int, int> upgradeXPBonus;                // card level -> raid XP

  void ParseDocuments();

  double PlayerExp() const { return playerExp_; }
  void SetPlayerExp(double xp);
  void AddPlayerExp(double xp) { SetPlayerExp(playerExp_ + xp); }
  int PlayerRaidLevel() const { return playerRaidLevel_; }
  void SetPlayerRaidLevel(int level);
  int MaxPlayerRaidLevel() const { return static_cast<int>(allRaidPlayerInfo.size()); }
  bool SaveFileLoaded() const { return saveFileLoaded_; }
  // Sets the total from "total_raid_player_xp" when the dictionary holds it.
  void SyncPlayerData(const platform::Json& dict);

  double GetPlayerTraitValue(RaidPlayerTraitID trait) const {
    return GetPlayerTraitValue(trait, playerRaidLevel_);
  }
  double GetPlayerTraitValue(RaidPlayerTraitID trait, int level) const;
  const RaidPlayerInfo* GetRaidPlayerInfo() const { return GetRaidPlayerInfo(playerRaidLevel_); }
  const RaidPlayerInfo* GetRaidPlayerInfo(int level) const;

  double GetModifiedRaidPlayerExperienceCostWithBonus(double xp) const;
  double GetExpCost() const;
  double GetNextExpCost() const;
  float GetPercentToNextPlayerLevel() const;
  float GetPercentToMaxPlayerLevel() const;
  double GetRaidBaseDamage(int level) const;
  double GetBaseDamageAmountIncrease() const;
  int GetBonusXPFromCardLevel(int level) const;
  void RecalculatePlayerRaidLevel();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;

 private:
  double playerExp_ = 0;
  int playerRaidLevel_ = 1;
  bool saveFileLoaded_ = false;
  platform::Connection bonusUpdated_;
};
