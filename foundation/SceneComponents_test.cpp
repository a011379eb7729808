/*
 * Checks the scene component registry through its public calls: sorting by declared place,
 * reporting of faults, refusal of bad registrations, and changes made in the middle of a build.
 * Components are added with factories that write their name into built, so the order of
 * construction can be compared as a plain list. The registry outlives each test, which is why the
 * fixture empties both test scenes afterwards.
 */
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
  // The factories capture this, so entries left behind would point at a destroyed fixture. Of
  // returns a copy, which lets the loop unregister while it iterates.
  void TearDown() override {
    for (const char* scene : {kScene, kOtherScene}) {
      for (const auto& entry : SceneComponents::Of(scene)) {
        SceneComponents::Unregister(scene, entry.name);
      }
    }
  }

  // Registers a component that records its name when built.
  bool Add(const char* scene, SceneOrder::Place place, const std::string& name) {
    return SceneComponents::Register(scene, std::move(place), name,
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

TEST_F(SceneComponentsTest, BuildsInTheDeclaredOrderWhateverTheRegistrationOrder) {
  // Registered ahead of everything it depends on, so a build in registration order would fail the
  // comparison.
  Add(kScene, SceneOrder::After("Beta"), "Late");
  Add(kOtherScene, SceneOrder::Before("Late"), "Elsewhere");  // another scene's: not a neighbour
  Add(kScene, SceneOrder::After("Head"), "Beta");
  Add(kScene, SceneOrder::First(), "Head");
  // Both constraints are needed to fix the place: After alone would also allow Alpha behind Beta.
  Add(kScene, SceneOrder::After("Head").Before("Beta"), "Alpha");
  const std::vector<std::string> expected = {"Head", "Alpha", "Beta", "Late"};
  EXPECT_EQ(Names(kScene), expected);
  EXPECT_TRUE(SceneComponents::OrderProblems(kScene).empty());

  platform::Scene scene(kScene);
  SceneComponents::Build(kScene, scene);
  EXPECT_EQ(built, expected);
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 0);
}

// A fault in the declared order is logged when the scene is built; the scene still gets every
// component, the faulty ones last.
TEST_F(SceneComponentsTest, AnUnknownNameOrACycleIsLoggedAndTheBuildGoesOn) {
  // Lost and the Knot/Twin pair cover two different faults, and Plain, with no constraint, shows
  // how healthy entries are placed around them.
  Add(kScene, SceneOrder::After("Missing"), "Lost");
  Add(kScene, SceneOrder::After("Twin"), "Knot");
  Add(kScene, SceneOrder::After("Knot"), "Twin");
  Add(kScene, SceneOrder::Place{}, "Plain");
  const std::vector<std::string> problems = {
      "Lost comes after unknown Missing", "order cycle (each before the next): Knot, Twin, Knot"};
  EXPECT_EQ(SceneComponents::OrderProblems(kScene), problems);

  platform::Scene scene(kScene);
  SceneComponents::Build(kScene, scene);
  // The unknown name costs Lost only its constraint, so it stays ahead of Plain as registered.
  // Knot and Twin wait on each other and come after Plain, in registration order.
  EXPECT_EQ(built, (std::vector<std::string>{"Lost", "Plain", "Knot", "Twin"}));
  for (const std::string& problem : problems) {
    EXPECT_TRUE(logs.Contains("Scene order of SceneComponentsTestScene: " + problem)) << problem;
  }
}

TEST_F(SceneComponentsTest, ASecondRegistrationOfANameInOneSceneIsRefused) {
  ASSERT_TRUE(Add(kScene, SceneOrder::Place{}, "Model"));
  EXPECT_FALSE(Add(kScene, SceneOrder::First(), "Model"));
  EXPECT_TRUE(logs.Contains("Scene component registered twice: SceneComponentsTestScene/Model"));
  EXPECT_TRUE(Add(kOtherScene, SceneOrder::Place{}, "Model"));  // another scene may have its own

  platform::Scene scene(kScene);
  SceneComponents::Build(kScene, scene);
  EXPECT_EQ(built, std::vector<std::string>{"Model"});  // the first one, once
}

TEST_F(SceneComponentsTest, AComponentWithoutAFactoryIsRefused) {
  // The nullptr becomes an empty std::function, which Register detects before anything is stored.
  EXPECT_FALSE(SceneComponents::Register(kScene, SceneOrder::Place{}, "Empty", nullptr));
  EXPECT_TRUE(logs.Contains("Scene component without a factory"));
  EXPECT_TRUE(Names(kScene).empty());
}

TEST_F(SceneComponentsTest, AFactoryThatRegistersDuringABuildDoesNotDisturbIt) {
  Add(kScene, SceneOrder::First(), "First");
  SceneComponents::Register(kScene, SceneOrder::After("First"), "Registrar",
                            [this](platform::Scene&) {
                              built.push_back("Registrar");
                              // Takes part in the next build.
                              Add(kScene, SceneOrder::Before("Registrar"), "Newcomer");
                              SceneComponents::Unregister(kScene, "Last");
                            });
  Add(kScene, SceneOrder::Last(), "Last");

  platform::Scene scene(kScene);
  SceneComponents::Build(kScene, scene);
  // Last is already unregistered when its turn comes but still runs, and Newcomer does not, since
  // the build walks the copy taken at its start.
  EXPECT_EQ(built, (std::vector<std::string>{"First", "Registrar", "Last"}));
  // The registry itself did change, so a fresh sort has Newcomer in front of Registrar and no
  // Last.
  EXPECT_EQ(Names(kScene), (std::vector<std::string>{"First", "Newcomer", "Registrar"}));
}

}  // namespace
