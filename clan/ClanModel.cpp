/*
 * Holds the player's clan state while the game runs and raises an event when parts of it change.
 * Membership enters through SetMyClan, a loaded save or the clan code in a server record, and
 * leaves through ClearClanFully; these paths bump generation_, by which a late clan fetch
 * recognises that it is outdated. The chat functions share one timestamp and one interval that
 * shrinks on activity and grows while polling goes on. Leader status is derived from the player's
 * member record, and its value from the last session is compared once to choose a notice. A
 * repeating timer, restarted by each server sync, watches the raid reset time.
 */
#include "clan/ClanModel.h"

#include <algorithm>
#include <string>

#include "clan/ClanController.h"
#include "clan/ClanHooks.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "heroes/HelperModel.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "ui/PanelModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("BonusModel", "PlayerModel"), ClanModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, ClanModel);
SKYREND_SERVER_SAVE_PARTICIPANT(ClanModel);

namespace {

constexpr const char* kLog = "clan";

DateTime Now() {
  return ZVTime::currentTimeUTC();
}

// Without a bonus model the factor is one, so the damage products below stay unchanged instead of
// dropping to zero.
ZVDouble BonusOf(BonusType type) {
  BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonus(type) : ZVDouble::One;
}

bool SkillActive(ActiveSkillID id) {
  ActiveSkillModel* skills = ActiveSkillModel::instance();
  return skills && skills->IsSkillActive(id);
}

}  // namespace

void ClanModel::Awake() {
  showGrandmasterWarning = true;
  showEveryStart = 2;
  remindTime = DateTime::MinValue;
  // MaxValue keeps CanCollectClanCheckIn false until UpdateClanCheckInTimestamp supplies a real
  // time.
  ClanCheckInCollectTimestamp = DateTime::MaxValue;
  // Listeners get a first ClanChangedDelegate call once the save is in, with null when the player
  // has no clan. The handler captures this, so OnDestroy gives up the connection.
  gameLoaded_ = LoadChain::Join(
      LoadStep::GameLoaded, [this] { ClanChangedDelegate.Invoke(myClan ? &*myClan : nullptr); });
}

void ClanModel::OnDestroy() {
  gameLoaded_ = {};
}

std::string ClanModel::PlayerCode() {
  return ClanHooks::Get().playerCode();
}

// The record comes from inside myClan, so look it up again after a call that may replace or clear
// the clan rather than keeping the pointer.
const ClanMember* ClanModel::player() const {
  return myClan ? myClan->GetMember(PlayerCode()) : nullptr;
}

void ClanModel::SetNumberOfNewMessages(int value) {
  // Setting the same count again is silent, so callers can reset to zero freely without waking the
  // listeners.
  if (value == numberOfNewMessages_) return;
  numberOfNewMessages_ = value;
  NumberOfNewMessagesChangedDelegate.Invoke();
}

std::int64_t ClanModel::GetLastMessageID() const {
  // This is the id of the last entry in stored order, not the largest id, and it is independent of
  // the lastMessageId field.
  return cachedClanMessages.empty() ? 0 : cachedClanMessages.back().id;
}

// ---- polling ----

namespace {

// A polling variable above its floor, or the fallback (logged) when the server sent less.
float AboveOr(float value, int floor, const char* name, int fallback) {
  // The floor itself is refused. A multiplier of exactly 1 with floor 1 yields the fallback 2,
  // since a factor of 1 would never lengthen the polling interval.
  if (value > static_cast<float>(floor)) return value;
  platform::LogWarning(kLog, "ServerVarsModel." + std::string(name) + " is less than or equal to " +
                                 std::to_string(floor) + ", defaulting to " +
                                 std::to_string(fallback));
  return static_cast<float>(fallback);
}

}  // namespace

float ClanModel::GetMinSecondsBetweenCheckingMessages() const {
  return clanChatPanelOpen ? AboveOr(ServerVarsModel::clanChatOpenMinSecondsBetweenChecking, 0,
                                     "clanChatOpenMinSecondsBetweenChecking", 5)
                           : AboveOr(ServerVarsModel::clanChatClosedMinSecondsBetweenChecking, 0,
                                     "clanChatClosedMinSecondsBetweenChecking", 5);
}

float ClanModel::GetMaxSecondsBetweenCheckingMessages() const {
  return clanChatPanelOpen ? AboveOr(ServerVarsModel::clanChatOpenMaxSecondsBetweenChecking, 0,
                                     "clanChatOpenMaxSecondsBetweenChecking", 30)
                           : AboveOr(ServerVarsModel::clanChatClosedMaxSecondsBetweenChecking, 0,
                                     "clanChatClosedMaxSecondsBetweenChecking", 120);
}

float ClanModel::GetClanChatFallOffMultiplier() const {
  return clanChatPanelOpen ? AboveOr(ServerVarsModel::clanChatOpenFallOffMultiplier, 1,
                                     "clanChatOpenFallOffMultiplier", 2)
                           : AboveOr(ServerVarsModel::clanChatClosedFallOffMultiplier, 1,
                                     "clanChatClosedFallOffMultiplier", 2);
}

// Backs off the polling interval by one step. With the closed panel's fallback values it runs 5,
// 10, 20, 40, 80 and then 120, because 160 is cut to the maximum. ResetCheckClanChatMessagesTimer
// brings it back to the minimum.
void ClanModel::UpdateSecondsUntilNextClanChatMessagesSync() {
  const float max = GetMaxSecondsBetweenCheckingMessages();
  // MinValue means no sync since a load or since the clan was cleared; the interval then goes
  // straight to the maximum.
  if (lastTimeClanChatMessagesSynced == DateTime::MinValue) {
    secondsUntilNextClanChatMessagesSync = max;
  } else if (secondsUntilNextClanChatMessagesSync != max) {
    // The limit depends on whether the chat panel is open, so an interval of 120 left from a
    // closed panel drops to 30 here if the open maximum is 30.
    secondsUntilNextClanChatMessagesSync =
        std::min(secondsUntilNextClanChatMessagesSync * GetClanChatFallOffMultiplier(), max);
  }
  lastTimeClanChatMessagesSynced = Now();
}

void ClanModel::ResetCheckClanChatMessagesTimer() {
  lastTimeClanChatMessagesSynced = Now();
  secondsUntilNextClanChatMessagesSync = GetMinSecondsBetweenCheckingMessages();
}

void ClanModel::SetClanChatPanelOpen(bool open) {
  // Set the flag first: the interval getters called below read it to choose between the open and
  // closed server values.
  clanChatPanelOpen = open;
  // Opening asks for messages at once only if the last sync is older than the open panel's
  // minimum. With a minimum of 5, opening 3 seconds after a sync sends nothing and opening after 6
  // seconds does.
  if (open && (Now() - lastTimeClanChatMessagesSynced).TotalSeconds() >
                  GetMinSecondsBetweenCheckingMessages()) {
    if (ClanController* controller = ClanController::instance()) {
      controller->ClanGetNewMessages({});
    }
  }
  // Unread messages count as seen when the panel closes, not when it opens.
  if (!open) SetNumberOfNewMessages(0);
  // This overwrites the last sync time, so it has to follow the elapsed time test above.
  ResetCheckClanChatMessagesTimer();
}

// ---- check-in ----

bool ClanModel::CanCollectClanCheckIn() const {
  return myClan.has_value() && Now() > ClanCheckInCollectTimestamp;
}

void ClanModel::UpdateClanCheckInTimestamp(DateTime next) {
  ClanCheckInCollectTimestamp = next;
  ClanCheckInTimerChangedDelegate.Invoke();
}

// ---- queries ----

bool ClanModel::HasUnlockedClans() const {
  const PrestigeModel* prestige = PrestigeModel::instance();
  const PlayerModel* playerModel = PlayerModel::instance();
  // While either model is absent clans count as locked. Reaching exactly the unlock stage is
  // enough.
  return prestige && playerModel && prestige->HasPrestigedBefore() &&
         playerModel->GetMaxStageReached() >= ServerVarsModel::unlockStageClan;
}

ZVDouble ClanModel::GetClanShipAttackDamage(bool useAverageDeadlyStrike) const {
  const PlayerModel* playerModel = PlayerModel::instance();
  const HelperModel* helpers = HelperModel::instance();
  if (!playerModel) return ZVDouble();
  const ZVDouble helperDps =
      helpers ? helpers->GetAllHelperDPS(true, true, HelperDamageConversion::None) : ZVDouble();
  // Level and helper damage are added before the factors apply, so a player without helpers still
  // deals damage. With a multiplier of 2, level 50, helper damage 950, average crit 1.5 and bonus
  // 1, the shot is 2 * 1000 * 1.5 = 3000.
  ZVDouble d = ZVDouble(ServerVarsModel::clanShipDmgMult) *
               (ZVDouble(playerModel->levels().level) + helperDps) *
               playerModel->damage().GetAverageCritDamage(ServerVarsModel::shipCritChanceExpo) *
               BonusOf(BonusType::ClanShipDamage);
  // The deadly strike average needs both the caller's request and an active CritBoost; the Thunder
  // Volley factor below applies whatever the caller asked for.
  if (useAverageDeadlyStrike && SkillActive(ActiveSkillID::CritBoost)) {
    d = d * (playerModel->damage().GetAverageDeadlyStrike(ServerVarsModel::deadlyStrikeExpoShip) *
             BonusOf(BonusType::DeadlyDamageShip));
  }
  if (SkillActive(ActiveSkillID::ThunderVolley))
    d = d * BonusOf(BonusType::ThunderVolleySkillAmount);
  return d;
}

ZVDouble ClanModel::GetClanShipThunderVolleyDamage() const {
  // Builds on the normal shot, so while the skill is active its amount bonus is already contained
  // in this value and the special bonus multiplies on top.
  return GetClanShipAttackDamage(true) * BonusOf(BonusType::ThunderVolleySkillSpecialDamage);
}

ZVDouble ClanModel::GetClanShipDPS(bool useAverageDeadlyStrike) const {
  // Held to at least 1 so that a zero or negative server value cannot cause a division by zero or
  // a negative rate.
  const int duration = std::max(1, ServerVarsModel::clanShipAttackDuration);
  return GetClanShipAttackDamage(useAverageDeadlyStrike) / ZVDouble(duration);
}

// ---- changes ----

void ClanModel::SetMyClan(std::optional<Clan> clan) {
  // Bumped before anything else, so a ClanFind reply still under way from LoadFromServer no longer
  // matches and is dropped.
  ++generation_;
  myClan = std::move(clan);
  HolidayClanLeaderboardNeedsUpdate = true;
  // Only a present clan is announced here; the null announcements come from ClearClanFully.
  // Listeners run after myClan is stored and may read it.
  if (myClan) {
    ClanChangedDelegate.Invoke(&*myClan);
    ClanJoinedOrLeftDelegate.Invoke(&*myClan);
    CurrClanMemberNumberChanged.Invoke(myClan->MemberCount());
    // Joining a clan cancels a dated reminder that was still waiting.
    remindTime = DateTime::MinValue;
  }
  showJoinReminder = !myClan.has_value();
}

void ClanModel::AddToShowReminderCount() {
  // Cycles through 0 to showEveryStart - 1, and 0 is the start on which a reminder may appear:
  // with 2 it goes 0, 1, 0. The lower bound of 1 avoids a modulo by zero.
  currentShowCount = (currentShowCount + 1) % std::max(1, showEveryStart);
}

void ClanModel::CheckThenShowReminderPanel() {
  if (ZVConst::IsInChallengeMode()) return;
  if (!dontShowReminderAgain && currentShowCount == 0) {
    const DateTime now = ZVTime::currentTimeUTC();
    // A dated reminder that has come due takes precedence. It clears its own date, so it fires
    // once and no further one follows until showJoinReminder is set again.
    if (remindTime != DateTime::MinValue && remindTime < now) {
      showJoinReminder = false;
      AddToShowReminderCount();
      remindTime = DateTime::MinValue;
      JoinReminderDueDelegate.Invoke();
      return;
    }
    if (showJoinReminder) {
      showJoinReminder = false;
      AddToShowReminderCount();
      // Date() drops the time of day, so the follow-up falls on a midnight: shown on a Monday at
      // 15:00, it becomes due as the next Monday begins, a little under seven full days later.
      remindTime = now.Date().AddDays(REMIND_IN_DAYS);
      JoinReminderDueDelegate.Invoke();
    }
    // With nothing due the count stays at 0, so the next start checks again instead of being
    // skipped.
    return;
  }
  // Reached on a skipped start, which moves the count on towards 0, or when reminders were
  // refused, where a count of 0 stays as it is.
  if (currentShowCount != 0) AddToShowReminderCount();
}

void ClanModel::UpdateMyClanInfo(const Clan* fresh) {
  if (!fresh) {
    platform::LogWarning(kLog, "Tried to update myClan with a null clan, ignoring");
    return;
  }
  // Fresh data updates a membership but never creates one; joining goes through SetMyClan.
  if (!myClan) return;
  Clan& c = *myClan;
  bool changed = false;
  // Writes a field only when it differs and remembers that it did, so a refresh with identical
  // data raises no event and one with many differences raises a single ClanChangedDelegate.
  auto take = [&changed](auto& field, const auto& value) {
    if (field != value) {
      field = value;
      changed = true;
    }
  };
  // A zero icon, an empty text or a negative requirement counts as not supplied and leaves the
  // stored value. The fields taken without a condition are overwritten with whatever the fresh
  // clan holds, including zero or empty values.
  if (fresh->clanIconID != 0) take(c.clanIconID, fresh->clanIconID);
  if (!fresh->countryCode.empty()) take(c.countryCode, fresh->countryCode);
  if (!fresh->description.empty()) take(c.description, fresh->description);
  take(c.canNameChangeAt, fresh->canNameChangeAt);
  if (!fresh->name.empty() && fresh->name != c.name) {
    // Renaming goes through UpdateClanName so that ClanNameChangedDelegate fires too; it comes
    // before the general change event, while the later fields are still old.
    UpdateClanName(fresh->name);
    changed = true;
  }
  if (fresh->stageRequirement >= 0) take(c.stageRequirement, fresh->stageRequirement);
  if (fresh->raidLevelRequirement >= 0) take(c.raidLevelRequirement, fresh->raidLevelRequirement);
  take(c.isPrivateClan, fresh->isPrivateClan);
  take(c.AutoRaidEnabled, fresh->AutoRaidEnabled);
  take(c.autoKickDays, fresh->autoKickDays);
  take(c.rank, fresh->rank);
  take(c.highestRaidTier, fresh->highestRaidTier);
  take(c.highestRaidLevel, fresh->highestRaidLevel);
  take(c.raidTickets, fresh->raidTickets);
  take(c.raidTicketsPerWeek, fresh->raidTicketsPerWeek);
  take(c.passCode, fresh->passCode);
  take(c.raidEntriesAvailable, fresh->raidEntriesAvailable);
  take(c.raidEntriesCount, fresh->raidEntriesCount);
  take(c.raidEntriesPerWeek, fresh->raidEntriesPerWeek);
  take(c.raidEntriesResetTime, fresh->raidEntriesResetTime);
  take(c.GlobalRanking, fresh->GlobalRanking);
  take(c.leaderboardHighestTier, fresh->leaderboardHighestTier);
  take(c.leaderboardHighestLevel, fresh->leaderboardHighestLevel);
  take(c.Tags, fresh->Tags);
  if (changed) ClanChangedDelegate.Invoke(&*myClan);
}

void ClanModel::UpdateClanName(const std::string& newName) {
  if (!myClan || newName.empty() || newName == myClan->name) return;
  myClan->name = newName;
  ClanNameChangedDelegate.Invoke(newName);
}

void ClanModel::NumberOfClanMembersChanged(const Clan& clan) {
  HolidayClanLeaderboardNeedsUpdate = true;
  // Compares addresses, not clan codes: only the very object held in myClan raises the event,
  // while a copy of the same clan merely marks the holiday leaderboard for an update.
  if (myClan && &clan == &*myClan) CurrClanMemberNumberChanged.Invoke(clan.MemberCount());
}

void ClanModel::UpdateMyClanMemberRole(const std::string& playerCode, ClanRole newRole) {
  if (!myClan) return;
  const ClanMember* current = myClan->GetMember(playerCode);
  if (!current) return;
  // The table hands out read-only records, so the change is made on a copy and written back with
  // ModifyMember.
  ClanMember member = *current;
  // Roles are stored as the enum's name, which IsLeaderNow and IsMasterOrLeader compare as text;
  // renaming an enumerator would break those checks.
  member.clanRole = std::string(EnumName(newRole));
  myClan->ModifyMember(member);
  ClanChangedDelegate.Invoke(&*myClan);
}

void ClanModel::ClearClanFully(bool wasKicked) {
  // Membership, caches and chat are all cleared before the null events go out, so a listener that
  // queries the model already sees a player without a clan. The kicked notice comes last.
  ++generation_;
  myClan.reset();
  HolidayClanLeaderboardNeedsUpdate = true;
  showJoinReminder = true;
  clanMemberCacheInvalid = myClanInfoCacheInvalid = true;
  clanLeaderboardCacheInvalid = clanMasterTierLeaderboardCacheInvalid = true;
  ClanHooks::Get().markProfileCacheInvalid();
  lastMessageId = 0;
  cachedClanMessages.clear();
  cachedClanMessageIDs.clear();
  SetNumberOfNewMessages(0);
  // With no sync on record, the next back-off step jumps to the maximum interval.
  lastTimeClanChatMessagesSynced = DateTime::MinValue;
  secondsUntilNextClanChatMessagesSync = GetMinSecondsBetweenCheckingMessages();
  ClanChangedDelegate.Invoke(nullptr);
  ClanJoinedOrLeftDelegate.Invoke(nullptr);
  if (wasKicked) ShowKickedPanel();
}

void ClanModel::ShowKickedPanel() {
  shouldShowKickedPanel = false;
  if (PanelModel* panels = PanelModel::instance()) {
    panels->CreateConfirmationPanel("CLAN_KICKED_MESSAGE_TITLE", "CLAN_KICKED_MESSAGE",
                                    [this](PanelScript*) { ClanSearchRequestedDelegate.Invoke(); });
  }
}

void ClanModel::ShowGrandMasterPopups() {
  if (!showGrandmasterWarning) return;
  // Used up by the first call in a session even when no notice applies; Awake arms it again.
  showGrandmasterWarning = false;
  const bool leaderNow = IsLeaderNow();
  if (wasGrandmasterLastSession && !leaderNow) {
    PanelModel* panels = PanelModel::instance();
    if (!panels) return;
    const double away = (Now() - ClanHooks::Get().lastPlayerSyncTime()).TotalSeconds();
    // Days become seconds to match the time away. With 3 days the limit is 259200 seconds: 4 days
    // since the last sync gives the automatic demotion text, 2 days the plain one.
    const double demotionSeconds =
        ServerVarsModel::raidLeaderDaysOfInactivityUntilDemotion * 86400.0;
    panels->CreateAlertPanel(
        "DEMOTED", away > demotionSeconds ? "LEADER_DEMOTED_AUTO_DESC" : "LEADER_DEMOTED_DESC");
  } else if (!wasGrandmasterLastSession && leaderNow) {
    PromotedToLeaderDelegate.Invoke();
  }
}

void ClanModel::OnClanRoleChanged(ClanRole newRole) {
  // Only this promotion leaves a flag for a panel, and the flag is saved, so it survives a
  // restart. Roles below these two raise no event here.
  if (newRole == ClanRole::CoLeaderAdmin) shouldShowCoLeaderAdminPromotedPanel = true;
  if (newRole == ClanRole::CoLeaderAdmin || newRole == ClanRole::Leader) {
    ClanRoleChangedDelegate.Invoke();
  }
}

bool ClanModel::IsLeaderNow() const {
  const ClanMember* me = player();
  return me && me->clanRole == "Leader";
}

// ---- persistence ----

void ClanModel::SaveToSaveDict(SaveDict<ISavableGlobal>& w) {
  // Without a clan the key is left out, which LoadFromSaveDict reads as no membership.
  if (myClan) w["clan"] = myClan->ToJson();
  platform::Json messages = platform::Json::array();
  for (const ClanMessage& m : cachedClanMessages) messages.push_back(m);
  w["clanMessages"] = std::move(messages);
  w.Set("lastMessageId", lastMessageId);
  w.Set("numberOfNewMessages", numberOfNewMessages_);
  w.Set("lastViewMessageBoard", lastViewMessageBoard);
  w.Set("shouldShowKickedPanel", shouldShowKickedPanel);
  w.Set("hasSeenCoLeaderAdminPromotedPanel", hasSeenCoLeaderAdminPromotedPanel);
  w.Set("hasSeenRaidWelcomePanel", hasSeenRaidWelcomePanel);
  w.Set("shouldShowCoLeaderAdminPromotedPanel", shouldShowCoLeaderAdminPromotedPanel);
  // Stores the present status rather than the field of that name, so that the next load finds it
  // as the last session's value.
  w.Set("wasGrandmasterLastSession", IsLeaderNow());
  w.Set("monsterClan", monsterClan);
  w.Set("monsterInSequence", monsterInSequence);
  w.Set("lastSeenRaidID", lastSeenRaidID);
  w.Set("monsterHealth", monsterHealth);
  w.Set("monsterArmor", monsterArmor);
  w.Set("showJoinReminder", showJoinReminder);
  w.Set("dontShowReminderAgain", dontShowReminderAgain);
  w.Set("currentShowCount", currentShowCount);
  w.Set("remindTime", remindTime);
}

void ClanModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& r) {
  // Loading replaces the membership, so a fetch begun before it must not overwrite the loaded
  // clan.
  ++generation_;
  const platform::Json& dict = r.AsJson();
  myClan.reset();
  if (auto it = dict.find("clan"); it != dict.end() && it->is_object()) {
    myClan = Clan::FromJson(*it);
  }
  lastMessageId = r.GetValueOrDefault<std::int64_t>("lastMessageId", 0);
  lastViewMessageBoard = r.GetValueOrDefault<DateTime>("lastViewMessageBoard", DateTime::MinValue);
  // A negative saved count becomes 0. The setter raises its event if the loaded count differs from
  // the current one.
  SetNumberOfNewMessages(std::max(0, r.GetValueOrDefault<int>("numberOfNewMessages", 0)));
  cachedClanMessages.clear();
  cachedClanMessageIDs.clear();
  if (auto it = dict.find("clanMessages"); it != dict.end() && it->is_array()) {
    for (const platform::Json& entry : *it) {
      ClanMessage m = entry.get<ClanMessage>();
      // The id set filters duplicates: the first message with an id is kept, later ones are
      // skipped, and the set and the list stay in step.
      if (cachedClanMessageIDs.insert(m.id).second) cachedClanMessages.push_back(std::move(m));
    }
  }
  shouldShowKickedPanel = r.GetValueOrDefault<bool>("shouldShowKickedPanel", false);
  hasSeenCoLeaderAdminPromotedPanel =
      r.GetValueOrDefault<bool>("hasSeenCoLeaderAdminPromotedPanel", false);
  hasSeenRaidWelcomePanel = r.GetValueOrDefault<bool>("hasSeenRaidWelcomePanel", false);
  shouldShowCoLeaderAdminPromotedPanel =
      r.GetValueOrDefault<bool>("shouldShowCoLeaderAdminPromotedPanel", false);
  wasGrandmasterLastSession = r.GetValueOrDefault<bool>("wasGrandmasterLastSession", false);
  lastTimeClanChatMessagesSynced = DateTime::MinValue;
  // Minus one marks a raid lord state that was never recorded, for health and armor as well as for
  // the sequence and raid id.
  monsterHealth = r.GetValueOrDefault<double>("monsterHealth", -1);
  monsterArmor = r.GetValueOrDefault<double>("monsterArmor", -1);
  monsterInSequence = r.GetValueOrDefault<int>("monsterInSequence", -1);
  lastSeenRaidID = r.GetValueOrDefault<int>("lastSeenRaidID", -1);
  monsterClan = r.GetValueOrDefault<std::string>("monsterClan", "");
  showJoinReminder = r.GetValueOrDefault<bool>("showJoinReminder", false);
  dontShowReminderAgain = r.GetValueOrDefault<bool>("dontShowReminderAgain", false);
  remindTime = r.GetValueOrDefault<DateTime>("remindTime", DateTime::MinValue);
  currentShowCount = r.GetValueOrDefault<int>("currentShowCount", 0);
}

void ClanModel::SaveToServer(platform::Json& dict) {
  dict["hasSeenRaidWelcomePanel"] = hasSeenRaidWelcomePanel;
  dict["wasGrandmasterLastSession"] = IsLeaderNow();
}

void ClanModel::SyncToServer(const platform::Json& dict) {
  LoadFromServer(dict);
  // The clan fetch may still be pending here. That does no harm, since each tick reads the reset
  // time anew and picks up the clan once it arrives.
  StartRaidEntryResetCheck();
}

DateTime ClanModel::RaidEntriesResetTime() const {
  return myClan ? myClan->raidEntriesResetTime : Clan::DefaultRaidEntryCountResetTime();
}

void ClanModel::StartRaidEntryResetCheck() {
  // Cancelled first so that repeated syncs leave one running timer instead of stacking several.
  CancelInvoke("UpdateRaidEntryResetTimer");
  InvokeRepeating("UpdateRaidEntryResetTimer", 0, 1, [this] { UpdateRaidEntryResetTimer(); });
}

void ClanModel::UpdateRaidEntryResetTimer() {
  if (Now() < RaidEntriesResetTime()) return;
  // Stopped before the request goes out; otherwise every second spent waiting for the answer would
  // send another one.
  CancelInvoke("UpdateRaidEntryResetTimer");
  // The answer can arrive after the model is gone, so the callback holds a handle and tests it
  // instead of capturing this.
  platform::Handle<ClanModel> self(this);
  ClanHooks::Get().refreshRaid([self](bool) {
    ClanModel* model = self.Get();
    if (model && Now() < model->RaidEntriesResetTime()) model->StartRaidEntryResetCheck();
  });
}

void ClanModel::LoadFromServer(const platform::Json& dict) {
  if (!dict.is_object()) return;
  // A key missing from the record keeps the current value rather than resetting it.
  hasSeenRaidWelcomePanel =
      ZVTool::GetValueOrDefault<bool>("hasSeenRaidWelcomePanel", dict, hasSeenRaidWelcomePanel);
  wasGrandmasterLastSession =
      ZVTool::GetValueOrDefault<bool>("wasGrandmasterLastSession", dict, wasGrandmasterLastSession);
  auto it = dict.find("clan_code");
  // A missing or non-text code says nothing about membership, so the clan stays. Only a present
  // but empty code means the player is in no clan.
  if (it == dict.end() || !it->is_string()) return;
  const std::string code = it->get<std::string>();
  if (code.empty()) {
    if (myClan) {
      ClearClanFully(false);
      // The notice is not opened during the sync; the flag, which is also saved, keeps it pending.
      shouldShowKickedPanel = true;
    }
    return;
  }
  // The same code means the membership is unchanged, so no fetch is made and the member table
  // stays.
  if (myClan && myClan->clanCode == code) return;
  ClanController* controller = ClanController::instance();
  if (!controller) return;
  // The value is captured at request time. If it is 4 now and the player leaves meanwhile, it
  // becomes 5 and the reply carrying 4 is ignored.
  const int generation = generation_;
  controller->ClanFind(code, [this, generation](std::optional<Clan> clan) {
    // A membership change made meanwhile is newer than this fetch.
    if (generation != generation_) return;
    // A code that finds no clan clears the membership without raising the kicked flag.
    if (!clan) {
      ClearClanFully(false);
      return;
    }
    // The clan has to be in place before its members are requested.
    SetMyClan(std::move(clan));
    if (ClanController* c = ClanController::instance()) c->ClanGetMyMembers({}, true);
  });
}

void ClanModel::UpdateOldMonsterState(const std::string& clan, int inSequence, int raidID, double health,
                                      double armor) {
  // These five values form one snapshot of the raid lord and are replaced together, so health and
  // armor always belong to the stored clan, raid and sequence.
  monsterClan = clan;
  monsterInSequence = inSequence;
  lastSeenRaidID = raidID;
  monsterHealth = health;
  monsterArmor = armor;
}
