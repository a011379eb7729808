#pragma once
// The holiday event's screens: the side bar's event button with its countdown and notification dot,
// and the reward path panel: the currency collected, a scrolling list of one row per tier with its
// three tracks and what they need, the collect-all and season pass buttons and the phase's
// countdown.
#include <array>
#include <optional>
#include <string>
#include <vector>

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

// The path's tracks, in the order of a row's cells.
enum class HolidayPathTrack { Free = 0, SeasonPass = 1, SuperSeasonPass = 2 };

// One tier of the path: the currency it needs, each track's reward over its state, and the claim
// button.
struct HolidayPathRow {
  platform::Handle<platform::GameObject> root;
  platform::Handle<RichTextLabel> requirementText;
  std::array<platform::Handle<RichTextLabel>, 3> rewardTexts;
  std::array<platform::Handle<RichTextLabel>, 3> stateTexts;
  platform::Handle<platform::Button> claimButton;
  platform::Handle<RichTextLabel> claimText;
};
using HolidayEventPathReward = HolidayPathRow;

class HolidayEventRewardPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/HolidayEvent/HolidayEventRewardPanel";

  platform::Handle<RichTextLabel> titleText;
  platform::Handle<RichTextLabel> currencyText;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<RichTextLabel> bonusBankText;
  // The path's page: the tracks' headings over the scrolling list of tiers.
  platform::Handle<platform::GameObject> rowsParent;
  platform::Handle<platform::ScrollView> rowsList;
  platform::Handle<platform::RectTransform> rowsContent;
  platform::Handle<platform::Button> collectAllButton;
  platform::Handle<platform::Button> seasonPassButton;
  platform::Handle<platform::Button> bonusBankButton;
  platform::Handle<platform::Button> helpButton;
  platform::Handle<SeasonRankingHeader> seasonRankingHeader;
  // The path (tab 0) and the event's bundles (tab 1).
  platform::Handle<TabbedPanelSwitcher> tabScript;
  platform::Handle<HolidayEventBundlesSubPanel> bundlesPage;
  std::vector<HolidayPathRow> rows;

  // Redraws everything from the model; rows are made to match the path's length.
  void RefreshPanel();
  void UpdateTimer();
  // A track's state under its reward: collected, waiting for its pass, or nothing to say.
  static std::string StateText(const HolidayEventRewardInfo& tier, HolidayPathTrack track, int passType);
  // Scrolls the list so that the first tier with something to claim is in sight.
  void ScrollToClaimable();
  // The tracks a tap claims: every track the player's pass covers.
  void OnClaim(int index);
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
