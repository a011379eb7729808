#pragma once
// The screens a deep link can open that belong to subsystems above the interface: the skill
// tree, the shop's catalogue, the announcement inbox and the holiday event. Each owner fills its
// slots; the defaults stand for the owner being absent: nothing is open, the shop has nothing to
// wait for, the event refresh reports back at once, and an opening only logs.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

struct DeepLinkHooks : HookSlots<DeepLinkHooks> {
  static void LogMissing(const std::string& screen);

  // Skill tree: whether its panel is open, and opening it with no talent selected.
  std::function<bool()> isSkillTreePanelOpen = [] { return false; };
  std::function<void()> openSkillTreePanel = [] { LogMissing("skill tree"); };

  // Shop: whether the catalogue has arrived from the server (the tab waits for it).
  std::function<bool()> isShopSynced = [] { return true; };

  // Announcement inbox.
  std::function<bool()> isAnnouncementPanelOpen = [] { return false; };
  std::function<void()> openAnnouncementPanel = [] { LogMissing("announcement inbox"); };

  // Holiday event: its reward panel, and refreshing its information (`done` runs once, on
  // success and failure alike).
  std::function<bool()> isHolidayEventRewardPanelOpen = [] { return false; };
  std::function<bool()> isUpdatingHolidayEventInfo = [] { return false; };
  std::function<void(bool force, std::function<void(bool success)> done)> updateHolidayEventInfo =
      [](bool, std::function<void(bool)> done) {
        if (done) done(false);
      };
  std::function<void()> openHolidayEventRewardPanel = [] {
    LogMissing("holiday event reward screen");
  };
};
