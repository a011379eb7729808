#pragma once
// The quests minigame on the device: the quests of "MinigameEventQuestInfo", the ones the server
// made active with their rung and requirement, the device's counts of the gameplay they follow
// (only while the minigame runs), their save, and the sync and collect with the server, whose
// quest state and currency balance replace the device's. Main thread only.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"

#define SKYREND_QUEST_TYPES(X)                                                                  \
  X(None, 0) X(KillXGoraks, 1) X(PrestigeXTimes, 2) X(TapXTimes, 3) X(KillXBosses, 4)         \
  X(Radeduvoze, 5) X(ManaMonster, 6) X(KillXSnap, 7) X(KillXSprout, 8) X(KillXHayst, 9)      \
  X(TapXFairies, 10) X(CollectXDiamondFairies, 11) X(CollectXEquipment, 12)                   \
  X(CollectDailyRewardXTimes, 13) X(CollectXCraftingShards, 14) X(CollectXRaidCards, 15)      \
  X(CollectXEggs, 16) X(CollectXSkillPoints, 17) X(CollectXHeroWeapons, 18)                   \
  X(UseXCraftingShards, 19) X(LevelUpXRaidCards, 20) X(SummonXGorakSouls, 21) X(BeInAClan, 22) \
  X(PerformXClanRaidAttacks, 23) X(PerformXSoloRaidAttacks, 24)
ZV_ENUM(QuestType, SKYREND_QUEST_TYPES)

class ServerResponse;

struct QuestInfo {
  std::string questId;
  QuestType questType = QuestType::None;
  std::vector<double> requirements;
  std::vector<int> rewards;
  bool clientTracked = true;
};

struct ActiveQuestInfo {
  QuestInfo questInfo;
  double progress = 0;
  double progressRequirement = 0;
  int currentIndex = 0;
  // Raised whenever progress, rung or requirement change; a row showing the quest redraws.
  platform::Event<> InfoChangedEvent;

  bool IsComplete() const { return currentIndex >= static_cast<int>(questInfo.requirements.size()); }
  bool CanCollect() const { return !IsComplete() && progress >= progressRequirement; }
  int GetCurrentReward() const;
};

class QuestsMinigameModel final : public Singleton<QuestsMinigameModel>, public ISavableGlobal {
 public:
  std::map<std::string, QuestInfo> QuestInfos;
  std::map<std::string, ActiveQuestInfo> ActiveQuestsByID;
  // The same quests by kind, for counting; every active quest is in exactly one list.
  std::map<QuestType, std::vector<ActiveQuestInfo*>> ActiveQuestsByType;
  platform::Event<> QuestsUpdatedEvent;
  int questsCollected = 0;  // accepted collections this session
  std::set<QuestType> kindsCollected;  // the kinds of those collections

  void AddProgress(QuestType type, double amount);
  void SetProgress(QuestType type, double amount);
  // Enters a quest under its id (replacing one with that id) and into its kind's list.
  ActiveQuestInfo& AddActiveQuest(const QuestInfo& info);
  void ParseServerDict(const platform::Json& questInfo);
  platform::Json GetClientProgressDict() const;
  bool CanCollectAnyQuest() const;
  // A quest to collect or the minigame's free bundle: the side-bar button's badge.
  bool HasNotification() const;
  void SyncWithServer();
  // The sync with an optional block; the callback gets the reply, success or not.
  void SyncWithServer(bool showBlocker, std::function<void(const ServerResponse&)> callback);
  void CollectQuest(const std::string& questId);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& w) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& r) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool Active() const;
  void RemoveActiveQuest(const std::string& id);
  void ConnectGameplay();
  void HandleCollectFailure(const ServerResponse& response);
  bool synced_ = false;
  std::vector<platform::Connection> connections_;
  int generation_ = 0;
};
