/*
 * Keeps the client's copy of the global raid and turns it into answers for screens and into fight
 * data. Awake reads the documents into lookup tables, and server replies then pass through
 * ParseStateDictionary, which overwrites the fields, checks for a victory and raises the update
 * event. Most derived values start from the level row that GetGlobalRaidLevelInfo finds for
 * CurrentPhase, so they mean little before the tables are filled and a first reply has come.
 * StartGlobalRaid builds its data from that row and the last known health and hands it to the
 * fight starter. Reply handlers look the singleton up again instead of holding on to the model.
 */
#include "raid/modes/global/GlobalRaidModel.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/Log.h"
#include "raid/fight/RaidFight.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidEnemyModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "raid/modes/global/GlobalRaidHooks.h"
#include "raid/modes/global/GlobalRaidTargetZones.h"
#include "rewards/RewardModel.h"
#include "shop/ShopLayout.h"
#include "server/ServerRequest.h"
#include "server/ServerVarsModel.h"
#include "server/api/RaidsAPI.h"
#include "ui/PanelModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ClanRaidModel"), GlobalRaidModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, GlobalRaidModel);

namespace {

constexpr const char* kLog = "GlobalRaidModel";
// The key under which the handled victory is saved. Renaming it would make existing saves forget
// that victory, and CheckVictory would sync the shop for it once more.
constexpr const char* kSaveKey = "lastEventCompleted";
using Json = platform::Json;

// Splits a cell at commas and trims spaces and tabs, so "A, B,,C" gives three values. Unknown
// names are logged and dropped, so one bad name does not cost the whole row. Duplicates stay in
// the list, and the result may be empty.
template <typename T>
std::vector<T> ParseEnumList(const std::string& cell, const char* what) {
  std::vector<T> out;
  std::stringstream pieces(cell);
  std::string piece;
  while (std::getline(pieces, piece, ',')) {
    const size_t a = piece.find_first_not_of(" \t");
    const size_t b = piece.find_last_not_of(" \t");
    // A blank piece must be skipped before the trim, because substr throws when it starts at npos.
    if (a == std::string::npos) continue;
    piece = piece.substr(a, b - a + 1);
    const T value = ParseEnum<T>(piece, false, false, T::None);
    // None comes back both for an unreadable name and for the word "None" itself. Comparing the
    // text tells them apart: only the first is logged, and neither enters the list.
    if (value == T::None && piece != "None") {
      platform::LogError(kLog, std::string("unknown ") + what + " '" + piece + "'");
      continue;
    }
    if (value != T::None) out.push_back(value);
  }
  return out;
}

DateTime Now() {
  return ZVTime::currentTimeUTC();
}

}  // namespace

// Static, so it belongs to the run of the app and not to one model instance. It is not saved;
// while it is true, CheckVictory does nothing.
bool GlobalRaidModel::didUpdateShop = false;

// The && chain stops at the first cell that can't be read, and the row is then dropped whole. An
// empty event id drops it too, since the id is the key the row is stored under.
std::optional<GlobalRaidLevelInfo> GlobalRaidLevelInfo::TryParse(const InfoDoc& doc, int r) {
  GlobalRaidLevelInfo row;
  std::string areas, enemies;
  int phase = -1;
  bool ok = doc.TryGetCell(r, "HolidayEventID", row.eventId, true) &&
            doc.TryGetCell(r, "Phase", phase, true) && doc.TryGetCell(r, "AreaID", areas, true) &&
            doc.TryGetCell(r, "EnemyIDs", enemies, true) &&
            doc.TryGetCell(r, "HasArmor", row.hasArmor, true) &&
            doc.TryGetCell(r, "TargetingType", row.targetingType, true) &&
            doc.TryGetCell(r, "NumberOfGoraksToDefeat", row.numberOfGoraksToDefeat, true) &&
            doc.TryGetCell(r, "MaximumBonusDamageOnSubmissions",
                           row.maximumBonusDamageOnSubmissions, true) &&
            doc.TryGetCell(r, "RaidLevelGorakHPMult", row.raidLevelHPMult, true);
  if (!ok || row.eventId.empty()) return std::nullopt;
  // The document counts phases from 0 and the enum's playable phases from 1, so 0 becomes 1 and 2
  // becomes 3. ParseStateDictionary shifts the server's phase in the same way; both shifts must
  // stay equal or the lookups miss.
  row.phaseId = static_cast<GlobalRaidPhase>(phase + 1);
  row.areaIds = ParseEnumList<RaidArea>(areas, "raid area");
  row.enemyIds = ParseEnumList<RaidEnemy>(enemies, "raid enemy");
  return row;
}

// The list can be empty even in an accepted row, when none of its names was known. None is
// returned then, so that no index is drawn from an empty list.
RaidArea GlobalRaidLevelInfo::GetRandomArea() const {
  if (areaIds.empty()) return RaidArea::None;
  return areaIds[static_cast<size_t>(ZVTool::RandomIndex(static_cast<int>(areaIds.size())))];
}

RaidEnemy GlobalRaidLevelInfo::GetRandomEnemy() const {
  if (enemyIds.empty()) return RaidEnemy::None;
  return enemyIds[static_cast<size_t>(ZVTool::RandomIndex(static_cast<int>(enemyIds.size())))];
}

// Sorts downwards because the timestamps are countdown times: an action at 12 happens before one
// at 10, so comparing 12 with 10 gives -1 and puts it first.
int GlobalRaidTargetSequenceInfo::TargetAction::CompareTo(const TargetAction* other) const {
  if (!other) return 1;
  if (Timestamp == other->Timestamp) return 0;
  return Timestamp > other->Timestamp ? -1 : 1;
}

// One target becomes two actions, the warning lying earlier on the countdown and therefore at the
// higher time. With a timestamp of 20, a duration of 5 and a warning of 2, the warning stands at
// 22 for 2 and the highlight at 20 for 5. Nothing is sorted here; SortActionsList does that.
void GlobalRaidTargetSequenceInfo::AddTargetItem(float countdownTimestamp,
                                                 RaidEnemyTargetPart target, float duration,
                                                 float warningDuration) {
  ActionList.push_back(
      {countdownTimestamp + warningDuration, target, TargetActionType::Warning, warningDuration});
  ActionList.push_back({countdownTimestamp, target, TargetActionType::Highlight, duration});
}

void GlobalRaidTargetSequenceInfo::SortActionsList() {
  // The sort has to be stable: with a warning duration of 0 both actions share a timestamp, and
  // only the order of insertion keeps the warning ahead of its highlight.
  std::stable_sort(ActionList.begin(), ActionList.end(),
                   [](const TargetAction& a, const TargetAction& b) { return a.CompareTo(&b) < 0; });
}

GlobalRaidModel::GlobalRaidModel() {
  showAlert = [](const std::string& title, const std::string& text) {
    if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
  };
}

GlobalRaidModel::~GlobalRaidModel() = default;

void GlobalRaidModel::Awake() {
  Singleton::Awake();
  // Every global fight plays its lords' target-zone plans, whoever started it.
  connections_.push_back(RaidFight::CreatedDelegate().Connect(
      [](RaidFight& fight) { GlobalRaidTargetZones::Attach(fight); }));
  const InfoDoc level = InfoDocs::GetInfoDoc("HolidayEventGlobalRaidLevelInfo");
  const InfoDoc reward = InfoDocs::GetInfoDoc("HolidayEventGlobalRaidRewardInfo");
  const InfoDoc solo = InfoDocs::GetInfoDoc("HolidayEventGlobalRaidSoloContributionRewards");
  const InfoDoc zones = InfoDocs::GetInfoDoc("HolidayEventGlobalRaidTargetZoneInfo");
  const InfoDoc order = InfoDocs::GetInfoDoc("HolidayEventGlobalRaidPartDestroyOrder");
  ReadDocuments(&level, &reward, &solo, &zones, &order);
  // Looks the model up when the event fires and captures nothing, so a late event finds no model
  // instead of a dangling pointer.
  auto refresh = [] {
    if (GlobalRaidModel* model = instance()) model->PullFromServer(false, nullptr);
  };
  connections_.push_back(GameEvents::AccountRegistered().Connect(refresh));
  connections_.push_back(GameEvents::Prestige().Connect(refresh));
}

void GlobalRaidModel::Start() {
  // In Start: the holiday event sits in a folder above and may be made after this model.
  connections_.push_back(GlobalRaidHooks::Get().connectHolidayInfoUpdated([] {
    if (GlobalRaidHooks::Get().isGlobalRaidEvent()) {
      if (GlobalRaidModel* model = instance()) model->PullFromServer(false, nullptr);
    }
  }));
  // Without a token a pull would be refused at once. In that case the AccountRegistered handler
  // connected in Awake makes the first one.
  if (!ServerRequest::AuthToken().empty()) PullFromServer(false, nullptr);
}

void GlobalRaidModel::OnDestroy() {
  connections_.clear();
  Singleton::OnDestroy();
}

// Replaces all four tables, so it can be called again; a null document leaves its table empty.
// Pointers returned earlier by the level, solo reward and target plan getters point into these
// tables and must not be used after this call.
void GlobalRaidModel::ReadDocuments(const InfoDoc* level, const InfoDoc* reward,
                                    const InfoDoc* solo, const InfoDoc* zones,
                                    const InfoDoc* destroyOrder) {
  globalRaidInfodocData.clear();
  soloRewards.clear();
  targetSequenceInfo.clear();
  partsDestroyOrder.clear();
  if (level) {
    for (int r = 0; r < level->GetRowCount(); ++r) {
      std::optional<GlobalRaidLevelInfo> row = GlobalRaidLevelInfo::TryParse(*level, r);
      if (!row) continue;
      // If two rows share event and phase, the later one wins.
      globalRaidInfodocData[row->eventId].globalRaidLevelInfos[row->phaseId] = *row;
    }
  }
  if (reward) {
    for (int r = 0; r < reward->GetRowCount(); ++r) {
      std::string id, text;
      int phase = -1;
      if (!reward->TryGetCell(r, "HolidayEventID", id, false) ||
          !reward->TryGetCell(r, "Phase", phase, false) ||
          !reward->TryGetCell(r, "HolidayReward", text, false)) {
        continue;
      }
      // This creates the event's entry even if it has no level rows. GetGlobalRaidLevelInfo then
      // treats the event as having its own rows and no longer falls back to the default ones.
      globalRaidInfodocData[id].globalRaidRewards[static_cast<Phase>(phase + 1)] = text;
    }
  }
  if (solo) {
    for (int r = 0; r < solo->GetRowCount(); ++r) {
      GlobalRaidSoloContributionRewardInfo row;
      long long required = 0;
      if (solo->TryGetCell(r, "HolidayEventGlobalRaidSoloContributionRewardIndex", row.rewardIndex, false) &&
          solo->TryGetCell(r, "GlobalRaidDamageRequired", required, false) &&
          solo->TryGetCell(r, "RewardString", row.rewardClass, false) &&
          solo->TryGetCell(r, "RaidCard", row.raidCard, false) &&
          solo->TryGetCell(r, "Shards", row.shards, false)) {
        row.globalRaidDamageRequired = required;
        // Rows keep the document's order, and the two solo reward getters depend on it: required
        // damage must rise from row to row, and rewardIndex must equal the row's position counted
        // from 0.
        soloRewards.push_back(row);
      }
    }
  }
  if (zones) {
    for (int r = 0; r < zones->GetRowCount(); ++r) {
      int number = 0;
      if (!zones->TryGetCell(r, "AttackNumber", number, false)) continue;
      // Rows with the same attack number gather in one plan, each adding a warning and a
      // highlight. The number of distinct attack numbers matters as well, since
      // GetTargetSequenceInfo counts the plans to work out which attack is next.
      GlobalRaidTargetSequenceInfo& plan = targetSequenceInfo[number];
      plan.AttackNumber = number;
      plan.AddTargetItem(zones->TryGetCellOrDefault<float>(r, "Time", 0.0f, false),
                         zones->TryGetCellOrDefault<RaidEnemyTargetPart>(
                             r, "TargetPartID", RaidEnemyTargetPart::None, false),
                         zones->TryGetCellOrDefault<float>(r, "DurationActive", 0.0f, false),
                         zones->TryGetCellOrDefault<float>(r, "WarningDuration", 0.0f, false));
    }
  }
  if (destroyOrder) {
    for (int r = 0; r < destroyOrder->GetRowCount(); ++r) {
      // Stores, for each part, the share of boss health below which GenerateBossParts shows it as
      // destroyed. A part listed twice keeps its last value.
      partsDestroyOrder[destroyOrder->TryGetCellOrDefault<RaidEnemyPart>(r, "Part", RaidEnemyPart::None, false)] =
          destroyOrder->TryGetCellOrDefault<float>(r, "DestroyedOn", 0.0f, false);
    }
  }
}

std::optional<std::string> GlobalRaidModel::EventId() const {
  return GlobalRaidHooks::Get().currentHolidayEventId();
}

// Runs up to the closing time and not the end time, so the reward collection days count as
// running. Both bounds are exclusive.
bool GlobalRaidModel::IsEventRunning() const {
  const DateTime now = Now();
  return EventStartTime < now && now < EventCloseTime;
}

// The phase test matters: health is also 0 before the first reply, and may reach 0 in an earlier
// phase, and neither is a victory.
bool GlobalRaidModel::IsVictory() const {
  return CurrentPhase == Phase::Boss && CurrentHealth <= 0;
}

bool GlobalRaidModel::IsEnded() const {
  return Now() > EventEndTime || IsVictory();
}

bool GlobalRaidModel::IsDefeat() const {
  return IsEnded() && !IsVictory();
}

bool GlobalRaidModel::IsClosed() const {
  return Now() > EventCloseTime;
}

// A victory opens the collection at once, even if EventEndTime is still days away. It lasts until
// EventCloseTime, which a victory does not move.
bool GlobalRaidModel::IsRewardCollectionPhase() const {
  return IsEnded() && !IsClosed();
}

// The buffer opens the next attack a little early: with NextAttackTime at 12:00:00 and a buffer of
// 5 seconds, this reaches zero at 11:59:55. Afterwards the value is negative, which CanAttack
// reads as ready.
TimeSpan GlobalRaidModel::TimeSpanUntilNextAttack() const {
  return (NextAttackTime - TimeSpan::FromSeconds(ServerVarsModel::globalRaidNextAttackBufferSecs)) -
         Now();
}

bool GlobalRaidModel::CanAttack() const {
  return CurrentAttacks >= 1 && !IsEnded() && TimeSpanUntilNextAttack().TotalSeconds() <= 0;
}

TimeSpan GlobalRaidModel::TimeSinceLastForceRefresh() const {
  return Now() - LastForceRefreshTime;
}

// Returns a pointer into the tables, or null if no event is on or no row fits. Callers have to
// handle null.
const GlobalRaidLevelInfo* GlobalRaidModel::GetGlobalRaidLevelInfo(Phase phase) const {
  const std::optional<std::string> id = EventId();
  if (!id) return nullptr;
  auto find = [&](const std::string& key) -> const GlobalRaidLevelInfo* {
    auto data = globalRaidInfodocData.find(key);
    if (data == globalRaidInfodocData.end()) return nullptr;
    auto row = data->second.globalRaidLevelInfos.find(phase);
    return row == data->second.globalRaidLevelInfos.end() ? nullptr : &row->second;
  };
  if (const GlobalRaidLevelInfo* own = find(*id)) return own;
  // The default rows stand in only for an event with no entry at all. An event with rows for
  // phases 1 and 2 gets null for phase 3, so its own rows and the default ones are never mixed.
  return globalRaidInfodocData.count(*id) ? nullptr : find(kDefaultEventRows);
}

int GlobalRaidModel::GetTotalGoraks(Phase phase) const {
  const GlobalRaidLevelInfo* row = GetGlobalRaidLevelInfo(phase);
  return row ? row->numberOfGoraksToDefeat : -1;
}

double GlobalRaidModel::GetGorakBaseHP() const {
  const GlobalRaidLevelInfo* row = GetGlobalRaidLevelInfo();
  if (!row) return 0;
  // Shares the phase's health evenly: 1,000,000 over 500 goraks is 2,000 each. The lower limit of
  // 1 prevents a division by zero.
  return TotalHealth / std::max(1, row->numberOfGoraksToDefeat);
}

// Derived from lost health, as no count is kept. Returns -1 when there is no row or no positive
// base health, so -1 means unknown and not a number of goraks.
int64_t GlobalRaidModel::GetGoraksDefeated() const {
  const double base = GetGorakBaseHP();
  if (!GetGlobalRaidLevelInfo() || !(base > 0)) return -1;
  // Rounded down, so a half-beaten gorak does not count: 5,000 health lost at 2,000 each gives 2.
  return static_cast<int64_t>(std::floor((TotalHealth - CurrentHealth) / base));
}

// This is the share still left, falling from 1 to 0. With several goraks it moves in whole goraks:
// 100 of 500 beaten gives 0.8. An unknown count of -1 would give slightly more than 1, which the
// clamp brings back to a full bar.
float GlobalRaidModel::ProgressPercent() const {
  const GlobalRaidLevelInfo* row = GetGlobalRaidLevelInfo();
  if (row && row->numberOfGoraksToDefeat > 1) {
    const float done = static_cast<float>(GetGoraksDefeated()) /
                       static_cast<float>(row->numberOfGoraksToDefeat);
    return std::clamp(1.0f - done, 0.0f, 1.0f);
  }
  // Rounded up to a whole percent, so a living boss never shows as empty: 0.4 percent left gives
  // 0.01. Only zero health gives 0.
  const double fraction = std::ceil(CurrentHealth / std::max(1.0, TotalHealth) * 100) / 100;
  return std::clamp(static_cast<float>(fraction), 0.0f, 1.0f);
}

std::string GlobalRaidModel::GetBattleGoalString(Phase phase) const {
  const std::string key = "GLOBAL_RAID_PANEL_GOAL_DESC_" + std::to_string(static_cast<int>(phase));
  const std::string text = LocalizationModel::GetLocalizedString(key);
  // These two phases put the number of goraks into their text; the others return the text
  // unchanged.
  if (phase == Phase::Army || phase == Phase::Elite) {
    return ZVTool::Format(text, GetTotalGoraks(phase));
  }
  return text;
}

std::string GlobalRaidModel::GetRewardGoalString(Phase phase) const {
  const std::string key =
      "GLOBAL_RAID_REWARD_GOAL_PHASE_" + std::to_string(static_cast<int>(phase));
  const std::string text = LocalizationModel::GetLocalizedString(key);
  if (phase == Phase::Army || phase == Phase::Elite) {
    return ZVTool::Format(text, GetTotalGoraks(phase));
  }
  return text;
}

float GlobalRaidModel::GetDamageMultiplier() const {
  const GlobalRaidLevelInfo* row = GetGlobalRaidLevelInfo();
  return row ? row->maximumBonusDamageOnSubmissions : 1.0f;
}

bool GlobalRaidModel::UseTargeting() const {
  const GlobalRaidLevelInfo* row = GetGlobalRaidLevelInfo();
  return row && row->targetingType != GlobalRaidTargetingType::None;
}

// The fallback is wider than the one for level rows: the default rewards also apply when the event
// has an entry but no rewards in it. If it has some rewards but none for this phase, the result is
// empty.
std::optional<std::string> GlobalRaidModel::GetReward(Phase phase) const {
  const std::optional<std::string> id = EventId();
  if (!id) return std::nullopt;
  auto data = globalRaidInfodocData.find(*id);
  if (data == globalRaidInfodocData.end() || data->second.globalRaidRewards.empty())
    data = globalRaidInfodocData.find(kDefaultEventRows);
  if (data == globalRaidInfodocData.end()) return std::nullopt;
  auto reward = data->second.globalRaidRewards.find(phase);
  if (reward == data->second.globalRaidRewards.end()) return std::nullopt;
  return reward->second;
}

// A phase the server has sent no status for counts as not collected, and likewise as not
// processing.
bool GlobalRaidModel::HasCollectedReward(Phase phase) const {
  auto it = rewardStatusDict.find(phase);
  return it != rewardStatusDict.end() && it->second == REWARD_STATUS_COLLECTED;
}

bool GlobalRaidModel::IsRewardProcessing(Phase phase) const {
  auto it = rewardStatusDict.find(phase);
  return it != rewardStatusDict.end() && it->second == REWARD_STATUS_PROCESSING;
}

bool GlobalRaidModel::HasCollectibleRewards() const {
  return std::any_of(rewardStatusDict.begin(), rewardStatusDict.end(),
                     [](const auto& s) { return s.second == REWARD_STATUS_AVAILABLE; });
}

int GlobalRaidModel::GetHolidayCurrencyAmount() const {
  return GlobalRaidHooks::Get().globalRaidCurrencyAmount();
}

const GlobalRaidSoloContributionRewardInfo* GlobalRaidModel::GetCurrentSoloContributionRewardInfo()
    const {
  // Walks from the back, so the first match is the highest step reached. With steps at 100, 500
  // and 1,000, damage of 700 finds the 500 step, and damage of 50 finds none.
  for (auto it = soloRewards.rbegin(); it != soloRewards.rend(); ++it) {
    if (it->globalRaidDamageRequired <= PlayerDamage) return &*it;
  }
  return nullptr;
}

const GlobalRaidSoloContributionRewardInfo* GlobalRaidModel::GetNextSoloContributionRewardInfo()
    const {
  const GlobalRaidSoloContributionRewardInfo* current = GetCurrentSoloContributionRewardInfo();
  if (!current) return soloRewards.empty() ? nullptr : &soloRewards.front();
  // Uses rewardIndex as a position in the list: from the step with index 1 it goes to the element
  // at position 2. After the last step there is no next one, and the result is null.
  const int next = current->rewardIndex + 1;
  if (next >= 0 && next < static_cast<int>(soloRewards.size()))
    return &soloRewards[static_cast<size_t>(next)];
  return nullptr;
}

// Refuses when a pull is already under way, in challenge mode, outside a global raid event or
// without a token. A refused call is not queued; its callback gets false before this method
// returns.
void GlobalRaidModel::PullFromServer(bool forced, std::function<void(bool)> callback) {
  const std::string& token = ServerRequest::AuthToken();
  // An empty token counts as blank too, since all_of is true for an empty range. The unsigned char
  // parameter matters because isspace is undefined for negative values.
  const bool blank = std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isspace(c); });
  if (IsRefreshing || ZVConst::IsInChallengeMode() || !GlobalRaidHooks::Get().isGlobalRaidEvent() ||
      blank) {
    if (callback) callback(false);
    return;
  }
  // Within this class only the reply handler clears the flag, so no further pull goes out until
  // the reply has been handled.
  IsRefreshing = true;
  ServerAPI::GlobalRaidCurrent(
      [forced, callback = std::move(callback)](const ServerResponse& reply) {
        GlobalRaidModel* model = instance();
        // If the model is gone, the callback is dropped with it; callers can't count on being
        // called back.
        if (!model) return;
        model->IsRefreshing = false;
        model->ParseStateDictionary(reply.data);
        // Set for a failed reply as well, so the time since the last forced refresh counts from
        // the last answer, whatever it was.
        if (forced) model->LastForceRefreshTime = Now();
        if (callback) callback(reply.IsSuccess);
      },
      forced, this);
}

// Merges a full or partial state into the fields, each old value serving as the default for its
// key. Anything that is not an object is treated as empty, and even then the victory check runs
// and listeners are told.
void GlobalRaidModel::ParseStateDictionary(const Json& input) {
  static const Json kEmpty = Json::object();
  const Json& dict = input.is_object() ? input : kEmpty;
  // A reply without a body (no connection, a failed request) keeps the phase too: the server's
  // phase only moves forward, and reading the missing key as the army would show beaten phases
  // as still to be fought.
  if (!dict.empty()) {
    const int phase = ZVTool::GetValueOrDefault<int>("current_phase", dict, 0);
    // The server's 0 to 2 become 1 to 3. A number outside that range, such as 3, leaves the
    // current phase alone and never becomes an invalid enum value.
    if (phase + 1 >= 1 && phase + 1 <= 3) CurrentPhase = static_cast<Phase>(phase + 1);
  }
  EventStartTime = ZVTool::GetValueOrDefault<DateTime>("start_date", dict, EventStartTime);
  EventEndTime = ZVTool::GetValueOrDefault<DateTime>("end_date", dict, EventEndTime);
  EventCloseTime = ZVTool::GetValueOrDefault<DateTime>("display_end_date", dict, EventCloseTime);
  CurrentHealth = ZVTool::GetValueOrDefault<double>("current_hp", dict, CurrentHealth);
  TotalHealth = ZVTool::GetValueOrDefault<double>("total_hp", dict, TotalHealth);
  const Json status = dict.contains("attack_status") && dict["attack_status"].is_object()
                          ? dict["attack_status"]
                          : Json::object();
  CurrentAttacks = ZVTool::GetValueOrDefault<int>("attacks_remaining", status, CurrentAttacks);
  AttackResetTime = ZVTool::GetValueOrDefault<DateTime>("attacks_reset_time", status, AttackResetTime);
  NextAttackTime = ZVTool::GetValueOrDefault<DateTime>("next_attack_time", status, NextAttackTime);
  HasAttacked = ZVTool::GetValueOrDefault<bool>("player_attacked", dict, HasAttacked);
  if (dict.contains("rewards") && dict["rewards"].is_array()) {
    const Json& rewards = dict["rewards"];
    // The position in the array gives the phase: entry 0 belongs to phase 1. Entries after the
    // third are ignored, and a shorter array leaves the later phases' statuses as they were. An
    // entry that is not a string is kept as its JSON text, which equals none of the status
    // constants.
    for (size_t i = 0; i < std::min<size_t>(3, rewards.size()); ++i) {
      rewardStatusDict[static_cast<Phase>(i + 1)] =
          rewards[i].is_string() ? rewards[i].get<std::string>() : rewards[i].dump();
    }
  }
  PlayerDamage = ZVTool::GetValueOrDefault<int64_t>("player_damage", dict, PlayerDamage);
  // Has to follow the reading of phase and health, which decide the victory, and comes before the
  // event so that listeners see the finished state.
  CheckVictory();
  GlobalRaidInfoUpdatedDelegate.Invoke();
}

// Handles a victory once per event. Every reply after the boss's defeat leads here again, so the
// saved event id stops repeats across restarts and didUpdateShop stops them within one run. Both
// are set before the shop sync, so a call that comes back here during the sync ends at the first
// test.
void GlobalRaidModel::CheckVictory() {
  const std::optional<std::string> id = EventId();
  if (!id || lastEventCompleted == *id || !IsVictory() || didUpdateShop) return;
  lastEventCompleted = *id;
  didUpdateShop = true;
  platform::LogInfo(kLog, "the boss of " + *id + " is beaten");
  // The victory's offers come with the shop's next contents.
  ShopLayout::SyncShop();
}

void GlobalRaidModel::CollectReward(Phase phase,
                                    std::function<void(const ServerResponse&)> callback) {
  ServerAPI::GlobalRaidCollectReward(
      static_cast<int>(phase),
      [phase, callback = std::move(callback)](const ServerResponse& reply) {
        GlobalRaidModel* model = instance();
        if (!model) return;
        if (reply.IsSuccess) {
          RewardModel::ProcessRewards(reply, "Unknown", "", "", "rewards", true, nullptr);
          // Marked here at once, so the reward shows as collected without waiting for another
          // pull.
          model->rewardStatusDict[phase] = REWARD_STATUS_COLLECTED;
        } else {
          if (model->showAlert) model->showAlert("OOPS", "GAME_OUT_OF_SYNC");
          // A refusal can carry the server's current state, which corrects the local one. Without
          // raid_info an empty object is parsed and the fields stay as they are.
          model->ParseStateDictionary(reply.ErrorExtra.is_object()
                                          ? reply.ErrorExtra.value("raid_info", Json::object())
                                          : Json::object());
          if (callback) callback(reply);
          // Returns here because ParseStateDictionary has already raised the update event; going
          // on would raise it twice.
          return;
        }
        model->GlobalRaidInfoUpdatedDelegate.Invoke();
        if (callback) callback(reply);
      },
      this);
}

void GlobalRaidModel::SubmitAttack(double damage, int taps,
                                   std::function<void(const ServerResponse&)> callback) {
  ServerAPI::GlobalRaidLogAttack(
      std::ceil(damage), taps, AttackResetTime,
      [callback = std::move(callback)](const ServerResponse& reply) {
        GlobalRaidModel* model = instance();
        if (!model) return;
        if (reply.IsSuccess) {
          // Counted before the parse, so listeners to the update event already see the new number.
          ++model->globalRaidAttacks;
          model->ParseStateDictionary(reply.data);
        } else {
          model->ParseStateDictionary(reply.ErrorExtra.is_object()
                                          ? reply.ErrorExtra.value("raid_info", Json::object())
                                          : Json::object());
        }
        if (callback) callback(reply);
      },
      this);
}

// Lowers a gorak's health to what its body parts hold together; armour and other part types do not
// count. With a total of 1,000, body parts worth 800 and hpPercent 0.5, the total becomes 800 and
// the current health 400. If the parts hold enough, the blueprint is left unchanged.
void GlobalRaidModel::CapTotalGorakHealthToParts(Json& blueprint, double hpPercent) {
  const RaidEnemyModel* enemies = RaidEnemyModel::instance();
  double sum = 0;
  for (const Json& part : blueprint.value("parts", Json::array())) {
    if (!part.is_object()) continue;
    const RaidEnemyPart id =
        ParseEnum<RaidEnemyPart>(part.value("part_id", std::string()), false, false, RaidEnemyPart::None);
    const ParsedRaidEnemyPartInfo* row = enemies ? enemies->GetParsedPartInfo(id) : nullptr;
    if (!row || row->PartType != RaidEnemyPartType::Body) continue;
    sum += part.value("total_hp", 0.0);
  }
  if (sum < blueprint.value("total_hp", 0.0)) {
    blueprint["current_hp"] = sum * hpPercent;
    blueprint["total_hp"] = sum;
    platform::LogError(kLog, "Capped gorak health to " + std::to_string(sum));
  }
}

Json GlobalRaidModel::GenerateBossParts(bool hasArmor, double percent) const {
  Json parts = Json::array();
  const RaidEnemyModel* enemies = RaidEnemyModel::instance();
  if (!enemies) return parts;
  for (const ParsedRaidEnemyPartInfo& row : enemies->GetAllParsedRaidEnemyPartInfo()) {
    if (!row.IsDestructible || !row.HasHealth) continue;
    if (!hasArmor && row.PartType == RaidEnemyPartType::Armor) continue;
    auto order = partsDestroyOrder.find(row.Part);
    // Strictly below: a part with the value 0.5 is whole at exactly half health and destroyed at
    // 0.49. Parts missing from the table stay whole.
    const bool destroyed = order != partsDestroyOrder.end() && percent < order->second;
    // Each part gets the whole raid's TotalHealth, not a share of it, and is either full or at
    // zero.
    parts.push_back(Json{{"part_id", std::string(EnumName(row.Part))},
                         {"total_hp", TotalHealth},
                         {"current_hp", destroyed ? 0.0 : TotalHealth}});
  }
  return parts;
}

Json GlobalRaidModel::GetBossBlueprint(RaidEnemy enemyID, bool hasArmor, double baseHP,
                                       double currentHP) const {
  return Json{{"enemy_id", std::string(EnumName(enemyID))},
              {"parts", GenerateBossParts(hasArmor, baseHP > 0 ? currentHP / baseHP : 0.0)},
              {"current_hp", currentHP},
              {"total_hp", baseHP}};
}

// Builds one attack from the current phase's row; the caller owns the result. It is null without a
// row, with a gorak count below 1, or when the first enemy drawn has no blueprint, so a caller
// must test it.
std::unique_ptr<RaidData> GlobalRaidModel::GetNewGlobalRaidData() const {
  const GlobalRaidLevelInfo* row = GetGlobalRaidLevelInfo();
  if (!row) return nullptr;
  auto data = std::make_unique<RaidData>(RaidType::Global, row->phaseId);
  data->Area = row->GetRandomArea();
  const double base = GetGorakBaseHP();
  const RaidTraitModel* traits = RaidTraitModel::instance();
  // Health grows with the player's raid level: a multiplier of 0.02 at level 50 gives 1 + 1 = 2,
  // twice the base. Without the trait model the level counts as 0 and the base stays.
  const float growth =
      1.0f + row->raidLevelHPMult * static_cast<float>(traits ? traits->PlayerRaidLevel() : 0);
  const double scaled = base * static_cast<double>(growth);
  const bool boss = row->phaseId == Phase::Boss;
  for (RaidEnemy enemy : row->enemyIds) {
    if (enemy == RaidEnemy::None) continue;
    // The boss takes the unscaled base and the shared CurrentHealth, so it appears as worn down as
    // the server last reported. Goraks of the other phases are scaled to the player and start
    // these blueprints at full health.
    if (boss) {
      data->Blueprints[enemy] = GetBossBlueprint(enemy, row->hasArmor, base, CurrentHealth);
    } else {
      Json blueprint = ClanRaidModel::GetGorakLordBlueprint(enemy, row->hasArmor, scaled, 1.0f);
      CapTotalGorakHealthToParts(blueprint, 1.0);
      data->Blueprints[enemy] = blueprint;
    }
  }
  if (row->numberOfGoraksToDefeat < 1) {
    platform::LogError(kLog, "Global Raid has a gorak count of zero.");
    return nullptr;
  }
  // An attack meets only part of the phase: with a limit of 20 and 500 goraks to defeat, 20 are
  // drawn. Each draw is independent, so an enemy can repeat.
  const int count = std::min(ServerVarsModel::globalRaidMaxGoraksPerAttack, row->numberOfGoraksToDefeat);
  for (int i = 0; i < count; ++i) data->Sequence->push_back(row->GetRandomEnemy());
  const RaidEnemy first = data->Sequence->empty() ? RaidEnemy::None : data->Sequence->front();
  // Also catches a row without usable enemies: the draws then give None, for which the loop above
  // makes no blueprint.
  if (!data->Blueprints.count(first)) {
    platform::LogError(kLog, "Global Raid gorak sequence contains a RaidEnemy type that does not "
                             "have a defined blueprint.");
    return nullptr;
  }
  Json blueprint;
  if (boss) {
    blueprint = data->Blueprints[first];
  } else {
    // The first gorak of an army or elite attack may start wounded, with a health share between
    // the configured minimum and 1. The distribution needs its lower bound not to exceed the
    // upper, which the min with 1 ensures.
    std::uniform_real_distribution<float> draw(
        std::min(1.0f, ServerVarsModel::globalRaidFirstGorakMinHealthPercent), 1.0f);
    const float fraction = draw(ZVTool::SharedRandom());
    blueprint = ClanRaidModel::GetGorakLordBlueprint(first, row->hasArmor, scaled, fraction);
    // Passes the same share on, so a capped gorak stays equally wounded: 0.6 of a capped 800 is
    // 480. The entry in Blueprints keeps its full health, as this one is a separate blueprint.
    CapTotalGorakHealthToParts(blueprint, fraction);
  }
  data->CurrentGorakLord = std::make_unique<GorakLordInfo>(blueprint, 1.0);
  return data;
}

// Does not ask CanAttack, so that is up to the caller. The built data is freed on return, so the
// starter must take over whatever the fight keeps. If the starter returns null, the result is
// false without an alert.
bool GlobalRaidModel::StartGlobalRaid() {
  std::unique_ptr<RaidData> data = GetNewGlobalRaidData();
  if (!data) {
    if (showAlert) showAlert("ERROR", "ERROR_GENERIC");
    return false;
  }
  // The fight's target zones come with every global fight (see Awake).
  return RaidFight::Starter()(*data, RaidDeckCards{}, -1) != nullptr;
}

RaidEnemyTargetPart GlobalRaidModel::GetRandomTargetPart(const GorakLordInfo& gorakLord) const {
  // The body parts in the order of the eight regions they stand for.
  static constexpr std::pair<RaidEnemyPart, RaidEnemyTargetPart> kRegions[] = {
      {RaidEnemyPart::BodyHead, RaidEnemyTargetPart::Head},
      {RaidEnemyPart::BodyChestUpper, RaidEnemyTargetPart::Chest},
      {RaidEnemyPart::BodyArmUpperLeft, RaidEnemyTargetPart::LeftArm},
      {RaidEnemyPart::BodyArmUpperRight, RaidEnemyTargetPart::RightArm},
      {RaidEnemyPart::BodyHandLeft, RaidEnemyTargetPart::LeftFinger},
      {RaidEnemyPart::BodyHandRight, RaidEnemyTargetPart::RightFinger},
      {RaidEnemyPart::BodyLegUpperLeft, RaidEnemyTargetPart::LeftLeg},
      {RaidEnemyPart::BodyLegUpperRight, RaidEnemyTargetPart::RightLeg}};
  std::vector<RaidEnemyTargetPart> alive;
  for (const auto& [part, region] : kRegions) {
    const RaidEnemyPartInfo* info = gorakLord.FindPart(part);
    // A region can be drawn only while its listed part exists and has health left. If none is
    // left, the result is None.
    if (info && info->CurrentHP > 0) alive.push_back(region);
  }
  if (alive.empty()) return RaidEnemyTargetPart::None;
  return alive[static_cast<size_t>(ZVTool::RandomIndex(static_cast<int>(alive.size())))];
}

// Chooses the plan by the phase's targeting type, null meaning no targeting. The pointer leads
// either into the plan table or to randomPlan_, which a later call may overwrite, so it should not
// be kept across calls.
GlobalRaidTargetSequenceInfo* GlobalRaidModel::GetTargetSequenceInfo(const GorakLordInfo& gorakLord) {
  const GlobalRaidLevelInfo* row = GetGlobalRaidLevelInfo();
  if (!row) return nullptr;
  switch (row->targetingType) {
    case GlobalRaidTargetingType::RandomOnSpawn: {
      // Cleared first because AddTargetItem appends; otherwise the targets of earlier goraks would
      // pile up.
      randomPlan_ = GlobalRaidTargetSequenceInfo();
      // The pattern duration serves as both start and length, so the highlight fills the whole
      // countdown. With 30 and a warning of 3, the warning stands at 33 and the highlight runs
      // from 30 down to 0.
      randomPlan_.AddTargetItem(ServerVarsModel::globalRaidRandomPatternDuration,
                                GetRandomTargetPart(gorakLord),
                                ServerVarsModel::globalRaidRandomPatternDuration,
                                ServerVarsModel::globalRaidRandomPatternWarning);
      return &randomPlan_;
    }
    case GlobalRaidTargetingType::Pattern: {
      // Works out the attack's number from the attacks left: with 4 plans, 4 left gives plan 1 and
      // 1 left gives plan 4. More attacks left than plans gives 0 or less.
      const int number = static_cast<int>(targetSequenceInfo.size()) + 1 - CurrentAttacks;
      auto plan = targetSequenceInfo.find(number);
      if (plan != targetSequenceInfo.end()) return &plan->second;
      // An attack without a plan has no targets; it is kept apart so the plans' count, which
      // numbers the attacks, stays as read.
      randomPlan_ = GlobalRaidTargetSequenceInfo();
      randomPlan_.AttackNumber = number;
      return &randomPlan_;
    }
    case GlobalRaidTargetingType::None: break;
  }
  return nullptr;
}

// Only the handled victory is saved; health, phase, attacks and reward statuses come anew from the
// server.
void GlobalRaidModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set(kSaveKey, lastEventCompleted);
}

void GlobalRaidModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  lastEventCompleted = readFromThis.GetValueOrDefault<std::string>(kSaveKey, "");
}
