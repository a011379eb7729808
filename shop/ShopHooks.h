#pragma once
// What the shop asks of the folders above it: the account, which keeps the shopkeeper's greeting;
// the holiday event's season pass, whose VIP unlocks
// most of the VIP features while it runs and whose products the shop sells; the running holiday
// event, whose shop it keeps; the endgame season, whose stickers the crates show; the tome's souls,
// whose bundles wait for them, and its summoning animation, during which bundle popups wait;
// the challenge run's shop, whose daily deals the product tiles sell through its panel.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "formulas/ShopFormulas.h"
#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "platform/core/Event.h"
#include "platform/core/Log.h"

struct ShopProductInfo;
namespace platform {
class GameObject;
}  // namespace platform

// The running holiday event as the season-pass widgets read it.
struct SeasonPassEvent {
  // The event's look loaded (the widget shows nothing without one) and its title's text id.
  bool hasVisualData = false;
  std::string titleKey;
  std::string eventId;
  bool running = false;
  DateTime endDate = DateTime::MinValue;
  // The pass the player owns: 0 none, 1 the season pass, 2 the super season pass.
  bool ownsPass = false;
  int passType = 0;
};

// Where the shopkeeper's greeting stands: the line shown and when it last moved on (UTC).
struct ShopGreetingPlace {
  int index = 0;
  DateTime lastViewed = DateTime::MinValue;
};

struct ShopHolidayCurrencyLook {
  std::string collection;
  std::string sprite;
  std::string nameKey;
};

struct ShopHooks : HookSlots<ShopHooks> {
  // The greeting's place, kept with the account; without one the first line stays.
  SKYREND_SLOT(startup, greetingPlace, std::function<ShopGreetingPlace()>) = [] {
    return ShopGreetingPlace{0, DateTime::MaxValue};
  };
  SKYREND_SLOT(startup, setGreetingPlace, std::function<void(const ShopGreetingPlace&)>) =
      [](const ShopGreetingPlace&) {};
  // Syncs the account with the server after a purchase that got no answer, so the device
  // shows what the server charged and granted; without the account nothing is asked.
  SKYREND_SLOT(startup, resyncAccount, std::function<void()>) = [] {};
  SKYREND_SLOT(events, isSeasonPassVIPActive, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, invalidateEventInfoCache, std::function<void()>) = [] {};
  SKYREND_SLOT(events, seasonPassEvent, std::function<SeasonPassEvent()>) = [] {
    return SeasonPassEvent{};
  };
  // Records a season-pass product the store sold as owned.
  SKYREND_SLOT(events, setSeasonPassOwned, std::function<void(IAPItem)>) = [](IAPItem) {};
  // Opens the season-pass panel on a product, with no body text.
  SKYREND_SLOT(events, openSeasonPassPanel, std::function<void(IAPItem)>) = [](IAPItem) {};
  // The value label of a pass product ("8x").
  SKYREND_SLOT(events, seasonPassValue, std::function<std::string(IAPItem)>) = [](IAPItem) {
    return std::string();
  };
  // Puts the running event's currency sticker (no amount) under `holder` when the player has
  // prestiged and the event has a currency and a look; whether one was made.
  SKYREND_SLOT(events, createHolidayCurrencySticker, std::function<bool(platform::GameObject*)>) =
      [](platform::GameObject*) { return false; };
  // The running holiday event's currency as the shop's chests list it: the sheet and picture
  // of its shop icon and the id of its name; empty without an event look.
  SKYREND_SLOT(events, holidayCurrencyLook, std::function<ShopHolidayCurrencyLook()>) = [] {
    return ShopHolidayCurrencyLook{};
  };
  // Hears every update of the holiday event's information.
  SKYREND_SLOT(events, connectEventInfoUpdated,
               std::function<platform::Connection(std::function<void()>)>) =
      [](std::function<void()>) { return platform::Connection(); };
  // Hears the holiday event's progress (a pass bought among it).
  SKYREND_SLOT(events, connectEventProgressUpdated,
               std::function<platform::Connection(std::function<void()>)>) =
      [](std::function<void()>) { return platform::Connection(); };
  // Hears the endgame season change, and the player join or leave one.
  SKYREND_SLOT(events, connectEndgameSeasonChanged,
               std::function<std::vector<platform::Connection>(std::function<void()>)>) =
      [](std::function<void()>) { return std::vector<platform::Connection>{}; };
  // The name of the running holiday event's type; empty when none runs.
  SKYREND_SLOT(events, runningHolidayEventType, std::function<std::string()>) = [] {
    return std::string();
  };
  // A raid card a bundle gives `amount` copies of: its level now and the level its collected
  // copies and those reach; none for a card not unlocked or no raid card.
  SKYREND_SLOT(raid, raidCardLevelsWith,
               std::function<std::optional<std::pair<int, int>>(const std::string& card, int amount)>) =
      [](const std::string&, int) { return std::optional<std::pair<int, int>>(); };
  // The Gorak souls are unlocked; without the tome there are none.
  // Opens the challenge run's panel that buys one of its daily deals; without the challenge
  // shop there is none, and the press is only logged.
  SKYREND_SLOT(tournaments, openChallengeDailyDealPanel, std::function<void(const ShopProductInfo&)>) =
      [](const ShopProductInfo&) { platform::LogInfo("ShopProduct", "no challenge daily deal panel here"); };
  SKYREND_SLOT(tome, isGorakSoulsEnabled, std::function<bool()>) = [] { return false; };
  // Hears the summoning animation's start and end; no summons, nothing to hear.
  SKYREND_SLOT(tome, connectSummonAnimation,
               std::function<std::vector<platform::Connection>(std::function<void()> started,
                                                               std::function<void()> ended)>) =
      [](std::function<void()>, std::function<void()>) {
        return std::vector<platform::Connection>{};
      };
};
