// The heroes on the battlefield against the real battle on the manual clock: their hits, direct
// or carried by projectiles, add up to their damage per second; hidden time is never credited;
// the orb event's taps, bounces, end and power decay.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/stage/StageTestFixture.h"
#include "heroes/HelperField.h"
#include "heroes/HelperHooks.h"
#include "heroes/HelperModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "testing/LogCapture.h"
#include "ui/OptionsController.h"

namespace {

using platform::GameObject;
using platform::Vector3;

// Builds the roster, the controller and one parent for the figures by hand on top of the stage
// fixture, without the scene factory. Tests then add just the figures they need. The fixture
// tallies what heroes deal to the monster, and tests compare that tally with the roster's damage
// per second over a stretch of manual time.
class HeroFieldFixture : public stage_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    options = GameObject::Create("Options")->AddComponent<OptionsController>();
    roster = GameObject::Create("HelperModel")->AddComponent<HelperModel>();
    // An empty save stands for a new game, so no hero is hired until a test calls Hire. The bonus
    // handler is called directly, after the save is read.
    SaveDict<ISavableGlobal> newGame;
    roster->LoadFromSaveDict(newGame);
    roster->BonusModelLoadedHandler();
    root = GameObject::Create("HelperController");
    // The root stays inactive until the figures' parent and the orb are assigned, so the
    // controller wakes with both handles set. AddHelpers keeps the same order.
    root->SetActive(false);
    field = root->AddComponent<HelperController>();
    field->helperLWFBaseGO = platform::Handle<GameObject>(GameObject::Create("Helpers", root));
    GameObject* orb = GameObject::Create("Orb");
    orb->SetActive(false);
    field->helperQTEProjectile = platform::Handle<GameObject>(orb);
    root->SetActive(true);
    // The hook reads boostActive each time it is asked, so a test can switch the boost in mid-run
    // by changing the field.
    fills_.push_back(FillSlot(&HelperHooks::isHelperBoostActive, [this] { return boostActive; }));
    // Test mode is what allows the orb to be started by hand, which the orb tests do through
    // TestInitHelperQTE.
    fills_.push_back(FillSlot(&HelperFieldHooks::isTestMode, [] { return true; }));
    connection_ = controller->DamageDealtToMonsterDelegate.Connect(
        [this](const ZVDouble& damage, DamageType type) {
          // Damage of other types is left out, so the tally holds the heroes' share alone.
          if (type == DamageType::Helper || type == DamageType::HelperEnhanced) {
            dealt = dealt + damage;
            lastType = type;
            ++hits;
          }
        });
  }
  void TearDown() override {
    // The listener and the hook fills capture this fixture, so they go before the objects are
    // destroyed. The controller's root goes before the roster and options it works with, and the
    // stage itself goes last.
    connection_.Disconnect();
    fills_.clear();
    GameObject::DestroyImmediate(root);
    GameObject::DestroyImmediate(roster->gameObject());
    GameObject::DestroyImmediate(options->gameObject());
    StageFixture::TearDown();
  }

  // A figure without clips (it hits as its attack starts), standing at x, hidden until hired.
  Helper* AddFigure(HelperID id, float x = -2) {
    GameObject* figure = GameObject::Create(std::string(EnumName(id)), field->helperLWFBaseGO.Get());
    // Hidden before the component is added, so the hero is registered with its ID set before it is
    // ever enabled. helperSprite stays null, hence no clip has to finish before the hit.
    figure->SetActive(false);
    figure->transform()->SetPosition({x, -1.7f, 0});
    auto* helper = figure->AddComponent<Helper>();
    helper->helperID = id;
    field->RegisterHero(id, helper);
    return helper;
  }
  // Gives the hero a projectile template, a child of its figure that launches 0.4 above the
  // figure's position, as in the scene. A monster must be present, since the aim is taken from the
  // current enemy. The 0.6 s travel time is the flight allowance that the damage bounds below
  // count on.
  template <typename Kind>
  Kind* AddTemplate(Helper* helper) {
    GameObject* go = GameObject::Create("HelperProjectile", helper->gameObject());
    go->SetActive(false);
    Vector3 at = helper->transform()->position();
    go->transform()->SetPosition({at.x, at.y + 0.4f, 0});
    auto* projectile = go->AddComponent<Kind>();
    Vector3 enemy;
    EXPECT_TRUE(HelperProjectile::CurrentEnemyPosition(enemy));
    projectile->targetPosition = enemy;
    projectile->travelTime = 0.6f;
    helper->helperProjectile = platform::Handle<HelperProjectile>(projectile);
    return projectile;
  }
  void Hire(HelperID id, int levels) {
    HelperInfo& info = *roster->GetHelperInfo(id);
    // Sets the purse to twice the full price of these levels, replacing whatever was there, so
    // gold can't be the reason an upgrade fails. Call it from a test body: a failed ASSERT leaves
    // this helper only, not the test.
    player->wallet().SetGold(info.GetFullUpgradeCost(levels, info.ascensionLevel) * ZVDouble(2));
    ASSERT_TRUE(roster->UpgradeHelper(id, levels, true)) << EnumName(id);
  }
  // A monster that no hero can kill in these tests, past its spawn protection.
  void ToughMonster() {
    // Protection is waited out first, which takes game time, so heroes hired earlier may already
    // be in mid-interval when this returns. Tests that need an exact start hide and show the
    // figure afterwards.
    WaitOutProtection();
    ASSERT_TRUE(monsters->currentMonster.has_value());
    monsters->currentMonster->originalHP = ZVDouble(1e30);
    monsters->currentMonster->currentHP = ZVDouble(1e30);
  }
  // Read it after Hire, since hiring levels changes the record it comes from.
  double Dps(HelperID id) { return static_cast<double>(roster->GetHelperInfo(id)->currentBoostedDPS); }
  double Dealt() const { return static_cast<double>(dealt); }

  OptionsController* options = nullptr;
  HelperModel* roster = nullptr;
  GameObject* root = nullptr;
  HelperController* field = nullptr;
  bool boostActive = false;
  ZVDouble dealt;
  // Starts as a type the listener does not store, so a helper type here means a hit was seen.
  DamageType lastType = DamageType::Tap;
  int hits = 0;

 private:
  std::vector<SlotFill> fills_;
  platform::Connection connection_;
};

TEST_F(HeroFieldFixture, DirectHitsAddUpToTheHerosDamagePerSecondAtEverySpeed) {
  Helper* hero = AddFigure(HelperID::H01);
  Hire(HelperID::H01, 10);
  ToughMonster();
  ASSERT_TRUE(hero->gameObject()->activeSelf()) << "hiring shows the figure";
  const double dps = Dps(HelperID::H01);
  ASSERT_GT(dps, 0);
  // In 20 s, speed 1 gives 20 / 2.1 = 9.5, so 9 whole attacks. Speed 6 gives 20 / 0.4 = 50, with
  // two to spare in the minimum.
  struct Case {
    float speed;
    int minHits;
  };
  // Attacks start on the 0.1 s updates: every 2.1 s at speed 1, every 0.4 s at speed 6.
  for (Case c : {Case{1, 9}, Case{6, 48}}) {
    SCOPED_TRACE(c.speed);
    hero->SetAttackSpeed(c.speed);
    dealt = ZVDouble();
    hits = 0;
    // Hiding and showing restarts the hero's timing, so the credited time and the cleared tally
    // begin together.
    hero->gameObject()->SetActive(false);
    hero->gameObject()->SetActive(true);
    engine_.RunFor(20);
    // Every hit carries the time since the previous one; at most the last attack's share is
    // still to come.
    EXPECT_LE(Dealt(), dps * 20.0 * 1.0001);
    // At speed 1 at least 17.9 seconds' worth must have landed, at speed 6 at least 19.65. The
    // factor 1.0001 in the upper bound absorbs rounding in the summed shares.
    EXPECT_GE(Dealt(), dps * (20.0 - 2.1 / c.speed));
    EXPECT_GE(hits, c.minHits);
  }
}

TEST_F(HeroFieldFixture, TimeSpentHiddenIsNeverCredited) {
  Helper* hero = AddFigure(HelperID::H01);
  Hire(HelperID::H01, 10);
  ToughMonster();
  const double dps = Dps(HelperID::H01);
  hero->gameObject()->SetActive(false);
  engine_.RunFor(60);
  EXPECT_EQ(hits, 0);
  hero->gameObject()->SetActive(true);
  engine_.RunFor(10);
  // Were the hidden minute credited, the first hit would carry it and the total would reach far
  // past ten seconds' worth.
  EXPECT_LE(Dealt(), dps * 10.0 * 1.0001);
  EXPECT_GE(Dealt(), dps * (10.0 - 2.1));
}

TEST_F(HeroFieldFixture, AFigureWhoseClipsAreMissingLogsOnceAndStillHits) {
  testing_support::LogCapture log;
  Helper* hero = AddFigure(HelperID::H01);
  auto* lwf = hero->gameObject()->AddComponent<HelperLWFSprite>();
  lwf->sprite = hero->gameObject()->AddComponent<platform::Sprite>();  // no hero frames
  lwf->helperID = HelperID::H01;
  // The sprite is wired while the figure is still hidden, so it is in place when Hire shows the
  // hero.
  hero->helperSprite = lwf;
  hero->gameObject()->SetActive(false);
  Hire(HelperID::H01, 10);
  ToughMonster();
  // Room for five attacks at 2.1 s each. Several attacks ask for the same absent clip, so a single
  // report shows that repeats are suppressed.
  engine_.RunFor(10.5);
  EXPECT_GE(hits, 4);
  int reports = 0;
  for (const auto& entry : log.Entries()) {
    reports += entry.message == "<H01 AttackStart> animation info does not exist";
  }
  EXPECT_EQ(reports, 1);
}

TEST_F(HeroFieldFixture, AnEnhancedHerosDirectHitIsEnhancedOnlyWhileTheBoostRuns) {
  AddFigure(HelperID::H01);
  Hire(HelperID::H01, 10);
  ToughMonster();
  // The hero stays marked as enhanced in both passes; only the hook's answer changes, so the
  // damage type must depend on both.
  roster->GetHelperInfo(HelperID::H01)->isEnhanced = true;
  for (bool boost : {false, true}) {
    SCOPED_TRACE(boost);
    boostActive = boost;
    hits = 0;
    engine_.RunFor(2.2);
    // Without a hit in this pass lastType would still hold the previous pass's value, so the test
    // stops here.
    ASSERT_GT(hits, 0);
    EXPECT_EQ(lastType, boost ? DamageType::HelperEnhanced : DamageType::Helper);
  }
}

TEST_F(HeroFieldFixture, ProjectileHitsOfEveryKindAddUpToTheHerosDamagePerSecond) {
  options->helperProjectilesEnabled = true;
  Helper* hero = AddFigure(HelperID::H01);
  Hire(HelperID::H01, 10);
  ToughMonster();
  const double dps = Dps(HelperID::H01);
  enum class Kind { Melee, Magic, MagicWave, Range, RangeArc, Special };
  for (Kind kind : {Kind::Melee, Kind::Magic, Kind::MagicWave, Kind::Range, Kind::RangeArc,
                    Kind::Special}) {
    SCOPED_TRACE(static_cast<int>(kind));
    // The hero is hidden first so that it launches nothing while its old template, its pool and
    // the projectiles in flight are removed. Otherwise a projectile of the previous kind could hit
    // during this pass or be reused in it.
    hero->gameObject()->SetActive(false);
    if (hero->helperProjectile) GameObject::DestroyImmediate(hero->helperProjectile->gameObject());
    hero->allProjectiles->clear();
    field->ClearAllProjectiles();
    engine_.Step();
    switch (kind) {
      case Kind::Melee: AddTemplate<HelperProjectileMelee>(hero); break;
      case Kind::Magic: AddTemplate<HelperProjectileMagic>(hero); break;
      case Kind::MagicWave: AddTemplate<HelperProjectileMagic>(hero)->useWave = true; break;
      case Kind::Range: AddTemplate<HelperProjectileRange>(hero); break;
      case Kind::RangeArc: {
        auto* arrow = AddTemplate<HelperProjectileRange>(hero);
        arrow->useCurve = true;
        arrow->amp = 0.7f;
        break;
      }
      case Kind::Special: {
        auto* thrown = AddTemplate<HelperProjectileSpecial>(hero);
        Vector3 from = thrown->transform()->position();
        constexpr float kFlight = 0.55f;
        // The force is a magnitude; the projectile picks its own direction, towards the centre
        // line. A target 2 units away needs 2 / 0.55 = 3.64 units per second.
        thrown->sidewayForce = std::abs(thrown->targetPosition.x - from.x) / kFlight;
        // Solves dy = v * t - g * t * t / 2 for v, so the arc passes through the target's height
        // at t = 0.55 s, inside the 0.6 s travel time.
        thrown->upwardForce = (thrown->targetPosition.y - from.y +
                               0.5f * HelperProjectileSpecial::kGravity * kFlight * kFlight) / kFlight;
        break;
      }
    }
    dealt = ZVDouble();
    hits = 0;
    hero->gameObject()->SetActive(true);
    engine_.RunFor(20);
    EXPECT_LE(Dealt(), dps * 20.0 * 1.0001);
    // The last launch may still be in flight.
    EXPECT_GE(Dealt(), dps * (20.0 - 2.1 - 0.6));
    // The ninth launch comes at about 9 * 2.1 = 18.9 s and lands by 19.5 s, just within the run.
    EXPECT_GE(hits, 9);
  }
}

// Compares the two ways back to the pool: the slash is there by the time its hit is seen, the
// spell only after a wait that follows the hit.
TEST_F(HeroFieldFixture, ASlashRejoinsItsPoolAtImpactASpellThreeSecondsLater) {
  options->helperProjectilesEnabled = true;
  Helper* hero = AddFigure(HelperID::H01);
  Hire(HelperID::H01, 10);
  ToughMonster();
  struct Case {
    bool slash;
    float pooledAfterHit;  // seconds from the hit until the pool holds it
  };
  for (Case c : {Case{true, 0}, Case{false, 3}}) {
    SCOPED_TRACE(c.slash);
    hero->gameObject()->SetActive(false);
    if (hero->helperProjectile) GameObject::DestroyImmediate(hero->helperProjectile->gameObject());
    hero->allProjectiles->clear();
    field->ClearAllProjectiles();
    engine_.Step();
    if (c.slash) {
      AddTemplate<HelperProjectileMelee>(hero);
    } else {
      AddTemplate<HelperProjectileMagic>(hero);
    }
    hits = 0;
    hero->gameObject()->SetActive(true);
    ASSERT_TRUE(engine_.RunUntil([this] { return hits > 0; }, 400));
    if (c.pooledAfterHit == 0) {
      EXPECT_EQ(hero->PooledProjectileCount(), 1);
    } else {
      // The pool is still empty 2.8 s after the hit and holds the spell at 3.2 s. The attack 2.1 s
      // after the first finds nothing to reuse and launches a second spell. With a 0.6 s flight
      // the last check falls 3.8 s after the first launch, before a third attack at 4.2 s could
      // take the pooled one.
      EXPECT_EQ(hero->PooledProjectileCount(), 0);
      engine_.RunFor(c.pooledAfterHit - 0.2);
      EXPECT_EQ(hero->PooledProjectileCount(), 0);
      engine_.RunFor(0.4);
      EXPECT_EQ(hero->PooledProjectileCount(), 1);
    }
  }
}

TEST_F(HeroFieldFixture, AMissedProjectileDealsNothingAndRejoinsThePoolAfterItsWait) {
  options->helperProjectilesEnabled = true;
  Helper* hero = AddFigure(HelperID::H01);
  Hire(HelperID::H01, 10);
  ToughMonster();
  auto* spell = AddTemplate<HelperProjectileMagic>(hero);
  spell->targetPosition = {-2, 6, 4};  // far above the monster
  spell->travelTime = 5;
  // The hero has been visible since Hire and time has passed since then, so its timer is restarted
  // to make the first launch fall at a known moment.
  hero->gameObject()->SetActive(false);
  hero->gameObject()->SetActive(true);
  engine_.RunFor(2.05);  // the first launch
  // Attacks are now 2 / 0.01 = 200 s apart.
  hero->SetAttackSpeed(0.01f);  // no second one during the test
  // About 6.95 s in, the 5 s flight that began near 2 s is only just ending. The further 3.2 s
  // cover the 3 s wait before the spell is pooled.
  engine_.RunFor(4.9);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(hero->PooledProjectileCount(), 0);
  engine_.RunFor(3.2);
  EXPECT_EQ(hits, 0);
  EXPECT_EQ(hero->PooledProjectileCount(), 1);
}

TEST_F(HeroFieldFixture, AThrownObjectRejoinsItsPoolAfterItsWaitAndIsThrownAgain) {
  options->helperProjectilesEnabled = true;
  Helper* hero = AddFigure(HelperID::H01);
  Hire(HelperID::H01, 10);
  ToughMonster();
  auto* templ = AddTemplate<HelperProjectileSpecial>(hero);
  Vector3 from = templ->transform()->position();
  constexpr float kFlight = 0.55f;
  templ->sidewayForce = std::abs(templ->targetPosition.x - from.x) / kFlight;
  templ->upwardForce =
      (templ->targetPosition.y - from.y + 0.5f * HelperProjectileSpecial::kGravity * kFlight * kFlight) /
      kFlight;
  // Drops any hit made before the template was attached.
  hits = 0;
  hero->gameObject()->SetActive(true);
  ASSERT_TRUE(engine_.RunUntil([this] { return hits > 0; }, 400));
  hero->SetAttackSpeed(0.01f);  // no second throw while the first one waits
  EXPECT_EQ(hero->PooledProjectileCount(), 0);
  engine_.RunFor(3.2);
  ASSERT_EQ(hero->PooledProjectileCount(), 1);
  // A copy of the handle, kept to follow this one object after it leaves the queue. It turns false
  // if the object is destroyed.
  platform::Handle<HelperProjectile> pooled = hero->allProjectiles->front();
  ASSERT_TRUE(pooled);
  EXPECT_FALSE(pooled->gameObject()->activeSelf());

  hero->SetAttackSpeed(1);
  // The tally still holds the first hit, so the second one ends the wait.
  ASSERT_TRUE(engine_.RunUntil([this] { return hits > 1; }, 600));
  // The same object was taken from the pool, thrown and hit again.
  EXPECT_TRUE(pooled);
  // An empty pool and an active object together show that the throw took the waiting projectile
  // and did not clone a new one.
  EXPECT_EQ(hero->PooledProjectileCount(), 0);
  EXPECT_TRUE(pooled->gameObject()->activeSelf());
}

TEST_F(HeroFieldFixture, AThrownObjectGoesTowardsTheCentreLine) {
  for (float x : {2.0f, -2.0f}) {
    SCOPED_TRACE(x);
    GameObject* go = GameObject::Create("Thrown");
    go->transform()->SetPosition({x, 0, 4});
    auto* thrown = go->AddComponent<HelperProjectileSpecial>();
    thrown->DoAttack(ZVDouble(1), nullptr);
    // From x = 2 the throw must not go right, from x = -2 it must. This is why the tests above
    // pass sidewayForce as an absolute value.
    EXPECT_EQ(thrown->velocity.x > 0, x < 0);
    GameObject::DestroyImmediate(go);
  }
}

// Adds one hero on each side of the monster, since an orb needs a hired hero on both. The figures
// are registered but not hired; each test hires those it wants.
class HeroOrbFixture : public HeroFieldFixture {
 protected:
  void SetUp() override {
    HeroFieldFixture::SetUp();
    left = AddFigure(HelperID::H01, -2);
    right = AddFigure(HelperID::H18, 2);
    end_ = field->HelperQTEEndDelegate.Connect([this] { ++ends; });
  }
  void TearDown() override {
    end_.Disconnect();
    HeroFieldFixture::TearDown();
  }
  // Brings the total to count whatever other sources give, by replacing the share posted under
  // "test". With a total of 4 of which 1 is ours, asking for 5 posts 5 - 4 + 1 = 2, and the other
  // 3 make it 5. The assertion checks the result.
  void SetCount(double count) {
    bonuses->ModifyBonus(BonusType::HelperQTECount,
                         ZVDouble(count) - bonuses->GetBonus(BonusType::HelperQTECount) +
                             bonuses->GetBonusFromModifierID("test", BonusType::HelperQTECount),
                         "test", true);
    ASSERT_DOUBLE_EQ(static_cast<double>(bonuses->GetBonus(BonusType::HelperQTECount)), count);
  }
  // Waits for the end of the current flight, whether in, between heroes or out.
  void Arrive() { ASSERT_TRUE(engine_.RunUntil([this] { return !field->IsOrbMoving(); }, 200)); }
  Helper* left = nullptr;
  Helper* right = nullptr;
  int ends = 0;

 private:
  platform::Connection end_;
};

TEST_F(HeroOrbFixture, TheOrbBouncesAsOftenAsTheCountAllowsThenLeavesAndEnds) {
  Hire(HelperID::H01, 1);
  Hire(HelperID::H18, 1);
  struct Case {
    double count;
    int taps;
  };
  // A count of 3 allows three taps, the third being the last shot. A count of 0 still grants one
  // tap, which is the last shot at once.
  for (Case c : {Case{3, 3}, Case{0, 1}}) {
    SCOPED_TRACE(c.count);
    SetCount(c.count);
    ends = 0;
    field->TestInitHelperQTE();
    ASSERT_TRUE(field->activeQTE);
    Arrive();
    for (int tap = 1; tap <= c.taps; ++tap) {
      SCOPED_TRACE(tap);
      ASSERT_TRUE(field->helperQTEButtonCollider);
      field->HelperQTEButtonHandler();
      EXPECT_FALSE(field->helperQTEButtonCollider) << "one tap per arrival";
      EXPECT_EQ(field->isLastOrbShot, tap == c.taps);
      if (tap == c.taps) {
        // The last shot is slower than an ordinary bounce, whose default is 0.2 s.
        EXPECT_FLOAT_EQ(field->moveBetweenTime, 0.4f);
        // An expiry while the last shot flies is ignored.
        field->QTEExpiredHandler(QTEType::Helper);
        EXPECT_TRUE(field->activeQTE);
      }
      Arrive();
    }
    // The event ends when the last shot arrives, not at the tap, and reports its end once despite
    // the expiry in between. The bounce count keeps its value until the next orb starts, so it can
    // still be read here.
    EXPECT_FALSE(field->activeQTE);
    EXPECT_EQ(field->HelperQTEBounceCount, c.taps);
    EXPECT_EQ(ends, 1);
  }
}

TEST_F(HeroOrbFixture, WithHeroesOnOneSideOnlyNoOrbComes) {
  // H18 on the right stays unhired, so there is no hero for the orb to bounce to.
  Hire(HelperID::H01, 1);
  field->QTEReadyHandler(QTEType::Helper);
  EXPECT_FALSE(field->activeQTE);
  EXPECT_FALSE(field->IsOrbMoving());
}

TEST_F(HeroOrbFixture, AnUntappedOrbFliesOutWhenTheEventExpires) {
  Hire(HelperID::H01, 1);
  Hire(HelperID::H18, 1);
  field->QTEReadyHandler(QTEType::Helper);
  Arrive();
  field->QTEExpiredHandler(QTEType::Helper);
  // The event is over and reported as soon as it expires, while the orb is still on its way out.
  // The orb object is switched off only when that flight arrives.
  EXPECT_FALSE(field->activeQTE);
  EXPECT_EQ(ends, 1);
  Arrive();
  EXPECT_FALSE(field->helperQTEProjectile->activeSelf());
  field->HelperQTEButtonHandler();
  EXPECT_EQ(field->HelperQTEPower, 0) << "a tap after the flight out does nothing";
}

TEST_F(HeroOrbFixture, EachTapsPowerDecaysAfterTheActiveDuration) {
  Hire(HelperID::H01, 1);
  Hire(HelperID::H18, 1);
  // Five bounces keep both taps below from being the last shot, so the orb takes the second tap.
  SetCount(5);
  bonuses->ModifyBonus(BonusType::HelperQTEDamage, ZVDouble(2), "testDamage", true);
  // Read back from the engine, since other sources may add to the value posted above.
  const double base = static_cast<double>(bonuses->GetBonus(BonusType::HelperQTEDamage));
  field->HelperQTEActiveDuration = 10;
  field->TestInitHelperQTE();
  Arrive();
  field->HelperQTEButtonHandler();
  engine_.RunFor(1.0);  // the bounce arrives well within the second
  ASSERT_TRUE(field->helperQTEButtonCollider);
  ASSERT_EQ(field->HelperQTEPower, 1);
  field->HelperQTEButtonHandler();
  ASSERT_EQ(field->HelperQTEPower, 2);
  auto posted = [this] {
    return static_cast<double>(
        bonuses->GetBonusFromModifierID(HelperController::helperQTEBonusString, BonusType::AllHelperDamage));
  };
  struct Step {
    double wait;
    int power;
  };
  // The taps fall at 0 s and 1 s and each lasts 10 s on its own, so power drops at 10 s and at 11
  // s. The steps look at 1, 9.8, 10.2, 10.8 and 11.2 s and expect 2, 2, 1, 1 and 0.
  for (Step s : {Step{0, 2}, Step{8.8, 2}, Step{0.4, 1}, Step{0.6, 1}, Step{0.4, 0}}) {
    engine_.RunFor(s.wait);
    SCOPED_TRACE(s.power);
    EXPECT_EQ(field->HelperQTEPower, s.power);
    // The posted bonus is the orb damage raised to the power: with a base of 2 it goes 4, 4, 2, 2,
    // 1. At power 0 it is 1, which leaves hero damage unchanged.
    EXPECT_NEAR(posted(), std::pow(base, s.power), 1e-9);
  }
}

TEST_F(HeroOrbFixture, ASwipeNearTheOrbTapsIt) {
  Hire(HelperID::H01, 1);
  Hire(HelperID::H18, 1);
  SetCount(5);
  // The two distances lie on either side of the 1.25 reach.
  for (float distance : {1.2f, 1.3f}) {
    SCOPED_TRACE(distance);
    // Ends the orb left over from the previous distance, so each pass starts with a fresh one.
    field->StopHelperQTE();
    field->TestInitHelperQTE();
    Arrive();
    // Taken after the orb has arrived, so the comparison sees only what the swipe adds.
    int before = field->HelperQTEBounceCount;
    Vector3 orb = field->helperQTEProjectile->transform()->position();
    field->SwipeAttackedHandler({orb.x + distance, orb.y, 0});
    EXPECT_EQ(field->HelperQTEBounceCount, before + (distance < 1.25f ? 1 : 0));
  }
}

}  // namespace
