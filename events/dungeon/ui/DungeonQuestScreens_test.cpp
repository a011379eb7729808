// The dungeon screens on the model alone: floor backgrounds, reward and key pictures and
// counts, progress rounding, the minimap's size and clouds, the help panel's torch figure, and
// views that outlive their floor's record.
#include "events/dungeon/ui/DungeonQuestScreens.h"

#include <gtest/gtest.h>

#include "data/LocalizationModel.h"
#include "events/dungeon/DungeonQuestModel.h"
#include "events/holiday/HolidayEventVisualData.h"
#include "events/holiday/HolidayTestFixture.h"
#include "platform/io/Templates.h"
#include "platform/ui/RichText.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelModel.h"
#include "ui/UiAudio.h"

namespace {

using holiday_test::HolidayFixture;
using platform::GameObject;
using Json = platform::Json;
using S = DungeonQuestTileState;

// Fixture for screen tests that run without a server. It lays a dungeon event over the holiday
// fixture, keeps one plain grid object as the parent for single tile views, and saves the two
// statics the tests change so that TearDown can put them back.
class DungeonQuestScreensTest : public HolidayFixture {
 protected:
  // The order counts. The base fixture comes first because its model is used here, then the reply
  // is parsed as a dungeon event, and only then is the dungeon model made and told to update, so
  // that the update finds that event.
  void SetUp() override {
    HolidayFixture::SetUp();
    UiAudio::Get().playSound = [](const std::string&, const std::string&, float) {};
    // The panel list is static and outlives a test, so entries left by an earlier one are dropped
    // before the new PanelModel is made.
    PanelModel::allPanels().clear();
    panels = Make<PanelModel>("PanelModel");
    Json reply = EventReply(0);
    reply["event"]["holiday_event_type_id"] = 5;
    reply["event"]["holiday_event_id"] = "Dungeon1";
    model->ParseEventInfoDict(reply, true);
    dq = Make<DungeonQuestModel>("DungeonQuestModel");
    dq->UpdateHolidayEventInfo();
    grid = GameObject::Create("Grid");
    texts_ = LocalizationModel::allLocalizations[0];
    // The whole table is swapped for three short formats, so a test can compare finished text such
    // as "Floor 1" or "12%". Any other id has no entry here, so an expected value for one must be
    // asked from LocalizationModel, as the "OWNED" check does.
    LocalizationModel::allLocalizations[0] = {{"DQ_EVENT_PROGRESS", "{0}%"},
                                              {"DQ_CURRENT_FLOOR", "Floor {0}"},
                                              {"EVENT_HELP_DESC_EXPLORE_DungeonQuest", "{0} a level"}};
  }
  // Views and panels go before the models they talk to, and the base fixture is torn down last.
  // The saved torch multiplier and text table go back whether the test passed or not, since both
  // are static and would leak into the next test.
  void TearDown() override {
    GameObject::DestroyImmediate(grid);
    for (const auto& panel : PanelModel::allPanels()) {
      if (PanelScript* p = panel.Get()) GameObject::DestroyImmediate(p->gameObject());
    }
    PanelModel::allPanels().clear();
    // Either pointer is still null if SetUp stopped early, hence the check before each destroy.
    for (platform::Component* c : std::initializer_list<platform::Component*>{dq, panels}) {
      if (c) GameObject::DestroyImmediate(c->gameObject());
    }
    ServerVarsModel::dungeonQuestPetToTorchesMult = mult_;
    LocalizationModel::allLocalizations[0] = texts_;
    HolidayFixture::TearDown();
  }
  // One floor of a single row of tiles from the given texts, a torch each, padded by 1 and 1.
  Json Reply(const std::vector<std::string>& texts, int maxFloor = 30, int highest = 0) {
    // The layout holds numbers that the legend turns into texts. {"Start", "Empty"} gives the
    // legend {"0": "Start", "1": "Empty"}, the row [0, 1], the states [2, 0] and 2 torches.
    Json legend = Json::object(), row = Json::array(), states = Json::array();
    for (size_t i = 0; i < texts.size(); ++i) {
      legend[std::to_string(i)] = texts[i];
      row.push_back(static_cast<int>(i));
      // A "Start" tile is sent with state 2 and any other with 0, so a test picks the states
      // through its texts alone.
      states.push_back(texts[i] == "Start" ? 2 : 0);
    }
    // With a padding of 1 and 1 the first text lands at row 1, column 1 of the finished map and
    // the second at row 1, column 2. Tests that ask for a tile view must count the padding in.
    return {{"legend", legend},
            {"floors", Json::array({{{"floor", 0}, {"layout", Json::array({row})},
                                     {"states", Json::array({states})}, {"padding_top", 1}, {"padding_left", 1}}})},
            {"max_floor", maxFloor},
            {"highest_floor_unlocked", highest},
            {"resources", {{"Torches:0", static_cast<int>(texts.size())}}}};
  }
  // Runs one engine step after creating the panel, so callers get it after its first frame. The
  // pointer comes back unchecked, and the tests assert on it themselves.
  DungeonQuestEventPanel* OpenPanel() {
    DungeonQuestEventPanel* panel = PanelFactory::CreateDungeonQuestEventPanel();
    engine_.Step();
    return panel;
  }

  PanelModel* panels = nullptr;
  DungeonQuestModel* dq = nullptr;
  GameObject* grid = nullptr;
  // Read while the fixture is constructed, before SetUp or a test body can change the static, so
  // it holds the value to restore.
  int mult_ = ServerVarsModel::dungeonQuestPetToTorchesMult;
  std::optional<LocalizationModel::Table> texts_;
};

// Odd rows count the floor pictures upwards from the left, and even rows count them downwards and
// mirror them. The view has no tile in the table part, so the expected names end in "Dark".
TEST_F(DungeonQuestScreensTest, FloorBackgroundsAlternateAndMirrorByRow) {
  auto* view = CreateDungeonQuestTileView<DungeonQuestTileBase>(grid, 0.5f);
  struct Case {
    int row, column, number;
    bool mirrored;
  };
  // With three variations, row 0, column 1 gives index 1, then 3 - 1 = 2, mirrored. Column 3 wraps
  // to index 0. The last row has negative input, which is clamped to 0,0 and so gives the same
  // answer as that cell.
  const Case cases[] = {{1, 0, 1, false}, {1, 1, 2, false}, {1, 2, 3, false}, {1, 3, 1, false},
                        {0, 0, 3, true},  {0, 1, 2, true},  {0, 2, 1, true},  {0, 3, 3, true},
                        {-4, -1, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    view->UpdateBackground(c.row, c.column);
    // Without a tile the cell is dark, as a hidden one.
    EXPECT_EQ(view->BackgroundSprite(), "tileDQFloor" + std::to_string(c.number) + "Dark");
    EXPECT_EQ(view->BackgroundMirrored(), c.mirrored);
  }
  ParsedDungeonQuestTileInfo parsed;
  ASSERT_TRUE(parsed.TryParse("Empty", 1, 1));
  DungeonQuestTileInfo tile;
  tile.Init(&parsed);
  // The state must be set before the view's Init, because Init draws the tile at once from
  // whatever state it holds.
  tile.State = S::Visible;
  view->Init(&tile, 1, 1, 9);
  EXPECT_EQ(view->BackgroundSprite(), "tileDQFloor2");
  EXPECT_EQ(view->questionMarkIcon->spriteName(), "tileDQUnknownInactive");
}

// Takes each text through the whole path: parse, tile record, view, one frame, then picture,
// collection and count. An empty expected count means that the label itself must be off, not
// merely blank.
TEST_F(DungeonQuestScreensTest, RewardAndKeyTilesShowTheirPictureAndCount) {
  struct Case {
    const char* text;
    const char* sprite;
    const char* count;  // empty: no count shown
    // Rows that leave this out expect the dungeon collection, which covers the general icons as
    // well as the keys.
    const char* collection = kDungeonQuestCollection;
  };
  // A count shows from 2 upwards, so "Reward:Diamonds:1" and "Reward:Pet:Pet3:1" expect none.
  // "Reward:Perk:5" names no perk and falls back to the general perk icon with 5 as its amount. In
  // "Key:Gold:0:3" the 0 is the variation, which adds nothing to the name, and the 3 is the
  // amount.
  const Case cases[] = {
      {"Reward:Perk:MakeItRain", "MakeItRain", ""},
      {"Reward:Perk:5", "iconPerkOutlined", "5"},
      {"Reward:Pet:Pet3:1", "Pet3", "", "PetCollection"},
      {"Reward:RaidCard:ImpactAttack:3", "ImpactAttack", "3", "RaidCardCollection"},
      {"Reward:RaidWildcard:4", "iconRaidWildcardOutlined", "4"},
      // No avatar model: a named look counts as not owned, so it shows without a count.
      {"Reward:Avatar:Avatar2", "Avatar2", "", "ProfileCollection"},
      {"Reward:Frame:FrameAbyss1", "FrameAbyss1", "", "ProfileCollection"},
      {"Key:Gold:0:3", "KeyGold", "3"},
      {"Key:Gold", "KeyGold", ""},
      {"Key:Special:2", "KeySpecial2", ""},
      {"Reward:Diamonds:50", "iconDiamondsOutlined", "50"},
      {"Reward:Diamonds:1", "iconDiamondsOutlined", ""},
      {"Reward:Equipment:Legendary", "iconEquipmentLegendaryOutlined", ""},
      {"Reward:Equipment:Mythic", "iconDQTreasure", ""},
      {"Reward:SkillPoint:2", "iconSkillPointOutlined", "2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ParsedDungeonQuestTileInfo parsed;
    ASSERT_TRUE(parsed.TryParse(c.text, 0, 0));
    DungeonQuestTileInfo tile;
    tile.Init(&parsed);
    tile.State = S::ContentVisible;
    auto* view = CreateDungeonQuestTileView<DungeonQuestTileReward>(grid, 0.5f);
    view->Init(&tile, 0, 0, 9);
    engine_.Step();  // the first timer check draws the count
    EXPECT_TRUE(view->contentIcon->gameObject()->activeSelf());
    EXPECT_EQ(view->contentIcon->spriteName(), c.sprite);
    ASSERT_NE(view->contentIcon->collection(), nullptr);
    EXPECT_EQ(view->contentIcon->collection()->name(), c.collection);
    const bool counted = *c.count != '\0';
    EXPECT_EQ(view->rewardCountText->gameObject()->activeSelf(), counted);
    if (counted) {
      EXPECT_EQ(platform::RichText::StripTags(view->rewardCountText->GetText()), c.count);
    }
    // Collected: only the floor is left.
    tile.State = S::Visited;
    // The view still points at the same record, so changing the state and redrawing is enough and
    // no second Init is needed.
    view->UpdateTile();
    EXPECT_FALSE(view->contentIcon->gameObject()->activeSelf());
    EXPECT_FALSE(view->rewardCountText->gameObject()->activeSelf());
    // The view holds a pointer to the local tile, so it is destroyed before the tile goes out of
    // scope at the end of the round.
    GameObject::DestroyImmediate(view->gameObject());
  }
  // The holiday currency takes the running event's own picture; an avatar value that names no
  // avatar reads as owned: half transparent, with "OWNED".
  {
    ParsedDungeonQuestTileInfo parsed;
    ASSERT_TRUE(parsed.TryParse("Reward:HolidayCurrency:120", 0, 0));
    DungeonQuestTileInfo tile;
    tile.Init(&parsed);
    tile.State = S::ContentVisible;
    auto* view = CreateDungeonQuestTileView<DungeonQuestTileReward>(grid, 0.5f);
    view->Init(&tile, 0, 0, 9);
    engine_.Step();
    // The expected picture and collection are read from the model's own visual data, so the check
    // follows the event's look and no name is fixed here.
    const HolidayEventVisualData* look = model->LoadVisualData();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(view->contentIcon->spriteName(), look->currencySpriteName);
    EXPECT_EQ(view->contentIcon->collection()->name(), look->spriteCollection);
    EXPECT_EQ(platform::RichText::StripTags(view->rewardCountText->GetText()), "120");
    GameObject::DestroyImmediate(view->gameObject());
    // The record and its parsed text are used again, which is possible only because the view that
    // pointed at them has just been destroyed.
    ASSERT_TRUE(parsed.TryParse("Reward:Avatar:NoSuchAvatar", 0, 0));
    tile.Init(&parsed);
    tile.State = S::ContentVisible;
    view = CreateDungeonQuestTileView<DungeonQuestTileReward>(grid, 0.5f);
    view->Init(&tile, 0, 0, 9);
    engine_.Step();
    EXPECT_FLOAT_EQ(view->contentIcon->color.a, 0.5f);
    ASSERT_TRUE(view->rewardCountText->gameObject()->activeSelf());
    EXPECT_EQ(platform::RichText::StripTags(view->rewardCountText->GetText()),
              LocalizationModel::GetLocalizedString("OWNED"));
    GameObject::DestroyImmediate(view->gameObject());
  }
  // A view given a tile of another kind removes itself.
  ParsedDungeonQuestTileInfo door;
  ASSERT_TRUE(door.TryParse("Door:Gold", 0, 0));
  DungeonQuestTileInfo tile;
  tile.Init(&door);
  auto* view = CreateDungeonQuestTileView<DungeonQuestTileReward>(grid, 0.5f);
  // The rejected view is destroyed at the end of the frame, not inside the call, so its object can
  // still be asked here whether the destroy is pending.
  view->Init(&tile, 0, 0, 9);
  EXPECT_TRUE(view->gameObject()->IsDestroyPending());
}

// Follows one resource counter through an interrupted fade-out, a fade-in, a full fade-out and a
// delayed fade-in. The steps build on each other, so their order cannot be changed.
TEST_F(DungeonQuestScreensTest, ACounterFadesInFromAGlowAndShrinksAway) {
  dq->ParseDungeonQuestFromServer(Reply({"Start"}));
  DungeonQuestResourceListItem* counter = DungeonQuestResourceListItem::Create(grid, {0, 0, 0});
  const DungeonQuestResource key = dq->GetResourceInfo(DungeonQuestResourceType::KeySpecial, 2);
  counter->Init(&key);
  EXPECT_EQ(counter->mainIcon->spriteName(), "KeySpecial2");
  EXPECT_EQ(counter->iconGlow->spriteName(), "KeySpecial2_white");
  EXPECT_FALSE(counter->iconGlow->gameObject()->activeSelf());
  engine_.Step();
  // Reads the scale afresh at each call, since the animations change it between checks.
  auto scale = [&] { return counter->transform()->localScale().x; };
  // A fade-out under way is stopped by a fade-in, which starts large and glowing.
  bool completed = false;
  counter->PlayFadeOutAnimation([&] { completed = true; });
  engine_.Step(2);
  counter->PlayFadeInAnimation(0);
  EXPECT_FALSE(counter->IsFadingOut());
  struct Step {
    double seconds;  // run after the previous row
    float scale;     // within 0.03
    bool glowing;
    float glowAlpha;  // within 0.15, while glowing
  };
  // The times add up: the rows check at 0, 0.1 and 0.3 seconds. At 0.1 seconds the scale is
  // halfway from 1.2 to 1 and the glow is at half strength, and by 0.3 both have finished.
  const Step fadeIn[] = {{0, 1.2f, true, 1.0f}, {0.1, 1.1f, true, 0.5f}, {0.2, 1.0f, false, 0}};
  for (const Step& row : fadeIn) {
    SCOPED_TRACE(row.seconds);
    engine_.RunFor(row.seconds);
    EXPECT_NEAR(scale(), row.scale, 0.03f);
    EXPECT_EQ(counter->iconGlow->gameObject()->activeSelf(), row.glowing);
    EXPECT_EQ(counter->backgroundGlow->gameObject()->activeSelf(), row.glowing);
    // Once the glow is off its alpha no longer shows, so it is compared only while the object is
    // active.
    if (row.glowing) {
      EXPECT_NEAR(counter->iconGlow->color.a, row.glowAlpha, 0.15f);
    }
    EXPECT_TRUE(counter->mainIcon->gameObject()->activeSelf());
  }
  EXPECT_FALSE(counter->IsFadingIn());
  EXPECT_FALSE(completed) << "the stopped fade-out never completes";
  // The fade-out: the background from the theme's second colour to nothing, the whole counter
  // shrinking to nothing, then hidden, and the caller told once.
  counter->PlayFadeOutAnimation([&] { completed = true; });
  engine_.Step(3);
  EXPECT_LT(scale(), 1.0f);
  // The fade starts from the alpha of the theme's colour 2, so a lower value proves that the
  // background is already on its way out after three frames.
  EXPECT_LT(counter->background->color.a, GetDungeonQuestVisualData().Color(2).a);
  engine_.RunFor(0.2);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(counter->gameObject()->activeSelf());
  // And back.
  counter->PlayFadeInAnimation(0.1f);
  EXPECT_TRUE(counter->gameObject()->activeSelf());
  EXPECT_FALSE(counter->mainIcon->gameObject()->activeSelf()) << "hidden through the delay";
  // Covers the 0.1 second delay and then 0.3 seconds of animation, the time after which the
  // fade-in above was complete.
  engine_.RunFor(0.4);
  EXPECT_TRUE(counter->mainIcon->gameObject()->activeSelf());
  EXPECT_NEAR(scale(), 1.0f, 0.001f);
}

TEST_F(DungeonQuestScreensTest, ProgressIsShownRoundedHalfToEven) {
  dq->ParseDungeonQuestFromServer(Reply({"Start", "Empty"}));
  DungeonQuestEventPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(dq->IsDungeonEventPanelOpened);
  struct Case {
    int collected, total;
    const char* shown;
  };
  const Case cases[] = {{1, 8, "12"}, {3, 8, "38"}, {5, 8, "62"}, {0, 0, "100"}, {8, 8, "100"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // Taken by reference, so the two amounts are written into the model's own map, which the panel
    // then reads.
    DungeonQuestMap& map = dq->CurrentMap();
    map.collectedRequireTilesAmount = c.collected;
    map.totalTitlesRequiredForCompletion = c.total;
    panel->UpdateRewardProgress();
    panel->UpdateTexts();
    EXPECT_EQ(platform::RichText::StripTags(panel->progressText->GetText()), std::string(c.shown) + "%");
  }
  // The reply's floor has number 0 and is shown as 1: floors count from 0 in the data and from 1
  // on the screen.
  EXPECT_EQ(platform::RichText::StripTags(panel->floorText->GetText()), "Floor 1");
  EXPECT_EQ(panel->allSpecialKeyHolders.size(), static_cast<size_t>(ServerVarsModel::dungeonQuestSpecialKeyVariations));
}

// The strip has a smallest size, grows two floors past the highest one reached, and stops at the
// last floor of the dungeon.
TEST_F(DungeonQuestScreensTest, TheMinimapShowsReachedFloorsAndAMarginBeyond) {
  struct Case {
    int highest, maxFloor;
    int icons;
  };
  // With floor 0 reached there are 5 icons. Floor 7 gives 10, which is floors 0 to 9. Floor 29 of
  // 30 gives 31, floors 0 to 30, because the margin cannot go past the end.
  const Case cases[] = {{0, 30, 5}, {7, 30, 10}, {29, 30, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.highest);
    dq->ParseDungeonQuestFromServer(Reply({"Start", "Empty"}, c.maxFloor, c.highest));
    GameObject* holder = GameObject::Create("Minimap");
    auto* minimap = DungeonQuestMinimapSubPanel::Create(holder, {0, 0, 0});
    minimap->Init();
    EXPECT_EQ(minimap->totalMinimapSize, c.icons);
    EXPECT_EQ(minimap->allMinimapItems.size(), static_cast<size_t>(c.icons));
    // There is one connector more than there are icons, so the strip has a connector at both ends.
    EXPECT_EQ(minimap->allConnectors.size(), static_cast<size_t>(c.icons + 1));
    if (c.highest == 0) {
      // Only floor 0 reached: clouds on 1 and 3, the unknown icon alone on 2 and 4.
      const bool clouds[] = {false, true, false, true, false};
      for (int i = 0; i < 5; ++i) EXPECT_EQ(minimap->allMinimapItems[static_cast<size_t>(i)]->HasActiveCloud(), clouds[i]) << i;
      EXPECT_TRUE(minimap->allMinimapItems[0]->petIcon->gameObject()->activeSelf());
      // Growing to 7 adds two icons and two connectors.
      minimap->AddItemsToMinimap(2);
      EXPECT_EQ(minimap->allMinimapItems.size(), 7u);
      EXPECT_EQ(minimap->allConnectors.size(), 8u);
    }
    GameObject::DestroyImmediate(holder);
  }
}

TEST_F(DungeonQuestScreensTest, TheHelpPanelNamesTheTorchesAPetLevelGives) {
  // Set before the panel is created, so that its first text already uses 3 and the format "{0} a
  // level" reads "3 a level".
  ServerVarsModel::dungeonQuestPetToTorchesMult = 3;
  DungeonQuestHelpPanel* help = PanelFactory::CreateDungeonQuestHelpPanel();
  ASSERT_NE(help, nullptr);
  engine_.Step();
  // An assert and not an expect, because the next line indexes the list.
  ASSERT_EQ(help->listItems.size(), 5u);
  HelpPanelItemScript* explore = help->listItems[0].Get();
  ASSERT_NE(explore, nullptr);
  EXPECT_EQ(explore->descKey, "EVENT_HELP_DESC_EXPLORE_DungeonQuest");
  help->InitListItem(7, "X", "Y");  // beyond the sections: skipped
  EXPECT_NE(platform::RichText::StripTags(explore->text->GetText()).find("3 a level"), std::string::npos)
      << explore->text->GetText();
}

// A view may stand for a while after its tile record is gone. A tap on it must neither read the
// old record nor spend a torch.
TEST_F(DungeonQuestScreensTest, ViewsOfAReplacedFloorForgetItsTiles) {
  dq->ParseDungeonQuestFromServer(Reply({"Start", "Empty"}));
  DungeonQuestEventPanel* panel = OpenPanel();
  ASSERT_NE(panel, nullptr);
  DungeonQuestMapSubPanel* map = panel->currentMapSubPanel.Get();
  ASSERT_NE(map, nullptr);
  // Row 1, column 2 is the "Empty" tile: layout place 0,1 moved by the padding of 1 and 1.
  DungeonQuestTileBase* empty = map->TileView(1, 2);
  ASSERT_NE(empty, nullptr);
  // The state matters here, since a tap on a live explorable tile tries to spend a torch. In
  // another state the torch check at the end would prove nothing.
  ASSERT_EQ(empty->CurrentState(), S::Explorable);
  // A download of other floors drops floor 0 from the cache while its views still stand.
  dq->InvalidateCache();
  Json other = Reply({"Start"});
  // The reply is built for floor 0 and renumbered, so the new download brings floor 1 only.
  other["floors"][0]["floor"] = 1;
  dq->ParseDungeonQuestFromServer(other);
  DungeonQuestMap* kept = nullptr;
  // Makes sure that floor 0 has really left the cache, otherwise the view would still have a live
  // tile.
  ASSERT_FALSE(dq->TryGetFloorMapInfo(0, kept));
  // Read after the second download, which sets its own torch count, so only a torch spent by the
  // tap could change it.
  const int torches = dq->GetResourceAmount(DungeonQuestResourceType::Torches);
  // The tap handler checks first whether the record still lives, finds it gone, clears the view's
  // pointer and returns before it calls the model.
  empty->tileButton->Click();
  engine_.Step();
  EXPECT_EQ(empty->tileInfo, nullptr);
  EXPECT_EQ(empty->CurrentState(), S::None);
  EXPECT_EQ(dq->GetResourceAmount(DungeonQuestResourceType::Torches), torches);
}

}  // namespace
