#include "startup/StartupScenes.h"

#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "startup/AppServicesScript.h"
#include "startup/LoadingScene.h"
#include "startup/LoadingScenePanelScript.h"

using namespace platform;

namespace {

void AddCamera(float orthographicSize) {
  GameObject* cameraGo = GameObject::Create("Main Camera");
  cameraGo->SetTag("MainCamera");
  cameraGo->transform()->SetPosition({0, 0, -10});
  Camera* camera = cameraGo->AddComponent<Camera>();
  camera->orthographicSize = orthographicSize;
  camera->backgroundColor = {0.05f, 0.06f, 0.1f, 1};
}

// The content of the play scene being built; null outside BuildPlayScene.
const SceneDecoration* g_playSceneContent = nullptr;

void AddPlaySceneContent(Scene& scene) {
  if (g_playSceneContent != nullptr && *g_playSceneContent) (*g_playSceneContent)(scene);
}

// The controller comes first: its creation fits the cameras, which the screen's creation then
// measures.
void AddLoadingScreen(Scene&) {
  DeferAwakeScope defer;
  GameObject* root = GameObject::Create("LoadingScene");
  auto* loading = root->AddComponent<LoadingScene>();
  GameObject* panel = GameObject::Create("LoadingScenePanel", root);
  LoadingScenePanelScript::Build(panel);
  loading->LoadingScenePanel = panel;
}

}  // namespace

// After the ad service and the texts (which come first), before the panels, where it has always
// come.
SKYREND_SCENE_FACTORY(LoadingScene, SceneOrder::Before("PanelModel"), Camera,
                      [](Scene&) { AddCamera(9.6f); });
// The loading screen and its driver, which starts the document sync: last. It waits for the ad
// service, and its failures open alert panels.
SKYREND_SCENE_FACTORY(LoadingScene, SceneOrder::Last().After("AdsModel", "PanelModel"),
                      LoadingScene, AddLoadingScreen);
// Objects the scene's builder is given (tests), where the app's content always came: after the
// account and the sign-in services. The play screen itself follows, from the options on.
SKYREND_SCENE_FACTORY(
    PlayScene,
    SceneOrder::After("AccountModel", "AppleLoginController").Before("OptionsController"), Content,
    AddPlaySceneContent);

void BuildLoadingScene(Scene& scene) {
  InstallStartupHooks();
  AppServicesScript::EnsureExists();
  SceneComponents::Build("LoadingScene", scene);
}

void BuildPlayScene(Scene& scene, const SceneDecoration& decorate) {
  InstallStartupHooks();
  AppServicesScript::EnsureExists();
  struct Content {  // restored however the build ends
    const SceneDecoration* outer = g_playSceneContent;
    explicit Content(const SceneDecoration& d) { g_playSceneContent = &d; }
    ~Content() { g_playSceneContent = outer; }
  } content(decorate);
  SceneComponents::Build("PlayScene", scene);
}

void RegisterStartupScenes(SceneDecoration playSceneContent) {
  SceneManager::Register("LoadingScene", BuildLoadingScene);
  SceneManager::Register("PlayScene", [content = std::move(playSceneContent)](Scene& scene) {
    BuildPlayScene(scene, content);
  });
}
