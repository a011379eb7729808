#include "foundation/SceneComponents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Scene.h"
#include "testing/LogCapture.h"

namespace {

constexpr const char* kScene = "SceneComponentsTestScene";
constexpr const char* kOtherScene = "SceneComponentsOtherScene";

class SceneComponentsTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const char* scene : {kScene, kOtherScene}) {
      for (const auto& entry : SceneComponents::Of(scene)) {
        SceneComponents::Unregister(scene, entry.name);
      }
    }
  }

  // Registers a component that records its name when built.
  bool Add(const char* scene, int order, const std::string& name) {
    return SceneComponents::Register(scene, order, name,
                                     [this, name](platform::Scene&) { built.push_back(name); });
  }

  static std::vector<std::string> Names(const char* scene) {
    std::vector<std::string> names;
    for (const auto& entry : SceneComponents::Of(scene)) names.push_back(entry.name);
    return names;
  }

  std::vector<std::string> built;
  testing_support::LogCapture logs;
};

TEST_F(SceneComponentsTest, BuildsByOrderKeyThenByNameWhateverTheRegistrationOrder) {
  Add(kScene, 300, "Late");
  Add(kOtherScene, 150, "Elsewhere");
  Add(kScene, 200, "Beta");
  Add(kScene, 100, "First");
  Add(kScene, 200, "Alpha");
  const std::vector<std::string> expected = {"First", "Alpha", "Beta", "Late"};
  EXPECT_EQ(Names(kScene), expected);

  platform::Scene scene(kScene);
  SceneComponents::Build(kScene, scene);
  EXPECT_EQ(built, expected);
}

TEST_F(SceneComponentsTest, ASecondRegistrationOfANameInOneSceneIsRefused) {
  ASSERT_TRUE(Add(kScene, 100, "Model"));
  EXPECT_FALSE(Add(kScene, 50, "Model"));
  EXPECT_TRUE(logs.Contains("Scene component registered twice: SceneComponentsTestScene/Model"));
  EXPECT_TRUE(Add(kOtherScene, 50, "Model"));  // another scene may have its own

  platform::Scene scene(kScene);
  SceneComponents::Build(kScene, scene);
  EXPECT_EQ(built, std::vector<std::string>{"Model"});  // the first one, once
}

TEST_F(SceneComponentsTest, AComponentWithoutAFactoryIsRefused) {
  EXPECT_FALSE(SceneComponents::Register(kScene, 100, "Empty", nullptr));
  EXPECT_TRUE(logs.Contains("Scene component without a factory"));
  EXPECT_TRUE(Names(kScene).empty());
}

TEST_F(SceneComponentsTest, AFactoryThatRegistersDuringABuildDoesNotDisturbIt) {
  Add(kScene, 100, "First");
  SceneComponents::Register(kScene, 200, "Registrar", [this](platform::Scene&) {
    built.push_back("Registrar");
    Add(kScene, 150, "Newcomer");  // takes part in the next build
    SceneComponents::Unregister(kScene, "Last");
  });
  Add(kScene, 300, "Last");

  platform::Scene scene(kScene);
  SceneComponents::Build(kScene, scene);
  EXPECT_EQ(built, (std::vector<std::string>{"First", "Registrar", "Last"}));
  EXPECT_EQ(Names(kScene), (std::vector<std::string>{"First", "Newcomer", "Registrar"}));
}

}  // namespace
