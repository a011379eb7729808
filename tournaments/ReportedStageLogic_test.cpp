// The reported stage's rules on the real battle: advances within the offline cap go at once and
// report after; a bigger jump waits for its report, which an accepted answer lets through and a
// failed one turns into a hold at the stage until a later report is accepted; a logic that may
// gain nothing only brings the next monster.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "battle/stage/StageTestFixture.h"
#include "tournaments/ReportedStageLogic.h"
#include "ui/ScreenBlocker.h"

namespace {

// The owner of the score as a test sees it: the reports it was asked for, answered by hand.
struct Score {
  int accepted = 1;
  int cap = 3;
  bool canGain = true;
  int quietReports = 0;
  std::function<void()> accept, fail;
  int forcedStage = 0;
};

class TestLogic : public ReportedStageLogic {
 public:
  explicit TestLogic(std::shared_ptr<Score> score) : score_(std::move(score)) {}

 protected:
  int AcceptedStage() const override { return score_->accepted; }
  int OfflineStageCap() const override { return score_->cap; }
  bool CanGainStage() const override { return score_->canGain; }
  bool CanReport() const override { return true; }
  void ReportForced(int stage, std::function<void()> accepted, std::function<void()> failed) override {
    score_->forcedStage = stage;
    score_->accept = std::move(accepted);
    score_->fail = std::move(failed);
  }
  void ReportAfterAdvance() override { ++score_->quietReports; }

 private:
  std::shared_ptr<Score> score_;
};

class ReportedStageLogicTest : public stage_test::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    // Blockers another test left behind are not this logic's.
    ScreenBlocker::Reset();
    StageLogicHooks::Get().makeModeLogic = [this](StageType type) -> std::unique_ptr<StageLogic> {
      if (type != StageType::Tournament) return nullptr;
      return std::make_unique<TestLogic>(score);
    };
    controller->InitLogics();
    controller->SetStageLogic(StageType::Tournament);
    engine_.Step();
    ASSERT_NE(dynamic_cast<TestLogic*>(logic()), nullptr);
  }
  void TearDown() override {
    ScreenBlocker::Reset();
    StageFixture::TearDown();
  }

  std::shared_ptr<Score> score = std::make_shared<Score>();
};

TEST_F(ReportedStageLogicTest, AJumpPastTheCapWaitsForItsReportAndAFailureHoldsTheStage) {
  const int start = logic()->currentStage();
  // Within the cap: at once, reported after.
  logic()->AdvanceStage(1, true, {});
  EXPECT_EQ(logic()->currentStage(), start + 1);
  EXPECT_EQ(score->quietReports, 1);
  EXPECT_FALSE(score->accept);

  // Past it: nothing moves until the report answers.
  logic()->AdvanceStage(2, true, {});
  ASSERT_TRUE(score->accept);
  EXPECT_EQ(score->forcedStage, start + 3);
  EXPECT_EQ(logic()->currentStage(), start + 1);
  EXPECT_FALSE(ScreenBlocker::clearBlockers.empty() && ScreenBlocker::dimBlockers.empty())
      << "the screen waits for the answer";
  score->accepted = start + 3;
  score->accept();
  EXPECT_EQ(logic()->currentStage(), start + 3);
  EXPECT_TRUE(ScreenBlocker::clearBlockers.empty() && ScreenBlocker::dimBlockers.empty());

  // A failed report holds the battle where it stands, and so do later advances, until a later
  // report is accepted.
  score->accept = nullptr;
  logic()->AdvanceStage(3, true, {});
  ASSERT_TRUE(score->fail);
  score->fail();
  EXPECT_EQ(static_cast<ReportedStageLogic*>(logic())->lastStageBlocked, start + 3);
  logic()->AdvanceStage(1, true, {});
  EXPECT_EQ(logic()->currentStage(), start + 3) << "held while the last report failed";
  score->accepted = start + 4;
  logic()->AdvanceStage(1, true, {});
  EXPECT_EQ(logic()->currentStage(), start + 4) << "a later accepted score lets it go on";
}

TEST_F(ReportedStageLogicTest, ALogicThatMayGainNothingOnlyBringsTheNextMonster) {
  const int start = logic()->currentStage();
  score->canGain = false;
  logic()->AdvanceStage(1, true, {});
  EXPECT_EQ(logic()->currentStage(), start);
  EXPECT_EQ(score->quietReports, 0);
  EXPECT_FALSE(score->accept);
}

}  // namespace
