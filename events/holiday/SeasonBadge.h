#pragma once
// One badge a player won in a holiday event, and the badge bonus of a rank.
#include <optional>
#include <string>

#include "events/holiday/HolidayEventTypes.h"
#include "foundation/DateTime.h"
#include "platform/net/JsonFwd.h"
#include "player/bonus/BonusType.h"

#define SKYREND_SEASON_BADGE_RANKS(X) \
  X(NonParticipant, 0) X(Bronze, 1) X(Silver, 2) X(Gold, 3) X(Platinum, 4)
ZV_ENUM(SeasonBadgeRank, SKYREND_SEASON_BADGE_RANKS)

class Badge {
 public:
  SeasonBadgeRank BadgeId = SeasonBadgeRank::NonParticipant;
  std::optional<std::string> HolidayEventId;
  DateTime AcquiredDate = DateTime::MinValue;
  // The bonus engine's modifier of this badge: one per rank and event.
  std::string BonusId;

  void ParseFromDict(const platform::Json& dict);
  platform::Json GetDict() const;
  void UpdateBonusId();
};

struct BadgeInfo {
  BonusType bonusType = BonusType::None;
  double bonusAmt = 0;
};
