// The equipment's server side on a small catalogue of its own: drops from the ladder and the
// stage the server believes, the room kept by salvaging, batches that go through whole or not
// at all, crafting priced by the looks held, and the looks shown only when owned.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "localserver/economy/EquipmentServer.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;

constexpr const char* kCatalogue =
    "EquipmentCategory,EquipmentID,BonusType,UniqueEnhancement,AttributeBaseAmount,"
    "AttributeBaseInc,AttributeExp1,AttributeExp2,AttributeExpBase,Rarity,LimitedTime,"
    "EquipmentSet\n"
    // The set's pieces are event items, which no drop gives: only crafting does.
    "Weapon,Weapon_Basic,TapDamage,None,1,0.002,1,1,1,1,FALSE,None\n"
    "Hat,Hat_Cap,MeleeHelperDamage,None,1,0.002,1,1,1,1,FALSE,None\n"
    "Weapon,Weapon_Viking,AllDamage,None,1,0.004,1,1,1,2,TRUE,Viking\n"
    "Hat,Hat_Viking,AllDamage,None,1,0.004,1,1,1,2,TRUE,Viking\n"
    "Weapon,Weapon_Crown,AllDamage,None,1,0.004,1,1,1,5,FALSE,Crown\n";
constexpr const char* kScaling =
    "BonusType,AttributeBase,PowerBase,PowerInc,PowerExp\nGoldAll,1,0,0.001,1\n";
constexpr const char* kSets =
    "EquipmentSet,Enabled,SetType,CraftCost1,CraftCost2,CraftCost3,CraftCost4,CraftCost5,StageReq\n"
    "Viking,TRUE,Rare,80,40,20,10,5,30\n"
    "Crown,TRUE,Unique,30,30,30,30,30,0\n";

class EquipmentServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    WriteDocument("C_EquipmentInfo.csv", kCatalogue);
    WriteDocument("C_EquipmentEnhancementScalingInfo.csv", kScaling);
    WriteDocument("EquipmentSetInfo.csv", kSets);
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
    // Long enough for any stage these cases report to be believed.
    AdvanceClock(std::chrono::hours(24));
  }
  void Vars(const std::string& rows) {
    WriteDocument("ServerVarsInfo.csv", "ServerVarsKey,Google,Amazon\n" + rows);
  }
  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post(path, body);
  }
  ProtocolReply Collect(int stage) {
    return Post("/equipment/collect", {{"stage", stage}, {"equipment_ts_list", Json::array()}});
  }
  Json Items() { return Post("/equipment/list").body["equipment_list"]; }
  Json Batch(Json actions) { return Post("/equipment/batch_actions", {{"actions", actions}}).body; }
  int BatchStatus(Json actions) {
    return Post("/equipment/batch_actions", {{"actions", actions}}).status;
  }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

SKYREND_TEST_ON_BOTH_BACKENDS(EquipmentServerTest);

TEST_P(EquipmentServerTest, TheLadderPaysEachRungOnceUpToTheBelievedStage) {
  struct Case {
    const char* vars;
    int stage;
    size_t drops;
  } cases[] = {
      {"equipmentStageMin,16,16\nequipmentStageDelta,20,20\n", 15, 0},
      {"equipmentStageMin,16,16\nequipmentStageDelta,20,20\n", 56, 3},
      // A step of 0 has only its first rung.
      {"equipmentStageMin,16,16\nequipmentStageDelta,0,0\n", 500, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.vars) + std::to_string(c.stage));
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
    AdvanceClock(std::chrono::hours(24));
    Vars(c.vars);
    ProtocolReply first = Collect(c.stage);
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.body["reward"].size(), c.drops);
    EXPECT_EQ(first.body["did_collect"], c.drops > 0);
    // Nothing is earned twice.
    ProtocolReply again = Collect(c.stage);
    EXPECT_EQ(again.body["reward"].size(), 0u);
    EXPECT_EQ(again.body["did_collect"], false);
    EXPECT_EQ(Items().size(), c.drops);
  }
}

TEST_P(EquipmentServerTest, ItemsCarryTheirBonusesAndTheSyncSumsTheirLevels) {
  ProtocolReply collected = Collect(56);
  ASSERT_EQ(collected.body["reward"].size(), 3u);
  long long sum = 0;
  for (const Json& item : Items()) {
    EXPECT_GT(item["slot"].get<long long>(), 0);
    ASSERT_TRUE(item["bonuses"]["primary"].is_object());
    EXPECT_EQ(item["bonuses"]["primary"].size(), 1u);
    sum += static_cast<long long>(item["level"].get<double>());
  }
  ProtocolReply sync = Post("/player/sync");
  EXPECT_EQ(sync.body["equipment_sync_sum"], sum);
  EXPECT_EQ(sync.body["total_equipment_collected"], 3);
  EXPECT_EQ(sync.body["max_equipment_stage"], 56);
  EXPECT_EQ(sync.body["player_look_count"].get<int>(),
            static_cast<int>(Post("/equipment/look_list").body["equipment_look_list"].size()));
}

// A prestige's reply carries the farming counters the device starts its next run with, as the
// sync counts them.
TEST_P(EquipmentServerTest, APrestigesReplyCarriesTheFarmingCounters) {
  ASSERT_EQ(Collect(66).status, 200);
  const Json sync = Post("/player/sync").body;
  const ProtocolReply prestige = Post("/prestige/prestige", {{"stage", 66}, {"prestige_count", 0}});
  ASSERT_EQ(prestige.status, 200) << prestige.body.dump();
  for (const char* key : {"max_equipment_stage", "equipment_drop_stage_list", "equipments_left_to_farm"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(prestige.body.contains(key));
    EXPECT_EQ(prestige.body[key], sync[key]);
  }
  EXPECT_EQ(prestige.body["max_equipment_stage"], 56) << "the last rung collected";
  EXPECT_EQ(prestige.body["num_farmed_uncollected_equipment"], 0);
}

// The device counts the ladder up to the best stage the player reached, in any run: a rung
// reached and left uncollected before a prestige is paid in the next run, from its low stages,
// once and no more.
TEST_P(EquipmentServerTest, ARungLeftBeforeAPrestigeIsPaidInTheNextRun) {
  ASSERT_EQ(Collect(40).body["reward"].size(), 2u);  // 16 and 36
  // A prestige from stage 66 (past the rung 56) starts the next run at stage 1.
  PlayerStore::PrestigeRecord record = server_->Players().Prestige(playerId_);
  record.maxPrestigeStage = 66;
  record.startStage = 1;
  ASSERT_TRUE(server_->Players().RecordPrestige(playerId_, record, record.prestigeCount, "", 0, 0,
                                                record.reportedAt + 1));
  struct Case {
    int stage;
    size_t drops;
  } cases[] = {{3, 1}, {3, 0}, {15, 0}};  // 56 once; the new run's own farm starts at 16
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stage);
    ProtocolReply collected = Collect(c.stage);
    ASSERT_EQ(collected.status, 200) << collected.body.dump();
    EXPECT_EQ(collected.body["reward"].size(), c.drops);
    EXPECT_EQ(collected.body["did_collect"], c.drops > 0);
    EXPECT_EQ(collected.body["last_collected"], 56);
  }
  EXPECT_EQ(Post("/player/sync").body["max_equipment_stage"], 56);
}

TEST_P(EquipmentServerTest, AStageBeyondBeliefPaysAsTheBelievedOne) {
  client_ = std::make_unique<ProtocolTestClient>(Client());
  playerId_ = Register(*client_);  // no time has passed for this one
  ProtocolReply collected = Collect(1000000);
  ASSERT_EQ(collected.status, 200);
  EXPECT_LT(collected.body["reward"].size(), 100u);
}

TEST_P(EquipmentServerTest, RoomIsKeptBySalvagingTheLeastWorthUnlockedItems) {
  Vars("maxEquipmentSlots,2,2\nequipmentSalvageCommon,1,1\nequipmentSalvageRare,5,5\n");
  ProtocolReply collected = Collect(96);  // five rungs
  ASSERT_EQ(collected.status, 200);
  EXPECT_EQ(Items().size(), 2u);
  EXPECT_EQ(collected.body["number_equipments_salvaged"], 3);
  EXPECT_GE(collected.body["diamonds_received"].get<int>(), 3);
  EXPECT_EQ(collected.body["diamond_received_server"], collected.body["diamonds_received"]);
}

// Every drop of this catalogue is common: a player who asked for them to be sold gets none of
// them, each paid at the common salvage price.
TEST_P(EquipmentServerTest, CommonDropsAreSoldOnArrivalWhenThePlayerAsked) {
  for (const bool autoSell : {false, true}) {
    SCOPED_TRACE(autoSell ? "auto-sell on" : "auto-sell off");
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
    AdvanceClock(std::chrono::hours(24));
    Vars("equipmentSalvageCommon,2,2\n");
    ASSERT_EQ(Post("/player/player_game_configuration",
                   {{"save_string", ""},
                    {"player_server_game_configuration",
                     {{"salvage_all_common_equipment", autoSell}}}})
                  .status,
              200);
    ProtocolReply collected = Collect(96);  // five rungs
    ASSERT_EQ(collected.status, 200) << collected.body.dump();
    EXPECT_EQ(collected.body["reward"].size(), autoSell ? 0u : 5u);
    EXPECT_EQ(Items().size(), autoSell ? 0u : 5u);
    EXPECT_EQ(collected.body["number_equipments_salvaged"], autoSell ? 5 : 0);
    EXPECT_EQ(collected.body["diamonds_received"], autoSell ? 10 : 0);
    EXPECT_TRUE(collected.body["slots_deleted"].empty());
    EXPECT_EQ(collected.body["diamond_received_server"], collected.body["diamonds_received"]);
  }
}

TEST_P(EquipmentServerTest, ABatchGoesThroughWholeOrNotAtAll) {
  Vars("maxLockableSlots,1,1\nequipmentSalvageCommon,1,1\nequipmentSalvageRare,5,5\n");
  Collect(56);
  const Json items = Items();
  ASSERT_EQ(items.size(), 3u);
  const long long a = items[0]["slot"], b = items[1]["slot"], c = items[2]["slot"];
  const Json worn =
      Batch({{{"equip", {{"slot_to_equip", a}}}}, {{"lock", {{"slot", b}, {"value", true}}}}});
  ASSERT_EQ(worn["equipments"].size(), 2u) << worn.dump();
  struct Refused {
    const char* why;
    Json actions;
    int status;
  } refused[] = {
      {"a worn item", {{{"salvage", {{"slot", a}}}}}, 409},
      {"a locked item", {{{"salvage", {{"slot", b}}}}}, 409},
      {"a lock beyond the cap", {{{"lock", {{"slot", c}, {"value", true}}}}}, 409},
      {"an unknown item", {{{"equip", {{"slot_to_equip", 999}}}}}, 404},
      // The good first action does not go through with the bad second one.
      {"a salvage before a bad action",
       {{{"salvage", {{"slot", c}}}}, {{"salvage", {{"slot", a}}}}},
       409},
      {"an unknown action", {{{"sell", {{"slot", c}}}}}, 400},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.why);
    EXPECT_EQ(BatchStatus(r.actions), r.status);
    EXPECT_EQ(Items().size(), 3u);
  }
  // With the cap lowered below the locks held, unlocking still goes through; locking again not.
  Vars("maxLockableSlots,2,2\nequipmentSalvageCommon,1,1\nequipmentSalvageRare,5,5\n");
  ASSERT_EQ(BatchStatus({{{"lock", {{"slot", c}, {"value", true}}}}}), 200);
  Vars("maxLockableSlots,0,0\nequipmentSalvageCommon,1,1\nequipmentSalvageRare,5,5\n");
  EXPECT_EQ(BatchStatus({{{"lock", {{"slot", c}, {"value", false}}}}}), 200) << "one lock fewer";
  EXPECT_EQ(BatchStatus({{{"lock", {{"slot", c}, {"value", true}}}}}), 409);
  const double before = Post("/player/sync").body["diamond_received_server"].get<double>();
  const Json sold = Batch({{{"salvage", {{"slot", c}}}}});
  EXPECT_EQ(Items().size(), 2u);
  EXPECT_EQ(Post("/player/sync").body["diamond_received_server"].get<double>(),
            before + sold["diamonds_received"].get<double>());
}

// The sold equipment daily counts the items the player salvaged since the day began.
TEST_P(EquipmentServerTest, TheSoldEquipmentDailyCountsTheDaysSalvages) {
  Vars("equipmentSalvageCommon,1,1\nequipmentSalvageRare,5,5\n");
  WriteDocument("DailyAchievementInfo.csv",
                "Type,RewardString,IsActive,Requirement\nSoldEquipment,Diamonds:5,True,3\n");
  auto sold = [&] {
    const ProtocolReply progress = Post("/rewards/daily_achievement/progress");
    EXPECT_EQ(progress.status, 200) << progress.body.dump();
    for (const Json& entry : progress.body["daily_achievements"]) {
      if (entry["daily_achievement"] == "SoldEquipment") return entry["accomplished"].get<int>();
    }
    return -1;
  };
  Collect(56);
  const Json items = Items();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(sold(), 0);
  ASSERT_EQ(BatchStatus({{{"salvage", {{"slot", items[0]["slot"]}}}},
                         {{"salvage", {{"slot", items[1]["slot"]}}}}}),
            200);
  EXPECT_EQ(sold(), 2);
}

TEST_P(EquipmentServerTest, CraftingIsPricedByTheLooksHeldAndPaidInShards) {
  server_->Players().SetCurrencies(playerId_, {{"equipment_shards_received", 100}});
  // Refusals are answers with their reason and the shard counters, never a charge.
  struct Case {
    const char* why;
    Json body;
    const char* errorType;
  } refused[] = {
      {"an unknown set", {{"equipment_set", "Nothing"}, {"shard_cost", 80}}, "INVALID_SET"},
      {"another price", {{"equipment_set", "Viking"}, {"shard_cost", 1}}, "SHARD_MISMATCH"},
      {"no price", {{"equipment_set", "Viking"}}, "SHARD_MISMATCH"},
      {"below the stage", {{"equipment_set", "Viking"}, {"shard_cost", 80}},
       "STAGE_REQUIREMENT_NOT_MET"},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.why);
    ProtocolReply reply = Post("/equipment/craft", c.body);
    ASSERT_EQ(reply.status, 200) << reply.body.dump();
    EXPECT_EQ(reply.body.value("error_type", ""), c.errorType);
    EXPECT_EQ(reply.body["equipment_shards_received"], 100);
    EXPECT_EQ(reply.body["equipment_shards_spent"], 0);
  }
  EXPECT_EQ(Post("/equipment/craft", {{"shard_cost", 80}}).status, 400);
  Collect(56);  // the run is believed past the set's stage
  ProtocolReply crafted =
      Post("/equipment/craft", {{"equipment_set", "Viking"}, {"shard_cost", 80}});
  ASSERT_EQ(crafted.status, 200) << crafted.body.dump();
  EXPECT_FALSE(crafted.body.contains("error_type"));
  EXPECT_EQ(crafted.body["equipment_shards_spent"], 80);
  // One piece held now: the next costs 40, which the 20 left do not cover.
  ProtocolReply poor = Post("/equipment/craft", {{"equipment_set", "Viking"}, {"shard_cost", 40}});
  EXPECT_EQ(poor.body.value("error_type", ""), "INSUFFICIENT_SHARDS");
  EXPECT_EQ(poor.body["equipment_shards_spent"], 80);
}

TEST_P(EquipmentServerTest, AfterAPrestigeTheBestStageReachedStillOpensASetsCrafting) {
  server_->Players().SetCurrencies(playerId_, {{"equipment_shards_received", 100}});
  Collect(56);  // past the set's stage 30
  // A prestige from there starts the next run at stage 1.
  PlayerStore::PrestigeRecord record = server_->Players().Prestige(playerId_);
  ASSERT_GE(record.maxReportedStage, 30);
  record.maxPrestigeStage = record.maxReportedStage;
  record.startStage = 1;
  ASSERT_TRUE(server_->Players().RecordPrestige(playerId_, record, record.prestigeCount, "", 0, 0,
                                                record.reportedAt + 1));
  ASSERT_LT(server_->Players().Prestige(playerId_).maxReportedStage, 30);
  ProtocolReply crafted =
      Post("/equipment/craft", {{"equipment_set", "Viking"}, {"shard_cost", 80}});
  ASSERT_EQ(crafted.status, 200) << crafted.body.dump();
  EXPECT_FALSE(crafted.body.contains("error_type")) << crafted.body.dump();
  EXPECT_EQ(crafted.body["equipment_shards_spent"], 80);
}

TEST_P(EquipmentServerTest, ACompleteSetIsCraftedAgainAtItsFirstPriceAsThePieceAsked) {
  server_->Players().SetCurrencies(playerId_, {{"equipment_shards_received", 1000}});
  Collect(56);
  ASSERT_EQ(Post("/equipment/craft", {{"equipment_set", "Viking"},
                                      {"equipment_id", "Hat_Viking"},
                                      {"shard_cost", 80}})
                .status,
            200);
  // The second piece costs 40 and completes the set; the weapon is the only one missing.
  ProtocolReply second = Post("/equipment/craft", {{"equipment_set", "Viking"}, {"shard_cost", 40}});
  ASSERT_FALSE(second.body.contains("error_type")) << second.body.dump();
  EXPECT_EQ(second.body["rewards"][0]["data"]["equipment_id"], "Weapon_Viking");
  ProtocolReply again = Post("/equipment/craft", {{"equipment_set", "Viking"},
                                                  {"equipment_id", "Hat_Viking"},
                                                  {"shard_cost", 80}});
  ASSERT_FALSE(again.body.contains("error_type")) << again.body.dump();
  EXPECT_EQ(again.body["rewards"][0]["data"]["equipment_id"], "Hat_Viking");
  EXPECT_EQ(again.body["equipment_shards_spent"], 200);
}

TEST_P(EquipmentServerTest, AUniqueSetNeedsItsPieceFoundAndTheCraftingPower) {
  Vars("craftingPowerDelta,10,10\ncraftingPowerForUniqueCrafting,3,3\n");
  server_->Players().SetCurrencies(playerId_, {{"equipment_shards_received", 200}});
  Collect(56);
  auto craftCrown = [&] {
    return Post("/equipment/craft", {{"equipment_set", "Crown"},
                                     {"equipment_id", "Weapon_Crown"},
                                     {"shard_cost", 30}});
  };
  // Not found yet: refused whatever the power.
  EXPECT_EQ(craftCrown().body.value("error_type", ""), "LOW_CRAFTING_LEVEL_FOR_UNIQUE");
  server_->Players().SetCurrencies(
      playerId_, {{"equipment_shards_received", 200}, {"equipment_shards_spent", 10}});
  // Held (through the list of looks) but the power is 2 of the 3 needed.
  ASSERT_TRUE(server_->Players().ChangeEquipment(
      playerId_, [](const auto& state, const auto&) -> std::optional<PlayerStore::EquipmentChange> {
        PlayerStore::EquipmentChange change;
        change.state = state;
        change.newLooks.push_back("Weapon_Crown");
        return change;
      }));
  EXPECT_EQ(craftCrown().body.value("error_type", ""), "LOW_CRAFTING_LEVEL_FOR_UNIQUE");
  server_->Players().SetCurrencies(
      playerId_, {{"equipment_shards_received", 200}, {"equipment_shards_spent", 20}});
  ProtocolReply crafted = craftCrown();
  EXPECT_FALSE(crafted.body.contains("error_type")) << crafted.body.dump();
  EXPECT_EQ(crafted.body["equipment_shards_spent"], 50);
}

TEST_P(EquipmentServerTest, OnlyOwnedLooksAreShown) {
  Collect(16);
  const std::string owned = Items()[0]["equipment_id"];
  const std::string category = owned.substr(0, owned.find('_'));
  auto look = [](const std::string& id, Json on) {
    Json entry = {{"id", id}};
    if (!on.is_null()) entry["activated"] = on;
    return entry;
  };
  struct Case {
    const char* what;
    Json looks;
    int status;
  } cases[] = {
      {"an owned look", {{category, look(owned, true)}}, 200},
      {"the bare look, no switch", {{"Suit", look("SuitDefault", nullptr)}}, 200},
      {"another slot's item",
       {{category, look(category == "Weapon" ? "Hat_Cap" : "Weapon_Basic", true)}}, 403},
      {"an unknown slot", {{"Cape", look(owned, true)}}, 400},
      {"a bare name", {{category, owned}}, 400},
      {"no id", {{category, {{"activated", true}}}}, 400},
      {"a switch that is no bool", {{category, look(owned, "yes")}}, 400},
      // One refused entry refuses the request: the owned hat's switch is not turned off.
      {"one good, one refused",
       {{category, look(owned, false)}, {"Cape", look(owned, true)}}, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProtocolReply reply = Post("/player/update_looks", {{"player_looks", c.looks}});
    EXPECT_EQ(reply.status, c.status);
    if (c.status == 200) {
      for (const auto& [key, entry] : c.looks.items()) {
        EXPECT_EQ(reply.body["equipment_looks"][key]["id"], entry["id"]);
      }
    }
  }
  // The list carries the kept state per slot; a switch left out of the request is off.
  const Json kept = Post("/equipment/list").body["equipment_looks"];
  EXPECT_EQ(kept[category], look(owned, true));
  EXPECT_EQ(kept["Suit"], look("SuitDefault", false));
  EXPECT_EQ(kept.size(), 2u) << kept.dump();
  // Turned off, the chosen look stays.
  ASSERT_EQ(Post("/player/update_looks", {{"player_looks", {{category, look(owned, false)}}}})
                .status,
            200);
  EXPECT_EQ(Post("/equipment/list").body["equipment_looks"][category], look(owned, false));
  // Others see the chosen look while its switch is on, else the worn item.
  ASSERT_EQ(Batch({{{"equip", {{"slot_to_equip", Items()[0]["slot"]}}}}})["equipments"].size(),
            1u);
  auto shown = [&](Json on) {
    const std::string bare = category + "Default";
    EXPECT_EQ(Post("/player/update_looks", {{"player_looks", {{category, look(bare, on)}}}}).status,
              200);
    return EquipmentServer::ShownLooks(server_->Players().Equipment(playerId_));
  };
  EXPECT_EQ(shown(true), (Json{{category, category + "Default"}}));
  EXPECT_EQ(shown(false), (Json{{category, owned}})) << "the bare suit is off, nothing worn there";
}

// A row written when a slot held a bare look name reads as the same look, the bare one off.
TEST_P(EquipmentServerTest, LooksKeptAsNamesReadAsLookAndSwitch) {
  Collect(16);
  const std::string owned = Items()[0]["equipment_id"];
  const std::string category = owned.substr(0, owned.find('_'));
  ASSERT_TRUE(server_->Players().ChangeEquipment(
      playerId_,
      [&](const auto& state, const auto&) -> std::optional<PlayerStore::EquipmentChange> {
        PlayerStore::EquipmentChange change;
        change.state = state;
        change.state.playerLooks = Json{{category, owned}, {"Suit", "SuitDefault"}}.dump();
        return change;
      }));
  const Json kept = Post("/equipment/list").body["equipment_looks"];
  EXPECT_EQ(kept[category], (Json{{"id", owned}, {"activated", true}}));
  EXPECT_EQ(kept["Suit"], (Json{{"id", "SuitDefault"}, {"activated", false}}));
}

// A challenge run is its own player: its items, drops and salvages are its own, paid in its
// challenge currency at the tournament's factor, and the challenge paths serve runs only.
TEST_P(EquipmentServerTest, AChallengeRunKeepsItsOwnItemsAndIsPaidInItsCurrencyOnce) {
  const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count() +
                        clockShift_.load();
  Vars("challengeScheduleEpoch," + std::to_string(now - 100) + "," + std::to_string(now - 100) +
       "\nchallengePeriodSeconds,86400,86400\nchallengeJoinSeconds,3600,3600\n"
       "challengeDurationSeconds,7200,7200\nmaxEquipmentSlots,2,2\nequipmentSalvageCommon,1,1\n"
       "equipmentSalvageRare,5,5\nchallengeTournamentEquipmentSalvageMultiplier,3,3\n");
  WriteDocument("ChallengeTournamentStartingInfo.csv",
                "TourneyID,ServerVarOverrides,DiscoveryPool\nSpeedrun,,PoolA\n");
  ASSERT_EQ(Collect(36).body["reward"].size(), 2u);
  const Json mainItems = Items();
  const Json mainSync = Post("/player/sync").body;
  // The main player is no run: refused before anything is noted or changed.
  struct Refused {
    const char* path;
    Json body;
  } refused[] = {
      {"/challenge_tournament/equipment/collect",
       {{"stage", 56}, {"equipment_ts_list", Json::array()}}},
      {"/challenge_tournament/equipment/batch_actions",
       {{"actions", {{{"lock", {{"slot", mainItems[0]["slot"]}, {"value", true}}}}}}}},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.path);
    ProtocolReply reply = Post(r.path, r.body);
    EXPECT_EQ(reply.status, 403);
    EXPECT_EQ(reply.body["_error"].value("message", ""), "not in a challenge tournament");
  }
  EXPECT_EQ(Items(), mainItems);
  EXPECT_EQ(Post("/player/sync").body["max_equipment_stage"], mainSync["max_equipment_stage"]);

  ProtocolReply joined = Post("/challenge_tournament/join");
  ASSERT_EQ(joined.status, 200) << joined.body.dump();
  TestPlayer run;
  run.client = std::make_unique<ProtocolTestClient>(Client());
  run.client->token = joined.body.value("auth_token", "");
  run.id = joined.body.value("player_id", "");
  AdvanceClock(std::chrono::hours(24));  // long enough for the run's stages to be believed
  auto collect = [&](int stage) {
    return ServerTestFixture::Post(run, "/challenge_tournament/equipment/collect",
                                   {{"stage", stage}, {"equipment_ts_list", Json::array()}});
  };
  auto currency = [&] { return server_->Players().Currencies(run.id)["challenge_currency"]; };
  // Five rungs into a room of two: three salvaged, paid in challenge currency only.
  ProtocolReply collected = collect(96);
  ASSERT_EQ(collected.status, 200) << collected.body.dump();
  EXPECT_EQ(collected.body["number_equipments_salvaged"], 3);
  const int added = collected.body.value("currency_added", 0);
  EXPECT_GE(added, 3 * 3);
  EXPECT_EQ(added % 3, 0) << "the factor applies to the whole pay";
  EXPECT_EQ(collected.body["diamonds_received"], 0);
  EXPECT_EQ(currency(), added);
  EXPECT_EQ(server_->Players().Currencies(run.id)["diamond_received_server"], 0);
  ProtocolReply again = collect(96);
  EXPECT_EQ(again.body["reward"].size(), 0u);
  EXPECT_EQ(currency(), added) << "paid once";
  const Json runItems = ServerTestFixture::Post(run, "/equipment/list").body["equipment_list"];
  ASSERT_EQ(runItems.size(), 2u);
  // The main game's items and ladder are untouched.
  EXPECT_EQ(Items(), mainItems);
  EXPECT_EQ(Post("/player/sync").body["max_equipment_stage"], mainSync["max_equipment_stage"]);

  // The run's batches keep the main rules and pay once.
  auto batch = [&](Json actions) {
    return ServerTestFixture::Post(run, "/challenge_tournament/equipment/batch_actions",
                                   {{"actions", actions}});
  };
  const long long worn = runItems[0]["slot"], sold = runItems[1]["slot"];
  ASSERT_EQ(batch({{{"equip", {{"slot_to_equip", worn}}}}}).status, 200);
  EXPECT_EQ(batch({{{"salvage", {{"slot", worn}}}}}).status, 409) << "a worn item";
  EXPECT_EQ(batch({{{"sell", {{"slot", sold}}}}}).status, 400);
  EXPECT_EQ(currency(), added);
  ProtocolReply salvaged = batch({{{"salvage", {{"slot", sold}}}}});
  ASSERT_EQ(salvaged.status, 200) << salvaged.body.dump();
  const int pay = salvaged.body.value("currency_added", 0);
  EXPECT_GE(pay, 3);
  EXPECT_EQ(salvaged.body["diamonds_received"], 0);
  EXPECT_EQ(currency(), added + pay);
  EXPECT_EQ(batch({{{"salvage", {{"slot", sold}}}}}).status, 404) << "gone already";
  EXPECT_EQ(currency(), added + pay);
  EXPECT_EQ(ServerTestFixture::Post(run, "/equipment/list").body["equipment_list"].size(), 1u);
  EXPECT_EQ(Items(), mainItems);
  EXPECT_EQ(server_->Players().Currencies(playerId_)["challenge_currency"], 0);
}

}  // namespace
