#pragma once
// The screens a deep link can open that belong to subsystems above the interface: the skill
// tree, the shop's catalogue, the announcement inbox (telemetry) and the holiday event. Each
// owner fills its slots; the defaults stand for the owner being absent: nothing is open, the
// shop has nothing to wait for, the event refresh reports back at once, and an opening only logs.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

struct DeepLinkHooks : HookSlots<DeepLinkHooks> {
  static void LogMissing(const std::string& screen);

  // Skill tree: whether its panel is open, and opening it with no talent selected.
  SKYREND_SLOT(skilltree, isSkillTreePanelOpen, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(skilltree, openSkillTreePanel, std::function<void()>) = [] {
    LogMissing("skill tree");
  };

  // Shop: whether the catalogue has arrived from the server (the tab waits for it).
  SKYREND_SLOT(shop, isShopSynced, std::function<bool()>) = [] { return true; };

  // Announcement inbox.
  SKYREND_SLOT(telemetry, isAnnouncementPanelOpen, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(telemetry, openAnnouncementPanel, std::function<void()>) = [] {
    LogMissing("announcement inbox");
  };

  // Holiday event: its reward panel, and refreshing its information (`done` runs once, on
  // success and failure alike).
  SKYREND_SLOT(events, isHolidayEventRewardPanelOpen, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, isUpdatingHolidayEventInfo, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(events, updateHolidayEventInfo,
               std::function<void(bool force, std::function<void(bool success)> done)>) =
      [](bool, std::function<void(bool)> done) {
        if (done) done(false);
      };
  SKYREND_SLOT(events, openHolidayEventRewardPanel, std::function<void()>) = [] {
    LogMissing("holiday event reward screen");
  };
};
