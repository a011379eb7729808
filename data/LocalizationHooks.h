#pragma once
// What localisation asks of the rest of the game. Language events wait for the load chain's
// game-loaded step (foundation/LoadChain.h).
#include <functional>
#include <string>
#include <vector>

#include "foundation/HookSlots.h"

struct LocalizationHooks : HookSlots<LocalizationHooks> {
  SKYREND_SLOT(ui, showNotification,
               std::function<void(const std::string& message, float seconds)>) =
      [](const std::string&, float) {};
  SKYREND_SLOT(startup, openURL, std::function<void(const std::string& url)>) =
      [](const std::string&) {};
  // Test stand-ins for what this folder reads of the system itself, not slots: the device's
  // language as a locale code ("zh-Hans", "zh_TW", "de_DE.UTF-8", ...; empty: the locale
  // variables) and the operating system's font files in its order (empty: the usual font
  // folders are listed).
  std::function<std::string()> systemLanguage;
  std::function<std::vector<std::string>()> systemFontPaths;
};
