#pragma once
// The play scene's runner of the guided tutorials: one tutorial object per id, switched on by
// server variables and initialised once the save file has loaded; the queue that runs the
// critical tutorials (those that dim the screen and take the input) one at a time; the statuses
// in the save file; and the presentation every tutorial shares: the dark screen with its
// tap-to-continue, the dialogue box typed out beside a portrait, and the pointing fingers.
// Other folders ask it through their slots. Main thread only.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Vector3.h"
#include "tutorials/TutorialInfo.h"
#include "tutorials/TutorialTypes.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;
class TutorialFingerScript;
enum class Tab : int;

class TutorialModel final : public Singleton<TutorialModel>,
                            public ISavableGlobal,
                            public IServerSave {
 public:
  using Factory = std::function<std::unique_ptr<TutorialInfo>()>;
  using Handler = std::function<void()>;

  TutorialModel();
  ~TutorialModel() override;

  // A tutorial class joins the registry from its own .cpp, at static initialisation; the
  // registry is built in the registration order whatever the link order.
  static bool RegisterTutorialClass(TutorialID id, Factory factory);
  // Tests (and a restart) build the registry again from the registered classes, or from these.
  void BuildRegistry();
  void BuildRegistry(std::vector<std::unique_ptr<TutorialInfo>> tutorials);

  platform::Event<TutorialID> TutorialStartedDelegate;
  platform::Event<TutorialID> TutorialCompleteDelegate;

  // ---- queries ----
  TutorialStatus GetTutorialStatus(TutorialID id) const;
  static bool IsTutorialEnabled(TutorialID id);
  static bool IsTutorialCritical(TutorialID id);
  static bool ShouldClosePanelsOnTutorialStart(TutorialID id);
  bool IsCriticalTutorialRunning() const;
  bool AreFirstPrestigeTutorialsComplete() const;
  // Completed, or not running in this game: no class, switched off, or its feature absent. What
  // waits for a tutorial waits only for one that can complete.
  bool IsTutorialDoneOrAbsent(TutorialID id) const;
  TutorialInfo* GetTutorial(TutorialID id) const;
  const std::deque<TutorialID>& criticalQueue() const { return criticalTutorialQueue; }

  // ---- commands ----
  bool ActivateTutorial(TutorialID id);
  bool CompleteTutorial(TutorialID id);
  void QueueCriticalTutorial(TutorialID id);
  // Removes `id` from the queue wherever it stands (never another tutorial's entry); when it was
  // the head, the next one activates. Returns the id, or None when it was not queued.
  TutorialID DequeueCriticalTutorial(TutorialID id);
  // Runs the start-up step: the import's prestige exception, then Init of every tutorial that
  // is not completed and is switched on.
  void SaveFileLoadedHandler();

  // ---- presentation ----
  void ToggleDarkScreen(bool on);
  void ToggleMask(bool on);
  void ShowDialogue(const std::string& stringId, TutorialDialogPortrait portrait, bool rightSide);
  void HideDialogue();
  void SetDialogueY(float y);
  void ResetDialogueY();
  void SetDialoguePortrait(TutorialDialogPortrait portrait);
  void StartTapToContinue(Handler handler, platform::GameObject* focus, float zOffset);
  void EnableTapToContinue();
  void StopTapToContinue();
  bool IsTapToContinueArmed() const { return static_cast<bool>(tapHandler_); }
  // A finger belongs to the tutorial that is running when it is made (or `owner`); it goes when
  // that tutorial ends, however it ends, when a critical tutorial starts, or after its time.
  TutorialFingerScript* CreateTutorialFinger(platform::Vector3 position, platform::Vector3 euler,
                                             bool inverted, bool onHud, bool timedDestroy,
                                             platform::GameObject* parent,
                                             TutorialID owner = TutorialID::None);
  TutorialFingerScript* PointAtTab(Tab tab, bool darkScreen);
  void PointAt(platform::Button* button, float fingerOffsetY, platform::Vector3 euler,
               Handler callback);
  void PointAtSection(platform::GameObject* focus, const std::string& stringId,
                      float dialogueYOffset, TutorialDialogPortrait portrait, bool rightSide,
                      Handler next);
  // Takes down what `id` put up: its fingers, and for a critical one the dark screen, the
  // dialogue and the tap to continue. Called whenever a tutorial ends.
  void ReleasePresentation(TutorialID id);
  // Brings `target` in front of the dark screen, for the eye (its depth) and for the touch (the
  // draw order of everything under it), until SendBack or the end of its tutorial.
  void BringToFront(platform::GameObject* target, TutorialID owner = TutorialID::None);
  void SendBack(platform::GameObject* target);
  // Every finger still alive (tests and the scripted player read them).
  std::vector<TutorialFingerScript*> LiveFingers() const;

  float foregroundZ() const;
  float centerY() const;
  float maskZ() const;

  // The seconds a message of `length` characters waits after each character.
  static float TypingStep(std::size_t length);

  // ---- persistence ----
  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json&) override {}
  void LoadFromServer(const platform::Json& dict) override;

  // The shared presentation objects (built on the HUD when the model wakes).
  platform::Handle<platform::GameObject> darkScreen;
  platform::Handle<platform::Button> darkScreenButton;
  platform::Handle<platform::Button> darkScreenFocusButton;
  platform::Handle<RichTextLabel> darkScreenText;
  platform::Handle<platform::GameObject> maskTop;
  platform::Handle<platform::GameObject> dialogueObject;
  platform::Handle<RichTextLabel> dialogue;
  platform::Handle<platform::GameObject> playerDialoguePortraitObj;
  platform::Handle<platform::GameObject> gorakSoulsBearDialoguePortraitObj;
  std::string dialogueString;
  // The full text being typed, and how much of it shows.
  std::string typedText;
  float originalDialogueY = 0;
  bool didImportAccount = false;
  // Time spent while a critical tutorial runs (the scripted player reports it).
  double criticalTutorialSeconds = 0;
  int tutorialsCompletedThisScene = 0;

  std::map<TutorialID, std::unique_ptr<TutorialInfo>> allTutorialInfos;
  std::deque<TutorialID> criticalTutorialQueue;
  const std::vector<TutorialID> tutorialsToContinue{
      TutorialID::RemindPrestigeTutorial, TutorialID::EquipmentTab, TutorialID::Tournament,
      TutorialID::GorakGacha};

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Finger {
    platform::Handle<TutorialFingerScript> finger;
    TutorialID owner = TutorialID::None;
  };
  struct Lift {
    platform::Handle<platform::GameObject> target;
    TutorialID owner = TutorialID::None;
    float z = 0;
    std::vector<std::pair<platform::Handle<platform::Component>, int>> orders;
    std::vector<platform::Handle<platform::Component>> standIns;
  };
  void Restore(Lift& lift);
  std::vector<Lift> lifts_;
  void BuildPresentation();
  void FillHooks();
  platform::Routine TypeText(std::string text);
  void NoteStarted(TutorialID id);
  void DestroyFingers(const std::function<bool(const Finger&)>& which);

  std::vector<TutorialID> registrationOrder_;
  std::vector<Finger> fingers_;
  // The tutorial whose presentation is up, if any (critical head or a non-critical one).
  TutorialID presenting_ = TutorialID::None;
  Handler tapHandler_;
  platform::Connection tapConnection_;
  platform::Connection saveLoaded_;
  platform::Connection language_;
  platform::Connection started_;
  bool startupRan_ = false;
  std::vector<SlotFill> hookFills_;
  friend class TutorialInfo;
};
