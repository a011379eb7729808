#pragma once
// One challenge tournament as the server sends it (and the save file keeps it): its join
// window, the player's leaderboard bucket once joined, the start values of a run (stage, gold,
// inventory, bonuses, passive levels), the prize table kind and a few tuning values; and one row
// of the progression rewards, a stage threshold with a reward per prize type.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVDouble.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusType.h"
#include "rewards/RewardClass.h"
#include "skills/passive/PassiveSkillModel.h"
#include "tournaments/TournamentInfo.h"

class InfoDoc;

class ChallengeTournamentInfo {
 public:
  struct BucketData {
    std::string BucketId;
    DateTime TournamentEndDate = DateTime::MinValue;
  };
  struct BonusData {
    BonusType bonusType = BonusType::None;
    ZVDouble BonusAmount;
  };
  struct PassiveSkillStartingLevel {
    PassiveSkillID passiveSkillID = PassiveSkillID::None;
    int StartingLevel = 0;
  };

  std::optional<BucketData> CurrentBucketData;
  int StartingStage = 0;
  int StartingGoldMag = 0;
  std::optional<std::string> StartingInventoryRewardString;
  std::vector<BonusData> Bonuses;
  std::vector<std::string> activeBonusIds;
  std::string BonusString;
  std::optional<std::string> TourneyId;
  std::string passiveSkillStartingLevelsString;
  std::map<PassiveSkillID, PassiveSkillStartingLevel> PassiveSkillStartingLevels;
  PrizeType prizeType = PrizeType::None;
  DateTime StartDate = DateTime::MinValue;
  DateTime JoinEndDate = DateTime::MinValue;
  // Not written back: a record read from the save has -1 in both.
  int ForceUpdateScore = -1;
  int OfflineStageCap = -1;
  bool IsSuper = false;

  std::string ChallengeTournamentId() const;
  bool HasJoinedTournament() const;
  DateTime TournamentEndDate() const;
  // On the game clock.
  bool IsTournamentOver() const;
  TimeSpan TimeLeft() const;
  TimeSpan JoinTimeLeft() const;

  // Always hands out a new record; false, with the record at its defaults, for a null or empty
  // dictionary.
  static bool TryParse(const platform::Json& dict, ChallengeTournamentInfo& out);
  platform::Json GetDict() const;
  // One bad entry leaves the earlier bonuses in place (none for a new record).
  void ParseBonuses(const std::string& bonusString);
  // Entries accepted before a bad one stay.
  void ParsePassives(const std::string& passiveLevelString);
  void ApplyBonuses();
  void RemoveBonuses();

  static std::string GetTimeLeftString(DateTime dateTime, const std::string& endString);
  std::string GetJoinTimeString() const;
  std::string GetTournamentEndTimeString() const;
  RewardClass GetStartingInventory() const;
  std::string GetBonusString() const;
  std::string GetBonusDescription() const;
};

struct ChallengeTournamentProgressionReward {
  std::string TourneyID;
  int Stage = 0;
  std::map<PrizeType, RewardClass> rewards;

  // False for a row without a tournament id or with a negative or missing stage.
  static bool TryParse(const InfoDoc& document, int row,
                       std::optional<ChallengeTournamentProgressionReward>& out);
  // Null when the record has no reward of the type.
  const RewardClass* GetReward(PrizeType type) const;
  std::string ToString() const;
};
