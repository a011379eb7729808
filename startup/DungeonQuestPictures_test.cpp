// Pictures of the dungeon quest's panel for a person to look at: with SKYREND_PANEL_PICTURES set
// to a folder (and a display, e.g. under xvfb-run), the real play scene is drawn with the panel
// open on a floor of opened rewards (a perk, a look, the event's currency, wildcards, keys), a
// tooltip's bubble and the minimap, into <folder>/dungeon-<moment>.png. Without the variable the
// test is skipped.
#include <gtest/gtest.h>

#include <string>

#include "events/dungeon/DungeonQuestModel.h"
#include "events/dungeon/ui/DungeonQuestScreens.h"
#include "events/holiday/HolidayEventModel.h"
#include "foundation/ZVTime.h"
#include "platform/net/Json.h"
#include "startup/PicturesTestSupport.h"
#include "ui/PanelModel.h"

namespace {

using Json = platform::Json;

class DungeonQuestPicturesTest : public startup_test::PicturesTest {
 protected:
  void SetUp() override {
    PicturesTest::SetUp();
    if (!Started()) return;
    engine.Step(30, 1.0 / 60);
  }
  void Picture(const std::string& name) { PicturesTest::Picture("dungeon-" + name); }
};

TEST_F(DungeonQuestPicturesTest, AFloorOfOpenedRewards) {
  HolidayEventModel* holiday = HolidayEventModel::instance();
  DungeonQuestModel* dq = DungeonQuestModel::instance();
  ASSERT_TRUE(holiday && dq);
  const DateTime now = ZVTime::currentTimeUTC();
  auto date = [](const DateTime& at) { return Json(at).get<std::string>(); };
  holiday->ParseEventInfoDict({{"holiday_currency", 0},
                               {"event",
                                {{"holiday_event_id", "Dungeon9"},
                                 {"holiday_event_type_id", 5},
                                 {"start_date", date(now.AddDays(-1))},
                                 {"end_date", date(now.AddDays(2))},
                                 {"end_collection_date", date(now.AddDays(3))},
                                 {"rewards", Json::array()}}}},
                              true);
  dq->UpdateHolidayEventInfo();
  transport->pending.clear();
  const Json reply = {
      {"legend", {{"0", "Start"}, {"1", "Reward:Perk:MakeItRain"}, {"2", "Reward:Avatar:AvatarDungeon1"},
                  {"3", "Reward:HolidayCurrency:50"}, {"4", "Reward:RaidWildcard:3"},
                  {"5", "Key:Special:2"}, {"6", "Door:Gold"}, {"7", "Empty"},
                  {"8", "Reward:Frame:FrameDungeon1"}, {"9", "Ladder:Down"}}},
      {"floors", Json::array({{{"floor", 0},
                               {"layout", Json::parse("[[0,1,2,3,4],[7,null,null,null,5],[7,7,6,7,8],"
                                                      "[null,null,7,null,null],[null,null,9,null,null]]")},
                               {"states", Json::parse("[[2,1,1,1,1],[0,0,0,0,1],[0,0,0,0,1],[0,0,0,0,0],"
                                                      "[0,0,0,0,0]]")},
                               {"padding_top", 2},
                               {"padding_left", 2}}})},
      {"max_floor", 11},
      {"highest_floor_unlocked", 0},
      {"completed_floors", Json::array()},
      {"resources", {{"Torches:0", 0}, {"KeyGold:0", 1}, {"KeySpecial:2", 2}}},
      {"completion_reward", "Diamonds:200;Avatar:AvatarDungeon2;Frame:FrameDungeon2"}};
  dq->OpenDungeonQuestMapPanel();
  ASSERT_TRUE(transport->Answer("/dungeon_quest/get", 200, reply.dump()));
  engine.Step(2);
  // The introduction and the help that come first are put aside.
  for (const auto& handle : PanelModel::allPanels()) {
    PanelScript* p = handle.Get();
    if (p && !dynamic_cast<DungeonQuestEventPanel*>(p)) p->PerformClose();
  }
  engine.Step(60, 1.0 / 60);
  Picture("floor");
  // A tile without a torch explains itself in its bubble.
  DungeonQuestEventPanel* panel = nullptr;
  for (const auto& handle : PanelModel::allPanels()) {
    if (auto* p = dynamic_cast<DungeonQuestEventPanel*>(handle.Get())) panel = p;
  }
  ASSERT_NE(panel, nullptr);
  DungeonQuestMapSubPanel* map = panel->currentMapSubPanel.Get();
  ASSERT_NE(map, nullptr);
  DungeonQuestTileBase* explorable = map->TileView(2 + 1, 2 + 0);
  ASSERT_NE(explorable, nullptr);
  explorable->tileButton->Click();
  engine.Step(5, 1.0 / 60);
  Picture("tooltip");
}

}  // namespace
