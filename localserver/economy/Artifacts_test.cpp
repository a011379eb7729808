// The artifacts' server side on a small catalogue of its own: prices from the documents, relics
// checked and deducted from the server's counters, 406 when nothing is left and 409 when the
// balance does not cover it, salvage refunds and the favourite's wanted state.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "formulas/ArtifactFormulas.h"
#include "localserver/economy/PlayerCurrencies.h"
#include "localserver/storage/PlayerStore.h"
#include "localserver/core/ServerTestFixture.h"

namespace {

using Json = platform::Json;

// Each case starts with a registered player who owns nothing and has only the counters a case
// grants. The documents are rewritten per test, so a case may replace one without touching the
// others.
class ArtifactsServerTest : public BackendTestFixture {
 protected:
  void SetUp() override {
    ServerTestFixture::SetUp();
    // Both artifacts can be discovered, but only Artifact1 has an enchantment pool; Artifact2's is
    // -1. That makes the result of an enchantment predictable although discoveries are drawn. The
    // cases repeat CostCoef 1 and CostExpo 2 as the last arguments of RegularUpgradeCost.
    WriteDocument("ArtifactInfo.csv",
                  "ArtifactID,MaxLevel,BonusType,EffectPerLevel,GrowthExpo,DamageBonus,CostCoef,"
                  "CostExpo,DiscoveryPool,EnchantmentPool,EnchantmentMult,BonusIcon,Tier\n"
                  "Artifact1,0,AllDamage,0.1,1,1,1,2,0,0,2,Dmg,0\n"
                  "Artifact2,0,AllDamage,0.1,1,1,1,2,0,-1,2,Dmg,0\n");
    // Discoveries and enchantments climb this one list together: two discoveries cost 10 and 20,
    // and an enchantment after them costs 40. The price belongs to the step, not to the artifact.
    WriteDocument("ArtifactCostInfo.csv", "ArtifactCount,RelicCost\n1,10\n2,20\n3,40\n4,80\n");
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }
  // The extra fields are written last, so a case can also replace the ad_id or player_id set here.
  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post(path, body);
  }
  // Sets the named counters to these totals instead of adding to them, and leaves the others
  // alone. The balance is what was received less what was spent, so granting 60 to a player who
  // has spent 10 leaves 50.
  void Grant(const std::map<std::string, double>& counters) {
    server_->Players().SetCurrencies(playerId_, counters);
  }
  // Asks the server for the balance as a client would. A reply without the field gives -1, which
  // matches no balance the cases expect.
  double Relics() { return Post("/player/sync").body.value("relics", -1.0); }
  // A fresh player on a fresh connection, for the next case of a table.
  void NewPlayer() {
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }
  // Returns a null Json when the player has no such entry. A salvaged artifact is still found,
  // with level 0.
  Json Entry(const std::string& id) {
    // The reply stays in a local because the loop below walks a reference into its body.
    const ProtocolReply list = Post("/artifact/list");
    for (const Json& entry : list.body["artifact_list"]) {
      if (entry["artifact_id"] == id) return entry;
    }
    return Json();
  }
  // Every relic spent is held by an owned artifact's levels or by one of the paid steps taken:
  // what a request gives back or charges beyond that is minted or lost.
  void ExpectRelicsAccountedFor() {
    // Must repeat the price list written by SetUp. The catalogue there allows at most three steps,
    // two discoveries and one enchantment; a larger one needs more prices here.
    const double costs[] = {10, 20, 40, 80};
    double held = 0;
    int steps = 0;
    const ProtocolReply list = Post("/artifact/list");
    for (const Json& entry : list.body["artifact_list"]) {
      // A salvaged artifact keeps its entry at level 0 but holds no relics and no step.
      if (entry["level"].get<double>() <= 0) continue;
      held += entry["relics_spent"].get<double>();
      // An enchantment holds a step only while it is in force: a disenchanted artifact may still
      // show its enchantment level, and the date tells the two apart.
      const bool enchanted =
          entry["enchantment_level"].get<double>() > 0 && entry["disenchantment_date"].is_null();
      steps += enchanted ? 2 : 1;
    }
    // Only the number of steps matters, not which artifact took which. Two artifacts with one
    // enchanted make three steps, 10 + 20 + 40 = 70, on top of the relics spent on levels.
    for (int i = 0; i < steps; ++i) held += costs[i];
    EXPECT_EQ(Post("/player/sync").body["relics_spent"].get<double>(), held);
  }

  // Replaced whenever a case needs a new connection, for a new player or after a restart.
  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

// The TEST_P cases below run only through an instantiation like this one, so each of them has to
// hold on both storage backends.
SKYREND_TEST_ON_BOTH_BACKENDS(ArtifactsServerTest);

TEST_P(ArtifactsServerTest, DiscoveriesArePricedFromTheDocumentsUntilNoneIsLeft) {
  Grant({{"relics_received_server", 100}});
  ProtocolReply first = Post("/artifact/purchase");
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_EQ(first.body["artifact"]["level"], 1);
  EXPECT_EQ(first.body["relics"], 90);
  ProtocolReply second = Post("/artifact/purchase");
  ASSERT_EQ(second.status, 200);
  EXPECT_EQ(second.body["relics"], 70);
  // Which artifact comes first is drawn, so the case can only require that the two differ.
  EXPECT_NE(first.body["artifact"]["artifact_id"], second.body["artifact"]["artifact_id"]);
  // Both discovered: nothing left, and nothing taken.
  EXPECT_EQ(Post("/artifact/purchase").status, 406);
  // The 70 relics left would have covered a third step at 40, so the 406 comes from the empty
  // catalogue and not from the balance.
  EXPECT_EQ(Relics(), 70);
  ProtocolReply list = Post("/artifact/list");
  ASSERT_EQ(list.status, 200);
  EXPECT_EQ(list.body["artifact_list"].size(), 2u);
}

// With a seed the server's draws repeat: after a restart with the same seed a new player is given
// the discoveries, and offered the monuments, in the same order as the first player was.
TEST_P(ArtifactsServerTest, ASeededServerDrawsTheSameAfterARestart) {
  std::string catalogue =
      "ArtifactID,MaxLevel,BonusType,EffectPerLevel,GrowthExpo,DamageBonus,CostCoef,CostExpo,"
      "DiscoveryPool,EnchantmentPool,EnchantmentMult,BonusIcon,Tier\n";
  std::string seasonal =
      "ArtifactID,MaxLevel,BonusType,EffectPerLevel,GrowthExpo,DamageBonus,CostCoef,CostExpo,"
      "BonusIcon,IsActive,DamageExpo,CategoryID\n";
  // Eight of each kind leave the draws real choices. All the artifacts are in an enchantment pool,
  // so the enchantment too has three owned candidates.
  for (int i = 1; i <= 8; ++i) {
    catalogue += "Artifact" + std::to_string(i) + ",0,AllDamage,0.1,1,1,1,2,0,0,2,Dmg,0\n";
    seasonal +=
        "SeasonalArtifact" + std::to_string(i) + ",0,AllDamage,0.1,1,1.1,11,2,Dmg,True,0.5,Viper\n";
  }
  WriteDocument("ArtifactInfo.csv", catalogue);
  WriteDocument("EndgameSeasonArtifactInfo.csv", seasonal);
  // Uses EXPECT throughout because gtest's ASSERT macros return without a value, which a lambda
  // returning a vector does not allow. A failed request adds an empty id instead.
  auto draws = [this] {
    NewPlayer();
    Grant({{"relics_received_server", 1000}});
    std::vector<std::string> drawn;
    for (int i = 0; i < 3; ++i) {
      ProtocolReply bought = Post("/artifact/purchase");
      EXPECT_EQ(bought.status, 200) << bought.body.dump();
      drawn.push_back(bought.body["artifact"].value("artifact_id", ""));
    }
    // This is the fourth step and uses the last row of the price list: 10 + 20 + 40 + 80 = 150 of
    // the 1000 relics.
    ProtocolReply enchanted = Post("/artifact/enchant");
    EXPECT_EQ(enchanted.status, 200) << enchanted.body.dump();
    drawn.push_back(enchanted.body["artifact"].value("artifact_id", ""));
    ProtocolReply options = Post("/seasonal_artifact/purchase_options");
    EXPECT_EQ(options.status, 200) << options.body.dump();
    for (const Json& id : options.body["options"]) {
      drawn.push_back(id.get<std::string>());
    }
    return drawn;
  };
  // The seed has to be set before the restart, as the server already running was started without
  // it. Each series of draws then begins on a freshly started server, so earlier draws cannot
  // shift it.
  seed_ = 7;
  RestartServer();
  const std::vector<std::string> first = draws();
  RestartServer();
  EXPECT_EQ(draws(), first);
  // Three discoveries, one enchantment and three options. The size is checked before the iterator
  // below steps three places in, and it also rules out two equally short series passing as a
  // repeat.
  ASSERT_EQ(first.size(), 7u);
  EXPECT_EQ(std::set<std::string>(first.begin(), first.begin() + 3).size(), 3u);
  // Another seed draws otherwise: the odds that all seven draws repeat are below 1 in 10^5.
  seed_ = 8;
  RestartServer();
  // With equal chances there are 8 * 7 * 6 = 336 orders of discovery, 3 enchantments and 336
  // orders of options, about 339,000 series in all.
  EXPECT_NE(draws(), first);
}

TEST_P(ArtifactsServerTest, AClientSentBalanceIsNeverTaken) {
  // The claimed relics would cover the first step at 10 many times over. The server's own counters
  // are at zero, hence the 409.
  ProtocolReply reply =
      Post("/artifact/purchase", {{"relics", 1e9}, {"relics_received_server", 1e9}});
  EXPECT_EQ(reply.status, 409) << reply.body.dump();
  EXPECT_EQ(Relics(), 0);
  EXPECT_EQ(Post("/artifact/list").body["artifact_list"].size(), 0u);
}

TEST_P(ArtifactsServerTest, UpgradesArePricedByTheCurveAndRefusedWholeWhenTooDear) {
  Grant({{"relics_received_server", 100}});
  // Naming an artifact asks to buy back a salvaged one; a discovery is requested without an id.
  // The refusal must cost nothing, since the balance of 70 used below counts only the two
  // discoveries.
  ASSERT_EQ(Post("/artifact/purchase", {{"artifact_id", "Artifact1"}}).status,
            406);  // not salvaged
  ASSERT_EQ(Post("/artifact/purchase").status, 200);
  ASSERT_EQ(Post("/artifact/purchase").status, 200);
  const double price =
      static_cast<double>(ArtifactFormulas::RegularUpgradeCost(ZVDouble(1), ZVDouble(2), 1, 2));
  // The amount is a number of levels to add, not a target: 1 + 2 gives level 3. It may arrive as a
  // string in exponent notation, which has to be read as the whole number 2.
  ProtocolReply up = Post(
      "/artifact/upgrade",
      {{"artifact_upgrades", {{"Artifact1", "2.0000000000000000000000000000000000000000e+000"}}}});
  ASSERT_EQ(up.status, 200) << up.body.dump();
  ASSERT_EQ(up.body["artifact_upgrades"].size(), 1u);
  EXPECT_EQ(up.body["artifact_upgrades"][0]["level"], 3);
  EXPECT_EQ(up.body["artifact_upgrades"][0]["relics_spent"], price);
  EXPECT_EQ(up.body["relics"], 70 - price);

  // The first batch pairs a small upgrade with one of a million levels. Artifact1 staying at level
  // 3 afterwards shows that a batch is not applied entry by entry until the relics run out.
  struct Case {
    const char* name;
    Json upgrades;
    int status;
  } cases[] = {
      {"too dear", {{"Artifact1", 1}, {"Artifact2", 1e6}}, 409},
      {"not owned", {{"Artifact9", 1}}, 406},
      {"not a level count", {{"Artifact1", "-3"}}, 400},
      {"fractional", {{"Artifact1", 1.5}}, 400},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Post("/artifact/upgrade", {{"artifact_upgrades", c.upgrades}}).status, c.status);
  }
  // None of the refused batches changed a level or a relic.
  EXPECT_EQ(Relics(), 70 - price);
  const auto list = Post("/artifact/list");
  for (const Json& entry : list.body["artifact_list"]) {
    EXPECT_EQ(entry["level"], entry["artifact_id"] == "Artifact1" ? 3 : 1);
  }
}

TEST_P(ArtifactsServerTest, EnchantmentsTakeTheNextStepAndStopAtTheLastEnchantable) {
  Grant({{"relics_received_server", 100}});
  EXPECT_EQ(Post("/artifact/enchant").status, 406);  // nothing owned yet
  ASSERT_EQ(Post("/artifact/purchase").status, 200);
  ASSERT_EQ(Post("/artifact/purchase").status, 200);
  ProtocolReply enchant = Post("/artifact/enchant");
  ASSERT_EQ(enchant.status, 200) << enchant.body.dump();
  EXPECT_EQ(enchant.body["artifact"]["artifact_id"], "Artifact1");  // the only one in a pool
  // The enchantment takes the third step of the shared list: 100 - 10 - 20 - 40 = 30.
  EXPECT_EQ(enchant.body["relics"], 30);
  // The fourth step costs 80 and only 30 relics are left, yet the answer is 406 and not 409:
  // having nothing to enchant is reported ahead of the missing relics.
  EXPECT_EQ(Post("/artifact/enchant").status, 406);
}

TEST_P(ArtifactsServerTest, ASalvageChargesDiamondsAndRefundsTheRelics) {
  Grant({{"relics_received_server", 100}});
  ASSERT_EQ(Post("/artifact/purchase", {}).status, 200);
  ASSERT_EQ(Post("/artifact/purchase", {}).status, 200);
  ASSERT_EQ(Post("/artifact/upgrade", {{"artifact_upgrades", {{"Artifact2", 2}}}}).status, 200);
  // Taken after the upgrade, so it is 70 less the price of the two levels. The salvage should
  // bring it to 90, with only the first step's 10 still paid.
  const double before = Relics();
  // Without diamonds the salvage is refused and nothing moves.
  EXPECT_EQ(Post("/artifact/salvage", {{"artifact_id", "Artifact2"}, {"current_stage", 5}}).status,
            409);
  // Only the diamonds are set, so the relic counters and the balance just read stay as they were.
  Grant({{"diamond_received_server", 5000}});
  ProtocolReply salvage =
      Post("/artifact/salvage", {{"artifact_id", "Artifact2"}, {"current_stage", 5}});
  ASSERT_EQ(salvage.status, 200) << salvage.body.dump();
  const double levels =
      static_cast<double>(ArtifactFormulas::RegularUpgradeCost(ZVDouble(1), ZVDouble(2), 1, 2));
  // The last step's price (the second discovery) and the levels come back.
  EXPECT_EQ(salvage.body["relics"], before + 20 + levels);
  EXPECT_EQ(salvage.body["diamond_spent_server"],
            ArtifactFormulas::SalvageCost(2, 1.31, 10, 2.93, 8, 43, 2000));
  // The entry is kept at level 0, which is what lets the artifact be bought back by its id later.
  EXPECT_EQ(salvage.body["artifact"]["level"], 0);
  // Salvaged: a second salvage finds nothing, buying it back is the next step.
  EXPECT_EQ(Post("/artifact/salvage", {{"artifact_id", "Artifact2"}}).status, 406);
  // The buy-back restores level 1 only; the refunded levels have to be paid for again. It revives
  // the old entry, so the list still holds two.
  ProtocolReply back = Post("/artifact/purchase", {{"artifact_id", "Artifact2"}});
  ASSERT_EQ(back.status, 200);
  EXPECT_EQ(back.body["artifact"]["level"], 1);
  EXPECT_EQ(Post("/artifact/list").body["artifact_list"].size(), 2u);
}

TEST_P(ArtifactsServerTest, SeasonalOptionsAreActiveUndiscoveredMonumentsBoughtWithSeasonalRelics) {
  WriteDocument("EndgameSeasonArtifactInfo.csv",
                "ArtifactID,MaxLevel,BonusType,EffectPerLevel,GrowthExpo,DamageBonus,CostCoef,"
                "CostExpo,BonusIcon,IsActive,DamageExpo,CategoryID\n"
                "SeasonalArtifact1,0,AllDamage,0.1,1,1.1,11,2,Dmg,True,0.5,Viper\n"
                "SeasonalArtifact2,0,AllDamage,0.1,1,1.1,11,2,Dmg,False,0.5,Viper\n"
                "SeasonalArtifact3,0,AllDamage,0.1,1,1.1,11,2,Dmg,True,0.5,Pirate\n");
  WriteDocument("EndgameSeasonArtifactCostInfo.csv", "ArtifactCount,RelicCost\n1,5\n2,9\n");
  // Both kinds of relics are granted so that a purchase charged to the wrong balance would show:
  // the monument must leave 50 - 5 = 45 seasonal relics and all 1000 regular ones.
  Grant({{"relics_received_server", 1000}, {"seasonal_relics_received", 50}});
  ProtocolReply options = Post("/seasonal_artifact/purchase_options");
  ASSERT_EQ(options.status, 200);
  ASSERT_EQ(options.body["options"].size(), 2u);
  // The order of the options is drawn, so the case checks the count and the absence of the
  // inactive monument instead of a fixed list.
  for (const Json& id : options.body["options"]) EXPECT_NE(id, "SeasonalArtifact2");
  // An inactive monument cannot be chosen; an offered one can.
  EXPECT_EQ(Post("/seasonal_artifact/purchase", {{"artifact_id", "SeasonalArtifact2"}}).status,
            406);
  ProtocolReply bought =
      Post("/seasonal_artifact/purchase", {{"artifact_id", "SeasonalArtifact3"}});
  ASSERT_EQ(bought.status, 200) << bought.body.dump();
  EXPECT_EQ(bought.body["seasonal_relics"], 45);
  EXPECT_EQ(bought.body["relics"], 1000);
  // Levels follow the seasonal curve: from level 1 to 11 costs 10 - 2 seasonal relics.
  ProtocolReply up =
      Post("/seasonal_artifact/upgrade", {{"artifact_upgrades", {{"SeasonalArtifact3", 10}}}});
  ASSERT_EQ(up.status, 200) << up.body.dump();
  EXPECT_EQ(up.body["seasonal_relics"],
            45 - static_cast<double>(
                     ArtifactFormulas::SeasonalUpgradeCost(ZVDouble(1), ZVDouble(10), 11, 2)));
  // Monuments are kept out of the regular list, even after being bought and levelled.
  EXPECT_EQ(Post("/artifact/list").body["artifact_list"].size(), 0u);
}

TEST_P(ArtifactsServerTest, TheFavouriteTakesTheWantedStateAndSurvivesARestart) {
  Grant({{"relics_received_server", 100}});
  ProtocolReply bought = Post("/artifact/purchase");
  ASSERT_EQ(bought.status, 200);
  const std::string id = bought.body["artifact"]["artifact_id"];
  // Sent twice with the same value: the request sets the state, so the repeat must leave it on. A
  // toggle would switch it off on the second turn.
  for (int i = 0; i < 2; ++i) {
    ProtocolReply reply =
        Post("/artifact/favourite", {{"artifact_id", id}, {"is_favourite", true}});
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body["artifact"]["is_favourite"], true);
  }
  EXPECT_EQ(Post("/artifact/favourite", {{"artifact_id", "Artifact77"}}).status, 404);
  RestartServer();
  // The token is read before the old client is replaced. The new connection carries it to continue
  // as the same player, without registering again.
  std::string token = client_->token;
  client_ = std::make_unique<ProtocolTestClient>(Client());
  client_->token = token;
  EXPECT_EQ(Post("/artifact/list").body["artifact_list"][0]["is_favourite"], true);
  EXPECT_EQ(server_->Players().SchemaVersion(), PlayerStore::kSchemaVersion);
}

TEST_P(ArtifactsServerTest, GivingBackAndBuyingBackRoundAndRoundMintsNoRelics) {
  // Price of n levels above level 1; zero levels are answered here without asking the formula.
  auto levelsCost = [](int n) {
    return n == 0 ? 0.0
                  : static_cast<double>(
                        ArtifactFormulas::RegularUpgradeCost(ZVDouble(1), ZVDouble(n), 1, 2));
  };
  const int fee = ArtifactFormulas::SalvageCost(2, 1.31, 10, 2.93, 8, 43, 2000);
  // Artifact2 and Artifact1 are discovered (10, 20); Artifact1 may be enchanted (40) and levelled.
  struct Case {
    // A salvage gives back the latest steps, as many as the artifact held. After 10, 20 and 40
    // were paid, the enchanted Artifact1 returns 40 and 20, even if its own discovery was the one
    // that cost 10.
    const char* name;
    bool enchanted;
    int levels;
    const char* giveBack;
    const char* buyBack;
    double stepsRefund;  // the paid steps a turn takes back and then pays again
  } cases[] = {
      {"a plain artifact salvaged", false, 0, "/artifact/salvage", "/artifact/purchase", 20},
      {"a levelled artifact salvaged", false, 2, "/artifact/salvage", "/artifact/purchase", 20},
      {"an enchanted artifact salvaged", true, 0, "/artifact/salvage", "/artifact/purchase",
       20 + 40},
      {"an enchanted levelled artifact salvaged", true, 3, "/artifact/salvage",
       "/artifact/purchase", 20 + 40},
      {"an enchantment disenchanted", true, 2, "/artifact/disenchant", "/artifact/enchant", 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewPlayer();
    Grant({{"relics_received_server", 1000}, {"diamond_received_server", 100000}});
    // Two purchases discover the whole catalogue, so Artifact1 is owned whatever the draw was.
    ASSERT_EQ(Post("/artifact/purchase").status, 200);
    ASSERT_EQ(Post("/artifact/purchase").status, 200);
    if (c.enchanted) {
      ASSERT_EQ(Post("/artifact/enchant").status, 200);
    }
    if (c.levels > 0) {
      ASSERT_EQ(
          Post("/artifact/upgrade", {{"artifact_upgrades", {{"Artifact1", c.levels}}}}).status,
          200);
    }
    // For the enchanted artifact with three levels this is 1000 - 70 less the price of the levels.
    const double start = Relics();
    const bool salvage = std::string(c.giveBack) == "/artifact/salvage";
    // Only a salvage takes the levels, and they stay given back.
    const double levels = salvage ? levelsCost(c.levels) : 0;
    for (int turn = 0; turn < 40; ++turn) {
      SCOPED_TRACE("turn " + std::to_string(turn));
      ProtocolReply given = Post(c.giveBack, {{"artifact_id", "Artifact1"}});
      ASSERT_EQ(given.status, 200) << given.body.dump();
      // The same sum holds on every turn because the levels come back once, on the first. With
      // three levels and an enchantment, each salvage gives 930 + 60 = 990 and each buy-back
      // returns to 930. Refunding the levels again on a later turn would break it.
      EXPECT_EQ(given.body["relics"], start + levels + c.stepsRefund);
      ProtocolReply bought = Post(c.buyBack, {{"artifact_id", "Artifact1"}});
      ASSERT_EQ(bought.status, 200) << bought.body.dump();
      EXPECT_EQ(bought.body["relics"], start + levels);
      // Everything the turn took came back: the artifact and its enchantment.
      EXPECT_EQ(bought.body["artifact"]["level"], salvage ? 1 : c.levels + 1);
      EXPECT_EQ(bought.body["artifact"]["enchantment_level"], c.enchanted ? 1 : 0);
      EXPECT_TRUE(bought.body["artifact"]["disenchantment_date"].is_null());
      // The balance alone would not show a wrong spent counter, so the counter is compared with
      // what the artifacts hold, after the first turn and again after the last.
      if (turn == 0 || turn == 39) ExpectRelicsAccountedFor();
    }
    EXPECT_EQ(Relics(), start + levels);
    // Every turn pays the diamond fee once, for a disenchantment as for a salvage, and the fee
    // does not grow with repetition.
    EXPECT_EQ(Post("/player/sync").body["diamond_spent_server"], 40 * fee);
  }
}

TEST_P(ArtifactsServerTest, ABuyBackIsRefusedWholeWhenItsStepsAreNotAllCovered) {
  struct Case {
    const char* name;
    double relicsLeft;    // the balance after the salvage
    const char* costDoc;  // the price list at the buy-back
    int status;
  } cases[] = {
      // The enchanted artifact's two steps cost 20 + 40.
      {"relics for one of its two steps", 50, "ArtifactCount,RelicCost\n1,10\n2,20\n3,40\n", 409},
      {"a price list one step short", 1000, "ArtifactCount,RelicCost\n1,10\n2,20\n", 406},
      {"both covered", 60, "ArtifactCount,RelicCost\n1,10\n2,20\n3,40\n", 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case ends with its own price list in place, so the full one is restored first; the
    // three steps below could not all be priced from a list of two.
    WriteDocument("ArtifactCostInfo.csv", "ArtifactCount,RelicCost\n1,10\n2,20\n3,40\n4,80\n");
    NewPlayer();
    // Exactly 10 + 20 + 40, so the enchantment empties the balance and the salvage brings it to
    // 60.
    Grant({{"relics_received_server", 70}, {"diamond_received_server", 100000}});
    ASSERT_EQ(Post("/artifact/purchase").status, 200);
    ASSERT_EQ(Post("/artifact/purchase").status, 200);
    ASSERT_EQ(Post("/artifact/enchant").status, 200);
    ASSERT_EQ(Post("/artifact/salvage", {{"artifact_id", "Artifact1"}}).status, 200);
    ASSERT_EQ(Relics(), 60);
    // The player has still spent the 10 of the first step, so that much is added to reach the
    // wanted balance: receiving 60 leaves 50.
    Grant({{"relics_received_server", 10 + c.relicsLeft}});
    // Swapped only after the salvage, which needs the full list for its refund. The running server
    // prices the buy-back from the new one without a restart.
    WriteDocument("ArtifactCostInfo.csv", c.costDoc);
    // One step is still held, so the buy-back needs the second and third together. With two rows
    // the third has no price and 1000 relics do not help, hence 406; with 50 relics the 20 is
    // covered but not the 60.
    ProtocolReply back = Post("/artifact/purchase", {{"artifact_id", "Artifact1"}});
    EXPECT_EQ(back.status, c.status) << back.body.dump();
    const Json entry = Entry("Artifact1");
    if (c.status == 200) {
      EXPECT_EQ(Relics(), c.relicsLeft - 60);
      EXPECT_EQ(entry["level"], 1);
    } else {
      EXPECT_EQ(ErrorCodeOf(back), c.status);
      EXPECT_EQ(Relics(), c.relicsLeft);
      EXPECT_EQ(entry["level"], 0);
    }
    // Holds in all three cases: the salvaged entry remembers its enchantment, and a refused
    // buy-back must not erase it.
    EXPECT_EQ(entry["enchantment_level"], 1);
  }
}

TEST_P(ArtifactsServerTest, TheTournamentSpendsAreRefusedOutsideATournament) {
  WriteDocument("PerkInfo.csv", "PerkID,BaseCost,Duration\nDoom,60,300\n");
  WriteDocument("EndgameSeasonArtifactInfo.csv",
                "ArtifactID,MaxLevel,BonusType,EffectPerLevel,GrowthExpo,DamageBonus,CostCoef,"
                "CostExpo,BonusIcon,IsActive,DamageExpo,CategoryID\n"
                "SeasonalArtifact1,0,AllDamage,0.1,1,1.1,11,2,Dmg,True,0.5,Viper\n");
  WriteDocument("EndgameSeasonArtifactCostInfo.csv", "ArtifactCount,RelicCost\n1,5\n2,9\n");
  // The player gets the funds, the perk credit and, below, the artifacts these requests would use,
  // so the refusals cannot be put down to something lacking.
  Grant({{"relics_received_server", 1000},
         {"seasonal_relics_received", 50},
         {"diamond_received_server", 100000},
         {"challenge_currency", 100000},
         {"doom_received", 1}});
  ASSERT_EQ(Post("/artifact/purchase").status, 200);
  ASSERT_EQ(Post("/artifact/purchase").status, 200);
  ASSERT_EQ(Post("/artifact/enchant").status, 200);
  ASSERT_EQ(Post("/seasonal_artifact/purchase", {{"artifact_id", "SeasonalArtifact1"}}).status,
            200);
  // Snapshots for the comparison at the end, taken once all the purchases are done.
  const Json counters = Post("/player/sync").body;
  const Json regular = Post("/artifact/list").body;
  const Json seasonal = Post("/seasonal_artifact/list").body;
  struct Case {
    const char* path;
    const char* id;
  } cases[] = {
      {"/challenge_tournament/artifact/salvage", "Artifact1"},
      {"/challenge_tournament/artifact/disenchant", "Artifact1"},
      {"/challenge_tournament/seasonal_artifact/salvage", "SeasonalArtifact1"},
      {"/challenge_tournament/seasonal_artifact/disenchant", "SeasonalArtifact1"},
      // It would be paid with the main game's perk credit.
      {"/challenge_tournament/perks/activate", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    // One body serves all the paths, carrying the artifact, the perk and the stage together.
    ProtocolReply reply =
        Post(c.path, {{"artifact_id", c.id}, {"perk_id", "doom"}, {"current_stage", 5}});
    EXPECT_EQ(reply.status, 403);
    EXPECT_EQ(ErrorCodeOf(reply), 403);
    // The message is checked as well as the code, so a 403 given for another reason would not
    // pass.
    EXPECT_EQ(reply.body["_error"].value("message", ""), "not in a challenge tournament");
  }
  // Not a relic, a diamond or an artifact moved.
  const Json after = Post("/player/sync").body;
  // The key list ends with a null pointer, which stops the loop. Walking the whole list covers
  // counters that these requests have no business touching.
  for (const char* const* key = PlayerCurrencies::kCounterKeys; *key; ++key) {
    EXPECT_EQ(after[*key], counters[*key]) << *key;
  }
  EXPECT_EQ(Post("/artifact/list").body, regular);
  EXPECT_EQ(Post("/seasonal_artifact/list").body, seasonal);
  // Read from the store and not from a reply: the single doom credit is unspent, and the next
  // check shows that no perk time was started.
  EXPECT_EQ(server_->Players().Currencies(playerId_)["doom_spent"], 0);
  EXPECT_TRUE(after["perk_time_remaining"]["doom"].empty());
}

}  // namespace
