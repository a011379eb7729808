/*
 * Holds the current main and endgame milestones and counts game events towards their objectives.
 * The handlers set up in RegisterEventHandlers turn the delegates of other models into AddProgress
 * or SetProgress, and both end in Change, which updates the two milestones and announces a
 * completion when it is crossed. A milestone read from the server or a save goes through
 * SetCurrentMilestone, which carries over device counts and dismissals before it tells listeners.
 * Dismissals therefore have to be parsed before the milestone is set. The advanced start reaches
 * BonusModel through RefreshAdvancedStartBonus.
 */
#include "achievements/MilestoneModel.h"

#include <algorithm>

#include "achievements/MilestoneShopHooks.h"
#include "artifacts/ArtifactModel.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/StageLogicController.h"
#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/SwordMasterIds.h"
#include "data/LocalizationModel.h"
#include "equipment/EquipmentController.h"
#include "equipment/EquipmentModel.h"
#include "fairies/FairyController.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ServerSaveParticipants.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "heroes/HelperModel.h"
#include "pets/PetModel.h"
#include "platform/core/Log.h"
#include "player/SkillIds.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "prestige/PrestigeHooks.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "rewards/RewardModel.h"
#include "server/ServerResponse.h"
#include "server/api/AchievementsAPI.h"
#include "skills/active/ActiveSkillModel.h"
#include "skills/perks/PerkModel.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"

// After every model whose events feed the objectives.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("BonusModel", "PlayerModel", "PlayerController",
                                          "ActiveSkillModel", "ArtifactModel",
                                          "EquipmentController", "FairyController", "PetModel",
                                          "PerkModel", "StageLogicController", "HelperModel",
                                          "PrestigeModel"),
                        MilestoneModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, MilestoneModel);
SKYREND_SERVER_SAVE_PARTICIPANT(MilestoneModel);

namespace {

constexpr const char* kLog = "milestones";

const platform::Json& Empty() {
  // Static, because Member and others return or bind a reference to it that has to outlive the
  // call.
  static const platform::Json empty = platform::Json::object();
  return empty;
}

// A missing key reads as an empty object, so lookups can be chained without checks. The list
// readers see that it is no array and return an empty list.
const platform::Json& Member(const platform::Json& dict, const char* key) {
  if (dict.is_object() && dict.contains(key)) return dict[key];
  return Empty();
}

// Fills {0}, {1} and so on by position, at every place a mark occurs: "Milestone {0}" with "3"
// becomes "Milestone 3".
std::string Text(const std::string& format, std::initializer_list<std::string> args) {
  std::string out = format;
  int i = 0;
  for (const std::string& arg : args) {
    const std::string mark = "{" + std::to_string(i++) + "}";
    for (size_t at; (at = out.find(mark)) != std::string::npos;) out.replace(at, mark.size(), arg);
  }
  return out;
}

std::vector<MilestoneCompletedInfo> ReadCompletedList(const platform::Json& list) {
  return MilestoneModel::ParseCompletedMilestones(list);
}

// Uses the keys that ParseCompletedMilestones reads, so the list survives a save and a load.
platform::Json CompletedListJson(const std::vector<MilestoneCompletedInfo>& list) {
  platform::Json out = platform::Json::array();
  for (const MilestoneCompletedInfo& entry : list) {
    out.push_back({{"index", entry.Index}, {"infodocs", entry.InfoDoc}});
  }
  return out;
}

int SeasonId() {
  return PrestigeHooks::Get().activeSeasonID();
}

}  // namespace

MilestoneModel::MilestoneModel() = default;
MilestoneModel::~MilestoneModel() = default;

void MilestoneModel::Awake() {
  RegisterEventHandlers();
  FillHooks();
}

// The event handlers capture this, so their connections are dropped when the model goes.
void MilestoneModel::OnDestroy() {
  connections_.clear();
  fills_.clear();
}

void MilestoneModel::Update() {
  // Counts down to 0 and stops there; max keeps a long frame from taking it below.
  if (RetryCooldownTimer > 0)
    RetryCooldownTimer = std::max(0.0f, RetryCooldownTimer - ZVTime::deltaTime());
}

// The fills look the instance up on each call instead of capturing this, and answer 0 or false
// when there is none.
void MilestoneModel::FillHooks() {
  auto self = [] { return MilestoneModel::instance(); };
  fills_.push_back(FillSlot(&PlayerScreensHooks::milestoneNotifications, [self] {
    MilestoneModel* m = self();
    return m ? m->GetNotificationCount() : 0;
  }));
  fills_.push_back(FillSlot(&PrestigeScreenHooks::isMilestoneCollectable, [self] {
    MilestoneModel* m = self();
    return m && (m->IsMilestoneCollectable() || m->IsEndgameMilestoneCollectable());
  }));
}

// ---- state ----

bool MilestoneModel::HasUnlockedFeature() {
  // No PrestigeModel counts as locked. In this model the lock holds back only the completion toast
  // and MilestoneCompletedDelegate in Change; objectives are counted before the first prestige
  // too.
  const PrestigeModel* prestige = PrestigeModel::instance();
  return prestige && prestige->HasPrestigedBefore();
}

bool MilestoneModel::IsMilestoneCollectable() const {
  return current_ && current_->IsCompleted() && !current_->IsCollected;
}

// True only while the milestone held is itself complete and already collected, so it never holds
// together with IsMilestoneCollectable. With no milestone both are false.
bool MilestoneModel::DidCompleteAllMilestones() const {
  return current_ && current_->IsCompleted() && current_->IsCollected;
}

bool MilestoneModel::EndgameMilestoneCompleted() const {
  return endgame_ && !endgame_->IsCollected && endgame_->IsCompleted();
}

bool MilestoneModel::DidCompleteAllEndgameMilestones() const {
  return endgame_ && endgame_->IsCompleted() && endgame_->IsCollected;
}

// Adds the season to the test: with the id -1 there is no active season, and a finished endgame
// milestone is not offered for collection.
bool MilestoneModel::IsEndgameMilestoneCollectable() const {
  return SeasonId() != -1 && EndgameMilestoneCompleted();
}

// ---- reading ----

namespace {

// One raw row of either dictionary, so that objectives and requirements share the same reading and
// checks before each builds its own list.
struct MilestoneEntry {
  MilestoneObjectiveType type;
  int accomplished;
  int total;
  bool dismissed;
};

// The entries of a milestone's objective or requirement dictionary. One without a known type, or
// whose total is under the minimum, spoils the milestone: the list comes back empty (logged).
std::vector<MilestoneEntry> ReadMilestoneEntries(const platform::Json& dict, int milestoneIndex,
                                                 int minTotalProgress, const char* kind,
                                                 bool logUnknownType) {
  std::vector<MilestoneEntry> list;
  // Anything but an object gives an empty list without a log; whether that is an error is left to
  // the caller.
  if (!dict.is_object()) return list;
  for (const auto& [key, raw] : dict.items()) {
    MilestoneObjectiveType type = MilestoneObjectiveType::None;
    if (!ParseExactEnum(key, type)) {
      // Only objectives name the unknown type in the log. A requirement with such a type is still
      // rejected just below, with the "missing Type" message.
      if (logUnknownType) platform::LogError(kLog, "Unknown MilestoneObjectiveType: " + key);
      type = MilestoneObjectiveType::None;
    }
    // An entry that is not an object reads as all defaults. Its total of 0 then fails the minimum
    // of 1 for objectives but passes the minimum of 0 for requirements.
    const platform::Json& value = raw.is_object() ? raw : Empty();
    const int accomplished = ZVTool::GetValueOrDefault<int>("accomplished", value, 0);
    const int total = ZVTool::GetValueOrDefault<int>("completion_requirement", value, 0);
    const bool dismissed = ZVTool::GetValueOrDefault<bool>("was_dismissed", value, false);
    if (type == MilestoneObjectiveType::None) {
      platform::LogError(
          kLog, Text("Milestone {0} is missing {1} Type.", {std::to_string(milestoneIndex), kind}));
      // Drops the good entries read so far as well: a milestone with one objective missing would
      // be easier to complete than the server meant it to be.
      list.clear();
      return list;
    }
    if (total < minTotalProgress) {
      platform::LogError(
          kLog, Text("Objective of type {0} from milestone {1} has a total progress amountChanged "
                     "({2}) of less than {3}.",
                     {key, std::to_string(milestoneIndex), std::to_string(total),
                      std::to_string(minTotalProgress)}));
      list.clear();
      return list;
    }
    list.push_back({type, accomplished, total, dismissed});
  }
  return list;
}

}  // namespace

// An empty result means that there was nothing to read or that one entry was bad;
// ParseMilestoneInfoFromDict rejects the milestone in either case.
std::vector<MilestoneObjective> MilestoneModel::ParseObjectivesListFromDict(
    const platform::Json& dict, int milestoneIndex, int minTotalProgress, bool isEndgame) {
  std::vector<MilestoneObjective> list;
  for (const MilestoneEntry& e :
       ReadMilestoneEntries(dict, milestoneIndex, minTotalProgress, "Objective", true)) {
    list.emplace_back(e.type, e.accomplished, e.total, e.dismissed, isEndgame);
  }
  return list;
}

std::vector<MilestoneObjective> MilestoneModel::ParseDisplayRequirementsFromDict(
    const platform::Json& dict, int milestoneIndex, int minTotalProgress,
    const std::vector<MilestoneObjective>* objectives, bool isEndgame) {
  std::vector<MilestoneObjective> list;
  for (const MilestoneEntry& e :
       ReadMilestoneEntries(dict, milestoneIndex, minTotalProgress, "Requirement", false)) {
    // A requirement shows the progress of the objective of its type.
    int current = 0;
    // The "accomplished" of the requirement's own entry is not used. With the objective at 8 of 10
    // and a requirement total of 5, the requirement is built with 8 and clamps to 5 of 5. Without
    // an objective of that type it starts from 0.
    if (objectives) {
      for (const MilestoneObjective& o : *objectives) {
        if (o.Type() == e.type) {
          current = o.CurrentProgress();
          break;
        }
      }
    }
    list.emplace_back(e.type, current, e.total, e.dismissed, isEndgame);
  }
  return list;
}

// Returns null when the dictionary, the index or valid objectives are missing. Bad display
// requirements do not reject the milestone; it just gets none.
std::unique_ptr<MilestoneInfo> MilestoneModel::ParseMilestoneInfoFromDict(
    const platform::Json* dict, bool isEndgame) {
  if (!dict || !dict->is_object()) return nullptr;
  // Tests for the key itself, since the default of -1 read below could not be told from a stored
  // -1.
  if (!dict->contains("milestone_index")) {
    platform::LogError(kLog, "The Milestone Index is missing for a Milestone.");
    return nullptr;
  }
  const int index = ZVTool::GetValueOrDefault<int>("milestone_index", *dict, -1);
  std::vector<MilestoneObjective> objectives =
      ParseObjectivesListFromDict(Member(*dict, "objectives"), index, 1, isEndgame);
  if (objectives.empty()) {
    platform::LogError(
        kLog, Text("Milestone {0} does not have any valid objectives.", {std::to_string(index)}));
    return nullptr;
  }
  // Has to run before the objectives are moved into the milestone, because the requirements copy
  // their progress from that list.
  std::vector<MilestoneObjective> display = ParseDisplayRequirementsFromDict(
      Member(*dict, "display_requirements"), index, 0, &objectives, isEndgame);
  const std::string reward = ZVTool::GetValueOrDefault<std::string>("reward_string", *dict, "");
  return std::make_unique<MilestoneInfo>(
      index, ZVTool::GetValueOrDefault<int>("advanced_start", *dict, 0), std::move(objectives),
      std::move(display), RewardClass(reward),
      ZVTool::GetValueOrDefault<bool>("collected", *dict, false),
      ZVTool::GetValueOrDefault<std::string>("bundle_id", *dict, ""),
      ZVTool::GetValueOrDefault<std::string>("infodocs_name", *dict, "MilestoneInfo"), isEndgame);
}

// Entries without an index or with an empty infodocs are skipped one by one; unlike an objective
// list, one bad entry does not spoil the rest.
std::vector<MilestoneCompletedInfo> MilestoneModel::ParseCompletedMilestones(
    const platform::Json& list) {
  std::vector<MilestoneCompletedInfo> out;
  if (!list.is_array()) return out;
  for (const platform::Json& entry : list) {
    if (!entry.is_object()) continue;
    const int index = ZVTool::GetValueOrDefault<int>("index", entry, -1);
    const std::string doc = ZVTool::GetValueOrDefault<std::string>("infodocs", entry, "");
    if (index == -1 || doc.empty()) continue;
    out.push_back({index, doc});
  }
  return out;
}

// Takes a full server answer. A main milestone that is missing or unreadable becomes null and
// replaces the one held, and a missing index list becomes empty, but a missing advanced start
// keeps its old value.
void MilestoneModel::ParseMilestonesData(const platform::Json& data) {
  const platform::Json& main = Member(data, "main_game_milestones");
  std::unique_ptr<MilestoneInfo> milestone =
      ParseMilestoneInfoFromDict(&Member(main, "current_milestone"), false);
  CompletedMilestones = ReadCompletedList(Member(main, "milestone_indexes"));
  AdvancedStart = ZVTool::GetValueOrDefault<int>("last_collected_milestone_advanced_start", main,
                                                 AdvancedStart);
  std::unique_ptr<MilestoneInfo> endgame;
  // Without seasonal data the endgame pointer stays null, so the endgame milestone held is
  // dropped, while its completed list and advanced start are left as they were.
  if (data.is_object() && data.contains("seasonal_milestones")) {
    const platform::Json& seasonal = data["seasonal_milestones"];
    endgame = ParseMilestoneInfoFromDict(&Member(seasonal, "current_milestone"), true);
    EndgameCompletedMilestones = ReadCompletedList(Member(seasonal, "milestone_indexes"));
    EndgameAdvancedStart = ZVTool::GetValueOrDefault<int>("last_collected_milestone_advanced_start",
                                                          seasonal, EndgameAdvancedStart);
  }
  SetCurrentMilestone(std::move(milestone), std::move(endgame));
  // Runs last, because it needs both advanced starts from this answer.
  RefreshAdvancedStartBonus();
}

void MilestoneModel::SetCurrentMilestone(std::unique_ptr<MilestoneInfo> main,
                                         std::unique_ptr<MilestoneInfo> endgame) {
  // The old milestones are kept alive until the end of the call, since their counts are copied
  // into the new ones.
  std::unique_ptr<MilestoneInfo> oldMain = std::move(current_);
  std::unique_ptr<MilestoneInfo> oldEndgame = std::move(endgame_);
  current_ = std::move(main);
  endgame_ = std::move(endgame);
  UpdateCurrentMilestoneWithLocallyTrackedInfo(current_.get(), oldMain.get());
  UpdateCurrentMilestoneWithLocallyTrackedInfo(endgame_.get(), oldEndgame.get());
  UpdateDismissedObjectives();
  // Listeners are told last, so they see the carried-over counts and the dismissed flags.
  MilestoneSetDelegate.Invoke();
}

// Keeps counts made on the device when the same milestone is read again. If the server says 3 of
// 10 and the device had 7, the result is 7. A different index means a new milestone, which starts
// with its own numbers.
void MilestoneModel::UpdateCurrentMilestoneWithLocallyTrackedInfo(MilestoneInfo* fresh,
                                                                  const MilestoneInfo* old) {
  if (!fresh || !old || fresh->Index() != old->Index()) return;
  for (MilestoneObjective& objective : fresh->Objectives()) {
    if (!LocallyTrackedObjectives.count(objective.Type())) continue;
    for (const MilestoneObjective& before : old->Objectives()) {
      if (before.Type() == objective.Type()) {
        objective.SetProgress(before.CurrentProgress());
        // If no requirement has this type, the write goes to the placeholder, whose total of 0
        // keeps it at 0.
        fresh->GetDisplayRequirement(objective.Type()).SetProgress(before.CurrentProgress());
        break;
      }
    }
  }
}

// More than a getter: it also moves lastSavedMilestoneIndex to the current milestone, so that the
// names are stored with the index they belong to. Without a milestone it returns the previous
// index and an empty list.
platform::Json MilestoneModel::GetDismissedObjectivesDict() {
  platform::Json names = platform::Json::array();
  if (current_) {
    for (const MilestoneObjective& o : current_->Objectives()) {
      if (o.WasDismissed) names.push_back(std::string(EnumName(o.Type())));
    }
    lastSavedMilestoneIndex = current_->Index();
  }
  return {{"last_milestone_index", lastSavedMilestoneIndex},
          {"current_dismissed_objective_types", names}};
}

void MilestoneModel::ParseDismissedObjectivesDict(const platform::Json& dict) {
  // A missing index becomes -1, which matches no ordinary milestone, so no dismissal is applied.
  lastSavedMilestoneIndex = ZVTool::GetValueOrDefault<int>("last_milestone_index", dict, -1);
  LastSavedDismissedNotifications.clear();
  const platform::Json& list = Member(dict, "current_dismissed_objective_types");
  if (!list.is_array()) return;
  for (const platform::Json& entry : list) {
    MilestoneObjectiveType type = MilestoneObjectiveType::None;
    // Names that cannot be read as a type are skipped and the others kept.
    if (!entry.is_string() || !ParseExactEnum(entry.get<std::string>(), type) ||
        type == MilestoneObjectiveType::None) {
      continue;
    }
    LastSavedDismissedNotifications.push_back(type);
  }
}

// The index guards the flags: dismissals saved for milestone 4 are not put on milestone 5, even if
// both have objectives of the same type.
void MilestoneModel::UpdateDismissedObjectives() {
  if (!current_ || current_->Index() != lastSavedMilestoneIndex) return;
  for (MilestoneObjectiveType type : LastSavedDismissedNotifications) {
    current_->SetWasDismissed(type, true);
  }
}

// Picks the milestone with the nearer stage: with main at 500 and endgame at 300 it is the endgame
// one. A tie goes to the main series. One without a ReachStageX objective gets the placeholder's
// total and so counts as stage 0.
MilestoneInfo* MilestoneModel::GetNextMilestone() {
  if (!endgame_) return current_.get();
  if (!current_) return endgame_.get();
  const int mainTarget =
      current_->GetObjective(MilestoneObjectiveType::ReachStageX).TotalProgress();
  const int endgameTarget =
      endgame_->GetObjective(MilestoneObjectiveType::ReachStageX).TotalProgress();
  return mainTarget > endgameTarget ? endgame_.get() : current_.get();
}

// The endgame test comes first, so an endgame milestone ignores its infodoc: index 12 gives
// MILESTONE_NAME_ENDGAME_12.
std::string MilestoneModel::InfoDocToLocKey(int index, const std::string& infodoc, bool isEndgame) {
  if (isEndgame) return "MILESTONE_NAME_ENDGAME_" + std::to_string(index);
  if (infodoc == "MilestoneInfo_MoreMilestones") {
    return "MILESTONE_NAME_MOREMILESTONES_" + std::to_string(index);
  }
  return "MILESTONE_NAME_" + std::to_string(index);
}

// Clears the seasonal half only; the main series stays. Afterwards Change and GetNextMilestone go
// on with the main milestone alone.
void MilestoneModel::InvalidateEndgameData() {
  EndgameAdvancedStart = 0;
  endgame_.reset();
  EndgameCompletedMilestones.clear();
}

void MilestoneModel::RefreshAdvancedStartBonus() {
  int value = AdvancedStart;
  // The seasonal start counts only during a season, and the higher of the two wins: 120 and 200
  // give 200 in season and 120 outside it.
  if (GameFacts::Get().isPlayerSeasonActive())
    value = std::max(AdvancedStart, EndgameAdvancedStart);
  if (BonusModel* bonuses = BonusModel::instance()) {
    // Passes the whole value under a fixed source id, not the difference from the last one.
    bonuses->ModifyBonus(BonusType::AdvancedStart, ZVDouble(value), advancedStartBonusID, true);
  }
}

// ---- the server ----

void MilestoneModel::GetCurrentMilestoneFromServer(std::function<void(bool)> callback) {
  ServerAPI::GetCurrentMilestone(
      [this, callback = std::move(callback)](const ServerResponse& response) {
        if (response.IsSuccess) {
          // Parsed before the callback runs, so the caller already sees the new milestone. On
          // failure the state held stays and only the log tells why.
          ParseMilestonesData(response.GetData());
        } else {
          platform::LogError(kLog, response.ErrorMessage);
        }
        if (callback) callback(response.IsSuccess);
      },
      this);
}

// Does not test whether the milestone is complete; the server decides, and its refusal comes back
// through HandleCollectReply. The reply is handled in full before the callback gets the result.
void MilestoneModel::CollectMilestone(std::function<void(bool)> callback, int playerEndgameSeason) {
  if (!current_) {
    // Nothing to send; the caller's block is released at once rather than by its time-out.
    if (callback) callback(false);
    return;
  }
  ServerAPI::CollectMilestone(
      [this, callback = std::move(callback)](const ServerResponse& response) {
        HandleCollectReply(response);
        if (callback) callback(response.IsSuccess);
      },
      playerEndgameSeason, this);
}

void MilestoneModel::HandleCollectReply(const ServerResponse& response) {
  if (response.IsSuccess) {
    // Goes out before the rewards are given and the milestone is replaced, so listeners can still
    // read the one being collected.
    MilestonePreCollectionDelegate.Invoke();
    RewardModel::ProcessRewards(response, "Milestone", "Milestone", "", "rewards", true, {});
    // Has to come before ParseMilestonesData, which replaces current_ and with it the BundleID of
    // the milestone just collected.
    if (current_ && !current_->BundleID.empty()) MilestoneShopHooks::Get().checkForNewBundles();
    ++collectedCount;
    // The same answer carries the next milestone, so no second request is needed.
    ParseMilestonesData(response.GetData());
    return;
  }
  PanelModel* panels = PanelModel::instance();
  // A 406 means that device and server disagree. Besides the sync, the server's version of the
  // main milestone is taken over from the error's extra data.
  if (response.ErrorCode == "406") {
    if (panels) panels->CreateAlertPanel("OOPS", "MILESTONE_COLLECT_OUT_OF_SYNC");
    // The server judges the objectives the device counts from the last sync: the counters go to
    // it now, so the player's next press pays.
    PrestigeHooks::Get().syncPlayer();
    std::unique_ptr<MilestoneInfo> main =
        ParseMilestoneInfoFromDict(&Member(response.ErrorExtra, "current_milestone"), false);
    // SetCurrentMilestone replaces both milestones, so the endgame one is lifted out and handed
    // straight back; passing null would drop it.
    std::unique_ptr<MilestoneInfo> endgame = std::move(endgame_);
    SetCurrentMilestone(std::move(main), std::move(endgame));
    // A refusal's body seldom carries the list: without it the list held stays.
    if (response.GetData().contains("milestone_indexes")) {
      CompletedMilestones = ReadCompletedList(response.GetData()["milestone_indexes"]);
    }
  } else if (response.ErrorCode == "404") {
    ClearCurrentMilestone();
  } else if (panels) {
    // The alert tells a lost connection from any other error; the milestone held is kept in both
    // cases, so the player can try again.
    panels->CreateAlertPanel(
        "OOPS", response.CouldNotConnectToServer() ? "INTERNET_REQUIRED" : "ERROR_GENERIC");
  }
}

// ---- counting ----

void MilestoneModel::AddProgress(MilestoneObjectiveType type, int amount) {
  Change(type, amount, true);
}

void MilestoneModel::SetProgress(MilestoneObjectiveType type, int amount) {
  Change(type, amount, false);
}

// The one place where progress changes. The main milestone gates it: without one, nothing is
// counted and no delegate is invoked.
void MilestoneModel::Change(MilestoneObjectiveType type, int amount, bool add) {
  if (!current_) return;
  // Both states are taken before the change, so a completion is announced only when it is crossed.
  // At 9 of 10, adding 1 announces it; adding 1 more stays at 10 and is silent.
  const bool mainWasComplete = current_->IsCompleted();
  // A missing endgame milestone counts as incomplete here; the pointer is tested again before the
  // completion is announced.
  const bool endgameWasIncomplete = !endgame_ || !endgame_->IsCompleted();
  // Both milestones get the same amount, each clamping to its own totals, so one event can advance
  // the two series together.
  for (MilestoneInfo* m : {current_.get(), endgame_.get()}) {
    if (!m) continue;
    if (add) {
      m->AddProgress(type, amount);
    } else {
      m->SetProgress(type, amount);
    }
  }
  if (add) {
    MilestoneProgressAddedDelegate.Invoke(type);
  } else {
    MilestoneProgressSetDelegate.Invoke(type);
  }
  // current_ is tested again because a listener of the progress delegates above could have
  // replaced it.
  if (current_ && !mainWasComplete && current_->IsCompleted() && HasUnlockedFeature()) {
    if (NotificationModel* toasts = NotificationModel::instance()) {
      toasts->ShowNotification(
          LocalizationModel::GetLocalizedString("MILESTONE_COMPLETED_NOTIFICATION"), 5);
    }
    MilestoneCompletedDelegate.Invoke();
  }
  // Unlike the main series, this announcement shows no toast and does not depend on
  // HasUnlockedFeature.
  if (endgameWasIncomplete && endgame_ && endgame_->IsCompleted()) {
    EndgameMilestoneCompletedDelegate.Invoke();
  }
}

void MilestoneModel::RegisterEventHandlers() {
  using T = MilestoneObjectiveType;
  // Each source is tested for null, so a model that is absent in the scene leaves only its own
  // objectives uncounted.
  if (PetModel* pets = PetModel::instance()) {
    connections_.push_back(pets->PetLevelChangedDelegate.Connect([this](PetID, int levels) {
      // The amount is the number of levels gained, so a pet that rises by 3 adds 3. Losses are
      // ignored, because the objective counts what was collected.
      if (levels > 0) AddProgress(T::CollectXEggs, levels);
    }));
  }
  if (EquipmentModel* equipment = EquipmentModel::instance()) {
    connections_.push_back(
        equipment->UpdatedBackpack.Connect([this](EquipmentAction action, EquipmentInfo*) {
          if (action == EquipmentAction::Add) AddProgress(T::CollectXEquipment, 1);
        }));
  }
  if (EquipmentController* equipment = EquipmentController::instance()) {
    connections_.push_back(equipment->EquipmentAutoSalvagedDelegate.Connect([this](int count) {
      // Pieces salvaged automatically count as collected too, a whole batch at a time.
      if (count > 0) AddProgress(T::CollectXEquipment, count);
    }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    PlayerCurrencies& currencies = player->currencies();
    connections_.push_back(currencies.ShardChangedDelegate.Connect([this](int, int amount) {
      if (amount > 0) AddProgress(T::CollectXCraftingShards, amount);
    }));
    connections_.push_back(
        currencies.SkillPointChangedDelegate.Connect([this](int, int amount, bool fromReset) {
          // Points handed back by a reset were counted when first earned; counting them again
          // would let resets complete the objective.
          if (amount > 0 && !fromReset) AddProgress(T::CollectXSkillPoints, amount);
        }));
    connections_.push_back(
        currencies.WildcardCurrencyChangedDelegate.Connect([this](int, int amount) {
          if (amount > 0) AddProgress(T::CollectXWildcards, amount);
        }));
  }
  if (HelperModel* heroes = HelperModel::instance()) {
    connections_.push_back(heroes->HelperWeaponLevelChangedDelegate.Connect(
        [this](HelperID, int amount, bool fromServer) {
          // Weapon changes that come from the server are left out, so only gains made in play
          // advance the objective.
          if (amount > 0 && !fromServer) AddProgress(T::CollectXHeroWeapons, amount);
        }));
  }
  if (PerkModel* perks = PerkModel::instance()) {
    connections_.push_back(perks->PerkUsedDelegate.Connect([this](PerkID perk) {
      // Each listed perk has an objective type of its own; any other perk counts for nothing.
      switch (perk) {
        case PerkID::MakeItRain: AddProgress(T::UsePerk_MakeItRain, 1); break;
        case PerkID::ManaPotion: AddProgress(T::UsePerk_ManaPotion, 1); break;
        case PerkID::Doom: AddProgress(T::UsePerk_Doom, 1); break;
        case PerkID::ClanMakeItRain: AddProgress(T::UsePerk_ClanMakeItRain, 1); break;
        case PerkID::PowerOfSwipe: AddProgress(T::UsePerk_PowerOfSwipe, 1); break;
        case PerkID::DoubleDamage: AddProgress(T::UsePerk_DoubleDamage, 1); break;
        default: break;
      }
    }));
  }
  if (StageLogicController* stages = StageLogicController::instance()) {
    connections_.push_back(stages->MaxStageChangedDelegate.Connect(
        [this](int maxStage) { SetProgress(T::ReachStageX, maxStage); }));
    connections_.push_back(stages->MonsterDeathDelegate.Connect([this](const MonsterInfo* monster) {
      if (!monster) return;
      // A boss counts only as a boss: a kill advances one of the two objectives, never both.
      AddProgress(monster->monsterClass == MonsterClass::Boss ? T::KillXBosses : T::KillXGoraks, 1);
    }));
  }
  if (PlayerController* player = PlayerController::instance()) {
    connections_.push_back(player->PlayerTapDelegate.Connect(
        [this](platform::Vector3) { AddProgress(T::TapXTimes, 1); }));
  }
  if (FairyController* fairies = FairyController::instance()) {
    connections_.push_back(
        fairies->FairyTappedDelegate.Connect([this] { AddProgress(T::TapXFairies, 1); }));
  }
  if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
    connections_.push_back(skills->skillStatusChangedDelegate.Connect(
        [this](ActiveSkillID skill, SkillStatus status, bool) {
          // Only the change to Active counts, so the skill's other status changes do not add a
          // second use.
          if (skill == ActiveSkillID::BurstDamage && status == SkillStatus::Active) {
            AddProgress(T::UseBurstDamageXTimes, 1);
          }
        }));
  }
  if (PrestigeModel* prestige = PrestigeModel::instance()) {
    connections_.push_back(
        prestige->prestigeDelegate.Connect([this] { AddProgress(T::PrestigeXTimes, 1); }));
  }
  if (ArtifactModel* artifacts = ArtifactModel::instance()) {
    // The three artifact events share this handler. It reads the total afresh and sets it, so a
    // bulk unlock needs no counting and a salvage can bring the progress down again.
    auto owned = [this] {
      if (ArtifactModel* a = ArtifactModel::instance()) {
        SetProgress(T::OwnXTotalArtifacts, a->unlockedArtifactCount());
      }
    };
    connections_.push_back(
        artifacts->artifactUnlockedDelegate.Connect([owned](ArtifactInfo*, bool) { owned(); }));
    connections_.push_back(artifacts->artifactBulkUnlockedDelegate.Connect(
        [owned](std::vector<ArtifactInfo*>) { owned(); }));
    connections_.push_back(
        artifacts->artifactSalvagedDelegate.Connect([owned](ArtifactInfo*) { owned(); }));
  }
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] {
    // Puts in the stage already reached once the game is loaded; otherwise the objective would
    // wait for the next MaxStageChanged.
    SetProgress(T::ReachStageX, GameFacts::Get().seasonalMaxStageReached());
  }));
}

// ---- persistence ----

void MilestoneModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis["dismissed_objectives"] = GetDismissedObjectivesDict();
  // With no milestone the key is left out, and LoadFromSaveDict then keeps whatever milestone it
  // holds. The endgame key works the same way.
  if (current_) writeToThis["current_milestone"] = current_->GetDict();
  writeToThis["milestone_indexes"] = CompletedListJson(CompletedMilestones);
  writeToThis.Set("last_collected_milestone_advanced_start", AdvancedStart);
  if (endgame_) writeToThis["endgame_current_milestone"] = endgame_->GetDict();
  writeToThis["endgame_milestone_indexes"] = CompletedListJson(EndgameCompletedMilestones);
  writeToThis.Set("endgame_last_collected_milestone_advanced_start", EndgameAdvancedStart);
}

void MilestoneModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  const platform::Json& dict = readFromThis.AsJson();
  // Has to come before SetCurrentMilestone, which puts these dismissals on the loaded milestone.
  ParseDismissedObjectivesDict(Member(dict, "dismissed_objectives"));
  // A missing key keeps the milestone held, but a key that cannot be parsed gives null. The one
  // held is copied, not moved, because SetCurrentMilestone still takes the original out as the old
  // state.
  std::unique_ptr<MilestoneInfo> main =
      dict.contains("current_milestone")
          ? ParseMilestoneInfoFromDict(&dict["current_milestone"], false)
          : (current_ ? std::make_unique<MilestoneInfo>(*current_) : nullptr);
  CompletedMilestones = ReadCompletedList(Member(dict, "milestone_indexes"));
  // A save without this key resets the start to 0, whereas a server answer without it keeps the
  // present value.
  AdvancedStart =
      ZVTool::GetValueOrDefault<int>("last_collected_milestone_advanced_start", dict, 0);
  std::unique_ptr<MilestoneInfo> endgame =
      dict.contains("endgame_current_milestone")
          ? ParseMilestoneInfoFromDict(&dict["endgame_current_milestone"], true)
          : (endgame_ ? std::make_unique<MilestoneInfo>(*endgame_) : nullptr);
  EndgameCompletedMilestones = ReadCompletedList(Member(dict, "endgame_milestone_indexes"));
  EndgameAdvancedStart =
      ZVTool::GetValueOrDefault<int>("endgame_last_collected_milestone_advanced_start", dict, 0);
  SetCurrentMilestone(std::move(main), std::move(endgame));
  RefreshAdvancedStartBonus();
}

// Only the dismissals and the main advanced start are sent; objective progress and the endgame
// series are not part of this data.
void MilestoneModel::SaveToServer(platform::Json& dict) {
  dict["dismissed_objectives"] = GetDismissedObjectivesDict();
  dict["last_collected_milestone_advanced_start"] = AdvancedStart;
}

void MilestoneModel::LoadFromServer(const platform::Json& dict) {
  ParseDismissedObjectivesDict(Member(dict, "dismissed_objectives"));
  // Marks the milestone already held. ParseMilestonesData then applies the same list to the one it
  // reads.
  UpdateDismissedObjectives();
  ParseMilestonesData(dict);
}

void MilestoneModel::SyncToServer(const platform::Json& dict) {
  // The periodic sync carries the main series too: the milestone the server keeps.
  if (dict.is_object() && dict.contains("main_game_milestones")) ParseMilestonesData(dict);
}

void MilestoneModel::ServerInit() {
  // In challenge mode no milestone is requested here, so whatever is already held stays.
  if (GameFacts::Get().isInChallengeMode()) return;
  // The empty callback is allowed: GetCurrentMilestoneFromServer tests it before the call.
  GetCurrentMilestoneFromServer({});
}
