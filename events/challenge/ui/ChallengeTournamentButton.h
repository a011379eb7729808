#pragma once
// The challenge tournament's side-bar button: its icon tells the tournament's state, its countdown
// the time that matters now, its dot asks for attention; a tap refreshes the tournament, reports
// a newer score from the run and opens the challenge panel.
#include <string>
#include <vector>

#include "events/seasons/ui/SideBar.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "ui/RichTextLabel.h"

class TooltipButton;

class ChallengeTournamentButton : public PrescheduledSideBarButtonScript {
 public:
  static constexpr const char* ICON_NAME_DISABLED = "CTiconDisabled";
  static constexpr const char* ICON_NAME_UPCOMING = "CTiconUpcoming";
  static constexpr const char* ICON_NAME_ACTIVE = "CTiconActive";
  static constexpr const char* ICON_NAME_AVAILABLE = "CTiconAvailable";
  static constexpr const char* ICON_NAME_ENDED = "CTiconEnded";

  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> icon;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<TooltipButton> tooltipButton;
  platform::Handle<platform::GameObject> lockGroup;
  platform::Handle<platform::GameObject> regularDisplay;
  platform::Handle<platform::GameObject> superDisplay;
  platform::Handle<platform::GameObject> superFlames;
  int leaderboardBlockerID = -1;
  bool checkForOpenMenuFlag = false;
  // The icon sprite shown, and the tooltip a locked tap set.
  std::string iconName = ICON_NAME_DISABLED;
  std::string tooltipTitle;
  std::string tooltipDesc;

  double GetTimerSecs() const override;
  bool IsPreviewTimer() const override;
  bool IsGray() const override { return iconName == ICON_NAME_DISABLED; }
  void UpdateCollapsed(bool collapsed) override;

  void RefreshUpdatingButton();
  static bool IsTournamentLocked();
  static bool IsNewTournament();
  // The icon the model's records give now.
  static std::string IconFor();
  void UpdateButton();
  void UpdateTimer();
  void UpdateNotification();
  bool ShouldShowNotification() const;
  void OpenMenuTournamentAvailable();
  void UpdatePopOpenMenu();
  void ButtonHandler();
  void UpdateLeaderboardAndOpenPanel();
  static void OpenPanel();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
  // The icon name the label's text was last made for, and that label.
  platform::Handle<RichTextLabel> iconLabel_;
  std::string labelIcon_;
};
