#include "platform/gfx/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Drawable.h"

namespace platform {
namespace {

SceneRenderer::PrePass gPrePass = nullptr;

struct Entry {
  Drawable* drawable;
  float z;
  size_t order;
};

void Collect(GameObject* go, std::vector<Drawable*>& out) {
  if (!go->activeInHierarchy()) return;
  for (int i = 0; i < go->componentCount(); ++i) {
    auto* d = dynamic_cast<Drawable*>(go->GetComponentAt(i));
    if (d != nullptr && d->isActiveAndEnabled()) out.push_back(d);
  }
  for (Transform* child : go->transform()->children()) Collect(child->gameObject(), out);
}

// Kept between frames so a steady scene draws without allocating here.
std::vector<Drawable*>& CollectDrawables() {
  static std::vector<Drawable*> out;
  out.clear();
  for (Scene* scene : SceneManager::LoadedScenesView()) {
    if (scene == nullptr) continue;
    for (GameObject* root : scene->roots()) Collect(root, out);
  }
  return out;
}

}  // namespace

void SceneRenderer::SetPrePass(PrePass pass) {
  gPrePass = pass;
}

void SceneRenderer::Render(Renderer& renderer) {
  if (gPrePass != nullptr) gPrePass();
  static std::vector<Camera*> cameras;
  Camera::CollectCameras(cameras);
  Color clear = Color::Black();
  for (Camera* c : cameras) {
    if (c->clearBackground) {
      clear = c->backgroundColor;
      break;
    }
  }
  renderer.BeginFrame(clear);
  static std::vector<Drawable*> none;
  std::vector<Drawable*>& drawables = cameras.empty() ? none : CollectDrawables();
  static std::vector<Entry> entries;
  for (Camera* camera : cameras) {
    entries.clear();
    for (size_t i = 0; i < drawables.size(); ++i) {
      Drawable* d = drawables[i];
      if (!camera->Sees(d->gameObject()->layer())) continue;
      entries.push_back({d, d->transform()->position().z, i});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.drawable->sortingOrder != b.drawable->sortingOrder) {
        return a.drawable->sortingOrder < b.drawable->sortingOrder;
      }
      if (a.z != b.z) return a.z > b.z;
      return a.order < b.order;
    });
    DrawContext context{renderer, *camera};
    for (const Entry& e : entries) e.drawable->Draw(context);
  }
  renderer.EndFrame();
}

}  // namespace platform
