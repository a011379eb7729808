#pragma once
// Open panels close when a prestige starts. The prestige model fills these; without it no
// panel listens.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct PanelPrestige : HookSlots<PanelPrestige> {
  std::function<bool()> prestigeModelExists = [] { return false; };
  std::function<platform::Connection(std::function<void()>)> connectPrestige =
      [](std::function<void()>) { return platform::Connection(); };
};
