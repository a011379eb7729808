#pragma once
// What localisation asks of the rest of the game. The owners fill these when they start.
#include <functional>
#include <string>

struct LocalizationHooks {
  // GameController.isGameLoaded: language events are raised only once the game has loaded.
  std::function<bool()> isGameLoaded = [] { return false; };
  // The device's language as a locale code ("zh-Hans", "zh_TW", "de_DE.UTF-8", ...).
  std::function<std::string()> systemLanguage;
  std::function<void(const std::string& message, float seconds)> showNotification =
      [](const std::string&, float) {};
  std::function<void(const std::string& url)> openURL = [](const std::string&) {};

  static LocalizationHooks& Get();
};
