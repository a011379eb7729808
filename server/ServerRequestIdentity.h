#pragma once
// Who is asking: what every request's address, headers and id fields carry. Until their owners
// fill them the defaults below stand. The device's identifier is the platform's own
// (platform/services/DeviceIdentifier.h).
#include <functional>
#include <optional>
#include <string>

#include "foundation/HookSlots.h"

struct ServerRequestIdentity : HookSlots<ServerRequestIdentity> {
  // The build.
  SKYREND_SLOT(startup, deviceTypeName, std::function<std::string()>) = [] {
    return std::string("android");
  };
  SKYREND_SLOT(startup, appVersion, std::function<std::string()>) = [] {
    return std::string("1.0.0");
  };
  // The analytics session's id; empty without a session.
  SKYREND_SLOT(telemetry, currentSessionId, std::function<std::string()>) = [] {
    return std::string();
  };
  // The battle's current stage when the battle controller exists.
  SKYREND_SLOT(battle, battleCurrentStage, std::function<std::optional<int>()>) = [] {
    return std::optional<int>();
  };
  // While a prestige the server accepted completes, the stage its new run starts at: the
  // prestige's listeners run before the battle leaves the finished run's stage.
  SKYREND_SLOT(prestige, newRunStartStage, std::function<std::optional<int>()>) = [] {
    return std::optional<int>();
  };
  // The stage the session keeps in the preferences, 0 when none.
  SKYREND_SLOT(telemetry, storedCurrentStage, std::function<int()>) = [] { return 0; };
  // The debug switch: whether requests and replies are written to the log.
  SKYREND_SLOT(startup, displayServerRequestStrings, std::function<bool()>) = [] {
    return false;
  };

  // The account; empty when its model does not exist.
  SKYREND_SLOT(startup, accountAdID, std::function<std::string()>) = [] { return std::string(); };
  SKYREND_SLOT(startup, accountPlayerID, std::function<std::string()>) = [] {
    return std::string();
  };
  SKYREND_SLOT(startup, accountAuthToken, std::function<std::string()>) = [] {
    return std::string();
  };

  // The stage the player is in: the new run's while a prestige completes, else the battle's.
  std::optional<int> PlayerStage() const {
    if (std::optional<int> stage = newRunStartStage()) return stage;
    return battleCurrentStage();
  }
};
