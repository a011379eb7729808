// The monster model's formulas against hand computations, its damage rules and its scaling rows.
#include "battle/monsters/MonsterModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/monsters/MonsterModelHooks.h"
#include "data/InfoDocs.h"
#include "data/ZVEncryption.h"
#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "platform/io/FileSystem.h"
#include "platform/net/Json.h"
#include "player/bonus/BonusTestFixture.h"
#include "server/ServerVarsModel.h"
#include "testing/HookSnapshot.h"

namespace {

// One cell per column, so each test row below carries seven. A list of theme multipliers has
// commas of its own and must stand in quotes to stay a single cell.
constexpr const char* kScalingHeader =
    "Stage,BonusTypeA,BonusAmountA,BonusTypeB,BonusAmountB,Variance,ThemeMultiplierSequence\n";

// The tolerance is relative because amounts run from 1 to beyond 10^67 at stage 1000, where no
// fixed margin would fit. An expected 0 leaves no tolerance at all, so a dead monster's health has
// to be exactly zero.
void ExpectAmountNear(const ZVDouble& actual, double expected, const char* what) {
  double value = static_cast<double>(actual);
  EXPECT_NEAR(value, expected, std::abs(expected) * 1e-9) << what;
}

// Runs each test with a bonus model and a battle made of plain members: the slots filled in SetUp
// read stage, maxStage and prestiging, and count the spawn and damage events. A test therefore
// steers the model by assigning a member and checks what it raised by reading a counter.
class MonsterModelTest : public bonus_test::BonusFixture {
 protected:
  void SetUp() override {
    BonusFixture::SetUp();
    MonsterModelHooks& hooks = MonsterModelHooks::Get();
    // The slot reads the member on each call, so assigning stage changes what the model sees but
    // tells it nothing; MoveTo also raises the event.
    GameFacts::Get().currentStage = [this] { return stage; };
    hooks.connectStageChangedPreSpawn = [this](std::function<void(StageType)> handler) {
      return stageChanged.Connect(std::move(handler));
    };
    hooks.monsterSpawned = [this](const MonsterInfo&) { ++spawned; };
    hooks.damageDealtToMonster = [this](const ZVDouble&, DamageType) { ++damageEvents; };
    GameFacts::Get().seasonalMaxStageReached = [this] { return maxStage; };
    GameFacts::Get().isPrestigeInProgress = [this] { return prestiging; };
    bonuses = MakeModel();
    // The server defaults post base chances; the hand computations start from neutral totals.
    for (BonusType type : {BonusType::Goldx10Chance, BonusType::ChestChance,
                           BonusType::MultiMonstersGold, BonusType::StageSkipMonsterSpawnChance}) {
      bonuses->ResetBonus(type, false);
    }
  }
  void TearDown() override {
    // The server variables are statics shared by the whole test process. Without this, a test that
    // empties the sequence or sets a spread of 3 would change the results of those that run after
    // it.
    ServerVarsModel::themeMultiplierSequence = sequence_;
    ServerVarsModel::monsterHpVariance = variance_;
    // The slots hold lambdas that capture this fixture, so they must be put back before it is
    // destroyed.
    hooks_.Restore();
    BonusFixture::TearDown();
  }

  MonsterModel* MakeMonsterModel() {
    return platform::GameObject::Create("MonsterModel")->AddComponent<MonsterModel>();
  }

  // The text is encrypted and put at the downloaded document's path, so ParseGorakScalingInfo
  // reads it by its ordinary route. A second call replaces the rows of the first, but the model
  // notices only at its next parse.
  void WriteScaling(const std::string& rows) {
    platform::FileSystem::CreateDirectory("gamedata");
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(
        platform::FileSystem::WriteAllText(InfoDocs::DownloadedPath("GorakScalingInfo"),
                                           ZVEncryption::SimpleEncrypt(kScalingHeader + rows)));
  }

  // The stage logic moving to a stage: the model hears it before the spawn.
  void MoveTo(int newStage) {
    // The stage must be set before the event is raised: the handler is passed only a StageType, so
    // the number it looks up has to be the new one already.
    stage = newStage;
    stageChanged.Invoke(StageType::Main);
  }

  int stage = 1;
  int maxStage = 0;
  bool prestiging = false;
  int spawned = 0;
  int damageEvents = 0;
  BonusModel* bonuses = nullptr;
  platform::Event<StageType> stageChanged;

 private:
  // Taken while the fixture is constructed, before SetUp fills any slot, so Restore brings back
  // the earlier contents. The two copies below rely on the same timing.
  testing_support::HookSnapshot<MonsterModelHooks, GameFacts> hooks_;
  std::vector<float> sequence_ = ServerVarsModel::themeMultiplierSequence;
  float variance_ = ServerVarsModel::monsterHpVariance;
};

// The curves by hand: 17.5 x 1.38^min(s, 100) x 10^(expo1 x max(s - 100, 0)^expo2).
double Curve(int s, double expo1, double expo2) {
  // Up to stage 100 the second factor is 10^0 = 1. At 150 the exponent is 0.03 x 50^1.098, about
  // 2.2, which multiplies the health by roughly 160. The max also keeps a negative base away from
  // a fractional power, which would give NaN.
  return 17.5 * std::pow(1.38, std::min(s, 100)) *
         std::pow(10.0, expo1 * std::pow(std::max(s - 100, 0), expo2));
}

TEST_F(MonsterModelTest, HealthAndGoldFollowTheCurvesAtSeveralStages) {
  MonsterModel* model = MakeMonsterModel();
  struct Case {
    int stage;
    double health;
  };
  // Stages 1 and 10 lie on the first part of the curve, 100 is the last stage before the second
  // factor starts to count, and 150 and 1000 lie beyond it.
  const Case cases[] = {{1, 24.15},
                        {10, 17.5 * std::pow(1.38, 10)},
                        {100, 17.5 * std::pow(1.38, 100)},
                        {150, Curve(150, 0.03, 1.098)},
                        {1000, Curve(1000, 0.03, 1.098)}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    ExpectAmountNear(model->GetMonsterHP(c.stage, MonsterClass::Normal, false), c.health, "health");
    // Gold: the gold curve x 0.008 (a float server variable) + 0.02 x min(stage, 100), at least
    // 1, rounded up below 10.
    double g = Curve(c.stage, 0.04, 1.036) * static_cast<double>(0.008f) +
               static_cast<double>(0.02f * static_cast<float>(std::min(c.stage, 100)));
    // Stage 1 gives 24.15 x 0.008 + 0.02, about 0.21, which is lifted to 1. Stage 10 gives about
    // 3.71, which rounds up to 4. The float constants above are deliberate in effect: 0.008f
    // differs from 0.008 by more than the 1e-9 tolerance.
    g = std::max(g, 1.0);
    if (g < 10) g = std::ceil(g);
    ExpectAmountNear(model->GetMonsterGoldDrop(c.stage, MonsterClass::Normal, 1, false), g, "gold");
  }
}

TEST_F(MonsterModelTest, BossesGrowWithTheStageAndTakeTheirThemeItem) {
  MonsterModel* model = MakeMonsterModel();
  struct Case {
    int stage;
    MonsterClass monsterClass;
    double factor;  // over the normal monster's health
  };
  // The exponent grows by 0.005 per stage. At stage 20000 it is 100, and 1.13^100, about 200,000,
  // is cut to 500.
  auto growth = [](int s) {
    return std::min(500.0, std::pow(static_cast<double>(1.13f),
                                    static_cast<double>(0.005f * static_cast<float>(s))));
  };
  // Stages 1 and 6 share the item 2, while 5 and 20000 share 8, so the list of five repeats with
  // index (stage - 1) mod 5; stage 9 lands on index 3, which is 5. The dungeon boss and the
  // tutorial monster take a fixed factor without growth or theme item.
  const Case cases[] = {
      {1, MonsterClass::Boss, growth(1) * 2}, {5, MonsterClass::Boss, growth(5) * 8},
      {6, MonsterClass::Boss, growth(6) * 2}, {9, MonsterClass::StageSkipBoss, growth(9) * 5},
      {20000, MonsterClass::Boss, 500.0 * 8}, {5, MonsterClass::DungeonBoss, 1},
      {5, MonsterClass::Tutorial, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + " " + std::string(EnumName(c.monsterClass)));
    ExpectAmountNear(model->GetMonsterHP(c.stage, c.monsterClass, false),
                     static_cast<double>(model->GetMonsterBaseHP(c.stage)) * c.factor, "health");
  }
  // Pins the lambda to a figure worked out by hand, 1.13^0.025, since the cases above use it for
  // their own expectations.
  EXPECT_NEAR(growth(5), 1.00306, 1e-5);
  // A boss pays six times a normal monster before rounding.
  bonuses->ModifyBonus(BonusType::GoldAll, ZVDouble(1000), "test");
  // Multiplying by the ratio of the two GetMonsterGold amounts accounts for what the class already
  // changes there, so what is tested is the factor of 6 that GetMonsterGoldDrop adds.
  EXPECT_NEAR(
      static_cast<double>(model->GetMonsterGoldDrop(50, MonsterClass::Boss, 1, false)) /
          static_cast<double>(model->GetMonsterGoldDrop(50, MonsterClass::Normal, 1, false)),
      6.0 * static_cast<double>(model->GetMonsterGold(50, MonsterClass::Boss, false)) /
          static_cast<double>(model->GetMonsterGold(50, MonsterClass::Normal, false)),
      1e-3);
}

TEST_F(MonsterModelTest, VarianceStaysInsideItsSpreadAndABadSpreadIsKeptInside) {
  MonsterModel* model = MakeMonsterModel();
  // The bounds are a spread of 0.3 around 24.15, from 16.905 to 31.395. Repeated draws are needed
  // because one draw would say little about the limits.
  for (int i = 0; i < 200; ++i) {
    double hp = static_cast<double>(model->GetMonsterHP(1, MonsterClass::Normal, true));
    ASSERT_GE(hp, 24.15 * 0.7 - 1e-9);
    ASSERT_LE(hp, 24.15 * 1.3 + 1e-9);
  }
  // A spread of 1 or more would draw monsters without health.
  ServerVarsModel::monsterHpVariance = 3.0f;
  // An unbounded factor of 1 plus or minus 3 would run from -2 to 4. With even draws about a third
  // would be negative, so 200 of them would hardly miss it.
  for (int i = 0; i < 200; ++i) {
    ASSERT_GT(static_cast<double>(model->GetMonsterHP(1, MonsterClass::Normal, true)), 0.0);
  }
  EXPECT_GE(log_.Count(platform::LogLevel::Error), 1);
}

TEST_F(MonsterModelTest, AnEmptyThemeSequenceFallsBackInsteadOfDividingByZero) {
  MonsterModel* model = MakeMonsterModel();
  ServerVarsModel::themeMultiplierSequence.clear();
  // The item is picked by a remainder over the list's size, so an empty list has to be replaced
  // before the index is computed. Stage 5 then takes the built-in fifth item, 8.
  ZVDouble hp = model->GetMonsterHP(5, MonsterClass::Boss, false);
  EXPECT_FALSE(model->GetThemeMultiplierSequence().empty());
  ExpectAmountNear(hp,
                   static_cast<double>(model->GetMonsterBaseHP(5)) *
                       std::pow(static_cast<double>(1.13f), static_cast<double>(0.005f * 5)) * 8,
                   "the built-in sequence");
  EXPECT_GE(log_.Count(platform::LogLevel::Error), 1);
  // A non-positive item from the server would give a boss no health.
  ServerVarsModel::themeMultiplierSequence = {0.0f};
  // With a single item every stage picks it, and a factor of 0 would wipe out the health. Only a
  // positive result is required here, not a particular amount.
  EXPECT_GT(static_cast<double>(model->GetMonsterHP(1, MonsterClass::Boss, false)), 0.0);
}

TEST_F(MonsterModelTest, KillGoldRoundsUpSmallAmountsAndCountsTheFamily) {
  MonsterModel* model = MakeMonsterModel();
  struct Case {
    double goldAll;
    double expected;  // stage 1 pays 1 before GoldAll
  };
  // The fraction is rounded up below 10 only: 3.2 becomes 4 while 10.5 stays. Posting again under
  // the source "test" replaces the earlier amount, otherwise the second case would see both.
  for (const Case& c : {Case{3.2, 4}, Case{10.5, 10.5}, Case{1, 1}}) {
    SCOPED_TRACE(c.goldAll);
    bonuses->ModifyBonus(BonusType::GoldAll, ZVDouble(c.goldAll), "test");
    ExpectAmountNear(model->GetMonsterGoldDrop(1, MonsterClass::Normal, 1, false), c.expected,
                     "gold");
  }
  bonuses->RemoveBonus("test");
  // Each member beyond the first adds 0.5 of the single drop, so three pay 1 + 2 x 0.5 = 2 times
  // as much. This needs the neutral total that SetUp left.
  bonuses->ModifyBonus(BonusType::MultiMonstersGold, ZVDouble(0.5), "test");
  ZVDouble single = model->GetMonsterGoldDrop(60, MonsterClass::Normal, 1, false);
  ExpectAmountNear(model->GetMonsterGoldDrop(60, MonsterClass::Normal, 3, false),
                   2 * static_cast<double>(single), "a family of 3");
  // The record never holds less than the minimum drop.
  const MonsterInfo& info =
      model->NewMonster(MonsterType::Cactus, 1, 1, 1, {}, MonsterClass::Normal);
  EXPECT_GE(info.goldDrop, ServerVarsModel::monsterMinGoldDrop);
  EXPECT_GE(info.baseGoldDrop, ServerVarsModel::monsterMinGoldDrop);
  EXPECT_EQ(spawned, 1);
}

TEST_F(MonsterModelTest, DamageStopsAtZeroSplashNeverKillsAndADeadMonsterIgnoresHits) {
  MonsterModel* model = MakeMonsterModel();
  // Without a monster the hit returns null and the getters give neutral values, so callers can ask
  // before the first spawn.
  EXPECT_EQ(model->DealDamage(ZVDouble(5), DamageType::Tap), nullptr);
  EXPECT_EQ(model->GetCurrentMonsterClass(), MonsterClass::None);
  EXPECT_EQ(model->GetMonsterCurrentName(), "");
  EXPECT_FALSE(model->IsBoss());

  model->NewMonster(MonsterType::Cactus, 1, 1, 1, {}, MonsterClass::Normal);
  // Health is set directly to make the hits predictable: splash turns 5 into 1, and the tap then
  // takes the last point.
  model->currentMonster->currentHP = ZVDouble(5);
  model->DealDamage(ZVDouble(1000), DamageType::Splash);
  ExpectAmountNear(model->GetMonsterCurrentHP(), 1, "splash leaves 1");
  model->DealDamage(ZVDouble(1000), DamageType::Tap);
  ExpectAmountNear(model->GetMonsterCurrentHP(), 0, "a tap kills");
  EXPECT_EQ(damageEvents, 2);
  model->DealDamage(ZVDouble(1000), DamageType::Tap);
  EXPECT_EQ(damageEvents, 2) << "a dead monster raises nothing";

  // A fresh monster is needed because the last one is dead and would ignore these hits for that
  // reason alone.
  model->NewMonster(MonsterType::Cactus, 1, 1, 1, {}, MonsterClass::Normal);
  ZVDouble full = model->GetMonsterCurrentHP();
  model->DealDamage(ZVDouble(-50), DamageType::Tap);
  EXPECT_EQ(model->GetMonsterCurrentHP(), full) << "a negative hit heals nothing";
  model->canBeDamaged = false;
  model->DealDamage(ZVDouble(1), DamageType::Tap);
  // Switched back on so that the next hit can be stopped only by the running prestige.
  model->canBeDamaged = true;
  prestiging = true;
  model->DealDamage(ZVDouble(1), DamageType::Tap);
  EXPECT_EQ(model->GetMonsterCurrentHP(), full);
  // The count is still 2, so the negative hit and both blocked hits raised no event either.
  EXPECT_EQ(damageEvents, 2);
}

// A spawn rewrites the record in place: nothing of the last monster stays behind.
TEST_F(MonsterModelTest, ANewMonsterLeavesNothingOfTheLastOne) {
  MonsterModel* model = MakeMonsterModel();
  LWFSprite* const body = nullptr;  // the record only holds the bodies
  const MonsterInfo& first = model->NewMonster(MonsterType::Cactus, 2, 4, 3,
                                               {body, body, body}, MonsterClass::Normal);
  // Health and position are changed on the live record because NewMonster takes neither as an
  // argument; it has to reset both itself.
  model->currentMonster->currentHP = ZVDouble(1);
  model->currentMonster->monsterPosition = MonsterPosition::Left;
  const MonsterInfo& second =
      model->NewMonster(MonsterType::BossGearz, 1, 1, 1, {body}, MonsterClass::Boss);
  // The reference from the first spawn stays valid but now shows the second monster. Code that
  // needs the old values must copy them before the next spawn.
  EXPECT_EQ(&second, &first) << "the same record";
  EXPECT_EQ(second.monsterType, MonsterType::BossGearz);
  EXPECT_EQ(second.ID, 1);
  EXPECT_EQ(second.monsterClass, MonsterClass::Boss);
  EXPECT_EQ(second.monsterCount, 1);
  EXPECT_EQ(second.monsterCountVisual, 1);
  EXPECT_EQ(second.lwfSpriteList, (std::vector<LWFSprite*>{body}));
  EXPECT_EQ(second.currentHP, second.originalHP);
  EXPECT_EQ(second.monsterPosition, MonsterPosition::Main);
  EXPECT_EQ(spawned, 2);
}

TEST_F(MonsterModelTest, KillTimeGoldExponentTakesTheFirstWinningRoll) {
  MonsterModel* model = MakeMonsterModel();
  // Two of the four chances belong to bosses, so the current monster has to be one for them to
  // count.
  model->NewMonster(MonsterType::BossGearz, 1, 1, 1, {}, MonsterClass::Boss);
  struct Case {
    const char* name;
    double all1000, boss1000, x10, bossx10;
    int expected;
  };
  // A draw in [0, 1) is always below 1 and never below 0, which makes every roll certain. The two
  // x10 wins add up to 2, yet with every chance winning the result is 6: the x10 rolls add nothing
  // once x1000 has won.
  const Case cases[] = {{"every chance", 1, 1, 1, 1, 6},
                        {"boss x1000 alone", 0, 1, 0, 0, 3},
                        {"x10 and boss x10", 0, 0, 1, 1, 2},
                        {"boss x10 alone", 0, 0, 0, 1, 1},
                        {"none", 0, 0, 0, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bonuses->ModifyBonus(BonusType::AllGoldx1000Chance, ZVDouble(c.all1000), "a");
    bonuses->ModifyBonus(BonusType::BossGoldx1000Chance, ZVDouble(c.boss1000), "b");
    bonuses->ModifyBonus(BonusType::Goldx10Chance, ZVDouble(c.x10), "c");
    bonuses->ModifyBonus(BonusType::BossGoldx10Chance, ZVDouble(c.bossx10), "d");
    EXPECT_EQ(model->Try10xGold(), c.expected);
  }
}

TEST_F(MonsterModelTest, StageSkipBossSkipsAShareOfTheBestStageBoundedByIt) {
  MonsterModel* model = MakeMonsterModel();
  maxStage = 1000;  // 5% is 50, the cap
  struct Case {
    int stage;
    bool override;
    int expected;
  };
  // At 980 only 20 stages remain to the best stage of 1000, so they limit the skip, and at 1000
  // nothing is left. The override lifts that limit and gives the full 50 again.
  for (const Case& c :
       {Case{100, false, 50}, Case{980, false, 20}, Case{1000, false, 0}, Case{1000, true, 50}}) {
    SCOPED_TRACE(c.stage);
    stage = c.stage;
    bonuses->ModifyBonus(BonusType::PortarAboveMSOverride, ZVDouble(c.override ? 1 : 0), "o");
    EXPECT_EQ(model->GetStageSkipMonsterStagesSkipped(), c.expected);
  }
}

TEST_F(MonsterModelTest, ScalingRowsFollowTheStageBothWaysAndTakeTheirBonusesWithThem) {
  // A row covers the stages from its own up to the next row's: 0 to 499, then 500 to 999. The last
  // row only closes the range before it.
  WriteScaling(
      "0,GoldAll,2,MonsterHPScaling,1.5,0,\n"
      "500,GoldMonster,3,,,,\"10,20\"\n"
      "1000,GoldAll,99,,,,\n");
  MonsterModel* model = MakeMonsterModel();
  stage = 10;
  model->ParseGorakScalingInfo();
  ASSERT_EQ(model->currentScalingIndex, 0);
  EXPECT_TRUE(bonuses->HasBonus(MonsterModel::gorakScalingIdA, BonusType::GoldAll));
  EXPECT_EQ(bonuses->GetBonus(BonusType::MonsterHPScaling), ZVDouble(1.5));
  // The row's variance 0 takes the spread away.
  ExpectAmountNear(model->GetMonsterHP(1, MonsterClass::Normal, true), 24.15 * 1.5, "no spread");

  MoveTo(600);
  ASSERT_EQ(model->currentScalingIndex, 1);
  EXPECT_TRUE(bonuses->HasBonus(MonsterModel::gorakScalingIdA, BonusType::GoldMonster));
  // Row 1 has no second bonus, so nothing overwrites row 0's under the B source; it has to be
  // removed explicitly when the row changes.
  EXPECT_EQ(bonuses->GetBonus(BonusType::MonsterHPScaling), ZVDouble(1)) << "row 0's B is gone";
  EXPECT_EQ(bonuses->GetBonus(BonusType::GoldAll), ZVDouble(1));
  EXPECT_EQ(model->GetThemeMultiplierSequence(), (std::vector<float>{10, 20}));

  // A prestige sends the stage back: the earlier row comes back, the later one's bonuses go.
  MoveTo(1);
  ASSERT_EQ(model->currentScalingIndex, 0);
  EXPECT_EQ(bonuses->GetBonus(BonusType::GoldMonster), ZVDouble(1));
  EXPECT_EQ(bonuses->GetBonus(BonusType::GoldAll), ZVDouble(2));

  // Past the last row none applies; the closing row's own bonus is never posted.
  MoveTo(5000);
  EXPECT_EQ(model->GetCurrentScalingInfo(), nullptr);
  EXPECT_EQ(bonuses->GetBonus(BonusType::GoldAll), ZVDouble(1));
  EXPECT_EQ(bonuses->GetBonus(BonusType::MonsterHPScaling), ZVDouble(1));
  // Having no active row is not final: the model keeps listening and picks up row 0 again when the
  // stage returns.
  MoveTo(2);
  EXPECT_EQ(model->currentScalingIndex, 0);
}

TEST_F(MonsterModelTest, ScalingRangesOfOneRowAndOfALateFirstRow) {
  MonsterModel* model = MakeMonsterModel();
  struct Case {
    const char* rows;
    int stage;
    int expected;
  };
  // A single row has no successor to close it and covers nothing. Stages 499 and 500 test the
  // border, which belongs to the later row. A first row starting at 100 also covers the stages
  // before it, such as 50.
  const Case cases[] = {{"0,GoldAll,2,,,,\n", 1, -1},
                        {"0,GoldAll,2,,,,\n500,,,,,,\n", 499, 0},
                        {"0,GoldAll,2,,,,\n500,,,,,,\n", 500, -1},
                        {"100,GoldAll,2,,,,\n500,,,,,,\n", 50, 0},
                        {"", 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rows) + " at " + std::to_string(c.stage));
    WriteScaling(c.rows);
    stage = c.stage;
    // The same model parses every document in turn, so each parse must also take away the bonuses
    // of the one before: GoldAll is 2 at stage 499 and has to be 1 again in the next case.
    model->ParseGorakScalingInfo();
    EXPECT_EQ(model->GetCurrentScalingInfo() ? model->currentScalingIndex : -1, c.expected);
    EXPECT_EQ(bonuses->GetBonus(BonusType::GoldAll), ZVDouble(c.expected == 0 ? 2 : 1));
  }
  // A document with one row or none is not followed.
  EXPECT_FALSE(model->IsFollowingStageChanges());
}

TEST_F(MonsterModelTest, BadScalingCellsAreLoggedAndTakeTheirDefaults) {
  WriteScaling(
      "abc,NotABonus,1,GoldAll,x,wide,\"2, 2.5, ,four,0,-3,7\"\n"
      "400,,,,,,\n");
  MonsterModel* model = MakeMonsterModel();
  model->ParseGorakScalingInfo();
  ASSERT_EQ(model->gorakScalingInfos.size(), 2u);
  const GorakScalingInfo& row = model->gorakScalingInfos[0];
  EXPECT_EQ(row.stage, 0);
  EXPECT_EQ(row.bonusA.type, BonusType::None);
  EXPECT_EQ(row.bonusB.type, BonusType::GoldAll);
  EXPECT_EQ(row.bonusB.amount, ZVDouble::Zero);
  // A negative variance means the row has none of its own, unlike 0, which is a real value and
  // removes the spread.
  EXPECT_EQ(row.variance, -1.0f);
  // Only whole positive items survive, in their order: 2.5, the blank, "four", 0 and -3 are
  // dropped without discarding the rest of the list.
  EXPECT_EQ(row.themeMultiplierSequence, (std::vector<float>{2, 7}));
  EXPECT_GE(log_.Count(platform::LogLevel::Error), 4);
  // The row still applies, with the server's spread since its own was bad.
  EXPECT_EQ(model->currentScalingIndex, 0);
}

TEST_F(MonsterModelTest, TheBuiltInScalingRowsReadCleanlyAndNameEveryLook) {
  MonsterModel* model = MakeMonsterModel();
  stage = 6000;
  // No document was written in this test, so the rows that ship with the game are read.
  model->ParseGorakScalingInfo();
  EXPECT_EQ(log_.Count(platform::LogLevel::Error), 0);
  ASSERT_GE(model->gorakScalingInfos.size(), 2u);
  const GorakScalingInfo* row = model->GetCurrentScalingInfo();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(bonuses->GetBonus(row->bonusA.type), row->bonusA.amount);
  for (const GorakScalingInfo& info : model->gorakScalingInfos) {
    for (float item : info.themeMultiplierSequence) EXPECT_GE(item, 1.0f);
  }
  // Every look has its English name at variation 1.
  platform::Json english =
      platform::Json::parse(InfoDocs::LoadPackagedText("LocalizationInfo_English"), nullptr, false);
  // The parse above is told not to throw; bad text gives a discarded value, which is no object and
  // stops the test here.
  ASSERT_TRUE(english.is_object());
  // The cast relies on the looks being numbered from 0 without gaps up to kMonsterLookCount.
  for (int look = 0; look < kMonsterLookCount; ++look) {
    std::string id = MonsterNameTextId(static_cast<MonsterType>(look), 1);
    SCOPED_TRACE(id);
    EXPECT_TRUE(english.contains(id));
  }
}

TEST(MonsterLookNamesTest, DocumentTextsReachSpriteNamesOnlyThroughTheKnownLooks) {
  struct Case {
    const char* text;
    bool known;
  };
  // The match is exact, including case, and a name with a path around it is no look. "None" gives
  // an empty optional rather than MonsterType::None.
  for (const Case& c : {Case{"Cactus", true}, Case{"ZV1000", true}, Case{"Kratos", true},
                        Case{"None", false}, Case{"cactus", false}, Case{"../Cactus", false},
                        Case{"Cactus/../../x", false}, Case{"", false}}) {
    SCOPED_TRACE(c.text);
    std::optional<MonsterType> type = MonsterTypeFromName(c.text);
    ASSERT_EQ(type.has_value(), c.known);
    if (type) {
      EXPECT_EQ(MonsterSpriteName(*type), c.text);
    }
  }
  EXPECT_EQ(MonsterSpriteName(MonsterType::None), "");
  // Values outside the enum, such as 400 here and -7 below, yield an empty text instead of
  // reaching past the table of names.
  EXPECT_EQ(MonsterSpriteName(static_cast<MonsterType>(400)), "");
  EXPECT_EQ(MonsterNameTextId(MonsterType::Cactus, 1), "MONSTER_CACTUS_1");
  EXPECT_EQ(MonsterNameTextId(MonsterType::BallieMcBallFace, 2), "MONSTER_BALLIEMCBALLFACE_2");
  EXPECT_EQ(MonsterNameTextId(static_cast<MonsterType>(-7), 1), "");
}

}  // namespace
