/*
 * Converts tournament records between their forms: a TournamentInfo to and from the JSON of the
 * local save, and a row of a prize sheet into a PrizeInfo with display texts. Reading a save is
 * tolerant, with a fallback for each field, while a sheet row is refused only for its prize type.
 * TryParse collects prizes through AddPrize, and GetPrizes later filters them by asking
 * TournamentHooks about the holiday event. ToJson and FromJson must agree on keys and encodings.
 */
#include "tournaments/TournamentInfo.h"

#include <algorithm>

#include "data/InfoDoc.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "platform/core/Log.h"
#include "tournaments/TournamentHooks.h"

namespace {

constexpr const char* kLog = "tournaments";

std::string L(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

std::string Time(DateTime t) {
  return t.ToString();
}

// Times are saved as the integer from ToBinary; ReadTime reverses exactly this, so the two must
// change together.
platform::Json Binary(DateTime t) {
  return t.ToBinary();
}

// A missing key or a value that is not an integer gives MinValue, the same default the struct's
// time fields start with.
DateTime ReadTime(const platform::Json& json, const char* key) {
  auto it = json.find(key);
  if (it == json.end() || !it->is_number_integer()) return DateTime::MinValue;
  return DateTime::FromBinary(it->get<std::int64_t>());
}

// Reads one field without trusting its type: an absent key or a mismatched value gives the
// fallback instead of an error, so one bad field does not spoil the record.
template <typename T>
T Read(const platform::Json& json, const char* key, T fallback) {
  auto it = json.find(key);
  if (it == json.end()) return fallback;
  // bool needs its own branch because it would otherwise fall into the integer one and refuse JSON
  // true and false.
  if constexpr (std::is_same_v<T, bool>) {
    return it->is_boolean() ? it->get<bool>() : fallback;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return it->is_string() ? it->get<std::string>() : fallback;
  } else if constexpr (std::is_floating_point_v<T>) {
    // Accepts integers as well, so a bonus stored as 5 reads as 5.0.
    return it->is_number() ? it->get<T>() : fallback;
  } else {
    if (!it->is_number_integer()) return fallback;
    const std::int64_t v = it->get<std::int64_t>();
    // The value is read as 64 bits and range-checked before narrowing: 3000000000 gives the
    // fallback instead of a wrapped number.
    return v < INT32_MIN || v > INT32_MAX ? fallback : static_cast<T>(v);
  }
}

}  // namespace

TimeSpan TournamentInfo::timeLeft() const {
  return endTime - ZVTime::currentTimeUTC();
}

// Negative before the tournament starts.
TimeSpan TournamentInfo::timeElapsed() const {
  return ZVTime::currentTimeUTC() - startTime;
}

std::string TournamentInfo::ToString() const {
  return "[TournamentInfo: " + std::string(EnumName(bonusType)) + " / " +
         std::to_string(bonusAmount) + " / " + tournamentID + " / " +
         std::string(EnumName(prizeType)) + " / " + std::to_string(progress) + " / " +
         std::to_string(progressReported) + " / " + Time(startTime) + " / " + Time(endTime) +
         " / " + std::to_string(timeLeft().TotalSeconds()) + " / " +
         std::to_string(timeElapsed().TotalSeconds()) + "]";
}

// Enums are saved by name, so changing their numbers keeps old saves readable but renaming a value
// does not.
platform::Json TournamentInfo::ToJson() const {
  platform::Json j = platform::Json::object();
  j["prizeType"] = std::string(EnumName(prizeType));
  j["tournamentID"] = tournamentID;
  j["progress"] = progress;
  j["progressReported"] = progressReported;
  j["honourReported"] = honourReported;
  j["startTime"] = Binary(startTime);
  j["endTime"] = Binary(endTime);
  // Nested as it is; when nothing is cached this writes null, which FromJson skips, leaving the
  // default null.
  j["cachedTournamentData"] = cachedTournamentData;
  j["cachedTournamentDataTimestamp"] = Binary(cachedTournamentDataTimestamp);
  j["tournamentBracket"] = tournamentBracket;
  j["prizeID"] = prizeID;
  j["isRetired"] = isRetired;
  j["bonusType"] = std::string(EnumName(bonusType));
  j["bonusAmount"] = bonusAmount;
  j["isSuper"] = isSuper;
  j["prizeExpiryTimestamp"] = Binary(prizeExpiryTimestamp);
  return j;
}

// Fails only if the JSON is not an object. `out` is reset first, so it holds defaults after a
// failure too, and an empty object succeeds with progress 1 and bracket 1.
bool TournamentInfo::FromJson(const platform::Json& j, TournamentInfo& out) {
  out = TournamentInfo{};
  if (!j.is_object()) return false;
  out.prizeType = ParseEnum<PrizeType>(Read<std::string>(j, "prizeType", ""), true, false,
                                       PrizeType::None);
  out.tournamentID = Read<std::string>(j, "tournamentID", "");
  // The fallbacks repeat the defaults in the struct; changing one without the other would make a
  // missing field differ from a fresh record.
  out.progress = Read<int>(j, "progress", 1);
  out.progressReported = Read<int>(j, "progressReported", 1);
  out.honourReported = Read<int>(j, "honourReported", 0);
  out.startTime = ReadTime(j, "startTime");
  out.endTime = ReadTime(j, "endTime");
  if (auto it = j.find("cachedTournamentData"); it != j.end() && it->is_object()) {
    out.cachedTournamentData = *it;
  }
  out.cachedTournamentDataTimestamp = ReadTime(j, "cachedTournamentDataTimestamp");
  out.tournamentBracket = Read<int>(j, "tournamentBracket", 1);
  out.prizeID = Read<int>(j, "prizeID", 1);
  out.isRetired = Read<bool>(j, "isRetired", false);
  out.bonusType = ParseEnum<BonusType>(Read<std::string>(j, "bonusType", ""), true, false,
                                       BonusType::None);
  out.bonusAmount = Read<double>(j, "bonusAmount", 0.0);
  out.isSuper = Read<bool>(j, "isSuper", false);
  out.prizeExpiryTimestamp = ReadTime(j, "prizeExpiryTimestamp");
  return true;
}

// An avatar or title always writes 1, whatever Amount holds. ToRewardClass parses this text, so
// the type:number form matters.
std::string TournamentRewardData::RewardString() const {
  const bool single =
      TournamentRewardType == RewardID::Avatar || TournamentRewardType == RewardID::Title;
  return std::string(EnumName(TournamentRewardType)) + ":" +
         std::to_string(single ? 1 : Amount);
}

// Appends without merging, so two calls with the same type leave two entries.
void PrizeInfo::AddPrize(RewardID type, int amount, std::string prizeString) {
  prizes.emplace_back(type, amount, std::move(prizeString));
}

// Resets `out`, then reads the row column by column; the order of the blocks is the order of the
// prizes in the list.
bool PrizeInfo::TryParse(const InfoDoc& doc, int row, PrizeInfo& out) {
  out = PrizeInfo{};
  const std::string typeText = doc.GetCellString(row, "PrizeType", false);
  // -1 is no listed prize type, so a failed parse can be told from a cell that really says None,
  // which is accepted.
  constexpr auto kUnread = static_cast<PrizeType>(-1);
  const PrizeType type = ParseEnum<PrizeType>(typeText, true, false, kUnread);
  if (typeText.empty() || type == kUnread) {
    platform::LogError(kLog, doc.sheetName + " row " + std::to_string(row) +
                                 " has no prize type it can read");
    return false;
  }
  out.prizeType = type;
  out.prizeID = doc.TryGetCellOrDefault(row, "PrizeID", 0, false);
  out.startRank = doc.TryGetCellOrDefault(row, "StartRank", 0, false);
  out.endRank = doc.TryGetCellOrDefault(row, "EndRank", 0, false);
  // An unreadable amount becomes 0, and the n > 0 tests below then skip it along with negative
  // ones.
  auto amount = [&](const char* column) { return doc.TryGetCellOrDefault(row, column, 0, false); };
  auto text = [](const std::string& sprite, int n, const std::string& name) {
    return sprite + " " + std::to_string(n) + " " + name;
  };
  if (int n = amount("ChallengeCurrency"); n > 0) {
    out.AddPrize(RewardID::ChallengeCurrency, n,
                 text("<sprite name=challenge_currency>", n, L("CHALLENGE_TOURNAMENT_CURRENCY")));
  }
  if (int n = amount("Diamonds"); n > 0) {
    out.AddPrize(RewardID::Diamonds, n, text(ZVConst::TEXT_SPRITE_DIAMOND(), n, L("DIAMONDS")));
  }
  if (int n = amount("GorakPoint"); n > 0) {
    out.AddPrize(RewardID::GorakPoints, n, text("<sprite name=gorak_point>", n, L("GORAK_POINTS")));
  }
  if (int n = amount("SkillPoint"); n > 0) {
    out.AddPrize(RewardID::SkillPoint, n,
                 text(ZVConst::TEXT_SPRITE_SKILL_POINT(), n, L("SKILL_POINT")));
  }
  if (int n = amount("Equipment"); n > 0) {
    out.AddPrize(RewardID::Equipment, n, text("<sprite name=equipment>", n, L("EQUIPMENT")));
    // Kept beside the list so that the equipment amount can be read without searching the prizes.
    out.equipmentCount = n;
  }
  if (int n = amount("EquipmentShards"); n > 0) {
    out.AddPrize(RewardID::EquipmentShards, n,
                 text(ZVConst::TEXT_SPRITE_SHARD(), n, L("CRAFTING_SHARDS")));
  }
  // Both columns give the same reward type but stay separate: Weapon 2 and HelperWeapon 3 make two
  // entries, not one of 5.
  for (const char* column : {"Weapon", "HelperWeapon"}) {
    if (int n = amount(column); n > 0) {
      out.AddPrize(RewardID::HelperWeapon, n,
                   text(ZVConst::TEXT_SPRITE_HELPER_WEAPON1(), n, L("WEAPON_UPGRADE")));
    }
  }
  for (const char* column : {"PremiumWeapon", "FortuneHelperWeapon"}) {
    if (int n = amount(column); n > 0) {
      out.AddPrize(RewardID::FortuneWeapon, n,
                   text(ZVConst::TEXT_SPRITE_HELPER_WEAPON2(), n, L("PREMIUM_WEAPON_UPGRADE")));
    }
  }
  if (int n = amount("Pet"); n > 0) {
    // One egg takes the singular text; two or more take the plural.
    out.AddPrize(RewardID::Pet, n,
                 text(ZVConst::TEXT_SPRITE_EGG(), n, L(n == 1 ? "EGG" : "NOTIFICATIONS_EGGS")));
  }
  if (int n = amount("Perk"); n > 0) {
    out.AddPrize(RewardID::Perk, n, text("<sprite name=perk>", n, L("PERKS")));
  }
  if (int n = amount("ChallengePoints"); n > 0) {
    out.AddPrize(RewardID::ChallengePoints, n,
                 text("<sprite name=challenge_points>", n, L("CHALLENGE_POINTS")));
  }
  if (int n = amount("HolidayCurrency"); n > 0) {
    // Sprite and name are fetched while parsing, so the stored text keeps the holiday currency
    // known at that moment.
    const TournamentHooks& hooks = TournamentHooks::Get();
    out.AddPrize(RewardID::HolidayCurrency, n,
                 text(hooks.holidayCurrencySprite(), n, hooks.holidayCurrencyName()));
  }
  for (auto [column, id] : {std::pair{"AvatarReward", RewardID::Avatar},
                            std::pair{"TitleReward", RewardID::Title}}) {
    const std::string reward = doc.GetCellString(row, column, false);
    if (reward.empty()) continue;
    const RewardClass parsed(reward);
    std::string shown;
    // The first parsed value becomes the PrizeString. If there is none, the prize is still added,
    // with an empty text.
    if (!parsed.RewardValues.empty() && parsed.RewardValues.front()) {
      shown = *parsed.RewardValues.front();
    }
    out.AddPrize(id, 1, shown);
  }
  return true;
}

// Returns copies and leaves the stored list whole. With Diamonds and HolidayCurrency stored, an
// uncovered source gets only the Diamonds.
std::vector<TournamentRewardData> PrizeInfo::GetPrizes(PrizeSource, bool holidayCovers) const {
  if (holidayCovers) return prizes;
  std::vector<TournamentRewardData> out;
  for (const TournamentRewardData& p : prizes) {
    if (p.TournamentRewardType != RewardID::HolidayCurrency) out.push_back(p);
  }
  return out;
}

// Asks the hook at each call, so the same row can show different prizes as the event comes and
// goes; the hook's default is false.
std::vector<TournamentRewardData> PrizeInfo::GetPrizes(PrizeSource source) const {
  return GetPrizes(source, TournamentHooks::Get().holidayCoversPrizes(source));
}

std::string PrizeInfo::GetRankString(bool insertNewlines) const {
  const std::string nl = insertNewlines ? "\n" : "";
  std::string out = L("RANK") + " " + ZVConst::COLORHEX_TEXT_LIGHT_BLUE + nl + "<size=150%>";
  // A single rank prints as one number, with 0 shown as 1; ranks 4 to 10 print as "4 - 10".
  if (startRank == endRank) {
    out += std::to_string(startRank == 0 ? 1 : startRank);
  } else {
    out += std::to_string(startRank) + " - " + std::to_string(endRank);
  }
  return out + "</size>";
}

std::string PrizeInfo::ToString() const {
  std::string out = "[PrizeInfo: " + std::string(EnumName(prizeType)) + " / " +
                    std::to_string(prizeID) + " / " + std::to_string(startRank) + " / " +
                    std::to_string(endRank) + " / " + std::to_string(equipmentCount);
  // Always writes four prize places, so two prizes leave two empty ones and a fifth is not shown.
  for (size_t i = 0; i < 4; ++i) {
    out += " / ";
    if (i < prizes.size()) out += prizes[i].RewardString();
  }
  return out + "]";
}
