// The artifacts' server side on a small catalogue of its own: prices from the documents, relics
// checked and deducted from the server's counters, 406 when nothing is left and 409 when the
// balance does not cover it, salvage refunds and the favourite's wanted state.
#include <gtest/gtest.h>

#include <string>

#include "formulas/ArtifactFormulas.h"
#include "localserver/PlayerStore.h"
#include "localserver/ServerTestFixture.h"

namespace {

using Json = platform::Json;

// Each test starts with a newly registered player and a catalogue of two artifacts. The helpers
// act for that player.
class ArtifactsServerTest : public ServerTestFixture {
 protected:
  // The base set-up comes first because it provides the server and the document folder.
  // Registration comes last because Post needs the player id.
  void SetUp() override {
    ServerTestFixture::SetUp();
    // Both artifacts share one cost curve (CostCoef 1, CostExpo 2) and differ only in
    // EnchantmentPool: 0 lets Artifact1 be enchanted, -1 keeps Artifact2 out. MaxLevel 0 sets no
    // cap, as the tests below reach level 3.
    WriteDocument("ArtifactInfo.csv",
                  "ArtifactID,MaxLevel,BonusType,EffectPerLevel,GrowthExpo,DamageBonus,CostCoef,"
                  "CostExpo,DiscoveryPool,EnchantmentPool,EnchantmentMult,BonusIcon,Tier\n"
                  "Artifact1,0,AllDamage,0.1,1,1,1,2,0,0,2,Dmg,0\n"
                  "Artifact2,0,AllDamage,0.1,1,1,1,2,0,-1,2,Dmg,0\n");
    // One row per step, shared by discoveries and enchantments: with two artifacts discovered, an
    // enchantment is step 3 and costs 40.
    WriteDocument("ArtifactCostInfo.csv", "ArtifactCount,RelicCost\n1,10\n2,20\n3,40\n4,80\n");
    client_ = std::make_unique<ProtocolTestClient>(Client());
    playerId_ = Register(*client_);
  }
  ProtocolReply Post(const std::string& path, Json extra = Json::object()) {
    Json body = {{"ad_id", client_->adId}, {"player_id", playerId_}};
    for (auto& [key, value] : extra.items()) body[key] = value;
    return client_->Post(path, body);
  }
  // Sets only the counters named: the salvage test adds diamonds this way and still finds its
  // relics as they were.
  void Grant(const std::map<std::string, double>& counters) {
    server_->Players().SetCurrencies(playerId_, counters);
  }
  // Asks the server afresh instead of relying on an earlier reply. The -1 fallback makes a missing
  // field fail even where a balance of 0 is expected.
  double Relics() { return Post("/player/sync").body.value("relics", -1.0); }

  std::unique_ptr<ProtocolTestClient> client_;
  std::string playerId_;
};

TEST_F(ArtifactsServerTest, DiscoveriesArePricedFromTheDocumentsUntilNoneIsLeft) {
  Grant({{"relics_received_server", 100}});
  ProtocolReply first = Post("/artifact/purchase");
  ASSERT_EQ(first.status, 200) << first.body.dump();
  EXPECT_EQ(first.body["artifact"]["level"], 1);
  EXPECT_EQ(first.body["relics"], 90);
  ProtocolReply second = Post("/artifact/purchase");
  ASSERT_EQ(second.status, 200);
  EXPECT_EQ(second.body["relics"], 70);
  EXPECT_NE(first.body["artifact"]["artifact_id"], second.body["artifact"]["artifact_id"]);
  // Both discovered: nothing left, and nothing taken.
  EXPECT_EQ(Post("/artifact/purchase").status, 406);
  // The 70 left would have paid the 40 of step 3, so the 406 came from the lack of artifacts, not
  // the balance.
  EXPECT_EQ(Relics(), 70);
  ProtocolReply list = Post("/artifact/list");
  ASSERT_EQ(list.status, 200);
  EXPECT_EQ(list.body["artifact_list"].size(), 2u);
}

TEST_F(ArtifactsServerTest, AClientSentBalanceIsNeverTaken) {
  ProtocolReply reply =
      Post("/artifact/purchase", {{"relics", 1e9}, {"relics_received_server", 1e9}});
  // The body claims a billion relics, but the stored balance is 0 and step 1 costs 10. The status
  // is 409 and not 406 because both artifacts are still undiscovered.
  EXPECT_EQ(reply.status, 409) << reply.body.dump();
  EXPECT_EQ(Relics(), 0);
  EXPECT_EQ(Post("/artifact/list").body["artifact_list"].size(), 0u);
}

TEST_F(ArtifactsServerTest, UpgradesArePricedByTheCurveAndRefusedWholeWhenTooDear) {
  Grant({{"relics_received_server", 100}});
  // Naming an artifact asks to buy back a salvaged one, so this fails although 100 relics would
  // pay for a discovery.
  ASSERT_EQ(Post("/artifact/purchase", {{"artifact_id", "Artifact1"}}).status,
            406);  // not salvaged
  // Both are bought because the order of discovery is not fixed. This leaves 100 - 10 - 20 = 70.
  ASSERT_EQ(Post("/artifact/purchase").status, 200);
  ASSERT_EQ(Post("/artifact/purchase").status, 200);
  const double price =
      static_cast<double>(ArtifactFormulas::RegularUpgradeCost(ZVDouble(1), ZVDouble(2), 1, 2));
  // The count arrives as text in exponent form and is an amount to add, not a target: 1 + 2 gives
  // level 3.
  ProtocolReply up = Post(
      "/artifact/upgrade",
      {{"artifact_upgrades", {{"Artifact1", "2.0000000000000000000000000000000000000000e+000"}}}});
  ASSERT_EQ(up.status, 200) << up.body.dump();
  ASSERT_EQ(up.body["artifact_upgrades"].size(), 1u);
  EXPECT_EQ(up.body["artifact_upgrades"][0]["level"], 3);
  EXPECT_EQ(up.body["artifact_upgrades"][0]["relics_spent"], price);
  EXPECT_EQ(up.body["relics"], 70 - price);

  // The statuses tell the refusals apart: 409 for a price above the balance, 406 for an artifact
  // the player does not own, 400 for a negative or fractional count.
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
  // The reply needs a name of its own: before C++23, looping over a member of the temporary would
  // leave a dangling reference.
  const auto list = Post("/artifact/list");
  for (const Json& entry : list.body["artifact_list"]) {
    EXPECT_EQ(entry["level"], entry["artifact_id"] == "Artifact1" ? 3 : 1);
  }
}

TEST_F(ArtifactsServerTest, EnchantmentsTakeTheNextStepAndStopAtTheLastEnchantable) {
  Grant({{"relics_received_server", 100}});
  EXPECT_EQ(Post("/artifact/enchant").status, 406);  // nothing owned yet
  ASSERT_EQ(Post("/artifact/purchase").status, 200);
  ASSERT_EQ(Post("/artifact/purchase").status, 200);
  ProtocolReply enchant = Post("/artifact/enchant");
  ASSERT_EQ(enchant.status, 200) << enchant.body.dump();
  EXPECT_EQ(enchant.body["artifact"]["artifact_id"], "Artifact1");  // the only one in a pool
  EXPECT_EQ(enchant.body["relics"], 30);
  // Artifact1 has been enchanted and Artifact2 is in no pool. The remaining 30 would not pay the
  // 80 of step 4 either, so 406 shows that the check for a candidate comes before the one for the
  // balance.
  EXPECT_EQ(Post("/artifact/enchant").status, 406);
}

TEST_F(ArtifactsServerTest, ASalvageChargesDiamondsAndRefundsTheRelics) {
  Grant({{"relics_received_server", 100}});
  ASSERT_EQ(Post("/artifact/purchase", {}).status, 200);
  ASSERT_EQ(Post("/artifact/purchase", {}).status, 200);
  ASSERT_EQ(Post("/artifact/upgrade", {{"artifact_upgrades", {{"Artifact2", 2}}}}).status, 200);
  const double before = Relics();
  // Without diamonds the salvage is refused and nothing moves.
  EXPECT_EQ(Post("/artifact/salvage", {{"artifact_id", "Artifact2"}, {"current_stage", 5}}).status,
            409);
  Grant({{"diamond_received_server", 5000}});
  ProtocolReply salvage =
      Post("/artifact/salvage", {{"artifact_id", "Artifact2"}, {"current_stage", 5}});
  ASSERT_EQ(salvage.status, 200) << salvage.body.dump();
  // This is what raising Artifact2 from level 1 to 3 cost. With step 2 refunded too, the balance
  // is 90: the original 100 less step 1.
  const double levels =
      static_cast<double>(ArtifactFormulas::RegularUpgradeCost(ZVDouble(1), ZVDouble(2), 1, 2));
  // The last step's price (the second discovery) and the levels come back.
  EXPECT_EQ(salvage.body["relics"], before + 20 + levels);
  EXPECT_EQ(salvage.body["diamond_spent_server"],
            ArtifactFormulas::SalvageCost(2, 1.31, 10, 2.93, 8, 43, 2000));
  EXPECT_EQ(salvage.body["artifact"]["level"], 0);
  // Salvaged: a second salvage finds nothing, buying it back is the next step.
  EXPECT_EQ(Post("/artifact/salvage", {{"artifact_id", "Artifact2"}}).status, 406);
  // Now that Artifact2 is salvaged, naming it is accepted. It returns at level 1, not at its
  // former 3.
  ProtocolReply back = Post("/artifact/purchase", {{"artifact_id", "Artifact2"}});
  ASSERT_EQ(back.status, 200);
  EXPECT_EQ(back.body["artifact"]["level"], 1);
  EXPECT_EQ(Post("/artifact/list").body["artifact_list"].size(), 2u);
}

TEST_F(ArtifactsServerTest, SeasonalOptionsAreActiveUndiscoveredMonumentsBoughtWithSeasonalRelics) {
  WriteDocument("EndgameSeasonArtifactInfo.csv",
                "ArtifactID,MaxLevel,BonusType,EffectPerLevel,GrowthExpo,DamageBonus,CostCoef,"
                "CostExpo,BonusIcon,IsActive,DamageExpo,CategoryID\n"
                "SeasonalArtifact1,0,AllDamage,0.1,1,1.1,11,2,Dmg,True,0.5,Viper\n"
                "SeasonalArtifact2,0,AllDamage,0.1,1,1.1,11,2,Dmg,False,0.5,Viper\n"
                "SeasonalArtifact3,0,AllDamage,0.1,1,1.1,11,2,Dmg,True,0.5,Pirate\n");
  WriteDocument("EndgameSeasonArtifactCostInfo.csv", "ArtifactCount,RelicCost\n1,5\n2,9\n");
  Grant({{"relics_received_server", 1000}, {"seasonal_relics_received", 50}});
  ProtocolReply options = Post("/seasonal_artifact/purchase_options");
  ASSERT_EQ(options.status, 200);
  ASSERT_EQ(options.body["options"].size(), 2u);
  for (const Json& id : options.body["options"]) EXPECT_NE(id, "SeasonalArtifact2");
  // An inactive monument cannot be chosen; an offered one can.
  EXPECT_EQ(Post("/seasonal_artifact/purchase", {{"artifact_id", "SeasonalArtifact2"}}).status,
            406);
  ProtocolReply bought =
      Post("/seasonal_artifact/purchase", {{"artifact_id", "SeasonalArtifact3"}});
  ASSERT_EQ(bought.status, 200) << bought.body.dump();
  // Seasonal purchases have their own price table and currency: 50 - 5 = 45, with the 1000
  // ordinary relics untouched.
  EXPECT_EQ(bought.body["seasonal_relics"], 45);
  EXPECT_EQ(bought.body["relics"], 1000);
  // Levels follow the seasonal curve: from level 1 to 11 costs 10 - 2 seasonal relics.
  ProtocolReply up =
      Post("/seasonal_artifact/upgrade", {{"artifact_upgrades", {{"SeasonalArtifact3", 10}}}});
  ASSERT_EQ(up.status, 200) << up.body.dump();
  EXPECT_EQ(up.body["seasonal_relics"],
            45 - static_cast<double>(
                     ArtifactFormulas::SeasonalUpgradeCost(ZVDouble(1), ZVDouble(10), 11, 2)));
  EXPECT_EQ(Post("/artifact/list").body["artifact_list"].size(), 0u);
}

TEST_F(ArtifactsServerTest, TheFavouriteTakesTheWantedStateAndSurvivesARestart) {
  Grant({{"relics_received_server", 100}});
  ProtocolReply bought = Post("/artifact/purchase");
  ASSERT_EQ(bought.status, 200);
  const std::string id = bought.body["artifact"]["artifact_id"];
  // Sending the same request twice shows that the flag is set to the value given; a toggle would
  // be false after the second round.
  for (int i = 0; i < 2; ++i) {
    ProtocolReply reply =
        Post("/artifact/favourite", {{"artifact_id", id}, {"is_favourite", true}});
    ASSERT_EQ(reply.status, 200);
    EXPECT_EQ(reply.body["artifact"]["is_favourite"], true);
  }
  EXPECT_EQ(Post("/artifact/favourite", {{"artifact_id", "Artifact77"}}).status, 404);
  RestartServer();
  // The token is saved before the old client is replaced. The new client goes on as the same
  // player, which works only if the restarted server still knows the session.
  std::string token = client_->token;
  client_ = std::make_unique<ProtocolTestClient>(Client());
  client_->token = token;
  EXPECT_EQ(Post("/artifact/list").body["artifact_list"][0]["is_favourite"], true);
  EXPECT_EQ(server_->Players().SchemaVersion(), PlayerStore::kSchemaVersion);
}

}  // namespace
