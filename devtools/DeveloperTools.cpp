// What a developer build adds to the play scene: the test-button panel's opener and, on the
// HUD's top-left corner, the frame-rate, server and average frame-rate read-outs. This module is
// linked into the game program only with SKYREND_DEVELOPER_TOOLS.
#include "devtools/AverageFPSCounter.h"
#include "devtools/HudReadouts.h"
#include "devtools/TestButtonPanelOpener.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Label.h"
#include "ui/HUD.h"
#include "ui/ZVToolTransform.h"

namespace {

using platform::GameObject;

constexpr int kReadoutOrder = 50;

platform::Label* Readout(GameObject* parent, const char* name, float y) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition({0.2f, y, 0});
  auto* label = go->AddComponent<platform::Label>();
  label->fontSize = 0.24f;
  label->wordWrap = false;
  label->sortingOrder = kReadoutOrder;
  return label;
}

void AddDeveloperTools(platform::Scene&) {
  GameObject::Create("TestButtonPanelOpener")->AddComponent<TestButtonPanelOpener>();

  GameObject* corner = nullptr;
  if (GameObject* hudObject = GameObject::Find("HUD")) {
    if (HUD* hud = hudObject->GetComponent<HUD>()) corner = hud->topLeftAnchor.Get();
  }
  GameObject* root = GameObject::Create("DeveloperReadouts", corner);
  root->transform()->SetLocalPosition({0, -2.2f, 0});
  auto* fps = Readout(root, "HUDFPS", 0)->gameObject()->AddComponent<HUDFPS>();
  fps->FPSText = fps->GetComponent<platform::Label>();
  auto* server = Readout(root, "HUDServer", -0.35f)->gameObject()->AddComponent<HUDServer>();
  server->text = server->GetComponent<platform::Label>();
  auto* average =
      Readout(root, "AverageFPSCounter", -0.7f)->gameObject()->AddComponent<AverageFPSCounter>();
  average->fpsText = average->GetComponent<platform::Label>();
  ZVTool::SetLayerRecursively(root, ZVConst::LAYER_HUD);
}

}  // namespace

// The test-button panel's opener and the read-outs it hangs on the HUD's corner, so after the HUD;
// they keep their place after the deep-link controller, before the gameplay models.
SKYREND_SCENE_FACTORY(PlayScene,
                      SceneOrder::After("Hud", "DeepLinkController").Before("BonusModel"),
                      DeveloperTools, AddDeveloperTools);
