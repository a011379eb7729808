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
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "foundation/DateTime.h"
#include "ui/RichTextLabel.h"

class MilestoneInfo;
class RewardedVideoButton;
class MilestoneObjective;

// One star of a tier row: lit once its tier is collected.
class AchievementStar : public platform::Component {
 public:
  platform::Handle<platform::GameObject> activeChild;

  void DisplayActiveSprite(bool lit);
  bool IsLit() const;
};

// A row's look while its goal runs and once it is finished.
struct AchievementRowColors {
  platform::Color background{1, 1, 1, 1};
  platform::Color ink{1, 1, 1, 1};
  static AchievementRowColors For(bool finished);
};

// One tier ladder's row: its icon, description, progress bar with its text, a star per tier,
// and the collect button that pays the tier waiting, or the check mark once all are paid.
class AchievementListItem : public platform::Component {
 public:
  platform::Handle<platform::Sprite> background, mainIcon;
  platform::Handle<RichTextLabel> descText, progressText, rewardText, rewardAmountText;
  // The bar's fill: its share is the slider's value, 0 to 1.
  platform::Handle<platform::Sprite> progressSlider;
  std::vector<platform::Handle<AchievementStar>> stars;
  platform::Handle<platform::Button> collectButton;
  platform::Handle<platform::Sprite> rewardButtonBG;
  platform::Handle<platform::GameObject> newIcon, checkmarkGroup;
  AchievementType achievementType = AchievementType::MonsterKill;
  std::string descStringKey, rewardTextStringKey;
  AchievementStatus achievementStatus = AchievementStatus::Unavailable;
  int tier = -1;

  // The row's parts under a new object of `parent`, before InitListItem.
  static AchievementListItem* Build(platform::GameObject* parent, const std::string& name,
                                    platform::Vector3 at);
  void InitListItem(AchievementType type);
  void UpdateListItem();
  void UpdateProgressBar();
  void HandleTierChanged(int newTier);
  void HandleAchievementStatusChanged(AchievementStatus status);
  void UpdateColors();
  void CollectButtonHandler();
  float SliderValue() const;

 private:
  // The first draw handles the status whatever it is, so the button never keeps the build's look.
  bool statusDrawn_ = false;
};

// One daily task's row: icon, description, progress bar with its text, and the collect button
// (grey until the task is done) or the check mark once collected.
class AchievementDailyListItem : public platform::Component {
 public:
  platform::Handle<platform::Sprite> background, mainIcon;
  platform::Handle<RichTextLabel> descText, progressText, rewardText, rewardAmountText;
  platform::Handle<platform::Sprite> progressSlider;
  platform::Handle<platform::Button> collectButton;
  platform::Handle<platform::Sprite> rewardButtonBG;
  platform::Handle<platform::GameObject> checkmarkGroup, spinner;
  // The video task's button in place of the collect button: a press plays a video, each one
  // watched counts, and once the task is done the press collects.
  platform::Handle<RewardedVideoButton> rewardedVideoButton;
  platform::Handle<platform::Button> rewardedVideoButtonUiItem;
  platform::Handle<platform::Sprite> rewardedVideoButtonBG;
  platform::Handle<RichTextLabel> rewardedVideoAmountText;
  // While the alchemy event runs, the ingredients a collect also pays, on the row's button.
  platform::Handle<platform::GameObject> alchemyStickerHolderRewardButton,
      alchemyStickerHolderVideoButton, alchemyEventCurrencySticker;
  DailyAchievementType achievementType = DailyAchievementType::None;
  float currentProgress = 0;
  float totalProgress = 0;
  bool isAchievementCollected = false;
  bool isReadyToCollect = false;
  bool serverProcessing = false;
  std::string descStringKey, rewardTextStringKey, rewardAmount;

  static AchievementDailyListItem* Build(platform::GameObject* parent, const std::string& name,
                                         platform::Vector3 at);
  void InitListItem(DailyAchievementType type);
  void UpdateListItem();
  void UpdateProgressBar(float current, float required);
  void UpdateColors();
  void SetRewardButton();
  void CollectButtonHandler();
  void ShowServerProcessing();
  void HideServerProcessing();
  void InstantiateHolidayCurrencySticker();
  float SliderValue() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void AddVideoButton();
  void VideoWatched();
  platform::Connection eventInfo_;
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
  // The help button, beside the title.
  platform::Handle<platform::Button> tutorialBubbleButton;
  // The clan-morale banner over the daily list: the raid tickets the day's tasks earn the clan,
  // or, outside a clan, the offer to join one.
  platform::Handle<platform::GameObject> moraleRewardGroup, moraleBonusContainer, joinAClanContainer;
  platform::Handle<platform::Button> joinAClanButton;
  platform::Handle<RichTextLabel> moraleBonusText, moraleBonusDesc, joinAClanDesc,
      joinAClanButtonText;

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
  void UpdateLocalization();
  void UpdateMoraleBannerVisibility(bool inClan);
  // The raid tickets the clan gets from the day: the fairy task's tickets (10 without the task),
  // raised by the ticket boost.
  static int MoraleTickets();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
  // The banner's height over the collectibles while it shows.
  float moraleOffset_ = 0;
};

// What the three pages are for, and where the raid tickets come from.
class AchievementHelpPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/AchievementHelpPanelPrefab";

  platform::Handle<RichTextLabel> progressionText, dailyText, milestoneText, ticketText;

  void Init();
  void UpdateLanguage(Language language) override;
  void UpdateTexts();
  static void SetHelpText(RichTextLabel* text, std::string_view titleId, std::string_view descId);
};

// One day of the login calendar: its box, day number, prize picture and text, and a check mark
// once collected.
class DailyRewardPanelScript;

class DailyRewardSlot : public platform::Component {
 public:
  int dayNumber = 0;
  // The holiday currency the day pays while the event runs.
  int holidayCurrency = 0;
  platform::Handle<RichTextLabel> dayNumberText, rewardInfo;
  platform::Handle<platform::Sprite> rewardImage, panelSprite;
  platform::Handle<platform::GameObject> checkMarkSpriteObject;
  // A press on the day selects it.
  platform::Handle<platform::Button> rewardSlotPanelButton;
  platform::Handle<DailyRewardPanelScript> panelScript;

  void onButtonClick();

  // The day's prize from the calendar's document; a day it lacks is logged and keeps its look.
  void LoadInfo(int day);
  // Before, on or after the day shown.
  void SetPanelStatus(int dayShown);
  // The prize's picture and text of a kind, as the calendar names it.
  static const char* RewardImageName(DailyRewardPrizeType type);
  static std::string RewardText(DailyRewardPrizeType type, int amount);

 private:
  bool hasInfo_ = false;
  DailyRewardPrizeType type_ = DailyRewardPrizeType::DIAMONDS;
  int amount_ = 0;
};

// The login calendar: the 14 days and the collect button.
class DailyRewardPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/DailyRewardPanelPrefab";

  std::vector<platform::Handle<DailyRewardSlot>> slots;
  platform::Handle<platform::Button> collectButton;
  platform::Handle<RichTextLabel> timerText, collectButtonText;
  // The frame on the selected day, and that day.
  platform::Handle<platform::GameObject> slotBorder;
  platform::Handle<DailyRewardSlot> selectedSlot;
  int selectedDay = 1;
  // Once the streak passed the first week: its days are done, the prizes start again at day 8.
  platform::Handle<platform::GameObject> week1Overlay;
  platform::Handle<RichTextLabel> week1OverlayText;
  // The selected day's holiday currency, while the event runs.
  platform::Handle<platform::GameObject> holidayEventCurrencyStickerHolder;
  platform::Handle<platform::GameObject> holidayEventCurrencySticker;
  bool requestRunning = false;
  std::function<void()> onCollectAction;

  void Init(std::function<void()> onCollect);
  void resetCollected();
  void ResetSlotData();
  void setSelectedSlot(DailyRewardSlot* slot);
  void InstantiateHolidayCurrencySticker();
  void CollectButtonHandler();
  DailyRewardSlot* SlotOfDay(int day) const;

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
AchievementHelpPanelScript* CreateAchievementHelpPanel();
DailyRewardPanelScript* CreateDailyRewardPanel(std::function<void()> onCollectAction);
}  // namespace PanelFactory
