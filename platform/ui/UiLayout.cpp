#include "platform/ui/UiLayout.h"

#include <bit>
#include <cstddef>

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

// The parent's rectangle is handed down, so placing a child does not look it up again; after
// other code ran (a size handler, a layout group: the memo's generation moved) it is looked up.
template <bool kGroups>
void PlacePass(GameObject* go, RectTransform* parentRect);

// The object itself (it is active); its rectangle, or null.
template <bool kGroups>
inline RectTransform* PlaceSelf(GameObject* go, RectTransform* parentRect) {
  auto* rt = go->GetComponent<RectTransform>();
  if (rt != nullptr) rt->PlaceInPass(parentRect);
  if constexpr (kGroups) {
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) group->SetLayout();
  }
  return rt;
}

// A child's object from its transform's address: every Transform is a member of its GameObject,
// the same distance from the object's start in all of them (`any` gives it). The pass reads a
// child's count and flags without first loading the owner pointer its transform keeps: on a
// cold tree that load is a cache miss of its own, for every child of a visited object.
inline GameObject* ObjectOf(Transform* child, const GameObject* any) {
  const std::ptrdiff_t distance = reinterpret_cast<const char*>(any->transform()) -
                                  reinterpret_cast<const char*>(any);
  return reinterpret_cast<GameObject*>(reinterpret_cast<char*>(child) - distance);
}

constexpr size_t kChildrenAhead = 8;

// `seen`: the memo's generation before the object was placed. It moves only when other code ran
// (a size handler, a layout group): the parent's rectangle is looked up again then, and only
// then can an object placed as childless have been given children.
template <bool kGroups>
[[gnu::flatten]] void PlaceChildren(GameObject* go, RectTransform* rt, uint64_t seen) {
  if (detail::g_memoGeneration != seen) {
    rt = go->GetComponent<RectTransform>();
    seen = detail::g_memoGeneration;
  }
  const std::vector<Transform*>& children = go->transform()->children();
  constexpr size_t kBits = GameObject::kLaidOutChildBits;
  // The first children that have something to place are the parent's bits: those without are
  // passed unread (most children of a laid-out object have no rectangle below them), and those
  // with are asked for at once, since they stand apart on the heap. The bits are read again each
  // time: a handler may change the children.
  for (uint32_t bits = go->laidOutChildBits(); bits != 0; bits &= bits - 1) {
    ObjectOf(children[static_cast<size_t>(std::countr_zero(bits))], go)->PrefetchWalkedFields();
  }
  for (size_t i = 0; i < children.size(); ++i) {
    if (i < kBits && (go->laidOutChildBits() >> i & 1) == 0) continue;
    Transform* child = children[i];
    if (i >= kBits && i + kChildrenAhead < children.size()) {
      ObjectOf(children[i + kChildrenAhead], go)->PrefetchWalkedFields();
    }
    GameObject* childObject = ObjectOf(child, go);
    // A subtree without a rectangle or group would be walked for nothing: no call is made in
    // it, so the memo's generation cannot move there either.
    if (childObject->laidOutBelow() == 0 || !childObject->activeInHierarchy()) continue;
    if (!child->children().empty()) {
      PlacePass<kGroups>(childObject, rt);
    } else {
      // Most objects have no children: they are placed here, without the call.
      RectTransform* childRect = PlaceSelf<kGroups>(childObject, rt);
      if (detail::g_memoGeneration != seen && !child->children().empty()) {
        PlaceChildren<kGroups>(childObject, childRect, seen);
      }
    }
    if (detail::g_memoGeneration != seen) {
      rt = go->GetComponent<RectTransform>();
      seen = detail::g_memoGeneration;
    }
  }
}

template <bool kGroups>
void PlacePass(GameObject* go, RectTransform* parentRect) {
  if (go->laidOutBelow() == 0 || !go->activeInHierarchy()) return;
  const uint64_t generation = detail::g_memoGeneration;
  RectTransform* rt = PlaceSelf<kGroups>(go, parentRect);
  PlaceChildren<kGroups>(go, rt, generation);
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
  if (!fitters && !groups) {
    // Only placements then, and no root's reads another's rectangles: one memo serves them all,
    // and a scene's roots have no parent.
    RectTransform::PassMemo memo;
    for (Scene* scene : SceneManager::LoadedScenesView()) {
      if (scene == nullptr) continue;
      for (GameObject* root : scene->roots()) {
        if (root != nullptr) PlacePass<false>(root, nullptr);
      }
    }
    return;
  }
  for (Scene* scene : SceneManager::LoadedScenesView()) {
    if (scene == nullptr) continue;
    for (GameObject* root : scene->roots()) RebuildRoot(root, fitters, groups);
  }
}

void UiLayout::Install() {
  SceneRenderer::SetPrePass(&UiLayout::RebuildAll);
}

}  // namespace platform
