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

struct PrestigeScreenHooks : HookSlots<PrestigeScreenHooks> {
  using Action = std::function<void()>;
  using Connect = std::function<platform::Connection(Action)>;
  static platform::Connection NoEvent(Action) { return {}; }

  // What an event-paid reward kind (holiday and bomb-game currency, Gorak souls, the two race
  // currencies) shows. Its owner fills it; none means the kind is not shown.
  struct EventReward {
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
  std::function<std::optional<EventReward>(PrestigeRewardType)> eventReward =
      [](PrestigeRewardType) { return std::optional<EventReward>(); };

  // The scheduled events: a relic-bonus event under its prestige limit and its bonus text; the
  // seasonal-relic bonus text; whether an event with a bonus particle runs; the event picture
  // of the prestige panel.
  std::function<std::optional<std::string>()> bonusRelicsEventText = [] {
    return std::optional<std::string>();
  };
  std::function<std::optional<std::string>()> seasonalRelicsEventText = [] {
    return std::optional<std::string>();
  };
  std::function<bool()> isScheduledEventActiveAndRunning = [] { return false; };
  std::function<std::optional<std::string>()> prestigePanelPicture = [] {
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
  std::function<std::optional<HolidaySticker>()> holidayPrestigeSticker = [] {
    return std::optional<HolidaySticker>();
  };
  std::function<bool(platform::GameObject* holder, int amount)> createHolidaySticker =
      [](platform::GameObject*, int) { return false; };

  // Milestones: one can be collected, and opening them.
  std::function<bool()> isMilestoneCollectable = [] { return false; };
  Action openMilestones = [] {};

  // Joining a tournament completes its own prestige; onSuccess runs when it went through.
  // Without tournaments nothing is joined and false comes back.
  std::function<bool(Action onSuccess)> joinTournament = [](Action) { return false; };

  // The events the screens refresh on.
  Connect connectScheduledEventsUpdated = NoEvent;
  Connect connectHolidayInfoUpdated = NoEvent;
  Connect connectHolidayProgressUpdated = NoEvent;
  Connect connectClanChanged = NoEvent;
  Connect connectEndgameSeasonChanged = NoEvent;
  // The prestige-reminder tutorial started (true) or completed (false).
  std::function<platform::Connection(std::function<void(bool started)>)>
      connectRemindPrestigeTutorial =
          [](std::function<void(bool)>) { return platform::Connection(); };
};
