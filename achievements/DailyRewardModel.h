#pragma once
// The login calendar: the streak day the server counts, the date of the last collection, the
// 14 days of "DailyRewardsInfo" and the damage bonus the streak gives. The server decides what
// a day pays and counts the days; the device offers the collection once per UTC day.
#include <functional>
#include <map>
#include <vector>

#include "achievements/AchievementTypes.h"
#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"

class ServerResponse;

struct DailyRewardInfo {
  DailyRewardPrizeType type = DailyRewardPrizeType::DIAMONDS;
  int amount = 0;
  int dayNumber = 0;
  int holidayCurrency = 0;
  std::string ToString() const;
};

class DailyRewardModel final : public Singleton<DailyRewardModel>,
                               public ISavableGlobal,
                               public IServerSave {
 public:
  static constexpr int NUMBER_OF_DAYS = 14;
  static constexpr const char* kBonusSource = "BonusPerConsecutiveLoginDay.AllDamage";

  DailyRewardModel();
  ~DailyRewardModel() override;

  // A collection was applied (the streak and date are the server's).
  platform::Event<> CollectedDelegate;

  int currentDayNumber = 1;
  int DayProgressive = 1;
  DateTime dailyRewardDateLastCollected = DateTime::MinValue;
  int dailyRewardDayNumberLastCollected = 0;
  std::map<int, DailyRewardInfo> allDailyRewardInfo;
  bool showWeek1Overlay = false;

  int DailyRewardDayNumberToShow() const;
  void SetDailyRewardDayNumberToShow(int v);
  int LoginStreak() const { return currentDayNumber - 1; }
  int LoginStreakCapped() const;
  DailyRewardState GetCollected() const;
  bool IsCurrentPrizeType(DailyRewardPrizeType type) const;
  // The exponent the streak bonus uses now.
  int BonusExponent() const;
  void UpdateBonusPerConsecutiveLoginDay();
  void ParseInfoDocs();
  // A missed day restarts the calendar at day 1.
  void RestartIfMissed();
  // Sends the collection; `done` gets whether a prize was collected.
  void Collect(std::function<void(bool)> done);
  void ApplyCollectReply(const ServerResponse& response);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> fills_;
};
