#pragma once
// One clan as the server describes it, with its member table, and one line of its chat board.
// Missing, null or mistyped keys take the defaults; texts that others typed (names,
// descriptions, chat) are kept as sent and escaped only where they are shown.
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "clan/ClanMember.h"
#include "clan/ClanTypes.h"
#include "foundation/DateTime.h"
#include "platform/net/Json.h"

class ServerResponse;

struct ClanMessage {
  ClanMessageType clanMessageType = ClanMessageType::None;
  std::string message;
  std::string memberPlayerId;
  std::string memberName;
  std::string timeStamp;
  bool isMe = false;
  ClanRole role = ClanRole::Member;
  std::string avatarID = "Avatar1";
  int avatarIncrementCount = 0;
  std::string frameId = "None";
  std::int64_t id = 0;
  float seasonRank = 1.0f;
  int seasonCurrency = 0;

  // `myCode` is the player's own code, for `isMe`.
  void SetInfoFromDict(const platform::Json& dict, const std::string& myCode);
};
void to_json(platform::Json& j, const ClanMessage& m);
void from_json(const platform::Json& j, ClanMessage& m);

class Clan {
 public:
  static constexpr int MAX_SELECTABLE_CLAN_TAGS = 4;

  Clan();
  // The defaults, then every keyed field of the reply's body.
  explicit Clan(const platform::Json& clanData);

  std::string clanCode;
  int clanIconID = 1;
  std::string name;
  DateTime canNameChangeAt = DateTime::MaxValue;
  std::string description;
  int rank = 0;
  int _memberCount = 0;
  std::string leaderName;
  std::string countryCode;
  bool isPrivateClan = false;
  // The join password: kept for the player's own clan only, never written to the log.
  std::optional<std::string> passCode;
  int stageRequirement = 0;
  int raidLevelRequirement = 0;
  float autoKickDays = 0;
  int raidTickets = 0;
  int raidTicketsPerWeek = 0;
  bool AutoRaidEnabled = true;
  int raidEntriesAvailable = 2;
  int raidEntriesPerWeek = 2;
  int raidEntriesCount = 0;
  DateTime raidEntriesResetTime;
  std::vector<ClanTag> Tags;  // in the order first read, each once
  int highestRaidTier = 0;
  int highestRaidLevel = 0;
  int HolidayCurrency = 0;
  int GlobalRanking = 0;
  int leaderboardHighestTier = 0;
  int leaderboardHighestLevel = 0;

  // At least one member in the table: its size capped at `clanMaxMembers`; else the count the
  // server reported.
  int MemberCount() const;
  // A copy of the table (player code -> member), in the order the server listed them.
  std::vector<ClanMember> clanMembers() const { return members_; }
  const ClanMember* GetMember(const std::string& playerCode) const;
  ClanMember* GetMember(const std::string& playerCode);
  // `MemberCount` slots; each takes the last member with a score above -1 not yet listed, else
  // repeats the previous slot. With every score above -1 each member is listed once.
  std::vector<std::string> GetAllClanMembers() const;
  bool isGlobalClan() const { return countryCode.empty(); }
  bool CanNameChange() const;
  bool HasTags() const { return !Tags.empty(); }
  int GetClanTagMatchCount(const std::vector<ClanTag>& tags) const;
  const std::vector<std::string>& TopTenClanMemberIDsForEquipmentLooks() const { return looks_; }
  void SetTopTenClanMemberIDsForEquipmentLooks(std::vector<std::string> ids) {
    looks_ = std::move(ids);
  }

  // Table changes; each tells the clan model of the new count.
  void AddMember(const ClanMember& member);
  void ModifyMember(const ClanMember& member);
  void RemoveMember(const std::string& playerCode);
  void SetMembers(std::vector<ClanMember> members);
  void ModifyEquipment(const std::string& playerCode, const std::string& category,
                       const std::string& look);
  // "tier.level"; an empty text sets 0/0, an unreadable one changes nothing.
  void SetHighestRaid(const std::string& combinedTierLevel);

  static std::vector<ClanTag> ClanTagServerToClient(const platform::Json* list);
  static std::vector<std::string> ClanTagClientToServer(const std::vector<ClanTag>& tags);
  // Orders by leaderboard tier, then level.
  static int Compare(const Clan& left, const Clan& right);
  // 00:00 UTC of the next Sunday plus one second.
  static DateTime DefaultRaidEntryCountResetTime();

  // The save form: every field, the members and the tags.
  platform::Json ToJson() const;
  static Clan FromJson(const platform::Json& j);

 private:
  std::vector<ClanMember> members_;
  std::vector<std::string> looks_;
};
