// The shared artifact model with the regular and seasonal collections on the built-in
// documents, against a transport that holds the server's answers: list reads, purchases, the
// upgrade queue with its rollback, salvage refunds, saves and the season.
#include "artifacts/ArtifactModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "artifacts/ArtifactHooks.h"
#include "artifacts/SeasonalArtifactModel.h"
#include "formulas/ArtifactFormulas.h"
#include "foundation/ZVConst.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerAPI.h"
#include "server/ServerTestSupport.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"

namespace {

using Json = platform::Json;

// Builds an artifact entry in the shape the tests use for server replies. The defaults give a
// plain owned artifact: nothing spent, not enchanted, and a null disenchantment_date, which is how
// an entry that was not disenchanted is written. A level of 0 stands for an artifact that was
// discovered but is no longer owned.
Json ModelEntry(const char* id, double level, double relicsSpent = 0, double enchantment = 0,
                bool disenchanted = false) {
  return {{"artifact_id", id},
          {"level", level},
          {"relics_spent", relicsSpent},
          {"enchantment_level", enchantment},
          {"disenchantment_date", disenchanted ? Json("05/01/2026 12:00:00") : Json()},
          {"is_favourite", false}};
}

ServerHttpResponse Ok(const Json& body) {
  return {200, "OK", body.dump()};
}

// Sets up a registered player, a regular artifact model loaded from a save, and a transport that
// keeps requests until the test answers them. A test can therefore check the state while a request
// is still in flight, then choose the reply.
class ArtifactModelTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // The guard is created before the transport and login details are replaced, and released in
    // TearDown after the models that use them are gone.
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    // The lambda reads the member when it is called, so a test can flip registered halfway through
    // and the next sync sees the new value.
    ServerLoadState::Get().isPlayerRegistered = [this] { return registered; };
    options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
    options->upgradeAmountArtifact = UpgradeAmount::Upgrade1;
    model = platform::GameObject::Create("ArtifactModel")->AddComponent<ArtifactModel>();
    SaveDict<ISavableGlobal> save;
    // A dictionary with this key loads as an existing save. An empty one counts as a new game and
    // asks for the artifact list once the game has loaded, which would add a request to the counts
    // the tests check.
    save.Set("discoveredArtifactCount", 0);
    model->LoadFromSaveDict(save);
    serverTime_ = ServerVarsModel::artifactUpgradeServerTime;
    // Upgrade requests wait this many seconds after a tap, so the tests run the engine for 3.1 to
    // get just past the delay. The value is static and shared by the whole process, hence the copy
    // taken first and put back in TearDown.
    ServerVarsModel::artifactUpgradeServerTime = 3;
  }
  // The model goes first, while the client state, the hooks and the player it works with still
  // exist. The base fixture is torn down last for the same reason.
  void TearDown() override {
    ServerVarsModel::artifactUpgradeServerTime = serverTime_;
    if (model) platform::GameObject::DestroyImmediate(model->gameObject());
    platform::GameObject::DestroyImmediate(options->gameObject());
    guard_.reset();
    hooks_.Restore();
    PlayerFixture::TearDown();
  }

  // Needs at least one recorded request, since back() on an empty list is undefined; tests assert
  // the request count first. Exceptions are turned off in the parse, so a missing or malformed
  // body gives a discarded value instead of throwing.
  Json LastBody() const {
    return Json::parse(transport->requests.back().body.value_or(""), nullptr, false);
  }
  std::string LastUrl() const { return transport->requests.back().url; }
  // Owns the artifacts of the entries, as a list read gives them.
  void Own(const Json& entries) {
    // The read replaces what was owned before, so a second Own in a test starts afresh instead of
    // adding. Levels still queued or pending are the exception: the model puts them back on top of
    // the server's level.
    Json reply = {{"artifact_list", entries}};
    model->ReadArtifactServerListAndUpdate(&reply, "artifact_list");
  }
  // The cost info depends on the balance, so it is refreshed right after the balance changes.
  // Without that, upgrades would be judged against figures worked out for the old amount.
  void SetRelics(double relics) {
    player->wallet().relicsServer = ZVDouble(relics);
    model->RefreshAllArtifactCostInfo();
  }

  // Shared with ServerRequest, which sends through the same object, so the fixture can look at the
  // requests and answer them.
  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  bool registered = true;
  OptionsController* options = nullptr;
  // The game object owns the component; this is only a plain pointer to it, and TearDown destroys
  // it through that object.
  ArtifactModel* model = nullptr;

 private:
  // Held by pointer so that TearDown can release it at a chosen moment, before the base fixture
  // goes, and not when the members are destroyed.
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  testing_support::HookSnapshot<ArtifactHooks> hooks_;
  float serverTime_ = 3;
};

TEST_F(ArtifactModelTest, AListSyncForAnUnregisteredPlayerAnswersFalseAndSendsNothing) {
  registered = false;
  // An optional tells a callback that answered false from one that was not called at all.
  std::optional<bool> answer;
  model->SyncArtifactList([&](bool ok) { answer = ok; });
  EXPECT_EQ(answer, std::optional<bool>(false));
  EXPECT_TRUE(transport->requests.empty());

  registered = true;
  // The same call with a registered player sends one request, and the callback reports true once
  // the list has been applied.
  model->SyncArtifactList([&](bool ok) { answer = ok; });
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(LastUrl().find("/artifact/list"), std::string::npos);
  transport->AnswerAll(Ok({{"artifact_list", Json::array({ModelEntry("Artifact3", 5)})}}));
  EXPECT_EQ(answer, std::optional<bool>(true));
  EXPECT_EQ(model->unlockedArtifactCount(), 1);
}

TEST_F(ArtifactModelTest, AListReadReplacesTheStateAndCountsEntriesWithoutARecord) {
  // Five entries, five cases: Artifact1 is owned; Artifact2 at level 0 counts as salvaged;
  // Artifact4 is owned and also disenchanted; Artifact999 has no record; SeasonalArtifact1 belongs
  // to the other collection. Two are therefore owned, while the discovered count takes the length
  // of the list, 5.
  Own(Json::array({ModelEntry("Artifact1", 3), ModelEntry("Artifact2", 0),
                   ModelEntry("Artifact4", 2, 0, 1, true), ModelEntry("Artifact999", 4),
                   ModelEntry("SeasonalArtifact1", 2)}));
  EXPECT_EQ(model->unlockedArtifactCount(), 2);
  EXPECT_EQ(model->discoveredArtifactCount, 5);
  ArtifactInfo* disenchanted = model->GetArtifactInfo(ArtifactID::Artifact4);
  ASSERT_NE(disenchanted, nullptr);
  // Owned and disenchanted: in both sets.
  EXPECT_TRUE(model->IsUnlocked(*disenchanted));
  EXPECT_TRUE(model->IsArtifactSalvaged(*disenchanted));
  EXPECT_TRUE(model->IsArtifactSalvaged(*model->GetArtifactInfo(ArtifactID::Artifact2)));
  // The bonuses of the owned ones are posted.
  EXPECT_TRUE(bonuses->HasBonus("Artifact1.Effect",
                                model->GetArtifactInfo(ArtifactID::Artifact1)->bonusType));

  // A reply without the list changes nothing; an empty list takes everything back.
  Json noList = {{"other", 1}};
  model->ReadArtifactServerListAndUpdate(&noList, "artifact_list");
  EXPECT_EQ(model->unlockedArtifactCount(), 2);
  // An empty list is a real answer, unlike a reply that lacks the key: it clears the owned and
  // salvaged sets, sets the discovered count to 0 and withdraws the posted bonuses.
  Own(Json::array());
  EXPECT_EQ(model->unlockedArtifactCount(), 0);
  EXPECT_EQ(model->salvagedArtifactCount(), 0);
  EXPECT_EQ(model->discoveredArtifactCount, 0);
  EXPECT_FALSE(bonuses->HasBonus("Artifact1.Effect",
                                 model->GetArtifactInfo(ArtifactID::Artifact1)->bonusType));
}

TEST_F(ArtifactModelTest, TheCardLevelRatesAddOnePlusTheRateTimesTheLevels) {
  PlayerHooks::Get().raidCardLevelsTotal = [] { return 10; };
  model->RefreshBonusPerOwnedCardLevel();
  // Nothing posted: no damage source, and gold 1 + 0 x levels, which is no source either.
  EXPECT_FALSE(
      bonuses->HasBonus(ArtifactModelBase::damagePerOwnedCardLevelID, BonusType::AllDamage));
  EXPECT_FALSE(bonuses->HasBonus(ArtifactModelBase::goldPerOwnedCardLevelID, BonusType::GoldAll));
  // With 10 card levels and a rate of 0.02 the posted factor is 1 + 0.02 x 10 = 1.2, for damage
  // and for gold alike.
  Post(BonusType::DamagePerOwnedCardLevel, 0.02, "Damage");
  Post(BonusType::GoldPerOwnedCardLevel, 0.02, "Gold");
  model->RefreshBonusPerOwnedCardLevel();
  // A few levels raise the damage a little instead of cutting it to a fifth.
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID(
                  ArtifactModelBase::damagePerOwnedCardLevelID, BonusType::AllDamage)),
              1.2, 1e-12);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonusFromModifierID(
                  ArtifactModelBase::goldPerOwnedCardLevelID, BonusType::GoldAll)),
              1.2, 1e-12);
}

// Applying the booster changes the effect of damage artifacts, itself included, so a refresh that
// reacted to its own change would go round forever. The counter catches that.
TEST_F(ArtifactModelTest, AnArtifactThatBoostsItsOwnClassPostsItsBonusOnce) {
  // The artifact whose effect boosts every damage artifact is itself of the damage class.
  ArtifactID booster = model->GetArtifactID(BonusType::AllArtifactDamageEffect);
  ASSERT_NE(booster, ArtifactID::None);
  int changed = 0;
  platform::Connection counting =
      model->artifactChangedDelegate.Connect([&](ArtifactInfo*) { ++changed; });
  const std::string name(EnumName(booster));
  Own(Json::array({ModelEntry(name.c_str(), 4), ModelEntry("Artifact1", 2)}));
  EXPECT_TRUE(bonuses->HasBonus(name + ".Effect", BonusType::AllArtifactDamageEffect));
  // The limit is only a generous ceiling that tells a finite refresh from a runaway one; it is not
  // the expected number of events.
  EXPECT_LT(changed, 1000) << "the refresh must not feed itself";
}

TEST_F(ArtifactModelTest, AListReadWhileLoadingFiresNoPerArtifactEvent) {
  int unlocked = 0;
  // A sync event adds 1 and any other adds 100, so a total of 1 proves both that a single event
  // fired and that it was flagged as a sync.
  platform::Connection c = model->artifactUnlockedDelegate.Connect(
      [&](ArtifactInfo*, bool isSync) { unlocked += isSync ? 1 : 100; });
  gameLoaded = false;
  Own(Json::array({ModelEntry("Artifact1", 3)}));
  EXPECT_EQ(unlocked, 0);
  gameLoaded = true;
  // Artifact1 was already owned after the silent read, so only Artifact2 is new here and raises
  // the event.
  Own(Json::array({ModelEntry("Artifact1", 3), ModelEntry("Artifact2", 1)}));
  EXPECT_EQ(unlocked, 1);
}

TEST_F(ArtifactModelTest, PricesFollowThePaidStepsAndAffordability) {
  // The test reads indexes 4 and 5 of the cost table, so the table must hold at least six prices.
  ASSERT_GE(model->artifactCosts.size(), 6u);
  Own(Json::array(
      {ModelEntry("Artifact1", 1), ModelEntry("Artifact2", 1), ModelEntry("Artifact3", 1, 0, 1)}));
  // Three owned, one enchanted: four steps paid, the next is the fifth.
  EXPECT_EQ(model->nextArtifactCost, model->artifactCosts[4]);
  SetRelics(0);
  EXPECT_FALSE(model->CanAffordArtifact());
  // The balance is exactly the sum of the next two prices, so two artifacts can be bought and a
  // third cannot.
  SetRelics(static_cast<double>(model->artifactCosts[4] + model->artifactCosts[5]));
  EXPECT_TRUE(model->CanAffordArtifact());
  EXPECT_EQ(model->GetNumberOfNextPurchasableArtifacts(), 2);
  // A price of zero means there is nothing to buy, not that the next artifact is free, so it must
  // not count as affordable.
  model->nextArtifactCost = ZVDouble::Zero;
  EXPECT_FALSE(model->CanAffordArtifact());
}

TEST_F(ArtifactModelTest, ADiscoveryAppliesTheServersArtifactAndCounters) {
  SetRelics(1000);
  model->RefreshNextArtifactCost();
  std::optional<ArtifactID> bought;
  // Passing None leaves the choice to the server: the request carries no artifact_id, and the
  // callback gets the id found in the reply.
  model->BuyArtifact(ArtifactID::None, [&](ArtifactID id) { bought = id; });
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_FALSE(LastBody().contains("artifact_id"));
  // The reply's figures agree with each other, 1000 received less 4 spent leaving 996. One
  // artifact is then owned, so the next price is the one at index 1.
  transport->AnswerAll(Ok({{"artifact", ModelEntry("Artifact5", 1)},
                           {"relics_received_server", 1000},
                           {"relics_spent", 4},
                           {"relics", 996}}));
  EXPECT_EQ(bought, std::optional<ArtifactID>(ArtifactID::Artifact5));
  EXPECT_EQ(model->discoveredArtifactCount, 1);
  EXPECT_DOUBLE_EQ(static_cast<double>(player->wallet().relics()), 996);
  EXPECT_EQ(model->nextArtifactCost, model->artifactCosts[1]);
}

// A 200 status alone does not make a purchase succeed. Without an artifact entry the failure
// callback runs, but the counters in the reply are still taken over, because the server may
// already have charged the player.
TEST_F(ArtifactModelTest, APurchaseReplyWithoutItsArtifactFailsAndTakesTheServersFigures) {
  SetRelics(1000);
  model->RefreshNextArtifactCost();
  std::optional<std::string> failed;
  bool succeeded = false;
  model->BuyArtifact(
      ArtifactID::None, [&](ArtifactID) { succeeded = true; },
      [&](const std::string& code) { failed = code; });
  transport->AnswerAll(Ok({{"relics_received_server", 1000}, {"relics_spent", 4}}));
  EXPECT_FALSE(succeeded);
  ASSERT_TRUE(failed.has_value());
  EXPECT_DOUBLE_EQ(static_cast<double>(player->wallet().relicsSpentServer), 4);
  // The list is read again, so the model catches up with what the server did.
  ASSERT_EQ(transport->requests.size(), 2u);
  EXPECT_NE(LastUrl().find("/artifact/list"), std::string::npos);
}

TEST_F(ArtifactModelTest, RefusedPurchasesResyncTheListAndReportTheCode) {
  struct Case {
    int status;
    const char* code;
  } cases[] = {{406, "406"}, {409, "409"}, {500, "500"}};
  SetRelics(1000);
  model->RefreshNextArtifactCost();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // Starting each case with no recorded requests lets the count of 2 below mean this case's
    // purchase plus the list read that follows its refusal.
    transport->requests.clear();
    std::string failed;
    model->BuyArtifact(ArtifactID::None, {}, [&](const std::string& code) { failed = code; });
    transport->AnswerAll({c.status, "Refused", "{}"});
    EXPECT_EQ(failed, c.code);
    EXPECT_EQ(model->unlockedArtifactCount(), 0);
    ASSERT_EQ(transport->requests.size(), 2u);
    EXPECT_NE(LastUrl().find("/artifact/list"), std::string::npos);
    // Answers the list read as well, so it is not still waiting when the next case buys. An error
    // reply leaves the owned set empty, as the next round expects.
    transport->AnswerAll({500, "Error", "{}"});
  }
}

TEST_F(ArtifactModelTest, ABulkReplySkipsUnknownEntriesAndAppliesTheRest) {
  // In a challenge the same purchase call goes to the challenge tournament address, which the URL
  // check below confirms.
  player_test::g_challenge = true;
  std::vector<ArtifactInfo*> gained;
  model->BuyBulkArtifact([&](const std::vector<ArtifactInfo*>& result) { gained = result; });
  ASSERT_EQ(transport->requests.size(), 1u);
  EXPECT_NE(LastUrl().find("/challenge_tournament/artifact/bulk_purchase"), std::string::npos);
  // The unknown entry sits between two good ones, so stopping at it would lose Artifact2 and give
  // one gain instead of two.
  transport->AnswerAll(
      Ok({{"artifacts", Json::array({ModelEntry("Artifact1", 1), ModelEntry("Nope", 1),
                                     ModelEntry("Artifact2", 1)})}}));
  EXPECT_EQ(gained.size(), 2u);
  EXPECT_EQ(model->unlockedArtifactCount(), 2);

  Own(Json::array({ModelEntry("Artifact1", 1), ModelEntry("Artifact2", 1)}));
  model->BuyBulkEnchantment([&](const std::vector<ArtifactInfo*>& result) { gained = result; });
  // Here the unknown entry comes first. The result drops from the two of the purchase to one, so a
  // list left over from the earlier callback would fail the check.
  transport->AnswerAll(Ok({{"artifacts", Json::array({ModelEntry("Nope", 1, 0, 1),
                                                      ModelEntry("Artifact2", 1, 0, 1)})}}));
  EXPECT_EQ(gained.size(), 1u);
  EXPECT_TRUE(model->GetArtifactInfo(ArtifactID::Artifact2)->IsEnchanted());
}

// Starts with two artifacts at level 10 and a million relics, so single upgrades are not held back
// by the balance and the tests can watch the queue.
class ArtifactUpgradeTest : public ArtifactModelTest {
 protected:
  void SetUp() override {
    ArtifactModelTest::SetUp();
    Own(Json::array({ModelEntry("Artifact1", 10), ModelEntry("Artifact2", 10)}));
    // Comes after Own so that the refreshed costs belong to the artifacts at their new levels.
    SetRelics(1e6);
  }
  ArtifactInfo& First() { return *model->GetArtifactInfo(ArtifactID::Artifact1); }
};

TEST_F(ArtifactUpgradeTest, TwoTapsGoOutAsOneRequestWithTheSumOfTheirLevels) {
  const ZVDouble before = player->wallet().relics();
  model->UpgradeArtifact(ArtifactID::Artifact1);
  model->UpgradeArtifact(ArtifactID::Artifact1);
  EXPECT_DOUBLE_EQ(static_cast<double>(First().level), 12);
  EXPECT_LT(player->wallet().relics(), before);
  // The levels and the spend show locally at once; the request waits for the delay, which lets the
  // second tap join the first.
  EXPECT_TRUE(transport->requests.empty());
  engine_.RunFor(3.1);
  ASSERT_EQ(transport->requests.size(), 1u);
  Json body = LastBody();
  ASSERT_TRUE(body["artifact_upgrades"].is_object());
  EXPECT_EQ(body["artifact_upgrades"].size(), 1u);
  // The body holds the levels to add, written as a string, and not the level reached: two taps
  // from level 10 send 2, not 12.
  EXPECT_DOUBLE_EQ(std::stod(body["artifact_upgrades"]["Artifact1"].get<std::string>()), 2);
  // Further delayed calls find nothing to send.
  engine_.RunFor(4);
  EXPECT_EQ(transport->requests.size(), 1u);
}

// The server prices the levels queued for an artifact as one purchase, rounded down once: taps
// that queue them pay that price together, and a budget short of it buys the first tap only.
TEST_F(ArtifactUpgradeTest, TapsQueuedForOneArtifactPayTheServersPriceOfTheirSum) {
  Own(Json::array({ModelEntry("Artifact4", 2)}));
  // The reference stays in use across the Own calls in the loop; the level checks rely on a list
  // read updating this same record in place.
  ArtifactInfo& info = *model->GetArtifactInfo(ArtifactID::Artifact4);
  auto price = [&](double from, double levels) {
    return static_cast<double>(
        ArtifactFormulas::RegularUpgradeCost(ZVDouble(from), ZVDouble(levels), info.costCoef,
                                             info.costExpo));
  };
  const double whole = price(2, 2);
  // With the shipped document the two single steps round down to less than the whole.
  ASSERT_LT(price(2, 1) + price(3, 1), whole);
  struct Case {
    const char* why;
    double budget;
    double levels;
  };
  // From level 2, the full price of two steps leads to level 4. One relic less still covers the
  // first step, so the level ends at 3.
  const Case cases[] = {
      {"a budget of the whole price", whole, 4},
      {"a budget one short", whole - 1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Own(Json::array({ModelEntry("Artifact4", 2)}));
    SetRelics(c.budget);
    model->UpgradeArtifact(ArtifactID::Artifact4);
    model->UpgradeArtifact(ArtifactID::Artifact4);
    EXPECT_DOUBLE_EQ(static_cast<double>(info.level), c.levels);
    const double spent = c.budget - static_cast<double>(player->wallet().relics());
    // The spend must equal one purchase of the levels gained: price(2, 2) in the first case and
    // price(2, 1) in the second.
    EXPECT_NEAR(spent, price(2, c.levels - 2), 1e-6);
    // Queued levels survive a list read, so without this the second case would start at 2 + 2 = 4
    // instead of 2, and its first tap would be priced together with the old ones.
    model->queuedArtifactUpgrades.clear();
    model->queuedUpgradeCost = ZVDouble::Zero;
  }
}

TEST_F(ArtifactUpgradeTest, ATapDuringTheRequestGoesOutNextAndOnlyTheLastReplySyncsCurrency) {
  model->UpgradeArtifact(ArtifactID::Artifact1);
  engine_.RunFor(3.1);
  ASSERT_EQ(transport->requests.size(), 1u);
  model->UpgradeArtifact(ArtifactID::Artifact2);
  engine_.RunFor(3.1);
  EXPECT_EQ(transport->requests.size(), 1u);  // one in flight at a time
  // The server knows only of Artifact1's upgrade here. Its level is confirmed at once, but taking
  // its relic counters would undo the spend on Artifact2, which is still queued.
  transport->AnswerAll(Ok({{"artifact_upgrades", Json::array({ModelEntry("Artifact1", 11, 50)})},
                           {"relics_received_server", 5},
                           {"relics_spent", 5}}));
  // The queue was not empty: the server's counters do not know those spends yet.
  EXPECT_NE(static_cast<double>(player->wallet().relicsReceivedServer), 5);
  EXPECT_DOUBLE_EQ(static_cast<double>(First().savedLevel), 11);
  engine_.RunFor(3.1);
  ASSERT_EQ(transport->requests.size(), 2u);
  EXPECT_TRUE(LastBody()["artifact_upgrades"].contains("Artifact2"));
  // Nothing is queued any more, so this reply covers the local spends and its counters are
  // adopted.
  transport->AnswerAll(Ok({{"artifact_upgrades", Json::array({ModelEntry("Artifact2", 11, 50)})},
                           {"relics_received_server", 1e6},
                           {"relics_spent", 100}}));
  EXPECT_DOUBLE_EQ(static_cast<double>(player->wallet().relicsSpentServer), 100);
}

TEST_F(ArtifactUpgradeTest, AReplyWithAnUnknownIdStillClearsThePendingLevels) {
  model->UpgradeArtifact(ArtifactID::Artifact1);
  engine_.RunFor(3.1);
  // The unknown id comes before the known one. Giving up on it would leave Artifact1 pending, and
  // a pending request blocks the next one, so later upgrades would not go out.
  transport->AnswerAll(Ok({{"artifact_upgrades", Json::array({ModelEntry("Mystery", 3),
                                                              ModelEntry("Artifact1", 11, 50)})}}));
  EXPECT_TRUE(model->pendingArtifactUpgrades.empty());
  EXPECT_DOUBLE_EQ(static_cast<double>(First().savedLevel), 11);
  // The queue keeps moving.
  model->UpgradeArtifact(ArtifactID::Artifact1);
  engine_.RunFor(3.1);
  EXPECT_EQ(transport->requests.size(), 2u);
}

TEST_F(ArtifactUpgradeTest, AListReadKeepsTheQueuedAndPendingLevelsOnTopOfTheServers) {
  model->UpgradeArtifact(ArtifactID::Artifact1);
  engine_.RunFor(3.1);                            // one level pending
  model->UpgradeArtifact(ArtifactID::Artifact1);  // one more queued
  // The server still reports 10 for Artifact1, since it has not confirmed anything. The saved
  // level follows it, while the shown level becomes 10 + 1 pending + 1 queued = 12. Artifact2 has
  // nothing outstanding and stays at 10.
  Own(Json::array({ModelEntry("Artifact1", 10), ModelEntry("Artifact2", 10)}));
  EXPECT_DOUBLE_EQ(static_cast<double>(First().savedLevel), 10);
  EXPECT_DOUBLE_EQ(static_cast<double>(First().level), 12);
  EXPECT_DOUBLE_EQ(static_cast<double>(model->GetArtifactInfo(ArtifactID::Artifact2)->level), 10);
}

TEST_F(ArtifactUpgradeTest, ARefusalRollsBackPendingAndQueuedLevelsAndRefundsBoth) {
  const ZVDouble before = player->wallet().relics();
  model->UpgradeArtifact(ArtifactID::Artifact1);
  engine_.RunFor(3.1);
  model->UpgradeArtifact(ArtifactID::Artifact2);  // queued behind the request in flight
  EXPECT_LT(player->wallet().relics(), before);
  // The refusal concerns only the request for Artifact1, yet the queued level of Artifact2 is
  // taken back too. Both spends return, so the balance ends where it began.
  transport->AnswerAll({409, "Conflict", "{}"});
  EXPECT_DOUBLE_EQ(static_cast<double>(First().level), 10);
  EXPECT_DOUBLE_EQ(static_cast<double>(model->GetArtifactInfo(ArtifactID::Artifact2)->level), 10);
  EXPECT_TRUE(model->queuedArtifactUpgrades.empty());
  EXPECT_TRUE(model->pendingArtifactUpgrades.empty());
  EXPECT_NEAR(static_cast<double>(player->wallet().relics()), static_cast<double>(before), 1e-6);
  // The list is read again.
  EXPECT_NE(LastUrl().find("/artifact/list"), std::string::npos);
}

TEST_F(ArtifactUpgradeTest, UpgradingAllFavouritesSkipsOneThatNoLongerFits) {
  Own(Json::array(
      {ModelEntry("Artifact1", 10), ModelEntry("Artifact2", 10), ModelEntry("Artifact3", 10)}));
  for (ArtifactID id : {ArtifactID::Artifact1, ArtifactID::Artifact2, ArtifactID::Artifact3}) {
    model->GetArtifactInfo(id)->Favourite = true;
  }
  model->RefreshFavourites();
  ArtifactInfo& expensive = *model->GetArtifactInfo(ArtifactID::Artifact2);
  // Set after RefreshFavourites, which works out these costs and would overwrite it. At 1e12
  // against a balance of 1e6 it cannot fit, and as the middle favourite it shows that the pass
  // goes on to Artifact3 instead of stopping.
  expensive.favouriteUpgradeCost = ZVDouble(1e12);
  const ZVDouble cost = model->GetUpgradeAllFavouriteCost();
  EXPECT_EQ(cost, First().favouriteUpgradeCost +
                      model->GetArtifactInfo(ArtifactID::Artifact3)->favouriteUpgradeCost);
  std::vector<ArtifactID> queued;
  platform::Connection c = model->artifactMultiUpgradeQueuedDelegate.Connect(
      [&](std::vector<ArtifactID> ids) { queued = ids; });
  model->UpgradeAllFavourites();
  EXPECT_EQ(queued, (std::vector<ArtifactID>{ArtifactID::Artifact1, ArtifactID::Artifact3}));
}

TEST_F(ArtifactModelTest, AFailedChallengeSalvageRefundsTheChallengeCurrency) {
  Own(Json::array({ModelEntry("Artifact1", 10)}));
  player_test::g_challenge = true;
  player->currencies().SetChallengeCurrency(5000);
  // Read before the salvage, while the artifact is still owned at level 10, so the charge can be
  // compared with the quoted fee.
  const int fee = model->GetSalvageCost(ArtifactID::Artifact1, false);
  model->SalvageArtifact(ArtifactID::Artifact1);
  EXPECT_EQ(player->currencies().ChallengeCurrency, 5000 - fee);
  EXPECT_NE(LastUrl().find("/challenge_tournament/artifact/salvage"), std::string::npos);
  // Taken after the charge and before the refusal, so the last check shows that the refund goes to
  // the challenge currency and leaves the diamond counter alone.
  const int spentServer = player->wallet().diamondSpentServer;
  transport->AnswerAll({406, "Not Acceptable", "{}"});
  EXPECT_EQ(player->currencies().ChallengeCurrency, 5000);
  EXPECT_EQ(player->wallet().diamondSpentServer, spentServer);
}

TEST_F(ArtifactModelTest, ASalvageMovesTheArtifactToTheSalvagedAndThePriceBackAStep) {
  Own(Json::array({ModelEntry("Artifact1", 10, 300), ModelEntry("Artifact2", 4)}));
  const ZVDouble refund = model->GetSalvageRelics(ArtifactID::Artifact1, false);
  // Two artifacts are owned, so the last step paid was the one at index 1. The refund is that
  // price plus the 300 relics spent on levels.
  EXPECT_EQ(refund, model->artifactCosts[1] + ZVDouble(300));
  // Gives the player diamonds for the salvage fee, which outside a challenge is not paid in
  // challenge currency.
  player->wallet().diamondReceivedServer = 5000;
  model->SalvageArtifact(ArtifactID::Artifact1);
  // Level 0 in the reply moves the artifact from the owned set to the salvaged one. With one left,
  // the next price falls from index 2 back to index 1.
  transport->AnswerAll(Ok({{"artifact", ModelEntry("Artifact1", 0)}}));
  EXPECT_FALSE(model->IsUnlocked(*model->GetArtifactInfo(ArtifactID::Artifact1)));
  EXPECT_TRUE(model->IsArtifactSalvaged(*model->GetArtifactInfo(ArtifactID::Artifact1)));
  EXPECT_EQ(model->GetSalvagedCount(), 1);
  EXPECT_EQ(model->nextArtifactCost, model->artifactCosts[1]);
}

TEST_F(ArtifactModelTest, ASavedArtifactTheDocumentLacksIsNotOwned) {
  SaveDict<ISavableGlobal> save;
  // Only Artifact1 has a record in the document; the other two names are dropped on load, although
  // their saved level is above zero.
  save["allArtifactInfo"] = {
      {"Artifact1", {{"level", 4}}}, {"Artifact500", {{"level", 9}}}, {"Gone", {{"level", 9}}}};
  save.Set("discoveredArtifactCount", 3);
  model->LoadFromSaveDict(save);
  EXPECT_EQ(model->unlockedArtifactCount(), 1);
  for (ArtifactInfo* info : model->GetAllUnlockedArtifactInfos()) {
    // A filled bonus id shows that the info was built from a document record and is not an empty
    // shell made from the save.
    EXPECT_FALSE(info->effectBonusID.empty());
  }
  // The saved counts survive a save and load.
  SaveDict<ISavableGlobal> again;
  model->SaveToSaveDict(again);
  model->LoadFromSaveDict(again);
  EXPECT_EQ(model->unlockedArtifactCount(), 1);
  // The discovered count is stored on its own, so it stays 3 although only one saved artifact is
  // owned.
  EXPECT_EQ(model->discoveredArtifactCount, 3);
}

TEST_F(ArtifactModelTest, ANewGameReadsTheListOnceAfterTheGameHasLoaded) {
  platform::Event<> gameLoadedEvent;
  ServerLoadState::Get().connectGameLoaded = [&](std::function<void()> handler) {
    return gameLoadedEvent.Connect(std::move(handler));
  };
  SaveDict<ISavableGlobal> newGame;
  // An empty dictionary marks a new game. The load only subscribes to the event, and the request
  // must wait until the game has loaded.
  model->LoadFromSaveDict(newGame);
  EXPECT_TRUE(transport->requests.empty());
  gameLoadedEvent.Invoke();
  // The second event must not cause another read; the count of 1 below covers both.
  gameLoadedEvent.Invoke();
  EXPECT_EQ(transport->requests.size(), 1u);
}

// Adds the seasonal model beside the regular one and replaces the season hooks with local events,
// so a test can start or end a season by invoking them.
class SeasonalArtifactModelTest : public ArtifactModelTest {
 protected:
  void SetUp() override {
    ArtifactModelTest::SetUp();
    // Both hooks are in place before the seasonal model is created, so whenever it subscribes it
    // gets these events.
    ArtifactHooks::Get().connectSeasonJoined = [this](std::function<void()> h) {
      return joined.Connect(std::move(h));
    };
    ArtifactHooks::Get().connectSeasonLeft = [this](std::function<void()> h) {
      return left.Connect(std::move(h));
    };
    seasonal = platform::GameObject::Create("SeasonalArtifactModel")
                   ->AddComponent<SeasonalArtifactModel>();
    SaveDict<ISavableGlobal> save;
    save.Set("discoveredArtifactCount", 0);
    seasonal->LoadFromSaveDict(save);
  }
  void TearDown() override {
    // The seasonal model goes before the base fixture takes down the hooks and the player. The
    // events are members of the fixture, so they outlive it.
    platform::GameObject::DestroyImmediate(seasonal->gameObject());
    ArtifactModelTest::TearDown();
  }
  platform::Event<> joined, left;
  SeasonalArtifactModel* seasonal = nullptr;
};

TEST_F(SeasonalArtifactModelTest, JoiningOrLeavingASeasonTakesEveryMonumentBackToZero) {
  // Joining and leaving must have the same effect, so each round loads the list again and then
  // fires one of the two events.
  for (platform::Event<>* event : {&joined, &left}) {
    Json list = {{"seasonal_artifact_list", Json::array({ModelEntry("SeasonalArtifact1", 5),
                                                         ModelEntry("SeasonalArtifact2", 3)})}};
    seasonal->LoadFromServer(list);
    ASSERT_EQ(seasonal->unlockedArtifactCount(), 2);
    EXPECT_GT(bonuses->GetBonus(BonusType::SeasonalArtifactDamage), ZVDouble::One);
    event->Invoke();
    EXPECT_EQ(seasonal->unlockedArtifactCount(), 0);
    EXPECT_DOUBLE_EQ(
        static_cast<double>(seasonal->GetArtifactInfo(ArtifactID::SeasonalArtifact1)->level), 0);
    // One is the neutral value of a multiplier, so this shows that the bonus was withdrawn and not
    // just recalculated at a lower level.
    EXPECT_EQ(bonuses->GetBonus(BonusType::SeasonalArtifactDamage), ZVDouble::One);
    // The discovered count waits for the next list.
    EXPECT_EQ(seasonal->discoveredArtifactCount, 2);
  }
}

TEST_F(SeasonalArtifactModelTest, OnlyActiveMonumentsCountAndTheCategoriesFollowTheDocument) {
  const int active = seasonal->GetActiveArtifactCount();
  ASSERT_GT(active, 0);
  // The document must hold some inactive monuments, or the next check could not tell the active
  // count from the total.
  ASSERT_LT(active, kSeasonalArtifactCount);
  // With as many discovered as are active, nothing is left to find, even though the collection
  // itself is larger.
  seasonal->discoveredArtifactCount = active;
  EXPECT_FALSE(seasonal->HasDiscoverableArtifacts());
  EXPECT_EQ(seasonal->GetAvailableCategories(),
            (std::vector<SeasonalArtifactCategory>{
                SeasonalArtifactCategory::Viper, SeasonalArtifactCategory::Pirate,
                SeasonalArtifactCategory::Celestial, SeasonalArtifactCategory::Arcanas}));
  // Upgrades are priced by the seasonal curve and paid in seasonal relics.
  seasonal->LoadFromServer(
      {{"seasonal_artifact_list", Json::array({ModelEntry("SeasonalArtifact1", 5)})}});
  ArtifactInfo* info = seasonal->GetArtifactInfo(ArtifactID::SeasonalArtifact1);
  // The curve gives the total relics up to a level, so three levels from 5 cost the total at 8
  // less the total at 5.
  EXPECT_EQ(info->GetUpgradeCost(ZVDouble(3)), info->GetSeasonalRelicsAtLevel(ZVDouble(8)) -
                                                   info->GetSeasonalRelicsAtLevel(ZVDouble(5)));
  player->wallet().seasonalRelicsServer = ZVDouble(1e9);
  seasonal->RefreshAllArtifactCostInfo();
  seasonal->UpgradeArtifact(ArtifactID::SeasonalArtifact1);
  EXPECT_LT(player->wallet().seasonalRelics(), ZVDouble(1e9));
  // The regular balance was not filled in this test, so zero shows that the upgrade neither drew
  // on it nor added to it.
  EXPECT_EQ(player->wallet().relics(), ZVDouble::Zero);
}

}  // namespace
