#pragma once
// What the prestige screens (the prestige panel, its reward rows, the detail and help panels,
// the player tab's prestige row) ask of the subsystems above them. Each owner fills its slots
// while it lives; every default is the game without that owner: no event runs, no milestone
// waits, no tutorial, and a tournament join that cannot happen.
#include <functional>
#include <optional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "prestige/PrestigeRewardType.h"

// What an event-paid reward kind (holiday and bomb-game currency, Gorak souls, the two race
// currencies) shows. Its owner fills it; none means the kind is not shown. Outside the hooks,
// as an optional of a nested type with member defaults is not constructible inside its class.
struct PrestigeEventReward {
  std::string nameId;         // the currency's name id (empty: no name label)
  std::string amountText;     // replaces "+amount" when set ("3 / 10" for the souls)
  std::string extraText;      // the row's extra line, already localised
  std::string secondaryText;  // the detail panel's secondary line, already localised
  std::string descriptionId;  // the detail panel's description id
  std::string descriptionArg0, descriptionArg1;
  std::string textIcon;  // "<sprite name=...>" after the amount
  std::string iconCollection, iconSprite;
  float iconScale = 1;
  // The daily limit: shown when `limit` > 0.
  int dailyCount = 0;
  int dailyLimit = 0;
  bool limitReached = false;
};

struct PrestigeScreenHooks : HookSlots<PrestigeScreenHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  using EventReward = PrestigeEventReward;
  SKYREND_SLOT(events, eventReward, std::function<std::optional<EventReward>(PrestigeRewardType)>) =
      [](PrestigeRewardType) { return std::optional<EventReward>(); };

  // The scheduled events: a relic-bonus event under its prestige limit and its bonus text; the
  // seasonal-relic bonus text; whether an event with a bonus particle runs; the event picture
  // of the prestige panel.
  SKYREND_SLOT(events, bonusRelicsEventText, std::function<std::optional<std::string>()>) = [] {
    return std::optional<std::string>();
  };
  SKYREND_SLOT(events, seasonalRelicsEventText, std::function<std::optional<std::string>()>) = [] {
    return std::optional<std::string>();
  };
  SKYREND_SLOT(events, isScheduledEventActiveAndRunning, std::function<bool()>) = [] {
    return false;
  };
  SKYREND_SLOT(events, prestigePanelPicture, std::function<std::optional<std::string>()>) = [] {
    return std::optional<std::string>();
  };

  // The holiday event's sticker on the prestige row: while the event runs outside its collect
  // phase, the currency a prestige pays and today's rewarded prestiges; none otherwise. The
  // event makes its sticker under the holder.
  struct HolidaySticker {
    int amount = 0;
    int dailyCount = 0;
    int dailyLimit = 0;
  };
  SKYREND_SLOT(events, holidayPrestigeSticker, std::function<std::optional<HolidaySticker>()>) =
      [] { return std::optional<HolidaySticker>(); };
  SKYREND_SLOT(events, createHolidaySticker,
               std::function<bool(platform::GameObject* holder, int amount)>) =
      [](platform::GameObject*, int) { return false; };

  // Milestones: one can be collected, and opening them.
  SKYREND_SLOT(achievements, isMilestoneCollectable, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(achievements, openMilestones, Action) = [] {};

  // Joining a tournament completes its own prestige; onSuccess runs when it went through.
  // Without tournaments nothing is joined and false comes back.
  SKYREND_SLOT(tournaments, joinTournament, std::function<bool(Action onSuccess)>) = [](Action) {
    return false;
  };

  // The events the screens refresh on.
  SKYREND_SLOT(events, connectScheduledEventsUpdated, Connect) = NoEvent;
  SKYREND_SLOT(events, connectHolidayInfoUpdated, Connect) = NoEvent;
  SKYREND_SLOT(events, connectHolidayProgressUpdated, Connect) = NoEvent;
  SKYREND_SLOT(clan, connectClanChanged, Connect) = NoEvent;
  SKYREND_SLOT(events, connectEndgameSeasonChanged, Connect) = NoEvent;
  // The prestige-reminder tutorial started (true) or completed (false).
  SKYREND_SLOT(tutorials, connectRemindPrestigeTutorial,
               std::function<platform::Connection(std::function<void(bool started)>)>) =
      [](std::function<void(bool)>) { return platform::Connection(); };
};
