#pragma once
// The plain records of the regular tournament: one tournament (the joined or the next one), one
// prize of a prize table and one row of such a table with its rank range.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/EnumNames.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusType.h"
#include "rewards/RewardClass.h"
#include "rewards/RewardID.h"

class InfoDoc;

#define SKYREND_TOURNAMENT_STATUS(X) X(None, 0) X(Available, 1) X(Active, 2) X(Ended, 3) X(Retired, 4)
ZV_ENUM(TournamentStatus, SKYREND_TOURNAMENT_STATUS)

#define SKYREND_PRIZE_TYPE(X) X(None, 0) X(Type1, 1) X(Type2, 2) X(Type3, 3)
ZV_ENUM(PrizeType, SKYREND_PRIZE_TYPE)

// Where a prize list is shown: the holiday-currency prizes stay only while the event covers the
// tournament in question.
enum class PrizeSource { Other, TournamentReward, ChallengeTournamentReward };

struct TournamentInfo {
  PrizeType prizeType = PrizeType::None;
  std::string tournamentID;
  int progress = 1;
  int progressReported = 1;
  int honourReported = 0;
  DateTime startTime = DateTime::MinValue;
  DateTime endTime = DateTime::MinValue;
  platform::Json cachedTournamentData = nullptr;
  DateTime cachedTournamentDataTimestamp = DateTime::MinValue;
  int tournamentBracket = 1;
  int prizeID = 1;
  bool isRetired = false;
  BonusType bonusType = BonusType::None;
  double bonusAmount = 0;
  bool isSuper = false;
  DateTime prizeExpiryTimestamp = DateTime::MinValue;

  // On the game clock; negative after the end.
  TimeSpan timeLeft() const;
  TimeSpan timeElapsed() const;
  std::string ToString() const;

  // The whole record for the local save; a malformed stored record reads as none (false).
  platform::Json ToJson() const;
  static bool FromJson(const platform::Json& json, TournamentInfo& out);
};

struct TournamentRewardData {
  TournamentRewardData(RewardID type, int amount, std::string prizeString)
      : TournamentRewardType(type), Amount(amount), PrizeString(std::move(prizeString)) {}
  RewardID TournamentRewardType = RewardID::None;
  int Amount = 0;
  std::string PrizeString;

  // "Diamonds:50"; an avatar or a title counts one, its id stays in PrizeString.
  std::string RewardString() const;
  RewardClass ToRewardClass() const { return RewardClass(RewardString()); }
};

struct PrizeInfo {
  PrizeType prizeType = PrizeType::None;
  int prizeID = 0;
  int startRank = 0;
  int endRank = 0;
  int equipmentCount = 0;
  std::vector<TournamentRewardData> prizes;

  PrizeInfo() { prizes.reserve(5); }

  // One row of a prize table; false only when its "PrizeType" does not read.
  static bool TryParse(const InfoDoc& document, int row, PrizeInfo& out);
  void AddPrize(RewardID type, int amount, std::string prizeString);
  // The prizes, without the holiday-currency ones unless `holidayCovers` says the running
  // holiday event covers the tournament of `source`.
  std::vector<TournamentRewardData> GetPrizes(PrizeSource source, bool holidayCovers) const;
  // As above, asking the holiday event whether it covers the tournament of `source`.
  std::vector<TournamentRewardData> GetPrizes(PrizeSource source) const;
  std::string GetRankString(bool insertNewlines) const;
  bool Covers(int rank) const { return startRank <= rank && rank <= endRank; }
  std::string ToString() const;
};
