/*
 * Runs the developer readouts in a headless engine and checks what they show, when they remove
 * themselves and what the PlayScene entry creates. The measuring tape and the challenge test data
 * are checked as well. Build flag, time scale and server settings are shared by the whole program,
 * so tests that change them rely on TearDown or their own last lines to put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/AverageFPSCounter.h"
#include "devtools/ChallengeTournamentTestData.h"
#include "devtools/DeveloperBuild.h"
#include "devtools/HudReadouts.h"
#include "devtools/MeasuringTape.h"
#include "devtools/TestButtonPanelOpener.h"
#include "foundation/SceneComponents.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/ui/Label.h"
#include "server/ServerSettings.h"
#include "testing/HeadlessEngine.h"

namespace {

using platform::GameObject;

class DeveloperReadoutsTest : public ::testing::Test {
 protected:
  // Runs after a failed test too, so a changed flag or scale does not reach the next one.
  void TearDown() override {
    DeveloperBuild::enabled = savedBuild_;
    platform::Time::SetTimeScale(1);
  }

  testing_support::HeadlessEngine engine;
  // Returns a handle instead of a pointer because a readout may destroy its object, and the handle
  // then gives null.
  platform::Handle<GameObject> Labelled(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<platform::Label>();
    return go;
  }

 private:
  // Read when the fixture is built, before the test body can change the flag.
  bool savedBuild_ = DeveloperBuild::enabled;
};

TEST_F(DeveloperReadoutsTest, TheHudReadoutsRemoveThemselvesOutsideADeveloperBuild) {
  // Put back at the end of the test; the checks in between are EXPECTs, which do not leave the
  // function early.
  std::string saved = ServerSettings::Get().baseAddress;
  ServerSettings::Get().baseAddress = "http://127.0.0.1:8780";
  for (bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "developer build" : "player's build");
    DeveloperBuild::enabled = developer;
    platform::Handle<GameObject> fpsObject = Labelled("HUDFPS");
    auto* fps = fpsObject->AddComponent<HUDFPS>();
    fps->FPSText = fpsObject->GetComponent<platform::Label>();
    platform::Handle<GameObject> serverObject = Labelled("HUDServer");
    auto* server = serverObject->AddComponent<HUDServer>();
    server->text = serverObject->GetComponent<platform::Label>();
    // 40 frames of 1/60 second make about 0.67 seconds.
    engine.Step(40, 1.0 / 60);  // past the first half-second interval
    EXPECT_EQ(fpsObject.Get() != nullptr, developer);
    EXPECT_EQ(serverObject.Get() != nullptr, developer);
    // Both objects are gone in a player's build, so the labels below must not be reached.
    if (!developer) continue;
    EXPECT_EQ(fpsObject->GetComponent<platform::Label>()->text(), "60.0 FPS");
    EXPECT_EQ(serverObject->GetComponent<platform::Label>()->text(), "http://127.0.0.1:8780");
    GameObject::DestroyImmediate(fpsObject.Get());
    GameObject::DestroyImmediate(serverObject.Get());
  }
  ServerSettings::Get().baseAddress = saved;
}

TEST_F(DeveloperReadoutsTest, TheAverageIsOfRealFramesAndStandsStillWhilePausedOrStopped) {
  platform::Handle<GameObject> object = Labelled("AverageFPSCounter");
  auto* counter = object->AddComponent<AverageFPSCounter>();
  counter->fpsText = object->GetComponent<platform::Label>();
  platform::Label* label = object->GetComponent<platform::Label>();
  EXPECT_EQ(counter->GetAverageFPS(), 0) << "no frame counted yet";
  struct Case {
    const char* name;
    // At scale 2 a real frame of 0.02 seconds has a delta of 0.04, and 2 / 0.04 is again 50.
    float timeScale;
    bool paused;
    double frameSeconds;
    const char* text;  // after 10 frames
  };
  // Each row runs on from the one before: the average covers every counted frame.
  const std::vector<Case> cases = {
      {"real time at 50 frames a second", 1, false, 0.02, "AVG FPS: 50.00"},
      {"double speed counts real frames", 2, false, 0.02, "AVG FPS: 50.00"},
      {"paused: the text stays", 1, true, 0.01, "AVG FPS: 50.00"},
      {"stopped time: the text stays", 0, false, 0.01, "AVG FPS: 50.00"},
      {"then 100 frames a second", 1, false, 0.01, "AVG FPS: 66.67"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Time::SetTimeScale(c.timeScale);
    counter->Paused(c.paused);
    // The paused and stopped rows count no frames, so the last row averages 20 frames at 50 with
    // 10 at 100: 2000 / 30 = 66.67.
    engine.Step(10, c.frameSeconds);
    EXPECT_EQ(label->text(), c.text);
  }
}

TEST_F(DeveloperReadoutsTest, TheDeveloperPlaySceneEntryMakesTheOpenerAndTheReadouts) {
  bool registered = false;
  for (const auto& entry : SceneComponents::Of("PlayScene")) {
    if (entry.name != "DeveloperTools") continue;
    registered = true;
    platform::Scene* scene = platform::SceneManager::GetActiveScene();
    ASSERT_NE(scene, nullptr);
    // Calls the registered factory directly on the active scene, so PlayScene itself need not be
    // loaded.
    entry.factory(*scene);
  }
  // Without this check a missing entry would only show up as objects not found.
  ASSERT_TRUE(registered);
  EXPECT_NE(GameObject::FindObjectOfType<TestButtonPanelOpener>(), nullptr);
  for (const char* name : {"HUDFPS", "HUDServer", "AverageFPSCounter"}) {
    SCOPED_TRACE(name);
    EXPECT_NE(GameObject::Find(name), nullptr);
  }
}

TEST_F(DeveloperReadoutsTest, TheMeasuringLineIsHeldInTheObjectsOwnSpace) {
  GameObject* go = GameObject::Create("Tape");
  auto* tape = go->AddComponent<MeasuringTape>();
  EXPECT_EQ(tape->WorldStart(), (platform::Vector3{-1, 0, 0}));
  go->transform()->SetPosition({2, 3, 0});
  go->transform()->SetLocalScale({2, 1, 1});
  // The start (-1, 0, 0) is scaled by 2 in x and then moved by (2, 3, 0), which gives (0, 3, 0);
  // the end goes from x = 1 to 4 in the same way.
  EXPECT_EQ(tape->WorldStart(), (platform::Vector3{0, 3, 0}));
  EXPECT_EQ(tape->WorldEnd(), (platform::Vector3{4, 3, 0}));
}

TEST_F(DeveloperReadoutsTest, ChallengeTestDataReachesTheModelAndLeftOutRecordsAreNone) {
  auto* model =
      GameObject::Create("ChallengeTournamentModel")->AddComponent<ChallengeTournamentModel>();
  ChallengeTournamentTestData data;
  // The id checked below comes from the bucket, not from infodoc_id.
  data.TestInfo = {{"infodoc_id", "Speedrun"}, {"tournament_bucket", {{"bucket_id", "T1"}}}};
  data.NextInfo = {{"infodoc_id", "Frugal"}};
  data.UpdateModel();
  ASSERT_TRUE(model->CurrentInfo);
  EXPECT_EQ(model->CurrentInfo->ChallengeTournamentId(), "T1");
  ASSERT_TRUE(model->NextInfo);
  // Its flag is off, but the data is still an empty object, which the model reads as no
  // tournament.
  EXPECT_FALSE(model->UncollectedInfo);
  // NextInfo keeps its data; the flag alone makes UpdateModel reset the record after parsing.
  data.UseNullNextInfo = true;
  data.UpdateModel();
  EXPECT_FALSE(model->NextInfo);
  // A static member outlives the model object, so it is cleared separately.
  ChallengeTournamentModel::TournamentTypeId.clear();
  GameObject::DestroyImmediate(model->gameObject());
}

}  // namespace
