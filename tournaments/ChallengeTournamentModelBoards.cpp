// The challenge tournament's read side: the bucket and lifetime leaderboards, the rank prize
// tables, the progression rewards by stage and the collection of a finished tournament's prize.
#include <algorithm>

#include "battle/stage/StageLogicController.h"
#include "data/InfoDocs.h"
#include "foundation/ZVTime.h"
#include "platform/core/Log.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/ChallengeAPI.h"
#include "tournaments/ChallengeTournamentModel.h"
#include "tournaments/TournamentModel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

// Turns design tables and server replies into the state that screens query. LoadTables has to run
// before the prize and progression lookups, which otherwise find nothing. The server calls share
// one pattern: put up a screen blocker, send the request with a handle to the model, then in the
// reply remove the blocker, update the model if it still exists and run the callback. The rank
// queries read whatever the last parsed leaderboard reply left behind and send no request
// themselves.
constexpr const char* kLog = "tournaments";

// Rows keep their document order within each prize type, which matters because GetPrize returns
// the first one that covers a rank. A row that fails to parse is logged and skipped, so one bad
// row doesn't cost the rest of the table.
std::map<PrizeType, std::vector<PrizeInfo>> PrizeTable(const char* document) {
  std::map<PrizeType, std::vector<PrizeInfo>> table;
  const InfoDoc doc = InfoDocs::GetInfoDoc(document);
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    PrizeInfo info;
    if (!PrizeInfo::TryParse(doc, r, info)) {
      platform::LogError(kLog, "Failed to parse Challenge Tournament PrizeInfo at row " + std::to_string(r));
      continue;
    }
    table[info.prizeType].push_back(std::move(info));
  }
  return table;
}

// A missing or non-array key gives an empty list, and entries that aren't objects are dropped.
// Callers assign the result outright, so a reply without the key clears the old rows. Both callers
// check that the body is an object first.
std::vector<ClanMember> Rows(const platform::Json& body, const char* key) {
  std::vector<ClanMember> rows;
  auto it = body.find(key);
  if (it == body.end() || !it->is_array()) return rows;
  for (const platform::Json& entry : *it) {
    if (!entry.is_object()) continue;
    ClanMember member;
    member.SetMemberData(entry);
    rows.push_back(std::move(member));
  }
  return rows;
}

}  // namespace

void ChallengeTournamentModel::LoadTables() {
  prizeInfos = PrizeTable("ChallengeTournamentRewardInfo");
  superPrizeInfos = PrizeTable("SuperChallengeTournamentRewardInfo");
  progressionReward.clear();
  const InfoDoc doc = InfoDocs::GetInfoDoc("ChallengeTournamentProgressionRewardInfo");
  for (int r = 0; r < doc.GetRowCount(); ++r) {
    std::optional<ChallengeTournamentProgressionReward> row;
    if (!ChallengeTournamentProgressionReward::TryParse(doc, r, row) || !row) {
      platform::LogError(kLog, "Failed to parse Challenge Tournament Progression Reward at row " +
                                   std::to_string(r));
      continue;
    }
    progressionReward[row->TourneyID].push_back(std::move(*row));
  }
  // GetNextReward and GetProgressionPrize walk these rows in ascending stage order and stop early,
  // so both depend on this sort. Being stable, it leaves rows with the same stage in document
  // order.
  for (auto& [type, rows] : progressionReward) {
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.Stage < b.Stage; });
  }
}

// ---- the bucket leaderboard ----

void ChallengeTournamentModel::UpdateLeaderboard(std::function<void(const ServerResponse&)> callback,
                                                 bool forced) {
  // Forces a refresh when the player's own row can't be current. With 130 submitted and a row
  // still showing 120, the request is forced even if the caller didn't ask. Without an own row
  // nothing counts as stale and only the caller's flag decides.
  const bool stale = LeaderboardPlayerSelf &&
                     (LeaderboardPlayerSelf->currentStage != LastSyncedStage ||
                      LeaderboardPlayerSelf->currentStage < LastSubmittedStage);
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ChallengeTournamentModel> self(this);
  ServerAPI::ChallengeLeaderboard(
      [self, blocker, callback](const ServerResponse& r) {
        // Comes before the model check because the blocker must go away even if the model was
        // destroyed while the request was in flight.
        ScreenBlocker::Remove(blocker);
        ChallengeTournamentModel* model = self.Get();
        if (model && r.IsSuccess) {
          model->ParseLeaderboard(r.data);
        } else if (!r.IsSuccess) {
          platform::LogError(kLog, r.ErrorMessage);
        }
        if (callback) callback(r);
      },
      forced || stale, this);
}

void ChallengeTournamentModel::ParseLeaderboard(const platform::Json& body) {
  if (!body.is_object()) {
    platform::LogError(kLog, "the challenge leaderboard reply is not a record");
    return;
  }
  LeaderboardPlayers = Rows(body, "leaderboard");
  auto own = body.find("player_self");
  if (own != body.end() && own->is_object() && !own->empty()) {
    ClanMember member;
    member.SetMemberData(*own);
    LastSyncedStage = member.currentStage;
    LeaderboardPlayerSelf = std::move(member);
  } else {
    // An absent or empty own record means the player has no row. Dropping the old one makes
    // HasNewScore and IsPlayerOnTopLeaderboard return false and the rank string empty.
    LeaderboardPlayerSelf.reset();
  }
  LastLeaderboardUpdateTime = ZVTime::currentTimeUTC();
  // Raised last, so listeners see the rows, the own row and the update time from the same reply.
  LeaderboardInfoUpdated.Invoke();
}

bool ChallengeTournamentModel::HasNewScore() const {
  StageLogicController* stage = StageLogicController::instance();
  return LeaderboardPlayerSelf && stage && LeaderboardPlayerSelf->currentStage < stage->currentStage;
}

std::string ChallengeTournamentModel::GetPlayerRankString() const {
  if (!LeaderboardPlayerSelf) return "";
  // Rank 0 is displayed as a first place with a crown; other ranks are printed as they are, so
  // rank 1 is a plain "1".
  if (LeaderboardPlayerSelf->rank == 0) return "1 <sprite name=crown>";
  return std::to_string(LeaderboardPlayerSelf->rank);
}

bool ChallengeTournamentModel::HasUndisputed() const {
  std::vector<int> ranks;
  for (const ClanMember& row : LeaderboardPlayers) ranks.push_back(row.rank);
  return TournamentModel::HasUndisputed(ranks);
}

bool ChallengeTournamentModel::IsPlayerOnTopLeaderboard() const {
  if (!LeaderboardPlayerSelf) return false;
  return std::any_of(LeaderboardPlayers.begin(), LeaderboardPlayers.end(), [&](const ClanMember& row) {
    return row.playerID == LeaderboardPlayerSelf->playerID;
  });
}

// ---- the lifetime challenge-points leaderboard ----

void ChallengeTournamentModel::UpdateCurrencyLeaderboard(
    std::function<void(const ServerResponse&)> callback) {
  // One request at a time, and none until the cooldown ends. A call turned away here returns
  // without running its callback.
  if (IsUpdatingCurrencyLeaderboard || ZVTime::currentTimeUTC() < CurrencyLeaderboardRefreshCooldown) {
    return;
  }
  IsUpdatingCurrencyLeaderboard = true;
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ChallengeTournamentModel> self(this);
  ServerAPI::ChallengeTournamentCurrencyLeaderboard(
      [self, blocker, callback](const ServerResponse& r) {
        ScreenBlocker::Remove(blocker);
        ChallengeTournamentModel* model = self.Get();
        if (model) {
          // Cleared on failure as well, otherwise no later refresh could start. The cooldown is
          // set only on success, so a failed request can be retried at once.
          model->IsUpdatingCurrencyLeaderboard = false;
          if (r.IsSuccess && r.data.is_object()) {
            model->CurrencyLeaderboardPlayers = Rows(r.data, "leaderboard");
            model->CurrencyNearbyLeaderboard = Rows(r.data, "players_rank");
            model->CurrencyLeaderboardRefreshCooldown = ZVTime::currentTimeUTC().AddSeconds(
                ServerVarsModel::challengeTournamentCurrencyLeaderboardRefreshCooldownSec);
          } else {
            platform::LogError(kLog, r.ErrorMessage);
          }
        }
        if (callback) callback(r);
      },
      this);
}

// ---- the prize ----

void ChallengeTournamentModel::CollectRewards(std::function<void(bool)> callback) {
  const int blocker = ScreenBlocker::Add(true, 0.5f);
  platform::Handle<ChallengeTournamentModel> self(this);
  ServerAPI::ChallengeTournamentCollectReward(
      [self, blocker, callback](const ServerResponse& r) {
        ScreenBlocker::Remove(blocker);
        ChallengeTournamentModel* model = self.Get();
        bool result = false;
        // Stamped for failed attempts too, since it records the attempt and not the prize.
        if (model) model->LastCollectAttemptTime = ZVTime::currentTimeUTC();
        if (!r.IsSuccess) {
          if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ERROR_GENERIC");
        } else if (r.data.is_object() && r.data.contains("rewards")) {
          RewardModel::ProcessRewards(r, "Unknown", "", "", "rewards", true, nullptr);
          if (model) {
            // Cleared before the event, so listeners no longer find a prize waiting. The rewards
            // themselves are processed even if the model is gone.
            model->UncollectedInfo.reset();
            model->PrizeAwardedDelegate.Invoke();
          }
          result = true;
        }
        if (callback) callback(result);
      },
      this);
}

// The current IsSuper state picks the table. The reference points into the model's tables, so
// don't hold it across LoadTables.
const std::vector<PrizeInfo>& ChallengeTournamentModel::GetPrizeList(PrizeType type) const {
  static const std::vector<PrizeInfo> kNone;
  const auto& table = IsSuper() ? superPrizeInfos : prizeInfos;
  auto it = table.find(type);
  return it == table.end() ? kNone : it->second;
}

std::optional<PrizeInfo> ChallengeTournamentModel::GetPrize(PrizeType type, int rank) const {
  for (const PrizeInfo& row : GetPrizeList(type)) {
    if (row.Covers(rank)) return row;
  }
  return std::nullopt;
}

// ---- progression ----

const std::vector<ChallengeTournamentProgressionReward>& ChallengeTournamentModel::GetProgressionRewards(
    const std::string& tournamentType) const {
  static const std::vector<ChallengeTournamentProgressionReward> kNone;
  auto it = progressionReward.find(tournamentType);
  return it == progressionReward.end() ? kNone : it->second;
}

// Finds the first reward beyond the given stage; level is its 1-based position. With rewards at
// 50, 100 and 200 and a start at 20, stage 30 gives level 1 between 20 and 50, and stage 120 gives
// level 3 between 100 and 200. At 200 all are completed: level stays 3 and both bounds are 200.
// Without rows, level is 0 and completedAll stays false.
void ChallengeTournamentModel::GetNextReward(int stage, int& level, int& nextStage,
                                             int& previousStage, bool& completedAll) const {
  const auto& rows =
      GetProgressionRewards(CurrentInfo ? CurrentInfo->TourneyId.value_or("") : std::string());
  previousStage = CurrentInfo ? CurrentInfo->StartingStage : 0;
  nextStage = stage;
  level = static_cast<int>(rows.size());
  completedAll = false;
  for (size_t i = 0; i < rows.size(); ++i) {
    // A reward whose stage is exactly reached counts as passed.
    if (rows[i].Stage <= stage) continue;
    nextStage = rows[i].Stage;
    level = static_cast<int>(i) + 1;
    if (i > 0) previousStage = rows[i - 1].Stage;
    return;
  }
  if (!rows.empty()) {
    previousStage = rows.back().Stage;
    completedAll = true;
  }
}

std::optional<RewardClass> ChallengeTournamentModel::GetProgressionPrize(
    const ChallengeTournamentInfo& info, int stage) const {
  const auto& rows = GetProgressionRewards(info.TourneyId.value_or(""));
  const ChallengeTournamentProgressionReward* reached = nullptr;
  for (const auto& row : rows) {
    if (row.Stage > stage) break;
    // The strict comparison keeps the first of several rows sharing a stage. With rows at 50, 100
    // and 200, stage 120 settles on the row for 100.
    if (!reached || row.Stage > reached->Stage) reached = &row;
  }
  if (!reached) return std::nullopt;
  // The row is chosen by stage alone, then the prize type of the passed record selects the reward
  // within it. If that row has none for the type, the result is empty; earlier rows aren't tried.
  const RewardClass* reward = reached->GetReward(info.prizeType);
  return reward ? std::optional<RewardClass>(*reward) : std::nullopt;
}
