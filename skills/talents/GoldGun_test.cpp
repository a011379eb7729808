// The gold gun's charge and save, the Magnum Opus drain of charge and gold, and the charge the
// golden missile and coins bring.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "battle/drops/DropsHooks.h"
#include "platform/core/GameObject.h"
#include "platform/io/Templates.h"
#include "server/ServerVarsModel.h"
#include "skills/talents/GoldGunController.h"
#include "skills/talents/GoldGunModel.h"
#include "skills/talents/TalentsTestFixture.h"
#include "ui/OptionsController.h"

namespace {

using talents_test::TalentsFixture;

// Runs the model and a bare controller without the cannon's template, so the gun's scene pointers
// keep their null defaults and only state, timing and queued attacks are tested.
class GoldGunTest : public TalentsFixture {
 protected:
  void SetUp() override {
    TalentsFixture::SetUp();
    Unlock(TalentID::GoldGun);
    Unlock(TalentID::MagnumOpus);
    Set(BonusType::MagnumOpusDurationMult, 1);
    model = platform::GameObject::Create("GoldGunModel")->AddComponent<GoldGunModel>();
    gun = platform::GameObject::Create("GoldGunController")->AddComponent<GoldGunController>();
    engine_.Step();  // starts the controller
  }
  // The gun goes before the model, and both before the base fixture. The options object exists
  // only in tests that called AutoActivation.
  void TearDown() override {
    platform::GameObject::DestroyImmediate(gun->gameObject());
    platform::GameObject::DestroyImmediate(model->gameObject());
    if (options) platform::GameObject::DestroyImmediate(options->gameObject());
    TalentsFixture::TearDown();
  }
  // Loads into a second model without the game-loaded step, so the result is the charge as
  // LoadFromSaveDict leaves it, before any upper limit. The save is taken by value because loading
  // needs a non-const reference.
  float RoundTrip(SaveDict<ISavableGlobal> save) {
    GoldGunModel* fresh = platform::GameObject::Create("Fresh")->AddComponent<GoldGunModel>();
    fresh->LoadFromSaveDict(save);
    const float charge = fresh->GoldCharge;
    platform::GameObject::DestroyImmediate(fresh->gameObject());
    return charge;
  }
  // IsAutoActivateGoldGunEnabled wants both the talent bonus and the player's option, so both are
  // set.
  void AutoActivation() {
    Set(BonusType::AutoActivateGoldGunQTE, 1);
    options = platform::GameObject::Create("Options")->AddComponent<OptionsController>();
    options->autoActivateGoldGunQTE = true;
  }

  GoldGunModel* model = nullptr;
  GoldGunController* gun = nullptr;
  OptionsController* options = nullptr;
};

TEST_F(GoldGunTest, TheChargeComesBackFromTheSaveAsTheSameNumber) {
  // Every value lies within the full charge of 40, so SetGoldCharge leaves it alone and the exact
  // comparison tests the save only.
  for (float charge : {0.0f, 12.5f, 13.5f, 0.35f, 39.99f}) {
    SCOPED_TRACE(charge);
    model->SetGoldCharge(charge);
    SaveDict<ISavableGlobal> save;
    model->SaveToSaveDict(save);
    EXPECT_EQ(RoundTrip(save), charge);
  }
}

TEST_F(GoldGunTest, AnUnreadableSavedChargeStartsEmptyAndTheModeNormal) {
  struct Case {
    const char* name;
    platform::Json charge;
    platform::Json mode;
  } cases[] = {
      {"text", "lots", "MagnumOpus"},
      {"null", nullptr, "magnumopus"},
      {"negative", -3.0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Json entries = {{"GoldGunCharge", c.charge}, {"GoldGunMode", c.mode}};
    GoldGunModel* fresh = platform::GameObject::Create("Fresh")->AddComponent<GoldGunModel>();
    SaveDict<ISavableGlobal> save(entries);
    fresh->LoadFromSaveDict(save);
    EXPECT_EQ(fresh->GoldCharge, 0.0f);
    // Charge and mode are read independently: the first row loses its charge but keeps MagnumOpus.
    // The lower-case name and the number 7 both fall back to Normal.
    EXPECT_EQ(fresh->mode, c.mode == "MagnumOpus" ? GoldGunMode::MagnumOpus : GoldGunMode::Normal);
    platform::GameObject::DestroyImmediate(fresh->gameObject());
  }
}

TEST_F(GoldGunTest, TheChargeStaysWithinTheFullChargeAndTheBoostLowersIt) {
  model->SetGoldCharge(55);
  EXPECT_EQ(model->GoldCharge, 40.0f);
  // The need drops from 40 to 30, so the 30 set below is already a full charge.
  Set(BonusType::GoldGunChargeBoost, 10);
  EXPECT_EQ(model->GoldChargeNeeded(), 30.0f);
  model->SetGoldCharge(-4);
  EXPECT_EQ(model->GoldCharge, 0.0f);
  model->SetGoldCharge(30);
  EXPECT_TRUE(model->CanMagnumOpus());
  EXPECT_EQ(model->mode, GoldGunMode::Normal);  // no automatic start: the ready look waits
}

TEST_F(GoldGunTest, MagnumOpusDrainsAFullBarAndTheGoldTowardsOneInItsTime) {
  ASSERT_NEAR(GoldGunController::MagnumOpusTotalTime(), 6.64f, 1e-4);
  player->wallet().gold = ZVDouble(1e6);
  model->SetGoldCharge(40);
  gun->OnGunClick();
  ASSERT_EQ(model->mode, GoldGunMode::MagnumOpus);
  // Half of the 6.64 s drain leaves half of the 40 charge. Gold falls by its exponent instead, so
  // 1e6 is down to about 1e3, which is why the check below compares logarithms.
  Run(1.0 + 3.32);  // the transition, then half the drain
  EXPECT_NEAR(model->GoldCharge, 20.0f, 0.5f);
  EXPECT_NEAR(std::log10(static_cast<double>(player->wallet().gold)), 3.0, 0.1);  // (1e6)^(1/2)
  EXPECT_GT(Count(DamageType::GoldGunMagnumOpus), 30);
  // A little more than the 3.32 s that remain, so the drain reaches its end.
  Run(3.5);
  EXPECT_EQ(model->mode, GoldGunMode::Normal);
  EXPECT_EQ(model->GoldCharge, 0.0f);
  EXPECT_LE(static_cast<double>(player->wallet().gold), 1.0);
  EXPECT_FALSE(gun->IsMagnumOpusStreaming());
  // Regular shots resume only after the one-second look change back to normal.
  Run(1.1);
  EXPECT_TRUE(gun->IsShootingRegular());
}

TEST_F(GoldGunTest, WithoutTheGoldDrainTheGoldIsUntouched) {
  Set(BonusType::MagnumOpusRemoveGoldDrain, 1);
  ASSERT_TRUE(GoldGunModel::HasMagnumOpusRemoveGoldDrainBonus());
  player->wallet().gold = ZVDouble(5000);
  model->SetGoldCharge(40);
  gun->OnGunClick();
  // Longer than the transition and the whole drain together (1 + 6.64 = 7.64 s), so the gold is
  // checked after a complete run.
  Run(8.0);
  EXPECT_EQ(model->mode, GoldGunMode::Normal);
  EXPECT_EQ(player->wallet().gold, ZVDouble(5000));
}

TEST_F(GoldGunTest, ACoinCollectedDuringMagnumOpusAddsItsChargeOnceAndMayRaiseTheSnapshot) {
  player->wallet().gold = ZVDouble(1000);
  model->SetGoldCharge(40);
  gun->OnGunClick();
  Run(1.05);  // the transition has ended and the snapshot is taken
  ASSERT_TRUE(gun->IsMagnumOpusStreaming());
  // The coin queue reads the gun's state and reports each coin through its slot.
  DropsHooks& coins = DropsHooks::Get();
  EXPECT_TRUE(coins.isMagnumOpusRunning());
  EXPECT_TRUE(coins.isMagnumOpusUnlocked());
  // Brought down from nearly full to leave room for the coins; close to 40 the limit would swallow
  // part of the 2 and the 1 added below.
  model->SetGoldCharge(20);
  coins.coinCollected(2, ZVDouble(500));  // less gold than the snapshot: it stays
  EXPECT_EQ(model->GoldCharge, 22.0f);
  EXPECT_EQ(gun->MagnumOpusGoldSnapShot, ZVDouble(1000));
  coins.coinCollected(1, ZVDouble(4000));
  EXPECT_EQ(model->GoldCharge, 23.0f);
  EXPECT_EQ(gun->MagnumOpusGoldSnapShot, ZVDouble(4000));
  coins.coinCollected(0, ZVDouble(9000));  // a coin without charge leaves both alone
  EXPECT_EQ(gun->MagnumOpusGoldSnapShot, ZVDouble(4000));
}

TEST_F(GoldGunTest, SpendingGoldDuringMagnumOpusLowersTheSnapshot) {
  player->wallet().gold = ZVDouble(1000);
  model->SetGoldCharge(40);
  gun->OnGunClick();
  Run(1.05);
  // Raised by hand, with the wallet's own gold left as it is, so the 300 expected below can come
  // only from the event's second value.
  player->wallet().GoldSpentDelegate.Invoke(ZVDouble(1000), ZVDouble(300));
  EXPECT_EQ(gun->MagnumOpusGoldSnapShot, ZVDouble(300));
}

TEST_F(GoldGunTest, TheGoldenMissileChargesTheGunOncePerCast) {
  auto announce = [this](SkillStatus status) {
    skills->skillStatusChangedDelegate.Invoke(ActiveSkillID::GoldenMissile, status, false);
  };
  // Charge is given on the change into Active, so a repeat adds nothing. The cooldown in between
  // is what makes the later Active count as a new cast, for twice the charge in total.
  announce(SkillStatus::Active);
  announce(SkillStatus::Active);  // the same running cast announced again
  EXPECT_EQ(model->GoldCharge, ServerVarsModel::goldenMissileGoldGunCharge);
  announce(SkillStatus::OnCooldown);
  announce(SkillStatus::Active);
  EXPECT_EQ(model->GoldCharge, 2 * ServerVarsModel::goldenMissileGoldGunCharge);
}

TEST_F(GoldGunTest, AtLoadAFullChargeStartsAndEndsMagnumOpusWithoutTheSetting) {
  AutoActivation();
  // Written straight to the field, as loading does; SetGoldCharge would start Magnum Opus here,
  // before the listener is connected.
  model->GoldCharge = 40;
  std::vector<GoldGunMode> modes;
  platform::Connection c =
      model->GoldGunModeChangedDelegate.Connect([&](GoldGunMode m) { modes.push_back(m); });
  // GameLoadedHandler sets the charge of 40 again, which starts Magnum Opus automatically. As
  // continueMagnumOpusAfterLoad is false, it then empties the charge and switches back, hence the
  // two modes in this order.
  gameLoadedEvent.Invoke();
  EXPECT_EQ(modes, (std::vector<GoldGunMode>{GoldGunMode::MagnumOpus, GoldGunMode::Normal}));
  EXPECT_EQ(model->GoldCharge, 0.0f);
}

TEST_F(GoldGunTest, RegularShotsFollowTheAttackRateAndARateOfZeroCountsAsOne) {
  struct Case {
    double rate;
    int shotsInFourSeconds;
  } cases[] = {{0, 4}, {1, 4}, {2, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    Set(BonusType::GoldGunAttackRate, c.rate);  // restarts the shots
    // One second outlasts the bullet's travel time of 0.75 s, so no hit from the previous rate
    // falls into the counted window.
    Run(1.0);                                   // bullets of the old rhythm land
    attacks.clear();
    Run(4.0);
    // One shot of tolerance, as the four-second window may open at any point between two shots.
    EXPECT_NEAR(Count(DamageType::GoldGunRegular), c.shotsInFourSeconds, 1);
  }
}

TEST_F(GoldGunTest, ASkillTreeResetEmptiesTheChargeAndStopsTheGun) {
  model->SetGoldCharge(40);
  gun->OnGunClick();
  // Past the one-second transition, so the reset meets a running stream and not just the look
  // change.
  Run(1.5);
  treeReset.Invoke();
  EXPECT_EQ(model->GoldCharge, 0.0f);
  EXPECT_EQ(model->mode, GoldGunMode::Normal);
  EXPECT_FALSE(gun->IsMagnumOpusStreaming());
}

// The cannon as the play scene has it, with the battle's touch path in front of it.
class GoldGunOnScreenTest : public GoldGunTest {
 protected:
  // Replaces the bare controller with the template's. Until MakeCannon runs, gun points to a
  // destroyed object, so each test must call it before using Cannon() and before the tear-down,
  // which destroys gun.
  void SetUp() override {
    GoldGunTest::SetUp();
    platform::GameObject::DestroyImmediate(gun->gameObject());
    touch = std::make_unique<talents_test::TouchField>(engine_);
  }
  // The touch field was built on the engine, so it is released before the base fixture is torn
  // down.
  void TearDown() override {
    touch.reset();
    GoldGunTest::TearDown();
  }
  // The template leaves the cannon hidden; the step starts the controller, which shows it if the
  // talent is unlocked.
  void MakeCannon() {
    gun = platform::Templates::Instantiate("Prefabs/GoldGun")->GetComponent<GoldGunController>();
    engine_.Step();
  }
  // Asks the cannon and not the controller's own object, which stays at the origin.
  platform::Vector3 Cannon() const { return gun->gunObject->transform()->position(); }

  std::unique_ptr<talents_test::TouchField> touch;
};

TEST_F(GoldGunOnScreenTest, AFingerOnTheReadyCannonStartsMagnumOpus) {
  MakeCannon();
  ASSERT_TRUE(gun->IsGunObjectActive());
  touch->Tap(Cannon());
  EXPECT_EQ(model->mode, GoldGunMode::Normal) << "not charged yet";
  model->SetGoldCharge(40);
  EXPECT_TRUE(gun->IsReadyLookShown());
  // The collider is 1.1 high and centred on the cannon, so it reaches 0.55 up; a tap 3 units above
  // misses it.
  touch->Tap(Cannon() + platform::Vector3{0, 3, 0});
  EXPECT_EQ(model->mode, GoldGunMode::Normal) << "a finger beside the cannon";
  touch->Tap(Cannon());
  EXPECT_EQ(model->mode, GoldGunMode::MagnumOpus);
  EXPECT_FALSE(gun->IsReadyLookShown());
  Run(1.05);
  EXPECT_TRUE(gun->IsMagnumOpusStreaming());
}

// The collider is 1.5 wide, so it reaches 0.75 to each side: an offset of 0.3 hits and 1.5 misses.
// The last row swipes through the very centre, so only the hidden cannon can explain the missing
// start.
TEST_F(GoldGunOnScreenTest, ASwipeAcrossTheCannonStartsMagnumOpusAndAHiddenOneTakesNothing) {
  struct Case {
    const char* name;
    bool unlocked;
    float offset;
    GoldGunMode expected;
  } cases[] = {
      {"across the cannon", true, 0.3f, GoldGunMode::MagnumOpus},
      {"beside it", true, 1.5f, GoldGunMode::Normal},
      {"the gun not unlocked", false, 0, GoldGunMode::Normal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.unlocked) {
      Unlock(TalentID::GoldGun);
    } else {
      talents.erase(std::string(EnumName(TalentID::GoldGun)));
    }
    MakeCannon();
    EXPECT_EQ(gun->IsGunObjectActive(), c.unlocked);
    model->SetGoldCharge(40);
    touch->controller->SwipeAttackedDelegate.Invoke(Cannon() + platform::Vector3{c.offset, 0, 0});
    EXPECT_EQ(model->mode, c.expected);
    if (!c.unlocked) {
      touch->Tap(Cannon());
      EXPECT_EQ(model->mode, GoldGunMode::Normal);
    }
    // The rows share one model, so mode and charge are put back before the next cannon is made.
    model->SwitchGunMode(GoldGunMode::Normal);
    model->SetGoldCharge(0);
    platform::GameObject::DestroyImmediate(gun->gameObject());
  }
  MakeCannon();  // for the tear-down
}

}  // namespace
