// The dungeon quest's tiles, floors and model: tile texts, padding and its caps, flood fill and
// completion with secret doors, the download window and the cache, torches from pet levels, a
// reply without a depth, the pending list and its re-application, and the saves.
#include <gtest/gtest.h>

#include "events/dungeon/DungeonQuestMap.h"
#include "events/dungeon/DungeonQuestModel.h"
#include "events/dungeon/DungeonQuestScreenHooks.h"
#include "events/dungeon/ui/DungeonQuestEventButtonScript.h"
#include "events/holiday/HolidayTestFixture.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVTime.h"
#include "server/ServerVarsModel.h"
#include "shop/EventShopModel.h"

namespace {

using holiday_test::HolidayFixture;
using holiday_test::kStart;
using Json = platform::Json;
using T = DungeonQuestTileType;
using S = DungeonQuestTileState;
using Tier = DungeonQuestTier;

// Each row gives a text and the fields it must leave behind. The timed column is checked through
// StartDate, which leaves MinValue only when a date was read.
TEST(DungeonQuestTileText, ReadsEachFormAndRefusesMalformedTexts) {
  struct Case {
    const char* text;
    bool valid;
    T type;
    Tier tier;
    int variation;
    int amount;
    bool secret;
    bool timed;
  };
  // The less obvious rows: "Ladder:x:4" ignores x and takes 4 as the variation, "Door:Secret2"
  // contains the word but is not secret, and a timed ladder gets tier Common where a plain one
  // keeps None.
  const Case cases[] = {
      {"Empty", true, T::Empty, Tier::None, 0, 0, false, false},
      {"Start", true, T::Start, Tier::None, 0, 0, false, false},
      {"Key:Silver:2:3", true, T::Key, Tier::Silver, 2, 3, false, false},
      {"Key:Gold", true, T::Key, Tier::Gold, 0, 1, false, false},
      {"Key:Gold:1:5", true, T::Key, Tier::Gold, 1, 5, false, false},
      {"Door:Gold", true, T::Door, Tier::Gold, 0, 1, false, false},
      {"Door:Special:1", true, T::Door, Tier::Special, 1, 1, false, false},
      {"Door.Secret", true, T::Door, Tier::Common, 0, 1, true, false},
      {"Door:Secret2", true, T::Door, Tier::Common, 0, 1, false, false},
      {"Door:Datetime:2026-06-02T00:00:00Z", true, T::Door, Tier::Common, 0, 1, false, true},
      {"Ladder:Down", true, T::Ladder, Tier::None, 0, 1, false, false},
      {"Ladder:x:4", true, T::Ladder, Tier::None, 4, 1, false, false},
      {"Ladder:Datetime:2026-06-02T00:00:00", true, T::Ladder, Tier::Common, 0, 1, false, true},
      {"Reward:Diamonds:5", true, T::Reward, Tier::None, 0, 1, false, false},
      {"Ladder", false, T::Ladder, Tier::None, 0, 0, false, false},
      {"Ladder:", false, T::Ladder, Tier::None, 0, 0, false, false},
      {"Door", false, T::Door, Tier::None, 0, 0, false, false},
      {"Key", false, T::Key, Tier::None, 0, 0, false, false},
      {"Reward", false, T::Reward, Tier::None, 0, 0, false, false},
      {"", false, T::None, Tier::None, 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ParsedDungeonQuestTileInfo tile;
    EXPECT_EQ(tile.TryParse(c.text, 2, 3), c.valid);
    // A refused text can leave some fields filled, so only the return value is compared for it.
    if (!c.valid) continue;
    EXPECT_EQ(tile.TileType, c.type);
    EXPECT_EQ(tile.TileTier, c.tier);
    EXPECT_EQ(tile.VariationId, c.variation);
    EXPECT_EQ(tile.Amount, c.amount);
    EXPECT_EQ(tile.Perceivability == DungeonQuestTilePerceivability::Secret, c.secret);
    EXPECT_EQ(tile.StartDate != DateTime::MinValue, c.timed);
    EXPECT_EQ(tile.Row, 2);
    // A parsed Start counts as visited from the outset; the other accepted types in the table
    // begin hidden.
    EXPECT_EQ(tile.State, c.type == T::Start ? S::Visited : S::Hidden);
  }
  // A timed tile without a zone opens at that moment in UTC, on every device.
  ParsedDungeonQuestTileInfo timed;
  ASSERT_TRUE(timed.TryParse("Door:Datetime:2026-06-02T10:00:00", 0, 0));
  EXPECT_EQ(timed.StartDate, DateTime(2026, 6, 2, 10, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(timed.StartDate.Kind(), DateTimeKind::Utc);
}

// Builds one floor as the server sends it. Layout cells are legend indices, and states must have
// the same rows and columns as the layout or the floor is refused.
Json Floor(int number, Json layout, Json states, int padTop = 0, int padLeft = 0) {
  return {{"floor", number}, {"layout", layout}, {"states", states},
          {"padding_top", padTop}, {"padding_left", padLeft}};
}

// A states grid in which no tile is visited; zero rows give an empty array.
Json Zeros(size_t rows, size_t columns) {
  Json grid = Json::array();
  for (size_t r = 0; r < rows; ++r) grid.push_back(Json(std::vector<int>(columns, 0)));
  return grid;
}

// A uniform layout. The default index 1 is "Empty" in kLegend, so the floor has tiles but no
// start, door or reward.
Json Layout(size_t rows, size_t columns, int index = 1) {
  Json grid = Json::array();
  for (size_t r = 0; r < rows; ++r) grid.push_back(Json(std::vector<int>(columns, index)));
  return grid;
}

// Layout cells refer to these keys. Index 9 is deliberately absent from the list: the padding test
// uses it for a cell the legend does not know.
const std::map<int, std::string> kLegend = {{0, "Start"},          {1, "Empty"},
                                            {2, "Key:Silver"},     {3, "Door:Silver"},
                                            {4, "Reward:Diamonds:5"}, {5, "Ladder:Down"},
                                            {6, "Door.Secret"}};

// The targets and switches are static and outlive a test. The members take their values when the
// fixture is built, and TearDown puts them back even after a failed ASSERT has left the test body
// early.
class DungeonQuestMapTest : public ::testing::Test {
 protected:
  int width_ = ServerVarsModel::dungeonQuestTargetMapWidth;
  int height_ = ServerVarsModel::dungeonQuestTargetMapHeight;
  bool required_ = ServerVarsModel::secretDoorsRequiredForCompletionSwitch;
  bool ignore_ = ServerVarsModel::secretDoorsIgnoreCompletionRequirementSwitch;
  void TearDown() override {
    ServerVarsModel::dungeonQuestTargetMapWidth = width_;
    ServerVarsModel::dungeonQuestTargetMapHeight = height_;
    ServerVarsModel::secretDoorsRequiredForCompletionSwitch = required_;
    ServerVarsModel::secretDoorsIgnoreCompletionRequirementSwitch = ignore_;
  }
};

TEST_F(DungeonQuestMapTest, PaddingFitsTheTargetAndLayoutsTooLargeAreRefused) {
  struct Case {
    const char* name;
    size_t rows, columns;
    int padTop, padLeft, targetColumns;
    bool accepted;
    int paddingLeft, paddingRight, mapWidth;
  };
  // With 5 columns and a target of 9 there are 4 columns to share out: a left padding of 2 leaves
  // 2 on the right, while a requested 7 is limited to 4 and leaves 0. Both maps end 9 wide.
  const Case cases[] = {
      {"centred", 5, 5, 2, 2, 9, true, 2, 2, 9},
      {"a padding too wide is limited", 5, 5, 2, 7, 9, true, 4, 0, 9},
      {"wider than the target", 5, 10, 0, 2, 8, false, 0, 0, 0},
      {"above the cap", 101, 5, 0, 0, 9, false, 0, 0, 0},
      {"an empty layout", 0, 0, 0, 0, 9, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServerVarsModel::dungeonQuestTargetMapHeight = c.targetColumns;
    // The 101-row case gets a target of 200, so that it is the cap and not the target that refuses
    // it.
    ServerVarsModel::dungeonQuestTargetMapWidth = c.rows > 9 ? 200 : 9;
    DungeonQuestMap map;
    const bool ok = map.TryParseLayoutFromServer(
        Floor(3, Layout(c.rows, c.columns), Zeros(c.rows, c.columns), c.padTop, c.padLeft), kLegend);
    EXPECT_EQ(ok, c.accepted);
    if (!ok) continue;
    EXPECT_EQ(map.PaddingLeft, c.paddingLeft);
    EXPECT_EQ(map.PaddingRight, c.paddingRight);
    EXPECT_EQ(map.MapWidth(), c.mapWidth);
    // Full-map coordinates are layout coordinates moved by the top and left padding. Comparing
    // pointers shows that both lookups reach the same tile object, not two copies.
    EXPECT_EQ(map.GetTileInFullMap(map.PaddingTop, map.PaddingLeft), map.GetTileInLayout(0, 0));
  }
  // States of other dimensions reject the floor; a cell that is no number is no tile.
  DungeonQuestMap map;
  EXPECT_FALSE(map.TryParseLayoutFromServer(Floor(0, Layout(2, 2), Zeros(2, 3)), kLegend));
  ASSERT_TRUE(map.TryParseLayoutFromServer(
      Floor(0, Json::parse("[[0, 1, null], [1, 9, 1]]"), Zeros(2, 3)), kLegend));
  // Six cells give five tiles: null makes none, while the unknown index 9 still makes a tile, of
  // type None.
  EXPECT_EQ(map.AllTiles().size(), 5u);
  EXPECT_EQ(map.GetTileInLayout(1, 1)->TileType, T::None);
  // A position outside the layout returns a tile that can be read, not a null pointer; its Row of
  // -1 marks it as no real cell.
  EXPECT_EQ(map.GetTileInLayout(7, 7)->Row, -1);
}

// Plays one floor twice, first explored step by step and then as the server reports it with the
// door already visited.
TEST_F(DungeonQuestMapTest, FloodFillStopsAtDoorsAndCompletionCountsSecretRoomsBySwitch) {
  // S E D E      Start, an empty tile, a silver door, an empty tile, the ladder;
  // K . 6 R      a key, a secret door to a reward room.
  // E E . L
  const Json layout = Json::parse("[[0, 1, 3, 1], [2, null, 6, 4], [1, 1, null, 5]]");
  // The server sends the start visited.
  const Json states = Json::parse("[[2, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0]]");
  DungeonQuestMap map;
  ASSERT_TRUE(map.TryParseLayoutFromServer(Floor(0, layout, states), kLegend));
  EXPECT_EQ(map.GetTileInLayout(0, 1)->State, S::Explorable);
  EXPECT_EQ(map.GetTileInLayout(1, 0)->State, S::Explorable);
  // This tile does not touch the start. The fill reaches it through the key at (1, 0) and the
  // empty tile at (2, 0), neither of which blocks, and shows it as Visible only.
  EXPECT_EQ(map.GetTileInLayout(2, 1)->State, S::Visible);
  EXPECT_EQ(map.GetTileInLayout(0, 2)->State, S::Visible);  // on the region's border
  ASSERT_TRUE(map.ExploreTile(map.GetTileInLayout(0, 1)));
  // The second call fails because the first one took the tile out of the Explorable state.
  EXPECT_FALSE(map.ExploreTile(map.GetTileInLayout(0, 1)));
  // The door was revealed by the start's fill but blocks it: nothing behind it shows.
  EXPECT_EQ(map.GetTileInLayout(0, 2)->State, S::Explorable);
  // The silver door is now beside an explored tile and can be explored itself, but its key lock
  // still stops the fill.
  EXPECT_EQ(map.GetTileInLayout(0, 3)->State, S::Hidden);
  // Required: key, door, reward, ladder (the secret door and the room behind it block by
  // default); the ladder is an entry of its own, so its side counts too.
  EXPECT_EQ(map.totalTitlesRequiredForCompletion, 4);
  // Empty tiles are not required for completion, so exploring one leaves the progress at zero.
  EXPECT_FLOAT_EQ(map.RewardProgress(), 0.0f);
  ServerVarsModel::secretDoorsIgnoreCompletionRequirementSwitch = false;
  ServerVarsModel::secretDoorsRequiredForCompletionSwitch = true;
  // The totals are stored, not worked out on reading, so a changed switch shows only after this
  // call. The secret door then joins the key, door, reward and ladder, which makes 5.
  map.UpdateCompletionProgress();
  EXPECT_EQ(map.totalTitlesRequiredForCompletion, 5);
  // A floor the server reports visited opens everything up to and behind a visited door.
  DungeonQuestMap served;
  ASSERT_TRUE(served.TryParseLayoutFromServer(
      Floor(0, layout, Json::parse("[[2, 2, 2, 0], [2, 0, 0, 0], [0, 0, 0, 0]]")), kLegend));
  EXPECT_EQ(served.GetTileInLayout(0, 3)->State, S::Explorable);
  EXPECT_EQ(served.GetTileInLayout(1, 3)->State, S::Visible);
  // Four tiles are reported visited, but the start and the empty tile are not required; the key
  // and the door make 2.
  EXPECT_EQ(served.collectedRequireTilesAmount, 2);
}

// The base fixture supplies the holiday model and the fake transport. The event reply is parsed
// before the dungeon model is made, so that UpdateHolidayEventInfo finds a dungeon event running.
class DungeonQuestModelTest : public HolidayFixture {
 protected:
  void SetUp() override {
    HolidayFixture::SetUp();
    Json reply = EventReply(0);
    reply["event"]["holiday_event_type_id"] = 5;
    reply["event"]["holiday_event_id"] = "Dungeon1";
    model->ParseEventInfoDict(reply, true);
    dq = Make<DungeonQuestModel>("DungeonQuestModel");
    dq->UpdateHolidayEventInfo();
  }
  // The dungeon model goes before the base fixture is torn down. The null test covers a SetUp that
  // stopped before making it.
  void TearDown() override {
    if (dq) platform::GameObject::DestroyImmediate(dq->gameObject());
    ServerVarsModel::dungeonQuestPetToTorchesMult = mult_;
    HolidayFixture::TearDown();
  }
  // A reply with the floors asked for (each the 1x3 row Start, Empty, Ladder).
  Json FloorsReply(std::vector<int> floors, int highest, std::optional<int> maxFloor = 20) {
    Json list = Json::array();
    for (int f : floors) list.push_back(Floor(f, Json::parse("[[0, 1, 5]]"), Json::parse("[[2, 0, 0]]"), 4, 3));
    // A resource key joins a type and a variation: "Key.Silver:2" with 1 is read back as one
    // KeySilver of variation 2.
    Json reply = {{"legend", {{"0", "Start"}, {"1", "Empty"}, {"5", "Ladder:Down"}}},
                  {"floors", list},
                  {"highest_floor_unlocked", highest},
                  {"resources", {{"Torches:0", 3}, {"Key.Silver:2", 1}}}};
    // With nullopt the field is missing from the reply altogether, which is not the same as
    // sending a depth of zero.
    if (maxFloor) reply["max_floor"] = *maxFloor;
    return reply;
  }
  DungeonQuestModel* dq = nullptr;
  int mult_ = ServerVarsModel::dungeonQuestPetToTorchesMult;
};

// From 10 to 13 is three new levels, and with a multiplier of 2 that pays 6 torches. A fall to 12
// neither pays nor takes any back.
TEST_F(DungeonQuestModelTest, TorchesComeFromNewPetLevelsOnly) {
  ServerVarsModel::dungeonQuestPetToTorchesMult = 2;
  dq->lastSeenTotalPetLevel = 10;
  int changes = 0;
  auto on = dq->ResourceChangedDelegate.Connect([&](const DungeonQuestResource&) { ++changes; });
  dq->OnTotalPetLevelsChanged(13);
  EXPECT_EQ(dq->GetResourceAmount(DungeonQuestResourceType::Torches), 6);
  EXPECT_EQ(changes, 1);
  dq->OnTotalPetLevelsChanged(12);
  EXPECT_EQ(dq->GetResourceAmount(DungeonQuestResourceType::Torches), 6);
  // A negative amount is refused, so spending cannot be used to add torches. Spending zero
  // succeeds even for a key the player does not hold, and it raises no change event, so the count
  // stays at 1.
  EXPECT_FALSE(dq->TrySpendResource(DungeonQuestResourceType::Torches, -1, 0));
  EXPECT_TRUE(dq->TrySpendResource(DungeonQuestResourceType::KeyGold, 0, 0));
  EXPECT_EQ(changes, 1);
}

TEST_F(DungeonQuestModelTest, TheDownloadWindowAndTheCacheOfSixFloors) {
  struct Case {
    int floor, highest;
    std::vector<int> asked;
  };
  // The window runs from four floors below the wanted one to one above it, cut at floor 0 and at
  // the highest unlocked floor: 6 of 9 asks for 2 to 7, and 9 of 9 for 5 to 9.
  const Case cases[] = {{6, 9, {2, 3, 4, 5, 6, 7}}, {0, 0, {0}}, {9, 9, {5, 6, 7, 8, 9}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floor);
    dq->HighestFloorUnlocked = c.highest;
    dq->GetFloor(c.floor, false, false, {});
    EXPECT_EQ(dq->LastRequestedFloors(), c.asked);
    // The list is checked in the request body too, so the model's own record cannot differ from
    // what was sent.
    EXPECT_EQ(LastBody()["floors"], Json(c.asked));
    Answer(200, FloorsReply(c.asked, c.highest));
  }
  // Cached 5..9 now; a reply of 0..3 makes nine: the three oldest stale floors go.
  dq->HighestFloorUnlocked = 9;
  Answer(200, Json::object());
  dq->ParseDungeonQuestFromServer(FloorsReply({0, 1, 2, 3}, 9));
  EXPECT_EQ(dq->CachedFloorCount(), 6u);
  DungeonQuestMap* kept = nullptr;
  EXPECT_TRUE(dq->TryGetFloorMapInfo(9, kept));
  EXPECT_FALSE(dq->TryGetFloorMapInfo(5, kept));
  // A cache hit answers at once and tells the screens, even unasked.
  int updates = 0;
  // A null response tells a cache answer from a server reply, so only the former is counted.
  auto on = dq->DungeonQuestInfoUpdatedDelegate.Connect([&](bool ok, const ServerResponse* r) {
    updates += ok && r == nullptr;
  });
  // The count is taken before the call to show that the cache hit sends no request.
  const size_t sent = transport->requests.size();
  dq->GetFloor(9, true, false, {});
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(transport->requests.size(), sent);
  EXPECT_EQ(dq->GetResourceAmount(DungeonQuestResourceType::KeySilver, 2), 1);
}

TEST_F(DungeonQuestModelTest, AReplyWithoutADepthMakesRecordsOnlyUpToTheHighestFloor) {
  // Without max_floor the depth becomes the largest int, so records must be bounded by the highest
  // floor: floors 0 to 2 make 3.
  dq->ParseDungeonQuestFromServer(FloorsReply({0, 1, 2}, 2, std::nullopt));
  EXPECT_EQ(dq->MaxFloor, std::numeric_limits<int>::max());
  EXPECT_EQ(dq->AllMinimapInfo().size(), 3u);
  EXPECT_FALSE(dq->IsDungeonComplete());
  Json reply = FloorsReply({0, 1}, 1, 1);
  // The dungeon is 1 deep, so floors 0 and 1 complete it; the extra 7 lies below the last floor
  // and does not disturb the result.
  reply["completed_floors"] = {0, 1, 7};
  dq->ParseDungeonQuestFromServer(reply);
  EXPECT_TRUE(dq->IsDungeonComplete());
}

// The floor is one row: start, empty tile, ladder. Of 3 torches the refused attempt costs none and
// the two successful ones leave 1.
TEST_F(DungeonQuestModelTest, ATorchGoesOnlyForATileThatCanBeExplored) {
  dq->ParseDungeonQuestFromServer(FloorsReply({0}, 0));
  DungeonQuestMap& map = dq->CurrentMap();
  DungeonQuestTileInfo* ladder = map.GetTileInLayout(0, 2);
  EXPECT_FALSE(dq->TryExploreWithTorch(ladder));  // not reached yet
  EXPECT_EQ(dq->GetResourceAmount(DungeonQuestResourceType::Torches), 3);
  ASSERT_TRUE(dq->TryExploreWithTorch(map.GetTileInLayout(0, 1)));
  ASSERT_TRUE(dq->TryExploreWithTorch(ladder));
  EXPECT_EQ(dq->GetResourceAmount(DungeonQuestResourceType::Torches), 1);
  // Discovered tiles are kept as row and column, in the order explored, until the server has
  // accepted them.
  EXPECT_EQ(dq->discoveredTilesPositions, (std::vector<std::vector<int>>{{0, 1}, {0, 2}}));
  EXPECT_TRUE(dq->IsCacheExpired());  // a ladder explored: the next floor is the server's to say
  EXPECT_TRUE(dq->CanGoThroughLadder(ladder));
  // Going down discovers first with the ladder listed again, then downloads the next floor.
  dq->SyncAndGoThroughLadder(ladder, {}, false);
  EXPECT_EQ(LastPath(), "/dungeon_quest/discover");
  EXPECT_EQ(LastBody()["tiles_discovered"], Json::parse("[[0, 1], [0, 2], [0, 2]]"));
  Answer(200, FloorsReply({0, 1}, 1));
  // The pending list is emptied by the discover reply, and only then is the next floor requested.
  // CurrentFloor moves on with the second reply, when that floor's data is there.
  EXPECT_TRUE(dq->discoveredTilesPositions.empty());
  EXPECT_EQ(LastPath(), "/dungeon_quest/get");
  Answer(200, FloorsReply({0, 1}, 1));
  EXPECT_EQ(dq->CurrentFloor, 1);
  // An id of -1 means that no input block is held any more once the whole chain of requests is
  // done.
  EXPECT_EQ(dq->ScreenBlockerId(), -1);
}

TEST_F(DungeonQuestModelTest, TheSavedPendingListIsReappliedOnTheFreshFloors) {
  dq->ParseDungeonQuestFromServer(FloorsReply({0}, 0));
  ASSERT_TRUE(dq->TryExploreWithTorch(dq->CurrentMap().GetTileInLayout(0, 1)));
  SaveDict<ISavableGlobal> save;
  dq->SaveToSaveDict(save);
  Json server = Json::object();
  dq->SaveToServer(server);
  // The local save and the one sent to the server must carry the same dungeon data.
  EXPECT_EQ(save.AsJson()["dungeon_quest"], server["dungeon_quest"]);
  dq->LoadFromSaveDict(save);
  // Loading drops the cached floors but keeps the resources and the pending list. The flag records
  // that this list still has to be applied to floors yet to be downloaded.
  EXPECT_TRUE(dq->hasLoadedDiscoveredTiles);
  EXPECT_EQ(dq->CachedFloorCount(), 0u);
  EXPECT_EQ(dq->GetResourceAmount(DungeonQuestResourceType::Torches), 2);
  int panels = 0;
  SlotFill fill = FillSlot(&DungeonQuestScreenHooks::createEventPanel, [&] { ++panels; });
  dq->OpenDungeonQuestMapPanel();
  Answer(200, FloorsReply({0}, 0));
  EXPECT_EQ(panels, 1);
  EXPECT_FALSE(dq->hasLoadedDiscoveredTiles);
  // The fresh reply has this tile unvisited, so its state can only come from the saved list.
  EXPECT_EQ(dq->CurrentMap().GetTileInLayout(0, 1)->State, S::ContentVisible);
  // The reply brings 3 torches again, and re-applying the saved tile takes one off: 2, as before
  // the save.
  EXPECT_EQ(dq->GetResourceAmount(DungeonQuestResourceType::Torches), 2);
  // A save of a game without the event holds nothing, and loading it resets the state.
  Json other = EventReply(0);
  model->ParseEventInfoDict(other, true);
  SaveDict<ISavableGlobal> empty;
  dq->SaveToSaveDict(empty);
  EXPECT_TRUE(empty.AsJson()["dungeon_quest"].empty());
}

TEST_F(DungeonQuestModelTest, AFailedDiscoverKeepsThePendingListAndResyncsUnlessOffline) {
  dq->ParseDungeonQuestFromServer(FloorsReply({0}, 0));
  ASSERT_TRUE(dq->TryExploreWithTorch(dq->CurrentMap().GetTileInLayout(0, 1)));
  int errors = 0;
  // The callback receives the error, the discovered tile stays pending so the player's step is not
  // lost, and a resync is scheduled.
  dq->CollectAllRewards([&](const ServerResponse&) { ++errors; });
  Answer(409, Json{{"_error", {{"http_code", 409}, {"message", "that tile is not reached"}}}});
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(dq->discoveredTilesPositions.size(), 1u);
  EXPECT_TRUE(dq->IsInvoking("ReSyncProgress"));
}

TEST_F(DungeonQuestModelTest, APassedTimedLadderListedTwiceIsReappliedWithoutAnError) {
  Json reply = FloorsReply({0}, 0);
  // Legend entry 5 is the ladder cell, so this makes the floor's ladder a timed one whose date has
  // already passed.
  reply["legend"]["5"] = "Ladder:Datetime:2026-05-01T00:00:00Z";
  dq->ParseDungeonQuestFromServer(reply);
  DungeonQuestMap& map = dq->CurrentMap();
  ASSERT_TRUE(dq->TryExploreWithTorch(map.GetTileInLayout(0, 1)));
  ASSERT_TRUE(dq->TryExploreWithTorch(map.GetTileInLayout(0, 2)));
  // Exploring the open timed ladder lists it twice at once. On re-application the second entry
  // meets a ladder already explored, which must not count as a mismatch and trigger a resync.
  EXPECT_EQ(dq->discoveredTilesPositions, (std::vector<std::vector<int>>{{0, 1}, {0, 2}, {0, 2}}));
  SaveDict<ISavableGlobal> save;
  dq->SaveToSaveDict(save);
  dq->LoadFromSaveDict(save);
  dq->OpenDungeonQuestMapPanel();
  Answer(200, reply);
  EXPECT_EQ(dq->CurrentMap().GetTileInLayout(0, 2)->State, S::ContentVisible);
  EXPECT_FALSE(dq->IsInvoking("ReSyncProgress"));
  // Re-applying does not shorten the list: all three entries still have to be sent.
  EXPECT_EQ(dq->discoveredTilesPositions.size(), 3u);
}

// The two windows overlap, yet both requests go out and each holds its own block on input.
TEST_F(DungeonQuestModelTest, EachRequestReleasesItsOwnInputBlock) {
  dq->HighestFloorUnlocked = 3;
  dq->GetFloor(1, false, false, {});
  dq->GetFloor(3, false, false, {});
  ASSERT_EQ(transport->requests.size(), 2u);
  EXPECT_FALSE(ScreenBlocker::dimBlockers.empty());
  // Both replies come: neither block is left to its time-out, whatever the order.
  Answer(200, FloorsReply({0, 1, 2, 3}, 3));
  // Both lists are checked, so a block left behind as either a dim or a clear one is noticed.
  EXPECT_TRUE(ScreenBlocker::dimBlockers.empty());
  EXPECT_TRUE(ScreenBlocker::clearBlockers.empty());
}

TEST_F(DungeonQuestModelTest, TheSideBarButtonHidesBeforeAPrestigeAndItsDotWantsATorch) {
  auto* shops = platform::GameObject::Create("EventShopModel")->AddComponent<EventShopModel>();
  auto* go = platform::GameObject::Create("DungeonQuestEventButton");
  auto* dot = platform::GameObject::Create("Notification", go);
  dot->SetActive(false);
  auto* button = go->AddComponent<DungeonQuestEventButtonScript>();
  button->notificationIcon = dot;
  // Without a prestige record the player has never prestiged: no button.
  EXPECT_FALSE(DungeonQuestEventButtonScript::ShouldShowButton());
  button->UpdateButton();
  EXPECT_FALSE(go->activeSelf());
  // UpdateButton has just switched the object off; it is turned on again so that the dot can be
  // tested on an active button.
  go->SetActive(true);
  Json reply = FloorsReply({0}, 0);
  // With no torches the dot starts dark, so the single torch added next is what lights it.
  reply["resources"]["Torches:0"] = 0;
  dq->ParseDungeonQuestFromServer(reply);
  button->CheckNotifications();
  EXPECT_FALSE(button->HasNotification());
  dq->AddTorchesLocally(1);
  EXPECT_TRUE(button->HasNotification());
  // Opening the event panel puts the dot out even though the torch is still unspent.
  dq->SetEventPanelOpened(true);
  EXPECT_FALSE(button->HasNotification());
  // Without a torch, a free bundle in the holiday event's shop lights it as well.
  dq->SetEventPanelOpened(false);
  // The last torch is spent first, so that the free bundle alone can light the dot.
  ASSERT_TRUE(dq->TrySpendResource(DungeonQuestResourceType::Torches, 1, 0));
  EXPECT_FALSE(button->HasNotification());
  // The bundle counts as available because it is free, bought 0 times of 1, and expires a day
  // after the current time.
  const Json free = {{"products",
                      Json::array({{{"product_type", "event_bundle"}, {"uuid", "bundle_Free"},
                                    {"item_type", "special_bundle"}, {"item_id", "HolidayBundle0"},
                                    {"cost_type", "free"}, {"buy_count", 0}, {"max_buy_count", 1},
                                    {"expire_time", Json(ZVTime::currentTimeUTC().AddDays(1)).get<std::string>()}}})}};
  shops->RefreshShopFromDict(EventShopModel::GetHolidayEventKey(), free);
  ASSERT_TRUE(shops->IsHolidayFreeAvailable());
  EXPECT_TRUE(button->HasNotification());
  // These objects are made by the test itself, so it destroys them here; destroying the button
  // takes its child dot with it.
  platform::GameObject::DestroyImmediate(go);
  platform::GameObject::DestroyImmediate(shops->gameObject());
}

}  // namespace
