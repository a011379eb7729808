/*
 * Builds the dungeon quest screens out of components that hold handles to their sprites, labels
 * and buttons. The event panel sits at the top and holds the counters, the minimap and the map of
 * the current floor. Pieces with a static Create are made under a parent object there, and their
 * Init then fills them from a record or a floor number. Changes that take time run as routines
 * whose handles are kept, so other code can ask whether one is still running. Event subscriptions
 * are stored as connections in the component that listens.
 */
#pragma once
// The dungeon quest's screens: the event panel with its counters, floor map, progress and
// collect button; the floor map that builds a tile view per cell and changes floors behind a
// fade; the minimap of floors; the completion prize list; the congratulations and help panels.
// They hold no game state: everything comes from the model and its events.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "events/dungeon/DungeonQuestModel.h"
#include "events/dungeon/DungeonQuestResource.h"
#include "events/dungeon/ui/DungeonQuestTileViews.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Mask.h"
#include "rewards/ui/RewardListItem.h"
#include "ui/HelpPanelListScript.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

// One resource counter: its icon and amount, which pulses on a change; a counter that comes or
// goes fades in from a larger glowing copy, or shrinks away.
class DungeonQuestResourceListItem final : public platform::Component {
 public:
  platform::Handle<platform::Sprite> mainIcon;
  platform::Handle<RichTextLabel> resourceAmountText;
  platform::Handle<platform::Sprite> background;
  platform::Handle<platform::Sprite> iconGlow;
  platform::Handle<platform::Sprite> backgroundGlow;
  // Fade-in and fade-out have separate settings. With these defaults a counter leaves in 0.12,
  // quicker than the 0.2 it takes to appear.
  float fadeInScaleMult = 1.2f;
  float fadeInTime = 0.2f;
  float fadeOutTime = 0.12f;
  // Held by value, so the counter has its own copy of the last resource it was given and does not
  // depend on the record passed to Init staying alive.
  DungeonQuestResource resourceInfo;
  // White with zero alpha, not transparent black: blending between this and opaque white changes
  // only the opacity, while going through black would darken the sprite halfway.
  platform::Color whiteNoAlpha{1, 1, 1, 0};
  int pulses = 0;  // amount changes shown

  // Builds a counter's parts under `parent`.
  static DungeonQuestResourceListItem* Create(platform::GameObject* parent, platform::Vector3 at);

  void Init(const DungeonQuestResource* info);
  void InitSprites();
  void SetResourceText();
  void ResourceChangedHandler(const DungeonQuestResource& resource);
  void UpdateResourceWithAnimation(const DungeonQuestResource& resource);
  void PlayFadeInAnimation(float delay);
  // The default callback is an empty function. Calling an empty std::function throws, so it has to
  // be tested before the call at the end of the fade.
  void PlayFadeOutAnimation(std::function<void()> onComplete = {});
  void ShowIconGlow(bool show);
  void SetGlowColor(platform::Color color);
  // Both queries read the routine handles instead of separate flags, so there is no flag to reset
  // when a fade finishes or is stopped.
  bool IsFadingIn() const { return IsRoutineRunning(fadeIn_); }
  bool IsFadingOut() const { return IsRoutineRunning(fadeOut_); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Routine FadeInAnimation(float delay);
  // Takes the callback by value because the fade outlasts the call that starts it; a reference
  // could point to a function object that is already gone.
  platform::Routine FadeOutAnimation(std::function<void()> onComplete);
  void ShowParts(bool shown);

  platform::RoutineHandle fadeIn_, fadeOut_;
  platform::Connection changed_;
};

// The grid of one floor.
class DungeonQuestMapSubPanel final : public platform::Component {
 public:
  platform::Handle<platform::GameObject> gridGroup;
  float cellSize = 0.55f;
  double floorFadeDuration = 0.15;
  platform::Handle<platform::Sprite> blackScreenPanel;
  platform::Handle<RichTextLabel> blackScreenText;
  // The begin and end events bracket a floor change, so listeners can tell the time when the grid
  // is in transition from the time when the new floor is in place.
  platform::Event<> OnFloorChangedBeginDelegate;
  platform::Event<> OnFloorChangedEndDelegate;

  // allTiles[row][column].
  std::vector<std::vector<platform::Handle<DungeonQuestTileBase>>> allTiles;
  // A plain pointer that owns nothing. While it is null, CurrentFloor returns -1 whatever
  // shownFloor_ holds, so the two must be set together.
  DungeonQuestMap* currentMapInfo = nullptr;
  platform::RoutineHandle currentFloorChangeAnimation;

  static DungeonQuestMapSubPanel* Create(platform::GameObject* parent, platform::Vector3 at);

  // Takes the width from the first row, so every row must have the same length. Four rows of eight
  // tiles give height 4 and width 8; with no rows both are 0.
  int GridWidth() const { return allTiles.empty() ? 0 : static_cast<int>(allTiles[0].size()); }
  int GridHeight() const { return static_cast<int>(allTiles.size()); }
  // The floor number is kept apart: a reply may replace the shown record, which is then only
  // compared, never read.
  int CurrentFloor() const { return currentMapInfo ? shownFloor_ : -1; }
  bool IsChangingFloor() const { return IsRoutineRunning(currentFloorChangeAnimation); }
  // The row comes first, as in allTiles. In a grid of four rows and eight columns, row 2, column 5
  // is allTiles[2][5]; swapping the arguments would ask for row 5, which does not exist.
  DungeonQuestTileBase* TileView(int row, int column) const;

  void Init(int floor);
  // The change runs over time, so the new floor is not in place when this returns. IsChangingFloor
  // tells whether it is still going on.
  void SwitchFloorsWithAnimation(int floor);
  void DiscoverFloor();
  void InitGrid(DungeonQuestMap* info);
  DungeonQuestTileBase* CreateTile(DungeonQuestTileInfo* tileInfo);
  void ClearGrid();
  void UpdateCurrentMap();
  void ShowNoMap();
  bool IsInGrid(int row, int column) const;
  void UpdateTexts();
  // The floor comes with the position because a row and column exist on many floors; without it, a
  // change on another floor could be applied to the tile shown here.
  void TileStatusChangedHandler(int floor, int row, int column);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Routine FloorChangeAnimation(int floor);
  platform::Routine BuildFloorRoutine(int floor);
  platform::Routine InitGridRoutine(DungeonQuestMap* info);
  platform::Routine BlackScreenFadeIn();
  platform::Routine BlackScreenFadeOut();
  void BeginGrid(DungeonQuestMap* info);
  // Handles a single row, which lets a routine spread the tiles of a large floor over several
  // steps instead of creating them all at once.
  void BuildRow(int row);
  void LayoutGrid();
  void SetCover(float alpha, bool shown);

  // Starts at -1, the same value CurrentFloor uses for no floor, so it cannot be mistaken for
  // floor 0.
  int shownFloor_ = -1;
  std::vector<platform::Connection> connections_;
};

// One floor icon of the minimap.
class DungeonQuestMinimapItem final : public platform::Component {
 public:
  platform::Handle<platform::Sprite> floorSprite, unknownSprite, cloudSprite, checkMarkSprite, petIcon,
      noConnectionIcon, notificationIcon;
  platform::Handle<RichTextLabel> timerText, floorNumberText;
  platform::Handle<platform::Button> floorSwitchButton;
  int floor = -1;
  // The earliest possible date: compared with the present time, an item that was given no date
  // counts as already available.
  DateTime dateAvailable = DateTime::MinValue;
  bool showTimeUntilAvailable = false;
  // The latest possible date, the opposite default: a notification that was never scheduled does
  // not come due.
  DateTime notificationDate = DateTime::MaxValue;

  static DungeonQuestMinimapItem* Create(platform::GameObject* parent);
  bool HasActiveCloud() const;
  bool IsTimerShown() const;

  void Init(const DungeonQuestMinimapFloorInfo& floorInfo, bool showCloud, DateTime availableDate, bool showTimer);
  void UpdateCheckMark();
  void SetTimedFloor();
  void UpdateTimer();
  void StopTimer();
  void UpdateText();
  void UpdateNotification();
  void TimedTileNotificationTimer();
  void FloorSwitchButtonHandler();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// The strip of floor icons.
class DungeonQuestMinimapSubPanel final : public platform::Component {
 public:
  platform::Handle<platform::GameObject> contentGroup;
  // The strip's visible window: icons scrolled past its edges draw nothing and take no tap.
  platform::Handle<platform::Mask> scrollCanvas;
  int dungeonPathSize = 5;
  int forwardMargin = 2;
  // The defaults fit together: five items with four connectors between them take 5 * 0.8 + 4 * 0.3
  // = 5.2, exactly viewWidth. Changing one width alters how many floors are visible without
  // scrolling.
  float itemWidth = 0.8f, connectorWidth = 0.3f, viewWidth = 5.2f;
  std::vector<platform::Handle<DungeonQuestMinimapItem>> allMinimapItems;
  std::vector<platform::Handle<platform::Sprite>> allConnectors;
  int totalMinimapSize = 0;
  float scrollPosition = 0;  // the content's normalised horizontal position

  static DungeonQuestMinimapSubPanel* Create(platform::GameObject* parent, platform::Vector3 at);

  void Init();
  void Clear();
  int GetTargetMinimapSize() const;
  void AddItemsToMinimap(int amount);
  void UpdateMinimapItems();
  void UpdateMinimap();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine ScrollToPosition();
  void Relayout();
  // Grows with the strip: eight items and seven connectors would take 6.4 + 2.1 = 8.5, leaving 3.3
  // outside a view of 5.2.
  float ContentWidth() const;

  platform::RoutineHandle scroll_;
  std::vector<platform::Connection> connections_;
};

// Ties the counters, floor map, minimap and reward button together, and keeps the state that
// belongs to the panel itself, such as whether the reward panel was shown.
class DungeonQuestEventPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/DungeonQuestEventPanel";

  platform::Handle<platform::Button> infoButton;
  platform::Handle<platform::GameObject> inputBlocker;
  platform::Handle<DungeonQuestResourceListItem> torchesHolder, silverKeyHolder, goldKeyHolder;
  platform::Handle<platform::GameObject> specialKeyList;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<platform::GameObject> mapGroup;
  platform::Handle<RichTextLabel> floorText;
  platform::Handle<platform::GameObject> progressBarFiller;
  platform::Handle<RichTextLabel> progressText;
  platform::Handle<platform::Button> rewardsButton;
  platform::Handle<platform::Sprite> rewardButtonSprite;
  platform::Handle<RichTextLabel> rewardButtonText;
  platform::Handle<platform::Sprite> rewardButtonNoConnectionIcon;
  platform::Handle<platform::Button> reDownloadProgressButton;
  platform::Handle<DungeonQuestMinimapSubPanel> minimap;
  platform::Handle<DungeonQuestMapSubPanel> currentMapSubPanel;
  float rewardProgress = 0;
  bool didShowRewardPanel = false;
  // A copy of the text, so it can still be compared with the model's event after the model has
  // moved on to another one.
  std::string currentEventID;
  bool isWaitingRewardAnim = false;
  // Holds at most one counter per key, and iterating visits them in ascending key order whatever
  // order they were added in.
  std::map<int, platform::Handle<DungeonQuestResourceListItem>> allSpecialKeyHolders;

  // Returns a reference, so it has no way to report a missing map: call it only while there is a
  // current one.
  DungeonQuestMap& CurrentMapInfo() const;

  void Init();
  void SwitchFloor(int floor);
  void InitResources();
  void ClearSpecialResources();
  void AddSpecialKey(const DungeonQuestResource* info);
  void UpdateRewardProgress();
  void UpdateRewardButton();
  void UpdateTexts();
  void UpdateTimer();
  void CheckForCompletion();
  void CollectRewardsButtonHandler();
  void InfoButtonClickedHandler();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void EventEnded();
  void DropMap();

  std::vector<platform::Connection> connections_;
  // Kept apart from connections_ so that the subscriptions to a map can be dropped and made again
  // without losing the panel's own.
  std::vector<platform::Connection> mapConnections_;
  bool ended_ = false;
};

// Changes only how the icon and the text are set; everything else about a prize entry comes from
// RewardListItem.
class DungeonQuestCompletionRewardListItem final : public RewardListItem {
 public:
  static constexpr float FRAME_SPRITE_SCALE = 0.6f;
  void SetIcon() override;
  void UpdateText() override;
};

class DungeonQuestCompletionRewardList final : public platform::Component {
 public:
  platform::Handle<platform::GameObject> rewardListTransform;
  std::vector<platform::Handle<DungeonQuestCompletionRewardListItem>> rewardList;

  void Init();
  void Clear();

 protected:
  // The list fills itself when the component starts. Code that also calls Init makes it run more
  // than once.
  void Start() override { Init(); }
};

class DungeonQuestCongratulationsPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/DungeonQuestCongratulationsPanel";
  platform::Handle<RichTextLabel> specialRewardTitle, specialRewardDesc;

  void Init();
  void UpdateTexts();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Connection language_;
};

class DungeonQuestHelpPanel final : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/DungeonQuestHelpPanel";
  std::vector<platform::Handle<HelpPanelItemScript>> listItems;

  // The default argument is a temporary that lives only until the call ends, so descArgs must be
  // copied if it is needed later.
  void InitListItem(int index, const std::string& titleKey, const std::string& descKey,
                    const HelpPanelItemScript::Args& descArgs = std::nullopt);
  void Start() override;
};

namespace PanelFactory {
DungeonQuestEventPanel* CreateDungeonQuestEventPanel();
DungeonQuestHelpPanel* CreateDungeonQuestHelpPanel();
DungeonQuestCongratulationsPanel* CreateDungeonQuestCongratulationsPanel();
}  // namespace PanelFactory
