/*
 * Turns a reward string into parallel arrays and answers counts and display text from them. The
 * constructor cuts the string into pieces, splits each at its first two colons and resolves the
 * kind through ConvertRewardTypeToRewardID; values stay text. GetRewardCount and CreateRewardText
 * run ParseFloat on that text at each call and differ on values that do not parse: the first skips
 * them, the second counts each as one.
 */
#include "rewards/RewardClass.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"

namespace {

constexpr const char* kLog = "rewards";

// Keeps empty pieces: "Diamonds:5;" gives "Diamonds:5" and "". The loop runs on to i == size() to
// close the last piece. The views point into the caller's text and must not outlive it.
std::vector<std::string_view> SplitEntries(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    if (i == text.size() || text[i] == ';' || text[i] == ',') {
      pieces.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  return pieces;
}

// Halves go to the even neighbour, as the reward lines have always rounded.
int RoundHalfToEven(double value) {
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace

RewardClass::RewardClass(std::string_view rewardString) {
  if (rewardString.empty()) {
    platform::LogError(kLog, "Null reward string");
    return;
  }
  RewardString = std::string(rewardString);
  const std::vector<std::string_view> pieces = SplitEntries(rewardString);
  // All three arrays get their full size first, so a piece without a colon, skipped below, still
  // holds its place as None, nullopt, nullopt.
  RewardTypes.assign(pieces.size(), RewardID::None);
  RewardValues.assign(pieces.size(), std::nullopt);
  RewardItemIDs.assign(pieces.size(), std::nullopt);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    std::string_view piece = pieces[i];
    const std::size_t colon = piece.find(':');
    if (colon == std::string_view::npos) continue;
    const std::string_view typeName = piece.substr(0, colon);
    const std::string_view rest = piece.substr(colon + 1);
    const std::size_t second = rest.find(':');
    if (second == std::string_view::npos) {
      RewardTypes[i] = ConvertRewardTypeToRewardID(typeName);
      RewardValues[i] = std::string(rest);
      RewardItemIDs[i] = std::string();
      continue;
    }
    const std::string_view middle = rest.substr(0, second);
    // Only the first two colons split: "SpecificScroll:S03:a:b" keeps "a:b" as its value.
    RewardValues[i] = std::string(rest.substr(second + 1));
    if (RewardIDs::TakesItemId(typeName)) {
      RewardTypes[i] = ConvertRewardTypeToRewardID(typeName);
      RewardItemIDs[i] = std::string(middle);
    } else {
      // A sub-kind: "Perk:Doom:1" is the kind PerkDoom.
      RewardTypes[i] = ConvertRewardTypeToRewardID(std::string(typeName) + std::string(middle));
      RewardItemIDs[i] = std::string();
    }
  }
}

int RewardClass::GetNumRewards() const {
  if (!IsParsed()) return 0;
  return static_cast<int>(std::min(RewardTypes.size(), RewardValues.size()));
}

float RewardClass::GetRewardCount(RewardID id) const {
  float total = 0;
  for (std::size_t i = 0; i < RewardTypes.size() && i < RewardValues.size(); ++i) {
    if (RewardTypes[i] != id) continue;
    if (std::optional<float> value = ParseFloat(RewardValues[i])) total += *value;
  }
  return total;
}

std::string RewardClass::CreateRewardText(const std::set<RewardID>* ignoredRewardIds,
                                          bool isDailyAchievement) const {
  if (!IsParsed()) {
    platform::LogError(kLog, "Reward was parsed incorrectly");
    return " ";
  }
  // One sum per kind, indexed by the kind's number, so repeated kinds merge and the line comes out
  // in enumeration order.
  std::array<long long, kRewardIDCount> counts{};
  for (std::size_t i = 0; i < RewardTypes.size() && i < RewardValues.size(); ++i) {
    const auto index = static_cast<std::size_t>(RewardTypes[i]);
    if (index >= counts.size()) continue;
    std::optional<float> value = ParseFloat(RewardValues[i]);
    if (!value) {
      counts[index] += 1;
      continue;
    }
    // Amounts below one are raised to one, so "Diamonds:0" reads as 1 here while GetRewardCount
    // gives 0.
    float amount = std::max(*value, 1.0f);
    if (isDailyAchievement && RewardTypes[i] == RewardID::RaidTicket) {
      const BonusModel* bonuses = BonusModel::instance();
      // The bonus is a fraction added to one: 0.5 turns 3 tickets into 4.5, which rounds to 4.
      // Without a BonusModel the amount stays as it is.
      amount *= 1.0f + (bonuses ? static_cast<float>(bonuses->GetBonus(BonusType::DailyTicketBoost))
                                : 0.0f);
    }
    counts[index] += RoundHalfToEven(amount);
  }
  std::string text;
  bool first = true;
  // Starts past None, where pieces of no known kind were counted, such as the empty one after
  // "Diamonds:5;".
  for (std::size_t index = 1; index < counts.size(); ++index) {
    const auto id = static_cast<RewardID>(index);
    if (counts[index] <= 0) continue;
    if (ignoredRewardIds && ignoredRewardIds->count(id)) continue;
    if (!first) text += ' ';
    first = false;
    const std::string count = std::to_string(counts[index]);
    // The summed count is written twice, as the level in the short level text and again after the
    // sprite.
    if (id == RewardID::PetWithLevel) {
      text += ": " + LocalizationModel::GetLocalizedStringFormat("LEVEL_SHORT", count) +
              " <sprite name=pet>" + count;
      continue;
    }
    text += RewardIDs::TextTag(id) + count;
  }
  return text;
}

RewardID RewardClass::ConvertRewardTypeToRewardID(std::string_view typeName) {
  // These names stand for kinds whose member name differs. Any other name is looked up as a member
  // name, with None as the fallback.
  if (typeName == "FortuneHelperWeapon") return RewardID::FortuneWeapon;
  if (typeName == "RandomLevelPet") return RewardID::Pet;
  if (typeName == "RandomPetWithLevel") return RewardID::PetWithLevel;
  if (typeName == "FortuneHelperScroll") return RewardID::Scroll;
  if (typeName == "ResearchPoints") return RewardID::GorakResearchPoints;
  return ZVTool::GetEnum<RewardID>(typeName, true, false, RewardID::None);
}

std::string RewardClass::GetEquipmentSetFromRewardString(std::string_view rewardString) {
  const std::size_t colon = rewardString.find(':');
  if (colon == std::string_view::npos) return {};
  if (rewardString.substr(0, colon) != "EquipmentSet") return {};
  std::string_view rest = rewardString.substr(colon + 1);
  return std::string(rest.substr(0, rest.find(':')));
}

std::optional<float> RewardClass::ParseFloat(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const float value = std::strtof(text->c_str(), &end);
  // strtof skips leading spaces, so " 5" gives 5, but anything left after the number rejects the
  // text. ERANGE covers values too large or too small for a float; "nan" does parse and has to be
  // refused separately.
  if (end != text->c_str() + text->size() || errno == ERANGE || std::isnan(value)) {
    return std::nullopt;
  }
  return value;
}

std::optional<int> RewardClass::ParseInt(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const long value = std::strtol(text->c_str(), &end, 10);
  // A long may be wider than an int, so 3000000000 can pass strtol and needs its own range check.
  // "2.5" is refused because strtol stops at the point.
  if (end != text->c_str() + text->size() || errno == ERANGE || value > INT_MAX ||
      value < INT_MIN) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}
