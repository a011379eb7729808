/*
 * Holds two milestone slots, main and endgame, either of which may be empty, and replaces their
 * contents as server replies arrive. ParseMilestonesData reads a reply and, while the index is
 * unchanged, keeps the counts the device tracks itself. AddProgress and SetProgress move the
 * counters between replies, and the platform events tell listeners of it. HandleCollectReply turns
 * the server's answer to a collect into the next state. Dismissals loaded from the save go onto a
 * milestone parsed afterwards, so the load has to come before the reply.
 */
#pragma once
// The server's milestones: for the main series and, in an endgame season, the seasonal one,
// the current milestone, the completed list and the advanced start of the last one collected.
// Read from the server's replies and the sync, saved, merged with what the device counts itself,
// fed by the game's events, collected through the server, and posting the advanced start.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "achievements/MilestoneInfo.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerInit.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"

class ServerResponse;

struct MilestoneCompletedInfo {
  int Index = -1;
  std::string InfoDoc;
};

class MilestoneModel final : public Singleton<MilestoneModel>,
                             public ISavableGlobal,
                             public IServerSave,
                             public IServerInit {
 public:
  static constexpr const char* advancedStartBonusID = "MilestoneAdvancedStart";

  MilestoneModel();
  ~MilestoneModel() override;

  platform::Event<> MilestoneSetDelegate;
  platform::Event<> MilestoneCompletedDelegate;
  platform::Event<> EndgameMilestoneCompletedDelegate;
  platform::Event<> MilestonePreCollectionDelegate;
  platform::Event<MilestoneObjectiveType> MilestoneProgressAddedDelegate;
  platform::Event<MilestoneObjectiveType> MilestoneProgressSetDelegate;

  int AdvancedStart = 0;
  // The model keeps ownership. A parse, a collect reply or a clear can destroy the object, so
  // fetch the pointer again after any of them and test it for null.
  MilestoneInfo* CurrentMilestone() { return current_.get(); }
  const MilestoneInfo* CurrentMilestone() const { return current_.get(); }
  std::vector<MilestoneCompletedInfo> CompletedMilestones;
  int EndgameAdvancedStart = 0;
  MilestoneInfo* EndgameCurrentMilestone() { return endgame_.get(); }
  const MilestoneInfo* EndgameCurrentMilestone() const { return endgame_.get(); }
  std::vector<MilestoneCompletedInfo> EndgameCompletedMilestones;
  float RetryCooldownTimer = 0;
  // -1 means no index, as 0 is a usable one.
  int lastSavedMilestoneIndex = -1;
  std::vector<MilestoneObjectiveType> LastSavedDismissedNotifications;
  // For these types the device's count wins over the server's while the milestone's index stays
  // the same. A type added here stops following the server until the next index arrives.
  const std::set<MilestoneObjectiveType> LocallyTrackedObjectives{
      MilestoneObjectiveType::TapXFairies,      MilestoneObjectiveType::KillXGoraks,
      MilestoneObjectiveType::KillXBosses,      MilestoneObjectiveType::TapXTimes,
      MilestoneObjectiveType::GetXCriticalHits, MilestoneObjectiveType::UseBurstDamageXTimes};

  bool IsMilestoneCollectable() const;
  bool DidCompleteAllMilestones() const;
  bool EndgameMilestoneCompleted() const;
  bool DidCompleteAllEndgameMilestones() const;
  bool IsEndgameMilestoneCollectable() const;
  // Looks at the main series alone, so a collectable endgame milestone adds nothing to the count.
  int GetNotificationCount() const { return IsMilestoneCollectable() ? 1 : 0; }
  static bool HasUnlockedFeature();
  // Milestones collected in this run of the game (the scripted player reports them).
  int collectedCount = 0;

  void GetCurrentMilestoneFromServer(std::function<void(bool)> callback);
  // Sends nothing without a main milestone; the callback then hears false at once.
  void CollectMilestone(std::function<void(bool)> callback, int playerEndgameSeason);
  void HandleCollectReply(const ServerResponse& response);
  void ParseMilestonesData(const platform::Json& data);
  // Takes ownership of both arguments. Null empties a slot, which is how ClearCurrentMilestone
  // drops both at once.
  void SetCurrentMilestone(std::unique_ptr<MilestoneInfo> main,
                           std::unique_ptr<MilestoneInfo> endgame);
  void ClearCurrentMilestone() { SetCurrentMilestone(nullptr, nullptr); }
  MilestoneInfo* GetNextMilestone();
  static std::string InfoDocToLocKey(int index, const std::string& infodoc, bool isEndgame);
  void InvalidateEndgameData();
  void RefreshAdvancedStartBonus();
  void AddProgress(MilestoneObjectiveType type, int amount);
  void SetProgress(MilestoneObjectiveType type, int amount);

  static std::unique_ptr<MilestoneInfo> ParseMilestoneInfoFromDict(const platform::Json* dict,
                                                                   bool isEndgame);
  // A single unknown key voids the whole list. A target under minTotalProgress is refused too: an
  // objective needs at least 1, so 0 fails.
  static std::vector<MilestoneObjective> ParseObjectivesListFromDict(
      const platform::Json& dict, int milestoneIndex, int minTotalProgress, bool isEndgame);
  // Failure here costs only the display list, and the milestone is still read. A requirement with
  // no matching objective is kept, at progress 0.
  static std::vector<MilestoneObjective> ParseDisplayRequirementsFromDict(
      const platform::Json& dict, int milestoneIndex, int minTotalProgress,
      const std::vector<MilestoneObjective>* objectives, bool isEndgame);
  static std::vector<MilestoneCompletedInfo> ParseCompletedMilestones(const platform::Json& list);
  // Changes fresh in place. With equal indexes, 15 taps in old replace 90 or 0 in fresh.
  void UpdateCurrentMilestoneWithLocallyTrackedInfo(MilestoneInfo* fresh, const MilestoneInfo* old);
  void UpdateDismissedObjectives();
  platform::Json GetDismissedObjectivesDict();
  void ParseDismissedObjectivesDict(const platform::Json& dict);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;
  void ServerInit() override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Change(MilestoneObjectiveType type, int amount, bool add);
  void RegisterEventHandlers();
  void FillHooks();

  std::unique_ptr<MilestoneInfo> current_;
  std::unique_ptr<MilestoneInfo> endgame_;
  // Declared after the milestones, so destroyed before them, because members go in reverse order.
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> fills_;
};
