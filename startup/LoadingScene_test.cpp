/*
 * Checks the loading scene from its first activation to the start of loading: orientation, privacy
 * panels, version change, document sync, progress and the wait for the ad service. Some tests call
 * the scene's handlers directly, while others step the engine and watch delegates, preferences,
 * panels or requests. Two tests render through NullRenderer and compare positions in its command
 * list, where a later command is drawn on top. Preferences, the bundle cache and the ad timeout
 * are shared static state, so what one test leaves there can reach another.
 */
#include "startup/LoadingScene.h"

#include <gtest/gtest.h>

#include "data/AssetBundle.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/NullRenderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Screen.h"
#include "platform/services/FakeRewardedAds.h"
#include "startup/GameModel.h"
#include "startup/LoadingScenePanelScript.h"
#include "startup/PrivacyPolicyPanelScript.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "ui/PanelScript.h"

using platform::GameObject;
using platform::Preferences;

namespace {

class LoadingSceneTest : public startup_test::StartupTest {
 protected:
  LoadingScene* MakeScene() {
    GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    // The scene's creation step waits until this function returns, so it finds LoadingScenePanel
    // already set. PanelModel is made before the scope begins and is therefore ready by then.
    platform::DeferAwakeScope defer;
    GameObject* root = GameObject::Create("LoadingScene");
    auto* scene = root->AddComponent<LoadingScene>();
    GameObject* panel = GameObject::Create("Panel", root);
    LoadingScenePanelScript::Build(panel);
    scene->LoadingScenePanel = panel;
    return scene;
  }

  // The list can hold handles whose panel is gone; these read as null and are not counted, so the
  // list's size alone would not do.
  int OpenPanels() const {
    int n = 0;
    for (const auto& h : PanelModel::allPanels()) n += h.Get() != nullptr;
    return n;
  }
};

struct SyncCase {
  const char* name;
  bool success, syncedBefore;
  std::string errorCode;
  bool passes;
};

// In these rows a failure passes only if a sync succeeded before and the code is empty or
// "Unknown". A code such as "500" or "503" means the server did answer, so an earlier sync does
// not help.
TEST(LoadingSceneSync, FailureTable) {
  const std::vector<SyncCase> cases = {
      {"success", true, false, "", true},
      {"no reply, never synced", false, false, "Unknown", false},
      {"document missing, never synced", false, false, "", false},
      {"no reply, synced before", false, true, "Unknown", true},
      {"document missing, synced before", false, true, "", true},
      {"server error, synced before", false, true, "500", false},
      {"maintenance code, synced before", false, true, "503", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LoadingScene::SyncPassed(c.success, c.syncedBefore, c.errorCode), c.passes);
  }
}

TEST_F(LoadingSceneTest, FailureShowsTheRetryPanelAndPassingMarksTheSync) {
  LoadingScene* scene = MakeScene();
  scene->OnInfodocsUpdated(false, "INFODOCS_UPDATE_FAILED", "Unknown");
  ASSERT_EQ(OpenPanels(), 1);
  PanelScript* panel = PanelModel::allPanels()[0].Get();
  EXPECT_EQ(panel->titleString, "ERROR");
  EXPECT_EQ(panel->yesButtonString, "RETRY");
  EXPECT_FALSE(LoadingScene::IsInfodocsSynced());

  // Empties only the list and does not close the retry panel, so the next counts cover just the
  // panels opened from here on.
  PanelModel::allPanels().clear();
  scene->OnInfodocsUpdated(true, "", "");
  EXPECT_EQ(OpenPanels(), 0);
  EXPECT_TRUE(LoadingScene::IsInfodocsSynced());
  EXPECT_FALSE(Preferences::GetString(ZVConst::INFO_DOC_LAST_SYNCED_DATE).empty());

  // After one success a lost connection starts offline and keeps the old date.
  Preferences::SetString(ZVConst::INFO_DOC_LAST_SYNCED_DATE, "1");
  scene->OnInfodocsUpdated(false, "INFODOCS_UPDATE_FAILED", "Unknown");
  EXPECT_EQ(OpenPanels(), 0);
  EXPECT_EQ(Preferences::GetString(ZVConst::INFO_DOC_LAST_SYNCED_DATE), "1");
}

TEST_F(LoadingSceneTest, TheRetryPanelIsDrawnOverTheLoadingScreen) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->transform()->SetPosition({0, 0, -10});
  cameraObject->AddComponent<platform::Camera>()->orthographicSize = 9.6f;
  LoadingScene* scene = MakeScene();
  scene->OnInfodocsUpdated(false, "INFODOCS_UPDATE_FAILED", "Unknown");
  engine.Step(2);
  platform::NullRenderer renderer;
  platform::SceneRenderer::Render(renderer);
  const auto& drawn = renderer.Commands();
  auto indexOf = [&](const std::string& text) {
    for (size_t i = 0; i < drawn.size(); ++i)
      if (drawn[i].text == text) return static_cast<long>(i);
    return -1L;
  };
  long retry = indexOf("RETRY"), loadingWord = indexOf("LOADING...");
  ASSERT_GE(retry, 0);
  ASSERT_GE(loadingWord, 0);
  EXPECT_GT(retry, loadingWord);
  // The panel's backdrop and box come after every text of the loading screen.
  long firstPanelFill = -1;
  // The scan begins after the loading word, so firstPanelFill stays -1 if no fill follows it, and
  // the check below then fails.
  for (long i = loadingWord + 1; i < static_cast<long>(drawn.size()); ++i) {
    if (drawn[i].kind == platform::DrawCommand::Kind::Fill) {
      firstPanelFill = i;
      break;
    }
  }
  EXPECT_GT(firstPanelFill, loadingWord);
}

// The play scene builds itself behind the loading screen: nothing of it, its HUD least of all,
// may be drawn over the screen while it is there.
TEST_F(LoadingSceneTest, ThePlaySceneBuildingBehindTheLoadingScreenStaysUnderIt) {
  RegisterStartupScenes();
  ASSERT_TRUE(platform::SceneManager::LoadScene("LoadingScene"));
  for (int i = 0; i < 3; ++i) engine.Step();
  ASSERT_TRUE(platform::SceneManager::LoadScene("PlayScene"));
  engine.Step();
  LoadingScene* loading = LoadingScene::instance();
  ASSERT_NE(loading, nullptr);
  GameObject* screen = loading->LoadingScenePanel.Get();
  ASSERT_NE(screen, nullptr);
  // Walks up the parents, so a command counts as the screen's own if its object is the screen or
  // lies anywhere beneath it. A command without a drawable counts as foreign.
  auto onScreen = [screen](const platform::DrawCommand& c) {
    if (c.drawable == nullptr) return false;
    for (const platform::Transform* t = c.drawable->gameObject()->transform(); t; t = t->parent()) {
      if (t->gameObject() == screen) return true;
    }
    return false;
  };
  platform::NullRenderer renderer;
  platform::SceneRenderer::Render(renderer);
  const auto& drawn = renderer.Commands();
  long lastBackground = -1, hudCommands = 0;
  for (size_t i = 0; i < drawn.size(); ++i) {
    if (drawn[i].drawable && drawn[i].drawable->gameObject()->name() == "MainBackground") {
      lastBackground = static_cast<long>(i);
    }
    // Counts commands from a camera that shows the HUD layer and nothing else. If there were none,
    // the test would pass merely because the HUD had not been built yet.
    if (drawn[i].camera && drawn[i].camera->cullingMask == (1 << ZVConst::LAYER_HUD)) ++hudCommands;
  }
  ASSERT_GT(hudCommands, 0) << "the HUD is drawn already";
  ASSERT_GE(lastBackground, 0);
  std::string over;
  for (size_t i = static_cast<size_t>(lastBackground); i < drawn.size(); ++i) {
    // The length limit only keeps the failure message short. The first foreign name is always
    // added, so `over` is empty only when nothing foreign was drawn.
    if (!onScreen(drawn[i]) && over.size() < 200) {
      over += (drawn[i].drawable ? drawn[i].drawable->gameObject()->name() : "?") + " ";
    }
  }
  EXPECT_EQ(over, "") << "drawn over the loading screen";
}

TEST_F(LoadingSceneTest, FirstActivationHoldsAPhoneUpright) {
  // Starts from landscape with autorotation on, so the portrait result can only come from the
  // scene's activation.
  platform::Screen::SetOrientation(platform::ScreenOrientation::LandscapeLeft);
  platform::Screen::SetLandscapeAutorotation(true, true);
  MakeScene();
  engine.Step();
  EXPECT_EQ(platform::Screen::orientation(), platform::ScreenOrientation::Portrait);
  EXPECT_FALSE(platform::Screen::autorotateToLandscapeLeft());
  EXPECT_FALSE(platform::Screen::autorotateToLandscapeRight());
}

TEST_F(LoadingSceneTest, EachPrivacyPanelReportsOnlyItsOwnAcceptance) {
  std::vector<std::string> events;
  StartupServices::Get().sendFTUELoadingEvent = [&](const std::string& e) { events.push_back(e); };
  LoadingScene* scene = MakeScene();
  engine.Step();
  // Drops what the scene sent while starting, so the final list holds only the events of the two
  // privacy panels.
  events.clear();
  int firstAccepted = 0, secondAccepted = 0;
  scene->ShowPrivacyPolicyPanel([&] { ++firstAccepted; });
  scene->ShowPrivacyPolicyPanel([&] { ++secondAccepted; });
  ASSERT_EQ(OpenPanels(), 2);
  EXPECT_FALSE(LoadingScene::IsPrivacyStatementAccepted());
  engine.Step();
  auto* second = dynamic_cast<PrivacyPolicyPanelScript*>(PanelModel::allPanels()[1].Get());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->titleString, "TERMS_OF_SERVICE");
  second->acceptButton->Click();
  engine.Step();
  // Accepting the second panel runs its own callback and closes it alone. The first stays open
  // with its callback unused, although the stored acceptance already holds for both.
  EXPECT_EQ(firstAccepted, 0);
  EXPECT_EQ(secondAccepted, 1);
  EXPECT_EQ(OpenPanels(), 1);
  EXPECT_TRUE(LoadingScene::IsPrivacyStatementAccepted());
  EXPECT_EQ(events, (std::vector<std::string>{"privacy_policy_panel", "privacy_policy_panel",
                                              "privacy_policy_success"}));
}

TEST_F(LoadingSceneTest, NewVersionClearsTheSyncMarkOnlyOnce) {
  AssetBundle::MarkCached("bundles/old", 3);
  Preferences::SetInt(ZVConst::INFO_DOC_SYNCED_SAVE_STRING, 1);
  // No engine step comes before the checks, so the creation step itself stores the version and
  // clears the mark and the bundles. The second scene finds the stored version equal to appVersion
  // and leaves both alone.
  GameObject::Destroy(MakeScene()->gameObject());
  EXPECT_EQ(Preferences::GetString(LoadingScene::kLastVersionKey), GameModel::appVersion);
  EXPECT_FALSE(LoadingScene::IsInfodocsSynced());
  EXPECT_FALSE(AssetBundle::IsCached("bundles/old", 3)) << "downloaded bundles are stale";
  engine.Step();
  AssetBundle::MarkCached("bundles/old", 3);
  Preferences::SetInt(ZVConst::INFO_DOC_SYNCED_SAVE_STRING, 1);
  MakeScene();
  EXPECT_TRUE(LoadingScene::IsInfodocsSynced());
  EXPECT_TRUE(AssetBundle::IsCached("bundles/old", 3));
  AssetBundle::ClearCache();
}

TEST_F(LoadingSceneTest, BarNeverMovesBackAndIgnoresWeightlessItems) {
  LoadingScene* scene = MakeScene();
  engine.Step();
  // A weight of 0 adds nothing to the total, so finishing this item leaves progress at 0. The item
  // of weight 4 is then the whole total, and its 0.5 gives 0.5 overall.
  auto none = scene->AddLoadItem(0);
  none->UpdateProgress(1);
  EXPECT_FLOAT_EQ(scene->currentProgress, 0);
  auto item = scene->AddLoadItem(4);
  item->UpdateProgress(0.5f);
  EXPECT_FLOAT_EQ(scene->currentProgress, 0.5f);
  EXPECT_FLOAT_EQ(scene->ShownProgress(), 0.5f);
  item->UpdateProgress(0.25f);
  EXPECT_FLOAT_EQ(scene->ShownProgress(), 0.5f);
  scene->ProgressUpdate(1, 0.5f, 0.7f, "x");
  // The shown value and currentProgress are separate: after this call the bar is full while
  // currentProgress reads 0.5.
  EXPECT_FLOAT_EQ(scene->ShownProgress(), 1.0f);
  EXPECT_FLOAT_EQ(scene->currentProgress, 0.5f);
}

TEST_F(LoadingSceneTest, LoadingGoesOnWhenTheAdServiceNeverInitialises) {
  auto ads = std::make_unique<platform::FakeRewardedAds>();
  ads->initializeAnswers = false;
  platform::Services::Install(std::move(ads));
  auto services = platform::Services::AttachTo(engine.engine());
  AdsModel::InitializeService();
  // The timeout is static, so it is saved here and restored at the end. The checks between are
  // EXPECTs, which let a failing test still reach the restoring line.
  double savedTimeout = LoadingScene::adsInitTimeoutSeconds;
  LoadingScene::adsInitTimeoutSeconds = 2;
  int started = 0;
  auto c = LoadingScene::LoadingStartedDelegate.Connect([&] { ++started; });
  MakeScene();
  engine.RunFor(1.5);
  EXPECT_EQ(started, 0);
  // Brings the total to 2.5 seconds, past the 2 second limit; at 1.5 seconds the scene was still
  // waiting.
  engine.RunFor(1.0);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(logs.Contains("did not initialise"));
  LoadingScene::adsInitTimeoutSeconds = savedTimeout;
}

TEST_F(LoadingSceneTest, ReadyAdServiceStartsLoadingInTheFirstActiveFrame) {
  auto services = platform::Services::AttachTo(engine.engine());
  platform::Services::Install(std::make_unique<platform::FakeRewardedAds>());
  AdsModel::InitializeService();
  // Lets the ad service's answer arrive before the scene exists. The single step after MakeScene
  // must then both start loading and send the one document request.
  engine.Step();
  ASSERT_TRUE(AdsModel::IsInitialized());
  int started = 0;
  auto c = LoadingScene::LoadingStartedDelegate.Connect([&] { ++started; });
  MakeScene();
  engine.Step();
  EXPECT_EQ(started, 1);
  EXPECT_EQ(transport->Count("/info_files"), 1);
}

}  // namespace
