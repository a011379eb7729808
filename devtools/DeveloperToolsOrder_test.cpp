// Where the developer tools come in the play scene. Only the developer builds have them, so
// start-up's table of today's order (startup/RegistrationOrder_test.cpp) cannot see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/SceneComponents.h"

namespace {

TEST(DeveloperToolsOrderTest, TheyComeBetweenTheDeepLinkControllerAndTheBonusEngine) {
  std::vector<std::string> names;
  for (const auto& entry : SceneComponents::Of("PlayScene")) names.push_back(entry.name);
  auto at = [&](const char* name) {
    return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
  };
  ASSERT_LT(at("DeveloperTools"), static_cast<int>(names.size()));
  EXPECT_LT(at("Hud"), at("DeveloperTools")) << "the read-outs hang on the HUD's corner";
  EXPECT_EQ(at("DeepLinkController") + 1, at("DeveloperTools"));
  EXPECT_EQ(at("DeveloperTools") + 1, at("BonusModel"));
  EXPECT_TRUE(SceneComponents::OrderProblems("PlayScene").empty());
}

}  // namespace
