#pragma once
// The badges the player won in finished holiday events. Each owned badge adds its rank's badge
// bonus under its own modifier for as long as it is owned; the list arrives from the badge
// endpoint, the holiday event reply and the player sync, and is kept in the save file.
#include <functional>
#include <map>
#include <vector>

#include "events/holiday/SeasonBadge.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/HookSlots.h"
#include "foundation/IServerInit.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"

class SeasonBadgeModel final : public Singleton<SeasonBadgeModel>,
                               public ISavableGlobal,
                               public IServerSave,
                               public IServerInit {
 public:
  SeasonBadgeModel();
  ~SeasonBadgeModel() override;
  void Awake() override;
  void OnDestroy() override;

  std::vector<Badge> Badges;
  std::map<SeasonBadgeRank, BadgeInfo> BonusDict;

  void InitBonusDict();
  void UpdateBadgeInfo(std::function<void(bool)> callback = {});
  void ParseBadgeListAndApply(const platform::Json& list);
  static std::vector<Badge> ParseBadgeList(const platform::Json& list);
  void RemoveBadgeBonus();
  void ApplyBadgeBonus();
  float GetPercentileFromRank(int rank) const;

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void ServerInit() override;
  void SyncToServer(const platform::Json& dict) override { LoadFromServer(dict); }
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;

 private:
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
};
