#pragma once
// Every clan request: create, search, find, join, leave, members, roles, the chat board and
// its posts, the check-in, the leaderboards. Replies become the records of Clan.h and go into
// the clan model; the board is polled every frame once the model's interval has passed, new
// lines are de-duplicated by id and the store is capped. Main thread only; a reply whose
// controller has gone is dropped where replies are delivered.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "clan/Clan.h"
#include "foundation/DateTime.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"

class DungeonPlayerAnimationStateHandler;
class PlayerLWFSprite;
class ServerResponse;

// What a filtered search asks for.
struct ClanSearchConfig {
  // No tags, `defaultFilterMinMembers` members, any raid tier, every country.
  static ClanSearchConfig DefaultConfig();
  std::vector<ClanTag> tags;
  int MinNumberOfClanMembers = 0;
  int raidTier = 0;
  int raidLevel = 0;
  bool IsGlobal = true;
};

class ClanController final : public Singleton<ClanController> {
 public:
  using BoolCallback = std::function<void(bool success)>;
  using ClansCallback = std::function<void(bool success, const std::vector<Clan>& clans)>;
  using ClanCallback = std::function<void(std::optional<Clan> clan)>;
  using MembersCallback = std::function<void(const std::optional<std::vector<ClanMember>>&)>;
  using MemberCallback = std::function<void(std::optional<ClanMember> member)>;
  using BoardCallback = std::function<void(const std::vector<ClanMessage>& newMessages)>;
  using LeaderboardCallback =
      std::function<void(std::optional<Clan> above, std::optional<Clan> own,
                         std::optional<Clan> below, const std::vector<Clan>& list)>;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  platform::Event<const std::vector<ClanMessage>&, const ServerResponse&>
      newMessagesReceivedDelegate;
  platform::Event<> clanQuestCompletionMessageReceivedDelegate;
  platform::Event<> clanRaidStateMessageReceivedDelegate;
  platform::Event<> clanRaidClosedMessageReceivedDelegate;
  platform::Event<> manualMessagesRefreshCooldownChangedDelegate;
  platform::Event<> ClanButtonClickedDelegate;

  // Copies the player's worn looks into his own member record (the raid fight dresses him from
  // it); nothing without a clan or a record of his in it.
  void UpdateClanMemberCustomization();
  // Dresses a figure in a record's looks: the slash on its state handler (the default one in a
  // clan raid), the aura around him (none in a clan raid or in low settings), the rest on the
  // sprite. A look that is not one of the game's is logged and skipped.
  static void LoadClanMemberCustomization(const ClanMember* member, PlayerLWFSprite* sprite,
                                          DungeonPlayerAnimationStateHandler* stateHandler,
                                          bool isClanRaid);

  bool CanRedirectToClanPanel = true;
  DateTime manualMessagesRefreshCooldown = DateTime::MinValue;
  // Requests sent this session (the scripted player's summary).
  int postsSent = 0;
  int checkInsCollected = 0;

  // ---- lists and lookups ----
  void ClanSearch(ClansCallback callback);
  void ClanFilter(ClansCallback callback, const ClanSearchConfig& config);
  // A newer find supersedes one still on its way, which then calls back with none.
  void ClanFind(const std::string& code, ClanCallback callback);
  void ClanFindMyClanInfo(std::function<void(const Clan*, bool success)> callback, bool forced);

  // ---- membership ----
  // Nothing without the diamonds or inside a clan; a refused create refunds them.
  void ClanCreate(const std::string& clanName, const std::string& clanDesc, bool isLocalClan,
                  bool isPrivateClan, int stageReq, int raidLevelReq, float autoKickDays,
                  bool autoRaidEnabled, int clanIconID, const std::vector<ClanTag>& clanTags,
                  BoolCallback callback);
  void ClanLeave(BoolCallback callback);
  void ClanJoin(const std::string& code, BoolCallback callback, const Clan& clanData,
                const std::string& password, bool fromBrowsing, bool handleRequestErrors);
  void ClanGetMyMembers(MembersCallback callback, bool forced);
  void ClanGetMembersByCode(const std::string& clanCode, MembersCallback callback);
  // Any player's public record by their player code, in a clan or not; none when the server
  // did not answer with one.
  void GetClanMemberInfoNonClan(const std::string& memberCode, MemberCallback callback);
  void SyncClanEquipmentList();
  void ClanPromoteMember(const std::string& playerCode, BoolCallback callback);
  void ClanDemoteMember(const std::string& playerCode, BoolCallback callback);
  void ClanKickMember(const std::string& playerCode, std::function<void(const ServerResponse&)> callback);
  void ClanSettingsUpdate(const std::string& description, bool localClan, bool privateClan,
                          int stageReq, int raidLevelReq, float autoKickDays,
                          bool autoRaidEnabled, int clanIconID,
                          const std::vector<ClanTag>& clanTags, BoolCallback callback);

  // Sends the clan's stored settings again with a new pass code; calls back with the new code,
  // empty on a failure.
  void ClanRefreshCode(std::function<void(const std::string& code)> callback);

  // ---- the board ----
  void ClanPostMessage(const std::string& message, ClanMessageType type, BoolCallback callback);
  void ClanGetNewMessages(BoardCallback callback);
  // The board reply as it is applied (public for the tests of its rules).
  std::vector<ClanMessage> ApplyBoardReply(const ServerResponse& reply);
  void ClanCheckRefreshNewMessages();
  void ClanRefreshNewMessages();
  void ManualRefreshClanMessages();
  void UpdateManualRefreshCooldown();
  double GetSecondsUntilNextCooldown() const;
  void ClanCheckInCollect(BoolCallback callback);

  // ---- leaderboards ----
  void ClanLeaderboard(LeaderboardCallback callback);
  void ClanMasterTierLeaderboard(std::function<void(std::optional<Clan>, const std::vector<Clan>&)> callback);
  void ClanLastSeasonLeaderboard(
      std::function<void(std::optional<Clan>, const std::vector<Clan>&, int season)> callback);

  static std::vector<Clan> ParseClanList(const platform::Json& data);
  static std::optional<std::vector<ClanMember>> ParseMembers(const ServerResponse& reply);

 private:
  void ClanConflictSync();
  void Alert(const std::string& title, const std::string& text);

  std::optional<ClanCallback> pendingFind_;
  int findGeneration_ = 0;
  std::vector<platform::Connection> connections_;
};
