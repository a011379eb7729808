/*
 * Plays taps, fairies, monster deaths, prestiges and season changes into StatsTrackedBonusModel
 * and checks what it posts on BonusModel. A typical test posts a rate, fires events or steps the
 * clock, then reads the type the formulas use, such as PetDamage. The fixture holds the events,
 * the season state and both models, and the UTC time sits in a file-level variable that the tests
 * move. Expected values take two shapes: 1 + rate x count for some types, rate to the power of
 * count for others. The last tests take the counters through the save and the server JSON.
 */
#include "player/bonus/StatsTrackedBonusModel.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/GameEvents.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "player/bonus/BonusTestFixture.h"

namespace {

using bonus_test::BonusFixture;

// ManualUtc is installed as a plain function with no object behind it, so the time it returns has
// to live at namespace scope.
std::int64_t g_utcTicks = 0;
std::int64_t ManualUtc() {
  return g_utcTicks;
}

// The stats model on the built-in rows, with the game's events played by the test and the UTC
// clock moved by hand.
class StatsTest : public BonusFixture {
 protected:
  // Clock, hooks and season facts are set before Build creates the models, so anything they read
  // or connect to on creation already belongs to the test.
  void SetUp() override {
    BonusFixture::SetUp();
    ZVTime::ResetForTests();
    SetUtc(DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc));
    DateTime::SetUtcClockForTesting(ManualUtc);
    BonusHooks& hooks = BonusHooks::Get();
    hooks.connectPlayerTapped = [this](std::function<void()> h) { return tapped.Connect(h); };
    hooks.connectFairyTapped = [this](std::function<void()> h) { return fairy.Connect(h); };
    hooks.connectSeasonJoinedOrLeft = [this](std::function<void()> h) { return season.Connect(h); };
    hooks.connectMonsterDeathMoment = [this](std::function<void(const BonusMonsterDeath&)> h) {
      return death.Connect(h);
    };
    // These lambdas read the members at the time of the call, so a test can change seasonActive or
    // seasonStart midway without installing them again.
    GameFacts::Get().isPlayerSeasonActive = [this] { return seasonActive; };
    hooks.seasonStart = [this] { return seasonStart; };
    Build();
  }
  // The clock override is static and would otherwise carry over into whatever test runs next.
  void TearDown() override {
    DateTime::SetUtcClockForTesting(nullptr);
    ZVTime::ResetForTests();
    BonusFixture::TearDown();
  }

  void Build() {
    bonuses = MakeModel();
    stats = platform::GameObject::Create("Stats")->AddComponent<StatsTrackedBonusModel>();
  }
  // The events outlive the restart, but both models are new: counters are back at their defaults
  // and posted rates are gone, so a test has to post and load them again. The old pointers are
  // replaced by Build.
  void Restart() {
    platform::GameObject::DestroyImmediate(stats->gameObject());
    platform::GameObject::DestroyImmediate(bonuses->gameObject());
    Build();
  }
  static void SetUtc(DateTime when) { g_utcTicks = when.Ticks(); }
  // Whole seconds of game time, one frame a second, the UTC clock moving along.
  void Seconds(int count) {
    // The clock moves before the frame runs, so each frame already sees its new second.
    for (int i = 0; i < count; ++i) {
      g_utcTicks += TimeSpan::TicksPerSecond;
      engine_.Step(1, 1.0);
    }
  }
  // Returns one when nothing is posted under the identifier, so an absent bonus reads like one
  // without effect.
  ZVDouble From(const char* identifier, BonusType type) const {
    return bonuses->HasBonus(identifier, type) ? bonuses->GetBonusFromModifierID(identifier, type)
                                               : ZVDouble::One;
  }

  platform::Event<> tapped, fairy, season;
  platform::Event<const BonusMonsterDeath&> death;
  bool seasonActive = false;
  DateTime seasonStart = DateTime::MaxValue;
  BonusModel* bonuses = nullptr;
  StatsTrackedBonusModel* stats = nullptr;
};

TEST_F(StatsTest, TapsSincePrestigeRaisePetDamageLinearly) {
  bonuses->ModifyBonus(BonusType::PetDamagePerPrestigeTap, 0.0001, "artifact");
  LoadChain::Raise(LoadStep::GameLoaded);
  for (int i = 0; i < 1000; ++i) tapped.Invoke();
  EXPECT_EQ(From(StatsTrackedBonusModel::PET_DAMAGE_PER_PRESTIGE_TAP_ID, BonusType::PetDamage),
            ZVDouble(1) + ZVDouble(0.0001) * ZVDouble(1000));
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::PetDamage)), 1.1, 1e-12);
  // Tap 1001 shows that each tap refreshes the bonus: 1 + 0.0001 x 1001 = 1.1001.
  tapped.Invoke();
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::PetDamage)), 1.1001, 1e-12);
  // A rate taken away leaves 1 + 0 x taps: the identity, so the bonus is gone.
  bonuses->RemoveBonus("artifact");
  EXPECT_EQ(bonuses->GetBonus(BonusType::PetDamage), ZVDouble(1));
}

TEST_F(StatsTest, PerPrestigeCountsStopAtTheirCaps) {
  bonuses->ModifyBonus(BonusType::GoldAllPerPrestigeRadeduvoze, 2, "rate");
  bonuses->ModifyBonus(BonusType::JackpotGoldPerPrestigeFairy, 1.5, "rate2");
  // The raw counter runs past the cap and only the getter limits it. The bonus uses the limited
  // count: 2 to the power of 10 is 1024, where 11 would give 2048.
  for (int i = 0; i < 11; ++i) death.Invoke(BonusMonsterDeath{true, false});
  EXPECT_EQ(stats->numberOfRadeduvozePerPrestige, 11);
  EXPECT_EQ(stats->NumberOfRadeduvozePerPrestige(), 10);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::GoldAll)), 1024, 1e-9);
  for (int i = 0; i < 30; ++i) fairy.Invoke();
  EXPECT_EQ(stats->NumberOfFairyTappedPerPrestige(), 25);
  EXPECT_EQ(bonuses->GetBonus(BonusType::JackpotGold), ZVDouble::Pow(1.5, 25));
}

TEST_F(StatsTest, ThePerSecondBonusRunsFromThePrestigeAndNeedsADate) {
  bonuses->ModifyBonus(BonusType::GoldAllPerPrestigeSecond, 0.5, "rate");
  LoadChain::Raise(LoadStep::GameLoaded);
  // No prestige date yet: no bonus.
  Seconds(3);
  // While the date is still the minimum date-time, counting from it would give an enormous number
  // of seconds, so no bonus may appear.
  EXPECT_EQ(bonuses->GetBonus(BonusType::GoldAll), ZVDouble(1));

  Listen(bonuses);
  GameEvents::Prestige().Invoke();
  EXPECT_EQ(bonuses->GetBonus(BonusType::GoldAll), ZVDouble(1.5));  // n = 1 at once
  // The count is at least 1 but not shifted by 1: right after the prestige it gives 1 + 0.5 x 1,
  // and after four seconds 1 + 0.5 x 4 = 3, not 3.5.
  Seconds(4);
  EXPECT_EQ(bonuses->GetBonus(BonusType::GoldAll), ZVDouble(3));  // 1 + 0.5 x 4
  // The bonus changes every second, and these changes must reach the listener without a GoldAll
  // announcement.
  for (const auto& a : announced) EXPECT_NE(a.type, BonusType::GoldAll);

  for (int i = 0; i < 5; ++i) tapped.Invoke();
  GameEvents::Prestige().Invoke();
  EXPECT_EQ(stats->numberOfTapsPerPrestige, 0);
  EXPECT_EQ(bonuses->GetBonus(BonusType::GoldAll), ZVDouble(1.5));
}

TEST_F(StatsTest, SeasonCountersMoveOnlyWhileTheSeasonIsActive) {
  bonuses->ModifyBonus(BonusType::ClanShipDamagePerSeasonGorak, 0.01, "a");
  bonuses->ModifyBonus(BonusType::GoldAllPerSeasonRadeduvoze, 0.1, "b");
  bonuses->ModifyBonus(BonusType::TwilightBoostPerSeasonFairy, 0.2, "c");
  death.Invoke(BonusMonsterDeath{false, true});
  fairy.Invoke();
  EXPECT_EQ(stats->numberOfGoraksDefeatedPerSeason, 0);
  EXPECT_EQ(stats->numberOfFairyTappedPerSeason, 0);

  seasonActive = true;
  // Each of the three deaths counts as a gorak, while the second flag, set only on the first,
  // feeds the season radeduvoze count. Hence 1 + 0.01 x 3 = 1.03 and 1 + 0.1 x 1 = 1.1.
  for (int i = 0; i < 3; ++i) death.Invoke(BonusMonsterDeath{false, i == 0});
  fairy.Invoke();
  EXPECT_EQ(stats->numberOfGoraksDefeatedPerSeason, 3);
  EXPECT_EQ(stats->numberOfRadeduvozeDefeatedPerSeason, 1);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::ClanShipDamage)), 1.03, 1e-12);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::GoldAll)), 1.1, 1e-12);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::TwilightFairySkillAmount)), 1.2,
              1e-12);

  season.Invoke();  // joining or leaving starts the season counters again
  EXPECT_EQ(stats->numberOfGoraksDefeatedPerSeason, 0);
  EXPECT_EQ(bonuses->GetBonus(BonusType::ClanShipDamage), ZVDouble(1));
  EXPECT_EQ(bonuses->GetBonus(BonusType::TwilightFairySkillAmount), ZVDouble(1));
}

TEST_F(StatsTest, SeasonDayBonusesStepShortlyAfterEachMidnight) {
  // Ten seconds before midnight, almost three days into the season, only two whole days count, so
  // the rate of 2 gives 2 x 2 = 4.
  SetUtc(DateTime(2026, 3, 10, 23, 59, 50, DateTimeKind::Utc));
  seasonStart = DateTime(2026, 3, 8, 0, 0, 0, DateTimeKind::Utc);
  seasonActive = true;
  bonuses->ModifyBonus(BonusType::AllDamagePerSeasonDay, 2, "rate", false);
  LoadChain::Raise(LoadStep::GameLoaded);
  EXPECT_EQ(stats->NumberOfSeasonDays(), 2);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::AllDamage)), 4, 1e-12);
  // This lands exactly on midnight, where the old value is still expected; the step to 2 x 2 x 2 =
  // 8 comes within the next two seconds.
  Seconds(10);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::AllDamage)), 4, 1e-12);
  Seconds(2);
  EXPECT_EQ(stats->NumberOfSeasonDays(), 3);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::AllDamage)), 8, 1e-12);

  // Out of the season the day bonuses go; before its start the power is 0.
  seasonActive = false;
  season.Invoke();
  EXPECT_EQ(bonuses->GetBonus(BonusType::AllDamage), ZVDouble(1));
  seasonActive = true;
  // The start now lies about three weeks ahead. A negative day count used as the exponent would
  // turn the rate of 2 into a tiny fraction and cut the damage, so the exponent stops at 0.
  seasonStart = DateTime(2026, 4, 1, 0, 0, 0, DateTimeKind::Utc);
  season.Invoke();
  EXPECT_LT(stats->NumberOfSeasonDays(), 0);
  EXPECT_EQ(bonuses->GetBonus(BonusType::AllDamage), ZVDouble(1));
}

// The counters survive a restart through the save, across a midnight; the rebuilt bonuses match
// the old ones.
TEST_F(StatsTest, CountersSurviveASaveRoundTripAndARestart) {
  SetUtc(DateTime(2026, 3, 10, 23, 59, 50, DateTimeKind::Utc));
  seasonStart = DateTime(2026, 3, 8, 0, 0, 0, DateTimeKind::Utc);
  seasonActive = true;
  // The rates live in the bonus model, which Restart destroys, so the same set is posted once
  // before and once after it.
  auto postRates = [this] {
    bonuses->ModifyBonus(BonusType::CritDamagePerSeasonDay, 2, "rate.day", false);
    bonuses->ModifyBonus(BonusType::PetDamagePerPrestigeTap, 0.001, "rate.tap", false);
    // This rate and the next both end up on GoldAll, where they multiply: 1.5 to the power of 3 is
    // 3.375, times 1 + 0.01 x 30 = 1.3.
    bonuses->ModifyBonus(BonusType::GoldAllPerPrestigeRadeduvoze, 1.5, "rate.chest", false);
    bonuses->ModifyBonus(BonusType::GoldAllPerPrestigeSecond, 0.01, "rate.second", false);
    bonuses->ModifyBonus(BonusType::TapDamagePerSeasonPrestige, 0.1, "rate.prestige", false);
  };
  postRates();
  LoadChain::Raise(LoadStep::GameLoaded);
  // The prestige comes first because it clears the per-prestige counters and sets the date the
  // seconds run from.
  GameEvents::Prestige().Invoke();
  for (int i = 0; i < 40; ++i) tapped.Invoke();
  for (int i = 0; i < 3; ++i) death.Invoke(BonusMonsterDeath{true, false});
  stats->UpdatePrestigePerSeason(4);
  Seconds(30);
  const ZVDouble petDamage = bonuses->GetBonus(BonusType::PetDamage);
  const ZVDouble tapDamage = bonuses->GetBonus(BonusType::TapDamage);
  // Midnight passed 10 seconds in: the third season day is counted.
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::CritDamage)), 8, 1e-12);

  SaveDict<ISavableGlobal> saved;
  stats->SaveToSaveDict(saved);
  // Going through text and back proves that the values survive as written JSON, not just as
  // objects in memory.
  SaveDict<ISavableGlobal> reread(platform::Json::parse(saved.AsJson().dump()));
  Restart();
  postRates();
  stats->LoadFromSaveDict(reread);
  // Rates and counters are both in place by now, so this step can rebuild the bonuses from them.
  LoadChain::Raise(LoadStep::GameLoaded);
  EXPECT_EQ(stats->numberOfTapsPerPrestige, 40);
  EXPECT_EQ(stats->numberOfRadeduvozePerPrestige, 3);
  EXPECT_EQ(stats->numberOfPrestigePerSeason, 4);
  EXPECT_EQ(bonuses->GetBonus(BonusType::PetDamage), petDamage);
  EXPECT_EQ(bonuses->GetBonus(BonusType::TapDamage), tapDamage);
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::CritDamage)), 8, 1e-12);
  // 30 seconds have passed since the prestige, across the restart.
  EXPECT_NEAR(static_cast<double>(bonuses->GetBonus(BonusType::GoldAll)), 3.375 * 1.3, 1e-9);
}

TEST_F(StatsTest, DamagedOrMissingSaveValuesKeepSafeDefaults) {
  stats->numberOfFairyTappedPerPrestige = 7;
  // Three kinds of damage: a negative count, text in place of a number and an unreadable date. The
  // fairy count is left out, and its preset 7 tells a kept value from a reset one.
  SaveDict<ISavableGlobal> bad(platform::Json::parse(
      R"({"numberOfTapsPerPrestige":-50,"numberOfRadeduvozePerPrestige":"many",)"
      R"("timeSinceLastPrestige":"not a date"})"));
  stats->LoadFromSaveDict(bad);
  EXPECT_EQ(stats->numberOfTapsPerPrestige, 0);
  EXPECT_EQ(stats->numberOfRadeduvozePerPrestige, 0);
  EXPECT_EQ(stats->numberOfFairyTappedPerPrestige, 7);  // missing key: kept
  EXPECT_EQ(stats->timeSinceLastPrestige, DateTime::MinValue);
  EXPECT_GT(log_.Count(platform::LogLevel::Error), 0);

  bonuses->ModifyBonus(BonusType::GoldAllPerPrestigeSecond, 0.5, "rate");
  LoadChain::Raise(LoadStep::GameLoaded);
  EXPECT_EQ(bonuses->GetBonus(BonusType::GoldAll), ZVDouble(1));
}

TEST_F(StatsTest, TheServerExchangeCarriesTheSeasonCounters) {
  stats->LoadFromServer(
      platform::Json::parse(R"({"season_prestige_count":6,"numberOfGoraksDefeatedPerSeason":12,)"
                            R"("numberOfFairyTappedPerSeason":2})"));
  EXPECT_EQ(stats->numberOfPrestigePerSeason, 6);
  EXPECT_EQ(stats->numberOfGoraksDefeatedPerSeason, 12);
  // With no prestige date known, loading from the server starts the per-second count at the
  // current time.
  EXPECT_EQ(stats->timeSinceLastPrestige, ZVTime::currentTimeUTC());
  platform::Json out = platform::Json::object();
  stats->SaveToServer(out);
  // The prestige count of 6 is not sent back; it only comes from the server. The comparison is on
  // text, so the order of the keys matters too.
  EXPECT_EQ(out.dump(),
            R"({"numberOfGoraksDefeatedPerSeason":12,"numberOfRadeduvozeDefeatedPerSeason":0,)"
            R"("numberOfFairyTappedPerSeason":2})");

  bonuses->ModifyBonus(BonusType::GoldAllPerSeasonPrestige, 0.5, "rate");
  // The server's count replaces the old 6 instead of adding to it: 1 + 0.5 x 2 = 2. The empty
  // object that follows leaves the 2 in place.
  stats->SyncToServer(platform::Json::parse(R"({"season_prestige_count":2})"));
  EXPECT_EQ(bonuses->GetBonus(BonusType::GoldAll), ZVDouble(2));
  stats->SyncToServer(platform::Json::parse("{}"));
  EXPECT_EQ(stats->numberOfPrestigePerSeason, 2);
}

}  // namespace
