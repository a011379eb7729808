#pragma once
// The goals' screens: the achievement panel with its daily, milestone and progression pages,
// the milestone page, and the login calendar with its HUD button. Each collect button takes no
// press while its request runs.
#include <map>
#include <string>
#include <vector>

#include "achievements/AchievementTypes.h"
#include "foundation/HookSlots.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "foundation/DateTime.h"
#include "ui/RichTextLabel.h"

class MilestoneInfo;
class MilestoneObjective;

// One tier ladder's row.
class AchievementListItem : public platform::Component {
 public:
  AchievementType achievementType = AchievementType::MonsterKill;
  platform::Handle<RichTextLabel> descText, progressText, rewardText, starsText;
  platform::Handle<platform::Button> collectButton;
  AchievementStatus achievementStatus = AchievementStatus::Unavailable;
  int tier = -1;

  void InitListItem(AchievementType type);
  void UpdateListItem();
  void CollectButtonHandler();
};

// One daily task's row.
class AchievementDailyListItem : public platform::Component {
 public:
  DailyAchievementType achievementType = DailyAchievementType::None;
  platform::Handle<RichTextLabel> descText, progressText, rewardText;
  platform::Handle<platform::Button> collectButton;
  bool isAchievementCollected = false;
  bool isReadyToCollect = false;
  bool serverProcessing = false;

  void InitListItem(DailyAchievementType type);
  void UpdateListItem();
  void CollectButtonHandler();
};

// The current milestone of the main series, the completed list, or the retry view.
class MilestonePage : public platform::Component {
 public:
  platform::Handle<platform::GameObject> milestoneGroup, retryGroup, completionGroup;
  platform::Handle<platform::GameObject> objectivesContainer, completedGroup;
  platform::Handle<RichTextLabel> headerText, rewardText, advancedStartBonus, completionText,
      retryText;
  platform::Handle<platform::Button> collectButton, retryButton;
  bool requestRunning = false;

  void Init(MilestoneInfo* info);
  void CollectButtonHandler();
  void RetryButtonHandler();
  void UpdateRetryButton();
  int ObjectiveRows() const;
  int CompletedRows() const;
  // The page with its groups and buttons, 5.5 units wide, under `parent`.
  static MilestonePage* Build(platform::GameObject* parent);

 protected:
  void OnDestroy() override;
};

class PageSwitcher;

class AchievementPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/AchievementPanelPrefab";
  enum class AchievementTab { None = -1, Daily = 0, Milestones = 1, Progression = 2 };

  platform::Handle<platform::GameObject> pages[3];
  platform::Handle<platform::Button> tabs[3];
  // The three pages; each tab shows its page and takes the active colours while it shows.
  platform::Handle<PageSwitcher> pageSwitcher;
  platform::Handle<RichTextLabel> badges[3];
  platform::Handle<platform::GameObject> progressContent, dailyContent, dailyCollectiblesContainer;
  platform::Handle<RichTextLabel> dailyTimerText, dailyAchievementUnlockText, milestoneUnlockText;
  platform::Handle<MilestonePage> milestonePage;
  std::map<AchievementType, platform::Handle<AchievementListItem>> allAchievementItems;
  std::map<DailyAchievementType, platform::Handle<AchievementDailyListItem>>
      allDailyAchievementItems;
  bool unlockedDailyAchievementsInitialized = false;
  bool milestonesInitialized = false;
  int activePage = -1;

  void InitPanel(AchievementTab tab);
  void SelectInitialAchievementTab(AchievementTab tab);
  void SelectPage(int page);
  void InitProgressionPanel();
  void InitMilestonesPanel();
  void InitDailyAchievementsPanel();
  void CreateDailyAchievementListItems();
  // The daily list's height: the collectibles and the day's task rows.
  float DailyListHeight() const;
  void UpdateBadges();
  void UpdateDailyAchievementsTimerText();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// The login calendar: the 14 days and the collect button.
class DailyRewardPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/DailyRewardPanelPrefab";

  std::vector<platform::Handle<RichTextLabel>> slots;
  platform::Handle<platform::Button> collectButton;
  platform::Handle<RichTextLabel> timerText, collectButtonText;
  int selectedDay = 1;
  bool requestRunning = false;
  std::function<void()> onCollectAction;

  void Init(std::function<void()> onCollect);
  void resetCollected();
  void ResetSlotData();
  void CollectButtonHandler();

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  DateTime tomorrow_;
  std::vector<platform::Connection> connections_;
};

// The HUD button that slides in while a calendar prize waits.
class DailyRewardButton : public platform::Component {
 public:
  bool startedDailyRewardTimer = false;
  bool shown = false;

  void StartDailyRewardTimer();
  void CheckDailyRewardsAvailable();
  void MoveDailyRewardButton(bool moveIn);
  void DailyRewardButtonClickHandler();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
AchievementPanelScript* CreateAchievementPanel(int tab);
DailyRewardPanelScript* CreateDailyRewardPanel(std::function<void()> onCollectAction);
}  // namespace PanelFactory
