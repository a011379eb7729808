// The global raid fight drawn for a person to look at, with a target zone live on the Gorak
// lord: run with SKYREND_PANEL_PICTURES set to a folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "raid/ClanDungeonScript.h"
#include "raid/modes/global/GlobalRaidHooks.h"
#include "raid/modes/global/GlobalRaidModel.h"
#include "raid/modes/global/GlobalRaidTargetZones.h"
#include "startup/PicturesTestSupport.h"
#include "testing/HookSnapshot.h"

namespace {

using Json = platform::Json;

// Puts the raid hooks back after the test, since they are reached through a static Get() and a
// replaced hook would otherwise outlast it.
class GlobalRaidFightPicturesTest : public startup_test::PicturesTest {
 protected:
  void TearDown() override {
    // The fight is destroyed first, while the test's hooks and the base fixture are still in
    // place. A test that stopped early may have none.
    if (ClanDungeonScript* live = ClanDungeonModel::currentDungeon()) live->DestroyDungeon();
    hooks_.Restore();
    PicturesTest::TearDown();
  }
  testing_support::HookSnapshot<GlobalRaidHooks> hooks_;
};

TEST_F(GlobalRaidFightPicturesTest, ArmyFightWithALiveZone) {
  // When the game was not started, the test ends here without drawing or checking anything.
  if (!Started()) return;
  GlobalRaidHooks::Get().currentHolidayEventId = [] {
    return std::optional<std::string>("GlobalRaid");
  };
  // Dates are offsets from the current time, so the raid is one day into its three-day run (-24 to
  // +48 hours) whenever the test is run.
  auto in = [](double hours) {
    return Json(ZVTime::currentTimeUTC().AddHours(hours)).get<std::string>();
  };
  GlobalRaidModel* model = GlobalRaidModel::instance();
  ASSERT_NE(model, nullptr);
  model->ParseStateDictionary(Json{{"current_phase", 0},
                                   {"start_date", in(-24)},
                                   {"end_date", in(48)},
                                   {"display_end_date", in(72)},
                                   {"current_hp", 3e9},
                                   {"total_hp", 4e9},
                                   {"attack_status", {{"attacks_remaining", 5}}}});
  ASSERT_TRUE(model->StartGlobalRaid());
  ClanDungeonScript* fight = ClanDungeonModel::currentDungeon();
  ASSERT_NE(fight, nullptr);
  // An empty handler takes the place of the end panel, so a finished fight cannot open it over the
  // pictures.
  fight->ShowEndPanel = [](ClanDungeonScript&) {};
  auto* zones = fight->gameObject()->GetComponent<GlobalRaidTargetZones>();
  ASSERT_NE(zones, nullptr);
  // The warning closing in, then the marker's arrows turning about the zone.
  ASSERT_TRUE(engine.RunUntil([&] { return zones->FiredActions() >= 1; }, 1200));
  // Thirty steps of 1/60 second add half a second after the first action, so the warning is drawn
  // already moving.
  engine.Step(30, 1.0 / 60);
  Picture("raid-global-fight-warning");
  ASSERT_TRUE(engine.RunUntil([&] { return zones->FiredActions() >= 2; }, 1200));
  engine.Step(60, 1.0 / 60);
  // Checked a full second after the second action, so the picture below is known to show a live
  // zone.
  EXPECT_TRUE(zones->IsZoneLive(zones->Actions().front().Target));
  Picture("raid-global-fight-zone");
}

}  // namespace
