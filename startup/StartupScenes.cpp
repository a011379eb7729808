#include "startup/StartupScenes.h"

#include "data/AssetBundleController.h"
#include "data/AssetBundleModel.h"
#include "data/LocalizationModel.h"
#include "data/SaveModel.h"
#include "fairies/AdsModel.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/io/Templates.h"
#include "server/EnforcingInfodocsController.h"
#include "server/ServerSave.h"
#include "server/ServerVarsModel.h"
#include "server/TestGroupModel.h"
#include "startup/AppServicesScript.h"
#include "startup/GameController.h"
#include "startup/GameModel.h"
#include "startup/LoadingController.h"
#include "startup/LoadingScene.h"
#include "startup/LoadingScreen.h"
#include "startup/account/AccountModel.h"
#include "ui/NotificationModel.h"
#include "ui/PanelModel.h"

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

template <typename T>
T* AddModel(const char* name) {
  return GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

void BuildLoadingScene(Scene&) {
  InstallStartupHooks();
  AppServicesScript::EnsureExists();
  if (!GameObject::FindObjectOfType<AdsModel>(true)) {
    GameObject* ads = GameObject::Create("AdsModel");
    GameObject::DontDestroyOnLoad(ads);
    ads->AddComponent<AdsModel>();
  }
  // Texts are needed from the first frame; the first copy survives every later load.
  AddModel<LocalizationModel>("LocalizationModel");
  AddCamera(9.6f);
  AddModel<PanelModel>("PanelModel");
  GameObject* root = GameObject::Create("LoadingScene");
  GameObject* panel = GameObject::Create("LoadingScenePanel", root);
  LoadingScreen::Build(panel);
  auto* loading = root->AddComponent<LoadingScene>();
  loading->LoadingScenePanel = panel;
}

void BuildPlayScene(Scene& scene, const SceneDecoration& decorate) {
  InstallStartupHooks();
  AppServicesScript::EnsureExists();
  AddModel<LocalizationModel>("LocalizationModel");  // removes itself when one lives on
  AddModel<SaveModel>("SaveModel");
  AddModel<ZVTime>("ZVTime");
  // Before the server variables: their version check opens the update panel when they load.
  AddModel<PanelModel>("PanelModel");
  AddModel<NotificationModel>("NotificationModel");
  AddModel<ServerVarsModel>("ServerVarsModel");
  AddModel<TestGroupModel>("TestGroupModel");
  AddModel<EnforcingInfodocsController>("EnforcingInfodocsController");
  AddModel<AssetBundleModel>("AssetBundleModel");  // reads its document first: ids known before use
  AddModel<AssetBundleController>("AssetBundleController");
  Templates::Instantiate("Prefabs/ScreenBlocker");
  AddModel<GameModel>("GameModel");
  AddModel<GameController>("GameController");
  AddModel<AccountModel>("AccountModel");
  if (decorate) {
    decorate(scene);
  } else {
    AddCamera(9.6f);
  }
  AddModel<ServerSave>("ServerSave");
  AddModel<LoadingController>("LoadingController");
}

void RegisterStartupScenes(SceneDecoration playSceneContent) {
  SceneManager::Register("LoadingScene", BuildLoadingScene);
  SceneManager::Register("PlayScene", [content = std::move(playSceneContent)](Scene& scene) {
    BuildPlayScene(scene, content);
  });
}
