/*
 * Checks the stage lookups, the background lock, the table fallbacks and the platform save by
 * feeding small CSV texts to the model and reading back entries, public fields and logged errors.
 * The made-up tables let an entry be recognised by its theme or boss. The lock cases drive the
 * model through stage numbers, boss deaths and elapsed time, and their steps depend on the order
 * they stand in. One case loads the built-in documents, so it rests on their content as well as on
 * the code.
 */
#include "battle/BackgroundModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/monsters/MonsterTypes.h"
#include "battle/BackgroundTestFixture.h"
#include "foundation/LoadChain.h"
#include "foundation/SaveDict.h"
#include "server/ServerVarsModel.h"

namespace {

// Twenty entries cycling through four themes in blocks of five; entry i's boss has variation
// i mod 10, so a boss tells which entry it came from.
std::string TwentyEntries() {
  const char* themes[] = {"Meadow", "Canyon", "Savannah", "LostCity"};
  std::string text = "Stage,BackgroundType,StageBoss,Monster1\n";
  // Entry 12 comes out as "12,Savannah,Yeti2,Cactus1".
  for (int i = 0; i < 20; ++i) {
    text += std::to_string(i) + "," + themes[i / 5] + ",Yeti" + std::to_string(i % 10) + ",Cactus" +
            std::to_string(i / 10) + "\n";
  }
  return text;
}
// The two rows differ in length, so a stage counted in the wrong cycle tends to land on another
// entry. Stages up to 100 run through ten entries, later ones through twenty.
const char kExampleCycle[] = "Level,ThemeEnd,MonsterDiversity,Scale\n1,10,1,1\n100,20,2,1.5\n";

using BackgroundModelTest = BackgroundTestFixture;

// Stage 99 is (99 - 1) % 10 = 8 and stage 5000 is (5000 - 100 - 1) % 20 = 19. Stage -7 leaves a
// remainder of -8, which becomes 0.
TEST_F(BackgroundModelTest, StagesRunThroughEachCycleRowFromItsKey) {
  Load(TwentyEntries(), kExampleCycle);
  struct Case {
    int stage;
    int cycleIndex;
    int entry;
  };
  // A stage equal to a key still belongs to the row before it; later rows count from the stage
  // after their key; stages before the first land on entry 0.
  for (const Case& c : std::vector<Case>{{1, 0, 0},
                                         {2, 0, 1},
                                         {10, 0, 9},
                                         {11, 0, 0},
                                         {99, 0, 8},
                                         {100, 0, 9},
                                         {101, 1, 0},
                                         {120, 1, 19},
                                         {121, 1, 0},
                                         {5000, 1, 19},
                                         {0, 0, 0},
                                         {-7, 0, 0}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    EXPECT_EQ(model->GetCycleIndex(c.stage), c.cycleIndex);
    EXPECT_EQ(model->GetBackgroundIndex(c.stage), c.entry);
  }
  EXPECT_EQ(model->GetBackgroundCycleInfoByLevel(100).stageLevel, 1);
  EXPECT_EQ(model->GetBackgroundCycleInfoByLevel(101).themeEnd, 20);
  EXPECT_FLOAT_EQ(model->GetBackgroundCycleInfoByLevel(101).monsterScale, 1.5f);
  // ThemeEnd 20 just fits the twenty entries, so nothing is logged about running past them.
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0);
}

// Ties the built-in tables to fixed themes, so an edit that moves a stage shows up here.
// Neighbours such as 5 and 6, or 100 and 101, catch a shift by one.
TEST_F(BackgroundModelTest, BuiltInTablesGiveEachStageItsTheme) {
  model->LoadDocuments(InfoDocs::GetInfoDoc("BackgroundInfo"),
                       InfoDocs::GetInfoDoc("BackgroundCycleInfo"));
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0);
  ASSERT_EQ(model->characterToStageDict[CharacterType::ZezadEvudiz].size(), 70u);
  struct Case {
    int stage;
    BackgroundType theme;
  };
  using enum BackgroundType;
  for (const Case& c : std::vector<Case>{{1, Meadow},
                                         {5, Meadow},
                                         {6, EnchantedForest},
                                         {20, Canyon},
                                         {21, ForgottenRuins},
                                         {70, FalloutLand},
                                         {71, Meadow},
                                         {100, IceGuardians},
                                         {101, Meadow},
                                         {145, BushidoValley},
                                         {146, Moonlight},
                                         {500, Moonlight},
                                         {501, Meadow},
                                         {570, FalloutLand},
                                         {0, None},
                                         {-3, None}}) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    EXPECT_EQ(model->GetBackgroundThemeByLevel(c.stage, CharacterType::ZezadEvudiz, false),
              c.theme);
  }
  // Every theme but the arena's is met somewhere in the last cycle.
  std::vector<bool> seen(kBackgroundThemeCount, false);
  // Theme values serve as indexes into seen. That holds because loaded entries have themes from 0
  // to kBackgroundThemeCount - 1, and these stages are all above 0.
  for (int s = 501; s <= 570; ++s) {
    seen[static_cast<int>(model->GetBackgroundThemeByLevel(s, CharacterType::ZezadEvudiz, true))] =
        true;
  }
  for (int t = 0; t < kBackgroundThemeCount - 1; ++t) EXPECT_TRUE(seen[t]) << "theme " << t;
}

TEST_F(BackgroundModelTest, ChallengeModeShowsTheArenaAndItsIcons) {
  Load(TwentyEntries(), kExampleCycle);
  challenge = true;
  for (int s : {1, 7, 23, 101}) {
    SCOPED_TRACE("stage " + std::to_string(s));
    EXPECT_EQ(model->GetBackgroundThemeByLevel(s, CharacterType::ZezadEvudiz, false),
              BackgroundType::ChallengeTournament);
    std::string icon = "StageIcon14_" + std::to_string((s - 1) % 5);
    // GetStageIconName takes its number from the enum while GetCTStageIconName has 14 written in,
    // so renumbering the theme would break this pair.
    EXPECT_EQ(model->GetStageIconName(s, CharacterType::ZezadEvudiz, false), icon);
    EXPECT_EQ(BackgroundModel::GetCTStageIconName(s), icon);
  }
  // The stage is tested before the challenge, so stage 0 still has no theme.
  EXPECT_EQ(model->GetBackgroundThemeByLevel(0, CharacterType::ZezadEvudiz, false),
            BackgroundType::None);
  challenge = false;
  // Stage 7 is entry 6, a Canyon: theme number 13, and (7 - 1) % 5 = 1.
  EXPECT_EQ(model->GetStageIconName(7, CharacterType::ZezadEvudiz, false), "StageIcon13_1");
}

// With the block starting at entry 10, stage 23 is 22 % 5 = 2 places in and takes its boss from
// entry 12. The normal cycle gives 22 % 10 = 2, and entry 2 has the theme Meadow, not Savannah.
TEST_F(BackgroundModelTest, LockedBlockKeepsItsFirstThemeWhileBossesFollowTheBlock) {
  Load(TwentyEntries(), kExampleCycle);
  Options(StageTransition::Occasional);
  // The highest stage must be above the unlock stage, not equal to it, so 501 opens the lock and
  // 500 below does not.
  highestStage = 501;
  model->lockedStageStartingStageIndex = 10;
  ASSERT_TRUE(model->CheckIfStageLocked());
  EXPECT_EQ(model->GetMonsterIndex(23, false), 12);
  EXPECT_EQ(model->GetBossByLevel(23, CharacterType::ZezadEvudiz, false).id, 2);
  EXPECT_EQ(model->GetBackgroundThemeByLevel(23, CharacterType::ZezadEvudiz, false),
            BackgroundType::Savannah);
  // Asking for the normal cycle passes the lock by.
  EXPECT_EQ(model->GetMonsterIndex(23, true), model->GetBackgroundIndex(23));

  // Without the unlock, or with transitions on, the cycle rules again.
  highestStage = 500;
  EXPECT_FALSE(model->CheckIfStageLocked());
  highestStage = 501;
  Options(StageTransition::On);
  EXPECT_FALSE(model->CheckIfStageLocked());
}

// The steps build on each other: a lock closes the gate, the timer opens it, and each boss that is
// turned away leaves it open for the next.
TEST_F(BackgroundModelTest, OccasionalLockMovesOnlyAtAFifthStageBossOnceTheTimerHasRun) {
  Load(TwentyEntries(), kExampleCycle);
  Options(StageTransition::Occasional);
  highestStage = 501;
  stage = 3;
  model->SaveFileLoadedHandler();  // locks the block holding stage 4: entries 0 to 4
  EXPECT_EQ(model->lockedStageStartingStageIndex, 0);
  EXPECT_FALSE(model->lockedWaitingForBossDefeat);

  stage = 25;  // the cycle has moved on to entry 5's block by now
  // A normal boss on a fifth stage passes the handler's tests, so only the closed gate holds the
  // block.
  model->MonsterDeathHandler(true);
  EXPECT_EQ(model->lockedStageStartingStageIndex, 0) << "the timer has not run yet";
  // The extra second takes the routine past its duration, where it opens the gate again.
  engine.RunFor(ServerVarsModel::backgroundLockDuration + 1, 0.5);
  EXPECT_TRUE(model->lockedWaitingForBossDefeat);
  stage = 24;
  model->MonsterDeathHandler(true);
  EXPECT_EQ(model->lockedStageStartingStageIndex, 0) << "stage 24 is not a fifth stage";
  stage = 25;
  model->MonsterDeathHandler(false);
  EXPECT_EQ(model->lockedStageStartingStageIndex, 0) << "a stage-skip boss does not count";
  model->MonsterDeathHandler(true);
  // Worked out from stage 26, where 25 % 10 = 5. Stage 25 itself is entry 4 and would have left
  // the start at 0.
  EXPECT_EQ(model->lockedStageStartingStageIndex, 5);  // stage 26 is entry 5
}

TEST_F(BackgroundModelTest, TransitionsOffSignalASimulatedChangeAtMostOncePerWait) {
  Load(TwentyEntries(), kExampleCycle);
  Options(StageTransition::Off);
  // The second model has tables of its own, so Load is called again before the load step runs.
  model = platform::GameObject::Create("Second")->AddComponent<BackgroundModel>();
  Load(TwentyEntries(), kExampleCycle);
  stage = 12;
  // With Off the handler sets the block start without calling LockBackground. Stage 13 is entry 2,
  // in the block from 0.
  LoadChain::Step(LoadStep::SaveFileLoaded).Invoke();
  EXPECT_EQ(model->lockedStageStartingStageIndex, 0) << "the block holding stage 13";

  stage = 15;
  model->MonsterDeathHandler(true);
  EXPECT_TRUE(model->LockedSimWaitingForBossDefeat);
  // Stage 16 is entry 5, so working the block out again would have given 5.
  EXPECT_EQ(model->lockedStageStartingStageIndex, 0) << "with transitions off the block stays";
  // Clears the signal and puts the next one off until the lock duration has passed, which is why
  // the boss of stage 20 signals nothing.
  model->ResetSimulateStageTransition();
  EXPECT_FALSE(model->LockedSimWaitingForBossDefeat);
  stage = 20;
  model->MonsterDeathHandler(true);
  EXPECT_FALSE(model->LockedSimWaitingForBossDefeat) << "the wait has not passed";
  model->minStageTransitionWait = DateTime::MinValue;
  model->MonsterDeathHandler(true);
  EXPECT_TRUE(model->LockedSimWaitingForBossDefeat);
}

// Each broken document must log its fallback and still give an entry for any stage. A length of 45
// is kept, and indexes past 19 wrap: stage 44 is index 43, read as entry 3.
TEST_F(BackgroundModelTest, EmptyOrZeroCycleDocumentsFallBackWithoutDividingByZero) {
  struct Case {
    const char* name;
    std::string info;
    std::string cycle;
    const char* logged;
  };
  for (const Case& c : std::vector<Case>{
           {"both empty", "", "", "no stage entries"},
           {"headers only", "Stage,BackgroundType,StageBoss,Monster1\n",
            "Level,ThemeEnd,MonsterDiversity,Scale\n", "BackgroundCycleInfo has no rows"},
           {"ThemeEnd 0", TwentyEntries(), "Level,ThemeEnd\n1,0\n", "ThemeEnd 0 of level 1"},
           {"ThemeEnd negative", TwentyEntries(), "Level,ThemeEnd\n1,-4\n", "is below 1"},
           {"ThemeEnd past the table", TwentyEntries(), "Level,ThemeEnd\n1,45\n",
            "runs past the 20 stage entries"}}) {
    SCOPED_TRACE(c.name);
    logs.Clear();
    Load(c.info, c.cycle);
    EXPECT_TRUE(logs.Contains(c.logged));
    // These take in stages before the first, both sides of the ten-entry wrap and the last two
    // stages of the 45-entry cycle.
    for (int s : {-2, 0, 1, 10, 11, 44, 45, 1000000}) {
      SCOPED_TRACE("stage " + std::to_string(s));
      int index = model->GetBackgroundIndex(s);
      EXPECT_GE(index, 0);
      // Stages below 1 have no theme by rule, so stage 1 is asked for instead. The monster list
      // has no such rule and takes the stage as it is.
      EXPECT_NE(model->GetBackgroundThemeByLevel(std::max(s, 1), CharacterType::ZezadEvudiz, false),
                BackgroundType::None);
      EXPECT_FALSE(model->GetMonsterListByLevel(s, CharacterType::ZezadEvudiz, false).empty());
    }
  }
  // ThemeEnd 0 stands for the default of ten entries.
  Load(TwentyEntries(), "Level,ThemeEnd\n1,0\n");
  EXPECT_EQ(model->GetBackgroundIndex(11), 0);
  EXPECT_EQ(model->GetBackgroundIndex(10), 9);
}

TEST_F(BackgroundModelTest, BadRowsAreLoggedAndTakeTheirDefaults) {
  Load(
      "Stage,BackgroundType,StageBoss,Monster1,Monster2,Monster3\n"
      "0,Atlantis,Yeti1,Vamp2\n"           // unknown theme
      "1,Canyon,Yeti,Vamp2,Dragon3\n"      // boss without a digit, unknown monster
      "2,Canyon,Yeti1\n"                   // no monsters: dropped
      "3,Meadow,Yeti4,Vamp5,,\n"           // empty cells at the end are padding
      "4,../Prefabs/Meadow,Yeti1,Vamp1\n"  // not a theme's name, whatever it points at
      "5,3,Yeti1,Vamp1\n"                  // numbers are not names
      "6,None,Yeti1,Vamp1\n",              // nor is the absence of a theme
      "Level,ThemeEnd,MonsterDiversity,Scale\n"
      "1,3,two,\n"
      "1,7,2,2\n"
      "50,4\n");
  // Seven rows go in and row 2 is dropped, so stages[2] holds row 3 and stages[3] to stages[5]
  // hold rows 4 to 6.
  const auto& stages = model->characterToStageDict[CharacterType::ZezadEvudiz];
  ASSERT_EQ(stages.size(), 6u);
  for (int i : {3, 4, 5}) {
    SCOPED_TRACE("row " + std::to_string(i + 1));
    EXPECT_EQ(stages[i].backgroundType, BackgroundType::ArcaneFields);
  }
  EXPECT_TRUE(logs.Contains("../Prefabs/Meadow is not part of the stages"));
  // Type 2 with variation 1 is the default look, given both to a boss without a digit and to an
  // unknown monster.
  const BackgroundLook cactus1{2, 1};
  EXPECT_EQ(stages[0].backgroundType, BackgroundType::ArcaneFields);
  EXPECT_TRUE(logs.Contains("Atlantis is not part of the stages. Assigning a stage"));
  EXPECT_EQ(stages[1].stageBoss, cactus1);
  EXPECT_TRUE(logs.Contains("Yeti does not have a variation number on it."));
  EXPECT_TRUE(logs.Contains("Yeti parsing this monster created null. Defaulting."));
  // The unknown Dragon3 is replaced, not left out, so the list keeps two looks.
  ASSERT_EQ(stages[1].monsterIDList.size(), 2u);
  EXPECT_EQ(stages[1].monsterIDList[0], (BackgroundLook{static_cast<int>(MonsterType::Vamp), 2}));
  EXPECT_EQ(stages[1].monsterIDList[1], cactus1);
  EXPECT_TRUE(logs.Contains("Dragon3 is not part of the monsters."));
  EXPECT_TRUE(logs.Contains("Row 2: Monsters is empty, not a valid entry"));
  EXPECT_EQ(stages[2].backgroundType, BackgroundType::Meadow) << "later rows move up";
  EXPECT_EQ(stages[2].monsterIDList.size(), 1u);

  // The first row of a level wins; bad and missing cells take the column defaults.
  EXPECT_TRUE(logs.Contains("Already contain stage level: 1"));
  // Had the second row of level 1 won, ThemeEnd would be 7 and MonsterDiversity 2.
  BackgroundCycleInfo first = model->GetBackgroundCycleInfoByLevel(1);
  EXPECT_EQ(first.themeEnd, 3);
  EXPECT_EQ(first.numberOfMonsters, 1);
  EXPECT_FLOAT_EQ(first.monsterScale, 1);
  // Asks for stage 51 because stage 50 still belongs to the row of level 1.
  BackgroundCycleInfo second = model->GetBackgroundCycleInfoByLevel(51);
  EXPECT_EQ(second.stageLevel, 50);
  EXPECT_EQ(second.numberOfMonsters, 1);
  EXPECT_FLOAT_EQ(second.monsterScale, 1);
  EXPECT_EQ(model->levelKeysInCycleInfo, (std::vector<int>{1, 50}));
}

// Meadow and None both reach the default branch, so a theme without a case of its own gets the
// blue font.
TEST_F(BackgroundModelTest, FontsFollowTheTheme) {
  using enum BackgroundType;
  struct Case {
    BackgroundType theme;
    const char* font;
  };
  for (const Case& c : std::vector<Case>{{FalloutLand, "StageRed"},
                                         {FlamingCavern, "StageRed"},
                                         {BushidoValley, "StageRed"},
                                         {ArcaneFields, "StagePurple"},
                                         {MechFactory, "StagePurple"},
                                         {EnchantedForest, "StageGreen"},
                                         {Meadow, "StageBlue"},
                                         {None, "StageBlue"}}) {
    SCOPED_TRACE(std::string(EnumName(c.theme)));
    EXPECT_EQ(BackgroundModel::GetFontForBackground(c.theme), c.font);
  }
}

TEST_F(BackgroundModelTest, RisenPlatformsSurviveASaveAndBadSavesKeepThem) {
  model->platformUnlockedDict[PlatformPosition::TopLeft] = true;
  SaveDict<ISavableGlobal> saved;
  model->SaveToSaveDict(saved);
  // Turned off so that only the loaded value can make it true again.
  model->platformUnlockedDict[PlatformPosition::TopLeft] = false;
  model->LoadFromSaveDict(saved);
  EXPECT_TRUE(model->platformUnlockedDict[PlatformPosition::TopLeft]);
  EXPECT_FALSE(model->platformUnlockedDict[PlatformPosition::BottomLeft]);

  SaveDict<ISavableGlobal> missing;
  model->LoadFromSaveDict(missing);
  EXPECT_TRUE(model->platformUnlockedDict[PlatformPosition::TopLeft]);
  // 7 is not an object, so the load returns before it clears the platforms.
  SaveDict<ISavableGlobal> wrongKind(platform::Json{{"platformUnlockedDict", 7}});
  model->LoadFromSaveDict(wrongKind);
  EXPECT_TRUE(model->platformUnlockedDict[PlatformPosition::TopLeft]);
  EXPECT_TRUE(logs.Contains("platformUnlockedDict is not a dictionary"));
}

}  // namespace
