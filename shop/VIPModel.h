#pragma once
// The player's VIP standing: the points the game server counts for real-money purchases, the
// level derived from them and what each level unlocks. The client never adds points itself;
// they arrive with the player sync and a validated purchase. Reaching levels 4 and 5 shows a
// one-time popup. Main thread only.
#include <map>
#include <set>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/SaveDict.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "ui/AdsPlacement.h"

class VIPModel final : public Singleton<VIPModel>, public ISavableGlobal, public IServerSave {
 public:
  static constexpr int VIP_TIER_1 = 1, VIP_TIER_2 = 2, VIP_TIER_3 = 3, VIP_TIER_4 = 4,
                       VIP_TIER_5 = 5, VIP_TIER_6 = 6;
  static constexpr int vipPopupLevels[] = {4, 5};

  VIPModel();
  void Awake() override;
  void OnDestroy() override;

  int VIPPoints = 0;
  int VIPLevel = 0;
  platform::Event<int, int> OnVIPPointsChanged;
  std::map<AdsPlacement, int> placementToVIPTier;
  std::set<int> vipPopupsSeen;

  int VIPMaxLevel() const;
  bool isMaxLevel() const { return VIPLevel == VIPMaxLevel(); }

  bool IsAutoUpgradeUnlocked() const;
  bool IsExtraSkillTreeLoadoutSlotsUnlocked() const;
  bool IsUpgradeAllFavArtifactsUnlocked() const;
  bool IsSkipFairyAdsUnlocked() const;
  bool IsExtraEggsSlotsUnlocked() const;
  bool IsAutoLevelPassiveSkillUnlocked() const;
  bool IsAllAdsSkippable() const;
  bool HaveArtifactSalvageDiscount() const;
  bool IsPrestigeBonusFree() const;
  bool IsAutoSellCommonEquipmentUnlocked() const;
  bool IsAutoLevelSpellsAndZezadEvudizUnlocked() const;
  bool IsAutoTapFairyUnlocked() const;

  bool IsVIPSkip(AdsPlacement placement) const;
  bool IsPlayerCheap() const { return VIPPoints < 1; }

  int GetVIPPointsForTier(int level) const;
  int GetVIPPointsToCurrentLevel() const { return GetVIPPointsForTier(VIPLevel); }
  int GetVIPPointsToNextLevel() const { return GetVIPPointsForTier(VIPLevel + 1); }
  float GetVIPCurrentProgressPercent() const;
  void UpdateVIPTierLevel();

  void CreateVipFeatureUnlockedPopup(int vipLevel);
  void LoadFromServerWithPopups(const platform::Json& dict);
  void ShowVipPopups();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

 private:
  bool PassActive() const;
  std::vector<SlotFill> hookFills_;
};
