#pragma once
// Gorak card summoning: the summon request (the server draws the cards), the counters its reply
// carries (lifetime summons, summon level, souls, diamonds, research points), the three summon
// tables, the player's summon settings and the summon-level damage bonus. Main thread only.
#include "foundation/HookSlots.h"
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "tome/GorakCardTypes.h"

class InfoDoc;
class ServerResponse;

struct SummonLevelGorakCardRateInfo {
  int level = 0;
  std::map<GorakCardRarity, int> weightDict;
  static bool TryParse(const InfoDoc& doc, int row, SummonLevelGorakCardRateInfo& out);
};

struct GorakSummonBannerInfo {
  std::string BannerId;
  std::string BoostCardsOfType;
  static bool TryParse(const InfoDoc& doc, int row, GorakSummonBannerInfo& out);
};

struct GorakSummonLevelCostInfo {
  int level = 0;
  int summons = 0;
  static bool TryParse(const InfoDoc& doc, int row, GorakSummonLevelCostInfo& out);
};

class GorakGachaModel final : public Singleton<GorakGachaModel>,
                              public ISavableGlobal,
                              public IServerSave {
 public:
  using Callback = std::function<void(const ServerResponse&)>;
  static constexpr const char* damagePerSummonLevelID = "DamagePerSummonLevel";

  GorakGachaModel();
  ~GorakGachaModel() override;
  void Awake() override;
  void OnDestroy() override;

  int NumSummons = 0;
  int SummonLevel = 1;
  int MaxSummonLevel = 1;
  bool IsMaxSummonLevel() const { return SummonLevel >= MaxSummonLevel; }
  bool IsAutoSummon = false;
  bool UseFastSummon = false;
  std::string LastSelectedBannerId;

  std::map<int, SummonLevelGorakCardRateInfo> AllLevelGorakCardRateInfo;
  // In table row order.
  std::vector<GorakSummonBannerInfo> AllGorakSummonBannerInfo;
  std::map<int, GorakSummonLevelCostInfo> AllGorakSummonLevelCostInfo;

  platform::Event<int, int> SummonCountChangedDelegate;
  platform::Event<int, int> SummonLevelChangedDelegate;
  platform::Event<> SummonAnimationStartedDelegate;
  platform::Event<> SummonAnimationEndedDelegate;
  platform::Event<> OnAutoSummonChanged;
  platform::Event<> OnFastSummonChanged;

  void ParseTables();
  // Sends the summon unless the player cannot pay; `callback` gets every reply.
  void SummonGacha(const std::string& bannerId, int summonAmount, bool useGorakSouls,
                   Callback callback);
  // Applies a successful summon reply; `oldCount` is the count when the request was sent.
  void ApplySummonReply(const platform::Json& body, int oldCount);
  void ApplySummonRefusal(const ServerResponse& reply);

  // Empty when the level has no row or its weights sum to nothing.
  std::map<GorakCardRarity, float> GetRarityChancesAtLevel(int level) const;
  // False (both 0) without rate rows.
  bool GetMinAndMaxRarityLevels(int& minLevel, int& maxLevel) const;
  std::vector<std::string> GetBannerIds() const;
  const GorakSummonBannerInfo* GetBannerInfo(const std::string& bannerId) const;
  std::optional<std::string> GetDefaultBannerId() const;
  int GetSummonsRequiredForLevel(int level) const;
  int GetSummonsRequiredForNextLevel() const { return GetSummonsRequiredForLevel(SummonLevel); }
  int GetSummonsRequiredForPreviousLevel() const {
    return GetSummonsRequiredForLevel(SummonLevel - 1);
  }
  float GetPercentToNextLevel() const;

  void SetAutoSummon(bool on);
  void SetFastSummon(bool on);
  void SetLastSelectedBannerId(const std::string& id) { LastSelectedBannerId = id; }
  void RefreshBonusPerSummonLevel();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

 private:
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
