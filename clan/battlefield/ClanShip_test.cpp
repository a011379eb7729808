// The clan ship: present for a clan, its sailors, the shot timer (never divided by a zero rate),
// the Thunder Volley battery, and the crate queue following the server's counts with a shared
// crate spent once.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>

#include "clan/ClanTestFixture.h"
#include "clan/battlefield/ClanPlayer.h"
#include "clan/battlefield/ClanShipController.h"
#include "clan/battlefield/CrateButtonScript.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "data/LocalizationModel.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVToolCollections.h"
#include "player/model/PlayerHooks.h"
#include "testing/HookSnapshot.h"
#include "skills/perks/PerkModel.h"

namespace {

using namespace clan_test;

class ClanShipTest : public ClanFixture {
 protected:
  void SetUp() override {
    ClanFixture::SetUp();
    // Created after the base set-up, since the ship's Awake connects to the clan model once.
    // JoinClan in these tests reaches the ship through that connection.
    ship = platform::GameObject::Create("Ship")->AddComponent<ClanShipController>();
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(ship->gameObject());
    ClanFixture::TearDown();
  }
  ClanShipController* ship = nullptr;
};

TEST_F(ClanShipTest, TheShipComesWithTheClanWithOneSailorPerFiveFurtherMembers) {
  EXPECT_FALSE(ship->shipEntered);
  struct Case {
    int members, sailors;
  };
  // The cases sit on the edges of each group of five: 2 and 6 members both give one sailor, 7
  // starts the second, and 50 gives 49 / 5 rounded up to 10. 80 is cut to 50 first.
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{6, 1}, Case{7, 2}, Case{11, 2}, Case{50, 10},
                        Case{80, 10}}) {
    SCOPED_TRACE(c.members);
    ship->SetNumSailorsFromNumClanMembers(c.members);
    EXPECT_TRUE(ship->shipEntered);
    EXPECT_EQ(ship->GetNumSailorsOnShip(), c.sailors);
  }
  ship->SetNumSailorsFromNumClanMembers(0);
  EXPECT_FALSE(ship->shipEntered);
  JoinClan(6);
  EXPECT_TRUE(ship->shipEntered) << "joining raises the member count";
  // Two sailors stand for 7 to 11 members, so the count that reached the ship includes the player
  // beside the 6 asked for.
  EXPECT_EQ(ship->GetNumSailorsOnShip(), 2);
}

TEST_F(ClanShipTest, TheShotIntervalIsTheDurationOverTheAttackRateAndAZeroRateIsSafe) {
  struct Case {
    double rate;
    float interval;
  };
  // Rate 1 shows the base duration of 6 s and rate 2 halves it. The rates 0 and -1 must fall back
  // to the base instead of giving infinity or a negative wait.
  for (const Case& c : {Case{1, 6}, Case{2, 3}, Case{0, 6}, Case{-1, 6}}) {
    SCOPED_TRACE(c.rate);
    Post(BonusType::CompanionAttackRate, c.rate, "ShipRate");
    EXPECT_FLOAT_EQ(ship->AttackInterval(), c.interval);
  }
}

TEST_F(ClanShipTest, AShipWithoutAClanLeavesAtItsNextShot) {
  // Setting the count by hand brings the ship in without a clan behind it. Attack finds no clan
  // and sends the ship away before any damage is queued, so the shot counter stays at 0.
  ship->SetNumSailorsFromNumClanMembers(3);
  ship->Attack();
  EXPECT_FALSE(ship->shipEntered);
  EXPECT_EQ(ship->shipShots, 0);
}

TEST_F(ClanShipTest, AFullBatteryShowsTheTargetAndItsShotEmptiesIt) {
  ServerVarsModel::baseClanShipBattery = 3;
  Post(BonusType::ClanShipBatteryCoefficient, 1, "Battery");
  // ChargeShip is called directly, past the skill and state checks in Attack. With a battery of 3
  // and a step of 1, two hits leave the charge at 2, one short of the target.
  for (int i = 0; i < 2; ++i) ship->ChargeShip();
  EXPECT_FALSE(ship->IsTargetShown());
  ship->ChargeShip();
  EXPECT_TRUE(ship->IsTargetShown());
  // A fourth hit would make 4; the clamp holds it at 3.
  ship->ChargeShip();
  EXPECT_FLOAT_EQ(ship->ThunderVolleyCharge(), 3) << "the charge stops at the capacity";
  ship->OnThunderVolleyButtonPressed();
  EXPECT_FALSE(ship->IsTargetShown());
  EXPECT_FLOAT_EQ(ship->ThunderVolleyCharge(), 0);
}

class ClanCratesTest : public ClanShipTest {
 protected:
  void SetUp() override {
    ClanShipTest::SetUp();
    // This PerkModel is made after the ship's Awake, too late for the ship to connect to it. Sync
    // therefore calls the handler itself.
    perks = platform::GameObject::Create("Perks")->AddComponent<PerkModel>();
    // Shared crates launch by themselves only above this number, so queues of up to three stay
    // put.
    ServerVarsModel::clanCrateMaxCount = 3;
  }
  void TearDown() override {
    platform::GameObject::DestroyImmediate(perks->gameObject());
    ClanShipTest::TearDown();
  }
  // What remains is received minus spent: 3 and 2 leave one crate.
  void Sync(int received, int spent, Json names) {
    perks->SyncShipCrates(Json{{"ship_crate_received", received},
                               {"ship_crate_spent", spent},
                               {"ship_crate_names", std::move(names)}});
    ship->ShipCratesSyncedHandler();
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const Crate& c : ship->clanCrates) names.push_back(c.userName);
    return names;
  }
  PerkModel* perks = nullptr;
};

TEST_F(ClanCratesTest, TheQueueFollowsTheServersCountsAndNames) {
  struct Case {
    const char* what;
    int received, spent;
    Json names;
    std::vector<std::string> queue;
  };
  // In order: each starts from the queue the one before left.
  const Case cases[] = {
      {"three reported, two named", 3, 0, Json::array({"Ann", "Bo"}), {"Ann", "Bo", LocalizationModel::GetLocalizedString("ZEZADEVUDIZ")}},
      {"fewer remaining drops the tail", 3, 2, Json::array(), {"Ann"}},
      {"names for all rebuild it", 2, 0, Json::array({"Cy", "Di"}), {"Cy", "Di"}},
  };
  // The three cases take the handler's three paths. Three crates with two names fill an empty
  // queue and give the third the default name; one crate without names cuts the queue to its
  // front; two crates with two names replace it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Sync(c.received, c.spent, c.names);
    EXPECT_EQ(Names(), c.queue);
  }
  // The handler copies names as it gets them, so this checks the form in which PerkModel hands
  // them over.
  Sync(1, 0, Json::array({"<b>x</b>"}));
  ASSERT_EQ(ship->GetCrateCount(), 1);
  EXPECT_EQ(ship->clanCrates[0].userName.find("<b>"), std::string::npos)
      << "a sharer's markup stays text";
}

TEST_F(ClanCratesTest, ASharedCrateIsSpentOnceAndOpensOnlyOnTheServersYes) {
  JoinClan();
  // Without a ship LaunchClanCrate returns before any request, and the counts below would prove
  // nothing.
  ASSERT_TRUE(ship->shipEntered);
  Sync(1, 0, Json::array({"Ann"}));
  ship->LaunchClanCrate();
  // The first launch is still waiting for its reply, so this one returns without sending.
  ship->LaunchClanCrate();
  EXPECT_EQ(Sent("/perks/activate"), 1) << "one spend at a time";
  EXPECT_EQ(LastBody()["perk_id"], "ship_crate");
  transport->AnswerAll({500, "Error", R"({"_error":{"http_code":500,"message":"x"}})"});
  EXPECT_EQ(ship->GetCrateCount(), 1) << "a failed spend keeps the crate";
  EXPECT_EQ(ship->cratesOpened, 0);
  // Possible only because the failed reply cleared the waiting flag and left the crate queued.
  ship->LaunchClanCrate();
  transport->AnswerAll({200, "OK", "{}"});
  EXPECT_EQ(ship->GetCrateCount(), 0);
  EXPECT_TRUE(ship->HasLaunchedCrate()) << "the spent crate is fired";
  // Opening is counted at the burst, not at the launch, so the fall and the pause on the ground
  // have to play out first.
  engine_.RunFor(2);
  EXPECT_EQ(ship->cratesOpened, 1);
}

TEST_F(ClanCratesTest, ThePlayersOwnCrateGoesOutAtOnceWithoutARequest) {
  JoinClan();
  // AddClanCrate both queues and launches this crate, and it leaves the queue before it is
  // spawned. That is why the count is already 0 with no time run.
  ship->AddClanCrate({false, ""});
  EXPECT_TRUE(ship->HasLaunchedCrate());
  EXPECT_EQ(ship->GetCrateCount(), 0);
  EXPECT_EQ(Sent("/perks/activate"), 0);
  engine_.RunFor(2);
  EXPECT_EQ(ship->cratesOpened, 1);
}

// A fired crate starts at the cannon, comes down onto the ground under its place, lands and
// bursts by itself a moment later, then goes; while it is out a press on the ship asks nothing.
TEST_F(ClanCratesTest, AFiredCrateFallsFromTheCannonLandsAndBurstsByItself) {
  JoinClan();
  const platform::Vector3 cannon{-2.2f, 4.8f, 0};
  // Set before the launch, because the crate takes the cannon's position once, when it is spawned.
  ship->SetCannonPos(cannon);
  // Keeps a shared crate on deck. With an empty queue a press would ask nothing anyway, and the
  // checks during the fall would pass for the wrong reason.
  Sync(1, 0, Json::array({"Ann"}));
  int asked = 0;
  platform::Connection ask = ship->CrateConfirmationRequestedDelegate.Connect([&asked](const Crate&) { ++asked; });
  ship->AddClanCrate({false, ""});
  CrateButtonScript* crate = ship->launchedCrate.Get();
  ASSERT_NE(crate, nullptr);
  // Only the child picture travels; the crate's own object stands at the landing x from the start.
  platform::Transform* picture = crate->lwf.Get()->transform();
  const float x = crate->transform()->position().x;
  EXPECT_GE(x, -1.0f);
  EXPECT_LE(x, 1.0f);
  EXPECT_NEAR(picture->position().x, cannon.x, 1e-4);
  EXPECT_NEAR(picture->position().y, cannon.y, 1e-4);
  // LandingPoint is relative to the crate's object, so the object's height is added to compare
  // world positions.
  const float ground = crate->transform()->position().y + crate->LandingPoint().y;
  struct Case {
    const char* what;
    double after;  // seconds since the last case
    CrateButtonScript::Phase phase;
    int opened;
  };
  const Case cases[] = {
      {"on its way down", CrateButtonScript::kFallSeconds / 3, CrateButtonScript::Phase::Falling, 0},
      {"landed", CrateButtonScript::kFallSeconds * 2 / 3 + 0.05, CrateButtonScript::Phase::Landed, 0},
      {"burst", CrateButtonScript::kOpenDelay, CrateButtonScript::Phase::Bursting, 1},
  };
  // The waits add up: a third of the fall, then the other two thirds plus 0.05 s, then the opening
  // delay. Each check after the first thus falls 0.05 s past its change of phase.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine_.RunFor(c.after);
    ASSERT_EQ(ship->launchedCrate.Get(), crate);
    EXPECT_EQ(crate->phase(), c.phase);
    EXPECT_EQ(ship->cratesOpened, c.opened);
    // The crate in the air blocks the question in every phase, the burst included.
    ship->OnClanShipPressed();
    EXPECT_EQ(asked, 0);
    if (c.phase == CrateButtonScript::Phase::Falling) {
      EXPECT_LT(picture->position().y, cannon.y);
      EXPECT_GT(picture->position().y, ground);
    } else if (c.phase == CrateButtonScript::Phase::Landed) {
      EXPECT_NEAR(picture->position().x, x, 1e-4);
      EXPECT_NEAR(picture->position().y, ground, 1e-4);
    }
  }
  // The crate's object lives until the burst ends; only then does the handle read null and the
  // ship accept a press.
  engine_.RunFor(CrateButtonScript::kBurstSeconds + 0.1);
  EXPECT_FALSE(ship->HasLaunchedCrate());
  EXPECT_EQ(ship->cratesOpened, 1);
  ship->OnClanShipPressed();
  EXPECT_EQ(asked, 1) << "the shared crate waiting on deck is asked for once the sky is clear";
}

TEST_F(ClanShipTest, UnderCritBoostTheClanmatesHitIsDeadlyWhenItsDrawIsUnderTheChance) {
  // The expected value below uses a square root, which matches only while this exponent is 0.5.
  EXPECT_DOUBLE_EQ(ServerVarsModel::deadlyStrikeExpoShip, 0.5);
  Post(BonusType::DeadlyChance, 0.25, "MateDeadly");
  Post(BonusType::CritBoostSkillAmount, 9, "MateCritBoost");
  const double chance = static_cast<double>(bonuses->GetBonus(BonusType::DeadlyChance) *
                                            bonuses->GetBonus(BonusType::AllProbabilityBoost));
  // Keeps the draw of chance minus 0.01 above zero, so it is a real case under the limit.
  ASSERT_GT(chance, 0.1);
  // The deadly damage of the ship times the Crit Boost amount to the power 0.5.
  const double deadly = static_cast<double>(bonuses->GetBonus(BonusType::DeadlyDamageShip)) *
                        std::sqrt(static_cast<double>(bonuses->GetBonus(BonusType::CritBoostSkillAmount)));
  // A factor of 1 would make deadly and plain hits look the same.
  ASSERT_GT(deadly, 1);
  struct Case {
    bool critBoost;
    float draw;
    bool isDeadly;
  };
  for (const Case& c : {Case{false, 0.0f, false}, Case{true, 0.0f, true},
                        Case{true, static_cast<float>(chance) - 0.01f, true},
                        Case{true, static_cast<float>(chance), false}, Case{true, 0.99f, false}}) {
    SCOPED_TRACE(testing::Message() << c.critBoost << " draw " << c.draw);
    // The comparison is strict: a draw equal to the chance is a plain hit. Without Crit Boost even
    // a draw of 0 stays at 1. The tolerance grows with the factor, as rounding does.
    EXPECT_NEAR(static_cast<double>(ClanPlayer::DeadlyStrikeFactor(c.critBoost, c.draw)),
                c.isDeadly ? deadly : 1.0, 1e-9 * deadly);
  }
}

TEST_F(ClanShipTest, TheSummonedClanmateIsDrawnAtRandomFromTheLooksListWithoutThePlayer) {
  JoinClan(3);
  model->myClan->SetTopTenClanMemberIDsForEquipmentLooks({"ME0001", "P0", "P1", "P2"});
  ClanPlayer* mate = platform::GameObject::Create("Mate")->AddComponent<ClanPlayer>();
  // The generator is shared by other code, so its state is copied here and put back after the
  // draws. The fixed seed then affects nothing outside this test.
  const std::mt19937 kept = ZVTool::SharedRandom();
  ZVTool::SharedRandom().seed(11);
  std::vector<std::string> picks;
  for (int i = 0; i < 30; ++i) {
    mate->Init(20);
    picks.push_back(mate->member().playerID);
  }
  ZVTool::SharedRandom() = kept;
  platform::GameObject::DestroyImmediate(mate->gameObject());
  std::set<std::string> seen(picks.begin(), picks.end());
  // All three others must turn up within 30 draws, and the player's own entry must not.
  EXPECT_EQ(seen, (std::set<std::string>{"P0", "P1", "P2"}));
  bool cycles = true;  // a counter would walk the list in turn
  for (size_t i = 3; i < picks.size(); ++i) cycles = cycles && picks[i] == picks[i - 3];
  EXPECT_FALSE(cycles);
}

TEST_F(ClanShipTest, TheBatteryIsSavedAndComesBackOnlyAcrossAChallengeRestart) {
  ServerVarsModel::baseClanShipBattery = 8;
  // The ship must have entered once, or the save leaves out its dictionary.
  ship->SetNumSailorsFromNumClanMembers(3);
  ship->SetThunderVolleyChargeAmount(5);
  SaveDict<ISavableGlobal> saved;
  ship->SaveToSaveDict(saved);
  const Json& dict = saved.AsJson();
  ASSERT_TRUE(dict.contains("clanShipDict"));
  // The fallbacks of -1 here and true below differ from the expected values, so a missing key
  // fails the test.
  EXPECT_FLOAT_EQ(dict["clanShipDict"].value("thunder_volley_charge", -1.0f), 5);
  EXPECT_FALSE(dict["clanShipDict"].value("is_thunder_volley_active", true));
  struct Case {
    bool switching;
    float charge;
  };
  testing_support::HookSnapshot<PlayerHooks> keep;
  // Both loads read the same saved data; only the hook's answer decides whether the 5 comes back
  // or the battery stays empty.
  for (const Case& c : {Case{false, 0}, Case{true, 5}}) {
    SCOPED_TRACE(c.switching);
    PlayerHooks::Get().isAccountSwitching = [c] { return c.switching; };
    SaveDict<ISavableGlobal> read(dict);
    ship->LoadFromSaveDict(read);
    EXPECT_FLOAT_EQ(ship->ThunderVolleyCharge(), c.charge);
  }
  keep.Restore();
}

}  // namespace
