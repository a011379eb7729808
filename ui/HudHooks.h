#pragma once
// What the HUD needs of the subsystems above the interface: the player's gold and rating, the
// battle's splash advance and fonts, tutorials, announcements, the skill tree, the holiday and
// scheduled events, inactive gold, the tournaments' progress and the panels that belong to them.
// The current stage, its changes and the best stage are the game's shared facts and signal
// (GameFacts, GameEvents). Each owner fills its slots; every default stands for "owner absent":
// no gold, no events, nothing to collect, and panels that are not built yet log and open nothing.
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

  // The player: gold and its changed event.
  SKYREND_SLOT(player, gold, std::function<ZVDouble()>) = [] { return ZVDouble(0); };
  SKYREND_SLOT(player, connectGoldChanged,
               std::function<platform::Connection(std::function<void(const ZVDouble&)>)>) =
      [](std::function<void(const ZVDouble&)>) { return platform::Connection{}; };

  // The battle stage: the stages skipped at once, and the font of a stage's background theme
  // (empty: keep the label's font).
  SKYREND_SLOT(battle, connectSplashStageAdvance,
               std::function<platform::Connection(std::function<void(int skipped)>)>) =
      [](std::function<void(int)>) { return platform::Connection{}; };
  SKYREND_SLOT(battle, stageFont, std::function<std::string(int stage)>) = [](int) {
    return std::string();
  };

  // Tutorials: raised when the clan tutorial completes.
  SKYREND_SLOT(tutorials, connectClanTutorialCompleted, Connect) = NoEvent;

  // Announcements to notify and their updated event.
  SKYREND_SLOT(telemetry, announcementNotificationCount, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(telemetry, connectAnnouncementInfoUpdated, Connect) = NoEvent;

  // The skill tree's reset event, and the gold-gun talent, which takes over the coin icon.
  SKYREND_SLOT(skilltree, connectSkillTreeReset, Connect) = NoEvent;
  SKYREND_SLOT(skills, isGoldGunUnlocked, std::function<bool()>) = [] { return false; };

  // The holiday event's collected currency and the icon of its currency, when its visual data
  // loads.
  struct EventCurrencyIcon {
    std::string collection;
    std::string spriteName;
    float counterSpriteScale = 1;
  };
  SKYREND_SLOT(events, holidayCollectedCurrency, std::function<int()>) = [] { return 0; };
  SKYREND_SLOT(events, loadEventCurrencyIcon, std::function<std::optional<EventCurrencyIcon>()>) =
      [] { return std::optional<EventCurrencyIcon>(); };

  // The resource path of the running scheduled event's bonus panel; none without its data.
  SKYREND_SLOT(events, scheduledBonusPanelResource, std::function<std::optional<std::string>()>) =
      [] { return std::optional<std::string>(); };

  // Collects the gold earned while away.
  SKYREND_SLOT(prestige, collectInactiveGold, Action) = [] { Missing("collecting inactive gold"); };
  // Forced sends that show their errors; the owner calls one of the two callbacks. Without an
  // owner nothing is sent, which is a failure.
  using Send =
      std::function<void(bool forceUpdate, bool showError, Action onSuccess, Action onFail)>;
  SKYREND_SLOT(tournaments, submitChallengeScore, Send) = [](bool, bool, Action, Action onFail) {
    Missing("submitting the challenge score");
    if (onFail) onFail();
  };
  SKYREND_SLOT(tournaments, updateTournamentProgress, Send) = [](bool, bool, Action,
                                                                 Action onFail) {
    Missing("sending the tournament progress");
    if (onFail) onFail();
  };
  // Starts the daily-reward button's availability checks.
  SKYREND_SLOT(achievements, startDailyRewardTimer, Action) = [] {};
  // Scales the timed-bonus part of the relic multiplier button.
  SKYREND_SLOT(prestige, scaleRelicMultiplierButton,
               std::function<void(platform::GameObject* button, float scale)>) =
      [](platform::GameObject*, float) {};

  // Panels. The options menus are the interface's own (filled where they are made); the rating
  // panel's factory says whether it opened one.
  SKYREND_SLOT(ui, createOptionsPanel, Action) = [] { Missing("the options panel"); };
  SKYREND_SLOT(ui, createATOptionsPanel, Action) = [] { Missing("the challenge options panel"); };
  SKYREND_SLOT(telemetry, createAnnouncementPanel, Action) = [] {
    Missing("the announcement panel");
  };
  SKYREND_SLOT(telemetry, createRateGamePanel, std::function<bool()>) = [] {
    Missing("the rating panel");
    return false;
  };
  SKYREND_SLOT(events, createScheduledBonusEventPanel,
               std::function<void(const std::string& panelResource)>) = [](const std::string&) {
    Missing("the scheduled bonus event panel");
  };
};
