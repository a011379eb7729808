#pragma once
// The record of one finished raid attack: who attacked where, taps and damage, the damage to
// each part of the first Gorak lord fought, its enchanted parts and each card's contribution.
// It also travels as the attack share string of clan chat and of the attack log request.
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "raid/RaidEnemyTypes.h"
#include "raid/cards/RaidCardTypes.h"

struct ClanMember;
class GorakLordInfo;

class RaidAttackSummaryData {
 public:
  struct CardContributionInfo {
    double stacksOrDamage = 0;
    int cardLevel = 0;
    int cardLevelBoost = 0;
    bool operator==(const CardContributionInfo&) const = default;
  };

  RaidType Type = RaidType::None;
  int TapCount = 0;
  double TotalDamage = 0;
  double DamageFromTaps = 0;
  std::function<void(bool)> CleanUpAndDestroyCallback;
  int RaidTier = 0;
  int RaidLevel = 0;
  int RaidId = 0;
  std::string PlayerName;
  int PlayerLevel = 0;
  std::string AvatarID;
  std::string AvatarFrameId;
  int FirstEnemyAttackedIndex = 0;
  RaidEnemy FirstEnemyAttackedID = RaidEnemy::None;
  std::map<RaidEnemyPart, double> PartsDamage;
  // In deck order.
  std::vector<std::pair<RaidCardID, CardContributionInfo>> CardContributions;
  std::set<RaidEnemyPart> EnchantedParts;
  std::string EnchantedHexColor;

  bool IsPractice() const { return Type == RaidType::Practice; }

  // The attacker's name, level, avatar and frame.
  void SetAttacker(const ClanMember& member);
  // The enchanted parts of the lord on the field and its enchantment colour.
  void SetEnchantments(const GorakLordInfo& gorakLord);
  // The attack log's damage per part of the first lord fought.
  void TakePartsDamageFromLog();

  void CleanUpAndDestroy(bool didSubmitAttack) const;
  bool CanSubmitScore() const;
  std::string GenerateChatString() const;
  static std::optional<RaidAttackSummaryData> TryParse(std::string_view text);

  // The name with '%', ',' and ':' escaped, so it cannot shift the fields after it.
  static std::string EncodeName(std::string_view name);
  static std::optional<std::string> DecodeName(std::string_view field);
};
