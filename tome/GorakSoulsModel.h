#pragma once
// The Gorak souls: the counters the server keeps (collected, spent, collected today), the caps
// and chance that decide what a run from one prestige to the next may earn, and whether the
// tome is unlocked. Summons and prestiges replace the counters from the server's replies. Main
// thread only.
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/TimeSpan.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"

class GorakSoulsModel final : public Singleton<GorakSoulsModel>,
                              public ISavableGlobal,
                              public IServerSave {
 public:
  GorakSoulsModel();
  ~GorakSoulsModel() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  int gorakSoulsCollected = 0;
  int gorakSoulsSpent = 0;
  int gorakSoulsThisDay = 0;
  DateTime lastUpdateUTC = DateTime::MinValue;

  int GorakSouls() const { return gorakSoulsCollected - gorakSoulsSpent; }
  int GorakSoulsCollected() const { return gorakSoulsCollected; }

  platform::Event<> GorakSoulsChangedEvent;
  platform::Event<> GorakSoulsUnlockTimePassedEvent;

  void AddGorakSouls(int amount);
  void SetGorakSoulsCollected(int value);
  void SetGorakSoulsSpent(int value);
  void SpendGorakSouls(int amount);
  void AddGorakSoulsThisDay(int amount);
  int GetGorakSoulsThisDay();
  bool HasReachedDailyLimit();
  int GetGorakSoulsPerSuccessfulRoll() const { return 1; }

  int GetMaxGorakSoulsPerDay() const;
  int GetMaxGorakSoulsPerPrestige() const;
  int GetMaxGorakSoulsThisPrestige() const;
  int GetRemainingGorakSoulsThisDay() const;
  float GetGorakSoulsChance() const;
  int GetGorakSoulsForCurrentStage();
  int GetPendingGorakSouls();
  std::string GetDropChanceString() const;

  bool IsFeatureEnabled() const;
  TimeSpan GetTimespanUntilUnlock() const;
  int GetUnlockStage() const;
  std::string GetUnlockTimespanString() const;

  // The day counter goes back to 0 when the UTC date has changed since the last check.
  void CheckIfNewDay();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override { LoadFromServer(dict); }
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;
  // A prestige's reply: loads the counters and returns the souls held gained.
  int SyncFromPrestige(const platform::Json& body);

 private:
  void BroadcastUnlockTimePassed();

  std::vector<SlotFill> hookFills_;
};
