/*
 * Turns one tile text into a record and answers the rules a live tile is asked. TryParse clears
 * the record, cuts the text at its first '.' or ':' into a type name and a parameter, and fills
 * the fields that type uses; Init then copies such a record into a live tile. The lock and
 * flood-fill tests combine those fields with the current UTC time, so their answers can change
 * although nothing writes to the tile. A door has two separate locks, a date and a key, and
 * becoming visited overrides both.
 */
#include "events/dungeon/DungeonQuestTileInfo.h"

#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "server/ServerVarsModel.h"

namespace {

constexpr const char* kLog = "dungeon_quest";

// Empty parts are kept, so the result has at least one element and callers may read parts[0]
// unchecked: "a::b" gives "a", "" and "b".
std::vector<std::string> Split(std::string_view text, char at) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(at, start);
    parts.emplace_back(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// On failure out keeps its value, which lets callers set a default first. Comparing used with the
// length refuses trailing text that stoi alone would accept, such as "12x"; a number too large for
// int throws and is refused too.
bool ReadInt(const std::string& text, int& out) {
  if (text.empty()) return false;
  try {
    size_t used = 0;
    const int value = std::stoi(text, &used);
    if (used != text.size()) return false;
    out = value;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void ParsedDungeonQuestTileInfo::Clear() {
  *this = ParsedDungeonQuestTileInfo();
}

DungeonQuestTileState ParsedDungeonQuestTileInfo::GetInitState(DungeonQuestTileType type) {
  switch (type) {
    case DungeonQuestTileType::None:
      return DungeonQuestTileState::None;
    case DungeonQuestTileType::Start:
      return DungeonQuestTileState::Visited;
    default:
      return DungeonQuestTileState::Hidden;
  }
}

// Only the first colon separates, since the time of day has colons of its own. No field is written
// before the date has parsed, so after a failure the caller can still read the parameter in its
// ordinary form.
bool ParsedDungeonQuestTileInfo::TryParseTimed(const std::string& parameter) {
  const size_t colon = parameter.find(':');
  if (colon == std::string::npos || parameter.substr(0, colon) != "Datetime") {
    platform::LogError(kLog, "Malformed string " + parameter + ": timed tile missing separator ':'");
    return false;
  }
  const std::string date = parameter.substr(colon + 1);
  DateTime at;
  if (!DateTime::TryParseRoundTrip(date, at)) {
    platform::LogError(kLog, "Malformed string " + parameter + ": Cannot parse date " + date + ".");
    return false;
  }
  // A date without a zone is UTC: the dungeon opens at one moment for every device.
  StartDate = at.Kind() == DateTimeKind::Local ? at.ToUniversalTime()
                                               : DateTime::SpecifyKind(at, DateTimeKind::Utc);
  // Common maps to no key type in GetKeyTypeRequired, so a timed door asks for no metal key; its
  // key lock is still a separate flag that UseKey or a visit clears.
  TileTier = DungeonQuestTier::Common;
  Amount = 1;
  return true;
}

bool ParsedDungeonQuestTileInfo::TryParse(std::string_view tileString, int row, int column) {
  Clear();
  if (tileString.empty()) {
    platform::LogError(kLog, "Malformed string error: string is null or empty");
    return false;
  }
  const size_t sep = tileString.find_first_of(".:");
  const std::string name(tileString.substr(0, sep));
  const std::string parameter =
      sep == std::string_view::npos ? std::string() : std::string(tileString.substr(sep + 1));
  TileType = ZVTool::GetEnum<DungeonQuestTileType>(name);
  Row = row;
  Column = column;
  State = GetInitState(TileType);
  // "Ladder" and "Ladder:" both end here with an empty parameter. The type, position and state are
  // already set by then, so a refused record is not a blank one.
  auto empty = [&] {
    if (!parameter.empty()) return false;
    platform::LogError(kLog, "Malformed string: string is null or empty");
    return true;
  };
  switch (TileType) {
    case DungeonQuestTileType::None:
    case DungeonQuestTileType::Start:
    case DungeonQuestTileType::Empty:
      return true;
    case DungeonQuestTileType::Reward:
      if (parameter.empty()) {
        platform::LogError(kLog, "Malformed string " + parameter + ": string is null or empty");
        return false;
      }
      Reward = RewardClass(parameter);
      Amount = 1;
      return !Reward.RewardItemIDs.empty();
    case DungeonQuestTileType::Key: {
      if (empty()) return false;
      const std::vector<std::string> parts = Split(parameter, ':');
      // "Silver:2:3" gives tier Silver, variation 2 and amount 3; "Gold" alone keeps variation 0
      // and amount 1.
      TileTier = ZVTool::GetEnum<DungeonQuestTier>(parts[0]);
      Amount = 1;
      if (parts.size() > 1) ReadInt(parts[1], VariationId);
      if (parts.size() > 2) ReadInt(parts[2], Amount);
      return true;
    }
    case DungeonQuestTileType::Ladder:
    case DungeonQuestTileType::LadderUp: {
      Amount = 0;
      if (empty()) return false;
      if (parameter.find("Datetime") != std::string::npos && TryParseTimed(parameter)) return true;
      // The first part is not read for a ladder: "x:4" gives variation 4, and "Down" leaves it at
      // 0.
      const std::vector<std::string> parts = Split(parameter, ':');
      if (parts.size() > 1) ReadInt(parts[1], VariationId);
      Amount = 1;
      return true;
    }
    case DungeonQuestTileType::Door: {
      IsKeyLocked = true;
      if (empty()) return false;
      // The search only picks the branch; the whole parameter must name the perceivability.
      // "Secret2" therefore comes in here yet stays an ordinary Common door.
      if (parameter.find("Secret") != std::string::npos) {
        TileTier = DungeonQuestTier::Common;
        Amount = 1;
        Perceivability = ZVTool::GetEnum<DungeonQuestTilePerceivability>(parameter);
        return true;
      }
      if (parameter.find("Datetime") != std::string::npos && TryParseTimed(parameter)) return true;
      const std::vector<std::string> parts = Split(parameter, ':');
      TileTier = ZVTool::GetEnum<DungeonQuestTier>(parts[0]);
      if (parts.size() > 1) ReadInt(parts[1], VariationId);
      Amount = 1;
      return true;
    }
  }
  return false;
}

void DungeonQuestTileInfo::Clear() {
  ParsedDungeonQuestTileInfo::Clear();
  Neighbors.clear();
  IsRequiredForCompletion = false;
}

// Only the parsed part is copied: Neighbors and IsRequiredForCompletion keep their values, while a
// null record resets them as well.
void DungeonQuestTileInfo::Init(const ParsedDungeonQuestTileInfo* tileInfo) {
  if (!tileInfo) {
    Clear();
    return;
  }
  static_cast<ParsedDungeonQuestTileInfo&>(*this) = *tileInfo;
}

// An untimed tile keeps MinValue and so is not locked. The comparison is strict: at StartDate
// itself the tile is open.
bool DungeonQuestTileInfo::IsTimeLocked() const {
  return ZVTime::currentTimeUTC() < StartDate;
}

bool DungeonQuestTileInfo::IsUnlocked() const {
  switch (TileType) {
    case DungeonQuestTileType::None:
      return false;
    case DungeonQuestTileType::Ladder:
    case DungeonQuestTileType::LadderUp:
      return State == DungeonQuestTileState::Visited || !IsTimeLocked();
    case DungeonQuestTileType::Door:
      return State == DungeonQuestTileState::Visited || (!IsTimeLocked() && !IsKeyLocked);
    default:
      return true;
  }
}

DungeonQuestResourceType DungeonQuestTileInfo::GetKeyTypeRequired() const {
  if (TileType != DungeonQuestTileType::Door) return DungeonQuestResourceType::None;
  switch (TileTier) {
    case DungeonQuestTier::Silver:
      return DungeonQuestResourceType::KeySilver;
    case DungeonQuestTier::Gold:
      return DungeonQuestResourceType::KeyGold;
    case DungeonQuestTier::Special:
      return DungeonQuestResourceType::KeySpecial;
    default:
      return DungeonQuestResourceType::None;
  }
}

// Type and variation must both match: a Gold door of variation 1 stays locked for a gold key of
// variation 0.
void DungeonQuestTileInfo::UseKey(DungeonQuestResourceType keyType, int variation) {
  if (keyType == GetKeyTypeRequired() && variation == VariationId) IsKeyLocked = false;
}

// A door whose locks are both open lets the fill through even before it is visited.
bool DungeonQuestTileInfo::DoesBlockFloodFill() const {
  if (TileType == DungeonQuestTileType::None) return true;
  if (TileType == DungeonQuestTileType::Door && State != DungeonQuestTileState::Visited) {
    return IsTimeLocked() || IsKeyLocked;
  }
  return false;
}

bool DungeonQuestTileInfo::IsTypeRequiredForCompletion() const {
  switch (TileType) {
    case DungeonQuestTileType::None:
    case DungeonQuestTileType::Start:
    case DungeonQuestTileType::Empty:
      return false;
    case DungeonQuestTileType::Door:
      return IsSecret() ? ServerVarsModel::secretDoorsRequiredForCompletionSwitch : true;
    default:
      return true;
  }
}

bool DungeonQuestTileInfo::DoesBlockDQCompletionProgress() const {
  if (TileType == DungeonQuestTileType::None) return true;
  if (TileType == DungeonQuestTileType::Door && IsSecret()) {
    return ServerVarsModel::secretDoorsIgnoreCompletionRequirementSwitch;
  }
  return false;
}

int DungeonQuestTileInfo::GetExplorableNeighborsCount() const {
  int count = 0;
  // Each test adds 0 or 1. Secret neighbours are left out, so the count does not give them away;
  // the pointers must not be null.
  for (const DungeonQuestTileInfo* n : Neighbors) count += n->IsExplorable() && !n->IsSecret();
  return count;
}
