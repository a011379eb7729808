#pragma once
// The base of every tutorial: a plain object the tutorial model makes once per id for the play
// scene's lifetime. It keeps the status and its transitions with their events and reports, the
// entry into the critical queue, the chaining behind another tutorial and the hero bubble. A
// subclass supplies its id, its trigger, what it shows and what completes it. Main thread only.
#include <string>
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/SaveDict.h"
#include "platform/core/Event.h"
#include "tutorials/TutorialTypes.h"

class HelperInfo;
class TutorialModel;

class TutorialInfo {
 public:
  TutorialInfo() = default;
  virtual ~TutorialInfo() = default;
  TutorialInfo(const TutorialInfo&) = delete;
  TutorialInfo& operator=(const TutorialInfo&) = delete;

  TutorialStatus tutorialStatus = TutorialStatus::None;

  virtual TutorialID tutorialID() const { return TutorialID::None; }
  virtual void SaveToSaveDict(SaveDict<ISavableGlobal>& /*data*/) {}
  virtual void LoadFromSaveDict(const SaveDict<ISavableGlobal>& /*data*/) {}
  // Status Incomplete; a subclass then arms its trigger.
  virtual void Init();
  // Unhooks what outlives Init: the chain and the trigger's subscriptions.
  virtual void CleanUp();
  virtual bool Activate();
  virtual bool Complete();
  virtual void QueueTutorial();
  virtual void InitOnTutorialComplete(TutorialID other);
  virtual bool ShouldTrigger() { return false; }
  // Whether the feature the tutorial teaches is in this game at all: a tutorial of an absent
  // feature is never initialised and never queued, so it cannot hold the queue.
  virtual bool IsFeaturePresent() const { return true; }

  // The unlocked heroes among those that may speak for tutorials, in their order; empty when
  // none is unlocked.
  std::vector<HelperInfo*> GetTutorialHelperInfo() const;
  HelperInfo* GetRandomHelperInfo() const;
  void TryShowTutorialHelperBubble(const std::string& text) const;

  // A step found what it needs missing (a button, a row, a panel): logs why, takes its
  // presentation down and completes, so the queue goes on without it.
  void Abandon(const std::string& reason);

 protected:
  static TutorialModel* model();
  // Queues the tutorial once a reward animation has ended: the next one to end, or, with
  // `onlyWhilePlaying`, at once when none plays. At once without the animations.
  void QueueAfterRewardAnimation(bool onlyWhilePlaying);
  // The trigger's subscriptions (made in Init); dropped by CleanUp and on completion.
  std::vector<platform::Connection> triggers_;
  // The step's subscriptions (made in Activate and later steps); dropped on completion.
  std::vector<platform::Connection> steps_;

 private:
  platform::Connection chain_;
};
