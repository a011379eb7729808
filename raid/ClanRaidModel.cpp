/*
 * Holds the client's picture of the clan raid: it turns server replies into raid data, judges
 * whether that data can be used, and answers whether the player may attack and when to look again.
 * A full reply replaces the enemies as well, while an eligibility reply touches only the player's
 * and the clan's parts. Both paths parse, then validate, then set the timer, because the timer's
 * question depends on the validation result. Raid ID, state and attack count are announced only
 * when they change. Joining or leaving a clan, or a raid state message, marks what is held as out
 * of date or clears it.
 */
#include "raid/ClanRaidModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "clan/ClanController.h"
#include "clan/ClanModel.h"
#include "foundation/NetFormat.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "raid/battle/GorakLordInfo.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "server/ServerGameState.h"
#include "server/ServerVarsModel.h"
#include "telemetry/notifications/LocalNotificationController.h"

// Parsing needs the level rows: without a row, a reply's area, bonuses and state are not taken
// over. So the level model has to come first.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("RaidLevelModel"), ClanRaidModel);

namespace {

constexpr const char* kLog = "raid";
using Json = platform::Json;

// Null, a missing key and a value that is not an object all give the same empty object, so the
// parsers read their defaults without checking. It is static because a reference to it is
// returned.
const Json& Child(const Json* dict, const char* key) {
  static const Json kEmpty = Json::object();
  if (!dict || !dict->is_object()) return kEmpty;
  const auto it = dict->find(key);
  return it != dict->end() && it->is_object() ? *it : kEmpty;
}

// The attack log and the device's notifications read when the player's attacks come back.
const bool kFilled = [] {
  // These hooks are set during static initialization, when there may be no model yet. Each
  // therefore looks the instance up when called and gives an empty answer if there is none.
  ServerGameState::Get().clanRaidAttacksResetTime = [] {
    const ClanRaidModel* model = ClanRaidModel::instance();
    return model ? model->AttacksResetTime : DateTime();
  };
  NotificationSources& notifications = NotificationSources::Get();
  notifications.secondsToRaidAttacks = [] {
    const ClanRaidModel* model = ClanRaidModel::instance();
    return model ? model->SecondsToRaidAttacksNotification() : std::nullopt;
  };
  notifications.secondsToRaidAttacksIncomplete = [] {
    const ClanRaidModel* model = ClanRaidModel::instance();
    return model ? model->SecondsToRaidAttacksIncompleteNotification() : std::nullopt;
  };
  return true;
}();

}  // namespace

ClanRaidModel::ClanRaidModel() = default;

void ClanRaidModel::Awake() {}

// The clan's objects may come after this one in the scene, so they are looked up at the start.
void ClanRaidModel::Start() {
  if (ClanModel* clans = ClanModel::instance()) {
    joinedOrLeft_ = clans->ClanJoinedOrLeftDelegate.Connect(
        [this](const Clan* clan) { OnClanJoinedOrLeft(clan != nullptr); });
  }
  if (ClanController* controller = ClanController::instance()) {
    // The message only marks the data as out of date; nothing is fetched here.
    raidStateMessage_ = controller->clanRaidStateMessageReceivedDelegate.Connect(
        [this] { ClanRaidInfoCacheInvalid = true; });
  }
}

// Both handlers capture `this`, so they must be gone before the object is.
void ClanRaidModel::OnDestroy() {
  joinedOrLeft_.Disconnect();
  raidStateMessage_.Disconnect();
}

// The clock may have passed the awaited moment during the pause, so the wait is worked out again
// from the current time.
void ClanRaidModel::OnApplicationPause(bool paused) {
  if (!paused) InvokeNextAvailableAttackTime();
}

namespace {
// The same key sets and cancels the timer, which keeps at most one pending.
constexpr std::string_view kEligibilityTimer = "FireOnRaidAttackEligibilityTimerEndDelegate";
}  // namespace

// Gives nothing when the player can be told now, or when the raid is in a state that waits for no
// moment.
std::optional<int> ClanRaidModel::NextAttackEligibilityCheckSeconds() const {
  if (ShouldNotifyPlayerToAttack(false)) return std::nullopt;
  double delay = 0;
  if (raidState_ == RaidState::Active) {
    const double reset = SecondsUntilAttacksReset();
    const double next = (NextAttackTime - ZVTime::currentTimeUTC()).TotalSeconds();
    // The cooldown's end matters only with attacks left. With 2 attacks, a cooldown of 30 s and a
    // reset in 3600 s, the wait is 30; with 0 attacks it is 3600.
    delay = next > 0 && attacksRemaining_ > 0 ? std::min(next, reset) : reset;
  } else if (raidState_ == RaidState::Preparation) {
    delay = RemainingPrepSeconds();
  } else {
    return std::nullopt;
  }
  // A moment already passed (a reset whose refresh has not come, or a time never set) looks
  // again at once; one too far to count in seconds waits as long as an int holds.
  if (!(delay > 0)) return 0;
  // Rounded up, so 29.2 s waits 30: rounding down would look before the moment has come. The cap
  // is applied before the cast, as a larger double would not fit an int.
  return static_cast<int>(std::min(std::ceil(delay), static_cast<double>(std::numeric_limits<int>::max())));
}

void ClanRaidModel::InvokeNextAvailableAttackTime() {
  // Cancelled first in every case, so an old wait cannot fire after newer data has changed the
  // answer.
  CancelInvoke(kEligibilityTimer);
  if (ShouldNotifyPlayerToAttack(false)) {
    FireOnRaidAttackEligibilityTimerEndDelegate();
    return;
  }
  const std::optional<int> seconds = NextAttackEligibilityCheckSeconds();
  if (!seconds) return;
  Invoke(kEligibilityTimer, static_cast<float>(*seconds), [this] { FireOnRaidAttackEligibilityTimerEndDelegate(); });
}

void ClanRaidModel::OnClanJoinedOrLeft(bool inClan) {
  // Until the next full reply, CanPlayerAttack(true) may again accept data that did not pass
  // validation. On leaving, the call below sets the flag back at once.
  HasRefreshedRaidData = false;
  // Left: the raid of the old clan is forgotten; its state stays, as no level row answers it.
  if (!inClan) UpdateRaidInfoFromDict(nullptr);
}

// The value is stored before the event, so a listener that asks the model gets the new ID. The
// state and attack setters below work the same way.
void ClanRaidModel::SetRaidID(int id) {
  if (raidID_ == id) return;
  raidID_ = id;
  OnRaidIDChanged.Invoke(id);
}

void ClanRaidModel::SetRaidState(RaidState state) {
  if (raidState_ == state) return;
  raidState_ = state;
  OnRaidStateChanged.Invoke(state);
}

void ClanRaidModel::SetAttacksRemaining(int count) {
  if (attacksRemaining_ == count) return;
  attacksRemaining_ = count;
  OnAttacksRemainingChanged.Invoke(count);
}

// Announced every time, even for an equal value, as it marks an attempt and not a change.
void ClanRaidModel::SetLastRefreshTime(const DateTime& time) {
  lastRefreshTime_ = time;
  LastRefreshTimeChangedDelegate.Invoke(time);
}

// Moves only the time of the last attempt. The time of the last success is set where a full reply
// is read, so the two drift apart when refreshes fail.
void ClanRaidModel::UpdateLastRefreshTime() {
  SetLastRefreshTime(ZVTime::currentTimeUTC());
}

double ClanRaidModel::SecondsSinceLastRefresh() const {
  return (ZVTime::currentTimeUTC() - lastRefreshTime_).TotalSeconds();
}

double ClanRaidModel::SecondsSinceLastSuccessfulRefresh() const {
  return (ZVTime::currentTimeUTC() - LastSuccessfulRefreshTime).TotalSeconds();
}

void ClanRaidModel::UpdateRaidAttackEligibility(const Json& dict) {
  // The player's part goes first: the state change is announced at the end of the clan's part, and
  // its listeners then find participation and attacks already current.
  ParsePlayerRaidInfoFromDict(Child(&dict, "player_raid"));
  ParseClanRaidInfoFromDict(Child(&dict, "clan_raid"));
  // This path reads no enemies, so the check runs against the blueprints and sequence of the last
  // full reply.
  IsRaidDataValid = ValidateRaidData();
  // After the validation, so the timer asks about the data just read.
  InvokeNextAvailableAttackTime();
  // Before the first full reply there are no enemies to validate, so a failure then is expected
  // and stays silent.
  if (!IsRaidDataValid && HasRefreshedRaidData) OnRaidStateError.Invoke();
}

void ClanRaidModel::UpdateRaidInfoFromDict(const Json* dict) {
  HasRefreshedRaidData = true;
  UpdateLastRefreshTime();
  // Copied from the attempt's stamp, not read from the clock again, so after a success both times
  // are equal.
  LastSuccessfulRefreshTime = lastRefreshTime_;
  const Json& empty = Child(nullptr, "");
  const Json& d = dict && dict->is_object() ? *dict : empty;
  ClanModel* clans = ClanModel::instance();
  if (clans && clans->myClan) {
    Clan& clan = *clans->myClan;
    // -1 stands for a missing field, which keeps the old ticket count; a real 0 is stored.
    const int tickets = ZVTool::GetValueOrDefault<int>("clan_raid_tickets", d, -1);
    if (tickets >= 0) clan.raidTickets = tickets;
    clan.raidEntriesAvailable = ZVTool::GetValueOrDefault<int>("raids_left_this_week", d, clan.raidEntriesAvailable);
    clan.raidEntriesCount = ZVTool::GetValueOrDefault<int>("raid_count_this_week", d, clan.raidEntriesCount);
    // Read after the two counts because its default is their sum: 2 entries left and 1 used give 3
    // a week.
    clan.raidEntriesPerWeek = ZVTool::GetValueOrDefault<int>(
        "raid_max_initiations_per_week", d, clan.raidEntriesAvailable + clan.raidEntriesCount);
    clan.raidEntriesResetTime = ZVTool::GetValueOrDefault<DateTime>(
        "raid_count_reset_time", d, Clan::DefaultRaidEntryCountResetTime());
    if (d.contains("highest_raid_difficulty") && d["highest_raid_difficulty"].is_string())
      clan.SetHighestRaid(d["highest_raid_difficulty"].get<std::string>());
  }
  ParseGorakLordsIntoRaidData(Child(&d, "gorak_lords"), *ClanRaidData);
  ParsePlayerRaidInfoFromDict(Child(&d, "player_raid"));
  // The server's raid XP total sets the raid level.
  if (RaidTraitModel* traits = RaidTraitModel::instance())
    traits->SetPlayerExp(ZVTool::GetValueOrDefault<double>("total_raid_player_xp", d, traits->PlayerExp()));
  ParseClanRaidInfoFromDict(Child(&d, "clan_raid"));
  IsRaidDataValid = ValidateRaidData();
  InvokeNextAvailableAttackTime();
  if (!IsRaidDataValid) OnRaidStateError.Invoke();
}

void ClanRaidModel::ParsePlayerRaidInfoFromDict(const Json& p) {
  // Fields missing here fall back to false, 0 or an unset time, not to their old values. A reply
  // without the player's part therefore takes the player out of the raid.
  IsParticipating = ZVTool::GetValueOrDefault<bool>("is_participating", p, false);
  SetAttacksRemaining(ZVTool::GetValueOrDefault<int>("attacks_remaining", p, 0));
  AttacksResetTime = ZVTool::GetValueOrDefault<DateTime>("attacks_reset_time", p, DateTime());
  NextAttackTime = ZVTool::GetValueOrDefault<DateTime>("next_attack_time", p, DateTime());
  RemainingHolidayCurrencyGrants = ZVTool::GetValueOrDefault<int>("remaining_holiday_currency_grants", p, 0);
  // Kept with the count so that AttackEarnsHolidayCurrency can tell on which day the count was
  // read.
  TimeReceivedRemainingHolidayCurrencyGrants = ZVTime::currentTimeUTC();
  // The reply's list replaces the old one. An entry that is not text is recorded as None.
  usedCardIDs.clear();
  const Json& recent = Child(&p, "recent_skills");
  if (recent.contains("skill_ids") && recent["skill_ids"].is_array()) {
    for (const Json& id : recent["skill_ids"]) {
      usedCardIDs.insert(id.is_string() ? ParseEnum<RaidCardID>(id.get<std::string>(), true, false, RaidCardID::None)
                                        : RaidCardID::None);
    }
  }
}

void ClanRaidModel::ParseClanRaidInfoFromDict(const Json& c) {
  RaidData& data = *ClanRaidData;
  data.Tier = ZVTool::GetValueOrDefault<int>("tier", c, 0);
  data.Level = ZVTool::GetValueOrDefault<int>("level", c, 0);
  SetRaidID(ZVTool::GetValueOrDefault<int>("raid_id", c, 0));
  MaxPotentialAttacks = ZVTool::GetValueOrDefault<int>("max_potential_raid_attacks", c, 0);
  const std::string stateText = ZVTool::GetValueOrDefault<std::string>("state", c, "None");
  // "closed" is translated by hand to Inactive; other texts are matched against the enum's names,
  // and a missing state reads as None.
  const RaidState state =
      stateText == "closed" ? RaidState::Inactive : ParseEnum<RaidState>(stateText, true, true, RaidState::None);
  // An inactive raid stops here and keeps its old area, bonuses and times. ValidateRaidData
  // accepts that state without looking at them.
  if (state == RaidState::Inactive) {
    SetRaidState(RaidState::Inactive);
    return;
  }
  const RaidLevelModel* levels = RaidLevelModel::instance();
  const RaidLevelInfo* row = levels ? levels->GetRaidLevelInfo(data.Tier, data.Level, true) : nullptr;
  // Tier, level, raid ID and the possible attacks are already replaced at this point, but the
  // state and the remaining fields keep their old values.
  if (!row) return;
  data.Area = ZVTool::GetValueOrDefault<RaidArea>("area_id", c, RaidArea::None);
  if (data.Area == RaidArea::None) data.Area = row->AreaID;
  data.RaidAreaBonuses = RaidBonusInfo::ListFromJson(c.contains("bonuses") ? &c["bonuses"] : nullptr);
  data.SpecialCardBonuses =
      RaidBonusInfo::ListFromJson(c.contains("special_card_info") ? &c["special_card_info"] : nullptr);
  // Emptied first, so the list holds at most one boost, the entry GetPreviewTicketBoostAmount
  // reads.
  data.TicketBoostBonuses.clear();
  if (c.contains("boost_bonus") && c["boost_bonus"].is_object() && !c["boost_bonus"].empty())
    data.TicketBoostBonuses.push_back(RaidBonusInfo::FromDict(c["boost_bonus"]));
  raidMode = ZVTool::GetValueOrDefault<int>("boost_tickets", c, 0) > 0 ? RaidMode::TeamAssault : RaidMode::Stockpile;
  // Unlike the fields above, these times default to themselves: a reply that omits one leaves the
  // known time in place.
  CreatedAtUTC = ZVTool::GetValueOrDefault<DateTime>("created_at_utc", c, CreatedAtUTC);
  ClosedAtUTC = ZVTool::GetValueOrDefault<DateTime>("raid_closed_at_utc", c, ClosedAtUTC);
  ActiveAtUTC = ZVTool::GetValueOrDefault<DateTime>("raid_active_at_utc", c, ActiveAtUTC);
  FinalizationStartedAtUTC =
      ZVTool::GetValueOrDefault<DateTime>("finalization_started_at_utc", c, FinalizationStartedAtUTC);
  if (c.contains("leaderboard")) contributionList = c["leaderboard"];
  WasHighestCompletedRaid = ZVTool::GetValueOrDefault<bool>("was_highest_completed_raid", c, false);
  // Set last, so a listener to the state change reads the tier, area and bonuses of this same
  // reply.
  SetRaidState(state);
}

void ClanRaidModel::ParseGorakLordsIntoRaidData(const Json& lords, RaidData& data) {
  data.Blueprints.clear();
  // A new vector, not a cleared one: whoever still shares the old pointer keeps the sequence it
  // was given.
  data.Sequence = std::make_shared<std::vector<RaidEnemy>>();
  if (lords.contains("blueprints") && lords["blueprints"].is_array()) {
    for (const Json& b : lords["blueprints"]) {
      if (!b.is_object()) continue;
      // When two blueprints have the same enemy ID the later one wins; one without an ID is filed
      // under None.
      data.Blueprints[ZVTool::GetValueOrDefault<RaidEnemy>("enemy_id", b, RaidEnemy::None)] = b;
    }
  }
  if (lords.contains("sequence") && lords["sequence"].is_array()) {
    for (const Json& e : lords["sequence"]) {
      // An unusable entry is kept as None and not dropped, because GorakLordIndex counts positions
      // in this list.
      data.Sequence->push_back(e.is_string() ? ParseEnum<RaidEnemy>(e.get<std::string>(), true, false, RaidEnemy::None)
                                             : RaidEnemy::None);
    }
  }
  data.GorakLordIndex = ZVTool::GetValueOrDefault<int>("currentIndex", lords, 0);
  // Without a current lord in the reply the pointer stays null, and the validation of a raid that
  // is not inactive then fails.
  data.CurrentGorakLord.reset();
  if (lords.contains("current") && lords["current"].is_object())
    data.CurrentGorakLord = std::make_unique<GorakLordInfo>(lords["current"], 1.0);
  // Only the enemies named here with a readable text get new marks; those already stored for
  // others stay.
  if (lords.contains("target_states") && lords["target_states"].is_object()) {
    for (auto it = lords["target_states"].begin(); it != lords["target_states"].end(); ++it) {
      const RaidEnemy enemy = ParseEnum<RaidEnemy>(it.key(), true, false, RaidEnemy::None);
      if (!it->is_string()) continue;
      if (auto marks = ParseTargetInfo(it->get<std::string>()))
        data.MonsterTargetInfo[enemy] = std::make_shared<RaidData::TargetMap>(std::move(*marks));
    }
  }
}

// An enemy is defeated when it no longer appears from the current position on. In the sequence A,
// B, A with index 1, B is still to come, and so is A because it returns; with A, B, C and index 1,
// A is defeated.
bool ClanRaidModel::IsGorakDefeatedInSequence(RaidEnemy enemy) const {
  const std::vector<RaidEnemy>* sequence = ClanRaidData ? ClanRaidData->Sequence.get() : nullptr;
  if (!sequence) return false;
  int limit = -1;
  if (raidState_ == RaidState::Active) limit = ClanRaidData->GorakLordIndex;
  // The limit is the end of the list, so the loop finds nothing and any enemy counts as defeated,
  // even one outside the sequence.
  if (raidState_ == RaidState::Finalization) limit = static_cast<int>(sequence->size());
  if (limit < 0) return false;
  for (size_t i = static_cast<size_t>(limit); i < sequence->size(); ++i) {
    if ((*sequence)[i] == enemy) return false;
  }
  return true;
}

// Calendar days with their years: a count read on the last day of a year is from an earlier day
// than the first of the next, which a day-of-year number alone gets wrong.
bool ClanRaidModel::AttackEarnsHolidayCurrency() const {
  if (RemainingHolidayCurrencyGrants >= 1) return true;
  // A count of 0 holds only for the day it was read, so the first attack after midnight counts as
  // earning without a new reply.
  return TimeReceivedRemainingHolidayCurrencyGrants.Date() < ZVTime::currentTimeUTC().Date();
}

bool ClanRaidModel::ValidateRaidData() const {
  const RaidData& data = *ClanRaidData;
  // Inactive passes before anything else, since a clan between raids has no tier or enemies to
  // check.
  if (raidState_ == RaidState::Inactive) return true;
  if (raidState_ == RaidState::None) {
    platform::LogWarning(kLog, "Raid data is invalid - RaidState.None");
    return false;
  }
  if (data.Tier < 1 || data.Level < 1) {
    platform::LogWarning(kLog, "Raid data contains an invalid Tier or Level");
    return false;
  }
  // An empty sequence passes this loop; the last condition of the function rejects it.
  for (RaidEnemy enemy : *data.Sequence) {
    if (!data.Blueprints.contains(enemy)) {
      platform::LogWarning(kLog, "RaidEnemy Blueprint does not exist for " + std::string(EnumName(enemy)));
      return false;
    }
  }
  const RaidLevelModel* levels = RaidLevelModel::instance();
  // A failure here is not logged, unlike the ones above.
  return data.CurrentGorakLord && !data.Blueprints.empty() && data.Area != RaidArea::None && levels &&
         levels->GetRaidLevelInfo(data.Tier, data.Level, true) && !data.Sequence->empty();
}

bool ClanRaidModel::CanPlayerAttack(bool ignoreValidIfNotRefreshed) const {
  const ClanModel* clans = ClanModel::instance();
  if (!clans || !clans->myClan || raidState_ != RaidState::Active) return false;
  // Unvalidated data is accepted only when the caller allows it and no full reply has been read
  // yet. After one, the validation result decides.
  if (!IsRaidDataValid && !(ignoreValidIfNotRefreshed && !HasRefreshedRaidData)) return false;
  return attacksRemaining_ > 0 && NextAttackTime <= ZVTime::currentTimeUTC() && IsParticipating;
}

// Wider than CanPlayerAttack: it is also true when a wait has run out on the client's clock but no
// reply has confirmed it yet.
bool ClanRaidModel::ShouldNotifyPlayerToAttack(bool ignoreValidIfNotRefreshed) const {
  if (!IsParticipating) return false;
  if (CanPlayerAttack(ignoreValidIfNotRefreshed)) return true;
  // Without the MinValue check a start time that was never set would count as long past. The reset
  // time below has the same guard.
  if (raidState_ == RaidState::Preparation) return ActiveAtUTC > DateTime::MinValue && RemainingPrepSeconds() <= 0;
  if (raidState_ == RaidState::Active) return AttacksResetTime > DateTime::MinValue && SecondsUntilAttacksReset() <= 0;
  return false;
}

// The delay shifts the moment later: with a reset 100 s away and a delay of 5, this gives 105. It
// goes below zero once that moment has passed, while RemainingPrepSeconds stops at 0.
double ClanRaidModel::SecondsUntilAttacksReset() const {
  return (AttacksResetTime - ZVTime::currentTimeUTC()).TotalSeconds() + ServerVarsModel::raidAttackResetDelay;
}

double ClanRaidModel::RemainingPrepSeconds() const {
  const double left = (ActiveAtUTC.AddSeconds(ServerVarsModel::raidPrepTimerDelay) - ZVTime::currentTimeUTC()).TotalSeconds();
  return left > 0 ? left : 0;
}

std::optional<double> ClanRaidModel::SecondsToRaidAttacksNotification() const {
  if (raidState_ == RaidState::Preparation) return RemainingPrepSeconds();
  const double reset = SecondsUntilAttacksReset();
  // This notice is for a player who has used up the attacks; the one below is for a player who
  // still has some, so the two do not overlap in an active raid.
  if (raidState_ == RaidState::Active && IsParticipating && attacksRemaining_ < 1 && reset > 0) return reset;
  return std::nullopt;
}

std::optional<double> ClanRaidModel::SecondsToRaidAttacksIncompleteNotification() const {
  const double reset = SecondsUntilAttacksReset();
  if (raidState_ != RaidState::Active || !IsParticipating || attacksRemaining_ < 1 || reset <= 0)
    return std::nullopt;
  // Counts back from the reset: with 7200 s left and a lead of 30 minutes, the notice is due in
  // 5400 s.
  return reset - 60.0 * ServerVarsModel::minutesBeforeRaidAttackIncompleteNotification;
}

RaidTierLevelState ClanRaidModel::GetStateOfTierLevel(int tier, int level) const {
  const ClanModel* clans = ClanModel::instance();
  const RaidLevelModel* levels = RaidLevelModel::instance();
  if (!clans || !clans->myClan || !levels) return RaidTierLevelState::Locked;
  const int h = clans->myClan->highestRaidTier;
  const int l = clans->myClan->highestRaidLevel;
  // A level past its tier's end does not exist, so it is never open.
  const bool exists = level >= 1 && level <= levels->GetNumberOfLevelsInTier(tier);
  // With a highest raid of 2-3, level 2-4 is open if tier 2 has a fourth level. A highest of 1-0
  // opens 1-1 in the same way.
  if (exists && tier == h && level == l + 1) return RaidTierLevelState::Available;
  // When the highest raid is the last level of its tier, the first level of the next tier opens
  // instead: 3-1 after 2-3 if tier 2 has three levels.
  if (exists && l == levels->GetNumberOfLevelsInTier(h) && levels->DoesNextTierExist(h) &&
      tier == levels->GetNextTier(h, false) && level == 1) {
    return RaidTierLevelState::Available;
  }
  if (tier < h || (tier == h && level <= l)) return RaidTierLevelState::Beaten;
  return RaidTierLevelState::Locked;
}

std::optional<std::map<RaidEnemyTargetPart, RaidEnemyTargetType>> ClanRaidModel::ParseTargetInfo(
    std::string_view text) {
  // Empty text means no marks and is not logged; a wrong length or character is. In each case
  // nothing is returned, so a caller does not see half a set of marks.
  if (text.empty()) return std::nullopt;
  if (text.size() != ExpectedServerPartOrder.size()) {
    platform::LogWarning(kLog, "Target Info does not match expected body part length");
    return std::nullopt;
  }
  std::map<RaidEnemyTargetPart, RaidEnemyTargetType> marks;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Only the four marks exist; any other character would be a mark no screen can show.
    if (text[i] < '0' || text[i] > '3') {
      platform::LogWarning(kLog, "Target Info holds a mark that is not 0 to 3: " + std::string(text));
      return std::nullopt;
    }
    // The position chooses the part and the digit its mark: a '2' in third place gives the third
    // part in server order mark 2.
    marks[ExpectedServerPartOrder[i]] = static_cast<RaidEnemyTargetType>(text[i] - '0');
  }
  return marks;
}

// The reverse of ParseTargetInfo: one digit for each part in server order, with 0 for a part that
// is not in the map. A parsed text is written back unchanged.
std::string ClanRaidModel::TargetInfoDict2String(
    const std::map<RaidEnemyTargetPart, RaidEnemyTargetType>& marks) {
  std::string out;
  for (RaidEnemyTargetPart part : ExpectedServerPartOrder) {
    const auto it = marks.find(part);
    out += std::to_string(it == marks.end() ? 0 : static_cast<int>(it->second));
  }
  return out;
}

std::string ClanRaidModel::TargetDict2String(
    const std::map<RaidEnemyTargetPart, RaidEnemyTargetType>& marks) {
  std::string s = TargetInfoDict2String(marks);
  return s.empty() ? "00000000" : s;
}

bool ClanRaidModel::TryParseTierLevel(std::string_view text, int& tier, int& level) {
  // Set before any check, so a failed parse leaves 1 and 0 in the outputs and not the caller's old
  // values.
  tier = 1;
  level = 0;
  if (text.empty()) return false;
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : text) {
    if (c == '.') {
      pieces.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  // The last piece has no dot after it, so it is added here. "3.12" gives two pieces, while "3"
  // gives one and "3.1.2" three, and both of those are refused.
  pieces.push_back(piece);
  if (pieces.size() != 2) {
    platform::LogWarning(kLog, "Invalid Tier.Level string! difficultyStrings.Length was not equal to 2");
    return false;
  }
  // Both numbers go into temporaries first, so a good tier with a bad level changes neither
  // output. The int32 limits make the casts below lossless.
  int64_t t = 0, l = 0;
  if (!NetFormat::TryParseInteger(pieces[0], t, INT32_MIN, INT32_MAX) ||
      !NetFormat::TryParseInteger(pieces[1], l, INT32_MIN, INT32_MAX)) {
    platform::LogWarning(kLog, "Invalid Tier.Level string! tier was " + pieces[0] + ", level was " + pieces[1]);
    return false;
  }
  tier = static_cast<int>(t);
  level = static_cast<int>(l);
  return true;
}

// Adds the reply's ticket boost, or 0 without one, to the special card preview for the same kind
// of bonus.
ZVDouble ClanRaidModel::GetPreviewTicketBoostAmount() const {
  double first = 0;
  if (ClanRaidData && !ClanRaidData->TicketBoostBonuses.empty()) first = ClanRaidData->TicketBoostBonuses.front().bonusAmount;
  return ZVDouble(first) + GetPreviewSpecialCardBonus(BonusType::TeamTacticsClanMoraleBoost);
}

bool ClanRaidModel::HasActiveTeamTacticsBonus() const {
  if (ClanRaidData) {
    for (const RaidBonusInfo& bonus : ClanRaidData->SpecialCardBonuses) {
      // Only the first entry of this type is judged. If its amount is not above 0 the loop ends,
      // and the player's own bonuses decide.
      if (bonus.bonusType != BonusType::TeamTacticsClanMoraleBoost) continue;
      if (bonus.bonusAmount > 0) return true;
      break;
    }
  }
  const BonusModel* bonuses = BonusModel::instance();
  return bonuses && bonuses->HasBonus(BonusType::TeamTacticsClanMoraleBoost) &&
         bonuses->GetBonus(BonusType::TeamTacticsClanMoraleBoost) > ZVDouble(0);
}

ZVDouble ClanRaidModel::GetPreviewSpecialCardBonus(BonusType bonusType) const {
  const BonusModel* bonuses = BonusModel::instance();
  const std::string identifier = std::string(specialCardBonusIdentifier) + std::string(EnumName(bonusType));
  // If the bonus model already lists the special card's bonus under this identifier, its total is
  // returned alone; the raid's own list is not added on top.
  if (bonuses && bonuses->HasBonus(identifier, bonusType)) return bonuses->GetBonus(bonusType);
  double sum = 0;
  if (bonusType != BonusType::None && ClanRaidData) {
    for (const RaidBonusInfo& bonus : ClanRaidData->SpecialCardBonuses)
      if (bonus.bonusType == bonusType) sum += bonus.bonusAmount;
  }
  ZVDouble result(sum);
  if (bonuses && bonuses->HasBonus(bonusType)) {
    const ZVDouble& total = bonuses->GetBonus(bonusType);
    // An additive type sums the two, so 0.2 from the raid and 0.5 held give 0.7. Other types
    // multiply, so 2 and 1.5 give 3.
    result = bonuses->IsBonusAdditive(bonusType) ? result + total : result * total;
  }
  return result;
}
