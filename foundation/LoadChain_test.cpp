/*
 * Raises steps on the shared chain and checks the reached flags and which handlers heard them,
 * before and after a restart.
 */
#include "foundation/LoadChain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LoadChainTest : public ::testing::Test {
 protected:
  // The flags outlive a test, so they are cleared for the next one.
  void TearDown() override { LoadChain::Restart(); }
};

// A step is reached from its raise until the chain starts again; joiners hear each raise while
// their connection lives.
TEST_F(LoadChainTest, StepsAreReachedWhenRaisedAndForgottenWhenTheChainStartsAgain) {
  std::vector<std::string> heard;
  platform::Connection saveLoaded =
      LoadChain::Join(LoadStep::SaveFileLoaded, [&] { heard.push_back("save"); });
  {
    // This connection ends with its block, so raising GameLoaded below must not add "x".
    platform::Connection gone = LoadChain::Join(LoadStep::GameLoaded, [&] { heard.push_back("x"); });
  }
  EXPECT_FALSE(LoadChain::Reached(LoadStep::SaveFileLoaded));
  LoadChain::Raise(LoadStep::SaveFileLoaded);
  LoadChain::Raise(LoadStep::GameLoaded);
  EXPECT_TRUE(LoadChain::Reached(LoadStep::SaveFileLoaded));
  EXPECT_TRUE(LoadChain::Reached(LoadStep::GameLoaded));
  EXPECT_FALSE(LoadChain::Reached(LoadStep::BonusModelLoaded));
  EXPECT_EQ(heard, std::vector<std::string>{"save"});
  LoadChain::Restart();
  EXPECT_FALSE(LoadChain::Reached(LoadStep::GameLoaded));
  // Restart clears the flags but not the connections, so the first handler hears this raise as
  // well.
  LoadChain::Raise(LoadStep::SaveFileLoaded);
  EXPECT_EQ(heard.size(), 2u);
}

}  // namespace
