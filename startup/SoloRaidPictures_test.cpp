// Pictures of the solo raid screens for a person to look at: with SKYREND_PANEL_PICTURES set to a
// folder (and a display, e.g. under xvfb-run), the real play scene is drawn with the tower (its
// rows' reward icons and the cleared daily portal's countdown), a floor's preview on its info tab
// and the help panel open, a tall tower of a later world and the world-complete display, into
// <folder>/solo-<screen>.png. Without the variable the tests are skipped.
#include <gtest/gtest.h>

#include <string>

#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "raid/ClanRaidModel.h"
#include "raid/battle/RaidLevelModel.h"
#include "raid/modes/solo/SoloRaidModel.h"
#include "raid/modes/solo/ui/SoloRaidPanel.h"
#include "raid/modes/solo/ui/SoloRaidPreviewPanel.h"
#include "startup/PicturesTestSupport.h"

namespace {

using Json = platform::Json;

class SoloRaidPicturesTest : public startup_test::PicturesTest {
 protected:
  // A tower of five floors, the first cleared, the daily portal cleared and counting down to its
  // reset, with bonus XP left; floor 2 entered.
  static Json Tower() {
    const DateTime now = ZVTime::currentTimeUTC();
    Json layout = Json::array();
    for (int f = 1; f <= 5; ++f) {
      layout.push_back(Json{{"floor_id", f},
                            {"connected_floors", f < 5 ? Json::array({f + 1}) : Json::array()},
                            {"is_entry_point", f == 1},
                            {"is_exit_point", f == 5}});
    }
    Json floor = Json::object();
    if (const RaidLevelInfo* level = RaidLevelModel::instance()->GetRaidLevelInfo(1, 1)) {
      const Json lord = ClanRaidModel::GetGorakLordBlueprint(level->EnemyIDs.at(0), level->HasArmor,
                                                             level->BaseHP, 1.0f);
      floor = Json{{"floor_id", 2},
                   {"current_attempt", 1},
                   {"max_attacks", 3},
                   {"rewards", "Diamonds:14,RaidCard:2,PlayerRaidXP:100"},
                   {"gorak_lords",
                    {{"sequence", {std::string(EnumName(level->EnemyIDs.at(0)))}},
                     {"blueprints", Json::array({lord})},
                     {"currentIndex", 0},
                     {"current", lord}}}};
    }
    return Json{{"universe_expiry_time", now.AddDays(2).ToString("o")},
                {"current_universe_end_time", now.AddDays(3).ToString("o")},
                {"next_universe_start_time", now.AddDays(4).ToString("o")},
                {"world_id", 1},
                {"max_world_id", 1},
                {"last_completed_floor_id", 1},
                {"bonus_xp_pool_remaining", 2500},
                {"universe_layout", layout},
                {"floor_info", floor},
                {"farming_info",
                 {{"floor_id", 0},
                  {"completion_date", now.AddHours(-2).ToString("o")},
                  {"farm_reset_time", now.AddHours(5).ToString("o")}}}};
  }
  void Picture(const std::string& name) {
    // Past the panels' opening.
    engine.Step(60, 1.0 / 60);
    PicturesTest::Picture("solo-" + name);
  }
};

TEST_F(SoloRaidPicturesTest, TowerPreviewAndHelp) {
  if (!Started()) return;
  SoloRaidModel* model = SoloRaidModel::instance();
  ASSERT_NE(model, nullptr);
  model->ParseSoloRaidDict(Tower());
  model->CreateSoloRaidPanel(false);
  Picture("tower");
  ASSERT_TRUE(model->CreateSoloRaidPreviewPanel(2, true));
  engine.Step();
  auto* preview = platform::GameObject::FindObjectOfType<SoloRaidPreviewPanel>();
  ASSERT_NE(preview, nullptr);
  Picture("preview");
  preview->ShowInfoTab(true);
  Picture("preview-info");
  preview->infoButton.Get()->Click();
  Picture("help");
}

// A tall tower of a later world opened at the floor to play, and the world-complete display of a
// cleared tower once it has played.
TEST_F(SoloRaidPicturesTest, ATallTowerAndTheWorldCompleteDisplay) {
  if (!Started()) return;
  SoloRaidModel* model = SoloRaidModel::instance();
  ASSERT_NE(model, nullptr);
  Json tower = Tower();
  Json layout = Json::array();
  for (int f = 1; f <= 10; ++f) {
    layout.push_back(Json{{"floor_id", f},
                          {"connected_floors", f < 10 ? Json::array({f + 1}) : Json::array()},
                          {"is_entry_point", f == 1},
                          {"is_exit_point", f == 10}});
  }
  tower["universe_layout"] = layout;
  tower["world_id"] = 7;
  tower["last_completed_floor_id"] = 5;
  model->ParseSoloRaidDict(tower);
  model->CreateSoloRaidPanel(false);
  Picture("tower-world7");
  auto* panel = platform::GameObject::FindObjectOfType<SoloRaidPanel>();
  ASSERT_NE(panel, nullptr);
  panel->OnTabChanged(SoloRaidPanel::TAB_INDEX_LEADERBOARD);
  Json clan = Json::array();
  const char* names[] = {"Ann", "Borislav the Long-Named", "<b>Cy</b>", "Dee"};
  for (int i = 0; i < 4; ++i) {
    clan.push_back(Json{{"rank", i + 1},
                        {"display_name", names[i]},
                        {"world_id", 7},
                        {"floors_completed", 6 - i},
                        {"completion_time_in_seconds", 3600 + 900 * i},
                        {"did_fast_travel", i == 3}});
  }
  transport->Answer("/solo_raid/leaderboards", 200,
                    Json{{"clan", clan}, {"world", Json::array()}, {"global", clan}}.dump());
  Picture("leaderboard");
  platform::GameObject::DestroyImmediate(
      platform::GameObject::FindObjectOfType<SoloRaidPanel>()->gameObject());
  tower = Tower();
  tower["last_completed_floor_id"] = 5;
  tower["max_world_id"] = 2;
  tower["floor_info"]["floor_id"] = 5;
  tower["floor_info"]["gorak_lords"]["current"]["current_hp"] = 0;
  model->ParseSoloRaidDict(tower);
  ASSERT_TRUE(model->IsSoloRaidCompleted());
  ASSERT_TRUE(model->CreateSoloRaidPreviewPanel(5, true));
  engine.Step(360, 1.0 / 60);
  Picture("victory");
}

}  // namespace
