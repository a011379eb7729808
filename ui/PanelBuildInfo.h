#pragma once
// The account and the build as panels need them: the player's test group (panel variants), the
// app version and the store page (the update alert).
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

struct PanelBuildInfo : HookSlots<PanelBuildInfo> {
  std::function<std::string()> playerGroup = [] { return std::string(); };
  std::function<std::string()> appVersion = [] { return std::string("1.0.0"); };
  std::function<void()> downloadNewVersion = [] {};
};
