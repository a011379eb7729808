/*
 * Declares a quest record that judges its own clocks and team, and the singleton that keeps such
 * records in two lists, open offers and dispatched quests. An offer gathers its team through
 * SelectPet, StartPetQuest sends it, and once its time has passed ActivatePower starts the bonus.
 * UpdateTimers later drops the quest and takes the bonus off. ParsePetQuestResponse rebuilds the
 * lists, the set of pets away and the reroll count from a reply, so state kept on an old record
 * does not carry over by itself.
 */
#pragma once
// Pet quests: the offers the server makes, the teams sent on them, their timers, and the pet
// powers (timed bonuses) that finished quests start when they are used. The server decides the
// offers, the reroll count and what a quest pays; the lists here are replaced whole by every
// reply. Main thread only.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerInit.h"
#include "foundation/Singleton.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVDouble.h"
#include "pets/PetID.h"
#include "pets/PetQuestLevelInfo.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusType.h"

class ServerResponse;

#define SKYREND_PET_QUEST_RARITIES(X)                                                          \
  X(Common, 0)                                                                                 \
  X(CommonPlus, 1) X(Uncommon, 2) X(UncommonPlus, 3) X(Rare, 4) X(RarePlus, 5) X(Legendary, 6) \
      X(LegendaryPlus, 7) X(Mythic, 8) X(MythicPlus, 9)
ZV_ENUM(PetQuestRarity, SKYREND_PET_QUEST_RARITIES)

class PetQuestInfo {
 public:
  PetQuestInfo() = default;
  explicit PetQuestInfo(const platform::Json& dict);
  platform::Json GetDictionary() const;

  // Derived on every call, so it follows a change to either field: a start at 12:00:00 with a
  // Duration of 300 ends at 12:05:00. Before the start StartTime is still MinValue, and the result
  // is then a moment just after MinValue, not a real end.
  DateTime EndTime() const { return StartTime.AddSeconds(Duration); }
  DateTime PowerEndTime() const { return PowerStartTime.AddSeconds(PowerDuration); }
  bool IsComplete() const;
  bool IsInProgress() const;
  bool IsPowerActive() const;
  bool IsPowerComplete() const;
  TimeSpan GetRemainingTimeSpan() const;
  TimeSpan GetRemainingPowerTimeSpan() const;

  bool HasRequiredNumPets() const;
  bool HasRequiredPets() const;
  int GetTeamLevel() const;
  bool HasRequiredTeamLevel() const;
  bool CanDispatchPets() const;
  bool AreRequirementsMet() const;
  void SelectPet(PetID id);
  void DeselectPet(PetID id);
  bool IsPetSelected(PetID id) const;

  void SetBonusActive(bool active) const;
  // The quest id keeps two quests with the same power apart, as in TapFury.q2 and TapFury.q3.
  // Posting one quest's bonus again meets the same identity, so it does not add up.
  std::string BonusIdentity() const { return PowerId + "." + QuestID; }
  int GetXpReward() const;
  std::string GetPetPowerNameString() const;
  std::string GetPetPowerBonusDescString() const;
  std::string GetPetPowerDurationString() const;
  // The experience each pet of the team gains, its bonus part set apart in cyan.
  std::string GetFormattedRewardString() const;
  // The power id as sprite and text names take it: only letters, digits and '_'; anything else
  // (a path, a blank) gives no name at all.
  static bool IsSafePowerId(const std::string& id);

  std::string QuestID;
  std::string Name;
  PetQuestRarity Rarity = PetQuestRarity::Common;
  int RequiredNumPets = 0;
  std::vector<PetID> RequiredPets;
  int RequiredTeamLevel = 0;
  std::vector<PetID> SelectedPets;
  std::string PowerId;
  BonusType PowerBonusType = BonusType::None;
  ZVDouble PowerBonusAmount;
  float PowerDuration = 0;
  int PowerLevel = 0;
  DateTime PowerStartTime = DateTime::MinValue;
  int BaseXpReward = 0;
  int Duration = 0;
  DateTime StartTime = DateTime::MinValue;
  bool HavePetsBeenUndispatched = false;
  // Fires when SelectPet really adds a pet; a duplicate, or a pick beyond RequiredNumPets, is
  // silent.
  platform::Event<PetID> PetSelectedDelegate;
  platform::Event<PetID> PetDeselectedDelegate;
};

// Quests are shared pointers, so a caller holding one keeps the record alive after a reply
// replaces the lists. That record may then no longer be the one the model lists.
class PetQuestModel final : public Singleton<PetQuestModel>,
                            public ISavableGlobal,
                            public IServerInit {
 public:
  using Callback = std::function<void(bool)>;
  using Quest = std::shared_ptr<PetQuestInfo>;

  PetQuestModel();
  ~PetQuestModel() override;
  void Awake() override;
  void OnDestroy() override;

  platform::Event<const PetQuestInfo&> PetQuestStartedDelegate;
  platform::Event<const PetQuestInfo&> PetPowerStartedDelegate;
  platform::Event<const PetQuestInfo&> PetPowerFinishedDelegate;
  platform::Event<const PetQuestInfo&> PetQuestFinishedDelegate;
  platform::Event<> PetQuestsRefreshedDelegate;

  int PetQuestLevel() const { return petQuestLevelInfo.PetQuestLevel; }
  int QuestSlots() const { return petQuestLevelInfo.QuestSlots; }
  // The smaller of the open offers and the slots left by dispatched quests, never below zero: 4
  // slots with 3 dispatched show 1 offer, however many are waiting.
  int GetNumVisibleInactiveQuests() const;
  // Visible offers times two to the power of RerollCount, so 3 visible offers after 2 rerolls cost
  // 3 x 4 = 12.
  int RerollCost() const;
  // Asks just whether an offer is visible; whether the player can pay is not part of the answer.
  bool CanReroll() const { return GetNumVisibleInactiveQuests() > 0; }
  std::vector<Quest> GetPetQuestsToDisplay() const;
  bool HasDispatchedPet(PetID id) const { return dispatchedPetList.count(id) > 0; }
  bool CanDispatchPet(PetID id) const;
  Quest GetDispatchedQuestById(const std::string& id) const;
  bool IsPowerActive() const;
  bool IsMaxPetQuestLevel() const;
  int GetNextTotalPetLevelToLevelUp() const;
  int GetPreviousTotalPetLevelToLevelUp() const;
  TimeSpan GetRefreshTimeSpan() const;
  std::vector<std::pair<PetQuestRarity, float>> GetRarityChancePairs(int index) const;
  static std::string GetPetQuestColorHex(PetQuestRarity rarity);
  static std::string GetColoredRarityString(PetQuestRarity rarity);

  void PullPetQuestListFromServer(Callback callback, bool showBlocker);
  void RerollQuests();
  void StartPetQuest(const PetQuestInfo& quest, Callback callback);
  void ActivatePower(const PetQuestInfo& quest, Callback callback);
  void ParsePetQuestResponse(const platform::Json& dict);
  void UpdateTimers();
  void CheckIfNeedToRefresh();
  void Init();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void ServerInit() override;

  PetQuestLevelInfo petQuestLevelInfo;
  float updateInterval = 1;
  std::vector<Quest> DispatchedPetQuestList;
  std::vector<Quest> InactivePetQuestList;
  // Static, so the time outlives the component: a model created later in the same process starts
  // with the last value and not with MinValue.
  static inline DateTime questRefreshTime = DateTime::MinValue;
  bool NeedsRefresh = true;
  // Filled from the reply's own list of pet ids, not worked out from DispatchedPetQuestList.
  std::set<PetID> dispatchedPetList;
  int RerollCount = 0;
  bool didFirstInit = false;
  // Quests used (powers started) this session, for the scripted player's summary.
  int questsCollected = 0;

 private:
  platform::Json ListDict() const;
  int totalPetLevels() const;
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> hookFills_;
  int generation_ = 0;
};
