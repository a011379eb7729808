// The scenes as the registered components build them: the constraints their order must keep,
// checked on the objects a real build makes (before Awake, in creation order).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "foundation/ISavableGlobal.h"
#include "foundation/ISavableSystem.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/ServerSaveParticipants.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"

namespace {

using platform::GameObject;
using platform::Scene;

// Only root objects are listed, under their object names, so a table row naming a child object
// would count as missing. These names can differ from the registered component names: the HUD is
// "HUD" here but "Hud" in the registration table.
std::vector<std::string> RootNames(const Scene& scene) {
  std::vector<std::string> names;
  for (GameObject* root : scene.roots()) names.push_back(root->name());
  return names;
}

class SceneOrderTest : public startup_test::StartupTest {
 protected:
  // The root objects of one build of the scene, in the order the build made them.
  std::vector<std::string> Build(const char* probe, std::function<void(Scene&)> builder) {
    // Stays empty until the registered callback runs during the scene switch. Callers therefore
    // assert that the result is not empty before using it.
    std::vector<std::string> names;
    platform::SceneManager::Register(probe, [&names, builder](Scene& scene) {
      builder(scene);
      names = RootNames(scene);
    });
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so cannot be
    // used in a function that returns a list.
    EXPECT_TRUE(platform::SceneManager::LoadScene(probe));
    engine.Step();  // the switch happens at the end of this frame
    return names;
  }
};

// One row: the root `first` must come before the root `then`; `why` is only printed when the row
// fails.
struct Before {
  std::string first, then, why;
};

// A missing name ends the whole check, leaving later rows untested, while a wrong order is
// reported and the next row still runs.
void ExpectOrder(const std::vector<std::string>& names, const std::vector<Before>& table) {
  // Position of the first root with this name, or -1 if there is none.
  auto at = [&](const std::string& name) {
    auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
  };
  for (const Before& c : table) {
    SCOPED_TRACE(c.first + " before " + c.then + ": " + c.why);
    // Without this check a missing `first` would pass unnoticed: -1 is less than every real
    // position.
    ASSERT_GE(at(c.first), 0);
    ASSERT_GE(at(c.then), 0);
    EXPECT_LT(at(c.first), at(c.then));
  }
}

TEST_F(SceneOrderTest, ThePlaySceneKeepsTheOrderItsModelsRelyOn) {
  // The content callback makes a single marker object, so the position of "AppContent" shows where
  // in the build the callback is run.
  std::vector<std::string> names = Build("PlaySceneProbe", [](Scene& scene) {
    BuildPlayScene(scene, [](Scene&) { GameObject::Create("AppContent"); });
  });
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "LocalizationModel") << "texts are needed from the first frame";
  EXPECT_EQ(names.back(), "LoadingController") << "the staged loader starts once all is there";

  std::vector<Before> table = {
      {"PanelModel", "ServerVarsModel", "the variables' version check opens the update panel"},
      {"AssetBundleModel", "AssetBundleController", "bundle ids are known before use"},
      {"ZVTime", "GameController", "the controller connects to the clock in its Awake"},
      {"GameController", "AccountModel", "the account subscribes to the save-file stage"},
      {"AccountModel", "AppContent", "the app's content comes where it always came"},
      {"AppContent", "ServerSave", "the content's participants are collected too"},
      {"Battlefield", "BattleBackground", "the background hides the cameras' stand-in backdrop"},
      {"BattleBackground", "HUD", "the HUD lays out against the background's ground"},
      {"PlayerModel", "PlayerController", "the sword master reads the player model as he wakes"},
      {"BattleBackground", "PlayerController", "the sword master stands on the background's ground"},
      {"BonusModel", "SpecialGoraks", "the special monsters follow bonus totals from their Awake"},
  };
  // The server-save exchange collects the participants it finds when it awakes.
  std::set<std::string> participants;
  // The set merges the three registries: a class registered in more than one, as AccountModel is,
  // gives one row and counts once.
  for (const auto& e : SaveFileParticipants<ISavableGlobal>::All())
    participants.insert(e.className);
  for (const auto& e : SaveFileParticipants<ISavableSystem>::All())
    participants.insert(e.className);
  for (const auto& e : ServerSaveParticipants::All()) participants.insert(e.className);
  int found = 0;
  for (const std::string& name : participants) {
    // Participants without a root of their own name are skipped, since ExpectOrder would fail on
    // them as missing.
    if (std::find(names.begin(), names.end(), name) == names.end()) continue;
    table.push_back({name, "ServerSave", "a save participant is collected by the server save"});
    ++found;
  }
  // Guards the skip above: if no names matched, the loop would add no rows and the order would go
  // unchecked.
  EXPECT_GE(found, 4) << "the scene's models register as save participants";
  ExpectOrder(names, table);
}

TEST_F(SceneOrderTest, TheLoadingSceneMakesItsTextsAndPanelsBeforeTheLoadingScreen) {
  std::vector<std::string> names = Build("LoadingSceneProbe", BuildLoadingScene);
  ASSERT_FALSE(names.empty());
  EXPECT_EQ(names.front(), "LocalizationModel");
  EXPECT_EQ(names.back(), "LoadingScene");
  // With LoadingScene already expected last, this row mainly proves that PanelModel is there at
  // all.
  ExpectOrder(names, {{"PanelModel", "LoadingScene", "the loading screen's failures open alerts"}});
}

}  // namespace
