#pragma once
// The player's clan membership: the clan with its member table, the chat store with its unread
// count, the chat polling interval, the next check-in, the cache flags of the clan requests,
// the one-time panel flags and the join reminder; the clan ship's damage; the save and the
// server record. The model makes no clan requests of its own beyond following the server
// record's clan code (through the controller). Main thread only.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "clan/Clan.h"
#include "foundation/DateTime.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"

class ClanModel final : public Singleton<ClanModel>, public ISavableGlobal, public IServerSave {
 public:
  static constexpr int REMIND_IN_DAYS = 7;

  void Awake() override;
  void OnDestroy() override;

  std::optional<Clan> myClan;
  // The player's own member record; none without a clan or when the table lacks the player.
  const ClanMember* player() const;
  static std::string PlayerCode();

  // ---- chat store ----
  std::vector<ClanMessage> cachedClanMessages;
  std::set<std::int64_t> cachedClanMessageIDs;
  int NumberOfNewMessages() const { return numberOfNewMessages_; }
  void SetNumberOfNewMessages(int value);
  std::int64_t lastMessageId = 0;
  DateTime lastViewMessageBoard = DateTime::MinValue;
  std::int64_t GetLastMessageID() const;

  // ---- chat polling ----
  DateTime lastTimeClanChatMessagesSynced = DateTime::MinValue;
  float secondsUntilNextClanChatMessagesSync = 0;
  bool clanChatPanelOpen = false;
  bool forceClanChatMessagesCheck = false;
  float GetMinSecondsBetweenCheckingMessages() const;
  float GetMaxSecondsBetweenCheckingMessages() const;
  float GetClanChatFallOffMultiplier() const;
  void SetClanChatPanelOpen(bool open);
  void ResetCheckClanChatMessagesTimer();
  void UpdateSecondsUntilNextClanChatMessagesSync();

  // ---- check-in ----
  DateTime ClanCheckInCollectTimestamp = DateTime::MaxValue;
  bool CanCollectClanCheckIn() const;
  void UpdateClanCheckInTimestamp(DateTime next);

  // ---- cache flags ----
  bool clanMemberCacheInvalid = false;
  bool myClanInfoCacheInvalid = false;
  bool clanLeaderboardCacheInvalid = false;
  bool clanMasterTierLeaderboardCacheInvalid = false;
  bool clanLastSeasonLeaderboardCacheInvalid = false;
  bool HolidayClanLeaderboardNeedsUpdate = false;

  // ---- one-time panels and the join reminder ----
  bool shouldShowKickedPanel = false;
  bool shouldShowCoLeaderAdminPromotedPanel = false;
  bool hasSeenCoLeaderAdminPromotedPanel = false;
  bool hasSeenRaidWelcomePanel = false;
  bool wasGrandmasterLastSession = false;
  bool showGrandmasterWarning = true;
  // The last raid lord the attack page showed, so its bars animate from what the player saw.
  std::string monsterClan;
  int monsterInSequence = -1;
  int lastSeenRaidID = -1;
  double monsterHealth = -1;
  double monsterArmor = -1;
  void UpdateOldMonsterState(const std::string& clan, int monsterInSequence, int raidID, double health,
                             double armor);

  bool showJoinReminder = false;
  bool dontShowReminderAgain = false;
  int showEveryStart = 2;
  int currentShowCount = 0;
  DateTime remindTime = DateTime::MinValue;
  // Once the game has loaded: raises `JoinReminderDueDelegate` when the join reminder is due
  // (not in a challenge tournament, not refused for good, and on every `showEveryStart`th start).
  void CheckThenShowReminderPanel();
  void AddToShowReminderCount();
  void SetJoinReminder(bool show) { showJoinReminder = show; }
  platform::Event<> JoinReminderDueDelegate;

  // ---- events ----
  platform::Event<const Clan*> ClanChangedDelegate;
  platform::Event<const Clan*> ClanJoinedOrLeftDelegate;
  platform::Event<int> CurrClanMemberNumberChanged;
  platform::Event<> NumberOfNewMessagesChangedDelegate;
  platform::Event<> ClanCheckInTimerChangedDelegate;
  platform::Event<const std::string&> ClanNameChangedDelegate;
  platform::Event<> ClanRoleChangedDelegate;

  // ---- queries ----
  bool HasUnlockedClans() const;
  int raidTickets() const { return myClan ? myClan->raidTickets : -1; }
  DateTime RaidEntriesResetTime() const;
  // The clan ship's shot, its Thunder Volley shot and its damage per second.
  ZVDouble GetClanShipAttackDamage(bool useAverageDeadlyStrike) const;
  ZVDouble GetClanShipThunderVolleyDamage() const;
  ZVDouble GetClanShipDPS(bool useAverageDeadlyStrike) const;

  // ---- changes ----
  void SetMyClan(std::optional<Clan> clan);
  void UpdateMyClanInfo(const Clan* fresh);
  void UpdateClanName(const std::string& newName);
  void NumberOfClanMembersChanged(const Clan& clan);
  void UpdateMyClanMemberRole(const std::string& playerCode, ClanRole newRole);
  void ClearClanFully(bool wasKicked);
  void OnClanRoleChanged(ClanRole newRole);
  // The removal notice; its yes asks the screens for the clan search.
  void ShowKickedPanel();
  platform::Event<> ClanSearchRequestedDelegate;
  // Once a session, as the clan button is pressed: the notice of a lead lost since the last
  // session (lost to inactivity when the last sync lies further back than the demotion days),
  // or of a lead gained, whose note the screens open on `PromotedToLeaderDelegate`.
  void ShowGrandMasterPopups();
  platform::Event<> PromotedToLeaderDelegate;

  // From each player sync on, checked every second: once the clan's weekly raid count is due
  // to reset, the raid is asked for again, and the check goes on while the next reset lies
  // ahead (a refresh that left it behind waits for the next sync instead of asking each second).
  void UpdateRaidEntryResetTimer();

  // ---- persistence ----
  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json& dict) override;
  void SaveToServer(platform::Json& dict) override;
  void LoadFromServer(const platform::Json& dict) override;

 private:
  bool IsLeaderNow() const;
  void StartRaidEntryResetCheck();

  int numberOfNewMessages_ = 0;
  // Bumped whenever the membership changes, so a clan fetch answered after a newer change is
  // dropped.
  int generation_ = 0;
  platform::Connection gameLoaded_;
};
