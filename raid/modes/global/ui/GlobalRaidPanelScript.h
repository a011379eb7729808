#pragma once
// The global raid's screens: the panel (the event's timer, the battle page with the phase's goal,
// progress, attacks and fight button, and one row per phase with its reward and collect button),
// which redraws on every model update and each second while open, and the side-bar button that
// shows the raid's progress and opens the panel after a refresh.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "raid/RaidEnemyTypes.h"
#include "raid/modes/global/GlobalRaidHooks.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class GlobalRaidRewardListItem;
class PanelSlider;
namespace platform {
class Sprite;
}  // namespace platform

class GlobalRaidPanelScript : public PanelScript {
 public:
  static constexpr const char* kPath = "Prefabs/GlobalRaidPanel";

  platform::Handle<RichTextLabel> raidTimerText;
  platform::Handle<RichTextLabel> goalTitleText;
  platform::Handle<RichTextLabel> goalDescText;
  platform::Handle<RichTextLabel> progressBarText;
  platform::Handle<RichTextLabel> goraksDefeatedText;
  platform::Handle<RichTextLabel> attacksRemainingText;
  platform::Handle<RichTextLabel> attacksResetText;
  platform::Handle<platform::Button> fightButton;
  platform::Handle<platform::Sprite> fightButtonSprite;
  platform::Handle<RichTextLabel> fightButtonText;
  // The holiday event's currency sticker beside the fight button (what an attack earns); made
  // once, while the event has one, and hidden once the fighting is over.
  platform::Handle<platform::GameObject> holidayEventCurrencyStickerHolder;
  platform::Handle<platform::GameObject> holidayEventCurrencySticker;
  // Shown on the fight button while an attack can be made.
  platform::Handle<platform::GameObject> attacksRemainingNotification;
  // How much of the phase's horde is left, on the bar that turns red once the event is lost.
  platform::Handle<PanelSlider> progressSlider;
  // The horde's picture, with the won or lost word over it once the event has ended. It is a
  // tall picture in a scroll area that stands at the current phase (army at the bottom, boss at
  // the top) and takes no drag once the event has ended.
  platform::Handle<platform::ScrollView> scrollRect;
  platform::Handle<platform::Sprite> mainImage;
  platform::Handle<platform::GameObject> victoryGroup, defeatGroup;
  platform::Handle<RichTextLabel> victoryText, defeatText;
  platform::Handle<platform::Button> helpButton;
  // The rewards page: the phase it stands at, the word to players who never attacked, and the
  // reminder to collect once the fighting is over.
  platform::Handle<RichTextLabel> topText, overlayText, rewardCollectionText;
  platform::Handle<platform::GameObject> overlayGroup;
  platform::Handle<platform::GameObject> rewardsTabNotification;
  // The player's own contribution: its tier and the damage towards the next.
  platform::Handle<RichTextLabel> contributionTitleText;
  platform::Handle<RichTextLabel> contributionLevelText;
  platform::Handle<RichTextLabel> contributionProgressText;
  // The damage's share of the next tier's (full once the last tier is reached).
  platform::Handle<PanelSlider> contributionProgressSlider;
  // Opens the contribution tiers' reward panel.
  platform::Handle<platform::Button> contributionInfoButton;
  // One row per phase, Army to Boss, and the connectors between them (shown once passed).
  std::array<platform::Handle<GlobalRaidRewardListItem>, 3> rewardRows;
  std::array<platform::Handle<platform::GameObject>, 2> rewardLines;
  bool didUpdateAfterTimerEnded = false;

  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void Init();
  void UpdateGlobalRaidTimer();
  void UpdateAttackTexts();
  void InitContribution();
  void InitImage();
  void InitScrollPosition();
  void InitProgressBar();
  void UpdateFightButton();
  void InitCurrencySticker();
  void InitRewardTexts();
  void FightButtonHandler();
  void HelpButtonClickedHandler();
  void ContributionInfoButtonHandler();

 private:
  std::vector<platform::Connection> connections_;
  float untilTick_ = 1;
};

// The button lives in the event side bar, whose owner builds its entry and puts this behaviour
// on it (Attach); the bar's state reaches it through GlobalRaidHooks::sideBarEntry.
class GlobalRaidButton : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  // The share of the phase's horde left; hidden once the event has ended.
  platform::Handle<PanelSlider> progressSlider;
  platform::Handle<platform::GameObject> notificationIcon;
  // The fighting time's countdown, shown only in its last eventTimerDisplayMin seconds.
  platform::Handle<RichTextLabel> timerText;
  // The screen block held from a tap until the panel opens; -1 for none.
  int blockerId = -1;
  bool openPanelAfterRefresh = false;

  // The behaviour, its icon, bar, countdown and marker on `entry`, a side-bar entry with a
  // button; null without one.
  static GlobalRaidButton* Attach(platform::GameObject* entry);

  void Start() override;
  void OnDestroy() override;

  static bool ShouldShowButton();
  static bool ShouldShowNotification();
  void UpdateButton();
  void UpdateTimerText();
  void RunTimer();
  void ButtonHandler();
  void ShowGlobalRaidPanel();

 private:
  void Toggle(bool shown);
  std::vector<platform::Connection> connections_;
  std::optional<GlobalRaidHooks::SideBarEntry> entry_;
};

// What the global raid is, how to attack, where to aim and what it pays: four texts, each its
// title over its grey description, set anew on a language change.
class GlobalRaidHelpPanel : public PanelScript {
 public:
  static constexpr const char* kPath = "Prefabs/GlobalRaidHelpPanel";
  platform::Handle<RichTextLabel> summaryText, attackText, targetingText, specialRewardsText;

  void Start() override;
  void UpdateLanguage(Language language) override;
  static void SetHelpText(RichTextLabel* text, const std::string& titleKey, const std::string& descKey);

 private:
  void SetTexts();
};

namespace PanelFactory {
GlobalRaidPanelScript* CreateGlobalRaidPanel();
GlobalRaidHelpPanel* CreateGlobalRaidHelpPanel();
}  // namespace PanelFactory
