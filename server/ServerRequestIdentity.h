#pragma once
// Who is asking: what every request's address, headers and id fields carry. The account model
// fills the account ids while it lives; start-up fills the build's own identity. Until then the
// defaults below stand (no such owner).
#include <functional>
#include <optional>
#include <string>

#include "foundation/HookSlots.h"

struct ServerRequestIdentity : HookSlots<ServerRequestIdentity> {
  // Build and session.
  std::function<std::string()> deviceTypeName = [] { return std::string("android"); };
  std::function<std::string()> appVersion = [] { return std::string("1.0.0"); };
  std::function<std::string()> currentSessionId = [] { return std::string(); };
  std::function<std::string()> deviceUniqueIdentifier = [] { return std::string(); };
  // The battle's current stage when the battle controller exists.
  std::function<std::optional<int>()> battleCurrentStage = [] { return std::optional<int>(); };
  // The stage kept in the preferences, 0 when none.
  std::function<int()> storedCurrentStage = [] { return 0; };
  // Whether requests and replies are written to the log.
  std::function<bool()> displayServerRequestStrings = [] { return false; };

  // The account; empty when its model does not exist.
  std::function<std::string()> accountAdID = [] { return std::string(); };
  std::function<std::string()> accountPlayerID = [] { return std::string(); };
  std::function<std::string()> accountAuthToken = [] { return std::string(); };
};
