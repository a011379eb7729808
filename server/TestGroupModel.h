#pragma once
// The A/B test groups the server places the player in: the ones active now (for feature
// checks, not saved) and every group ever reported (kept in the global save for life).
#include <set>
#include <string>

#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/net/Json.h"

class TestGroupModel : public Singleton<TestGroupModel>, public ISavableGlobal, public IServerSave {
 public:
  static constexpr const char* DIAMOND_VAULT_GROUP = "diamondVaultActive";
  static constexpr const char* LOW_ACHIEVEMENT_DIAMONDS_GROUP = "achievementDiamondsLow";

  bool IsInDiamondVault() const { return testGroups.count(DIAMOND_VAULT_GROUP) > 0; }
  bool IsInLowAchievementDiamonds() const {
    return testGroups.count(LOW_ACHIEVEMENT_DIAMONDS_GROUP) > 0;
  }

  // Replaces the active groups with the texts of "active_ab_tests"; other elements are skipped.
  void UpdateDataFromDict(const platform::Json& dict);

  void SyncToServer(const platform::Json& saveDict) override { UpdateDataFromDict(saveDict); }
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& saveDict) override { UpdateDataFromDict(saveDict); }

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

  const std::set<std::string>& activeGroups() const { return testGroups; }
  const std::set<std::string>& lifetime() const { return lifetimeGroups; }

 private:
  std::set<std::string> testGroups;
  std::set<std::string> lifetimeGroups;
};
