#pragma once
// What the menu bar asks of the subsystems that own its lists. Each owner fills its slots; the
// defaults stand for that owner being absent: no events, nothing marked new, no prestige and no
// list to adjust.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/core/Event.h"

struct MenuBarHooks : HookSlots<MenuBarHooks> {
  using Handler = std::function<void()>;
  // started: an automatic upgrade of all heroes began (true) or ended (false); isButton: it was
  // the heroes list's own button.
  using AutoUpgradeHandler = std::function<void(bool started, bool isButton)>;
  static platform::Connection NoEvent(Handler) { return {}; }
  static platform::Connection NoAutoUpgrade(AutoUpgradeHandler) { return {}; }

  // Heroes: the automatic-upgrade event, the list's height adjustment, and whether its
  // invisible spacer row has (or had before its last adjustment) a positive minimum height.
  SKYREND_SLOT(heroes, connectAutoUpgradeAllHelpers,
               std::function<platform::Connection(AutoUpgradeHandler)>) = NoAutoUpgrade;
  SKYREND_SLOT(heroes, adjustHelperListHeight, std::function<void()>) = [] {};
  SKYREND_SLOT(heroes, helperSpacerHadHeight, std::function<bool()>) = [] { return false; };

  // Equipment: its new-icon and backpack events, and the backpack items marked new.
  SKYREND_SLOT(equipment, connectEquipmentNewIconChanged,
               std::function<platform::Connection(Handler)>) = NoEvent;
  SKYREND_SLOT(equipment, connectBackpackChanged,
               std::function<platform::Connection(Handler)>) = NoEvent;
  SKYREND_SLOT(equipment, newBackpackItemCount, std::function<int()>) = [] { return 0; };

  // The data warehouse: one more opening of the shop tab, and a campaign event logged once.
  SKYREND_SLOT(telemetry, countShopTabOpening, std::function<void()>) = [] {};
  SKYREND_SLOT(telemetry, logUniqueCampaignEvent,
               std::function<void(const std::string& event)>) = [](const std::string&) {};

  // Whether a prestige is possible (the sword master's upgrade amount leaves the prestige
  // tutorial's then).
  SKYREND_SLOT(prestige, isPrestigePossible, std::function<bool()>) = [] { return false; };
};
