#pragma once
// Which theme, boss and monsters belong to each stage, the background lock that holds one block
// of themes on screen when the player wants fewer stage transitions, the battlefield's ground
// line, and which hero platforms have risen.
#include <map>
#include <string>
#include <vector>

#include "battle/BackgroundTypes.h"
#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

class InfoDoc;
namespace platform {
class GameObject;
}

class BackgroundModel : public Singleton<BackgroundModel>, public ISavableGlobal {
 public:
  // Every fifth stage ends a block of five stage entries, the size of a locked block.
  static constexpr int BIG_BOSS_STAGE_DELTA = 5;
  // The ground line objects are laid out for.
  static constexpr float kLayoutGroundY = 0.7314129f;

  BackgroundModel();

  // Reads both tables; the model does this when it wakes with the built-in documents.
  void LoadDocuments(const InfoDoc& backgroundInfo, const InfoDoc& cycleInfo);

  int GetCycleIndex(int stageLevel) const;
  BackgroundCycleInfo GetBackgroundCycleInfoByLevel(int stageLevel) const;
  int GetBackgroundIndex(int stageLevel) const;
  bool CheckIfStageLocked() const;
  int GetMonsterIndex(int stageLevel, bool forceGrabNormal) const;
  BackgroundType GetBackgroundThemeByLevel(int stageLevel, CharacterType characterType,
                                           bool forceGrabNormal) const;
  BackgroundType GetBackgroundThemeByLevel(CharacterType characterType, bool forceGrabNormal) const;
  BackgroundType GetCurrentBackgroundType() const;
  BackgroundLook GetBossByLevel(int stageLevel, CharacterType characterType,
                                bool forceGrabNormal) const;
  std::vector<BackgroundLook> GetMonsterListByLevel(int stageLevel, CharacterType characterType,
                                                    bool forceGrabNormal) const;
  BackgroundInfo GetLevelInfo(int level, CharacterType characterType) const;
  std::string GetStageIconName(int stage, CharacterType characterType, bool forceGrab) const;
  static std::string GetCTStageIconName(int stage);
  static std::string GetFontForBackground(BackgroundType type);

  static platform::Vector3 GetGroundPos();
  static platform::Vector3 GetBackgroundPos();
  static void AdjustToGround(platform::GameObject* object);

  // The background lock.
  void SetBackgroundModelLockValue();
  void LockBackground();
  bool IsLockBackgroundUnlocked() const;
  void SimulateStageTransition();
  void ResetSimulateStageTransition();
  // The load chain calls this once the save files are loaded.
  void SaveFileLoadedHandler();
  // The stage logic calls this when a monster has died; only a normal boss counts.
  void MonsterDeathHandler(bool isNormalBoss);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

  std::map<CharacterType, std::vector<BackgroundInfo>> characterToStageDict;
  std::map<int, BackgroundCycleInfo> levelTobackgroundCycleInfoDict;
  std::vector<int> levelKeysInCycleInfo;
  int lockedStageStartingStageIndex = -1;
  bool lockedWaitingForBossDefeat = true;
  bool LockedSimWaitingForBossDefeat = false;
  DateTime minStageTransitionWait = DateTime::MinValue;
  float timer = 0;
  std::map<PlatformPosition, bool> platformUnlockedDict;

 protected:
  void Awake() override;

 private:
  const BackgroundInfo& EntryAt(int index, CharacterType characterType) const;
  const BackgroundCycleInfo& CycleRow(int cycleIndex) const;
  platform::Routine BackgroundLockTimerRoutine();

  platform::Connection saveFileLoaded_;
  std::vector<SlotFill> hookFills_;
};
