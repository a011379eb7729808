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

template <bool kGroups>
void PlacePass(GameObject* go) {
  if (!go->activeInHierarchy()) return;
  if (auto* rt = go->GetComponent<RectTransform>()) rt->Apply();
  if constexpr (kGroups) {
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) group->SetLayout();
  }
  for (Transform* child : go->transform()->children()) PlacePass<kGroups>(child->gameObject());
}

void RebuildRoot(GameObject* root, bool fitters, bool groups) {
  if (root == nullptr) return;
  if (fitters) FitPass(root);
  RectTransform::PassMemo memo;
  if (groups) {
    PlacePass<true>(root);
  } else {
    PlacePass<false>(root);
  }
}

}  // namespace

void UiLayout::Rebuild(GameObject* root) {
  RebuildRoot(root, true, true);
}

void UiLayout::RebuildAll() {
  // Most frames show no fitted or grouped layout: the engine's count of live components says
  // so without a walk, and the passes then skip what would find nothing.
  const bool fitters = GameObject::FindObjectOfType<ContentSizeFitter>() != nullptr;
  const bool groups = GameObject::FindObjectOfType<LayoutGroup>() != nullptr;
  for (Scene* scene : SceneManager::LoadedScenesView()) {
    if (scene == nullptr) continue;
    for (GameObject* root : scene->roots()) RebuildRoot(root, fitters, groups);
  }
}

void UiLayout::Install() {
  SceneRenderer::SetPrePass(&UiLayout::RebuildAll);
}

}  // namespace platform
