// The beginner objectives: the rows the document keeps, the chain through taps, levels and
// rewards, the early end, the save, and the box's bar.
#include <gtest/gtest.h>

#include "data/InfoDocs.h"
#include "tutorials/TutorialEventModel.h"
#include "tutorials/TutorialTestFixture.h"
#include "tutorials/ui/TutorialEventView.h"

namespace {

using Type = TutorialObjectiveType;

// Each table is this header plus its rows, so a row gives index, gold, text, modify flag, progress
// flag and objective in that order: "3,0,B,false,true,ReachStage:5" is index 3 with no gold.
constexpr const char* kHeader =
    "TutorialEventIndex,GoldReward,DisplayString,ModifyString,ShowProgress,Objective\n";

class TutorialEventModelTest : public tutorials_test::TutorialFixture {
 protected:
  // The threshold of 60 keeps a stage 1 player below the minimum prestige stage, so the chain
  // isn't ended early. The test of that early end lowers it to 1.
  void SetUp() override {
    TutorialFixture::SetUp();
    ServerVarsModel::minimumPrestigeStage = 60;
    events = platform::GameObject::Create("TutorialEventModel")->AddComponent<TutorialEventModel>();
  }
  void TearDown() override {
    if (events) platform::GameObject::DestroyImmediate(events->gameObject());
    TutorialFixture::TearDown();
  }
  // Swaps in a new chain and sets the progress back by hand, so that the first row is the current
  // objective with no taps counted.
  void Use(const std::string& rows) {
    events->ParseInfoDoc(InfoDocs::ParseInfoDoc(TutorialEventModel::kDocument, kHeader + rows));
    events->CurrentEventIndex = 0;
    events->CurrentTapCount = 0;
    events->AllComplete = false;
  }
  void Tap(int times) {
    for (int i = 0; i < times; ++i) events->OnTap();
  }
  // Writing the field tells nobody, so the event is raised by hand after it; listeners then read
  // the new level.
  void SetLevel(int level) {
    player->levels().level = level;
    player->levels().LevelChangedDelegate.Invoke(level);
  }
  TutorialEventModel* events = nullptr;
};

TEST_F(TutorialEventModelTest, RowsWithABadObjectiveAreDroppedAndTheRestSortedByIndex) {
  struct Case {
    const char* objective;
    bool kept;
  };
  // Only one colon, a type's name and a whole number pass. "2:5" fails although 2 is the value of
  // ReachStage, because a type is accepted by name and not by number.
  const Case cases[] = {{"TapCount:20", true},       {"ReachStage:5", true},
                        {"", false},                 {"TapCount", false},
                        {"TapCount:20:3", false},    {"Jump:3", false},
                        {"TapCount:many", false},    {"2:5", false},
                        {"UnlockHelperCount:2", true}, {"ZezadEvudizLevel:7", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.objective);
    TutorialEventInfo info;
    EXPECT_EQ(info.TryParseObjectiveString(c.objective), c.kept);
  }
  // The rows come out of order and the one with index 2 names no known type, so what remains must
  // be index 1 followed by index 3.
  Use("3,0,B,false,true,ReachStage:5\n1,5,A,true,false,TapCount:20\n2,0,X,,,Jump:1\n");
  ASSERT_EQ(events->allTutorialEventInfos.size(), 2u);
  const TutorialEventInfo& first = events->allTutorialEventInfos[0];
  EXPECT_EQ(first.Index, 1);
  EXPECT_EQ(first.GoldReward, 5);
  EXPECT_TRUE(first.shouldModifyString);
  EXPECT_FALSE(first.ShowProgress);
  EXPECT_EQ(first.Objective, Type::TapCount);
  EXPECT_EQ(first.ObjectiveAmount, 20);
  EXPECT_EQ(events->allTutorialEventInfos[1].Objective, Type::ReachStage);
}

TEST_F(TutorialEventModelTest, TheBuiltInVariantsEachHoldAChainOfTenOrSo) {
  for (const char* name : {"TutorialEventInfo", "TutorialEventInfo_A", "TutorialEventInfo_B"}) {
    SCOPED_TRACE(name);
    InfoDoc doc = InfoDocs::ParseInfoDoc(TutorialEventModel::kDocument,
                                         InfoDocs::LoadPackagedText(name));
    events->ParseInfoDoc(doc);
    // Equal counts prove that no packaged row was dropped for a bad objective.
    EXPECT_EQ(static_cast<int>(events->allTutorialEventInfos.size()), doc.GetRowCount());
    EXPECT_GE(doc.GetRowCount(), 8);
    EXPECT_LE(doc.GetRowCount(), 12);
  }
}

TEST_F(TutorialEventModelTest, TapsPassARewardlessObjectiveAndALevelWaitsForItsCollect) {
  // The third objective asks for 50 helpers, which this test never reaches, so the chain is still
  // open when the totals are checked at the end.
  Use("1,0,TUTORIAL_EVENT_TAP,true,true,TapCount:20\n"
      "2,12,TUTORIAL_EVENT_LEVEL,true,true,ZezadEvudizLevel:5\n"
      "3,0,TUTORIAL_EVENT_HIRE,true,true,UnlockHelperCount:50\n");
  int completed = 0;
  auto c = events->CurrentEventCompletedDelegate.Connect([&] { ++completed; });
  Tap(19);
  EXPECT_EQ(events->CurrentEventIndex, 0);
  EXPECT_EQ(events->GetCurrentProgress(), 19);
  Tap(1);
  EXPECT_EQ(events->CurrentEventIndex, 1) << "the 20th tap moves on";
  EXPECT_EQ(events->CurrentTapCount, 0);
  Tap(5);
  EXPECT_EQ(events->CurrentTapCount, 0) << "taps count only for a tap objective";
  SetLevel(4);
  EXPECT_FALSE(events->CanCollectReward());
  // Level 6 overshoots the 5 asked for: an objective is met at its amount or beyond.
  SetLevel(6);
  EXPECT_TRUE(events->CanCollectReward());
  EXPECT_EQ(events->CurrentEventIndex, 1) << "a reward waits for its collect";
  events->CollectReward({0, 0, 0});
  EXPECT_EQ(events->CurrentEventIndex, 2);
  EXPECT_FALSE(events->CanCollectReward());
  // The current objective now has no gold, so this second collect must change neither the index
  // nor the completed count.
  events->CollectReward({0, 0, 0});
  EXPECT_EQ(events->CurrentEventIndex, 2) << "nothing to collect";
  EXPECT_EQ(completed, 2);
  EXPECT_EQ(events->objectivesCompleted, 2);
  EXPECT_FALSE(events->AllComplete);
}

TEST_F(TutorialEventModelTest, ObjectivesMetWithoutARewardArePassedInOneGo) {
  Use("1,0,A,false,false,ZezadEvudizLevel:1\n2,0,B,false,false,ZezadEvudizLevel:2\n"
      "3,9,C,false,false,ZezadEvudizLevel:3\n");
  // The level is set without its event, so the move through the chain comes from the
  // UpdateProgress call alone. Level 5 meets all three objectives, and only the 9 gold of the
  // third stops the run.
  player->levels().level = 5;
  events->UpdateProgress();
  EXPECT_EQ(events->CurrentEventIndex, 2) << "stops at the one with a reward";
  events->CollectReward({0, 0, 0});
  EXPECT_TRUE(events->AllComplete) << "the last one passed ends the chain";
  EXPECT_EQ(events->GetCurrentEventInfo(), nullptr);
  events->NextTutorial();
  EXPECT_EQ(events->CurrentEventIndex, 3) << "an ended chain stays ended";
}

TEST_F(TutorialEventModelTest, AShortenedDocumentShowsNothingWithoutEndingTheChain) {
  Use("1,0,A,false,false,TapCount:5\n");
  // Index 4 lies past the single row, as when a saved chain was longer than the document now is.
  // The saved 3 taps must stay 3, since no objective is there to count them.
  SaveDict<ISavableGlobal> save(platform::Json{{"index", 4}, {"taps", 3}, {"complete", false}});
  events->LoadFromSaveDict(save);
  EXPECT_EQ(events->GetCurrentEventInfo(), nullptr);
  EXPECT_EQ(events->GetCurrentProgress(), 0);
  Tap(3);
  EXPECT_EQ(events->CurrentTapCount, 3) << "nothing counted";
  EXPECT_FALSE(events->AllComplete);
  // A negative index and a tap count that is text both load as 0, which puts the player back on
  // the first objective.
  SaveDict<ISavableGlobal> bad(platform::Json{{"index", -3}, {"taps", "x"}});
  events->LoadFromSaveDict(bad);
  EXPECT_EQ(events->CurrentEventIndex, 0);
  EXPECT_EQ(events->CurrentTapCount, 0);
  SaveDict<ISavableGlobal> out;
  Tap(2);
  events->SaveToSaveDict(out);
  EXPECT_EQ(out.AsJson(), (platform::Json{{"index", 0}, {"taps", 2}, {"complete", false}}));
}

TEST_F(TutorialEventModelTest, APlayerAtTheMinimumPrestigeStageSeesNoObjective) {
  Use("1,0,A,false,false,TapCount:5\n");
  events->CheckAlreadyCompleted();
  EXPECT_FALSE(events->AllComplete) << "stage 1 is far below";
  // The player's stage now equals the minimum, which is already enough to end the chain.
  ServerVarsModel::minimumPrestigeStage = 1;
  events->CheckAlreadyCompleted();
  EXPECT_TRUE(events->AllComplete);
  EXPECT_EQ(events->GetCurrentEventInfo(), nullptr);
}

TEST(TutorialEventView, TheBarFillsWithTheMetShareOfTheAmount) {
  struct Case {
    float fraction;
    float width;
  };
  // The width runs in a straight line from twice the 0.05 margin (0.1) to the full 3.15 plus one
  // margin (3.2), so half gives 1.65. Shares below 0 or above 1 are held to those ends.
  for (const Case& c : {Case{0, 0.1f}, Case{1, 3.2f}, Case{0.5f, 1.65f}, Case{-1, 0.1f},
                        Case{2, 3.2f}}) {
    SCOPED_TRACE(c.fraction);
    EXPECT_NEAR(TutorialEventView::FillWidth(c.fraction, 3.15f, 0.05f), c.width, 1e-5);
  }
}

}  // namespace
