/*
 * Keeps the current and next master tier season with its card boosts, refreshes them from the
 * server and answers questions about ranks, rewards and the last season's result. ServerInit
 * starts a repeating check; when the cached data has expired or an update is forced, one request
 * goes out, and its answer replaces the seasons and boosts before SeasonInfoUpdatedDelegate tells
 * the level and clan models. Rank rewards are parsed from an info doc on first use. The last
 * season's result comes from the inbox, and its getters read what the latest pending check found.
 */
#include "raid/modes/master/RaidMasterTierModel.h"

#include <algorithm>

#include "clan/ClanModel.h"
#include "data/InfoDocs.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveDictReads.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/RaidsAPI.h"
#include "telemetry/inbox/AnnouncementInfo.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "ui/ScreenBlocker.h"

// After the level model: it hands the level model the season it adds the master tier for.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("RaidLevelModel", "RaidTraitModel"),
                        RaidMasterTierModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, RaidMasterTierModel);
// The two saves differ: the save file holds seasons, boosts and the seen markers, while the server
// save holds just the two seen markers.
SKYREND_SERVER_SAVE_PARTICIPANT(RaidMasterTierModel);

namespace {

using Json = platform::Json;
constexpr const char* kLog = "raid master tier";
constexpr const char* kCheck = "CheckForUpdates";

template <typename V>
V Read(const Json& dict, std::string_view key, V fallback) {
  return SaveDictReads::GetValueOrDefault<V>(dict, key, std::move(fallback));
}

bool InChallenge() {
  return GameFacts::Get().isInChallengeMode();
}

// DateTime::MinValue stands for "no date" throughout this file.
bool IsSet(DateTime date) {
  return date.Ticks() > DateTime::MinValue.Ticks();
}

RaidCardID CardFromName(std::string_view name) {
  // The name must match the enum's own spelling exactly. Text that the parser would accept in some
  // other form gives None, so the names read here are the same ones GetCardBoostSaveDict writes.
  const RaidCardID id = ParseEnum<RaidCardID>(name, true, false, RaidCardID::None);
  return EnumName(id) == name ? id : RaidCardID::None;
}

}  // namespace

// ---- seasons ----

void RaidMasterTierSeason::ClearSeason() {
  // An id of -1 and unset dates make the season neither running nor ended, so a cleared season
  // triggers nothing.
  UpdateInfo(-1, 1, DateTime::MinValue, DateTime::MinValue);
}

void RaidMasterTierSeason::UpdateInfo(const RaidMasterTierSeason& season) {
  UpdateInfo(season.CurrentMasterTierId, season.CurrentSeasonNumber, season.CurrentStartDate,
             season.CurrentEndDate);
}

void RaidMasterTierSeason::UpdateInfo(int id, int seasonNumber, DateTime startDate,
                                      DateTime endDate) {
  CurrentMasterTierId = id;
  CurrentSeasonNumber = seasonNumber;
  CurrentStartDate = startDate;
  CurrentEndDate = endDate;
}

void RaidMasterTierSeason::LoadFromDict(const Json* dict) {
  // A null dict leaves the season as it was, whereas a dict that is not an object, or one without
  // these keys, resets it to the same values as ClearSeason.
  if (!dict) return;
  const Json empty = Json::object();
  const Json& d = dict->is_object() ? *dict : empty;
  // Dates go through the shared date read, which takes the server's text form and the save's.
  auto date = [&](const char* key) {
    return d.contains(key) ? ZVTool::GetDateTimeFromDict(key, d) : DateTime::MinValue;
  };
  UpdateInfo(Read<int>(d, "master_tier_id", -1), Read<int>(d, "season", 1), date("start_date"),
             date("end_date"));
}

Json RaidMasterTierSeason::GetSaveDict() const {
  // The keys have to match the ones LoadFromDict reads, or a saved season comes back as cleared.
  Json d = Json::object();
  d["master_tier_id"] = CurrentMasterTierId;
  d["season"] = CurrentSeasonNumber;
  d["start_date"] = CurrentStartDate;
  d["end_date"] = CurrentEndDate;
  return d;
}

bool RaidMasterTierSeason::IsSeasonActiveAndRunning(DateTime now) const {
  // The start counts as running and the end does not: a season from 10:00 to 12:00 runs at 10:00
  // and no longer at 12:00. An id of 0 is valid; just negative ids mean no season.
  return CurrentMasterTierId >= 0 && IsSet(CurrentStartDate) && CurrentStartDate <= now &&
         now < CurrentEndDate;
}

bool RaidMasterTierSeason::HasEnded(DateTime now) const {
  // Takes over at the exact moment the season stops running. An end date before the start date
  // does not count as ended.
  return IsSet(CurrentEndDate) && now >= CurrentEndDate && CurrentEndDate >= CurrentStartDate;
}

// ---- reward rows ----

bool ParsedRaidMasterTierRewardInfo::TryParse(const InfoDoc& doc, int row) {
  StartRank = doc.TryGetCellOrDefault<int>(row, "StartRank", -1, false);
  EndRank = doc.TryGetCellOrDefault<int>(row, "EndRank", -1, false);
  // A row without both ranks is rejected. By then StartRank and EndRank are already overwritten,
  // so the object is of use only after a true result.
  if (StartRank < 0 || EndRank < 0) return false;
  RankRewardString = doc.GetCellString(row, "RankReward", false);
  return true;
}

// The reward text is turned into a RewardClass here and not in TryParse, so that work waits until
// a reward is first asked for.
RaidMasterTierRewardInfo::RaidMasterTierRewardInfo(const ParsedRaidMasterTierRewardInfo& parsed) {
  StartRank = parsed.StartRank;
  EndRank = parsed.EndRank;
  RankRewardString = parsed.RankRewardString;
  RankReward = RewardClass(RankRewardString);
}

// ---- the model ----

RaidMasterTierModel::RaidMasterTierModel() {
  CurrentSeason.ClearSeason();
  NextSeason.ClearSeason();
}

DateTime RaidMasterTierModel::Now() {
  return ZVTime::currentTimeUTC();
}

void RaidMasterTierModel::Awake() {
  Singleton<RaidMasterTierModel>::Awake();
}

void RaidMasterTierModel::Start() {
  // The level model asks for the season through its own query and refreshes its master-tier
  // rows when the tier changes.
  if (RaidLevelModel* levels = RaidLevelModel::instance()) {
    // The query finds the model through instance() at each call and holds no pointer to it, so it
    // answers false when there is no model.
    levels->IsMasterTierActiveAndRunning = [] {
      RaidMasterTierModel* model = instance();
      return model && model->IsSeasonActiveAndRunning();
    };
    connections_.push_back(SeasonInfoUpdatedDelegate.Connect([](bool changed) {
      if (RaidLevelModel* levels = RaidLevelModel::instance())
        levels->MasterTierSeasonChangedHandler(changed);
    }));
  }
  // Another season makes the clans' master-tier leaderboards ask the server again.
  connections_.push_back(SeasonInfoUpdatedDelegate.Connect([](bool changed) {
    ClanModel* clans = ClanModel::instance();
    // The delegate fires on every successful refresh, so the flag keeps an unchanged season from
    // throwing away the clans' leaderboards.
    if (!changed || !clans) return;
    clans->clanMasterTierLeaderboardCacheInvalid = true;
    clans->clanLastSeasonLeaderboardCacheInvalid = true;
  }));
}

void RaidMasterTierModel::OnDestroy() {
  // A request still under way carries the old number, so its answer no longer matches and is
  // dropped.
  ++generation_;
  connections_.clear();
  if (RaidLevelModel* levels = RaidLevelModel::instance())
    levels->IsMasterTierActiveAndRunning = [] { return false; };
  Singleton<RaidMasterTierModel>::OnDestroy();
}

TimeSpan RaidMasterTierModel::GetTimeUntilSeasonEnds() const {
  const DateTime now = Now();
  // Zero stands for "no running season", so a countdown needs no extra check. With an end at
  // 12:00, a call at 11:15 gives 45 minutes.
  if (!CurrentSeason.IsSeasonActiveAndRunning(now) || CurrentSeason.CurrentEndDate <= now)
    return TimeSpan::Zero;
  return CurrentSeason.CurrentEndDate - now;
}

DateTime RaidMasterTierModel::NextUpdateTime() const {
  return lastUpdateTime.AddSeconds(ServerVarsModel::masterTierInfoCacheDurationSeconds);
}

// ---- season results ----

void RaidMasterTierModel::CheckForSeasonPendingCompletion() {
  // Cleared first, so a result no longer in the inbox does not linger. The search then stops at
  // the first announcement of the season category, so the inbox order decides which one counts.
  lastSeasonInfo_.reset();
  AnnouncementModel* inbox = AnnouncementModel::instance();
  if (!inbox) return;
  for (const auto& info : inbox->AllAnnouncementInfos) {
    if (!info || info->Category != AnnouncementCategory::MasterTierSeason) continue;
    lastSeasonInfo_ = std::dynamic_pointer_cast<const MasterTierSeasonAnnouncementInfo>(info);
    return;
  }
}

bool RaidMasterTierModel::HasPendingSeasonCompletion() {
  // Looks through the inbox again at each call. A result is pending while it is uncollected and
  // its tier id differs from the last one seen: once season 7 is marked as seen, it stays quiet
  // until another id turns up.
  CheckForSeasonPendingCompletion();
  return lastSeasonInfo_ && !lastSeasonInfo_->Collected &&
         lastSeasonInfo_->MasterTierId != lastSeenMasterTierId;
}

void RaidMasterTierModel::MarkCompleteSeasonAsSeen() {
  // Marks the result found by the latest check, so without an earlier check that found one it does
  // nothing.
  if (lastSeasonInfo_) lastSeenMasterTierId = lastSeasonInfo_->MasterTierId;
}

const RewardClass* RaidMasterTierModel::LastSeasonReward() const {
  // The returned pointer refers to one object per thread, which the next successful call
  // overwrites. A caller that needs the reward for longer has to copy it.
  static thread_local RewardClass reward;
  if (!lastSeasonInfo_ || lastSeasonInfo_->Reward.empty()) return nullptr;
  reward = RewardClass(lastSeasonInfo_->Reward);
  return &reward;
}

int RaidMasterTierModel::LastSeasonRank() const {
  return lastSeasonInfo_ ? lastSeasonInfo_->LeaderboardRank : -1;
}

int RaidMasterTierModel::LastSeasonHighestLevelCompleted() const {
  return lastSeasonInfo_ ? lastSeasonInfo_->LeaderboardHighestLevel : -1;
}

// ---- badges and rank rewards ----

MasterTierBadgeType RaidMasterTierModel::GetBadgeTypeFromRank(int rank) {
  // The limits are inclusive and tested from the best badge down, so they must rise from platinum
  // to bronze. With tops of 10 and 100, rank 10 is platinum and rank 11 gold. Past the bronze top
  // every rank is a participant, and a negative rank has no badge.
  if (rank < 0) return MasterTierBadgeType::None;
  if (rank <= ServerVarsModel::raidMasterTierPlatinumTopVal) return MasterTierBadgeType::TopPlat;
  if (rank <= ServerVarsModel::raidMasterTierGoldTopVal) return MasterTierBadgeType::TopGold;
  if (rank <= ServerVarsModel::raidMasterTierSilverTopVal) return MasterTierBadgeType::TopSilver;
  if (rank <= ServerVarsModel::raidMasterTierBronzeTopVal) return MasterTierBadgeType::TopBronze;
  return MasterTierBadgeType::Participant;
}

int RaidMasterTierModel::GetBadgeTopValue(MasterTierBadgeType badge) {
  switch (badge) {
    case MasterTierBadgeType::TopPlat: return ServerVarsModel::raidMasterTierPlatinumTopVal;
    case MasterTierBadgeType::TopGold: return ServerVarsModel::raidMasterTierGoldTopVal;
    case MasterTierBadgeType::TopSilver: return ServerVarsModel::raidMasterTierSilverTopVal;
    case MasterTierBadgeType::TopBronze: return ServerVarsModel::raidMasterTierBronzeTopVal;
    // None and Participant have no upper rank, which -1 expresses.
    default: return -1;
  }
}

void RaidMasterTierModel::ParseAllRankRewards() {
  ParseAllRankRewards(InfoDocs::GetInfoDoc("RaidMasterTierRewardInfo"));
}

void RaidMasterTierModel::ParseAllRankRewards(const InfoDoc& doc) {
  // A fresh list is made even when the doc has no usable row, so an empty list means "parsed" and
  // an unset one means "not parsed yet".
  allParsedRankRewardInfos_.emplace();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    ParsedRaidMasterTierRewardInfo info;
    if (info.TryParse(doc, row)) allParsedRankRewardInfos_->push_back(info);
  }
  // Lookup takes the first range that contains a rank, so the order matters. The stable sort keeps
  // rows with the same StartRank in the order of the doc.
  std::stable_sort(allParsedRankRewardInfos_->begin(), allParsedRankRewardInfos_->end(),
                   [](const auto& a, const auto& b) { return a.StartRank < b.StartRank; });
  // The built rewards come from the old rows, so they are dropped and rebuilt at the next lookup.
  // References returned earlier by GetRewardInfo end here.
  allRankRewardInfos_.reset();
}

void RaidMasterTierModel::InitAllRankRewards() {
  // Set even when nothing has been parsed, because GetRewardInfo reads the list without testing it
  // again.
  allRankRewardInfos_.emplace();
  if (!allParsedRankRewardInfos_) return;
  for (const auto& parsed : *allParsedRankRewardInfos_) allRankRewardInfos_->emplace_back(parsed);
}

// The first call does the parsing behind a screen blocker, and later calls just search. The result
// refers to the model's own list, or to noReward_ when no range contains the rank, so a caller
// always gets an object.
const RaidMasterTierRewardInfo& RaidMasterTierModel::GetRewardInfo(int rank) {
  if (!allParsedRankRewardInfos_ || !allRankRewardInfos_) {
    const int block = ScreenBlocker::Add(true, 0.5f);
    if (!allParsedRankRewardInfos_) ParseAllRankRewards();
    InitAllRankRewards();
    ScreenBlocker::Remove(block);
  }
  for (const auto& info : *allRankRewardInfos_)
    if (info.DoesContainRank(rank)) return info;
  // Reset at each miss, so the shared fallback is blank whatever was in it before.
  noReward_ = RaidMasterTierRewardInfo();
  return noReward_;
}

const RaidMasterTierRewardInfo& RaidMasterTierModel::GetRewardInfoForBadge(MasterTierBadgeType badge) {
  switch (badge) {
    case MasterTierBadgeType::TopPlat:
    case MasterTierBadgeType::TopGold:
    case MasterTierBadgeType::TopSilver:
    // A badge is looked up through a rank near its limit: a gold top of 100 asks for rank 99. The
    // default, which covers Participant and None, asks for the first rank past bronze.
    case MasterTierBadgeType::TopBronze: return GetRewardInfo(GetBadgeTopValue(badge) - 1);
    default: return GetRewardInfo(ServerVarsModel::raidMasterTierBronzeTopVal + 1);
  }
}

// ---- card boosts ----

bool RaidMasterTierModel::HasSeasonRaidCardBoostMinRaidLevel() const {
  const RaidTraitModel* traits = RaidTraitModel::instance();
  const RaidPlayerInfo* row = traits ? traits->GetRaidPlayerInfo() : nullptr;
  // A player without a raid row counts as level 0.
  return (row ? row->PlayerLevel : 0) >= ServerVarsModel::SeasonBoostMinRaidLevel;
}

bool RaidMasterTierModel::HasAnyActiveSeasonRaidCardBoosts() const {
  return IsSeasonActiveAndRunning() && !allRaidCardBoost.empty() &&
         HasSeasonRaidCardBoostMinRaidLevel();
}

// Gives the stored amount even when no season runs or the player's level is too low.
// GetActiveSeasonRaidCardBoost adds those conditions and is the one that tells what applies now.
int RaidMasterTierModel::GetRaidCardTotalBoostAmount(RaidCardID card) const {
  if (card == RaidCardID::None) return 0;
  auto it = allRaidCardBoost.find(card);
  return it == allRaidCardBoost.end() ? 0 : it->second;
}

int RaidMasterTierModel::GetActiveSeasonRaidCardBoost(RaidCardID card) const {
  return HasAnyActiveSeasonRaidCardBoosts() ? GetRaidCardTotalBoostAmount(card) : 0;
}

std::map<RaidCardID, int> RaidMasterTierModel::GetAllActiveSeasonCardBoostInfo() const {
  return HasAnyActiveSeasonRaidCardBoosts() ? allRaidCardBoost : std::map<RaidCardID, int>{};
}

bool RaidMasterTierModel::CanShowSeasonCardBoostInfoPanel() const {
  // ParseMasterTierServer clears the seen flag when the tier id changes, so the panel can show
  // once more in each new season.
  return !hasSeenCardBoostInfoPanel && HasAnyActiveSeasonRaidCardBoosts();
}

// ---- refresh ----

void RaidMasterTierModel::ServerInit() {
  if (InChallenge()) return;
  // Cancelling first keeps a second ServerInit from leaving two repeating checks running.
  CancelInvoke(kCheck);
  InvokeRepeating(kCheck, 0, 1, [this] { CheckForUpdates(); });
}

void RaidMasterTierModel::CheckForUpdates() {
  // The check runs far more often than the data expires. isUpdating keeps a second request from
  // starting while one is still waiting for its answer.
  if ((IsCacheExpired() || forceUpdate) && !isUpdating) UpdateSeasonInfo();
}

bool RaidMasterTierModel::IsCacheExpired(DateTime now) const {
  // Comparing the end with the last update makes an ended season expire the cache once. With an
  // end at 12:00 and an update at 11:50, the check at 12:01 refreshes; after that the last update
  // is later than the end and this rule stays quiet.
  if (CurrentSeason.HasEnded(now) && CurrentSeason.CurrentEndDate >= lastUpdateTime) return true;
  // The stored next season has begun, so the stored current one is out of date.
  if (NextSeason.IsSeasonActiveAndRunning(now)) return true;
  // A new day, with its year: the same day of another year is a new day too.
  if (lastUpdateTime.Date() != now.Date()) return true;
  return now >= NextUpdateTime();
}

void RaidMasterTierModel::UpdateSeasonInfo() {
  isUpdating = true;
  // The answer compares this copy with the member, which OnDestroy raises, to tell whether the
  // model was torn down in between.
  const int generation = generation_;
  ServerAPI::MasterTierCurrent(
      [this, generation](const ServerResponse& response) {
        if (generation != generation_) return;
        if (response.IsSuccess) {
          ParseMasterTierServer(&response.data);
        } else {
          platform::LogError(kLog, response.ErrorMessage);
        }
        // Runs after a failure too: the old seasons stay, and the cache duration counts from this
        // answer. isUpdating has to be cleared in both cases, or CheckForUpdates would not ask
        // again.
        lastUpdateTime = Now();
        forceUpdate = false;
        isUpdating = false;
      },
      this);
}

void RaidMasterTierModel::ParseMasterTierServer(const Json* reply) {
  if (!reply) return;
  // Read before the parse below overwrites it, since the change is judged by the tier id alone.
  // New dates under the same id are stored but reported as unchanged.
  const int previous = CurrentSeason.CurrentMasterTierId;
  CurrentSeason.ParseSeasonFromServer(reply);
  const Json empty = Json::object();
  auto next = reply->is_object() ? reply->find("next_season") : reply->end();
  // A reply without a next season hands over an empty object and not null.
  NextSeason.ParseSeasonFromServer(next != reply->end() && next->is_object() ? &*next : &empty);
  ParseRaidCardBoostFromServer(reply);
  const bool changed = previous != CurrentSeason.CurrentMasterTierId;
  if (changed) hasSeenCardBoostInfoPanel = false;
  // Comes last, so listeners see the new seasons and boosts together.
  SeasonInfoUpdatedDelegate.Invoke(changed);
}

void RaidMasterTierModel::ParseRaidCardBoostFromServer(const Json* reply) {
  if (!reply) {
    platform::LogError(kLog, "Eror: Cannot parse raid card boost from null dictionary.");
    return;
  }
  // A reply without a boost list means no boosts, so the old ones go before the list is looked
  // for. Only a null reply keeps them.
  allRaidCardBoost.clear();
  if (!reply->is_object()) return;
  auto list = reply->find("skill_boost_cards");
  if (list == reply->end() || !list->is_array()) return;
  for (const Json& entry : *list) {
    if (!entry.is_object()) continue;
    const int boost = Read<int>(entry, "boost", 0);
    const std::string name = Read<std::string>(entry, "skill_name", "");
    if (name.empty()) continue;
    const RaidCardID card = CardFromName(name);
    if (card == RaidCardID::None) continue;
    // If a card appears twice in the list, the later entry wins. An entry without a boost value is
    // stored as 0.
    allRaidCardBoost[card] = boost;
  }
}

// ---- persistence ----

Json RaidMasterTierModel::GetCardBoostSaveDict() const {
  Json d = Json::object();
  // Cards are saved by name and not by number, so renumbering the enum does not change what an old
  // save means.
  for (const auto& [card, boost] : allRaidCardBoost)
    if (card != RaidCardID::None) d[std::string(EnumName(card))] = boost;
  return d;
}

void RaidMasterTierModel::LoadCardBoostFromSaveDict(const Json* dict) {
  if (!dict || !dict->is_object()) {
    platform::LogError(kLog, "Cannot load card boost from null dictionary.");
    return;
  }
  allRaidCardBoost.clear();
  for (auto it = dict->begin(); it != dict->end(); ++it) {
    const RaidCardID card = CardFromName(it.key());
    // Names that match no card and values that are not whole numbers are skipped one by one, and
    // the rest of the dict still loads.
    if (card == RaidCardID::None || !it->is_number_integer()) continue;
    allRaidCardBoost[card] = it->get<int>();
  }
}

void RaidMasterTierModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  Json d = Json::object();
  // In challenge mode the key is still written, but with an empty object.
  if (!InChallenge()) {
    d["current_season"] = CurrentSeason.GetSaveDict();
    d["next_season"] = NextSeason.GetSaveDict();
    d["last_seen_master_tier_id"] = lastSeenMasterTierId;
    d["all_boosted_raid_cards"] = GetCardBoostSaveDict();
    d["has_seen_card_boost_info_panel"] = hasSeenCardBoostInfoPanel;
  }
  w["master_tier"] = std::move(d);
}

void RaidMasterTierModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  const Json& all = r.AsJson();
  const Json empty = Json::object();
  auto it = all.find("master_tier");
  const Json& d = it != all.end() && it->is_object() ? *it : empty;
  // A missing id keeps the present value, while the seasons, the boosts and the panel flag below
  // fall back to their cleared state.
  lastSeenMasterTierId = Read<int>(d, "last_seen_master_tier_id", lastSeenMasterTierId);
  auto season = [&](const char* key) {
    auto s = d.find(key);
    return s != d.end() && s->is_object() ? &*s : &empty;
  };
  CurrentSeason.LoadFromDict(season("current_season"));
  NextSeason.LoadFromDict(season("next_season"));
  auto boosts = d.find("all_boosted_raid_cards");
  // An empty object stands in for a missing dict, so the old boosts are cleared. Passing null
  // would log an error and keep them.
  LoadCardBoostFromSaveDict(boosts != d.end() && boosts->is_object() ? &*boosts : &empty);
  hasSeenCardBoostInfoPanel = Read<bool>(d, "has_seen_card_boost_info_panel", false);
}

void RaidMasterTierModel::SaveToServer(Json& dict) {
  if (InChallenge()) return;
  dict["last_seen_master_tier_id"] = lastSeenMasterTierId;
  dict["has_seen_card_boost_info_panel"] = hasSeenCardBoostInfoPanel;
}

void RaidMasterTierModel::LoadFromServer(const Json& dict) {
  if (InChallenge()) return;
  // Keys missing from the server's save keep the values already loaded.
  lastSeenMasterTierId = Read<int>(dict, "last_seen_master_tier_id", lastSeenMasterTierId);
  hasSeenCardBoostInfoPanel =
      Read<bool>(dict, "has_seen_card_boost_info_panel", hasSeenCardBoostInfoPanel);
  // The server save carries no season data, so the next check asks for it even if the cache has
  // not expired.
  forceUpdate = true;
}
