#pragma once
// The clan tables as one clan request reads and changes them, inside the transaction the store
// opened for it (PlayerStore::ChangeClans). Clans are shared between players, so every clan
// change holds one lock for all clans: a full clan, a role or a crate count cannot change
// between the check and the write.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SqlSession;

struct ClanRow {
  std::string code;
  std::string name;
  std::string description;
  int64_t icon = 1;
  std::string countryCode;  // empty: a global clan
  bool isPrivate = false;
  std::string password;  // only for members; never logged
  int64_t minStage = 0;
  int64_t minRaidLevel = 0;
  double autoKickDays = 0;
  bool autoRaid = true;
  std::string tags = "[]";  // the JSON text of the lower-case tag names
  int64_t nameUpdateAt = 0;  // Unix seconds of the earliest next rename
  int64_t nextMessageId = 1;
  int64_t createdAt = 0;
};

struct ClanMemberRow {
  std::string playerId;
  std::string clanCode;
  int64_t role = 0;  // Member 0 .. Leader 4
  int64_t joinedAt = 0;
};

struct ClanMessageRow {
  int64_t id = 0;
  std::string type;  // the member name of the kind
  std::string message;
  std::string playerFrom;  // the sender's player code; empty for the server's lines
  std::string name;
  int64_t role = 0;
  std::string timestamp;
};

// What the server keeps of a player beside the membership: the check-in, the shared crates,
// the stickers granted, the loyalty tickets and where and when the player was last removed.
struct ClanPlayerRow {
  std::string playerId;
  int64_t checkInAt = 0;  // Unix seconds of the next collection; 0: now
  int64_t crateReceived = 0;
  int64_t crateSpent = 0;
  std::string crateNames = "[]";  // the JSON text of the sharers' names, oldest first
  int64_t cratesShared = 0;
  std::string stickers = "[]";  // the JSON text of the sticker ids granted
  int64_t loyaltyTickets = 0;
  std::string kickedFrom;
  int64_t kickedAt = 0;
  // The tickets given in the raid week `weeklyTicketsWeek` (whole weeks since the epoch).
  int64_t weeklyTickets = 0;
  int64_t weeklyTicketsWeek = 0;

  // The tickets given in the raid week `week`: none when the last were given in another.
  int64_t WeeklyTickets(int64_t week) const { return weeklyTicketsWeek == week ? weeklyTickets : 0; }
};

// The raid week `unixSeconds` falls in: whole weeks since the epoch, as the clan raid counts
// its weekly starts.
inline int64_t RaidWeekOf(int64_t unixSeconds) {
  return unixSeconds / (7 * 86400);
}

// The public side of a player for clan lists.
struct ClanPlayerInfo {
  std::string playerId;
  std::string playerCode;
  std::string displayName;
  std::string countryCode;
  int64_t stage = 0;
  std::string lastSync;
};

class ClanTables {
 public:
  explicit ClanTables(SqlSession& session) : session_(session) {}

  std::optional<ClanRow> Clan(std::string_view code);
  // By the name folded to lower case, the form names are unique in.
  std::optional<ClanRow> ClanByName(std::string_view name);
  std::vector<ClanRow> AllClans();
  void PutClan(const ClanRow& clan);
  void RemoveClan(std::string_view code);

  std::optional<ClanMemberRow> MemberOf(std::string_view playerId);
  // In the order they joined.
  std::vector<ClanMemberRow> Members(std::string_view code);
  int64_t MemberCount(std::string_view code);
  void PutMember(const ClanMemberRow& member);
  void RemoveMember(std::string_view playerId);

  // Stores the line with the clan's next id and returns the id.
  int64_t AddMessage(ClanRow& clan, ClanMessageRow message);
  // The newest `limit` lines with an id above `afterId`, oldest first.
  std::vector<ClanMessageRow> Messages(std::string_view code, int64_t afterId, int64_t limit);

  ClanPlayerRow Player(std::string_view playerId);
  void PutPlayer(const ClanPlayerRow& row);
  // `count` raid tickets the player gives to the clan at `unixSeconds`: its loyalty tickets and
  // the week's count grow; nothing outside a clan or for a count below 1. The tickets given.
  int64_t GiveRaidTickets(std::string_view playerId, int64_t count, int64_t unixSeconds);

  std::optional<ClanPlayerInfo> Info(std::string_view playerId);
  std::optional<ClanPlayerInfo> InfoByCode(std::string_view playerCode);

  std::map<std::string, double> Counters(std::string_view playerId);
  void AddCounter(std::string_view playerId, std::string_view name, double delta);

  // The transaction's session, for the raid tables that change under the same lock.
  SqlSession& Session() { return session_; }

 private:
  SqlSession& session_;
};
