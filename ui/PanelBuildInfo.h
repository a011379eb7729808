#pragma once
// The account and the build as panels need them: the player's test group (panel variants), the
// app version and the store page (the update alert).
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

struct PanelBuildInfo : HookSlots<PanelBuildInfo> {
  SKYREND_SLOT(startup, playerGroup, std::function<std::string()>) = [] { return std::string(); };
  SKYREND_SLOT(startup, appVersion, std::function<std::string()>) = [] {
    return std::string("1.0.0");
  };
  SKYREND_SLOT(startup, downloadNewVersion, std::function<void()>) = [] {};
};
