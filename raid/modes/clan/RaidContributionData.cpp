/*
 * Turns the server's contribution list into ranked rows and its detailed reply into
 * comma-separated text. For the log, the lord numbers are first gathered from the whole
 * leaderboard; then each entry gets one line per number, or a single no-attack line when there are
 * none. PartGroups sets the order of the damage columns for both the header and the lines, which
 * have to agree. The readers at the top turn missing or mistyped values into empty text or no
 * value, so that one bad field does not stop the rest.
 */
#include "raid/modes/clan/RaidContributionData.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/net/Json.h"
#include "raid/RaidEnemyModel.h"
#include "raid/RaidEnemyTypes.h"

namespace {

using Json = platform::Json;

// A value's own text: strings as they are, numbers as their digits, anything else empty.
std::string ValueText(const Json& entry, const char* key) {
  if (!entry.is_object() || !entry.contains(key)) return "";
  const Json& v = entry[key];
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number()) return v.dump();
  // Booleans are the exception to the empty text: they come out as words with a capital.
  if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
  return "";
}

std::optional<int> ToInt(const std::string& text) {
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, 10);
  // The whole text must be a number: "4" gives 4, while "4x" and "many" give no value.
  if (*end != '\0') return std::nullopt;
  return static_cast<int>(value);
}

std::optional<double> ToDouble(const Json& v) {
  if (v.is_number()) return v.get<double>();
  if (!v.is_string()) return std::nullopt;
  const std::string text = v.get<std::string>();
  if (text.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // strtod also accepts words such as "inf" and "nan"; the finite check refuses them, so they
  // cannot spoil a sum.
  if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
  return value;
}

const std::array<const std::array<RaidEnemyPart, 8>*, 3>& PartGroups() {
  // Three groups of 8 parts make the 24 damage columns. Pointers are kept, so the order stays
  // defined in RaidEnemyModel alone.
  static const std::array<const std::array<RaidEnemyPart, 8>*, 3> groups = {
      &RaidEnemyModel::orderedArmorParts, &RaidEnemyModel::orderedBodyParts,
      &RaidEnemyModel::orderedSkeletonParts};
  return groups;
}

std::string L(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

const Json& Leaderboard(const Json& reply) {
  // Static because the function returns a reference, which must outlive the call.
  static const Json empty = Json::array();
  if (!reply.is_object() || !reply.contains("leaderboard") || !reply["leaderboard"].is_array())
    return empty;
  return reply["leaderboard"];
}

const Json& Detailed(const Json& entry) {
  static const Json empty = Json::object();
  if (!entry.is_object() || !entry.contains("detailed_gorak_damage") ||
      !entry["detailed_gorak_damage"].is_object()) {
    return empty;
  }
  return entry["detailed_gorak_damage"];
}

// Gorak number -> its enemy name, sorted; a later entry's name wins.
std::map<int, std::string> GetGorakNumberDict(const Json& board) {
  // Keyed by number rather than by text, so that 10 sorts after 2.
  std::map<int, std::string> numbers;
  for (const Json& entry : board) {
    const Json& detailed = Detailed(entry);
    for (auto it = detailed.begin(); it != detailed.end(); ++it) {
      const std::optional<int> n = ToInt(it.key());
      // A key that is not a number, such as "bad", gets no lines in the log.
      if (!n) continue;
      numbers[*n] = ValueText(*it, "EnemyID");
    }
  }
  return numbers;
}

std::string PlayerCells(const Json& entry) {
  // A missing or null name is an empty cell.
  return RaidContributionData::TextCell(ValueText(entry, "name")) + "," + ValueText(entry, "player_code") + "," +
         ValueText(entry, "num_attacks");
}

}  // namespace

namespace RaidContributionData {

std::vector<RaidContributionRow> BuildRows(const Json& contributionList,
                                           const std::vector<ClanMember>& members,
                                           int maxPotentialRaidAttacks, int minRows,
                                           bool showInactiveMembers) {
  std::vector<RaidContributionRow> rows;
  // A working copy: members found in the server's list are struck from it, and those who remain
  // are the inactive ones.
  std::vector<ClanMember> left = members;
  auto add = [&](std::string name, int attacks, int maxAttacks, double damage, std::string code) {
    RaidContributionRow row;
    // Taken before the row is pushed, so the first rank is 1 and later ones follow without gaps,
    // whichever source a row comes from.
    row.rank = static_cast<int>(rows.size()) + 1;
    row.name = std::move(name);
    row.attacks = attacks;
    row.maxAttacks = maxAttacks;
    row.damage = damage;
    row.playerCode = std::move(code);
    rows.push_back(std::move(row));
  };
  if (contributionList.is_array()) {
    for (const Json& entry : contributionList) {
      if (!entry.is_object() || !entry.contains("player_code") || !entry.contains("score") ||
          !entry.contains("name") || !entry.contains("num_attacks")) {
        continue;
      }
      const std::string code = ValueText(entry, "player_code");
      // Only the keys are required. An unreadable value such as "many" becomes 0 and the entry
      // still makes a row.
      const int attacks = ToInt(ValueText(entry, "num_attacks")).value_or(0);
      const double damage = ToDouble(entry["score"]).value_or(0.0);
      // Comes after the key check, so a member whose entry was skipped still counts as inactive
      // and can be shown below.
      std::erase_if(left, [&](const ClanMember& m) { return m.playerID == code; });
      add(ValueText(entry, "name"), attacks, maxPotentialRaidAttacks, damage, code);
    }
  }
  if (showInactiveMembers) {
    for (const ClanMember& m : left) add(m.playerName, 0, maxPotentialRaidAttacks, 0, m.playerID);
  }
  while (static_cast<int>(rows.size()) < minRows) add("", 0, 0, 0, "");
  return rows;
}

std::string TextCell(std::string_view text) {
  std::string cell(text);
  // A name is another player's words: a spreadsheet the log is pasted into reads a cell starting
  // so as a formula, and the apostrophe keeps it text.
  if (!cell.empty() && (cell[0] == '=' || cell[0] == '+' || cell[0] == '-' || cell[0] == '@'))
    cell.insert(cell.begin(), '\'');
  // Tested after the apostrophe is added, so that it ends up inside the quotes: =A,B becomes
  // "'=A,B".
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  for (char c : cell) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string DamageCell(double damage) {
  if (!std::isfinite(damage)) return "0";
  const double whole = std::trunc(damage);
  // Below this bound a double holds whole numbers exactly and the cast fits. It also turns -0.5,
  // truncated to negative zero, into a plain 0.
  if (std::fabs(whole) < 1e15) return std::to_string(static_cast<long long>(whole));
  char buffer[64];
  // Gives 15 significant digits, then the padding is cut: 2.50000000000000E+15 becomes 2.5E+15.
  // For 1E+15 the zeros go first and then the bare point.
  std::snprintf(buffer, sizeof buffer, "%.14E", whole);
  std::string text = buffer;
  const std::size_t e = text.find('E');
  std::string mantissa = text.substr(0, e);
  while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
  if (!mantissa.empty() && mantissa.back() == '.') mantissa.pop_back();
  return mantissa + text.substr(e);
}

std::string GetDetailedRaidLogHeader() {
  std::string line;
  // These six captions must keep the order in which the lines below write their first six cells.
  for (const char* id : {"RAID_LOG_PLAYER_NAME", "RAID_LOG_PLAYER_CODE", "RAID_LOG_TOTAL_ATTACKS",
                         "RAID_LOG_GORAK_NUMBER", "RAID_LOG_GORAK_NAME", "RAID_LOG_TOTAL_DAMAGE"}) {
    if (!line.empty()) line += ",";
    line += L(id);
  }
  for (const auto* group : PartGroups()) {
    for (RaidEnemyPart part : *group) line += "," + L("GORAK_PART_" + std::string(EnumName(part)));
  }
  return line;
}

std::string GetDetailedRaidCSVFromDict(const Json& reply) {
  const Json& board = Leaderboard(reply);
  const std::map<int, std::string> numbers = GetGorakNumberDict(board);
  // Written before any entry is looked at, so a reply without a leaderboard still gives the
  // header.
  std::string text = GetDetailedRaidLogHeader() + "\n";
  for (const Json& entry : board) {
    const std::string player = PlayerCells(entry);
    if (numbers.empty()) {
      const std::string none = L("RAID_LOG_NO_ATTACK");
      text += player + "," + none + "," + none + ",0";
      // One zero for each part column. The number must follow the sizes of the groups in
      // PartGroups, or these lines no longer match the header.
      for (int i = 0; i < 24; ++i) text += ",0";
      text += "\n";
      continue;
    }
    const Json& detailed = Detailed(entry);
    for (const auto& [n, enemy] : numbers) {
      std::map<RaidEnemyPart, double> damage;
      double total = 0;
      const std::string key = std::to_string(n);
      // A player who did not hit this lord has no record here and gets a line of zeros.
      if (detailed.contains(key) && detailed[key].is_object()) {
        const Json& record = detailed[key];
        for (auto it = record.begin(); it != record.end(); ++it) {
          const RaidEnemyPart part =
              ParseEnum<RaidEnemyPart>(it.key(), false, false, RaidEnemyPart::None);
          // Keys that do not name a part are passed over.
          if (part == RaidEnemyPart::None) continue;
          const std::optional<double> value = ToDouble(*it);
          if (!value) continue;
          damage[part] = *value;
          // Adds parts that have no column of their own too, so the total can exceed the cells
          // beside it: 1234.9 for a shown part and 100 for a finger give 1334, with only 1234 in a
          // column.
          total += *value;
        }
      }
      // The sum is truncated once, at the end: parts of 0.6 and 0.6 give a total of 1 although
      // both cells show 0.
      text += player + "," + std::to_string(n) + "," + L("RAID_ENEMY_NAME_" + enemy) + "," +
              DamageCell(total);
      for (const auto* group : PartGroups()) {
        for (RaidEnemyPart part : *group)
          text += "," + DamageCell(damage.contains(part) ? damage[part] : 0);
      }
      text += "\n";
    }
  }
  return text;
}

}  // namespace RaidContributionData
