// The global raid's screens for the screen check and the gallery: the event's second phase, the
// player one attack in with two left, the first phase's prize ready.
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "raid/modes/global/GlobalRaidHooks.h"
#include "raid/modes/global/GlobalRaidModel.h"
#include "raid/modes/global/ui/GlobalRaidPanelScript.h"
#include "raid/modes/global/ui/GlobalRaidSoloContributionRewardPanel.h"
#include "ui/ScreenCases.h"

namespace {

using Json = platform::Json;

std::string HoursFromNow(double hours) { return Json(ZVTime::currentTimeUTC().AddHours(hours)).get<std::string>(); }

// The event the panel shows, as the holiday events would name it while it runs; given back
// when the screen closes.
std::function<std::optional<std::string>()>& KeptEvent() {
  static std::function<std::optional<std::string>()> kept;
  return kept;
}

bool EventRunning() {
  GlobalRaidModel* raid = GlobalRaidModel::instance();
  if (!raid) return false;
  raid->ParseStateDictionary(
      Json{{"current_phase", 1},
           {"start_date", HoursFromNow(-24)},
           {"end_date", HoursFromNow(24 * 3)},
           {"display_end_date", HoursFromNow(24 * 4)},
           {"current_hp", 1.5e9},
           {"total_hp", 4e9},
           {"attack_status",
            {{"attacks_remaining", 2}, {"attacks_reset_time", HoursFromNow(5)}, {"next_attack_time", HoursFromNow(-1)}}},
           {"player_attacked", true},
           {"rewards", Json::array({"available", "locked", "locked"})},
           {"player_damage", 1500}});
  auto& slot = GlobalRaidHooks::Get().currentHolidayEventId;
  if (!KeptEvent()) KeptEvent() = slot;
  slot = [] { return std::optional<std::string>("GlobalRaid"); };
  return true;
}

void EventGone() {
  if (KeptEvent()) GlobalRaidHooks::Get().currentHolidayEventId = std::exchange(KeptEvent(), nullptr);
}

}  // namespace

SKYREND_SCREEN_CASE(raid, "global-panel", [] { return EventRunning() && PanelFactory::CreateGlobalRaidPanel() != nullptr; },
                    1.0, EventGone);
SKYREND_SCREEN_CASE(raid, "global-help", [] { return EventRunning() && PanelFactory::CreateGlobalRaidHelpPanel() != nullptr; },
                    0.7, EventGone);
SKYREND_SCREEN_CASE(raid, "global-contribution-rewards", [] {
  if (!EventRunning()) return false;
  GlobalRaidModel::instance()->PlayerDamage = 3000000000LL;
  return PanelFactory::CreateGlobalRaidSoloContributionRewardPanel() != nullptr;
}, 0.7, EventGone);
