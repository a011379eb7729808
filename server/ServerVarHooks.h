#pragma once
// What the server variables ask of the rest of the game (build flags, the start-up message, the
// store page, the browser). The defaults stand for a Google build with no panels, as in tools
// and tests. The update panel is the server client's (ServerReplyInterface.h).
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

struct ServerVarHooks : HookSlots<ServerVarHooks> {
  SKYREND_SLOT(startup, isAmazonAppStore, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(startup, isHuaweiBuild, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(startup, isTestMode, std::function<bool()>) = [] { return false; };
  // GameModel.appVersion: checked against `minVersion` after loading.
  SKYREND_SLOT(startup, appVersion, std::function<std::string()>) = [] {
    return std::string("7.10.0");
  };
  // True when the player chose not to see the start-up message with this id again.
  SKYREND_SLOT(startup, startupMessageIgnored, std::function<bool(const std::string& id)>) =
      [](const std::string&) { return false; };
  // Opens the start-up message panel; false when the panel owner is missing.
  SKYREND_SLOT(telemetry, createStartupMessagePanel, std::function<bool()>) = [] {
    return false;
  };
  // Opens the store page; empty when the ads model does not exist.
  SKYREND_SLOT(startup, showRateGamePage, std::function<void()>);
  SKYREND_SLOT(startup, openURL, std::function<void(const std::string& url)>) =
      [](const std::string&) {};
};
