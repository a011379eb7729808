#pragma once
// The timed perks: one record per perk with up to four stacks, each counting down its own
// duration; using a running perk adds a stack (dropping the oldest at the limit). Every change
// is announced on perkStatusChangedDelegate. Main thread only.
#include <map>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "skills/perks/PerkTypes.h"

class ActivePerkModel : public Singleton<ActivePerkModel>, public ISavableGlobal {
 public:
  ActivePerkModel();
  ~ActivePerkModel() override;

  platform::Event<const ActivePerkInfo&> perkStatusChangedDelegate;
  std::map<PerkID, ActivePerkInfo> allPerksInfo;
  std::vector<PerkID> activatedPerks;
  float updateInterval = 0.2f;
  float lastUpdateTime = 0;

  void InitPerks();
  bool ActivatePerk(PerkID id);
  void RunPerkTimer(float seconds);
  ActivePerkInfo& GetPerkInfo(PerkID id);
  ActivePerkInfo* GetActivatedPerkInfo(PerkID id);
  PerkStatus GetPerkStatus(PerkID id) const;
  bool IsPerkActive(PerkID id) const { return GetPerkStatus(id) == PerkStatus::Enabled; }
  BonusType GetBonusType(PerkID id, bool useTypeA) const;
  double GetPerkAmount(PerkID id, bool useSecondary) const;
  void NotifyPerkStateChanged(const ActivePerkInfo& info) { perkStatusChangedDelegate.Invoke(info); }

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

  void SaveFileLoadedHandler();
  void GameLoadedHandler();
  void UpdateManaPotionSpellBoost(const ActivePerkInfo& info);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  ActivePerkInfo unknownRecord_;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
