/*
 * Draws the loaded scenes through each camera in turn, as one frame. Render walks the object trees
 * once, gathering active drawables and the clippers above them; for each camera it then filters by
 * layer, works out the clip regions, sorts and draws. The working lists are static and reused, so
 * a Draw must not call Render again or destroy a drawable still waiting in the list.
 */
#include "platform/gfx/SceneRenderer.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Clipper.h"
#include "platform/gfx/Drawable.h"

namespace platform {
namespace {

SceneRenderer::PrePass gPrePass = nullptr;

// Few at a time (the hidden lists of a screen): a scan is cheaper than a lookup.
std::vector<ObjectId>& Parked() {
  static std::vector<ObjectId> parked;
  return parked;
}

// Compares ids rather than addresses, so the list never has to follow a pointer to an object that
// has been destroyed.
bool ParkedIn(const std::vector<ObjectId>& parked, const GameObject* go) {
  for (const ObjectId& id : parked) {
    if (id == go->id()) return true;
  }
  return false;
}

struct Collected {
  Drawable* drawable;
  int clip;  // index of the innermost clipper above it, -1 for none
};

struct Entry {
  Drawable* drawable;
  int sortingOrder;  // copied so the sort compares without following the pointer
  float z;
  size_t order;
  int clip;
};

// A clipper and the one around it: regions are made once per camera, outer ones first.
struct ClipNode {
  const Clipper* clipper;
  int parent;
};

// Walks depth first, parents before children. An inactive or parked object returns before its
// children are reached, so its whole subtree is left out.
void Collect(GameObject* go, int clip, std::vector<Collected>& out, std::vector<ClipNode>& clips) {
  if (!go->activeInHierarchy() || ParkedIn(Parked(), go)) return;
  for (const ListedClipper& l : ListedClippers()) {
    if (!l.listed || l.object != go) continue;
    // The new node points to the clip in force and then becomes it, so it covers this object's own
    // drawables as well as its children. A second clipper on the same object nests inside the
    // first.
    clips.push_back({l.clipper, clip});
    clip = static_cast<int>(clips.size()) - 1;
  }
  int n = go->componentCount();
  for (int i = 0; i < n; ++i) {
    Component* c = go->GetComponentAt(i);
    if (!c->isDrawable()) continue;
    auto* d = static_cast<Drawable*>(c);
    if (d->isActiveAndEnabled()) out.push_back({d, clip});
  }
  // The index is passed by value, so a clipper in one child does not affect its siblings.
  for (Transform* child : go->transform()->children()) {
    Collect(child->gameObject(), clip, out, clips);
  }
}

// Kept between frames so a steady scene draws without allocating here.
std::vector<ClipNode>& ClipNodes() {
  static std::vector<ClipNode> clips;
  return clips;
}

std::vector<Collected>& CollectDrawables() {
  static std::vector<Collected> out;
  // Clears the result of the previous call, so the returned reference is good only until the next
  // one. The clip nodes go with it, since the drawables index into them.
  out.clear();
  ClipNodes().clear();
  for (Scene* scene : SceneManager::LoadedScenesView()) {
    if (scene == nullptr) continue;
    for (GameObject* root : scene->roots()) Collect(root, -1, out, ClipNodes());
  }
  return out;
}

void MakeClipRegions(const Camera& camera, std::vector<ClipRegion>& regions) {
  const std::vector<ClipNode>& nodes = ClipNodes();
  regions.resize(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    // A parent is always pushed before its children and has a lower index, so its region is
    // already made for this camera.
    ClipRegion outer = nodes[i].parent >= 0 ? regions[nodes[i].parent] : ClipRegion::None();
    ClipRegion own;
    // A clipper that reports no region of its own passes the outer one on unchanged.
    regions[i] = nodes[i].clipper->ClipFor(camera, own) ? outer.Intersect(own) : outer;
  }
}

}  // namespace

void SceneRenderer::SetPrePass(PrePass pass) {
  gPrePass = pass;
}

void SceneRenderer::SetParked(const GameObject* object, bool parked) {
  if (object == nullptr) return;
  std::vector<ObjectId>& set = Parked();
  // Removing the id first keeps it from being listed twice when an object is parked again; ids of
  // destroyed objects are dropped in the same sweep.
  std::erase_if(set, [&](const ObjectId& id) { return id == object->id() || !Object::Find(id); });
  if (parked) set.push_back(object->id());
}

bool SceneRenderer::IsParked(const GameObject* object) {
  return object != nullptr && ParkedIn(Parked(), object);
}

void SceneRenderer::Render(Renderer& renderer) {
  std::erase_if(Parked(), [](const ObjectId& id) { return !Object::Find(id); });
  // Runs before cameras and drawables are gathered, so what it changes shows in this frame.
  if (gPrePass != nullptr) gPrePass();
  static std::vector<Camera*> cameras;
  Camera::CollectCameras(cameras);
  Color clear = Color::Black();
  for (Camera* c : cameras) {
    // The frame is cleared once, by the first camera in the list that asks for it; with none it is
    // black.
    if (c->clearBackground) {
      clear = c->backgroundColor;
      break;
    }
  }
  renderer.BeginFrame(clear);
  static std::vector<Collected> none;
  // Without cameras the scene walk is skipped, yet the frame still begins and ends, giving a black
  // picture.
  std::vector<Collected>& drawables = cameras.empty() ? none : CollectDrawables();
  static std::vector<Entry> entries;
  static std::vector<ClipRegion> regions;
  for (Camera* camera : cameras) {
    entries.clear();
    for (size_t i = 0; i < drawables.size(); ++i) {
      Drawable* d = drawables[i].drawable;
      if (!camera->Sees(d->gameObject()->layer())) continue;
      entries.push_back({d, d->sortingOrder, d->transform()->position().z, i, drawables[i].clip});
    }
    // Made anew for each camera, because a clipper's region depends on the camera it is seen
    // through.
    MakeClipRegions(*camera, regions);
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
      // Within one sorting order the larger z is drawn first and so ends up behind: z 5, then z 0.
      if (a.z != b.z) return a.z > b.z;
      // std::sort may reorder equals, so the collection index decides ties and keeps the tree's
      // order from frame to frame.
      return a.order < b.order;
    });
    DrawContext context{renderer, *camera};
    for (const Entry& e : entries) {
      renderer.SetClip(e.clip >= 0 ? regions[e.clip] : ClipRegion::None());
      renderer.SetSource(e.drawable, camera);
      e.drawable->Draw(context);
    }
    // Leaves no clip or source behind for draws that follow this camera's pass.
    renderer.SetClip(ClipRegion::None());
    renderer.SetSource(nullptr, nullptr);
  }
  renderer.EndFrame();
}

}  // namespace platform
