/*
 * Turns a tournament dictionary into a record and back, and posts the record's bonuses to the
 * BonusModel. TryParse reads the plain fields and hands the bonus and passive texts to their
 * parsers; GetDict writes those raw texts, not the parsed lists, so a reload parses them again.
 * ApplyBonuses and RemoveBonuses share activeBonusIds, the only list of what this record has
 * posted, so bonuses have to be withdrawn before the record is overwritten. DateTime::MinValue
 * stands for a date that is not set.
 */
#include "tournaments/ChallengeTournamentInfo.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "data/InfoDoc.h"
#include "data/LocalizationModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"

namespace {

constexpr const char* kLog = "tournaments";

// Empty pieces are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty piece.
// The parsers below skip empty entries themselves.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return out;
    start = at + 1;
  }
}

// The whole text has to be the number: "3x" stops before the end and fails, and a value too large
// for an int fails through ec. from_chars takes no leading space or plus sign either.
bool WholeNumber(const std::string& text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

template <typename T>
T Value(const platform::Json& dict, std::string_view key, T fallback) {
  return ZVTool::GetValueOrDefault<T>(key, dict, fallback);
}

// Keeps "absent" apart from "empty": a missing key, a null or a value that is not text gives
// nullopt, and GetDict writes null for nullopt, so the difference survives a save.
std::optional<std::string> OptionalText(const platform::Json& dict, const char* key) {
  auto it = dict.find(key);
  if (it == dict.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

// ---- properties ----

std::string ChallengeTournamentInfo::ChallengeTournamentId() const {
  return CurrentBucketData ? CurrentBucketData->BucketId : "";
}

// TryParse fills in a bucket even when the dictionary has none, so it is the empty id, not a
// missing bucket, that marks a record as not joined.
bool ChallengeTournamentInfo::HasJoinedTournament() const {
  return CurrentBucketData && !CurrentBucketData->BucketId.empty();
}

DateTime ChallengeTournamentInfo::TournamentEndDate() const {
  return CurrentBucketData ? CurrentBucketData->TournamentEndDate : DateTime::MinValue;
}

// An unset end lies far in the past and would read as over, so MinValue is ruled out first. The
// end moment itself does not count as over yet.
bool ChallengeTournamentInfo::IsTournamentOver() const {
  const DateTime end = TournamentEndDate();
  return end.Ticks() != DateTime::MinValue.Ticks() && ZVTime::currentTimeUTC() > end;
}

// Without a bucket the result is hugely negative rather than zero, so callers should test the sign
// and not compare with zero.
TimeSpan ChallengeTournamentInfo::TimeLeft() const {
  return TournamentEndDate() - ZVTime::currentTimeUTC();
}

TimeSpan ChallengeTournamentInfo::JoinTimeLeft() const {
  return JoinEndDate - ZVTime::currentTimeUTC();
}

// ---- the dictionary ----

bool ChallengeTournamentInfo::TryParse(const platform::Json& dict, ChallengeTournamentInfo& out) {
  // The reset matters because ParseBonuses keeps the old list when a text is bad; on a fresh
  // record that list is empty. It also drops activeBonusIds, so a record with posted bonuses must
  // not be passed in.
  out = ChallengeTournamentInfo();
  if (!dict.is_object() || dict.empty()) return false;
  out.StartDate = Value<DateTime>(dict, "tournament_join_start", DateTime::MinValue);
  out.JoinEndDate = Value<DateTime>(dict, "tournament_join_end", DateTime::MinValue);
  out.BonusString = Value<std::string>(dict, "bonus_string", "");
  // A bad bonus or passive text is logged but does not fail the record; the remaining fields are
  // still read.
  out.ParseBonuses(out.BonusString);
  out.TourneyId = OptionalText(dict, "infodoc_id");
  out.StartingStage = Value<int>(dict, "starting_stage", 0);
  out.StartingGoldMag = Value<int>(dict, "starting_magnitude", 0);
  out.StartingInventoryRewardString = OptionalText(dict, "inventory_string");
  out.prizeType = Value<PrizeType>(dict, "tournament_prize_type", PrizeType::None);
  const platform::Json bucket =
      Value<platform::Json>(dict, "tournament_bucket", platform::Json::object());
  BucketData data;
  if (bucket.is_object()) {
    data.BucketId = Value<std::string>(bucket, "bucket_id", "");
    data.TournamentEndDate = Value<DateTime>(bucket, "bucket_end_date", DateTime::MinValue);
  }
  // Set whether or not the dictionary had a bucket; without one it holds an empty id and an end of
  // MinValue.
  out.CurrentBucketData = data;
  out.passiveSkillStartingLevelsString = Value<std::string>(dict, "passive_levels_string", "");
  out.ParsePassives(out.passiveSkillStartingLevelsString);
  out.ForceUpdateScore = Value<int>(dict, "force_update_score", -1);
  out.OfflineStageCap = Value<int>(dict, "offline_stage_cap", -1);
  out.IsSuper = Value<bool>(dict, "is_super", false);
  return true;
}

platform::Json ChallengeTournamentInfo::GetDict() const {
  platform::Json d = platform::Json::object();
  d["tournament_join_start"] = StartDate.ToString();
  d["tournament_join_end"] = JoinEndDate.ToString();
  d["bonus_string"] = BonusString;
  d["infodoc_id"] = TourneyId ? platform::Json(*TourneyId) : platform::Json();
  d["starting_stage"] = StartingStage;
  d["starting_magnitude"] = StartingGoldMag;
  d["inventory_string"] = StartingInventoryRewardString ? platform::Json(*StartingInventoryRewardString)
                                                        : platform::Json();
  d["tournament_prize_type"] = std::string(EnumName(prizeType));
  if (CurrentBucketData) {
    d["tournament_bucket"] = {{"bucket_id", CurrentBucketData->BucketId},
                              {"bucket_end_date", CurrentBucketData->TournamentEndDate.ToString()}};
  }
  // Decided by the parsed levels, not the text: if no entry was accepted, the key is left out and
  // the reload falls back to an empty text.
  if (!PassiveSkillStartingLevels.empty()) {
    d["passive_levels_string"] = passiveSkillStartingLevelsString;
  }
  d["is_super"] = IsSuper;
  return d;
}

// ---- bonuses and passive levels ----

void ChallengeTournamentInfo::ParseBonuses(const std::string& bonusString) {
  // Collected aside and moved in only after the last entry passes, so a text takes effect as a
  // whole or not at all.
  std::vector<BonusData> parsed;
  for (const std::string& entry : SplitAt(bonusString, ',')) {
    if (entry.empty()) continue;
    const std::vector<std::string> parts = SplitAt(entry, ':');
    ZVDouble amount;
    // An entry needs exactly one colon: "AllDamage" gives one part and "AllDamage:1:2" three, and
    // both are refused.
    if (parts.size() != 2 || !ZVDouble::TryParse(parts[1], amount, false)) {
      platform::LogError(kLog, "Malformed bonus: \"" + entry + "\"!");
      return;
    }
    const BonusType type = ParseEnum<BonusType>(parts[0], true, false, BonusType::None);
    if (type == BonusType::None) {
      platform::LogError(kLog, "Unrecognized bonus: \"" + parts[0] + "\"!");
      return;
    }
    parsed.push_back({type, amount});
  }
  // An empty text also gets here, with nothing collected, and so clears the bonuses.
  Bonuses = std::move(parsed);
}

void ChallengeTournamentInfo::ParsePassives(const std::string& passiveLevelString) {
  // Cleared before anything is checked, so unlike the bonuses, the levels of an earlier text are
  // gone even when the new one is bad.
  PassiveSkillStartingLevels.clear();
  for (const std::string& entry : SplitAt(passiveLevelString, ',')) {
    if (entry.empty()) continue;
    const std::vector<std::string> parts = SplitAt(entry, ':');
    if (parts.size() != 2) {
      platform::LogError(kLog, "Malformed passive: \"" + entry + "\"!");
      return;
    }
    const PassiveSkillID id = ParseEnum<PassiveSkillID>(parts[0], true, false, PassiveSkillID::None);
    int level = 0;
    if (!WholeNumber(parts[1], level)) {
      platform::LogError(kLog, "Malformed passive level: \"" + entry + "\"!");
      return;
    }
    if (id == PassiveSkillID::None) {
      platform::LogError(kLog, "Unrecognized passive id: \"" + parts[0] + "\"!");
      return;
    }
    // Keyed by skill, so "LessMonsters:2,LessMonsters:4" ends as a single entry at level 4.
    PassiveSkillStartingLevels[id] = {id, level};
  }
}

// Withdraws this record's earlier postings first, so calling it twice does not double them. The
// position in each id keeps two entries of the same bonus type apart; without a BonusModel nothing
// is posted and no id is noted.
void ChallengeTournamentInfo::ApplyBonuses() {
  RemoveBonuses();
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  for (size_t i = 0; i < Bonuses.size(); ++i) {
    const std::string id = "ChallengeTournamentInfo." + std::to_string(i) + "." +
                           std::string(EnumName(Bonuses[i].bonusType));
    bonuses->ModifyBonus(Bonuses[i].bonusType, Bonuses[i].BonusAmount, id, true);
    activeBonusIds.push_back(id);
  }
}

// Works from the noted ids, not from Bonuses, so it still withdraws the right postings after
// ParseBonuses has replaced the list.
void ChallengeTournamentInfo::RemoveBonuses() {
  if (BonusModel* bonuses = BonusModel::instance()) {
    for (const std::string& id : activeBonusIds) bonuses->RemoveBonus(id, true);
  }
  activeBonusIds.clear();
}

// ---- texts ----

std::string ChallengeTournamentInfo::GetTimeLeftString(DateTime dateTime,
                                                       const std::string& endString) {
  // Exactly zero seconds left already gives the end text.
  const TimeSpan left = dateTime - ZVTime::currentTimeUTC();
  if (left.TotalSeconds() <= 0) return endString;
  return ZVTool::Format(LocalizationModel::GetLocalizedString("TIME_LEFT_VALUE"),
                        ZVTool::ShowTimeSpan(left));
}

std::string ChallengeTournamentInfo::GetJoinTimeString() const {
  return GetTimeLeftString(
      JoinEndDate,
      ZVTool::Format(LocalizationModel::GetLocalizedString("TIME_LEFT_VALUE"), "--.--.--"));
}

std::string ChallengeTournamentInfo::GetTournamentEndTimeString() const {
  return GetTimeLeftString(TournamentEndDate(), "CHALLENGE_TOURNAMENT_ENDED");
}

RewardClass ChallengeTournamentInfo::GetStartingInventory() const {
  return StartingInventoryRewardString ? RewardClass(*StartingInventoryRewardString) : RewardClass();
}

// Built from the parsed bonuses, so the amounts appear as ZVDouble writes them and need not match
// BonusString letter for letter.
std::string ChallengeTournamentInfo::GetBonusString() const {
  std::string out;
  for (const BonusData& b : Bonuses) {
    if (!out.empty()) out += ",";
    out += std::string(EnumName(b.bonusType)) + ":" + b.BonusAmount.ToString();
  }
  return out;
}

std::string ChallengeTournamentInfo::GetBonusDescription() const {
  std::string out;
  for (const BonusData& b : Bonuses) {
    if (!out.empty()) out += "\n";
    out += LocalizationModel::GetLocalizedString("BONUS_" + std::string(EnumName(b.bonusType))) +
           ": " + ZVTool::ShowDoubleInShortString(b.BonusAmount);
  }
  return out;
}

// ---- progression rewards ----

bool ChallengeTournamentProgressionReward::TryParse(
    const InfoDoc& document, int row, std::optional<ChallengeTournamentProgressionReward>& out) {
  // Emptied first, so a refused row cannot leave the previous row's reward with a caller that
  // reuses the variable.
  out.reset();
  const std::string id = document.TryGetCellOrDefault<std::string>(row, "TourneyID", "", false);
  // The fallback of -1 sends a missing stage down the same path as a negative one; stage 0 is
  // valid.
  const int stage = document.TryGetCellOrDefault<int>(row, "RewardStage", -1, false);
  // all_of is true for an empty id, so empty and all-space ids are refused alike. The unsigned
  // char parameter is needed because isspace is undefined for negative values.
  const bool blank = std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isspace(c); });
  if (blank || stage < 0) return false;
  ChallengeTournamentProgressionReward r;
  r.TourneyID = id;
  r.Stage = stage;
  for (auto [type, column] : {std::pair{PrizeType::Type1, "RewardString_Type1"},
                              std::pair{PrizeType::Type2, "RewardString_Type2"},
                              std::pair{PrizeType::Type3, "RewardString_Type3"}}) {
    // Each of the three types gets an entry even when its cell is empty, so GetReward answers
    // those with an unparsed reward, and with null only for a type not listed here, such as None.
    r.rewards[type] = RewardClass(document.GetCellString(row, column, false));
  }
  out = std::move(r);
  return true;
}

const RewardClass* ChallengeTournamentProgressionReward::GetReward(PrizeType type) const {
  auto it = rewards.find(type);
  return it == rewards.end() ? nullptr : &it->second;
}

std::string ChallengeTournamentProgressionReward::ToString() const {
  std::string out = "TourneyID: " + TourneyID + "\nStage: " + std::to_string(Stage) + "\nRewards:\n";
  for (const auto& [type, reward] : rewards) {
    out += "    " + std::string(EnumName(type)) + " -> " + reward.RewardString.value_or("") + "\n";
  }
  return out;
}
