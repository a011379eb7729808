#pragma once
// The beginner objectives: a short chain read from the document "TutorialEventInfo" (in the
// player's A/B variant), shown one at a time in a box on the battle screen. An objective with a
// gold reward waits for its collect button, which drops the gold as coins; one without passes
// the moment it is met. The chain ends for good after the last objective, or at once for a
// player who has prestiged or stands at the minimum prestige stage. Main thread only.
#include <string>
#include <vector>

#include "foundation/EnumNames.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Vector3.h"

class InfoDoc;

#define TUTORIAL_OBJECTIVE_TYPE_MEMBERS(X) \
  X(TapCount, 0) X(ZezadEvudizLevel, 1) X(ReachStage, 2) X(UnlockHelperCount, 3)
ZV_ENUM(TutorialObjectiveType, TUTORIAL_OBJECTIVE_TYPE_MEMBERS)

class TutorialEventInfo {
 public:
  using ObjectiveType = TutorialObjectiveType;

  int Index = 0;
  double GoldReward = 0;
  std::string displayString;
  bool shouldModifyString = false;
  bool ShowProgress = false;
  ObjectiveType Objective = ObjectiveType::TapCount;
  int ObjectiveAmount = 0;

  virtual ~TutorialEventInfo() = default;
  // False, and the row dropped, when its objective is empty, does not split into a type and an
  // integer amount at ":", or names no type.
  virtual bool TryParse(const InfoDoc& doc, int row);
  bool TryParseObjectiveString(const std::string& text);
  std::string GetDisplayString() const;
};

class TutorialEventModel final : public Singleton<TutorialEventModel>, public ISavableGlobal {
 public:
  static constexpr const char* kDocument = "TutorialEventInfo";

  TutorialEventModel();
  ~TutorialEventModel() override;

  std::vector<TutorialEventInfo> allTutorialEventInfos;
  platform::Event<> CurrentEventUpdatedDelegate;
  platform::Event<> CurrentEventCompletedDelegate;
  int CurrentTapCount = 0;
  int CurrentEventIndex = 0;
  bool AllComplete = false;
  // Objectives passed and rewards collected in this scene (the scripted player reports them).
  int objectivesCompleted = 0;

  void ParseInfoDoc();
  void ParseInfoDoc(const InfoDoc& doc);
  const TutorialEventInfo* GetCurrentEventInfo() const;
  int GetCurrentProgress() const;
  bool IsObjectiveMet() const;
  bool CanCollectReward() const;
  void CollectReward(const platform::Vector3& coinSpawnPoint);
  void UpdateProgress();
  void NextTutorial();
  void ForceNextTutorial();
  void CheckAlreadyCompleted();
  void OnTap();

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void UpdateWhen(TutorialObjectiveType type);
  std::vector<platform::Connection> connections_;
};
