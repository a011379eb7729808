#pragma once
// The global raid's screens: the panel (the event's timer, the battle page with the phase's goal,
// progress, attacks and fight button, and one row per phase with its reward and collect button),
// which redraws on every model update and each second while open, and the side-bar button that
// shows the raid's progress and opens the panel after a refresh.
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "raid/RaidEnemyTypes.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class GlobalRaidPanelScript : public PanelScript {
 public:
  static constexpr const char* kPath = "Prefabs/GlobalRaidPanel";

  struct RewardRow {
    GlobalRaidPhase phase = GlobalRaidPhase::None;
    platform::Handle<RichTextLabel> goalText;
    platform::Handle<RichTextLabel> statusText;
    platform::Handle<platform::GameObject> collectButtonGroup;
    platform::Handle<platform::Button> collectButton;
    platform::Handle<RichTextLabel> collectButtonText;
  };

  platform::Handle<RichTextLabel> raidTimerText;
  platform::Handle<RichTextLabel> goalTitleText;
  platform::Handle<RichTextLabel> goalDescText;
  platform::Handle<RichTextLabel> progressBarText;
  platform::Handle<RichTextLabel> goraksDefeatedText;
  platform::Handle<RichTextLabel> attacksRemainingText;
  platform::Handle<RichTextLabel> attacksResetText;
  platform::Handle<platform::Button> fightButton;
  platform::Handle<RichTextLabel> fightButtonText;
  platform::Handle<platform::GameObject> rewardsTabNotification;
  // The player's own contribution: its tier and the damage towards the next.
  platform::Handle<RichTextLabel> contributionTitleText;
  platform::Handle<RichTextLabel> contributionLevelText;
  platform::Handle<RichTextLabel> contributionProgressText;
  std::array<RewardRow, 3> rewardRows;
  bool didUpdateAfterTimerEnded = false;

  void Start() override;
  void OnDestroy() override;
  void Update() override;

  void Init();
  void UpdateGlobalRaidTimer();
  void UpdateAttackTexts();
  void InitContribution();
  void FightButtonHandler();
  void CollectButtonHandler(GlobalRaidPhase phase);

 private:
  std::vector<platform::Connection> connections_;
  float untilTick_ = 1;
};

class GlobalRaidButton : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> progressText;
  platform::Handle<platform::GameObject> notificationIcon;
  bool openPanelAfterRefresh = false;

  // The behaviour on the HUD's button; null without a HUD.
  static GlobalRaidButton* AttachToHud();

  void Start() override;
  void OnDestroy() override;

  static bool ShouldShowButton();
  static bool ShouldShowNotification();
  void UpdateButton();
  void ButtonHandler();
  void ShowGlobalRaidPanel();

 private:
  std::vector<platform::Connection> connections_;
};

namespace PanelFactory {
GlobalRaidPanelScript* CreateGlobalRaidPanel();
}  // namespace PanelFactory
