/*
 * Moves a clan member's record between its forms and opens the member's profile panel. to_json and
 * from_json share one field list and use the member names as keys, while SetMemberData reads the
 * server's differently named keys and derives the icon, season, raid and look values.
 * ShowPlayerInfoPanel shows a record at once when it is complete enough; otherwise it requests the
 * profile, fills a copy through SetMemberData, hands that to the caller and then opens the panel.
 */
#include "clan/ClanMember.h"

#include <algorithm>

#include "clan/ClanHooks.h"
#include "foundation/DateTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "server/ServerResponse.h"
#include "server/api/ProfileAPI.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

// The field's own type decides the conversion. from_json resets the record first, so a key that is
// absent leaves the default and not an older value.
template <typename T>
void Read(const platform::Json& j, const char* key, T& field) {
  auto it = j.find(key);
  if (it == j.end()) return;
  try {
    field = it->get<T>();
  } catch (const platform::Json::exception&) {
    // A damaged field keeps its default.
  }
}

// A badge without a date gets the smallest date-time and so sorts behind the dated ones.
DateTime Acquired(const platform::Json& badge) {
  return ZVTool::GetValueOrDefault<DateTime>("date_acquired", badge, DateTime::MinValue);
}

// The previous season's place in the form the season ranking reads, and the badges newest first.
void ReadSeason(const platform::Json& d, platform::Json& seasonRankPosInfo, platform::Json& badges) {
  // A missing or blank rank is the bottom of the ranking (1).
  float percentile = 1.0f;
  // Only a number or a non-empty text goes on to the conversion; null, an empty text or any other
  // kind keeps 1.
  if (auto it = d.find("previous_rank");
      it != d.end() && (it->is_number() || (it->is_string() && !it->get_ref<const std::string&>().empty()))) {
    percentile = ZVTool::GetValueOrDefault<float>("previous_rank", d, 1.0f);
  }
  seasonRankPosInfo = platform::Json{{"previous_rank", percentile},
                                     {"previous_currency", ZVTool::GetValueOrDefault<int>("previous_currency", d, 0)}};
  // Set to an empty array first, so the result is an array even when the reply has no list or one
  // of another kind.
  badges = platform::Json::array();
  if (auto it = d.find("badge_list"); it != d.end() && it->is_array()) {
    badges = *it;
    // The stable sort keeps badges of equal date in the order the server sent them. It works on a
    // copy, since the reply is read-only here.
    std::stable_sort(badges.begin(), badges.end(),
                     [](const platform::Json& a, const platform::Json& b) { return Acquired(a) > Acquired(b); });
  }
}

}  // namespace

// The one list behind both the writer and the reader. Each name is also the JSON key, so renaming
// a member makes data written under the old name read as missing, and a new member must be added
// here to survive a round trip. isPlayerDataCached is not listed, so the mark of a fetched profile
// is not carried through JSON.
#define CLAN_MEMBER_FIELDS(X)                                                              \
  X(playerID) X(playerName) X(playerTitle) X(avatarID) X(avatarIncrementCount) X(frameID)  \
  X(playerProfileBackgroundID) X(raidProfileBackgroundID) X(countryCode) X(highestPetID)   \
  X(equipment) X(gorakPoints) X(stageCount) X(artifactCount) X(totalHelperWeapons)         \
  X(totalScrolls) X(numOfSeasonalArtifacts) X(highestSeasonalStage) X(summonLevel)         \
  X(totalSeasonalPetlevels) X(seasonRankPosInfo) X(badges)                                 \
  X(soloRaidHighestCompletedWorldId) X(raidTotalXP) X(raidTotalCardLevel)                  \
  X(raidUniqueSkillCount) X(raidWildCardCount) X(raidTicketsCollected)                     \
  X(craftingShardsSpent) X(totalPetLevels) X(totalSkillPoints) X(clanCratesShared)         \
  X(challengeTournamentParticipation) X(clanCode) X(clanName) X(clanIconID) X(clanRole)    \
  X(undisputedCount) X(highestTournamentRank) X(totalTournamentsCount)                     \
  X(challengeTournamentUndisputedCount) X(challengeTournamentHighestTournamentRank)        \
  X(raidPlayerLevel) X(raidBaseDamage) X(raidAttackCount) X(rank) X(currentStage)           \
  X(honourAmount) X(score) X(lastUsed) X(weeklyTicketCount) X(CTLifetimeCurrency)

void to_json(platform::Json& j, const ClanMember& m) {
  j = platform::Json::object();
#define WRITE_FIELD(name) j[#name] = m.name;
  CLAN_MEMBER_FIELDS(WRITE_FIELD)
#undef WRITE_FIELD
}

void from_json(const platform::Json& j, ClanMember& m) {
  // Clears a reused record, so nothing of its former member remains; input that is not an object
  // leaves a default record.
  m = ClanMember();
  if (!j.is_object()) return;
#define READ_FIELD(name) Read(j, #name, m.name);
  // The JSON-typed members accept a value of any kind, so Read cannot turn down a wrong one. The
  // checks that follow restore an empty object for equipment and seasonRankPosInfo and an empty
  // array for badges.
  CLAN_MEMBER_FIELDS(READ_FIELD)
#undef READ_FIELD
  if (!m.equipment.is_object()) m.equipment = platform::Json::object();
  if (!m.seasonRankPosInfo.is_object()) m.seasonRankPosInfo = platform::Json::object();
  if (!m.badges.is_array()) m.badges = platform::Json::array();
}

// Overwrites the record from a server reply. A missing key sets the fallback and does not keep the
// earlier value, so a partial reply clears what it leaves out. The fetched mark is not touched;
// the caller sets it.
void ClanMember::SetMemberData(const platform::Json& d) {
  using ZVTool::GetValueOrDefault;
  const ClanMember defaults;
  auto text = [&d](const char* key, const std::string& fallback) {
    return GetValueOrDefault<std::string>(key, d, fallback);
  };
  auto whole = [&d](const char* key, int fallback) {
    return GetValueOrDefault<int>(key, d, fallback);
  };
  auto real = [&d](const char* key, double fallback) {
    return GetValueOrDefault<double>(key, d, fallback);
  };
  clanCode = text("clan_code", "");
  clanName = text("clan_name", "");
  const int icon = whole("clan_icon", 1);
  // Icons run from 1 to 96 without 11, and everything else becomes the first: 12 gives
  // "ClanIcon12", while 0, 11 and 97 give "ClanIcon1".
  clanIconID = "ClanIcon" + std::to_string(icon >= 1 && icon <= 96 && icon != 11 ? icon : 1);
  clanRole = text("role", "Member");
  playerID = text("player_code", "");
  playerName = text("name", "");
  playerTitle = whole("current_title", 0);
  highestPetID = text("highest_pet_id", "None");
  avatarID = text("current_avatar", "Avatar1");
  avatarIncrementCount = whole("current_avatar_achievement", 0);
  frameID = text("avatar_frame_id", "None");
  playerProfileBackgroundID = text("player_background_id", "");
  raidProfileBackgroundID = text("raid_background_id", "");
  countryCode = text("country_code", "");
  lastUsed = text("last_used", "");
  rank = whole("rank", 0);
  currentStage = whole("stage", 0);
  honourAmount = whole("glory", 0);
  // The score, highest stage, gorak points and raid experience are read as doubles, so they are
  // not bound by the range of an int.
  score = real("score", 0);
  stageCount = real("max_stage", 0);
  gorakPoints = real("gorak_points", 0);
  artifactCount = whole("artifacts", 0);
  craftingShardsSpent = whole("crafting_shards_spent", 0);
  totalPetLevels = whole("total_pet_levels", 0);
  totalSkillPoints = whole("total_skill_points", 0);
  totalHelperWeapons = whole("total_helper_weapons", 0);
  totalScrolls = whole("total_clan_scrolls", 0);
  totalTournamentsCount = whole("total_tournaments", 0);
  highestTournamentRank = whole("highest_tournament", 0);
  undisputedCount = whole("undisputed_count", 0);
  clanCratesShared = whole("crates_shared", 0);
  challengeTournamentUndisputedCount = whole("challenge_tournaments_undisputed_count", 0);
  challengeTournamentParticipation = whole("challenge_tournaments_participation", 0);
  // Falls back to -1 where the neighbouring counts use 0, which keeps a missing value apart from a
  // sent 0; highest_seasonal_stage does the same.
  challengeTournamentHighestTournamentRank =
      whole("challenge_tournaments_highest_tournament", -1);
  numOfSeasonalArtifacts = whole("num_seasonal_artifacts", 0);
  highestSeasonalStage = whole("highest_seasonal_stage", -1);
  summonLevel = whole("summon_level", 0);
  totalSeasonalPetlevels = whole("total_seasonal_pet_levels", 0);
  ReadSeason(d, seasonRankPosInfo, badges);
  raidTotalXP = real("total_raid_player_xp", 0);
  raidAttackCount = whole("total_num_raid_attacks", 0);
  raidTotalCardLevel = whole("total_card_level", 0);
  raidUniqueSkillCount = whole("total_num_unique_cards", 0);
  raidWildCardCount = whole("raid_wildcard_count", 0);
  raidTicketsCollected = whole("raid_tickets_collected", 0);
  soloRaidHighestCompletedWorldId = whole("current_world_id", 0);
  raidPlayerLevel = whole("player_raid_level", 0);
  // The raid figures follow from the level: the own record's is the player's own.
  const std::string own = ClanHooks::Get().playerCode();
  // Needs playerID, which was set above. The own code is empty without an account, and a reply
  // without a player code leaves playerID empty too, so the check for empty stops those two from
  // matching. The own record uses the local raid level because the reply's may lag behind it.
  const int level = !own.empty() && playerID == own ? ClanHooks::Get().playerRaidLevel() : raidPlayerLevel;
  if (level > 0) {
    // Level and base damage are replaced together from the same row. With level 0 or no such row,
    // the level stays as the server sent it and the base damage keeps the value it had before the
    // call.
    if (std::optional<ClanHooks::RaidPlayerRow> row = ClanHooks::Get().raidPlayerRow(level)) {
      raidPlayerLevel = row->playerLevel;
      raidBaseDamage = row->baseDamage;
    }
  }
  weeklyTicketCount = whole("weekly_ticket_count", 0);
  CTLifetimeCurrency = whole("total_challenge_points_received", 0);
  // Looks: the five defaults, overlaid by the entries whose names are texts.
  equipment = platform::Json{{"Aura", "AuraDefault"},
                             {"Hat", "HatDefault"},
                             {"Slash", "SlashDefault"},
                             {"Suit", "SuitDefault"},
                             {"Weapon", "WeaponDefault"}};
  if (auto it = d.find("equipment"); it != d.end() && it->is_object()) {
    for (const auto& [category, look] : it->items()) {
      // Only the five known categories are taken, and only with a text: {"Hat": "HatX", "Cape":
      // "C", "Suit": 5} changes the hat, ignores the cape and leaves the default suit.
      if (equipment.contains(category) && look.is_string()) equipment[category] = look;
    }
  }
  (void)defaults;
}

// Works on a copy, as the method is const: the record it is called on stays as it was, and a
// caller who wants to keep the fetched data must store it from `fetched`. That callback runs only
// after a successful request, not when the panel opens from the record at hand.
void ClanMember::ShowPlayerInfoPanel(bool showButtons, bool disableClanButton,
                                     std::function<void(const ClanMember&)> fetched) const {
  const std::string own = ClanHooks::Get().playerCode();
  // No request is made for a profile already fetched, for a record without a code to ask by, or
  // for the player's own. An empty own code does not count as a match.
  if (isPlayerDataCached || playerID.empty() || (!own.empty() && playerID == own)) {
    ClanHooks::Get().createMemberInfoPanel(*this, showButtons, disableClanButton);
    return;
  }
  // Holds input while the request runs; the returned id is captured so that the reply releases
  // this very block.
  const int block = ScreenBlocker::Add(true, 0.5f);
  // No owner: the block is let go whatever became of the asker.
  ServerAPI::PlayerInfo(
      playerID,
      [block, record = *this, showButtons, disableClanButton,
       fetched = std::move(fetched)](const ServerResponse& response) mutable {
        // Comes before the checks, so failure and success both release the block, and the alert or
        // the panel opens with it gone.
        ScreenBlocker::Remove(block);
        // A successful reply whose data is not an object is treated as a failure, since
        // SetMemberData would have no fields to read from it.
        if (!response.IsSuccess || !response.data.is_object()) {
          platform::LogError("Clan", "Failed to open profile for player code: " + record.playerID);
          if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("OOPS", "ERROR_GENERIC");
          return;
        }
        record.SetMemberData(response.data);
        // Marked before `fetched` runs, so the copy the caller stores carries the mark and the
        // next opening from it needs no request.
        record.isPlayerDataCached = true;
        // The caller gets the record before the panel opens, so its stored copy is already up to
        // date when the panel is built.
        if (fetched) fetched(record);
        ClanHooks::Get().createMemberInfoPanel(record, showButtons, disableClanButton);
      },
      false, {});
}
