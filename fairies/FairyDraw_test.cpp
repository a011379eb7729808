// The fairy draws on tables of cases: the reward path from one value r (fat band, video band,
// caps, cooldowns, the option), the half-open stage bands and weights, the conditions of the
// video rewards, the inclusive weighted walk, the chooser's use, multi-spawns and depth offsets.
#include "fairies/FairyDraw.h"

#include <gtest/gtest.h>

#include <deque>

#include "data/InfoDoc.h"
#include "data/InfoDocs.h"
#include "fairies/FairyTables.h"

namespace {

// Sends the literal CSV through the same parser and reader as the packaged document, so a case
// exercises the row handling as well as the lookup. Only the spawn rows are filled; the reward
// table stays unread.
FairyTables Tables(const std::string& spawnCsv) {
  FairyTables tables;
  tables.ReadSpawnInfo(InfoDocs::ParseInfoDoc("VideoFairySpawnInfo", spawnCsv));
  return tables;
}

// Baseline in which no cap, cooldown, stage or option blocks a path, so r alone decides: 0.01 is
// under the fat chance 0.05, 0.2 is in the video band, and 0.36 is past 0.05 + 0.3 = 0.35.
// Changing a number here shifts the meaning of every case below.
FairyRollFacts OpenRoll() {
  FairyRollFacts f;
  f.perkDailyCap = 3;
  f.fatChance = 0.05f;
  f.adChance = 0.3f;
  f.sessionBonus = 0.4f;
  f.secondsSinceVideo = 1000;
  f.videoCooldownSecs = 100;
  f.minutesSinceSession = 0;
  f.sessionExpireMinutes = 20;
  f.maxStageReached = 100;
  f.videoStartStage = 30;
  return f;
}

TEST(FairyPathTest, OneValueChoosesThePathByBandCapCooldownAndOption) {
  struct Case {
    const char* name;
    double r;
    // A plain function pointer is enough because the lambdas capture nothing; a lambda with a
    // capture would not convert.
    void (*change)(FairyRollFacts&);
    FairyPath expected;
  };
  const Case cases[] = {
      {"below the fat chance", 0.01, [](FairyRollFacts&) {}, FairyPath::Fat},
      {"in the video band", 0.2, [](FairyRollFacts&) {}, FairyPath::Video},
      {"above both chances", 0.5, [](FairyRollFacts&) {}, FairyPath::Regular},
      {"fat band with the perk cap reached rolls video", 0.01,
       [](FairyRollFacts& f) { f.perkFairiesToday = 3; }, FairyPath::Video},
      {"just above the video band", 0.36, [](FairyRollFacts&) {}, FairyPath::Regular},
      {"session bonus widens the band", 0.5, [](FairyRollFacts& f) { f.minutesSinceSession = 20; },
       FairyPath::Video},
      {"within the video cooldown", 0.2, [](FairyRollFacts& f) { f.secondsSinceVideo = 100; },
       FairyPath::Regular},
      {"option off", 0.2, [](FairyRollFacts& f) { f.optionFairyVideoOn = false; },
       FairyPath::Regular},
      {"another video fairy out", 0.2, [](FairyRollFacts& f) { f.videoFairySpawned = true; },
       FairyPath::Regular},
      {"below the video start stage", 0.2, [](FairyRollFacts& f) { f.maxStageReached = 29; },
       FairyPath::Regular},
      {"forced video beats the fat band", 0.01, [](FairyRollFacts& f) { f.forceVideo = true; },
       FairyPath::Video},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Fresh facts for each case, so one case's change cannot leak into the next.
    FairyRollFacts f = OpenRoll();
    c.change(f);
    EXPECT_EQ(FairyDraw::ChoosePath(c.r, f), c.expected);
  }
}

// The first fairy is certain and up to three extras follow, so the results run from 1 to 4. The
// penalty multiplies the chance after a hit: with 0.6 and 0.5, the draw 0.5 hits, the chance drops
// to 0.3, 0.4 misses, and the count is 2. The remaining 0.1 would have hit, which shows that the
// first miss ends the run.
TEST(FairySpawnTest, ExtraFairiesFollowTheShrinkingChance) {
  struct Case {
    const char* name;
    double chance;
    double penalty;
    std::deque<double> draws;
    int expected;
  };
  const Case cases[] = {
      {"chance 0: one fairy", 0, 0.5, {0, 0, 0}, 1},
      {"chance 1 and no penalty: every extra", 1, 1, {0.99, 0.99, 0.99}, 4},
      {"stops at the first miss", 0.6, 1, {0.1, 0.7, 0.1}, 2},
      {"the penalty shrinks the next chance", 0.6, 0.5, {0.5, 0.4, 0.1}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The draw consumes its queue from the front, and the case is const, so it works on a copy.
    std::deque<double> draws = c.draws;
    auto draw = [&draws] {
      // An exhausted queue yields 1.0, because calling front() on an empty deque is undefined
      // behaviour.
      const double d = draws.empty() ? 1.0 : draws.front();
      if (!draws.empty()) draws.pop_front();
      return d;
    };
    EXPECT_EQ(FairyDraw::MultiSpawnCount(c.chance, 3, c.penalty, draw), c.expected);
  }
}

// All six calls share one counter, which each call moves on, so their order matters. With a
// session count of 3 the offset is -0.005 times the counter modulo 3: 1, 2, 0, then the same
// again.
TEST(FairySpawnTest, DepthOffsetsCycleAfterTheSessionCount) {
  int spawned = 0;
  const float expected[] = {-0.005f, -0.010f, 0, -0.005f, -0.010f, 0};
  for (float e : expected) EXPECT_FLOAT_EQ(FairyDraw::NextZOffset(spawned, 3), e);
}

// Stage 99 still has weight 5 and stage 100 already has 7, as a band excludes its MaxStage. Stage
// 160 lies in both the second and third coin bands and gets 7, so the earlier row wins an overlap.
// An empty weight, a non-numeric weight or an unknown reward name drops only its own row: the
// all-gold row after them is still read.
TEST(FairyTablesTest, BandsAreHalfOpenAndBadRowsAreSkipped) {
  const FairyTables tables = Tables(
      "FairyID,SpawnWeight,MinStage,MaxStage\n"
      "VideoAdsCoins,5,1,100\n"
      "VideoAdsCoins,7,100,200\n"
      "VideoAdsCoins,9,150,300\n"
      "VideoAdsDiamonds,,1,100\n"
      "NoSuchReward,3,1,100\n"
      "VideoAdsManaRefill,x,1,100\n"
      "VideoAdsAllGold,2,1,50\n");
  struct Case {
    FairyReward reward;
    int stage;
    float weight;
  };
  const Case cases[] = {
      {FairyReward::VideoAdsCoins, 0, 0},       {FairyReward::VideoAdsCoins, 1, 5},
      {FairyReward::VideoAdsCoins, 99, 5},      {FairyReward::VideoAdsCoins, 100, 7},
      {FairyReward::VideoAdsCoins, 160, 7},     {FairyReward::VideoAdsCoins, 250, 9},
      {FairyReward::VideoAdsCoins, 300, 0},     {FairyReward::VideoAdsDiamonds, 10, 0},
      {FairyReward::VideoAdsManaRefill, 10, 0}, {FairyReward::VideoAdsAllGold, 60, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.reward)) + " at " + std::to_string(c.stage));
    EXPECT_FLOAT_EQ(tables.SpawnWeight(c.reward, c.stage), c.weight);
  }
  // A weight of 0 can mean either a stage outside the bands or no usable row at all; HasEntry
  // tells them apart. All gold weighs 0 at stage 60 yet has an entry, while the two rows with
  // unreadable weights left none.
  EXPECT_TRUE(tables.HasEntry(FairyReward::VideoAdsAllGold));
  EXPECT_FALSE(tables.HasEntry(FairyReward::VideoAdsDiamonds));
  EXPECT_FALSE(tables.HasEntry(FairyReward::VideoAdsManaRefill));
}

TEST(FairyTablesTest, TheBuiltInTablesPayCoinsAtEveryStage) {
  FairyTables tables;
  tables.ReadSpawnInfo(InfoDocs::ParseInfoDoc("VideoFairySpawnInfo",
                                              InfoDocs::LoadPackagedText("VideoFairySpawnInfo")));
  tables.ReadRewardTable(InfoDocs::ParseInfoDoc(
      "FairyRewardTableInfo", InfoDocs::LoadPackagedText("FairyRewardTableInfo")));
  // Neighbours such as 99 and 100, or 999 and 1000, would expose a gap between adjoining half-open
  // bands, and the last value checks that the table does not run out at high stages.
  for (int stage : {1, 99, 100, 999, 1000, 123456, 999999999}) {
    SCOPED_TRACE(stage);
    EXPECT_GT(tables.SpawnWeight(FairyReward::VideoAdsCoins, stage), 0);
  }
  // Walks the enum by number, which relies on the video rewards staying contiguous between these
  // two members.
  for (int i = static_cast<int>(FairyReward::VideoAdsActivateAllSkills);
       i <= static_cast<int>(FairyReward::VideoAdsEquipment); ++i) {
    EXPECT_TRUE(tables.HasEntry(static_cast<FairyReward>(i))) << i;
  }
  // Without this check the size comparison below would also pass for two empty tables.
  EXPECT_FALSE(tables.DiamondBonus().empty());
  EXPECT_EQ(tables.GoldBonus().size(), tables.DiamondBonus().size());
}

// Every video reward with weight 1 from stage 1 to 1000; facts under which each may be drawn.
const char* kAllRewards =
    "FairyID,SpawnWeight,MinStage,MaxStage\n"
    "VideoAdsActivateAllSkills,1,1,1000\nVideoAdsCoins,1,1,1000\nVideoAdsDiamonds,1,1,1000\n"
    "VideoAdsManaRefill,1,1,1000\nVideoAdsReduceGoldCosts,1,1,1000\nVideoAdsAllGold,1,1,1000\n"
    "VideoAdsAllDamage,1,1,1000\nVideoAdsEquipment,1,1,1000\n";

VideoRewardFacts OpenFacts() {
  VideoRewardFacts f;
  f.currentStage = 90;
  f.seasonalMaxStage = 100;
  f.skillsUnlocked = 6;
  f.allSkillsUnlockRequirement = 4;
  f.diamondDailyCap = 5;
  f.maxPrestigeStage = 100;
  f.advancedStartStage = 10;
  f.manaCap = 200;
  f.mana = 20;
  f.manaRegen = 1;
  f.manaCapacityCheck = 100;
  f.manaRegenSecondsCheck = 60;
  f.manaPotionPercent = 0.25f;
  f.adsGold = ZVDouble(100);
  f.playerGold = ZVDouble(50);
  f.goldThreshold = 5;
  f.secondsSinceGoldReduction = f.secondsSinceAllGold = f.secondsSinceAllDamage =
      f.secondsSinceEquipment = 1000;
  f.goldReductionCooldown = f.allGoldCooldown = f.allDamageCooldown = f.equipmentCooldown = 100;
  f.damageBoostStageMult = 0.8f;
  f.hasEquipmentCategoryToImprove = true;
  f.equipmentDailyCap = 2;
  f.equipmentStageMult = 0.8f;
  return f;
}

// Several cases sit exactly on a limit. A daily count equal to its cap closes the reward (5 of 5
// diamonds, 2 of 2 equipment), and a gold reduction exactly 100 seconds ago is still in cooldown.
// The last case uses DropCoins, the enum value just below the video range, to show that other
// rewards are refused.
TEST(VideoRewardsTest, EachConditionHoldsOnlyWhileAllItsPartsDo) {
  struct Case {
    const char* name;
    FairyReward reward;
    void (*change)(VideoRewardFacts&);
    bool expected;
  };
  using R = FairyReward;
  const Case cases[] = {
      {"all skills open", R::VideoAdsActivateAllSkills, [](VideoRewardFacts&) {}, true},
      {"all skills in cooldown", R::VideoAdsActivateAllSkills,
       [](VideoRewardFacts& f) { f.activateAllSkillsInCooldown = true; }, false},
      {"too few skills", R::VideoAdsActivateAllSkills,
       [](VideoRewardFacts& f) { f.skillsUnlocked = 3; }, false},
      {"coins always", R::VideoAdsCoins, [](VideoRewardFacts& f) { f.currentStage = 1; }, true},
      {"diamonds open", R::VideoAdsDiamonds, [](VideoRewardFacts&) {}, true},
      {"diamonds at the daily cap", R::VideoAdsDiamonds,
       [](VideoRewardFacts& f) { f.diamondFairiesToday = 5; }, false},
      {"diamonds past the prestige limit", R::VideoAdsDiamonds,
       [](VideoRewardFacts& f) { f.currentStage = 101; }, false},
      {"diamonds at the advanced start with multiplier 0", R::VideoAdsDiamonds,
       [](VideoRewardFacts& f) {
         // With the multiplier at 0, stage 10 equals the advanced start stage and must still pass,
         // so that lower bound is inclusive.
         f.diamondStageMult = 0;
         f.currentStage = 10;
       },
       true},
      {"diamonds above the tournament score", R::VideoAdsDiamonds,
       [](VideoRewardFacts& f) {
         // Progress 80 times multiplier 1 gives 80, which the current stage of 90 exceeds, so the
         // diamonds close.
         f.tournamentActive = true;
         f.tournamentProgress = 80;
         f.tournamentScoreMult = 1;
       },
       false},
      {"diamonds in a challenge", R::VideoAdsDiamonds,
       [](VideoRewardFacts& f) { f.inChallengeTournament = true; }, false},
      {"mana open", R::VideoAdsManaRefill, [](VideoRewardFacts&) {}, true},
      {"mana too full", R::VideoAdsManaRefill, [](VideoRewardFacts& f) { f.mana = 100; }, false},
      {"mana cap too small", R::VideoAdsManaRefill, [](VideoRewardFacts& f) { f.manaCap = 99; },
       false},
      {"mana in cooldown", R::VideoAdsManaRefill,
       [](VideoRewardFacts& f) { f.manaPotionInCooldown = true; }, false},
      {"gold cost open", R::VideoAdsReduceGoldCosts, [](VideoRewardFacts&) {}, true},
      {"gold pot too large", R::VideoAdsReduceGoldCosts,
       [](VideoRewardFacts& f) { f.adsGold = ZVDouble(251); }, false},
      {"gold cost already active", R::VideoAdsReduceGoldCosts,
       [](VideoRewardFacts& f) { f.goldCostReductionActive = true; }, false},
      {"gold cost cooldown is exclusive", R::VideoAdsReduceGoldCosts,
       [](VideoRewardFacts& f) { f.secondsSinceGoldReduction = 100; }, false},
      {"all gold open", R::VideoAdsAllGold, [](VideoRewardFacts&) {}, true},
      {"all gold active", R::VideoAdsAllGold, [](VideoRewardFacts& f) { f.allGoldActive = true; },
       false},
      {"all damage while pushing", R::VideoAdsAllDamage, [](VideoRewardFacts&) {}, true},
      {"all damage not pushing", R::VideoAdsAllDamage,
       [](VideoRewardFacts& f) { f.currentStage = 80; }, false},
      {"equipment open", R::VideoAdsEquipment, [](VideoRewardFacts&) {}, true},
      {"equipment without a category", R::VideoAdsEquipment,
       [](VideoRewardFacts& f) { f.hasEquipmentCategoryToImprove = false; }, false},
      {"equipment at its cap", R::VideoAdsEquipment,
       [](VideoRewardFacts& f) { f.equipmentToday = 2; }, false},
      {"equipment in a challenge", R::VideoAdsEquipment,
       [](VideoRewardFacts& f) { f.inChallengeTournament = true; }, false},
      {"no reward outside the video range", R::DropCoins, [](VideoRewardFacts&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VideoRewardFacts f = OpenFacts();
    c.change(f);
    EXPECT_EQ(VideoRewards::ConditionHolds(c.reward, f), c.expected);
  }
}

// A row of weight 0 still counts as an entry, and that entry is what the no-limit group goes by.
TEST(VideoRewardsTest, TheNoLimitGroupIgnoresWeightsAndConditionsButNotChallenges) {
  const FairyTables tables = Tables(
      "FairyID,SpawnWeight,MinStage,MaxStage\nVideoAdsDiamonds,0,1,10\n"
      "VideoAdsManaRefill,0,1,10\n");
  VideoRewardFacts f = OpenFacts();
  // Mana is now shut by its condition as well as its weight, whereas diamonds are shut by weight
  // alone; the no-limit group has to bring both back.
  f.manaPotionInCooldown = true;
  EXPECT_TRUE(VideoRewards::Possible(f, tables).empty());
  f.noLimitGroup = true;
  EXPECT_EQ(VideoRewards::Possible(f, tables),
            (std::vector{FairyReward::VideoAdsDiamonds, FairyReward::VideoAdsManaRefill}));
  f.inChallengeTournament = true;
  EXPECT_EQ(VideoRewards::Possible(f, tables), (std::vector{FairyReward::VideoAdsManaRefill}));
}

// Weights 1 and 3 put the running sums at 1 and 4. An x equal to a sum still belongs to that
// reward, so 1 gives coins, 1.01 gives diamonds, and 4, the full total, still finds a reward.
// Beyond the total the walk ends with None.
TEST(VideoRewardsTest, TheWeightedWalkIsInclusive) {
  const FairyTables tables = Tables(
      "FairyID,SpawnWeight,MinStage,MaxStage\nVideoAdsCoins,1,1,1000\n"
      "VideoAdsDiamonds,3,1,1000\n");
  const std::vector possible{FairyReward::VideoAdsCoins, FairyReward::VideoAdsDiamonds};
  struct Case {
    double x;
    FairyReward expected;
  };
  const Case cases[] = {{0, FairyReward::VideoAdsCoins},
                        {1, FairyReward::VideoAdsCoins},
                        {1.01, FairyReward::VideoAdsDiamonds},
                        {4, FairyReward::VideoAdsDiamonds},
                        {4.5, FairyReward::None}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(VideoRewards::WeightedPick(possible, tables, 50, c.x), c.expected);
  }
  EXPECT_FLOAT_EQ(VideoRewards::TotalWeight(possible, tables, 50), 4);
}

// Eight rewards of weight 1 make the total 8, so a uniform of 2.5 / 8 becomes x = 2.5 and lands on
// the third reward, diamonds, while 0 lands on the first.
TEST(VideoRewardsTest, TheChooserIsUsedOnlyWhereTheDrawAllowsIt) {
  const FairyTables tables = Tables(kAllRewards);
  struct Case {
    const char* name;
    bool noLimit;
    bool available;
    double firstUniform;  // the weighted roll's x (or the chooser's u in the no-limit group)
    // Empty stands for a chooser that has no model to answer with.
    std::optional<ChooserAnswer> answer;
    VideoDrawResult expected;
  };
  using R = FairyReward;
  using A = NeuralNetActionType;
  const Case cases[] = {
      {"no chooser: the weighted roll",
       false,
       false,
       0,
       std::nullopt,
       {R::VideoAdsActivateAllSkills, false, A::None}},
      {"a weighted diamond is kept",
       false,
       true,
       2.5 / 8,
       ChooserAnswer{R::VideoAdsCoins, A::Best},
       {R::VideoAdsDiamonds, false, A::None}},
      {"the chooser replaces any other pick",
       false,
       true,
       0,
       ChooserAnswer{R::VideoAdsEquipment, A::Best},
       {R::VideoAdsEquipment, true, A::Best}},
      {"a fallback answer gives the weighted roll",
       false,
       true,
       0,
       ChooserAnswer{R::VideoAdsEquipment, A::Fallback},
       {R::VideoAdsActivateAllSkills, false, A::None}},
      {"no model gives the weighted roll",
       false,
       true,
       0,
       std::nullopt,
       {R::VideoAdsActivateAllSkills, false, A::None}},
      {"no-limit group above the usage chance: unweighted",
       true,
       false,
       0.9,
       std::nullopt,
       {R::VideoAdsDiamonds, false, A::Random}},
      {"no-limit group within the usage chance asks the chooser",
       true,
       false,
       0.1,
       ChooserAnswer{R::VideoAdsAllGold, A::Random},
       {R::VideoAdsAllGold, true, A::Random}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VideoRewardFacts f = OpenFacts();
    f.noLimitGroup = c.noLimit;
    // The 0.1 after the case's own value lies under the usage chance of 0.5, so a later draw
    // against that chance lets the chooser in. Draw may take at most three values, since the
    // lambda below does not check for an empty queue.
    std::deque<double> uniforms{c.firstUniform, 0.1, 0};
    VideoRewards::DrawSources s;
    s.uniform = [&uniforms] {
      const double u = uniforms.front();
      uniforms.pop_front();
      return u;
    };
    // Always the third possible reward, which is diamonds while all eight are possible.
    s.index = [](int) { return 2; };
    s.neuralNetUsageChance = 0.5f;
    // The no-limit case that asks the chooser leaves this false, so that group does not depend on
    // it.
    s.chooserAvailable = c.available;
    s.chooser = [&c] { return c.answer; };
    const VideoDrawResult result = VideoRewards::Draw(f, tables, s);
    EXPECT_EQ(result.reward, c.expected.reward);
    EXPECT_EQ(result.usedNeuralNet, c.expected.usedNeuralNet);
    EXPECT_EQ(result.action, c.expected.action);
  }
}

}  // namespace
