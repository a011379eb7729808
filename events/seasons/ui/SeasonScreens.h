#pragma once
// The side-bar buttons of the scheduled bonus event and the endgame season, and the event's two
// panels: the preview while it is announced, the bonus panel while it runs.
#include <string>
#include <vector>

#include "events/seasons/ui/SideBar.h"
#include "foundation/DateTime.h"
#include "platform/core/Handle.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ScheduledEventButtonScript : public PrescheduledSideBarButtonScript {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<RichTextLabel> icon;  // the icon's sprite tag

  double GetTimerSecs() const override;
  bool CanShowButton();
  void UpdateButton();
  void UpdateTimer();
  void UpdateNotification();
  void ButtonClickHandler();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class TournamentButton;

// The tournament's entry in the side bar: shown while a tournament can be joined, runs or waits
// for its prizes to be collected; the tournament button on the same object draws it and opens
// the tournament. Its deadline, preview and gray look are the tournament button's.
class TournamentSideBarButton : public PrescheduledSideBarButtonScript {
 public:
  platform::Handle<TournamentButton> tournament;

  // Whether a tournament is on for the entry to show.
  static bool ShouldShow();
  void UpdateButton();
  double GetTimerSecs() const override;
  bool IsPreviewTimer() const override;
  bool IsGray() const override;

 protected:
  void Awake() override;
  void Start() override { UpdateButton(); }
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class EndgameButtonScript : public PrescheduledSideBarButtonScript {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<RichTextLabel> buttonIcon;
  std::string iconName = "IconEndgameSeasonInactive";
  DateTime timerDate = DateTime::MinValue;

  bool IsGray() const override { return iconName == "IconEndgameSeasonInactive"; }
  void UpdateButton();
  void UpdateButtonIcon();
  void RefreshNotificationIcon();
  void UpdateTimerText();
  void RunTimer();
  void UpdateButtonAtCertainStages(int prevMaxStage, int newMaxStage);
  void ButtonHandler();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool timerShown_ = false;
  std::vector<platform::Connection> connections_;
};

class ScheduledBonusEventPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ScheduledBonusEventPanel";
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<RichTextLabel> eventTitle;

  void Init();
  void UpdateText();
  void UpdateTimer();
  void DestroyPanelWithEventEnded();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

class ScheduledBonusEventPreviewPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ScheduledBonusEventPreviewPanel";
  platform::Handle<RichTextLabel> timerText;
  platform::Handle<RichTextLabel> eventTitle;
  platform::Handle<RichTextLabel> eventDescription;

  void Initialize();
  void UpdateText();
  void UpdateTimer();
  void DestroyPanelWithEventEnded();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
ScheduledBonusEventPanel* CreateScheduledBonusEventPanel(const std::string& panelResource);
ScheduledBonusEventPreviewPanel* CreateScheduledBonusEventPreviewPanel();
}  // namespace PanelFactory
