#pragma once
// The milestone widget over the battlefield. It follows the milestone of GetNextMilestone: up to
// two of its unfinished objectives as items with a circular progress icon, a met objective
// replaced by the next, and the last item of a completed milestone turned into its collect
// button. The player can shrink it to a column of icons (kept in the saves) or switch it off in
// the game settings. The controller decides when it shows and when the banner may announce an
// objective (only while a menu tab is open); the banner itself is a small view of its events.
#include <functional>
#include <string>
#include <vector>

#include "achievements/AchievementTypes.h"
#include "foundation/HookSlots.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/IServerSave.h"
#include "foundation/SaveDict.h"
#include "foundation/Singleton.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/RoutineRunner.h"
#include "platform/core/Vector3.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Button.h"
#include "ui/CircleMask.h"
#include "ui/RichTextLabel.h"

class MilestoneInfo;
class MilestoneObjective;
class MilestoneHud;
class UILocationInfo;
enum class Tab : int;

// One item: the objective's icon, description, bar and "{0} / {1}" text, the circular icon that
// shows the progress as a ring (all that is left when minimised), and the collect button that
// replaces the description once the milestone is complete.
class MilestoneHudItem : public platform::Component {
 public:
  float defaultTransitionDuration = 0.01f;
  platform::Handle<platform::Button> iconButton;
  platform::Handle<CircleMask> circFiller;
  platform::Handle<platform::Button> collectButton;
  platform::Handle<platform::GameObject> collectButtonGroup;
  platform::Handle<RichTextLabel> collectText, completeText;
  platform::Handle<platform::GameObject> maskGroup;
  // The row's own parts.
  platform::Handle<platform::Sprite> icon, circleIcon, progressBar;
  platform::Handle<RichTextLabel> descriptionText, progressText;
  platform::Handle<platform::GameObject> descriptionGroup, progressGroup, checkmark;
  platform::Event<> IconButtonPressedDelegate;
  bool IsMinimized = true;
  platform::Ease animationCurve = platform::Ease::OutCubic;
  platform::Vector3 oriScale{1, 1, 1};

  // The objective lives in the widget's milestone; without it (the milestone gone) none.
  MilestoneObjective* CurrentObjective() const;
  MilestoneObjectiveType Type() const { return type_; }
  bool IsComplete() const;
  // Whether the collect touch area takes presses.
  bool CollectTouchEnabled() const;

  void Init(MilestoneObjective* objective, bool isMinimized, platform::Ease curve);
  void UpdateProgress();
  void SetProgress(MilestoneObjectiveType type, int currAmount, int totalAmount);
  void SetAsCollectable();
  void SetMinimizedUI(bool shouldMinimize, float transitionTime);
  bool IsOfType(MilestoneObjectiveType type) const;
  void UpdateTexts();
  void CollectButtonPressedHandler();
  float fillAmount() const;

  // An item with its parts under `parent`, inactive until the widget activates it.
  static MilestoneHudItem* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  MilestoneObjectiveType type_ = MilestoneObjectiveType::None;
  std::vector<platform::Connection> connections_;
  uint64_t maskTween_ = 0;
};

class MilestoneHud : public platform::Component {
 public:
  platform::Handle<UILocationInfo> locationInfo;
  platform::Handle<platform::GameObject> background, shadowGroup;
  platform::Handle<platform::GameObject> milestoneGrid;
  int maxDisplayableMilestones = 2;
  // Builds an item under the grid (the item template).
  std::function<MilestoneHudItem*(platform::GameObject*)> itemTemplate = MilestoneHudItem::Build;
  float zInterval = 0.6f;
  platform::Handle<platform::GameObject> headerGroup;
  platform::Vector3 hudOnPosition{-0.60898f, 0.304016f, 0};
  float headerTransitionDuration = 0.15f;
  platform::Handle<RichTextLabel> titleText;
  platform::Ease itemMinimizationAnimCurve = platform::Ease::OutCubic;
  float minimizationTransitionTime = 0.5f;
  bool IsMinimized = false;
  bool IsHidden = true;
  std::vector<platform::Handle<MilestoneHudItem>> milestoneHudItems;
  std::vector<MilestoneObjectiveType> pendingObjectives;
  bool isInit = false;
  // The grid's row step and the header bar's height, in the widget's units.
  float itemStep = 0.9f;
  float headerHeight = 0.5f;
  float shadowReferenceHeight = 1.8f;

  // The milestone followed, while the model still holds it; none when empty.
  MilestoneInfo* CurrentMilestoneInfo() const;
  bool IsWaitingCollection() const;

  void Init(bool minimized);
  void SetNewMilestone(MilestoneInfo* info);
  void ResetHudItems();
  void PopulateWithNewItems();
  void SetNextMilestoneObjective();
  MilestoneHudItem* AddObjectiveToHud(MilestoneObjective* objective);
  bool UpdateHudItem(MilestoneHudItem* hudItem);
  void DestroyHudItem(MilestoneHudItem* hudItem);
  MilestoneHudItem* GetHudItem(MilestoneObjectiveType objectiveType) const;
  MilestoneObjective* GetCurrentMilestoneObjective(MilestoneObjectiveType objectiveType) const;
  MilestoneObjective* GetFirstNotifiableObjective() const;
  bool CanBeDisplayed() const;
  void Show();
  void Hide(std::function<void()> onComplete);
  void SetIsMinimized(bool minimized);
  void ToggleIsMinimized();
  void SetMinimizedAllMilestones(bool shouldMinimize);
  void SetHudBackgroundVisibility(bool isVisible);
  void ScaleShadow();
  platform::Vector3 GetHudHeaderPosition(bool isOnPosition) const;
  void UpdateTexts();
  void OnMilestoneProgressChanged(MilestoneObjectiveType objectiveType);
  void IconItemPressedHandler();
  void RemoveAllHudItemsHandlers();
  bool IsHideRunning() const;

  // The widget and its parts under the HUD's top anchor (once; later calls return it).
  static MilestoneHud* Build();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Routine HideRoutine(std::function<void()> onComplete);
  platform::Routine ShowRoutine();
  platform::Routine MinimizeRoutine();
  platform::Routine MaximizeRoutine();
  void StopHeaderTweens();
  void RebuildGrid();
  void StopTransitions();
  // Puts the title bar, the items and the panel at the end of the present state at once.
  void SettleMinimized();

  MilestoneInfo* current_ = nullptr;
  bool currentIsEndgame_ = false;
  platform::RoutineHandle hideRoutine_, showRoutine_, minimizeRoutine_, maximizeRoutine_;
  uint64_t headerTween_ = 0;
  std::vector<platform::Connection> connections_;
  std::vector<std::pair<platform::Handle<MilestoneHudItem>, platform::Connection>> iconHandlers_;
};

// Decides when the widget shows and when an objective may be announced, sends the collect and
// keeps the minimised choice ("option_hud_minimized_on", in the save file and the server save).
class MilestoneHudController final : public Singleton<MilestoneHudController>,
                                     public ISavableGlobal,
                                     public IServerSave {
 public:
  static constexpr const char* kMinimizedKey = "option_hud_minimized_on";

  platform::Handle<MilestoneHud> hud;
  bool OptionHudMinimizedOn = false;
  platform::Event<MilestoneObjectiveType> MilestoneProgressChangedDelegate;
  platform::Event<MilestoneObjective*> NotifyMilestoneDelegate;
  platform::Event<MilestoneObjectiveType> RemoveNotificationDelegate;
  bool collectRunning = false;

  // The game setting.
  static bool OptionHudOn();
  void SetMilestoneHudState(bool isOn);
  void CollectMilestone();
  void DismissObjective(MilestoneObjective* objective);
  void NotifyObjective(MilestoneObjective* objective);
  void RemoveAllNotifications();
  void UpdateHudState();
  bool CanShowHud() const;
  bool CanNotifyMilestone() const;
  void ChangeMilestoneProgress(MilestoneObjectiveType objectiveType);
  void GameLoadedHandler();
  void MilestoneSetHandler();
  void MilestoneProgressAddedHandler(MilestoneObjectiveType type);
  void MilestoneProgressSetHandler(MilestoneObjectiveType type);
  void MilestoneCompleteHandler();
  void MilestonePreCollectionHandler();
  void TabSwitchEndHandler(Tab tab);
  void MenuScrollListClosedHandler(Tab tab);

  void SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) override;
  void LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) override;
  void SyncToServer(const platform::Json&) override {}
  void SaveToServer(platform::Json& saveDict) override;
  void LoadFromServer(const platform::Json& saveDict) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  MilestoneHud* Widget() const { return hud.Get(); }
  std::vector<platform::Connection> connections_;
  std::vector<SlotFill> fills_;
};

// The banner that announces an objective while a menu tab is open: its description with the
// dismiss button, or the collect button once the milestone is complete.
class MilestoneHudNotification : public platform::Component {
 public:
  platform::Handle<RichTextLabel> text;
  platform::Handle<platform::Button> dismissButton, collectButton;
  // The objective's icon in its ring of how far it has come.
  platform::Handle<platform::Sprite> icon;
  platform::Handle<CircleMask> circFiller;
  MilestoneObjectiveType shownType = MilestoneObjectiveType::None;

  void ShowObjective(MilestoneObjective* objective);
  void Remove(MilestoneObjectiveType type);
  void DismissButtonHandler();
  // The shown objective's progress moved: its count and ring follow.
  void MilestoneProgressChangedHandler(MilestoneObjectiveType type);

 protected:
  void OnDestroy() override;

 private:
  friend class MilestoneHud;
  std::vector<platform::Connection> connections_;
};
