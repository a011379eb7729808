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
  std::function<platform::Connection(AutoUpgradeHandler)> connectAutoUpgradeAllHelpers =
      NoAutoUpgrade;
  std::function<void()> adjustHelperListHeight = [] {};
  std::function<bool()> helperSpacerHadHeight = [] { return false; };

  // Equipment: its new-icon and backpack events, and the backpack items marked new.
  std::function<platform::Connection(Handler)> connectEquipmentNewIconChanged = NoEvent;
  std::function<platform::Connection(Handler)> connectBackpackChanged = NoEvent;
  std::function<int()> newBackpackItemCount = [] { return 0; };

  // The data warehouse: one more opening of the shop tab, and a campaign event logged once.
  std::function<void()> countShopTabOpening = [] {};
  std::function<void(const std::string& event)> logUniqueCampaignEvent = [](const std::string&) {};

  // The sword master's upgrade amount: whether it is still the prestige tutorial's, whether a
  // prestige is possible, and setting it to one upgrade (the player list then refreshes its
  // amounts).
  std::function<bool()> isUpgradeAmountPrestigeTutorial = [] { return false; };
  std::function<bool()> isPrestigePossible = [] { return false; };
  std::function<void()> setUpgradeAmountToOne = [] {};
};
