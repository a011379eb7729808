// The scripted player's line counts every prestige the run made: the first-prestige tutorial's
// press on the prestige panel too, which a run without a prestige stage makes (its line read 0
// while the server logged the prestige).
#include <gtest/gtest.h>

#include <string>

#include "artifacts/ui/PrestigeAutoplay.h"
#include "foundation/GameEvents.h"
#include "ui/autoplay/ScriptedStrategy.h"

namespace {

// A player that presses nothing: only its strategies and their line are looked at.
class IdlePlayer : public ScriptedPlayer {
 public:
  bool PressOnScreen(const platform::Camera*, const platform::Vector3&) override { return false; }
  bool PressButton(const platform::Camera*, const platform::Button*) override { return false; }
  bool TouchDown() const override { return false; }
  double Now() const override { return 0; }
  double StartTime() const override { return 0; }
  std::uint32_t Seed() const override { return 7; }
  int PrestigeStage() const override { return 0; }
  void CountTap() override {}
  void CountSkillCast() override {}
};

std::string PrestigeLine(const PrestigeAutoplay& strategy) {
  std::string line;
  for (const ScriptedStrategy::Fields& group : strategy.ResultFields()) line += group.write();
  return line;
}

TEST(PrestigeAutoplayLineTest, CountsThePrestigesTheRunMadeOutsideItsOwnTurn) {
  IdlePlayer player;
  PrestigeAutoplay* strategy = player.Strategy<PrestigeAutoplay>();
  ASSERT_NE(strategy, nullptr);
  strategy->Start();
  EXPECT_NE(PrestigeLine(*strategy).find("\"prestiges\":0,"), std::string::npos);
  GameEvents::Prestige().Invoke();
  const std::string line = PrestigeLine(*strategy);
  EXPECT_NE(line.find("\"prestiges\":1,"), std::string::npos) << line;
  EXPECT_EQ(strategy->prestiges_, 0) << "its own turn made none";
}

}  // namespace
