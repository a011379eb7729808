#pragma once
// What the telemetry records read from the folders above: the player-state snapshot some
// records carry and the gates of the queue. The start-up code, which sees every model, fills
// them; the defaults stand for a game without those models.
#include <functional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"
#include "formulas/ShopFormulas.h"
#include "platform/core/Event.h"
#include "platform/net/Json.h"

struct TelemetrySources : HookSlots<TelemetrySources> {
  // The player-state groups whose sources exist (the caller adds "in_AT").
  SKYREND_SLOT(startup, playerState, std::function<platform::Json()>) = [] {
    return platform::Json::object();
  };
  SKYREND_SLOT(startup, supportCode, std::function<std::string()>) = [] { return std::string(); };
  // The player's VIP level, and `changed` connected to the changes of it and of the support
  // code (the support chat's fields follow both).
  SKYREND_SLOT(startup, vipLevel, std::function<int()>) = [] { return 0; };
  // `set` connected to the account's announcement of the player's support code.
  SKYREND_SLOT(startup, connectSupportCodeSet,
               std::function<platform::Connection(std::function<void(const std::string&)> set)>) =
      [](std::function<void(const std::string&)>) { return platform::Connection(); };
  SKYREND_SLOT(startup, connectSupportFieldChanges,
               std::function<std::vector<platform::Connection>(std::function<void()> changed)>) =
      [](std::function<void()>) { return std::vector<platform::Connection>(); };
  SKYREND_SLOT(startup, hasPrestigedBefore, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(startup, playerGroup, std::function<std::string()>) = [] { return std::string(); };
  // The player's group of the fairy-reward chooser test; empty for none.
  SKYREND_SLOT(startup, nnGroup, std::function<std::string()>) = [] { return std::string(); };
  // Whether this game load logs the session the loading scene started: the first load of the
  // run, a switch between the normal and the challenge save, or a challenge join.
  SKYREND_SLOT(startup, logsSessionStart, std::function<bool()>) = [] { return true; };
  SKYREND_SLOT(startup, isNewGame, std::function<bool()>) = [] { return false; };
  // The store's price of an item in its local currency, and that currency's code.
  SKYREND_SLOT(startup, iapCurrencyAmount, std::function<float(IAPItem)>) = [](IAPItem) {
    return 0.0f;
  };
  SKYREND_SLOT(startup, iapCurrencyCode, std::function<std::string(IAPItem)>) = [](IAPItem) {
    return std::string("USD");
  };
  // `purchased` connected to the purchases the game server validated.
  SKYREND_SLOT(startup, connectIAPPurchased,
               std::function<platform::Connection(std::function<void(IAPItem)> purchased)>) =
      [](std::function<void(IAPItem)>) { return platform::Connection(); };
  // Stores the start-up message's id as one the player does not want to see again.
  SKYREND_SLOT(startup, addIgnoredStartupMessage, std::function<void(const std::string& id)>) =
      [](const std::string&) {};
  // A challenge tournament with a bucket is running and not over; its save files go (and the
  // tournament's id is forgotten).
  SKYREND_SLOT(tournaments, isChallengeTournamentOngoing, std::function<bool()>) = [] {
    return false;
  };
  SKYREND_SLOT(tournaments, deleteChallengeSaveFiles, std::function<void()>) = [] {};
  // The game clock's local time minus its UTC time, in seconds.
  SKYREND_SLOT(startup, utcOffsetSeconds, std::function<double()>) = [] { return 0.0; };
};
