// The dungeon quest's screens through the real loading and play scenes: the model's open goes
// through the screens' slot to the event panel, whose floor map has a view per cell; taps on
// the views explore with a torch (none without one), open a door with its key, and collect
// through a discover whose reply marks the tiles collected (a pet tile's levels reaching the
// pets, their torches counted once); the minimap and the counters follow.
#include <gtest/gtest.h>

#include "data/LocalizationModel.h"
#include "events/dungeon/DungeonQuestModel.h"
#include "events/dungeon/ui/DungeonQuestScreens.h"
#include "events/holiday/HolidayEventModel.h"
#include "events/holiday/HolidayEventVisualData.h"
#include "events/holiday/ui/HolidayInfoPanels.h"
#include "foundation/ZVTime.h"
#include "pets/PetModel.h"
#include "platform/gfx/Clipper.h"
#include "platform/net/Json.h"
#include "platform/ui/RichText.h"
#include "server/ServerVarsModel.h"
#include "platform/ui/UiEventSystem.h"
#include "startup/StartupTestSupport.h"
#include "testing/ScreenPress.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

using Json = platform::Json;
using S = DungeonQuestTileState;

class DungeonQuestScreensWiringTest : public startup_test::StartupTest {
 protected:
  // The tiles are tapped where they stand, through the widgets' input, as a finger does.
  platform::Connection widgets_ = platform::UiEventSystem::Attach(engine.engine());
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    dq = DungeonQuestModel::instance();
    ASSERT_NE(dq, nullptr);
    HolidayEventModel* holiday = HolidayEventModel::instance();
    ASSERT_NE(holiday, nullptr);
    const DateTime now = ZVTime::currentTimeUTC();
    auto date = [](const DateTime& at) { return Json(at).get<std::string>(); };
    holiday->ParseEventInfoDict({{"holiday_currency", 0},
                                 {"event",
                                  {{"holiday_event_id", "Dungeon7"},
                                   {"holiday_event_type_id", 5},
                                   {"start_date", date(now.AddDays(-1))},
                                   {"end_date", date(now.AddDays(2))},
                                   {"end_collection_date", date(now.AddDays(3))},
                                   {"rewards", Json::array()}}}},
                                true);
    dq->UpdateHolidayEventInfo();
    ASSERT_TRUE(dq->IsEventRunning());
    transport->pending.clear();
    // The blocks of the requests dropped here, which nobody answers, would take the finger.
    ScreenBlocker::Reset();
  }
  template <typename P>
  P* Open() {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* found = dynamic_cast<P*>(handle.Get()); found && !found->markForDestroy) return found;
    }
    return nullptr;
  }
  // Floor 0 of a 5x5 target: start, a treasure, a silver key, the silver door and a ladder.
  static Json FloorReply(const Json& states, int torches, int keys) {
    return {{"legend", {{"0", "Start"}, {"1", "Reward:Diamonds:50"}, {"2", "Key:Silver"},
                        {"3", "Door:Silver"}, {"4", "Ladder:Down"}}},
            {"floors", Json::array({{{"floor", 0},
                                     {"layout", Json::parse("[[0, 1, 2], [null, null, 3], [null, null, 4]]")},
                                     {"states", states},
                                     {"padding_top", 1},
                                     {"padding_left", 1}}})},
            {"max_floor", 1},
            {"highest_floor_unlocked", 0},
            {"completed_floors", Json::array()},
            {"resources", {{"Torches:0", torches}, {"Key.Silver:0", keys}}}};
  }
  // The first opening's introductions stand over the map, the event's on top: closed by their
  // close buttons, as the player closes them, once they have come to rest.
  void CloseIntroductions() {
    for (PanelScript* intro : {static_cast<PanelScript*>(Open<HolidayEventInfoPanel>()),
                               static_cast<PanelScript*>(Open<DungeonQuestHelpPanel>())}) {
      if (intro == nullptr) continue;
      platform::Button* close = intro->smallCloseButton.Get() ? intro->smallCloseButton.Get() : intro->bigCloseButton.Get();
      engine.RunFor(0.25);
      ASSERT_PRESS(engine, close);
    }
    engine.RunFor(0.5);
  }
  DungeonQuestModel* dq = nullptr;
};

TEST_F(DungeonQuestScreensWiringTest, TheFloorIsPlayedByTappingItsTileViews) {
  dq->OpenDungeonQuestMapPanel();
  ASSERT_TRUE(transport->Answer("/dungeon_quest/get", 200, FloorReply(Json::parse("[[2,0,0],[0,0,0],[0,0,0]]"), 2, 0).dump()));
  engine.Step();
  auto* panel = Open<DungeonQuestEventPanel>();
  ASSERT_NE(panel, nullptr) << "the model's open reached the screens";
  engine.Step();
  EXPECT_TRUE(dq->IsDungeonEventPanelOpened) << "the panel marks the model open when it starts";
  CloseIntroductions();
  DungeonQuestMapSubPanel* map = panel->currentMapSubPanel.Get();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->GridHeight(), dq->CurrentMap().MapHeight());
  ASSERT_EQ(map->GridWidth(), dq->CurrentMap().MapWidth());
  EXPECT_EQ(panel->allSpecialKeyHolders.size(), static_cast<size_t>(ServerVarsModel::dungeonQuestSpecialKeyVariations));
  ASSERT_NE(panel->torchesHolder.Get(), nullptr);
  EXPECT_EQ(panel->torchesHolder->resourceInfo.Amount, 2);

  // Views by layout cell; a reply may replace the floor's record, so it is looked up each time.
  auto view = [&](int row, int column) {
    const DungeonQuestMap& floor = dq->CurrentMap();
    return map->TileView(row + floor.PaddingTop, column + floor.PaddingLeft);
  };
  DungeonQuestTileBase* treasure = view(0, 1);
  ASSERT_NE(dynamic_cast<DungeonQuestTileReward*>(treasure), nullptr);
  ASSERT_EQ(treasure->CurrentState(), S::Explorable);
  EXPECT_EQ(treasure->questionMarkIcon->spriteName(), "tileDQUnknown");
  EXPECT_PRESS(engine, treasure->tileButton.Get());
  EXPECT_EQ(treasure->CurrentState(), S::ContentVisible);
  EXPECT_EQ(treasure->contentIcon->spriteName(), "iconDiamondsOutlined");
  EXPECT_EQ(platform::RichText::StripTags(static_cast<DungeonQuestTileReward*>(treasure)->rewardCountText->GetText()), "50");
  EXPECT_EQ(panel->torchesHolder->resourceInfo.Amount, 1) << "the counter follows the spent torch";
  EXPECT_TRUE(panel->rewardsButton->interactable) << "an opened treasure waits to be collected";

  DungeonQuestTileBase* key = view(0, 2);
  EXPECT_PRESS(engine, key->tileButton.Get());
  ASSERT_EQ(key->CurrentState(), S::ContentVisible);
  EXPECT_EQ(key->contentIcon->spriteName(), "KeySilver");
  DungeonQuestTileBase* door = view(1, 2);
  ASSERT_EQ(door->CurrentState(), S::Explorable);
  EXPECT_PRESS(engine, door->tileButton.Get());
  EXPECT_EQ(door->CurrentState(), S::Explorable) << "no torch left: the tap changes nothing";
  ASSERT_NE(door->tooltipButton.Get(), nullptr);
  EXPECT_TRUE(door->tooltipButton->IsShown()) << "but its bubble says why";
  EXPECT_EQ(platform::RichText::StripTags(door->tooltipButton->titleText->GetText()),
            LocalizationModel::GetLocalizedString("DQ_NOT_ENOUGH_TORCHES_TOOLTIP_TITLE"));
  engine.Step();
  EXPECT_TRUE(door->tooltipEnabled);
  EXPECT_EQ(door->tooltipTitle, "DQ_NOT_ENOUGH_TORCHES_TOOLTIP_TITLE");

  // The collect sends the opened tiles; the reply pays, marks them collected and gives torches
  // and the key.
  EXPECT_PRESS(engine, treasure->tileButton.Get());
  const int at = transport->Find("/dungeon_quest/discover");
  ASSERT_GE(at, 0);
  const Json sent = Json::parse(transport->pending[static_cast<size_t>(at)].request.body.value_or("{}"));
  EXPECT_EQ(sent["tiles_discovered"], Json::parse("[[0,1],[0,2]]"));
  Json reply = FloorReply(Json::parse("[[2,2,2],[0,0,0],[0,0,0]]"), 1, 1);
  reply["reward_list"] = Json::array();
  ASSERT_TRUE(transport->Answer("/dungeon_quest/discover", 200, reply.dump()));
  engine.Step();
  treasure = view(0, 1);
  ASSERT_NE(treasure, nullptr);
  EXPECT_EQ(treasure->CurrentState(), S::Visited);
  EXPECT_FALSE(treasure->contentIcon->gameObject()->activeSelf()) << "a collected treasure shows only its floor";
  EXPECT_EQ(panel->torchesHolder->resourceInfo.Amount, 1);
  EXPECT_FALSE(panel->rewardsButton->interactable);

  // With a torch and the key the door is explored, then opened, and the ladder is revealed.
  door = view(1, 2);
  EXPECT_PRESS(engine, door->tileButton.Get());
  ASSERT_EQ(door->CurrentState(), S::ContentVisible);
  EXPECT_EQ(door->contentIcon->spriteName(), "DoorSilver");
  EXPECT_PRESS(engine, door->tileButton.Get());
  EXPECT_TRUE(door->tileInfo->IsUnlocked());
  EXPECT_EQ(door->contentIcon->spriteName(), "DoorOpen");
  EXPECT_EQ(dq->GetResourceAmount(DungeonQuestResourceType::KeySilver), 0);
  EXPECT_EQ(view(2, 2)->CurrentState(), S::Explorable);

  DungeonQuestMinimapSubPanel* minimap = panel->minimap.Get();
  ASSERT_NE(minimap, nullptr);
  EXPECT_EQ(minimap->totalMinimapSize, 5);
  EXPECT_EQ(minimap->allConnectors.size(), 6u);
  ASSERT_NE(minimap->allMinimapItems[0].Get(), nullptr);
  EXPECT_TRUE(minimap->allMinimapItems[0]->petIcon->gameObject()->activeSelf()) << "the current floor";
  EXPECT_FALSE(minimap->allMinimapItems[1]->floorSwitchButton->interactable);

  panel->PerformClose();
  engine.Step();
  EXPECT_FALSE(dq->IsDungeonEventPanelOpened);
}

TEST_F(DungeonQuestScreensWiringTest, APetTilesLevelsReachThePetsAndTheirTorchesCountOnce) {
  PetModel* pets = PetModel::instance();
  ASSERT_NE(pets, nullptr);
  Json get = FloorReply(Json::parse("[[2,0,0],[0,0,0],[0,0,0]]"), 1, 0);
  get["legend"]["1"] = "Reward:Pet:Pet3:2";
  dq->OpenDungeonQuestMapPanel();
  ASSERT_TRUE(transport->Answer("/dungeon_quest/get", 200, get.dump()));
  engine.Step();
  auto* panel = Open<DungeonQuestEventPanel>();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  CloseIntroductions();
  DungeonQuestMapSubPanel* map = panel->currentMapSubPanel.Get();
  ASSERT_NE(map, nullptr);
  auto view = [&] {
    const DungeonQuestMap& floor = dq->CurrentMap();
    return map->TileView(floor.PaddingTop, 1 + floor.PaddingLeft);
  };
  DungeonQuestTileBase* tile = view();
  ASSERT_NE(dynamic_cast<DungeonQuestTileReward*>(tile), nullptr);
  EXPECT_PRESS(engine, tile->tileButton.Get());
  ASSERT_EQ(tile->CurrentState(), S::ContentVisible);
  EXPECT_EQ(tile->contentIcon->spriteName(), "Pet3");
  EXPECT_EQ(platform::RichText::StripTags(static_cast<DungeonQuestTileReward*>(tile)->rewardCountText->GetText()), "2");

  // The server pays the levels and counts their torches already: the one spent and the two
  // the levels gave leave two, which the pets' level event must not add again.
  const int levels = pets->totalPetLevels;
  EXPECT_PRESS(engine, tile->tileButton.Get());
  ASSERT_GE(transport->Find("/dungeon_quest/discover"), 0);
  Json reply = FloorReply(Json::parse("[[2,2,0],[0,0,0],[0,0,0]]"), 2, 0);
  reply["legend"] = get["legend"];
  reply["reward_list"] = Json::parse(R"([{"item_type": "pet", "data": {"id": "Pet3", "level": 2}}])");
  ASSERT_TRUE(transport->Answer("/dungeon_quest/discover", 200, reply.dump()));
  engine.Step();
  EXPECT_EQ(pets->totalPetLevels, levels + 2);
  EXPECT_EQ(dq->GetResourceAmount(DungeonQuestResourceType::Torches), 2);
  EXPECT_EQ(panel->torchesHolder->resourceInfo.Amount, 2);
  EXPECT_EQ(view()->CurrentState(), S::Visited);
  panel->PerformClose();
  engine.Step();
}

TEST_F(DungeonQuestScreensWiringTest, TheFirstOpeningIntroducesTheEventBesideTheHelp) {
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE(opening);
    dq->OpenDungeonQuestMapPanel();
    // The second opening finds the floor in the cache.
    if (transport->Find("/dungeon_quest/get") >= 0) {
      ASSERT_TRUE(
          transport->Answer("/dungeon_quest/get", 200,
                            FloorReply(Json::parse("[[2,0,0],[0,0,0],[0,0,0]]"), 2, 0).dump()));
    }
    engine.Step();
    ASSERT_NE(Open<DungeonQuestEventPanel>(), nullptr);
    auto* help = Open<DungeonQuestHelpPanel>();
    auto* info = Open<HolidayEventInfoPanel>();
    // Only once per event: the second opening shows the map alone.
    EXPECT_EQ(help != nullptr, opening == 0);
    EXPECT_EQ(info != nullptr, opening == 0);
    if (info) {
      EXPECT_EQ(info->eventType, HolidayEventType::DungeonQuest);
    }
    for (const auto& handle : PanelModel::allPanels()) {
      if (PanelScript* p = handle.Get()) p->PerformClose();
    }
    engine.Step(3);
  }
}

TEST_F(DungeonQuestScreensWiringTest, LookAndCurrencyRewardsCountersAndTheMinimapWindowInThePanel) {
  // Opened rewards of a perk, an avatar, the event's currency and a raid card wait on floor 0.
  Json reply = FloorReply(Json::parse("[[2,1,1],[0,0,1],[0,0,1]]"), 0, 0);
  reply["legend"] = {{"0", "Start"},
                     {"1", "Reward:Perk:MakeItRain"},
                     {"2", "Reward:Avatar:Avatar2"},
                     {"3", "Reward:HolidayCurrency:30"},
                     {"4", "Reward:RaidCard:ImpactAttack:3"}};
  reply["floors"][0]["layout"] = Json::parse("[[0, 1, 2], [null, null, 3], [null, null, 4]]");
  reply["max_floor"] = 30;
  reply["highest_floor_unlocked"] = 12;
  dq->OpenDungeonQuestMapPanel();
  ASSERT_TRUE(transport->Answer("/dungeon_quest/get", 200, reply.dump()));
  engine.Step(2);
  auto* panel = Open<DungeonQuestEventPanel>();
  ASSERT_NE(panel, nullptr);
  DungeonQuestMapSubPanel* map = panel->currentMapSubPanel.Get();
  ASSERT_NE(map, nullptr);
  auto view = [&](int row, int column) {
    const DungeonQuestMap& floor = dq->CurrentMap();
    return map->TileView(row + floor.PaddingTop, column + floor.PaddingLeft);
  };
  const HolidayEventVisualData* look = HolidayEventModel::instance()->LoadVisualData();
  ASSERT_NE(look, nullptr);
  struct Case {
    int row, column;
    std::string sprite, collection, count;
  };
  const Case cases[] = {{0, 1, "MakeItRain", kDungeonQuestCollection, ""},
                        {0, 2, "Avatar2", "ProfileCollection", ""},
                        {1, 2, look->currencySpriteName, look->spriteCollection, "30"},
                        {2, 2, "ImpactAttack", "RaidCardCollection", "3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    auto* reward = dynamic_cast<DungeonQuestTileReward*>(view(c.row, c.column));
    ASSERT_NE(reward, nullptr);
    ASSERT_EQ(reward->CurrentState(), S::ContentVisible);
    EXPECT_TRUE(reward->contentIcon->gameObject()->activeSelf());
    EXPECT_EQ(reward->contentIcon->spriteName(), c.sprite);
    ASSERT_NE(reward->contentIcon->collection(), nullptr);
    EXPECT_EQ(reward->contentIcon->collection()->name(), c.collection);
    EXPECT_EQ(reward->rewardCountText->gameObject()->activeSelf(), !c.count.empty());
    if (!c.count.empty()) {
      EXPECT_EQ(platform::RichText::StripTags(reward->rewardCountText->GetText()), c.count);
    }
  }

  // The minimap shows its window's floors; the ones scrolled past its edge draw nothing and take
  // no tap.
  DungeonQuestMinimapSubPanel* minimap = panel->minimap.Get();
  ASSERT_NE(minimap, nullptr);
  ASSERT_NE(minimap->scrollCanvas.Get(), nullptr);
  ASSERT_GT(minimap->allMinimapItems.size(), 10u);
  engine.Step(30);
  DungeonQuestMinimapItem* first = minimap->allMinimapItems[0].Get();
  DungeonQuestMinimapItem* far = minimap->allMinimapItems[12].Get();
  EXPECT_TRUE(platform::IsVisibleAt(*first->gameObject(), first->transform()->position()));
  EXPECT_FALSE(platform::IsVisibleAt(*far->gameObject(), far->transform()->position()));
  EXPECT_FALSE(far->floorSwitchButton->TakesPointerAt(far->transform()->position()));

  // The panel's counters fade in and out with their glows.
  DungeonQuestResourceListItem* torches = panel->torchesHolder.Get();
  ASSERT_NE(torches, nullptr);
  EXPECT_EQ(torches->iconGlow->spriteName(), "Torches_white");
  bool gone = false;
  torches->PlayFadeOutAnimation([&] { gone = true; });
  engine.RunFor(0.3);
  EXPECT_TRUE(gone);
  EXPECT_FALSE(torches->gameObject()->activeSelf());
  torches->PlayFadeInAnimation(0);
  EXPECT_TRUE(torches->iconGlow->gameObject()->activeSelf());
  engine.RunFor(0.3);
  EXPECT_FALSE(torches->iconGlow->gameObject()->activeSelf());
  EXPECT_NEAR(torches->transform()->localScale().x, 1.0f, 0.001f);
}

TEST_F(DungeonQuestScreensWiringTest, AnEventThatEndedClosesThePanel) {
  dq->OpenDungeonQuestMapPanel();
  ASSERT_TRUE(transport->Answer("/dungeon_quest/get", 200, FloorReply(Json::parse("[[2,0,0],[0,0,0],[0,0,0]]"), 2, 0).dump()));
  engine.Step();
  auto* panel = Open<DungeonQuestEventPanel>();
  ASSERT_NE(panel, nullptr);
  engine.Step();
  // Another event id, although a running dungeon quest too.
  HolidayEventModel* holiday = HolidayEventModel::instance();
  holiday->CurrentEventId = "Dungeon8";
  holiday->EventInfoUpdatedDelegate.Invoke();
  engine.Step();
  EXPECT_EQ(Open<DungeonQuestEventPanel>(), nullptr);
}

}  // namespace
