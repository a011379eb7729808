#pragma once
// The clan's contributions to a raid as ranked rows, and the raid's detailed damage log as
// comma-separated text (one line per member and lord) for the clipboard. The log leaves the
// game and is read by the clan's own sheets, so its cells keep one form: a name as it is, quoted
// only when it would break the line, and kept text where a sheet would read it as a formula.
#include <string>
#include <string_view>
#include <vector>

#include "clan/ClanMember.h"
#include "platform/net/JsonFwd.h"

struct RaidContributionRow {
  int rank = 0;
  std::string name;  // empty: a blank row
  std::string playerCode;
  int attacks = 0;
  int maxAttacks = 0;
  double damage = 0;
};

namespace RaidContributionData {

// The server's entries in its order (those lacking a key make no row), then, with
// `showInactiveMembers`, the members without an entry, then blank rows up to `minRows`.
std::vector<RaidContributionRow> BuildRows(const platform::Json& contributionList,
                                           const std::vector<ClanMember>& members,
                                           int maxPotentialRaidAttacks, int minRows,
                                           bool showInactiveMembers);

// The whole log of a "/raid/detailed_raid_leaderboard" reply: a header and 30 cells a line.
std::string GetDetailedRaidCSVFromDict(const platform::Json& reply);
std::string GetDetailedRaidLogHeader();
// A name's cell: the name as it is, quoted (its quotes doubled) when it holds a comma, quote
// or line break; a leading = + - @ is kept as text by a leading apostrophe.
std::string TextCell(std::string_view text);
// Damage truncated toward zero: plain digits below 10^15, exponent form from there.
std::string DamageCell(double damage);

}  // namespace RaidContributionData
