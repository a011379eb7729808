/*
 * Runs a chain of early objectives read from an info document, one at a time in Index order. Game
 * events reach UpdateProgress, directly or through OnTap and UpdateWhen, which tells listeners and
 * moves on when a met objective has no reward. One with gold waits for CollectReward. The
 * position, the tap count and the finished flag are saved; other progress is read live from the
 * models. A player who has prestiged, or reached the stage for it, has the whole chain closed.
 */
#include "tutorials/TutorialEventModel.h"

#include <algorithm>

#include "battle/drops/CoinDropSource.h"
#include "battle/drops/CoinsQueue.h"
#include "battle/stage/StageLogicController.h"
#include "battle/swordmaster/PlayerController.h"
#include "data/InfoDocs.h"
#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVDouble.h"
#include "foundation/ZVToolNumber.h"
#include "heroes/HelperModel.h"
#include "platform/core/Log.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "telemetry/datawarehouse/DataWarehouseModel.h"

// Subscribe looks up these models once, in Awake, and skips a missing one without trying again, so
// they must come first.
SKYREND_SCENE_COMPONENT(PlayScene,
                        SceneOrder::After("PlayerModel", "PlayerController", "HelperModel",
                                          "StageLogicController", "PrestigeModel"),
                        TutorialEventModel);
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, TutorialEventModel);

namespace {

constexpr const char* kLog = "tutorials";

int CurrentStage() {
  StageLogicController* stages = StageLogicController::instance();
  return stages ? stages->currentStage : 1;
}

}  // namespace

// ---- one objective ----

bool TutorialEventInfo::TryParse(const InfoDoc& doc, int row) {
  Index = doc.TryGetCellOrDefault<int>(row, "TutorialEventIndex", 0, false);
  GoldReward = doc.TryGetCellOrDefault<double>(row, "GoldReward", 0, false);
  displayString = doc.TryGetCellOrDefault<std::string>(row, "DisplayString", "", false);
  shouldModifyString = doc.TryGetCellOrDefault<bool>(row, "ModifyString", false, false);
  ShowProgress = doc.TryGetCellOrDefault<bool>(row, "ShowProgress", false, false);
  return TryParseObjectiveString(doc.TryGetCellOrDefault<std::string>(row, "Objective", "", false));
}

// Takes exactly "Name:Amount". "TapCount:20" gives TapCount and 20; "TapCount:20x" fails because
// stoi reads two of the three characters, and "TapCount:" fails because stoi throws. The members
// are written only after every check, so a failure leaves them as they were.
bool TutorialEventInfo::TryParseObjectiveString(const std::string& text) {
  if (text.empty()) return false;
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos || text.find(':', colon + 1) != std::string::npos) return false;
  const std::string name = text.substr(0, colon);
  const std::string amount = text.substr(colon + 1);
  // Only a member's name: a bare number would name a type by its value.
  bool named = false;
  for (const auto& entry : GetEnumTable<ObjectiveType>().entries) named |= entry.name == name;
  if (!named) return false;
  std::size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(amount, &used);
  } catch (...) {
    return false;
  }
  if (used != amount.size()) return false;
  Objective = ParseEnum<ObjectiveType>(name, false, false, ObjectiveType::TapCount);
  ObjectiveAmount = value;
  return true;
}

std::string TutorialEventInfo::GetDisplayString() const {
  if (!shouldModifyString) return LocalizationModel::GetLocalizedString(displayString);
  return LocalizationModel::GetLocalizedStringFormat(
      displayString, ZVTool::ShowDoubleInShortString(ZVDouble(ObjectiveAmount)));
}

// ---- the chain ----

TutorialEventModel::TutorialEventModel() = default;
TutorialEventModel::~TutorialEventModel() = default;

void TutorialEventModel::Awake() {
  ParseInfoDoc();
  Subscribe();
}

// Progress is announced before the check for veterans, which may then close the chain and announce
// again.
void TutorialEventModel::Start() {
  UpdateProgress();
  CheckAlreadyCompleted();
}

void TutorialEventModel::OnDestroy() { connections_.clear(); }

void TutorialEventModel::Subscribe() {
  if (PlayerController* player = PlayerController::instance()) {
    connections_.push_back(player->PlayerAttackDelegate.Connect([this] { OnTap(); }));
  }
  if (PlayerModel* player = PlayerModel::instance()) {
    connections_.push_back(player->levels().LevelChangedDelegate.Connect(
        [this](int) { UpdateWhen(TutorialObjectiveType::ZezadEvudizLevel); }));
  }
  if (StageLogicController* stages = StageLogicController::instance()) {
    // A kill also rechecks the stage objective, in addition to the stage change itself.
    connections_.push_back(stages->MonsterDeathDelegate.Connect(
        [this](const MonsterInfo*) { UpdateWhen(TutorialObjectiveType::ReachStage); }));
    connections_.push_back(stages->StageChangedDelegate.Connect(
        [this](StageType) { UpdateWhen(TutorialObjectiveType::ReachStage); }));
  }
  if (HelperModel* helpers = HelperModel::instance()) {
    connections_.push_back(helpers->HelperUpgradeDelegate.Connect(
        [this](HelperInfo*) { UpdateWhen(TutorialObjectiveType::UnlockHelperCount); }));
  }
  connections_.push_back(GameEvents::AccountRegistered().Connect([this] {
    // The A/B group may be known only now.
    ParseInfoDoc();
    UpdateProgress();
    CheckAlreadyCompleted();
  }));
  connections_.push_back(
      LoadChain::Join(LoadStep::SaveFileLoaded, [this] { CheckAlreadyCompleted(); }));
}

void TutorialEventModel::ParseInfoDoc() { ParseInfoDoc(InfoDocs::GetABTestInfoDoc(kDocument)); }

// Replaces the list, so pointers from GetCurrentEventInfo end here, while CurrentEventIndex stays
// and now counts into the new list. Bad rows are dropped with a warning, and rows with equal Index
// keep the document's order.
void TutorialEventModel::ParseInfoDoc(const InfoDoc& doc) {
  allTutorialEventInfos.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    TutorialEventInfo info;
    if (info.TryParse(doc, row)) {
      allTutorialEventInfos.push_back(std::move(info));
    } else {
      platform::LogWarning(kLog, "objective row " + std::to_string(row) + " dropped");
    }
  }
  std::stable_sort(allTutorialEventInfos.begin(), allTutorialEventInfos.end(),
                   [](const TutorialEventInfo& a, const TutorialEventInfo& b) {
                     return a.Index < b.Index;
                   });
}

// CurrentEventIndex is a position in the sorted list, not the document's Index: with Index values
// 10, 20 and 30, position 1 is the row with 20. Null means finished or past the end, which
// includes an empty list.
const TutorialEventInfo* TutorialEventModel::GetCurrentEventInfo() const {
  if (AllComplete || CurrentEventIndex < 0 ||
      CurrentEventIndex >= static_cast<int>(allTutorialEventInfos.size())) {
    return nullptr;
  }
  return &allTutorialEventInfos[static_cast<std::size_t>(CurrentEventIndex)];
}

int TutorialEventModel::GetCurrentProgress() const {
  const TutorialEventInfo* info = GetCurrentEventInfo();
  if (!info) return 0;
  switch (info->Objective) {
    // Taps are the one kind counted here, from 0 for each objective. The others read current
    // totals, so they can be met before their turn comes.
    case TutorialObjectiveType::TapCount:
      return CurrentTapCount;
    case TutorialObjectiveType::ZezadEvudizLevel: {
      PlayerModel* player = PlayerModel::instance();
      return player ? player->levels().level : 0;
    }
    case TutorialObjectiveType::ReachStage:
      return CurrentStage();
    case TutorialObjectiveType::UnlockHelperCount: {
      HelperModel* helpers = HelperModel::instance();
      return helpers ? helpers->GetUnlockedHelpersCount() : 0;
    }
  }
  platform::LogError(kLog, "GetCurrentProgress - TutorialEvent with unknown type.");
  return 0;
}

bool TutorialEventModel::IsObjectiveMet() const {
  const TutorialEventInfo* info = GetCurrentEventInfo();
  return info && GetCurrentProgress() >= info->ObjectiveAmount;
}

bool TutorialEventModel::CanCollectReward() const {
  const TutorialEventInfo* info = GetCurrentEventInfo();
  // IsObjectiveMet is false without a current objective, so info is not read when null.
  return IsObjectiveMet() && info->GoldReward > 0;
}

// Does nothing until the objective is met and has gold. Without a coin queue the gold is logged as
// undelivered, but the chain still moves on, so the player is not held at this objective.
void TutorialEventModel::CollectReward(const platform::Vector3& coinSpawnPoint) {
  const TutorialEventInfo* info = GetCurrentEventInfo();
  if (!info || !CanCollectReward()) return;
  if (CoinsQueue* coins = CoinsQueue::instance()) {
    coins->DropInGame(ZVDouble(info->GoldReward), coinSpawnPoint, CoinDropSource::Tutorial, 10,
                      false);
  } else {
    platform::LogError(kLog, "no coin queue for the objective's reward");
  }
  NextTutorial();
}

void TutorialEventModel::UpdateProgress() {
  CurrentEventUpdatedDelegate.Invoke();
  // Read after the listeners have run, since one of them may have moved the chain.
  const TutorialEventInfo* info = GetCurrentEventInfo();
  if (info && IsObjectiveMet() && info->GoldReward <= 0) NextTutorial();
}

void TutorialEventModel::NextTutorial() {
  if (AllComplete) return;
  ForceNextTutorial();
  // Passes over following objectives that are already met and pay nothing. At stage 7, a
  // rewardless "ReachStage:5" is skipped at once, while one with gold stops the loop to be
  // collected. Each pass advances the position, so the loop ends at the latest when the list does.
  while (true) {
    const TutorialEventInfo* info = GetCurrentEventInfo();
    if (!info || !IsObjectiveMet() || info->GoldReward > 0) break;
    ForceNextTutorial();
  }
}

// Moves one step whether or not the objective is met. The state is complete before the delegate
// fires, so listeners already see the next objective, or AllComplete after the last.
void TutorialEventModel::ForceNextTutorial() {
  if (GetCurrentEventInfo()) ++objectivesCompleted;
  CurrentTapCount = 0;
  ++CurrentEventIndex;
  if (!GetCurrentEventInfo()) AllComplete = true;
  CurrentEventCompletedDelegate.Invoke();
  const TutorialEventInfo* info = GetCurrentEventInfo();
  DataWarehouseModel* warehouse = DataWarehouseModel::instance();
  // What is logged is the objective that has just become current, not the one left behind, and
  // nothing is logged after the last.
  if (info && warehouse) {
    warehouse->LogUniqueTutorialEvent(std::string(EnumName(info->Objective)) + "_" +
                                          std::to_string(info->ObjectiveAmount),
                                      info->Index);
  }
}

// Closes the chain in one go, without raising CurrentEventCompletedDelegate or adding to
// objectivesCompleted; UpdateProgress lets listeners see that nothing is current. It runs again
// after registration and after the save loads, because either can change the answer.
void TutorialEventModel::CheckAlreadyCompleted() {
  PrestigeModel* prestige = PrestigeModel::instance();
  if ((prestige && prestige->HasPrestigedBefore()) ||
      CurrentStage() >= ServerVarsModel::minimumPrestigeStage) {
    AllComplete = true;
    UpdateProgress();
  }
}

void TutorialEventModel::UpdateWhen(TutorialObjectiveType type) {
  const TutorialEventInfo* info = GetCurrentEventInfo();
  if (info && info->Objective == type) UpdateProgress();
}

// Taps made during another kind of objective are not counted towards a later one.
void TutorialEventModel::OnTap() {
  const TutorialEventInfo* info = GetCurrentEventInfo();
  if (!info || info->Objective != TutorialObjectiveType::TapCount) return;
  ++CurrentTapCount;
  UpdateProgress();
}

void TutorialEventModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set("index", CurrentEventIndex);
  writeToThis.Set("taps", CurrentTapCount);
  writeToThis.Set("complete", AllComplete);
}

void TutorialEventModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // Negative saved values become 0. A position beyond a list that has become shorter is kept, and
  // GetCurrentEventInfo then returns null.
  CurrentEventIndex = std::max(0, readFromThis.GetValueOrDefault<int>("index", 0));
  CurrentTapCount = std::max(0, readFromThis.GetValueOrDefault<int>("taps", 0));
  AllComplete = readFromThis.GetValueOrDefault<bool>("complete", false);
}
