/*
 * Keeps the player's pet quests in step with the server, times them and turns their power bonuses
 * on and off. Replies to a pull, a reroll, a start and a collection, and also the save file, go
 * through ParsePetQuestResponse, which replaces both quest lists, the set of pets that are away
 * and the refresh time. Between replies UpdateTimers ends quests and powers by the clock, and
 * CheckIfNeedToRefresh asks for a new list once the refresh time has passed. Each request carries
 * the value of generation_, which OnDestroy raises, so that a late reply is dropped.
 */
#include "pets/PetQuestModel.h"

#include <algorithm>
#include <cmath>

#include "data/LocalizationModel.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "pets/PetHooks.h"
#include "pets/PetModel.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "player/model/PlayerWallet.h"
#include "rewards/RewardModel.h"
#include "server/ServerAPI.h"
#include "server/ServerGameState.h"
#include "server/ServerLoadState.h"
#include "server/ServerResponse.h"
#include "server/ServerVarsModel.h"
#include "server/api/PetsAPI.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("PetModel"), PetQuestModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, PetQuestModel);

namespace {

constexpr const char* kLog = "pets";

DateTime Now() {
  return ZVTime::currentTimeUTC();
}

// Returns a reference into `j`, or to one shared null value when `j` is no object or lacks the
// key, so lookups can be nested without checks. The result must not outlive `j`.
const platform::Json& At(const platform::Json& j, const char* key) {
  static const platform::Json kNull;
  if (!j.is_object()) return kNull;
  auto found = j.find(key);
  return found == j.end() ? kNull : *found;
}

std::vector<PetID> PetList(const platform::Json& list) {
  std::vector<PetID> pets;
  if (!list.is_array()) return pets;
  for (const platform::Json& e : list) {
    const std::string name = e.is_string() ? e.get<std::string>() : std::string();
    const PetID id = ParseEnum<PetID>(name, false, false, PetID::None);
    // A name that is not the enum's exact spelling keeps its place as None. In RequiredPets this
    // means AreRequirementsMet can never be true: HasRequiredPets then wants None among the
    // selected, and CanDispatchPet refuses None.
    if (id == PetID::None || EnumName(id) != name) {
      platform::LogError(kLog, "Unknown pet name " + e.dump());
      pets.push_back(PetID::None);
    } else {
      pets.push_back(id);
    }
  }
  return pets;
}

platform::Json Names(const std::vector<PetID>& pets) {
  platform::Json list = platform::Json::array();
  for (PetID id : pets) list.push_back(std::string(EnumName(id)));
  return list;
}

// MinValue stands for a date that is not set; the quest and power tests below compare with it
// before they look at the clock.
DateTime DateOr(const platform::Json& dict, const char* key) {
  return ZVTool::GetValueOrDefault<DateTime>(key, dict, DateTime::MinValue);
}

}  // namespace

// ---- one quest ----

PetQuestInfo::PetQuestInfo(const platform::Json& dict) {
  QuestID = ZVTool::GetValueOrDefault<std::string>("quest_id", dict, "");
  Name = ZVTool::GetValueOrDefault<std::string>("name", dict, "");
  // Kept within 0 to 9, the ten rarities GetPetQuestColorHex has colours for, so 12 is read as 9.
  Rarity = static_cast<PetQuestRarity>(
      std::clamp(ZVTool::GetValueOrDefault<int>("difficulty", dict, 0), 0, 9));
  const platform::Json& needs = At(dict, "dispatch_requirements");
  RequiredNumPets = ZVTool::GetValueOrDefault<int>("num_pets", needs, 0);
  RequiredTeamLevel = ZVTool::GetValueOrDefault<int>("total_level", needs, 0);
  RequiredPets = PetList(At(needs, "specific_pets"));
  SelectedPets = PetList(At(At(dict, "dispatch_details"), "pets"));
  const platform::Json& power = At(dict, "pet_power");
  PowerId = ZVTool::GetValueOrDefault<std::string>("power_id", power, "");
  // The id becomes part of the localization keys PET_POWER_NAME_ and PET_POWER_DESC_. A refused id
  // is emptied, which makes both of those texts empty, while the bonus fields are still read.
  if (!IsSafePowerId(PowerId)) {
    if (!PowerId.empty()) platform::LogError(kLog, "Refused the pet power id " + power.dump());
    PowerId.clear();
  }
  PowerBonusType = ZVTool::GetValueOrDefault<BonusType>("bonus_type", power, BonusType::None);
  PowerBonusAmount = ZVTool::GetValueOrDefault<ZVDouble>("bonus_amount", power, ZVDouble());
  PowerDuration = ZVTool::GetValueOrDefault<float>("duration_in_seconds", power, 0);
  PowerLevel = ZVTool::GetValueOrDefault<int>("level", power, 0);
  PowerStartTime = DateOr(power, "activated_at");
  BaseXpReward = ZVTool::GetValueOrDefault<int>("base_xp_reward", power, 0);
  Duration = ZVTool::GetValueOrDefault<int>("quest_duration_in_seconds", dict, 0);
  StartTime = DateOr(dict, "quest_started_at");
  // Has to follow StartTime, which IsComplete reads. A quest that had already ended when it was
  // read counts as handled, so UpdateTimers does not announce it.
  HavePetsBeenUndispatched = IsComplete();
}

// Writes the keys the constructor reads, so a key changed in one must change in the other.
// HavePetsBeenUndispatched is left out because the constructor works it out again from the times.
platform::Json PetQuestInfo::GetDictionary() const {
  auto date = [](DateTime t) {
    return t == DateTime::MinValue ? platform::Json() : platform::Json(t);
  };
  return {{"quest_id", QuestID},
          {"name", Name},
          {"difficulty", static_cast<int>(Rarity)},
          {"dispatch_requirements",
           {{"num_pets", RequiredNumPets},
            {"total_level", RequiredTeamLevel},
            {"specific_pets", Names(RequiredPets)}}},
          {"pet_power",
           {{"bonus_amount", static_cast<double>(PowerBonusAmount)},
            {"bonus_type", std::string(EnumName(PowerBonusType))},
            {"duration_in_seconds", PowerDuration},
            {"level", PowerLevel},
            {"power_id", PowerId},
            {"activated_at", date(PowerStartTime)},
            {"base_xp_reward", BaseXpReward}}},
          {"quest_duration_in_seconds", Duration},
          {"quest_started_at", date(StartTime)}};
}

bool PetQuestInfo::IsSafePowerId(const std::string& id) {
  // From 1 to 64 ASCII letters, digits or underscores. The ranges are spelled out, so the result
  // does not depend on the locale as isalnum would.
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// A quest not yet started is neither complete nor in progress, and the exact moment of EndTime
// counts as complete. The two power tests below split time in the same way.
bool PetQuestInfo::IsComplete() const {
  return StartTime > DateTime::MinValue && Now() >= EndTime();
}
bool PetQuestInfo::IsInProgress() const {
  return StartTime > DateTime::MinValue && Now() < EndTime();
}
bool PetQuestInfo::IsPowerActive() const {
  return PowerStartTime > DateTime::MinValue && Now() < PowerEndTime();
}
bool PetQuestInfo::IsPowerComplete() const {
  return PowerStartTime > DateTime::MinValue && Now() >= PowerEndTime();
}
TimeSpan PetQuestInfo::GetRemainingTimeSpan() const {
  return EndTime() - Now();
}
TimeSpan PetQuestInfo::GetRemainingPowerTimeSpan() const {
  return PowerEndTime() - Now();
}

bool PetQuestInfo::HasRequiredNumPets() const {
  return static_cast<int>(SelectedPets.size()) == RequiredNumPets;
}
bool PetQuestInfo::HasRequiredPets() const {
  return std::all_of(RequiredPets.begin(), RequiredPets.end(), [this](PetID id) {
    return std::find(SelectedPets.begin(), SelectedPets.end(), id) != SelectedPets.end();
  });
}
int PetQuestInfo::GetTeamLevel() const {
  PetModel* pets = PetModel::instance();
  int level = 0;
  for (PetID id : SelectedPets) {
    const PetInfo* info = pets && id != PetID::None ? pets->FindPetInfo(id) : nullptr;
    if (info) level += info->Level();
  }
  return level;
}
bool PetQuestInfo::HasRequiredTeamLevel() const {
  return GetTeamLevel() >= RequiredTeamLevel;
}
// True for an empty selection, as all_of is; the count is left to HasRequiredNumPets. With no
// model the answer is false.
bool PetQuestInfo::CanDispatchPets() const {
  PetQuestModel* model = PetQuestModel::instance();
  return model && std::all_of(SelectedPets.begin(), SelectedPets.end(),
                              [model](PetID id) { return model->CanDispatchPet(id); });
}
bool PetQuestInfo::AreRequirementsMet() const {
  return HasRequiredNumPets() && HasRequiredPets() && HasRequiredTeamLevel() && CanDispatchPets();
}

// A full team or a pet already chosen is ignored without invoking the delegate, so listeners hear
// real changes only. Whether the pet is free to go is not asked here but in AreRequirementsMet.
void PetQuestInfo::SelectPet(PetID id) {
  if (static_cast<int>(SelectedPets.size()) >= RequiredNumPets || IsPetSelected(id)) return;
  SelectedPets.push_back(id);
  PetSelectedDelegate.Invoke(id);
}
void PetQuestInfo::DeselectPet(PetID id) {
  if (std::find(RequiredPets.begin(), RequiredPets.end(), id) != RequiredPets.end()) return;
  auto it = std::find(SelectedPets.begin(), SelectedPets.end(), id);
  if (it == SelectedPets.end()) return;
  SelectedPets.erase(it);
  PetDeselectedDelegate.Invoke(id);
}
bool PetQuestInfo::IsPetSelected(PetID id) const {
  return std::find(SelectedPets.begin(), SelectedPets.end(), id) != SelectedPets.end();
}

// The bonus is kept in BonusModel under BonusIdentity, and the same identity has to be given to
// remove it.
void PetQuestInfo::SetBonusActive(bool active) const {
  BonusModel* bonuses = BonusModel::instance();
  if (!bonuses) return;
  if (active) {
    bonuses->ModifyBonus(PowerBonusType, PowerBonusAmount, BonusIdentity(), true);
  } else {
    bonuses->RemoveBonus(BonusIdentity(), true);
  }
}

// The multiplier is the extra part, not the whole: a base of 100 with 0.25 gives 100 + 25 = 125.
int PetQuestInfo::GetXpReward() const {
  BonusModel* bonuses = BonusModel::instance();
  const ZVDouble mult = bonuses ? bonuses->GetBonus(BonusType::PetQuestRewardMult) : ZVDouble();
  const double f = static_cast<double>(ZVDouble(BaseXpReward) * mult);
  // A double beyond the range of float must not be cast to it, so it is clamped first. The cast
  // also drops tiny excesses: 7.000000000000001 becomes 7, where ceil on the double would give 8.
  // The sum is made in double and clamped, so it cannot overflow int.
  const double clamped = std::clamp(f, -3.4e38, 3.4e38);
  const double sum = BaseXpReward + std::ceil(static_cast<float>(clamped));
  return static_cast<int>(std::clamp(sum, -2147483648.0, 2147483647.0));
}

std::string PetQuestInfo::GetPetPowerNameString() const {
  if (PowerId.empty()) return "";
  return LocalizationModel::GetLocalizedString("PET_POWER_NAME_" + PowerId) + " " +
         ZVTool::GetRomanNumerals(PowerLevel + 1);
}

std::string PetQuestInfo::GetPetPowerBonusDescString() const {
  if (PowerId.empty()) return "";
  BonusModel* bonuses = BonusModel::instance();
  const std::string value =
      bonuses ? bonuses->GetBonusDisplayStringPrefix(PowerBonusAmount, PowerBonusType, "", true)
              : "";
  return ZVTool::Format(LocalizationModel::GetLocalizedString("PET_POWER_DESC_" + PowerId), value);
}

std::string PetQuestInfo::GetPetPowerDurationString() const {
  return LocalizationModel::GetLocalizedString("DURATION") + ": " +
         ZVTool::ShowTimeSpanFullNotation(TimeSpan::FromSeconds(PowerDuration));
}

std::string PetQuestInfo::GetFormattedRewardString() const {
  const int x = GetXpReward();
  const std::string xp = LocalizationModel::GetLocalizedString("PET_XP");
  if (x == BaseXpReward) return ZVTool::Format("{0}{1} {2}", ZVConst::COLORHEX_WHITE, x, xp);
  const std::string bonus =
      ZVTool::Format("{0}+{1}</color>", ZVConst::COLORHEX_TEXT_CYAN, x - BaseXpReward);
  return ZVTool::Format("{0}{1} {2} {3}", ZVConst::COLORHEX_WHITE, BaseXpReward, bonus, xp);
}

// ---- the model ----

PetQuestModel::PetQuestModel() = default;
PetQuestModel::~PetQuestModel() = default;

void PetQuestModel::Awake() {
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] {
    if (!didFirstInit && ServerLoadState::Get().isPlayerRegistered()) Init();
  }));
  if (PetModel* pets = PetModel::instance()) {
    connections_.push_back(pets->TotalPetLevelsChangedDelegate.Connect([this](int total) {
      // Before Init there is no parsed table, and Init reads the total itself, so earlier changes
      // can be ignored.
      if (didFirstInit) petQuestLevelInfo.UpdatePetQuestLevel(total);
    }));
  }
  hookFills_.push_back(FillSlot(&ServerGameState::petQuestLevel, [] {
    PetQuestModel* model = PetQuestModel::instance();
    return model ? model->PetQuestLevel() : 1;
  }));
}

void PetQuestModel::OnDestroy() {
  for (const Quest& q : DispatchedPetQuestList) q->SetBonusActive(false);
  connections_.clear();
  hookFills_.clear();
  // Requests in flight hold the old number, so their replies return before touching the lists, the
  // wallet or the callback.
  ++generation_;
}

int PetQuestModel::totalPetLevels() const {
  PetModel* pets = PetModel::instance();
  return pets ? pets->totalPetLevels : 0;
}

void PetQuestModel::Init() {
  petQuestLevelInfo.Init(totalPetLevels());
  didFirstInit = true;
  // Cancelled first so that a repeated Init leaves one timer running, not two. The interval is
  // held to at least 0.1 s, even if updateInterval is 0.
  CancelInvoke("UpdateTimers");
  InvokeRepeating("UpdateTimers", 0, std::max(0.1f, updateInterval), [this] { UpdateTimers(); });
}

void PetQuestModel::ServerInit() {
  if (!didFirstInit) Init();
  if (!GameFacts::Get().isInChallengeMode() && ServerLoadState::Get().isPlayerRegistered()) {
    PullPetQuestListFromServer({}, false);
  }
}

// Inactive quests fill the slots that dispatched ones leave: 5 inactive, 3 slots and 1 dispatched
// give 2. More dispatched quests than slots give a negative number, which RerollCost turns into a
// price of 0.
int PetQuestModel::GetNumVisibleInactiveQuests() const {
  return std::min(static_cast<int>(InactivePetQuestList.size()),
                  QuestSlots() - static_cast<int>(DispatchedPetQuestList.size()));
}

int PetQuestModel::RerollCost() const {
  const int n = GetNumVisibleInactiveQuests();
  // The price of one quest is rounded down before it is multiplied: with a base of 5, one reroll
  // done and a factor of 0.5, 2.5 becomes 2 and three quests cost 6, not 7. At RerollCount 0 the
  // power is 1 whatever the base. The clamps keep a steep power inside int before the cast.
  const double step =
      std::floor(std::pow(static_cast<double>(ServerVarsModel::petQuestDiamondCostPerQuestReroll),
                          RerollCount) *
                 static_cast<double>(ServerVarsModel::petQuestRerollCostPromotionMult));
  const double cost = static_cast<double>(n) * std::clamp(step, -2147483648.0, 2147483647.0);
  return static_cast<int>(std::clamp(cost, 0.0, 2147483647.0));
}

// Dispatched quests are listed even when they exceed the slots; inactive ones only fill what is
// left. A quest whose power has ended is passed over, as it can stay in the list until the next
// UpdateTimers.
std::vector<PetQuestModel::Quest> PetQuestModel::GetPetQuestsToDisplay() const {
  std::vector<Quest> shown;
  for (const Quest& q : DispatchedPetQuestList) {
    if (!q->IsPowerComplete()) shown.push_back(q);
  }
  for (const Quest& q : InactivePetQuestList) {
    if (static_cast<int>(shown.size()) >= QuestSlots()) break;
    shown.push_back(q);
  }
  return shown;
}

bool PetQuestModel::CanDispatchPet(PetID id) const {
  if (dispatchedPetList.count(id)) return false;
  PetModel* pets = PetModel::instance();
  const PetInfo* info = pets && id != PetID::None ? pets->FindPetInfo(id) : nullptr;
  return info && !pets->IsEquippedPet(id) && info->IsUnlocked();
}

PetQuestModel::Quest PetQuestModel::GetDispatchedQuestById(const std::string& id) const {
  for (const Quest& q : DispatchedPetQuestList) {
    if (q->QuestID == id) return q;
  }
  return nullptr;
}

bool PetQuestModel::IsPowerActive() const {
  return std::any_of(DispatchedPetQuestList.begin(), DispatchedPetQuestList.end(),
                     [](const Quest& q) { return q->IsPowerActive(); });
}

bool PetQuestModel::IsMaxPetQuestLevel() const {
  return PetQuestLevel() >= petQuestLevelInfo.GetMaxTraitValue(PetQuestTraitID::PetQuestLevel);
}

int PetQuestModel::GetNextTotalPetLevelToLevelUp() const {
  // PetQuestLevel counts from 1 and the list from 0, so at level 2 this reads index 2, the
  // threshold of level 3. At the top level it reads the last value again.
  return petQuestLevelInfo.GetCurrentTraitValue(PetQuestTraitID::TotalPetLevelRequired);
}

int PetQuestModel::GetPreviousTotalPetLevelToLevelUp() const {
  // At level 2 this reads index 1, the threshold that was passed to get there.
  return petQuestLevelInfo.GetPreviousTraitValue(PetQuestTraitID::TotalPetLevelRequired);
}

TimeSpan PetQuestModel::GetRefreshTimeSpan() const {
  return questRefreshTime - Now();
}

std::vector<std::pair<PetQuestRarity, float>> PetQuestModel::GetRarityChancePairs(int index) const {
  std::vector<std::pair<PetQuestRarity, float>> pairs;
  const std::vector<float> chances = petQuestLevelInfo.GetDifficultyChancesAtIndex(index);
  // The place in the list is the rarity's number, so entries after the tenth are not used.
  // Rarities with no chance are left out, and the pairs therefore need not be consecutive.
  for (size_t p = 0; p < chances.size() && p < 10; ++p) {
    if (chances[p] > 0) pairs.emplace_back(static_cast<PetQuestRarity>(p), chances[p]);
  }
  return pairs;
}

std::string PetQuestModel::GetPetQuestColorHex(PetQuestRarity rarity) {
  static const char* const kColours[] = {ZVConst::COLORHEX_PET_QUEST_RARITY_COMMON,
                                         ZVConst::COLORHEX_PET_QUEST_RARITY_COMMONPLUS,
                                         ZVConst::COLORHEX_PET_QUEST_RARITY_UNCOMMON,
                                         ZVConst::COLORHEX_PET_QUEST_RARITY_UNCOMMONPLUS,
                                         ZVConst::COLORHEX_PET_QUEST_RARITY_RARE,
                                         ZVConst::COLORHEX_PET_QUEST_RARITY_RAREPLUS,
                                         ZVConst::COLORHEX_PET_QUEST_RARITY_LEGENDARY,
                                         ZVConst::COLORHEX_PET_QUEST_RARITY_LEGENDARYPLUS,
                                         ZVConst::COLORHEX_PET_QUEST_RARITY_MYTHIC,
                                         ZVConst::COLORHEX_PET_QUEST_RARITY_MYTHICPLUS};
  const int i = static_cast<int>(rarity);
  return i >= 0 && i < 10 ? kColours[i] : ZVConst::COLORHEX_WHITE;
}

std::string PetQuestModel::GetColoredRarityString(PetQuestRarity rarity) {
  return GetPetQuestColorHex(rarity) +
         LocalizationModel::GetLocalizedString("PET_QUEST_RARITY_" +
                                               std::string(EnumName(rarity))) +
         "</color>";
}

// A key missing from `dict` empties its list or resets its value, so `dict` has to be the full
// state, not a change to it. Quest objects are replaced by new ones, so a selection made on an old
// inactive quest does not carry over.
void PetQuestModel::ParsePetQuestResponse(const platform::Json& dict) {
  // Bonuses go off before the list is cleared, as each quest holds the identity needed to remove
  // its own.
  for (const Quest& q : DispatchedPetQuestList) q->SetBonusActive(false);
  DispatchedPetQuestList.clear();
  for (const platform::Json& e : At(dict, "dispatched_quests")) {
    if (!e.is_object()) continue;
    auto quest = std::make_shared<PetQuestInfo>(e);
    if (!quest->IsPowerComplete()) DispatchedPetQuestList.push_back(quest);
  }
  InactivePetQuestList.clear();
  for (const platform::Json& e : At(dict, "inactive_quests")) {
    if (e.is_object()) InactivePetQuestList.push_back(std::make_shared<PetQuestInfo>(e));
  }
  dispatchedPetList.clear();
  for (PetID id : PetList(At(dict, "dispatched_pet_ids"))) {
    if (id != PetID::None) dispatchedPetList.insert(id);
  }
  questRefreshTime = DateOr(dict, "refresh_at");
  RerollCount = ZVTool::GetValueOrDefault<int>("refresh_count", dict, 0);
  // Turned on once the new state is in place and before the delegate runs, so listeners see the
  // new bonuses.
  for (const Quest& q : DispatchedPetQuestList) {
    if (q->IsPowerActive()) q->SetBonusActive(true);
  }
  PetQuestsRefreshedDelegate.Invoke();
  CancelInvoke("CheckIfNeedToRefresh");
  InvokeRepeating("CheckIfNeedToRefresh", 0, 1, [this] { CheckIfNeedToRefresh(); });
}

void PetQuestModel::UpdateTimers() {
  // Walks a copy, so that a listener changing the list cannot break the loop; the shared pointers
  // keep the quests alive.
  for (const Quest& q : std::vector<Quest>(DispatchedPetQuestList)) {
    if (q->HavePetsBeenUndispatched || !q->IsComplete()) continue;
    // Set before the listeners run, so a quest is announced once. Its pets are released before
    // that too, so the delegate's listeners no longer find them among the pets that are away.
    q->HavePetsBeenUndispatched = true;
    for (PetID id : q->SelectedPets) dispatchedPetList.erase(id);
    PetQuestFinishedDelegate.Invoke(*q);
    if (NotificationModel* notes = NotificationModel::instance()) {
      notes->ShowNotification(
          ZVTool::Format(LocalizationModel::GetLocalizedString("PET_QUEST_COMPLETE_NOTIFICATION"),
                         GetColoredRarityString(q->Rarity)),
          5);
    }
  }
  // Goes from the end so that an erase does not shift the entries still to be visited: with 3
  // quests it visits 2, 1, 0.
  for (size_t i = DispatchedPetQuestList.size(); i-- > 0;) {
    Quest q = DispatchedPetQuestList[i];
    if (!q->IsPowerComplete()) continue;
    q->SetBonusActive(false);
    DispatchedPetQuestList.erase(DispatchedPetQuestList.begin() + static_cast<long>(i));
    PetPowerFinishedDelegate.Invoke(*q);
  }
}

void PetQuestModel::CheckIfNeedToRefresh() {
  if (GameFacts::Get().isInChallengeMode() || questRefreshTime == DateTime::MinValue) return;
  if (Now() > questRefreshTime) {
    // Stopped before the pull, or a new request would go out each second until the reply came.
    // ParsePetQuestResponse starts it again.
    CancelInvoke("CheckIfNeedToRefresh");
    PullPetQuestListFromServer({}, false);
  }
}

namespace {

void Alert() {
  if (PanelModel* panels = PanelModel::instance())
    panels->CreateAlertPanel("ERROR", "ERROR_GENERIC");
}

}  // namespace

void PetQuestModel::PullPetQuestListFromServer(Callback callback, bool) {
  const int generation = generation_;
  ServerAPI::GetPetQuests(
      [this, generation, callback = std::move(callback)](const ServerResponse& reply) {
        if (generation != generation_) return;
        if (reply.IsSuccess) {
          NeedsRefresh = false;
          if (reply.data.is_object() && !reply.data.empty()) ParsePetQuestResponse(reply.data);
        } else {
          platform::LogWarning(kLog, "Pet quests: " + reply.ErrorMessage);
          NeedsRefresh = true;
          // Invoked on failure too, so those waiting for a refresh are told, with the old lists
          // still in place.
          PetQuestsRefreshedDelegate.Invoke();
        }
        if (callback) callback(reply.IsSuccess);
      },
      this);
}

void PetQuestModel::RerollQuests() {
  // Worked out once and captured: a refund and the log must use the sum that was spent, while
  // RerollCost may change with the lists before the reply.
  const int cost = RerollCost();
  PlayerModel* player = PlayerModel::instance();
  if (!player ||
      !player->wallet().CheckEnoughDiamondsThenSpend(cost, DiamondTransactionType::Server, true)) {
    return;
  }
  const int generation = generation_;
  ServerAPI::RerollPetQuests(
      [this, generation, cost](const ServerResponse& reply) {
        if (generation != generation_) return;
        PlayerModel* p = PlayerModel::instance();
        if (!reply.IsSuccess) {
          if (p) p->wallet().RefundDiamondSpentServer(cost);
          Alert();
          return;
        }
        if (p) p->wallet().SyncDiamondsToServer(reply, false, true, false);
        ParsePetQuestResponse(reply.data);
        PetHooks::Get().logRerollDiamondsSpent(cost);
      },
      this);
}

void PetQuestModel::StartPetQuest(const PetQuestInfo& quest, Callback callback) {
  std::vector<std::string> names;
  for (PetID id : quest.SelectedPets) names.emplace_back(EnumName(id));
  // The id is copied because `quest` is only a reference, and its object may be replaced before
  // the reply; the dispatched quest is then found again by id.
  const std::string id = quest.QuestID;
  const int generation = generation_;
  ServerAPI::DispatchPetQuest(
      id, names,
      [this, generation, id, callback = std::move(callback)](const ServerResponse& reply) {
        if (generation != generation_) return;
        if (reply.IsSuccess) {
          if (reply.data.is_object() && !reply.data.empty()) ParsePetQuestResponse(reply.data);
          // Found only if the quest is in the dispatched list after the reply; otherwise the
          // delegate stays silent while the callback still reports success.
          if (Quest q = GetDispatchedQuestById(id)) PetQuestStartedDelegate.Invoke(*q);
        } else {
          Alert();
        }
        if (callback) callback(reply.IsSuccess);
      },
      this);
}

void PetQuestModel::ActivatePower(const PetQuestInfo& quest, Callback callback) {
  const std::string id = quest.QuestID;
  const int generation = generation_;
  ServerAPI::CollectPetQuest(
      id,
      [this, generation, id, callback = std::move(callback)](const ServerResponse& reply) {
        if (generation != generation_) return;
        if (reply.IsSuccess) {
          if (reply.data.is_object() && !reply.data.empty()) ParsePetQuestResponse(reply.data);
          if (Quest q = GetDispatchedQuestById(id)) PetPowerStartedDelegate.Invoke(*q);
          ++questsCollected;
          RewardModel::ProcessRewards(reply, "PetQuest", "PowerReward", "", "rewards", true, {});
        } else {
          Alert();
        }
        if (callback) callback(reply.IsSuccess);
      },
      this);
}

// Has the shape of a server reply, which lets ParsePetQuestResponse read a save as well.
// questsCollected is not part of it.
platform::Json PetQuestModel::ListDict() const {
  platform::Json dispatched = platform::Json::array();
  for (const Quest& q : DispatchedPetQuestList) dispatched.push_back(q->GetDictionary());
  platform::Json inactive = platform::Json::array();
  for (const Quest& q : InactivePetQuestList) inactive.push_back(q->GetDictionary());
  std::vector<PetID> away(dispatchedPetList.begin(), dispatchedPetList.end());
  return {{"dispatched_quests", dispatched},
          {"inactive_quests", inactive},
          {"dispatched_pet_ids", Names(away)},
          {"refresh_at", questRefreshTime == DateTime::MinValue ? platform::Json()
                                                                : platform::Json(questRefreshTime)},
          {"refresh_count", RerollCount}};
}

void PetQuestModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis["data"] = ListDict();
}

void PetQuestModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  const platform::Json& dict = readFromThis.AsJson();
  // Loading takes the same path as a reply, so powers still active get their bonuses back. A save
  // without "data" gives a null value, which leaves the lists empty.
  ParsePetQuestResponse(At(dict, "data"));
}
