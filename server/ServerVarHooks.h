#pragma once
// What the server variables ask of the rest of the game (build flags, panels, the store page,
// failure reports). The owning subsystems fill these when they start; the defaults stand for a
// Google build with no panels, as in tools and tests.
#include <functional>
#include <string>

struct ServerVarHooks {
  std::function<bool()> isAmazonAppStore = [] { return false; };
  std::function<bool()> isHuaweiBuild = [] { return false; };
  std::function<bool()> isTestMode = [] { return false; };
  // GameModel.appVersion: checked against `minVersion` after loading.
  std::function<std::string()> appVersion = [] { return std::string("7.10.0"); };
  // Opens the update panel that cannot be closed; its confirm action is
  // ServerVarsModel::DownloadNewVersionHandler.
  std::function<void(const std::string& minVersion)> createUpdateGamePanel =
      [](const std::string&) {};
  // True when the player chose not to see the start-up message with this id again.
  std::function<bool(const std::string& id)> startupMessageIgnored = [](const std::string&) {
    return false;
  };
  // Opens the start-up message panel; false when the panel owner is missing.
  std::function<bool()> createStartupMessagePanel = [] { return false; };
  // Opens the store page; empty when the ads model does not exist.
  std::function<void()> showRateGamePage;
  std::function<void(const std::string& url)> openURL = [](const std::string&) {};
  // Reports a failure in a load or check (message, stack trace); empty: the exception handler.
  std::function<void(const std::string& message, const std::string& stackTrace)> handleException;

  static ServerVarHooks& Get();
};
