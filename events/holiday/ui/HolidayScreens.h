#pragma once
// The holiday event's screens: the side bar's event button with its countdown and notification dot,
// and the reward path panel: a scrolling path of one slot per tier along a bar that fills with the
// currency collected, each slot its tracks' rewards and buttons; the bonus bank, the collect-all
// button, and the overlay with the total, the time left and the season pass button.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "events/holiday/HolidayEventTypes.h"
#include "events/seasons/ui/SideBar.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipButton.h"

class HolidayEventBundlesSubPanel;
class HolidayEventRewardInfo;
class RewardClass;
class RewardListItem;
class SeasonRankingHeader;
class TabbedPanelSwitcher;

// The holiday event's button in the event side bar: shown while an event is announced, runs or
// collects, gray before the first prestige (a tap explains why it does not open) or while only
// announced (a tap opens the countdown); its dot marks a reward to collect.
class EventButtonScript : public PrescheduledSideBarButtonScript {
 public:
  platform::Handle<platform::Sprite> iconSprite;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<platform::Button> button;
  // Says why a player who never prestiged cannot open the event.
  platform::Handle<TooltipButton> tooltip;
  bool isGray = false;

  // Whether the event is in a phase the button shows, whoever the player is.
  static bool ShouldShow();
  void UpdateButton();
  void ButtonClickHandler();
  void UpdateNotificationIcon();
  static bool ShouldShowNotification();
  void UpdateTimer();
  bool IsPreviewTimer() const override;
  bool IsGray() const override { return isGray; }
  void UpdateCollapsed(bool collapsed) override;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void SetIcon(bool gray);
  std::vector<platform::Connection> connections_;
};

// A reward as a player reads it: each kind's picture and amount ("<sprite name=diamond>10"), or
// the amount and name of a kind without a picture ("1 Make It Rain"), totalled by kind in the
// order first met and joined by `separator`; "-" for none.
std::string HolidayRewardText(const std::optional<RewardClass>& reward, const std::string& separator = " ");

// The path's tracks, in the order of a slot's cells.
enum class HolidayPathTrack { Free = 0, SeasonPass = 1, SuperSeasonPass = 2 };

// One tier of the path in its slot: its marker on the progress bar with the currency it needs,
// and a cell per track with the reward's picture and amount, a tick once collected, a lock while
// its pass is not owned, and the track's button: collect when reached, or unlock (the pass offer)
// for a pass not owned. The pass cell shows the super pass's reward when the tier has no pass
// reward; a tier with both shows the super reward in a third cell.
class HolidayEventPathReward : public platform::Component {
 public:
  struct Track {
    platform::Handle<platform::GameObject> container;
    platform::Handle<RewardListItem> reward;
    platform::Handle<platform::Sprite> collectedIcon;
    platform::Handle<platform::Sprite> lockedIcon;
    platform::Handle<platform::Button> collectButton;
    platform::Handle<platform::Button> buyButton;
  };
  // The track colours of the pass and super pass cells: frame and backing.
  static const platform::Color primaryColorPaid, primaryColorSuper, secondaryColorPaid, secondaryColorSuper;

  platform::Handle<platform::GameObject> pathMarkerActive;
  platform::Handle<platform::GameObject> pathMarkerInactive;
  platform::Handle<RichTextLabel> pathMarkerLabelActive;
  platform::Handle<RichTextLabel> pathMarkerLabelInactive;
  std::array<Track, 3> tracks;
  std::array<platform::Handle<platform::Sprite>, 2> paidPrimaryColorItems;
  std::array<platform::Handle<platform::Sprite>, 2> paidSecondaryColorItems;
  int rewardIndex = -1;
  // The pass cell shows the super pass's reward.
  bool isSuperReward = false;

  // Fills the cells once from the tier.
  void Init(const HolidayEventRewardInfo& info);
  // Redraws the markers, the ticks, the locks and the buttons for the currency collected.
  void UpdateUi(const HolidayEventRewardInfo& info, int currency);
  // Whether the pass of a cell is owned, and the claim its collect button sends.
  bool Owns(HolidayPathTrack cell) const;
  EventRewardCollectionType ClaimOf(HolidayPathTrack cell) const;
  void OnCollectPressed(HolidayPathTrack cell);
  void OnBuyPressed();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

// The bonus bank below the path: the reward of the highest bank tier reached, a bar to the next
// tier once the path is complete, and its collect button in the collect phase.
class HolidayEventBonusBankView : public platform::Component {
 public:
  platform::Handle<RewardListItem> reward;
  platform::Handle<RichTextLabel> titleText;
  platform::Handle<RichTextLabel> progressText;
  platform::Handle<platform::Sprite> progressBarSprite;
  platform::Handle<platform::Sprite> lockedIcon;
  platform::Handle<platform::GameObject> collectButtonContainer;
  platform::Handle<platform::Button> collectButton;
  float barWidth = 1;
  // The bar's fill, 0 to 1, as drawn last.
  float fill = 0;

  void UpdateReward();
  void HandleCollectButtonPressed();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class HolidayEventRewardPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/HolidayEvent/HolidayEventRewardPanel";

  platform::Handle<RichTextLabel> titleText;
  platform::Handle<RichTextLabel> descriptionText;
  // The overlay under the path: the total collected, the time left and the season pass button.
  platform::Handle<RichTextLabel> currencyAmountTitle;
  platform::Handle<RichTextLabel> currencyText;
  platform::Handle<RichTextLabel> timerLabelText;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<platform::Button> seasonPassButton;
  platform::Handle<RichTextLabel> seasonPassButtonText;
  platform::Handle<platform::Sprite> seasonPassButtonSprite;
  // The path's page: the tracks' headings over the scrolling path of tiers along its bar.
  platform::Handle<platform::GameObject> rowsParent;
  platform::Handle<platform::ScrollView> rowsList;
  platform::Handle<platform::RectTransform> rowsContent;
  platform::Handle<platform::Sprite> progressBarTrack;
  platform::Handle<platform::Sprite> progressBarSprite;
  platform::Handle<platform::Button> collectAllButton;
  platform::Handle<platform::GameObject> collectAllNotification;
  platform::Handle<HolidayEventBonusBankView> bonusBank;
  platform::Handle<platform::Button> helpButton;
  platform::Handle<SeasonRankingHeader> seasonRankingHeader;
  // The path (tab 0) and the event's bundles (tab 1).
  platform::Handle<TabbedPanelSwitcher> tabScript;
  platform::Handle<HolidayEventBundlesSubPanel> bundlesPage;
  std::vector<platform::Handle<HolidayEventPathReward>> rows;
  // The bar's fill along the path, 0 to 1.
  float progress = 0;
  bool isFinalizing = false;

  // The bar's fill for `currency` on a path of `list` (each step an equal part of the bar,
  // shifted by `offset`): 0 at no currency, 1 + offset at the last tier.
  static float GetProgressRatio(const std::vector<HolidayEventRewardInfo>& list, int currency, float offset);
  // Redraws everything from the model; slots are made to match the path's length.
  void RefreshPanel();
  void RefreshSegments();
  void RefreshProgressBar();
  void UpdateTimer();
  void UpdateSeasonPassUi();
  void UpdateCollectAllButton();
  // Scrolls the list so that the bar's end, the player's place on the path, is in sight.
  void ScrollToClaimable();
  // The help panel, with the event type's info on top for a typed event.
  static void OnHelp();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void EnsureRows(int count);
  std::vector<platform::Connection> connections_;
};
using HolidayEventRewardPanel = HolidayEventRewardPanelScript;

namespace PanelFactory {
HolidayEventRewardPanelScript* CreateHolidayEventRewardPanel();
}  // namespace PanelFactory
