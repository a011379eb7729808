#pragma once
// What localisation asks of the rest of the game. The owners fill these when they start.
#include <functional>
#include <string>
#include <vector>

struct LocalizationHooks {
  // GameController.isGameLoaded: language events are raised only once the game has loaded.
  std::function<bool()> isGameLoaded = [] { return false; };
  // The device's language as a locale code ("zh-Hans", "zh_TW", "de_DE.UTF-8", ...).
  std::function<std::string()> systemLanguage;
  std::function<void(const std::string& message, float seconds)> showNotification =
      [](const std::string&, float) {};
  std::function<void(const std::string& url)> openURL = [](const std::string&) {};

  // The operating system's font files, in its order; empty: the usual font folders are listed.
  std::function<std::vector<std::string>()> systemFontPaths;
  // Appends a font file to the text renderer's fallback fonts. Empty while no renderer takes
  // any: then the font folders are not searched at all.
  std::function<void(const std::string& fontPath)> addFallbackFont;

  static LocalizationHooks& Get();
};
