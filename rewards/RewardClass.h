#pragma once
// A reward string of the documents ("Diamonds:50;Pet:Pet3:5") parsed once into parallel
// arrays: the kind, the value text and the item id of each piece. Never changed afterwards.
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "rewards/RewardID.h"

class RewardClass {
 public:
  RewardClass() = default;
  explicit RewardClass(std::string_view rewardString);

  // Null (nullopt) when the text was null or empty; then the arrays are empty too.
  std::optional<std::string> RewardString;
  std::vector<RewardID> RewardTypes;
  // A piece without ":" has no value and no item id (nullopt).
  std::vector<std::optional<std::string>> RewardValues;
  std::vector<std::optional<std::string>> RewardItemIDs;

  bool IsParsed() const { return RewardString.has_value(); }
  int GetNumRewards() const;
  float GetRewardCount(RewardID id) const;
  std::string CreateRewardText(const std::set<RewardID>* ignoredRewardIds,
                               bool isDailyAchievement) const;

  static RewardID ConvertRewardTypeToRewardID(std::string_view typeName);
  // The equipment set member name of "EquipmentSet:<Name>"; empty for any other text. The set
  // enumeration belongs to the equipment, which checks the name.
  static std::string GetEquipmentSetFromRewardString(std::string_view rewardString);

  // A value text as a float, the whole text or nothing.
  static std::optional<float> ParseFloat(const std::optional<std::string>& text);
  static std::optional<int> ParseInt(const std::optional<std::string>& text);
};
