#include "platform/ui/UiLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

void FitPass(GameObject* go) {
  if (!go->activeInHierarchy()) return;
  for (Transform* child : go->transform()->children()) FitPass(child->gameObject());
  if (auto* fitter = go->GetComponent<ContentSizeFitter>()) fitter->Fit();
}

void PlacePass(GameObject* go) {
  if (!go->activeInHierarchy()) return;
  if (auto* rt = go->GetComponent<RectTransform>()) rt->Apply();
  if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) group->SetLayout();
  for (Transform* child : go->transform()->children()) PlacePass(child->gameObject());
}

}  // namespace

void UiLayout::Rebuild(GameObject* root) {
  if (root == nullptr) return;
  FitPass(root);
  RectTransform::PassMemo memo;
  PlacePass(root);
}

void UiLayout::RebuildAll() {
  for (Scene* scene : SceneManager::LoadedScenesView()) {
    if (scene == nullptr) continue;
    for (GameObject* root : scene->roots()) Rebuild(root);
  }
}

void UiLayout::Install() {
  SceneRenderer::SetPrePass(&UiLayout::RebuildAll);
}

}  // namespace platform
