#pragma once
// What the HUD needs of the subsystems above the interface: the player's gold and stages, the
// battle's stage events and fonts, tutorials, announcements, the skill tree, the rating prompt,
// the holiday and scheduled events, inactive gold, the tournaments' progress and the panels that
// belong to them. Each owner fills its slots; every default stands for "owner absent": no gold,
// stage 0, no events, nothing to collect, and panels that are not built yet log and open nothing.
#include <functional>
#include <optional>
#include <string>

#include "foundation/HookSlots.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"

namespace platform {
class GameObject;
}

struct HudHooks : HookSlots<HudHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }
  static void Missing(const char* what);

  // The player: gold and its changed event, the highest stage reached, the rating.
  std::function<ZVDouble()> gold = [] { return ZVDouble(0); };
  std::function<platform::Connection(std::function<void(const ZVDouble&)>)> connectGoldChanged =
      [](std::function<void(const ZVDouble&)>) { return platform::Connection{}; };
  std::function<int()> highestStage = [] { return 0; };
  std::function<bool()> hasRatedGame = [] { return false; };
  // Removes the pending rating-prompt stages at or below the stage; the number removed.
  std::function<int(int stage)> removeRateGameStagesUpTo = [](int) { return 0; };

  // The battle stage: the current stage, its changed event, the stages skipped at once, and the
  // font of a stage's background theme (empty: keep the label's font).
  std::function<int()> currentStage = [] { return 0; };
  Connect connectStageChanged = NoEvent;
  std::function<platform::Connection(std::function<void(int skipped)>)> connectSplashStageAdvance =
      [](std::function<void(int)>) { return platform::Connection{}; };
  std::function<std::string(int stage)> stageFont = [](int) { return std::string(); };

  // Tutorials: raised when the clan tutorial completes.
  Connect connectClanTutorialCompleted = NoEvent;

  // Announcements to notify and their updated event.
  std::function<int()> announcementNotificationCount = [] { return 0; };
  Connect connectAnnouncementInfoUpdated = NoEvent;

  // The skill tree's reset event and its gold-gun talent, which takes over the coin icon.
  Connect connectSkillTreeReset = NoEvent;
  std::function<bool()> isGoldGunUnlocked = [] { return false; };

  // The holiday event's collected currency and the icon of its currency, when its visual data
  // loads.
  struct EventCurrencyIcon {
    std::string collection;
    std::string spriteName;
    float counterSpriteScale = 1;
  };
  std::function<int()> holidayCollectedCurrency = [] { return 0; };
  std::function<std::optional<EventCurrencyIcon>()> loadEventCurrencyIcon = [] {
    return std::optional<EventCurrencyIcon>();
  };

  // The resource path of the running scheduled event's bonus panel; none without its data.
  std::function<std::optional<std::string>()> scheduledBonusPanelResource = [] {
    return std::optional<std::string>();
  };

  // Collects the gold earned while away.
  Action collectInactiveGold = [] { Missing("collecting inactive gold"); };
  // Forced sends that show their errors; the owner calls one of the two callbacks. Without an
  // owner nothing is sent, which is a failure.
  using Send = std::function<void(bool forceUpdate, bool showError, Action onSuccess,
                                  Action onFail)>;
  Send submitChallengeScore = [](bool, bool, Action, Action onFail) {
    Missing("submitting the challenge score");
    if (onFail) onFail();
  };
  Send updateTournamentProgress = [](bool, bool, Action, Action onFail) {
    Missing("sending the tournament progress");
    if (onFail) onFail();
  };
  // Starts the daily-reward button's availability checks.
  Action startDailyRewardTimer = [] {};
  // Scales the timed-bonus part of the relic multiplier button.
  std::function<void(platform::GameObject* button, float scale)> scaleRelicMultiplierButton =
      [](platform::GameObject*, float) {};

  // Panels. The rating panel's factory says whether it opened one.
  Action createOptionsPanel = [] { Missing("the options panel"); };
  Action createATOptionsPanel = [] { Missing("the challenge options panel"); };
  Action createAnnouncementPanel = [] { Missing("the announcement panel"); };
  std::function<bool()> createRateGamePanel = [] {
    Missing("the rating panel");
    return false;
  };
  std::function<void(const std::string& panelResource)> createScheduledBonusEventPanel =
      [](const std::string&) { Missing("the scheduled bonus event panel"); };
};
