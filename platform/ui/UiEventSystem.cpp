#include "platform/ui/UiEventSystem.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Clipper.h"
#include "platform/gfx/Drawable.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Selectable.h"

namespace platform {
namespace {

constexpr int kMouseFinger = -1;

struct Press {
  Handle<Selectable> target;
  Handle<Camera> camera;
  Vector2 start;
  Vector3 lastWorld;
  bool dragging = false;
};

std::map<int, Press>& Presses() {
  static std::map<int, Press> presses;
  return presses;
}

Handle<Selectable>& Hovered() {
  static Handle<Selectable> hovered;
  return hovered;
}

int64_t& PressFrame() {
  static int64_t frame = -1;
  return frame;
}

Handle<InputField>& Focus() {
  static Handle<InputField> focus;
  return focus;
}

int ComponentIndex(const GameObject* go, const Component* c) {
  int index = 0;
  while (index < go->componentCount() && go->GetComponentAt(index) != c) ++index;
  return index;
}

int SceneIndex(const GameObject* go) {
  int index = 0;
  for (Scene* scene : SceneManager::LoadedScenesView()) {
    if (scene == go->scene()) break;
    ++index;
  }
  return index;
}

// Where a component stands in the depth-first walk of the loaded scenes: scene, root and child
// indices, then -1 and its place on the object (an object's own components come before its
// children's).
void ScenePath(const Component* c, std::vector<int>& path) {
  path.clear();
  const GameObject* go = c->gameObject();
  path.push_back(ComponentIndex(go, c));
  path.push_back(-1);
  for (const Transform* t = go->transform(); t != nullptr; t = t->parent()) {
    path.push_back(t->GetSiblingIndex());
  }
  path.push_back(SceneIndex(go));
  std::reverse(path.begin(), path.end());
}

int Depth(const Transform* t) {
  int depth = 0;
  for (t = t->parent(); t != nullptr; t = t->parent()) ++depth;
  return depth;
}

// True when a comes after b in scene order (their ScenePaths compared), so it draws on top at the
// same sorting order. Below a common parent the paths differ only where the two branches part, so
// two sibling indices decide; two roots fall back to the whole paths only when their scene and
// root indices tie.
bool LaterInScene(const Selectable* a, const Selectable* b) {
  const GameObject* ga = a->gameObject();
  const GameObject* gb = b->gameObject();
  if (ga == gb) return ComponentIndex(ga, a) > ComponentIndex(gb, b);
  const Transform* ta = ga->transform();
  const Transform* tb = gb->transform();
  int da = Depth(ta), db = Depth(tb);
  // The branches' tops just below the common parent; null while one object is that parent.
  const Transform* ca = nullptr;
  const Transform* cb = nullptr;
  for (; da > db; --da) ca = std::exchange(ta, ta->parent());
  for (; db > da; --db) cb = std::exchange(tb, tb->parent());
  while (ta != tb && ta->parent() != nullptr) {
    ca = std::exchange(ta, ta->parent());
    cb = std::exchange(tb, tb->parent());
  }
  if (ta == tb) {
    // An object's own components come before everything below it.
    if (ca == nullptr) return false;
    if (cb == nullptr) return true;
    return ca->GetSiblingIndex() > cb->GetSiblingIndex();
  }
  const int sa = SceneIndex(ga), sb = SceneIndex(gb);
  if (sa != sb) return sa > sb;
  const int ra = ta->GetSiblingIndex(), rb = tb->GetSiblingIndex();
  if (ra != rb) return ra > rb;
  static std::vector<int> pa, pb;
  ScenePath(a, pa);
  ScenePath(b, pb);
  return pb < pa;
}

int SortingOrderOf(const Selectable* s) {
  auto* d = s->GetComponent<Drawable>();
  return d ? d->sortingOrder : 0;
}

PointerEvent MakeEvent(int finger, Vector2 screen, const Camera* camera, Vector3 lastWorld) {
  Vector3 world = camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{};
  return {finger, screen, world, world - lastWorld, camera};
}

}  // namespace

namespace {

struct Hit {
  Selectable* widget = nullptr;
  Camera* camera = nullptr;
};

// How far ahead a touch's walk over the widgets asks for their fields, and for their objects'.
constexpr size_t kWidgetsAhead = 8;
constexpr size_t kObjectsAhead = 4;

// The topmost widget under the point, and the camera that shows it there.
Hit RaycastWithCamera(Vector2 screen) {
  // Hit tests only read rectangles: each is worked out once here, not once per widget below it.
  RectTransform::PassMemo memo;
  std::vector<Camera*> cameras = Camera::allCameras();
  static std::vector<const Transform*> hiding;
  const std::vector<ListedClipper>& clippers = ListedClippers();
  // Few objects clip: each widget keeps which of them stand on it or above it as bits, so that
  // hidden is one test. More than the bits hold walks each widget's parents instead.
  const bool clipBitsFit = clippers.size() <= kClipperPlacesInBits;
  World* current = World::Current();
  if (current == nullptr) return {};
  // The engine's widgets, in no order: ties are settled by scene order below.
  const std::vector<Component*>& widgets = current->enabledSelectables();
  // The layers of the enabled, interactable widgets, learnt in the first pass: a later camera
  // that sees none of them finds none.
  uint32_t layers = ~uint32_t{0};
  bool layersKnown = false;
  for (auto cam = cameras.rbegin(); cam != cameras.rend(); ++cam) {
    // Sees, as one bit test.
    const uint32_t seen = static_cast<uint32_t>((*cam)->cullingMask) & layers;
    if (seen == 0) continue;
    Vector3 world = (*cam)->ScreenToWorldPoint({screen.x, screen.y, 0});
    // Most widgets of a touch stand in a scrolled list away from it: asking each clipper once
    // and each widget for its clippers is far cheaper than its rectangle.
    uint64_t hidingBits = 0;
    if (clipBitsFit) {
      for (size_t i = 0; i < clippers.size(); ++i) {
        if (clippers[i].listed && !clippers[i].clipper->ClipContains(world)) {
          hidingBits |= uint64_t{1} << i;
        }
      }
    } else {
      ClippersHiding(world, hiding);
    }
    uint32_t found = 0;
    Selectable* best = nullptr;
    int bestOrder = 0;
    float bestZ = 0;
    const size_t count = widgets.size();
    for (size_t i = 0; i < count; ++i) {
      auto* s = static_cast<Selectable*>(widgets[i]);
      // The widgets stand apart on the heap and most are passed after a flag or two: each would
      // wait for its own load. Ask for those a few on (their fields span two lines) and for the
      // object of a nearer one, whose pointer is then at hand.
      if (i + kWidgetsAhead < count) {
        const char* ahead = reinterpret_cast<const char*>(widgets[i + kWidgetsAhead]);
        __builtin_prefetch(ahead);
        __builtin_prefetch(ahead + 64);
        __builtin_prefetch(ahead + 128);
      }
      if (i + kObjectsAhead < count) {
        if (const GameObject* near = widgets[i + kObjectsAhead]->gameObject()) {
          near->PrefetchWalkedFields();
        }
      }
      // Takes input (isActiveAndEnabled and interactable) where not clipped away and hit: what
      // the widget keeps is asked first, since most widgets of a touch are hidden and their
      // objects then need not be read at all.
      if (!s->enabled() || !s->interactable) continue;
      const uint32_t bit = s->LayerBit();
      found |= bit;
      if ((bit & seen) == 0) continue;
      if (clipBitsFit && hidingBits != 0 && (s->ListedClippersAbove() & hidingBits) != 0) continue;
      const GameObject* go = s->gameObject();
      if (go == nullptr || !go->activeInHierarchy()) continue;
      if (!clipBitsFit && IsHiddenBy(*go, hiding)) continue;
      if (!s->HitTest(world)) continue;
      // What is drawn on top wins, as the scene renderer orders: a higher sorting order, then
      // the nearer z, then later in scene order.
      const int order = SortingOrderOf(s);
      const float z = go->transform()->position().z;
      if (best == nullptr || order > bestOrder ||
          (order == bestOrder && (z < bestZ || (z == bestZ && LaterInScene(s, best))))) {
        best = s;
        bestOrder = order;
        bestZ = z;
      }
    }
    if (best != nullptr) return {best, *cam};
    if (!layersKnown) {
      layers = found;
      layersKnown = true;
    }
  }
  return {};
}

}  // namespace

Selectable* UiEventSystem::Raycast(Vector2 screen) {
  return RaycastWithCamera(screen).widget;
}

int64_t UiEventSystem::LastPressFrame() {
  return PressFrame();
}

Event<Selectable*>& UiEventSystem::AnyPressed() {
  static Event<Selectable*> pressed;
  return pressed;
}

bool UiEventSystem::PointerDown(int fingerId, Vector2 screen) {
  Hit hit = RaycastWithCamera(screen);
  Selectable* target = hit.widget;
  AnyPressed().Invoke(target);
  if (target == nullptr) {
    if (Focus()) SetFocused(nullptr);  // tapping elsewhere ends editing
    return false;
  }
  PressFrame() = Time::frameCount();
  PointerEvent ev = MakeEvent(fingerId, screen, hit.camera, {});
  Presses()[fingerId] = {Handle<Selectable>(target), Handle<Camera>(hit.camera), screen, ev.world,
                         false};
  ev.worldDelta = {};
  target->SetPressed(true);
  target->OnPointerDown(ev);
  return true;
}

void UiEventSystem::PointerMove(int fingerId, Vector2 screen) {
  auto it = Presses().find(fingerId);
  if (it == Presses().end()) return;
  Press& press = it->second;
  Selectable* target = press.target.Get();
  if (target == nullptr) return;
  PointerEvent ev = MakeEvent(fingerId, screen, press.camera.Get(), press.lastWorld);
  if (!press.dragging && (screen - press.start).Magnitude() >= kDragThresholdPixels) {
    press.dragging = true;
    if (!target->HandlesDrag()) {
      // The drag belongs to the list the widget sits in, if any.
      auto* scroll = target->gameObject()->GetComponentInParent<ScrollView>();
      target->SetPressed(false);
      target->OnPointerUp(ev, false);
      if (scroll == nullptr) {
        Presses().erase(it);
        return;
      }
      press.target = Handle<Selectable>(scroll);
      scroll->SetPressed(true);
      scroll->OnPointerDown(ev);
      target = scroll;
    }
  }
  press.lastWorld = ev.world;
  target->OnDrag(ev);
}

void UiEventSystem::PointerUp(int fingerId, Vector2 screen) {
  auto it = Presses().find(fingerId);
  if (it == Presses().end()) return;
  Press press = it->second;
  Presses().erase(it);
  Selectable* target = press.target.Get();
  if (target == nullptr) return;
  PressFrame() = Time::frameCount();
  PointerEvent ev = MakeEvent(fingerId, screen, press.camera.Get(), press.lastWorld);
  bool inside = target->isActiveAndEnabled() && target->TakesPointerAt(ev.world);
  target->SetPressed(false);
  target->OnPointerUp(ev, inside);
  if (inside && !press.dragging && target->interactable) target->OnClick(ev);
}

void UiEventSystem::PointerHover(Vector2 screen) {
  Hit hit = RaycastWithCamera(screen);
  Selectable* old = Hovered().Get();
  if (old == hit.widget) return;
  PointerEvent ev = MakeEvent(kMouseFinger, screen, hit.camera, {});
  Hovered() = Handle<Selectable>(hit.widget);
  if (old != nullptr) {
    old->SetHovered(false);
    old->OnPointerExit(ev);
  }
  // The exit call may have removed the new widget.
  if (Selectable* now = Hovered().Get(); now != nullptr && now == hit.widget) {
    now->SetHovered(true);
    now->OnPointerEnter(ev);
  }
}

void UiEventSystem::PointerLeft() {
  Selectable* old = Hovered().Get();
  Hovered().Reset();
  if (old == nullptr) return;
  old->SetHovered(false);
  old->OnPointerExit(PointerEvent{kMouseFinger, {}, {}, {}, nullptr});
}

Selectable* UiEventSystem::hovered() {
  return Hovered().Get();
}

void UiEventSystem::CancelAll() {
  for (auto& [finger, press] : Presses()) {
    if (Selectable* s = press.target.Get()) {
      s->SetPressed(false);
      s->OnPointerUp(PointerEvent{finger, {}, {}, {}, nullptr}, false);
    }
  }
  Presses().clear();
  PointerLeft();
}

Connection UiEventSystem::Attach(Engine& engine) {
  // A new engine counts its frames from the start again.
  PressFrame() = -1;
  return engine.AddPreUpdateHook(&UiEventSystem::DispatchInput);
}

void UiEventSystem::DispatchInput() {
  Engine* engine = Engine::Current();
  if (engine == nullptr) return;
  InputSystem& input = engine->input();
  for (const Touch& t : input.touches()) {
    switch (t.phase) {
      case TouchPhase::Began: PointerDown(t.fingerId, t.position); break;
      case TouchPhase::Moved: PointerMove(t.fingerId, t.position); break;
      case TouchPhase::Ended: PointerUp(t.fingerId, t.position); break;
      case TouchPhase::Canceled: PointerUp(t.fingerId, {-1e6f, -1e6f}); break;
      case TouchPhase::Stationary: break;
    }
  }
  Vector2 mouse = input.mousePosition();
  // A mouse that arrives as a finger was pressed above already.
  if (!input.mouseAsTouch()) {
    if (input.GetMouseButtonDown(0)) PointerDown(kMouseFinger, mouse);
    if (input.GetMouseButton(0) && !input.GetMouseButtonDown(0)) PointerMove(kMouseFinger, mouse);
    if (input.GetMouseButtonUp(0)) PointerUp(kMouseFinger, mouse);
  }
  // Hover follows a mouse in the window; a phone's fingers hover nothing.
  static Vector2 lastHover{-1e9f, -1e9f};
  if (!input.mouseInWindow()) {
    if (Hovered().Get() != nullptr) PointerLeft();
    lastHover = {-1e9f, -1e9f};
  } else if (mouse != lastHover || input.GetMouseButtonDown(0) || input.GetMouseButtonUp(0) ||
             (Hovered().IsStale())) {
    lastHover = mouse;
    PointerHover(mouse);
  }
}

InputField* UiEventSystem::focused() {
  return Focus().Get();
}

void UiEventSystem::SetFocused(InputField* field) {
  InputField* old = Focus().Get();
  if (old == field) return;
  Focus() = Handle<InputField>(field);
  if (old != nullptr) old->DeactivateInputField();
  if (field != nullptr) field->ActivateInputField();
}

void UiEventSystem::TextInput(std::string_view utf8) {
  if (InputField* f = focused()) f->InsertText(utf8);
}

void UiEventSystem::Backspace() {
  if (InputField* f = focused()) f->DeleteLastCharacter();
}

void UiEventSystem::Submit() {
  if (InputField* f = focused()) f->SubmitText();
}

}  // namespace platform
