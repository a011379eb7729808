#pragma once
// Hero weapons waiting to be collected and the ones newly collected, both kept in the save.
// Collecting a waiting weapon raises that hero's weapon level through the roster. Main thread only.
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"
#include "heroes/HelperTypes.h"
#include "platform/core/Event.h"

class HelperWeaponController : public Singleton<HelperWeaponController>, public ISavableGlobal {
 public:
  // Whether the test hooks act: set by test programs and developer builds only, so a player's
  // build cannot queue weapons through them.
  static bool testHooksEnabled;

  std::vector<HelperID> weaponsToCollect;
  std::vector<HelperID> newlyCollectedWeapons;
  platform::Event<int> weaponsToCollectCountChangedDelegate;
  platform::Event<int> newlyCollectedWeaponsChangedDelegate;

  void AddHelperToHelperWeaponsToCollect(HelperID id);
  int GetWeaponsToCollectCount() const { return static_cast<int>(weaponsToCollect.size()); }
  void CollectAllWeapons();
  void CollectWeapon(HelperID id);
  void AddWeaponToNewlyCollectedWeapons(HelperID id) { newlyCollectedWeapons.push_back(id); }
  void ClearNewlyCollectedWeapons() { newlyCollectedWeapons.clear(); }
  std::vector<HelperID> GetListOfNewlyCollectedWeapons() const { return newlyCollectedWeapons; }
  bool isHelperWeaponNewlyCollected(HelperID id) const;
  // Queues H01, H02, H03 and H01 again; only while testHooksEnabled.
  void TestGetWeaponFromServer();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

 protected:
  void Start() override;
};
