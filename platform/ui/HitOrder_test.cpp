// Which widget a touch finds when several lie under it: the answer of the plain rule (every
// widget asked, the one drawn on top winning: the highest sorting order, then the nearest z, then
// the later in scene order by the widgets' full scene paths; the cameras asked from the highest
// depth down) at every point of a scene full of ties.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiLayout.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

// Scene, root and child indices, then -1 and the component's place on its object.
std::vector<int> FullScenePath(const Component* c) {
  std::vector<int> path;
  const GameObject* go = c->gameObject();
  int index = 0;
  while (index < go->componentCount() && go->GetComponentAt(index) != c) ++index;
  path.push_back(index);
  path.push_back(-1);
  for (const Transform* t = go->transform(); t != nullptr; t = t->parent()) {
    path.push_back(t->GetSiblingIndex());
  }
  int sceneIndex = 0;
  for (Scene* scene : SceneManager::LoadedScenesView()) {
    if (scene == go->scene()) break;
    ++sceneIndex;
  }
  path.push_back(sceneIndex);
  std::reverse(path.begin(), path.end());
  return path;
}

Selectable* EveryWidgetAsked(Vector2 screen) {
  std::vector<Camera*> cameras = Camera::allCameras();
  for (auto cam = cameras.rbegin(); cam != cameras.rend(); ++cam) {
    const Vector3 world = (*cam)->ScreenToWorldPoint({screen.x, screen.y, 0});
    Selectable* best = nullptr;
    int bestOrder = 0;
    float bestZ = 0;
    std::vector<int> bestPath;
    for (Selectable* s : GameObject::FindObjectsOfType<Selectable>()) {
      if (!s->isActiveAndEnabled() || !s->interactable ||
          !(*cam)->Sees(s->gameObject()->layer()) || !s->TakesPointerAt(world)) {
        continue;
      }
      const Drawable* d = s->GetComponent<Drawable>();
      const int order = d != nullptr ? d->sortingOrder : 0;
      const float z = s->transform()->position().z;
      std::vector<int> path = FullScenePath(s);
      if (best == nullptr || order > bestOrder ||
          (order == bestOrder && (z < bestZ || (z == bestZ && bestPath < path)))) {
        best = s;
        bestOrder = order;
        bestZ = z;
        bestPath = std::move(path);
      }
    }
    if (best != nullptr) return best;
  }
  return nullptr;
}

// 100 pixels a unit; the world origin is pixel (270, 480).
class HitOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Camera* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->orthographicSize = 4.8f;
    camera->SetPixelSize(540, 960);
  }
  void TearDown() override { UiEventSystem::CancelAll(); }

  static RectTransform* Rect(const char* name, GameObject* parent, Vector2 size,
                             Vector2 position = {}) {
    GameObject* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->anchoredPosition = position;
    // A root rectangle stands where its transform puts it.
    if (parent == nullptr) go->transform()->SetLocalPosition({position.x, position.y, 0});
    return rt;
  }
  static Button* Press(RectTransform* rt, int order = 0) {
    auto* b = rt->gameObject()->AddComponent<Button>();
    auto* look = rt->gameObject()->AddComponent<Sprite>();
    look->showName = false;
    look->sortingOrder = order;
    return b;
  }

  // Under a root of its own, so that the scene's teardown takes it away.
  static void FrontCamera(int cullingMask) {
    GameObject* lens = GameObject::Create("Lens", GameObject::Create("FrontRig"));
    lens->transform()->SetLocalPosition({0.3f, -0.2f, 0});
    auto* camera = lens->AddComponent<Camera>();
    camera->depth = 1;
    camera->cullingMask = cullingMask;
    camera->orthographicSize = 4.8f;
    camera->SetPixelSize(540, 960);
  }

  testing_support::HeadlessEngine engine;
};

struct Built {
  RectTransform* panel;
  RectTransform* view;
  RectTransform* content;
  RectTransform* parked;
  GameObject* hidden;
  GameObject* kept;
  Button* twin;
};

TEST_F(HitOrderTest, TheWidgetFoundIsThePlainRulesAnswerAmongTiesClipsParkedListsAndHiddenParents) {
  auto build = [] {
    Built s;
    Press(Rect("Behind", nullptr, {5.4f, 9.6f}));
    // Siblings over each other, a child over its parent, a deep branch beside a shallow one,
    // and one object with two buttons.
    s.panel = Rect("Panel", nullptr, {4, 3}, {0, 2.5f});  // y 1..4
    Press(s.panel);
    Press(Rect("Left", s.panel->gameObject(), {2, 3}, {-1, 0}));
    RectTransform* over = Rect("Over", s.panel->gameObject(), {3, 2}, {0, 0});
    Press(over);
    RectTransform* deep = Rect("Deep", over->gameObject(), {3, 2});
    deep = Rect("Deeper", deep->gameObject(), {2, 1}, {0.5f, 0.5f});
    Press(Rect("Deepest", deep->gameObject(), {1, 1}, {0.5f, 0}));
    Press(Rect("Shallow", s.panel->gameObject(), {1, 1}, {1, 1}));
    RectTransform* twin = Rect("Twin", s.panel->gameObject(), {1, 1}, {-1.5f, -1});
    Press(twin);
    s.twin = twin->gameObject()->AddComponent<Button>();
    // A higher sorting order wins over scene order.
    Press(Rect("Raised", s.panel->gameObject(), {1, 1}, {-1, 1}), 5);
    // A clipped list (y -1..1) with rows standing out of its viewport.
    s.view = Rect("List", nullptr, {4, 2});
    s.view->gameObject()->AddComponent<Mask>();
    s.content = Rect("Content", s.view->gameObject(), {4, 2});
    for (int i = 0; i < 4; ++i) {
      Press(Rect("Row", s.content->gameObject(), {4, 1}, {0, 0.5f - i}));
    }
    // A parked list still takes touches where it stands.
    s.parked = Rect("Parked", nullptr, {4, 1}, {0, -2});
    Press(Rect("ParkedRow", s.parked->gameObject(), {2, 1}, {1, 0}));
    SceneRenderer::SetParked(s.parked->gameObject(), true);
    // A switched-off parent hides its widgets.
    s.hidden = Rect("Hidden", nullptr, {4, 1}, {0, -3})->gameObject();
    Press(Rect("HiddenRow", s.hidden, {4, 1}));
    s.hidden->SetActive(false);
    // A root of the scene kept across loads, over the others.
    RectTransform* kept = Rect("Kept", nullptr, {1, 9.6f}, {2.2f, 0});
    Press(kept);
    s.kept = kept->gameObject();
    GameObject::DontDestroyOnLoad(s.kept);
    Press(Rect("AfterKept", nullptr, {1, 1}, {2.2f, 3}));
    return s;
  };
  struct Case {
    const char* change;
    std::function<void(Built&)> apply;
  };
  const Case cases[] = {
      {"as built", [](Built&) {}},
      {"siblings reordered",
       [](Built& s) { s.panel->transform()->GetChild(1)->SetAsLastSibling(); }},
      {"the list scrolled", [](Built& s) { s.content->anchoredPosition = {0, 1.5f}; }},
      {"the parked list shown and moved into the list",
       [](Built& s) {
         SceneRenderer::SetParked(s.parked->gameObject(), false);
         s.parked->transform()->SetParent(s.content->transform(), false);
       }},
      {"the hidden parent switched on", [](Built& s) { s.hidden->SetActive(true); }},
      {"a twin switched off", [](Built& s) { s.twin->interactable = false; }},
      // At one sorting order the nearer widget draws over the later one, and takes the touch.
      {"the panel's first child brought nearer",
       [](Built& s) {
         Transform* left = s.panel->transform()->GetChild(0);
         left->SetLocalPosition(left->localPosition() + Vector3{0, 0, -1});
       }},
      {"the kept root pushed back",
       [](Built& s) {
         Transform* kept = s.kept->transform();
         kept->SetLocalPosition(kept->localPosition() + Vector3{0, 0, 2});
       }},
      {"the panel under the kept root",
       [](Built& s) { s.panel->transform()->SetParent(s.kept->transform(), false); }},
      // What a widget keeps of the clippers above it follows the list and the parents.
      {"a round mask put on the panel",
       [](Built& s) { s.panel->gameObject()->AddComponent<Mask>()->shape = Mask::Shape::Circle; }},
      {"the list's mask switched off",
       [](Built& s) { s.view->GetComponent<Mask>()->SetEnabled(false); }},
      {"a mask put on the panel, then the list's listed again behind it",
       [](Built& s) {
         s.panel->gameObject()->AddComponent<Mask>()->shape = Mask::Shape::Circle;
         s.view->GetComponent<Mask>()->SetEnabled(false);
         s.view->GetComponent<Mask>()->SetEnabled(true);
       }},
      {"the list under the panel",
       [](Built& s) { s.view->transform()->SetParent(s.panel->transform(), false); }},
      {"a row taken out of the list",
       [](Built& s) { s.content->transform()->GetChild(2)->SetParent(nullptr, true); }},
      {"more clippers listed than a widget keeps bits for",
       [](Built&) {
         GameObject* masks = GameObject::Create("Masks");
         for (int i = 0; i < 64; ++i) {
           Rect("Clip", masks, {0.5f, 0.5f})->gameObject()->AddComponent<Mask>();
         }
       }},
      // A camera of higher depth is asked first; one that sees no widget that takes input
      // finds none, and the camera behind it answers.
      {"a camera in front, a little aside, sees the panel's layer",
       [](Built& s) {
         FrontCamera(1 << 8);
         for (Transform* child : s.panel->transform()->children()) child->gameObject()->SetLayer(8);
       }},
      {"a camera in front sees only a layer no widget is on", [](Built&) { FrontCamera(1 << 9); }},
      {"a camera in front sees only a widget that cannot be pressed",
       [](Built& s) {
         FrontCamera(1 << 8);
         s.twin->gameObject()->SetLayer(8);
         s.twin->interactable = false;
         s.twin->gameObject()->GetComponent<Button>()->interactable = false;
       }},
  };
  std::vector<Vector2> points;
  for (float x = -2.6f; x <= 2.6f; x += 0.4f) {
    for (float y = -4.7f; y <= 4.7f; y += 0.25f) points.push_back({270 + x * 100, 480 + y * 100});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    Built scene = build();
    engine.Step();
    UiLayout::RebuildAll();
    // Touches before the change leave what the widgets keep for the touches after it.
    for (Vector2 at : points) {
      SCOPED_TRACE(testing::Message() << "before the change, at pixel " << at.x << ", " << at.y);
      EXPECT_EQ(UiEventSystem::Raycast(at), EveryWidgetAsked(at));
    }
    c.apply(scene);
    engine.Step();
    UiLayout::RebuildAll();
    std::vector<const Selectable*> found;
    for (Vector2 at : points) {
      SCOPED_TRACE(testing::Message() << "at pixel " << at.x << ", " << at.y);
      Selectable* hit = UiEventSystem::Raycast(at);
      EXPECT_EQ(hit, EveryWidgetAsked(at));
      if (std::find(found.begin(), found.end(), hit) == found.end()) found.push_back(hit);
    }
    EXPECT_GE(found.size(), 10u) << "the points reach most of the widgets";
    for (GameObject* root : GameObject::LoadedRoots()) {
      if (root->GetComponent<Camera>() == nullptr) GameObject::Destroy(root);
    }
    engine.Step();
  }
}

}  // namespace
}  // namespace platform
