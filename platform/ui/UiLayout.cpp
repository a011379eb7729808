#include "platform/ui/UiLayout.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace detail {  // RectTransform.cpp
extern uint64_t g_memoGeneration;
extern const RectTransform* g_placing;
extern RectTransform* g_placingParent;
}  // namespace detail

namespace {

void FitPass(GameObject* go) {
  if (!go->activeInHierarchy()) return;
  for (Transform* child : go->transform()->children()) FitPass(child->gameObject());
  if (auto* fitter = go->GetComponent<ContentSizeFitter>()) fitter->Fit();
}

// The parent's rectangle is handed down, so placing a child does not look it up again; after
// other code ran (a size handler, a layout group: the memo's generation moved) it is looked up.
template <bool kGroups>
void PlacePass(GameObject* go, RectTransform* parentRect) {
  if (!go->activeInHierarchy()) return;
  const uint64_t generation = detail::g_memoGeneration;
  auto* rt = go->GetComponent<RectTransform>();
  if (rt != nullptr) {
    detail::g_placing = rt;
    detail::g_placingParent = parentRect;
    rt->Apply();
    detail::g_placing = nullptr;
  }
  if constexpr (kGroups) {
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) group->SetLayout();
  }
  uint64_t seen = generation;
  for (Transform* child : go->transform()->children()) {
    if (detail::g_memoGeneration != seen) {
      rt = go->GetComponent<RectTransform>();
      seen = detail::g_memoGeneration;
    }
    PlacePass<kGroups>(child->gameObject(), rt);
  }
}

void RebuildRoot(GameObject* root, bool fitters, bool groups) {
  if (root == nullptr) return;
  if (fitters) FitPass(root);
  RectTransform::PassMemo memo;
  GameObject* above = root->parent();
  RectTransform* parentRect = above ? above->GetComponent<RectTransform>() : nullptr;
  if (groups) {
    PlacePass<true>(root, parentRect);
  } else {
    PlacePass<false>(root, parentRect);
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
