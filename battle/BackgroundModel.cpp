/*
 * Turns a stage number into a theme, a boss and a monster list by way of two tables, stage entries
 * and cycle rows. The stage picks a cycle row, the row turns it into an entry index, and EntryAt
 * reads that entry. Under a background lock the index comes from a stored block start instead,
 * which LockBackground moves as bosses die and a timer runs out. The tables must be loaded before
 * the save-loaded handler runs, since it works out the block start from the cycle rows. Bad table
 * cells are logged and replaced, so lookups still find an entry.
 */
#include "battle/BackgroundModel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "battle/BackgroundHooks.h"
#include "battle/monsters/MonsterTypes.h"
#include "data/InfoDocs.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/net/Json.h"
#include "server/ServerVarsModel.h"
#include "ui/OptionsController.h"
#include "ui/OptionsHooks.h"

SKYREND_SAVE_PARTICIPANT(ISavableGlobal, BackgroundModel);

namespace {

constexpr char kLog[] = "Background";
constexpr char kLockRoutine[] = "BackgroundLockTimerRoutine";
// The battle camera's half height before the screen is known.
constexpr float kDefaultCameraSize = 9.6f;

// The remainder that never goes below zero, for stages before the first.
int FloorMod(int value, int divisor) {
  int r = value % divisor;
  return r < 0 ? r + divisor : r;
}

// Splits a cell such as "Yeti4" into a monster name and variation 4. Only the last character is
// the variation, so "Yeti12" would be looked up as "Yeti1" with variation 2. A cell that fails
// gives the default look after two log lines, cause and fallback.
BackgroundLook ParseLook(std::string_view cell) {
  bool valid = false;
  BackgroundLook look;
  if (cell.empty() || !std::isdigit(static_cast<unsigned char>(cell.back()))) {
    platform::LogError(kLog, std::string(cell) + " does not have a variation number on it.");
  } else if (auto type = MonsterTypeFromName(cell.substr(0, cell.size() - 1))) {
    look = {static_cast<int>(*type), cell.back() - '0'};
    valid = true;
  } else {
    platform::LogError(kLog, std::string(cell) + " is not part of the monsters.");
  }
  if (!valid) {
    platform::LogError(kLog, std::string(cell) + " parsing this monster created null. Defaulting.");
    look = BackgroundLook{};
  }
  return look;
}

StageTransition CurrentStageTransition() {
  OptionsController* options = OptionsController::instance();
  return options ? options->stageTransition : StageTransition::On;
}

}  // namespace

BackgroundModel::BackgroundModel() {
  for (const auto& entry : GetEnumTable<PlatformPosition>().entries) {
    platformUnlockedDict[entry.value] = false;
  }
  characterToStageDict[CharacterType::ZezadEvudiz];
  // The options store's stage-transition setting locks the background through these.
  hookFills_.push_back(FillSlot(&OptionsHooks::markBackgroundWaitingForBossDefeat, [] {
    // Looked up when the callback runs rather than captured, so it acts on the current model and
    // does nothing without one.
    if (BackgroundModel* backgrounds = instance()) backgrounds->lockedWaitingForBossDefeat = true;
  }));
  hookFills_.push_back(FillSlot(&OptionsHooks::lockBackground, [] {
    if (BackgroundModel* backgrounds = instance()) backgrounds->LockBackground();
  }));
}

void BackgroundModel::Awake() {
  // The tables go first: the handler joined below needs the cycle rows to find the next stage's
  // block.
  LoadDocuments(InfoDocs::GetInfoDoc("BackgroundInfo"),
                InfoDocs::GetInfoDoc("BackgroundCycleInfo"));
  saveFileLoaded_ = LoadChain::Join(LoadStep::SaveFileLoaded, [this] { SaveFileLoadedHandler(); });
}

// Replaces both tables, so it can be called again. Stage entries are numbered by their place among
// the rows kept, not by the first column, which isn't read. A bad cell takes a default; a row is
// left out only when it has no monsters or repeats a level.
void BackgroundModel::LoadDocuments(const InfoDoc& backgroundInfo, const InfoDoc& cycleInfo) {
  std::vector<BackgroundInfo>& stages = characterToStageDict[CharacterType::ZezadEvudiz];
  stages.clear();
  for (int i = 0; i < backgroundInfo.GetRowCount(); ++i) {
    const InfoDoc::Row& row = *backgroundInfo.GetRow(i);
    BackgroundInfo info;
    std::string_view themeCell = row.size() > 1 ? std::string_view(row[1]) : std::string_view();
    info.backgroundType = ParseEnum(themeCell, false, false, BackgroundType::None);
    // Only theme names: a number or None would leave the stage without a background.
    int themeValue = static_cast<int>(info.backgroundType);
    bool named = !themeCell.empty() && !std::isdigit(static_cast<unsigned char>(themeCell[0])) &&
                 themeCell[0] != '-';
    // The range test catches None, which reads as a name but has no background.
    if (!named || themeValue < 0 || themeValue >= kBackgroundThemeCount) {
      platform::LogError(kLog,
                         std::string(themeCell) + " is not part of the stages. Assigning a stage");
      info.backgroundType = BackgroundType::ArcaneFields;
    }
    info.stageBoss = ParseLook(row.size() > 2 ? std::string_view(row[2]) : std::string_view());
    // Cells left empty at a row's end are padding, not looks.
    for (size_t cell = 3; cell < row.size(); ++cell) {
      if (!std::string_view(row[cell]).empty()) info.monsterIDList.push_back(ParseLook(row[cell]));
    }
    if (info.monsterIDList.empty()) {
      platform::LogError(kLog,
                         "Row " + std::to_string(i) + ": Monsters is empty, not a valid entry");
      // Later entries then move up one place: with row 2 dropped, row 3 becomes entry 2, and other
      // stages lead to it.
      continue;
    }
    stages.push_back(std::move(info));
  }
  if (stages.empty()) {
    platform::LogError(kLog, "BackgroundInfo has no stage entries: every stage shows the default");
  }

  levelTobackgroundCycleInfoDict.clear();
  levelKeysInCycleInfo.clear();
  const BackgroundCycleInfo defaults;
  for (int i = 0; i < cycleInfo.GetRowCount(); ++i) {
    BackgroundCycleInfo row;
    row.stageLevel = cycleInfo.TryGetCellOrDefault(i, "Level", defaults.stageLevel, false);
    row.themeEnd = cycleInfo.TryGetCellOrDefault(i, "ThemeEnd", defaults.themeEnd, false);
    row.numberOfMonsters =
        cycleInfo.TryGetCellOrDefault(i, "MonsterDiversity", defaults.numberOfMonsters, false);
    row.monsterScale = cycleInfo.TryGetCellOrDefault(i, "Scale", defaults.monsterScale, false);
    // A cycle of no entries has no stage to give; it would divide by zero.
    if (row.themeEnd < 1) {
      platform::LogError(kLog, "ThemeEnd " + std::to_string(row.themeEnd) + " of level " +
                                   std::to_string(row.stageLevel) + " is below 1; using " +
                                   std::to_string(defaults.themeEnd));
      row.themeEnd = defaults.themeEnd;
    }
    if (row.numberOfMonsters < 1) {
      platform::LogError(kLog, "MonsterDiversity " + std::to_string(row.numberOfMonsters) +
                                   " of level " + std::to_string(row.stageLevel) +
                                   " is below 1; using " +
                                   std::to_string(defaults.numberOfMonsters));
      row.numberOfMonsters = defaults.numberOfMonsters;
    }
    // NaN <= 0 is false, so the comparison alone would let NaN through.
    if (!std::isfinite(row.monsterScale) || row.monsterScale <= 0) {
      platform::LogError(kLog, "Scale of level " + std::to_string(row.stageLevel) +
                                   " is not a positive number; using 1");
      row.monsterScale = defaults.monsterScale;
    }
    if (levelTobackgroundCycleInfoDict.contains(row.stageLevel)) {
      platform::LogError(kLog, "Already contain stage level: " + std::to_string(row.stageLevel));
      continue;
    }
    levelTobackgroundCycleInfoDict[row.stageLevel] = row;
  }
  if (levelTobackgroundCycleInfoDict.empty()) {
    platform::LogError(kLog, "BackgroundCycleInfo has no rows: using one cycle of " +
                                 std::to_string(defaults.themeEnd) + " from stage 1");
    levelTobackgroundCycleInfoDict[defaults.stageLevel] = defaults;
  }
  for (const auto& [level, row] : levelTobackgroundCycleInfoDict) {
    levelKeysInCycleInfo.push_back(level);
    // An overlong cycle is logged but kept. With 20 entries and ThemeEnd 45, EntryAt reads index
    // 20 as entry 0.
    if (!stages.empty() && row.themeEnd > static_cast<int>(stages.size())) {
      platform::LogError(kLog, "ThemeEnd " + std::to_string(row.themeEnd) + " of level " +
                                   std::to_string(level) + " runs past the " +
                                   std::to_string(stages.size()) +
                                   " stage entries; later ones start over");
    }
  }
  std::sort(levelKeysInCycleInfo.begin(), levelKeysInCycleInfo.end());
}

// An index without a key gets the default row, as before any load. Other references point into the
// map and last only until the next LoadDocuments.
const BackgroundCycleInfo& BackgroundModel::CycleRow(int cycleIndex) const {
  static const BackgroundCycleInfo kDefault;
  if (cycleIndex < 0 || cycleIndex >= static_cast<int>(levelKeysInCycleInfo.size()))
    return kDefault;
  auto it = levelTobackgroundCycleInfoDict.find(levelKeysInCycleInfo[cycleIndex]);
  return it == levelTobackgroundCycleInfoDict.end() ? kDefault : it->second;
}

// Callers need no range check. An unknown character or an empty table gets the default entry,
// which holds one look so that its monster list isn't empty.
const BackgroundInfo& BackgroundModel::EntryAt(int index, CharacterType characterType) const {
  static const BackgroundInfo kDefault{BackgroundType::ArcaneFields, {}, {BackgroundLook{}}};
  auto it = characterToStageDict.find(characterType);
  if (it == characterToStageDict.end() || it->second.empty()) return kDefault;
  const auto& stages = it->second;
  // An index past the table (a cycle longer than it, a lock block at its end) starts over.
  return stages[FloorMod(index, static_cast<int>(stages.size()))];
}

// Finds the row with the last key below the stage. lower_bound stops at the first key not below
// it, and the row before that is the answer. With keys 1 and 100, stage 100 stops at position 1
// and gives row 0; stage 101 runs off the end at 2 and gives row 1. Stage 1 would give -1, so the
// result is held at 0.
int BackgroundModel::GetCycleIndex(int stageLevel) const {
  auto below =
      std::lower_bound(levelKeysInCycleInfo.begin(), levelKeysInCycleInfo.end(), stageLevel);
  int k = static_cast<int>(below - levelKeysInCycleInfo.begin());
  return std::max(0, k - 1);
}

BackgroundCycleInfo BackgroundModel::GetBackgroundCycleInfoByLevel(int stageLevel) const {
  return CycleRow(GetCycleIndex(stageLevel));
}

// Counts the stage from the start of its cycle and wraps at ThemeEnd. The first row starts on its
// key and later rows one stage after theirs, hence the extra 1. With keys 1 and 100 and lengths 10
// and 20, stage 100 gives 99 % 10 = 9 and stage 121 gives 20 % 20 = 0.
int BackgroundModel::GetBackgroundIndex(int stageLevel) const {
  int i = GetCycleIndex(stageLevel);
  int key = i < static_cast<int>(levelKeysInCycleInfo.size()) ? levelKeysInCycleInfo[i] : 1;
  int themeEnd = std::max(1, CycleRow(i).themeEnd);
  int d = stageLevel - key - (i > 0 ? 1 : 0);
  int index = d % themeEnd;
  // Negative only for a stage before the first key. Those share entry 0 instead of wrapping to the
  // end of the cycle.
  return index < 0 ? 0 : index;
}

// A challenge counts as locked whatever the options say. Otherwise the block start must have been
// worked out (it is -1 until then), the lock unlocked, and the option Occasional or Off.
bool BackgroundModel::CheckIfStageLocked() const {
  if (BackgroundHooks::Get().isChallengeTournament()) return true;
  StageTransition option = CurrentStageTransition();
  return (option == StageTransition::Occasional || option == StageTransition::Off) &&
         IsLockBackgroundUnlocked() && lockedStageStartingStageIndex >= 0;
}

// Under a lock, the boss and monsters still change from stage to stage inside the held block. With
// a block starting at 10, stage 23 gives 10 + 22 % 5 = 12.
int BackgroundModel::GetMonsterIndex(int stageLevel, bool forceGrabNormal) const {
  if (forceGrabNormal || !CheckIfStageLocked()) return GetBackgroundIndex(stageLevel);
  return lockedStageStartingStageIndex + FloorMod(stageLevel - 1, BIG_BOSS_STAGE_DELTA);
}

BackgroundType BackgroundModel::GetBackgroundThemeByLevel(int stageLevel,
                                                          CharacterType characterType,
                                                          bool forceGrabNormal) const {
  // Tested before the challenge, so stage 0 has no theme even there.
  if (stageLevel < 1) return BackgroundType::None;
  if (BackgroundHooks::Get().isChallengeTournament()) return BackgroundType::ChallengeTournament;
  // Unlike GetMonsterIndex, this adds no offset to the block start, so one theme stays up for all
  // stages. forceGrabNormal passes the lock by, but not the challenge return above.
  int index = forceGrabNormal || !CheckIfStageLocked() ? GetBackgroundIndex(stageLevel)
                                                       : lockedStageStartingStageIndex;
  return EntryAt(index, characterType).backgroundType;
}

BackgroundType BackgroundModel::GetBackgroundThemeByLevel(CharacterType characterType,
                                                          bool forceGrabNormal) const {
  return GetBackgroundThemeByLevel(GameFacts::Get().currentStage(), characterType, forceGrabNormal);
}

BackgroundType BackgroundModel::GetCurrentBackgroundType() const {
  return GetBackgroundThemeByLevel(CharacterType::ZezadEvudiz, false);
}

BackgroundLook BackgroundModel::GetBossByLevel(int stageLevel, CharacterType characterType,
                                               bool forceGrabNormal) const {
  return EntryAt(GetMonsterIndex(stageLevel, forceGrabNormal), characterType).stageBoss;
}

std::vector<BackgroundLook> BackgroundModel::GetMonsterListByLevel(int stageLevel,
                                                                   CharacterType characterType,
                                                                   bool forceGrabNormal) const {
  return EntryAt(GetMonsterIndex(stageLevel, forceGrabNormal), characterType).monsterIDList;
}

// Here level is a position in the table counted from 0, not a stage: no cycle or lock is applied.
BackgroundInfo BackgroundModel::GetLevelInfo(int level, CharacterType characterType) const {
  return EntryAt(level, characterType);
}

// The number is the theme's enum value, so renumbering the enum changes which icons are asked for.
// The suffix is the place in the five-stage block: stage 7 on theme 13 gives StageIcon13_1.
std::string BackgroundModel::GetStageIconName(int stage, CharacterType characterType,
                                              bool forceGrab) const {
  int theme = static_cast<int>(GetBackgroundThemeByLevel(stage, characterType, forceGrab));
  return "StageIcon" + std::to_string(theme) + "_" +
         std::to_string(FloorMod(stage - 1, BIG_BOSS_STAGE_DELTA));
}

std::string BackgroundModel::GetCTStageIconName(int stage) {
  return "StageIcon14_" + std::to_string(FloorMod(stage - 1, BIG_BOSS_STAGE_DELTA));
}

std::string BackgroundModel::GetFontForBackground(BackgroundType type) {
  switch (type) {
    case BackgroundType::FalloutLand:
    case BackgroundType::FlamingCavern:
    case BackgroundType::BushidoValley: return "StageRed";
    case BackgroundType::ArcaneFields:
    case BackgroundType::MechFactory: return "StagePurple";
    case BackgroundType::EnchantedForest: return "StageGreen";
    default: return "StageBlue";
  }
}

namespace {
float MainCameraSize() {
  platform::Camera* camera = platform::Camera::main();
  return camera && camera->orthographicSize > 0 ? camera->orthographicSize : kDefaultCameraSize;
}
}  // namespace

// The line lies 46.19% of the view height below the top, for a view centred on y 0. A half height
// of 9.6 gives 9.6 - 8.868 = 0.732, close to kLayoutGroundY.
platform::Vector3 BackgroundModel::GetGroundPos() {
  float s = MainCameraSize();
  return {0, s - 2 * s * 0.4619f, -20};
}

platform::Vector3 BackgroundModel::GetBackgroundPos() {
  float s = MainCameraSize();
  return {0, s - 2 * s * 0.4619f, 10};
}

// Moves the object by the gap between the camera's ground line and the laid-out one. At half
// height 12 the line is 0.9144, so the object rises by about 0.183. The shift is added to the
// present position, so a second call moves it again.
void BackgroundModel::AdjustToGround(platform::GameObject* object) {
  if (object == nullptr) return;
  platform::Vector3 position = object->transform()->position();
  position.y += GetGroundPos().y - kLayoutGroundY;
  object->transform()->SetPosition(position);
}

// --- the background lock ---------------------------------------------------------------------

void BackgroundModel::SetBackgroundModelLockValue() {
  // Uses the next stage because the boss of a fifth stage ends its block. At stage 25 in a
  // ten-entry cycle, stage 26 is entry 5, and 5 * (5 / 5) = 5. The integer division rounds down to
  // the block's first entry.
  int next = GetBackgroundIndex(GameFacts::Get().currentStage() + 1);
  lockedStageStartingStageIndex = BIG_BOSS_STAGE_DELTA * (next / BIG_BOSS_STAGE_DELTA);
}

bool BackgroundModel::IsLockBackgroundUnlocked() const {
  return GameFacts::Get().maxStageReached() > ServerVarsModel::unlockBackgroundLockStage;
}

void BackgroundModel::SaveFileLoadedHandler() {
  // Needed with Off too: LockBackground sets no block start for that option, and
  // CheckIfStageLocked refuses a negative one.
  SetBackgroundModelLockValue();
  if (CurrentStageTransition() == StageTransition::Occasional && IsLockBackgroundUnlocked()) {
    LockBackground();
  }
}

void BackgroundModel::MonsterDeathHandler(bool isNormalBoss) {
  StageTransition option = CurrentStageTransition();
  if (!isNormalBoss || option == StageTransition::On) return;
  if (GameFacts::Get().currentStage() % BIG_BOSS_STAGE_DELTA != 0) return;
  LockBackground();
}

// Under Occasional, lockedWaitingForBossDefeat is the gate for moving the block. A call closes it
// and starts the timer, and further calls do nothing until the timer opens it again. On leaves it
// open, so a later change to Occasional can lock at once; Off closes it.
void BackgroundModel::LockBackground() {
  const BackgroundHooks& hooks = BackgroundHooks::Get();
  switch (CurrentStageTransition()) {
    case StageTransition::On:
      hooks.setLockProgress(0);
      StopOwnRoutinesWithTag(kLockRoutine);
      lockedWaitingForBossDefeat = true;
      break;
    case StageTransition::Occasional:
      if (!lockedWaitingForBossDefeat) break;
      lockedWaitingForBossDefeat = false;
      SetBackgroundModelLockValue();
      // Asked for after the block has moved, so the colour belongs to the new theme.
      hooks.setLockColour(GetBackgroundThemeByLevel(GameFacts::Get().currentStage(),
                                                    CharacterType::ZezadEvudiz, false));
      StopOwnRoutinesWithTag(kLockRoutine);
      if (gameObject() && gameObject()->activeInHierarchy()) {
        StartRoutine(kLockRoutine, BackgroundLockTimerRoutine());
      }
      break;
    case StageTransition::Off:
      hooks.setLockProgress(0);
      StopOwnRoutinesWithTag(kLockRoutine);
      lockedWaitingForBossDefeat = false;
      SimulateStageTransition();
      break;
  }
}

// Adds up frame time until the lock duration is reached, then opens the gate for the next boss.
// The duration is read once, so a changed server value counts from the next start.
platform::Routine BackgroundModel::BackgroundLockTimerRoutine() {
  // Stopping the routine keeps the time reached, so a later start carries on from it.
  float duration = ServerVarsModel::backgroundLockDuration;
  while (timer < duration) {
    timer += platform::Time::deltaTime();
    BackgroundHooks::Get().setLockProgress(duration > 0 ? std::min(1.0f, timer / duration) : 1.0f);
    co_await platform::NextFrame{};
  }
  timer = 0;
  lockedWaitingForBossDefeat = true;
}

// A request made before the wait is over is dropped, not kept. The wait begins at MinValue, so the
// first request goes through.
void BackgroundModel::SimulateStageTransition() {
  if (ZVTime::currentTimeUTC() >= minStageTransitionWait) LockedSimWaitingForBossDefeat = true;
}

void BackgroundModel::ResetSimulateStageTransition() {
  if (!LockedSimWaitingForBossDefeat) return;
  LockedSimWaitingForBossDefeat = false;
  minStageTransitionWait =
      ZVTime::currentTimeUTC().AddSeconds(ServerVarsModel::backgroundLockDuration);
}

// --- saving ----------------------------------------------------------------------------------

void BackgroundModel::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  platform::Json risen = platform::Json::object();
  // Stored by name, so renumbering the enum keeps old saves readable, while renaming a position
  // loses its state.
  for (const auto& [position, up] : platformUnlockedDict) {
    risen[std::string(EnumName(position))] = up;
  }
  writeToThis["platformUnlockedDict"] = std::move(risen);
}

void BackgroundModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  if (!readFromThis.ContainsKey("platformUnlockedDict")) return;
  const platform::Json& risen = readFromThis.AsJson()["platformUnlockedDict"];
  if (!risen.is_object()) {
    platform::LogError(kLog, "platformUnlockedDict is not a dictionary; keeping the platforms");
    return;
  }
  // Positions the save doesn't mention must not keep their old state. Clearing comes after the
  // checks above, so an unusable save changes nothing.
  for (auto& [position, up] : platformUnlockedDict) up = false;
  for (auto it = risen.begin(); it != risen.end(); ++it) {
    PlatformPosition position = ParseEnum(it.key(), true, false, PlatformPosition::None);
    // An unknown name also parses to None; comparing the text keeps it from overwriting the real
    // None entry.
    if (position == PlatformPosition::None && it.key() != "None") continue;
    platformUnlockedDict[position] = it->is_boolean() && it->get<bool>();
  }
}
