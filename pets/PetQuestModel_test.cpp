// The pet quest model: the quest level from its document, reroll prices, what a reply's quest
// becomes (a power id that is no plain name is refused), team selection, and one quest through
// the built server, its power switched on by the collection and off when its time is over.
#include "pets/PetQuestModel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "data/InfoDocs.h"
#include "pets/PetHooks.h"
#include "pets/PetTestFixture.h"
#include "server/LocalServerTestSupport.h"
#include "server/ServerLoadState.h"
#include "server/api/PetsAPI.h"
#include "server/ServerTestSupport.h"
#include "server/api/SessionAPI.h"
#include "testing/ServerProcess.h"
#include "testing/TempDir.h"

namespace {

using Json = platform::Json;

class PetQuestModelTest : public pet_test::PetFixture {
 protected:
  // The base fixture is set up first and torn down last, so the quest model lives wholly inside
  // it.
  void SetUp() override {
    PetFixture::SetUp();
    quests = platform::GameObject::Create("PetQuestModel")->AddComponent<PetQuestModel>();
  }
  // The game object owns the model and quests is a plain pointer to it, hence the destruction
  // through the object. The null check covers a SetUp that never got as far as creating it.
  void TearDown() override {
    if (quests) platform::GameObject::DestroyImmediate(quests->gameObject());
    PetFixture::TearDown();
  }
  // An offer as the server words it. It needs two pets, one of them Pet2, with two levels between
  // them. It carries no start times; tests that want a running quest or power add quest_started_at
  // and activated_at themselves.
  static Json Offer(const std::string& id, const char* power = "TapFury") {
    return {{"quest_id", id},
            {"difficulty", 1},
            {"dispatch_requirements",
             {{"num_pets", 2}, {"total_level", 2}, {"specific_pets", {"Pet2"}}}},
            {"pet_power",
             {{"power_id", power},
              {"bonus_type", "TapDamage"},
              {"bonus_amount", 2},
              {"duration_in_seconds", 60},
              {"level", 1},
              {"base_xp_reward", 10}}},
            {"quest_duration_in_seconds", 300}};
  }
  PetQuestModel* quests = nullptr;
};

TEST_F(PetQuestModelTest, TheQuestLevelFollowsTheTotalsInColumnOrder) {
  PetQuestLevelInfo info;
  // Rows are traits and columns are levels. The chances row holds a cell that is partly no number
  // and an empty last cell, for the checks further down.
  info.ParsePetQuestLevelInfo(InfoDocs::ParseInfoDoc(
      "PetQuestLevelInfo",
      "PlayerTrait,LVL1,LVL2,LVL3\nPetQuestLevel,1,2,3\nTotalPetLevelRequired,0,50,120\n"
      "QuestSlots,2,3,4\nDifficultyChancePerLevel,\"0.5,x,0.25\",\"1\",\n"));
  struct Case {
    int total;
    int level;
    int slots;
  };
  // 49 is one short of the second threshold and stays at level 1, while exactly 50 reaches level
  // 2. 500 is far past the last threshold and stops at level 3.
  for (const Case& c : {Case{0, 1, 2}, Case{49, 1, 2}, Case{50, 2, 3}, Case{500, 3, 4}}) {
    SCOPED_TRACE(c.total);
    info.UpdatePetQuestLevel(c.total);
    EXPECT_EQ(info.PetQuestLevel, c.level);
    EXPECT_EQ(info.QuestSlots, c.slots);
  }
  // The "x" is skipped and its neighbours close up, so two chances remain. An index below the
  // range gives the first list, and one beyond it gives the last filled one.
  EXPECT_EQ(info.GetDifficultyChancesAtIndex(0), (std::vector<float>{0.5f, 0.25f}));
  EXPECT_EQ(info.GetDifficultyChancesAtIndex(-3), info.GetDifficultyChancesAtIndex(0));
  EXPECT_EQ(info.GetDifficultyChancesAtIndex(9), std::vector<float>{1.0f});
  // The thresholds are out of order on purpose. A total of 75 meets 0, misses 100 and stops there;
  // counting each threshold met would also take in 50 and give level 2.
  info.ParsePetQuestLevelInfo(InfoDocs::ParseInfoDoc(
      "PetQuestLevelInfo", "PlayerTrait,LVL1,LVL2,LVL3\nTotalPetLevelRequired,0,100,50\n"));
  info.UpdatePetQuestLevel(75);
  EXPECT_EQ(info.PetQuestLevel, 1) << "the first threshold missed ends the count";
}

TEST_F(PetQuestModelTest, RerollsCostTheVisibleOffersTimesTheGrowingStep) {
  quests->petQuestLevelInfo.QuestSlots = 4;
  struct Case {
    int offers;
    int dispatched;
    int rerolls;
    int cost;
  };
  // 4 offers after 3 rerolls: 4 x 2^3; two free slots show two of six offers; no room left
  // costs nothing and cannot reroll.
  const Case cases[] = {{4, 0, 3, 32}, {4, 0, 0, 4}, {6, 2, 1, 4}, {2, 4, 0, 0}, {0, 0, 5, 0}};
  // The lists are filled with copies of one pointer because the price depends on their sizes
  // alone. In the last case five rerolls raise the step to 32, but with no offers the cost stays
  // 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offers << "/" << c.dispatched << "/" << c.rerolls);
    quests->InactivePetQuestList.assign(c.offers, std::make_shared<PetQuestInfo>());
    quests->DispatchedPetQuestList.assign(c.dispatched, std::make_shared<PetQuestInfo>());
    quests->RerollCount = c.rerolls;
    EXPECT_EQ(quests->RerollCost(), c.cost);
    EXPECT_EQ(quests->CanReroll(), c.cost > 0);
  }
}

// A reroll the server took reports its diamonds to the analytics; a refused one refunds them and
// reports nothing.
TEST_F(PetQuestModelTest, AnAcceptedRerollReportsItsDiamonds) {
  // Declared ahead of the other locals, so it is destroyed after them.
  server_test::ClientStateGuard client;
  ServerAPI::Init("no_ad_id", "player-123456", "token");
  auto transport = std::make_shared<server_test::RecordingTransport>();
  ServerRequest::SetTransport(transport);
  std::vector<int> spent;
  PetHooks::Get().logRerollDiamondsSpent = [&](int cost) { spent.push_back(cost); };
  // Four visible offers at no rerolls cost 4 diamonds in either case, so the balance cannot be
  // what stops a reroll.
  player->wallet().AddDiamonds(1000, DiamondTransactionType::Achievement);
  quests->petQuestLevelInfo.QuestSlots = 4;
  struct Case {
    const char* name;
    ServerHttpResponse reply;
    bool reported;
  };
  const Case cases[] = {
      {"refused", {500, "Error", R"({"_error": {"code": 500, "message": "no"}})"}, false},
      {"accepted", {200, "OK", R"({"refresh_count": 1})"}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    spent.clear();
    // Set afresh for each case, since an accepted reply replaces the lists and the count that the
    // price is made of.
    quests->InactivePetQuestList.assign(4, std::make_shared<PetQuestInfo>());
    quests->DispatchedPetQuestList.clear();
    quests->RerollCount = 0;
    // Read before the reroll: afterwards the reply has changed the count, and the price would no
    // longer be the one paid.
    const int cost = quests->RerollCost();
    ASSERT_GT(cost, 0);
    // The reply has to be queued first. RerollQuests is checked right after it returns, with no
    // engine pumping in between.
    transport->replies.push_back(c.reply);
    quests->RerollQuests();
    EXPECT_EQ(spent, c.reported ? std::vector<int>{cost} : std::vector<int>{});
  }
}

TEST_F(PetQuestModelTest, APowerIdReachesNamesOnlyAsAPlainName) {
  struct Case {
    const char* id;
    bool kept;
  };
  const Case cases[] = {{"TapFury", true},   {"Gold_Rush2", true}, {"../../etc/passwd", false},
                        {"Tap Fury", false}, {"", false},          {"a/b", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // A refused id does not stop the quest from being built; it just leaves the quest without a
    // power id, and so without a power name.
    PetQuestInfo quest(Offer("q1", c.id));
    EXPECT_EQ(quest.PowerId, c.kept ? c.id : "");
    EXPECT_EQ(quest.GetPetPowerNameString().empty(), !c.kept);
  }
}

TEST_F(PetQuestModelTest, ATeamTakesOnlyTheRequiredNumberAndKeepsItsRequiredPets) {
  PetQuestInfo quest(Offer("q1"));
  int selected = 0;
  platform::Connection c = quest.PetSelectedDelegate.Connect([&](PetID) { ++selected; });
  // Pet2 and Pet3 fill the two places, Pet4 finds the team full, and the second Pet3 is already in
  // it. That makes two events for four calls.
  for (PetID id : {PetID::Pet2, PetID::Pet3, PetID::Pet4, PetID::Pet3}) quest.SelectPet(id);
  EXPECT_EQ(quest.SelectedPets, (std::vector<PetID>{PetID::Pet2, PetID::Pet3}));
  EXPECT_EQ(selected, 2);
  quest.DeselectPet(PetID::Pet2);
  EXPECT_TRUE(quest.IsPetSelected(PetID::Pet2)) << "a required pet stays";
  // One level each gives the team exactly the total of 2 that the offer asks for.
  model->AddPetLevels(PetID::Pet2, 1);
  model->AddPetLevels(PetID::Pet3, 1);
  EXPECT_TRUE(quest.AreRequirementsMet());
  // The quest itself is unchanged here. The answer turns because the check also looks at the pets
  // the model holds as dispatched.
  quests->dispatchedPetList.insert(PetID::Pet3);
  EXPECT_FALSE(quest.AreRequirementsMet()) << "Pet3 is away";
}

TEST_F(PetQuestModelTest, AReplyReplacesTheListsAndRunningPowersPostTheirBonus) {
  // The quest began 400 seconds ago and lasts 300, so it is finished; its power began 10 seconds
  // ago and lasts 60, so 50 seconds remain.
  Json running = Offer("q2");
  running["quest_started_at"] = Now().AddSeconds(-400);
  running["pet_power"]["activated_at"] = Now().AddSeconds(-10);
  // Here the 60 second power began 3000 seconds ago, so it ended long before the reply is read.
  Json over = Offer("q3");
  over["quest_started_at"] = Now().AddSeconds(-4000);
  over["pet_power"]["activated_at"] = Now().AddSeconds(-3000);
  // The bare 5 is no quest and "Nobody" is no pet; both are passed over without spoiling the
  // entries beside them.
  const Json reply = {{"dispatched_quests", Json::array({running, over, 5})},
                      {"inactive_quests", Json::array({Offer("q1")})},
                      {"dispatched_pet_ids", Json::array({"Pet2", "Nobody"})},
                      {"refresh_at", Now().AddHours(1)},
                      {"refresh_count", 3}};
  // Parsing the same reply twice shows that lists are replaced, not appended to, and that the
  // bonus stays at 2 and does not become 4.
  for (int twice = 0; twice < 2; ++twice) quests->ParsePetQuestResponse(reply);
  ASSERT_EQ(quests->DispatchedPetQuestList.size(), 1u) << "a power already over is dropped";
  EXPECT_EQ(quests->InactivePetQuestList.size(), 1u);
  EXPECT_EQ(quests->dispatchedPetList, std::set<PetID>{PetID::Pet2});
  EXPECT_EQ(quests->RerollCount, 3);
  EXPECT_TRUE(quests->IsPowerActive());
  EXPECT_EQ(
      static_cast<double>(bonuses->GetBonusFromModifierID("TapFury.q2", BonusType::TapDamage)), 2);
}

class PetQuestServerEndToEndTest : public PetQuestModelTest {
 protected:
  // The documents are written before the server is started on their folder. They leave it one slot
  // and one rarity, so the offer's values are known in advance.
  void SetUp() override {
    PetQuestModelTest::SetUp();
    const std::filesystem::path docs = folder_.path() / "docs";
    std::filesystem::create_directories(docs);
    auto write = [&](const char* name, const char* text) { std::ofstream(docs / name) << text; };
    write("PetInfo.csv", "PetID,PetType,UnlockStage,IsActive\nPet1,Legacy,1,True\n");
    write("PetQuestLevelInfo.csv",
          "PlayerTrait,LVL1\nPetQuestLevel,1\nTotalPetLevelRequired,0\nQuestSlots,1\n"
          "DifficultyChancePerLevel,\"1\"\n");
    // One pet with a total level of 1, sent for one second, earns 40 experience.
    write("PetQuestOfferInfo.csv",
          "Rarity,NumPets,TotalLevel,DurationSeconds,BaseXp,PowerLevel\n0,1,1,1,40,0\n");
    // The server sends a team only once the quests are open: here from the start.
    const std::string vars =
        testing_support::BuiltInServerVarsWith({{"petQuestsTotalPetsRequired", "0,0"}});
    write("ServerVarsInfo.csv", vars.c_str());
    // The power gives 3 with nothing added per level, and runs for two seconds.
    write(
        "PetPowerInfo.csv",
        "PowerID,BonusType,BonusAmount,AmountPerLevel,DurationSeconds\nTapFury,TapDamage,3,0,2\n");
    server_ = std::make_unique<server_test::LocalServer>(folder_.path() / "server.db", docs);
    ASSERT_NE(server_->port(), 0) << server_->firstLine();
    // The server keeps real time; so does the client here.
    DateTime::SetUtcClockForTesting(nullptr);
  }
  // The server goes first, while the folder with its database and documents still exists; that
  // folder is a member and is removed later, with the fixture.
  void TearDown() override {
    server_.reset();
    PetQuestModelTest::TearDown();
  }
  // Turns a command with a callback into a plain result by pumping the engine until the callback
  // has come. The optional tells "no answer yet" from "answered false"; if pumping ends without an
  // answer, the result is false.
  bool Run(const std::function<void(PetQuestModel::Callback)>& command) {
    std::optional<bool> done;
    command([&](bool ok) { done = ok; });
    server_test::Pump(engine_, [&] { return done.has_value(); });
    return done.value_or(false);
  }

  testing_support::TempDir folder_;
  server_test::ClientStateGuard client_;
  std::unique_ptr<server_test::LocalServer> server_;
};

TEST_F(PetQuestServerEndToEndTest, AQuestIsSentWaitedOutAndUsedOnceItsPowerRunsAndEnds) {
  ServerAPI::Init("no_ad_id", "", "");
  ServerResponse registered = server_test::Call(engine_, [](auto cb) { ServerAPI::Register(cb); });
  ASSERT_TRUE(registered.IsSuccess) << registered.ToString();
  // The second Init carries the id and token that registration returned, so the quest calls below
  // are made as that player.
  ServerAPI::Init("no_ad_id", registered.GetString("player_id", ""),
                  registered.GetString("auth_token", ""));
  ServerLoadState::Get().isPlayerRegistered = [] { return true; };
  ASSERT_TRUE(Run([&](auto cb) { quests->PullPetQuestListFromServer(cb, false); }));
  ASSERT_EQ(quests->InactivePetQuestList.size(), 1u);
  PetQuestModel::Quest offer = quests->InactivePetQuestList[0];
  offer->SelectPet(PetID::Pet1);
  ASSERT_TRUE(Run([&](auto cb) { quests->StartPetQuest(*offer, cb); }));
  ASSERT_EQ(quests->DispatchedPetQuestList.size(), 1u);
  EXPECT_TRUE(quests->HasDispatchedPet(PetID::Pet1));
  // The quest lasts one second, so this wait leaves more than a second to spare.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  // Taken from the dispatched list, since this is the record that carries the start time. Holding
  // the pointer keeps it usable below, even after the lists are replaced or emptied.
  const PetQuestModel::Quest sent = quests->DispatchedPetQuestList[0];
  const int xpBefore = Pet(PetID::Pet1).TotalXp;
  ASSERT_TRUE(Run([&](auto cb) { quests->ActivatePower(*sent, cb); }));
  EXPECT_EQ(Pet(PetID::Pet1).TotalXp, xpBefore + 40) << "the reward rows' experience";
  EXPECT_EQ(quests->questsCollected, 1);
  const std::string identity = "TapFury." + sent->QuestID;
  EXPECT_EQ(static_cast<double>(bonuses->GetBonusFromModifierID(identity, BonusType::TapDamage)),
            3);
  // The same quest is tried again, and the refusal comes back through the callback as false.
  EXPECT_FALSE(Run([&](auto cb) { quests->ActivatePower(*sent, cb); })) << "used once";
  // Sleeping does not pump the engine, so the two second power runs out unnoticed until
  // UpdateTimers is called by hand. That call drops the quest from the list and removes its bonus.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  quests->UpdateTimers();
  EXPECT_TRUE(quests->DispatchedPetQuestList.empty());
  EXPECT_FALSE(bonuses->GetAllBonusIDs(BonusType::TapDamage).count(identity)) << "the power is off";
}

}  // namespace
