// The layout pass steps over subtrees without a rectangle or group: it places what a walk of
// every active object places, in the same order, also when handlers change the tree mid-pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

// The pass before it stepped over anything: every active object visited, each child under its
// parent's rectangle as looked up then (a handler may have added or taken it away).
void WalkEveryObject(GameObject* go, RectTransform* parentRect, bool groups) {
  // activeInHierarchy is also false below a switched-off object, so returning here leaves out the
  // whole subtree, just as PlacePass does.
  if (!go->activeInHierarchy()) return;
  RectTransform* rt = go->GetComponent<RectTransform>();
  // The object is placed before its group arranges the rows and before its children are visited,
  // the order PlaceSelf and PlaceChildren keep. Another order here would change the sequence of
  // size handler calls that the test compares.
  if (rt != nullptr) rt->PlaceInPass(parentRect);
  if (groups) {
    if (auto* group = go->GetComponent<LayoutGroup>(); group && group->enabled()) {
      group->SetLayout();
    }
  }
  const std::vector<Transform*>& children = go->transform()->children();
  // The list is the live one and its size is read again each turn, since a handler may change it.
  // Without a group, a handler that moves Row3 first while Row1 is placed at index 0 pushes Row1
  // to index 1: Row1 is visited twice and Row3 waits for the next pass. PlaceChildren steps by
  // index too and must give the same result.
  for (size_t i = 0; i < children.size(); ++i) {
    WalkEveryObject(children[i]->gameObject(), go->GetComponent<RectTransform>(), groups);
  }
}

// Mirrors the two branches of UiLayout::RebuildAll: one memo over all roots when no group exists,
// and a memo for each root otherwise. It has no fitter step because the scene built below has no
// ContentSizeFitter; a case that adds one would need it here.
void WalkEveryRoot() {
  const bool groups = GameObject::FindObjectOfType<LayoutGroup>() != nullptr;
  if (!groups) {
    RectTransform::PassMemo memo;
    for (GameObject* root : GameObject::LoadedRoots()) WalkEveryObject(root, nullptr, false);
    return;
  }
  for (GameObject* root : GameObject::LoadedRoots()) {
    RectTransform::PassMemo memo;
    WalkEveryObject(root, nullptr, true);
  }
}

// Screen (rect) > World > (Body > Part1, Part2; Carrier > Badge (rect)), Holder > Orphan (rect),
// Panel (rect) > Row1, Row2 (off), Row3 (rects), Tail > TailLeaf; and a root Scenery > Prop.
// A rectangle below a rect-less object is placed as a root.
struct SubtreeScene {
  std::vector<std::string>* told = nullptr;  // the rectangles whose size handlers ran, in order
  // Keeps the size handlers connected. Record clears the list before it destroys the objects.
  std::vector<Connection> connections;
  GameObject* screen = nullptr;
  GameObject* world = nullptr;
  GameObject* body = nullptr;
  GameObject* part1 = nullptr;
  GameObject* carrier = nullptr;
  GameObject* badge = nullptr;
  GameObject* holder = nullptr;
  GameObject* orphan = nullptr;
  GameObject* panel = nullptr;
  GameObject* row1 = nullptr;
  GameObject* row2 = nullptr;
  GameObject* row3 = nullptr;
  GameObject* tail = nullptr;
  GameObject* tailLeaf = nullptr;
  GameObject* scenery = nullptr;
  GameObject* prop = nullptr;
  bool handled = false;  // Row1's first size change ran the case's handler
};

// Both anchors are the same point, so the size is the given one whatever the parent's size is; the
// parent decides just the position.
RectTransform* GiveRect(SubtreeScene& s, GameObject* go, Vector2 size, Vector2 anchor) {
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchorMin = rt->anchorMax = anchor;
  // The handler captures this pointer and not the scene, because BuildSubtreeScene returns the
  // scene by value and a reference to its local would not outlive the call.
  std::vector<std::string>* told = s.told;
  s.connections.push_back(rt->rectChanged.Connect([told, go] { told->push_back(go->name()); }));
  return rt;
}

SubtreeScene BuildSubtreeScene(std::vector<std::string>* told) {
  SubtreeScene s;
  s.told = told;
  auto make = [](const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    // A starting position away from the parent's origin shows in the recorded states when a pass
    // leaves an object unplaced or moves one it should not touch.
    go->transform()->SetLocalPosition({0.25f, -0.5f, 0});
    return go;
  };
  s.screen = make("Screen", nullptr);
  GiveRect(s, s.screen, {8, 10}, {0.5f, 0.5f});
  s.world = make("World", s.screen);
  s.body = make("Body", s.world);
  s.part1 = make("Part1", s.body);
  make("Part2", s.body);
  s.carrier = make("Carrier", s.world);
  s.badge = make("Badge", s.carrier);
  GiveRect(s, s.badge, {0.5f, 0.5f}, {1, 1});
  s.holder = make("Holder", s.screen);
  s.orphan = make("Orphan", s.holder);
  GiveRect(s, s.orphan, {2, 1}, {0, 0});
  // Screen's children stand in the order World, Holder, Panel, Tail. When Row1's handler runs,
  // World and Holder have been passed and Tail is still to come; the cases that speak of passed
  // and later objects rely on this order.
  s.panel = make("Panel", s.screen);
  GiveRect(s, s.panel, {6, 8}, {0.5f, 1});
  s.row1 = make("Row1", s.panel);
  GiveRect(s, s.row1, {3, 1}, {0, 1});
  s.row2 = make("Row2", s.panel);
  GiveRect(s, s.row2, {3, 2}, {0, 0.5f});
  // Both passes step over this row until a case or a handler switches it on.
  s.row2->SetActive(false);
  s.row3 = make("Row3", s.panel);
  GiveRect(s, s.row3, {4, 1}, {1, 0});
  s.tail = make("Tail", s.screen);
  s.tailLeaf = make("TailLeaf", s.tail);
  s.scenery = make("Scenery", nullptr);
  s.prop = make("Prop", s.scenery);
  return s;
}

// Every object of the scene's roots, switched off ones too.
struct ObjectState {
  std::string name;
  bool active = false;
  Vector3 position;
  bool hasRect = false;
  LayoutRect rect;
  // Floats are compared exactly, without a tolerance: both passes must do the same arithmetic in
  // the same order, so any difference counts.
  bool operator==(const ObjectState&) const = default;
  friend void PrintTo(const ObjectState& o, std::ostream* os) {
    *os << o.name << (o.active ? "" : " (off)") << " at " << o.position.x << "," << o.position.y;
    if (o.hasRect) {
      *os << " rect " << o.rect.x << "," << o.rect.y << " " << o.rect.width << "x"
          << o.rect.height;
    }
  }
};

void CollectStates(GameObject* go, std::vector<ObjectState>& out) {
  ObjectState o;
  o.name = go->name();
  o.active = go->activeInHierarchy();
  o.position = go->transform()->localPosition();
  if (auto* rt = go->GetComponent<RectTransform>()) {
    o.hasRect = true;
    o.rect = rt->rect();
  }
  out.push_back(o);
  // Parent first, then children in sibling order, so a changed order or parent shows up as a
  // different sequence of names.
  for (Transform* child : go->transform()->children()) CollectStates(child->gameObject(), out);
}

// What one run leaves to compare. It holds names and values and no object pointers, because the
// two runs build separate scenes and destroy them.
struct PassRecord {
  bool handled = false;
  std::vector<std::string> told;
  std::vector<ObjectState> afterFirst;
  std::vector<ObjectState> afterSecond;
};

std::vector<ObjectState> StatesNow() {
  std::vector<ObjectState> out;
  for (GameObject* root : GameObject::LoadedRoots()) CollectStates(root, out);
  return out;
}

// A null function means that the case changes nothing at that point.
struct SubtreeCase {
  const char* what;
  std::function<void(SubtreeScene&)> before;  // before the first pass
  std::function<void(SubtreeScene&)> midPass;  // Row1's size handler, once
};

// Builds the scene, applies the case and places it twice with `pass`; leaves no object behind.
PassRecord Record(const SubtreeCase& c, bool withGroup, void (*pass)()) {
  // The roots that stood before the scene was built are remembered, so that the cleanup also finds
  // objects which a case turned into roots of their own.
  const std::vector<GameObject*> roots = GameObject::LoadedRoots();
  PassRecord r;
  // The handlers point into r and s, so both must stay where they are until the connections are
  // cleared.
  SubtreeScene s = BuildSubtreeScene(&r.told);
  if (withGroup) s.panel->AddComponent<VerticalLayoutGroup>()->spacing = 0.25f;
  if (c.before) c.before(s);
  if (c.midPass) {
    SubtreeScene* scene = &s;
    s.connections.push_back(s.row1->GetComponent<RectTransform>()->rectChanged.Connect(
        [scene, &c] {
          if (scene->handled) return;
          // Set before the call, so that a size change of Row1 caused by the change itself, or by
          // the second pass, does not run it again.
          scene->handled = true;
          c.midPass(*scene);
        }));
  }
  pass();
  r.afterFirst = StatesNow();
  pass();
  r.afterSecond = StatesNow();
  r.handled = s.handled;
  // Disconnected first, so that destroying the objects cannot add names to the record.
  s.connections.clear();
  for (GameObject* root : GameObject::LoadedRoots()) {
    if (std::find(roots.begin(), roots.end(), root) == roots.end()) {
      GameObject::DestroyImmediate(root);
    }
  }
  return r;
}

class UiLayoutSubtreesTest : public ::testing::Test {
 protected:
  // One engine serves all cases of the test, which is why Record has to remove what it built: a
  // leftover root would be placed and recorded in the next run.
  testing_support::HeadlessEngine engine;
};

TEST_F(UiLayoutSubtreesTest, ThePassPlacesWhatAWalkOfEveryObjectPlaces) {
  // Rectangles added by the cases sit at the lower right corner of the parent's rectangle, if it
  // has one.
  const auto rect = [](SubtreeScene& s, GameObject* go, Vector2 size) {
    GiveRect(s, go, size, {1, 0});
  };
  const std::vector<SubtreeCase> cases = {
      {"the scene as built", nullptr, nullptr},
      {"a rectangle on a part of a rect-less body",
       [&](SubtreeScene& s) { rect(s, s.part1, {1, 2}); }, nullptr},
      {"a rectangle on a rect-less object under a rectangle",
       [&](SubtreeScene& s) { rect(s, s.world, {3, 3}); }, nullptr},
      {"a rectangle on an object of a rect-less root",
       [&](SubtreeScene& s) { rect(s, s.prop, {1, 1.5f}); }, nullptr},
      {"a rectangle's subtree moved under a rectangle",
       [](SubtreeScene& s) { s.carrier->transform()->SetParent(s.panel->transform()); }, nullptr},
      {"a rectangle moved under a rect-less body",
       [](SubtreeScene& s) { s.row3->transform()->SetParent(s.body->transform(), false); },
       nullptr},
      {"a rect-less subtree made a root and given a rectangle",
       [&](SubtreeScene& s) {
         s.body->transform()->SetParent(nullptr);
         rect(s, s.body, {2, 2});
       },
       nullptr},
      {"a rectangle destroyed now",
       [](SubtreeScene& s) {
         // The object stays and loses just its rectangle. Nothing is left to place below Holder,
         // so the pass may step over it from then on.
         GameObject::DestroyImmediate(s.orphan->GetComponent<RectTransform>());
       },
       nullptr},
      {"a holder of a rectangle destroyed now",
       [](SubtreeScene& s) { GameObject::DestroyImmediate(s.holder); }, nullptr},
      {"objects switched on and off",
       [](SubtreeScene& s) {
         s.holder->SetActive(false);
         s.row2->SetActive(true);
         // Badge below World is then placed in neither pass and keeps the position it was built
         // with.
         s.world->SetActive(false);
       },
       nullptr},
      {"a handler gives a later rect-less object a rectangle", nullptr,
       [&](SubtreeScene& s) { rect(s, s.tailLeaf, {1, 1}); }},
      {"a handler gives a passed rect-less object a rectangle", nullptr,
       [&](SubtreeScene& s) { rect(s, s.part1, {1, 1}); }},
      {"a handler gives a later root's object a rectangle", nullptr,
       [&](SubtreeScene& s) { rect(s, s.prop, {0.5f, 2}); }},
      {"a handler moves a placed rectangle's holder to a later rect-less object", nullptr,
       [](SubtreeScene& s) { s.carrier->transform()->SetParent(s.tailLeaf->transform()); }},
      {"a handler moves a later rectangle under a passed rect-less object",
       [&](SubtreeScene& s) { rect(s, s.tailLeaf, {1, 0.5f}); },
       [](SubtreeScene& s) { s.tailLeaf->transform()->SetParent(s.body->transform(), false); }},
      {"a handler switches a later holder off and a later row on", nullptr,
       [](SubtreeScene& s) {
         s.tail->SetActive(false);
         // Row2 stands after Row1, so it is switched on before the pass gets to it and is placed
         // in the same pass.
         s.row2->SetActive(true);
       }},
      {"a handler destroys a passed rectangle now and a later one at the frame's end", nullptr,
       [](SubtreeScene& s) {
         GameObject::DestroyImmediate(s.badge);
         GameObject::Destroy(s.row3->GetComponent<RectTransform>());
       }},
      {"the rect-less tail moved first and the panel last",
       [](SubtreeScene& s) {
         s.tail->transform()->SetAsFirstSibling();
         s.panel->transform()->SetAsLastSibling();
       },
       nullptr},
      // Past the parent's first bits: a rectangle there given its rectangle, then moved into the
      // last bit's place when a row before it goes.
      {"many rect-less rows, a later rectangle, then the first row destroyed now",
       [&](SubtreeScene& s) {
         // Panel has three rows, so the spacers fill indices 3 to 31 and Late gets index 32, the
         // first that a 32-bit mask cannot hold. Destroying Row1 shifts Late to index 31, where
         // its bit has to be set for the pass to visit it.
         for (int i = 0; i < 29; ++i) GameObject::Create("Spacer", s.panel);
         GameObject* late = GameObject::Create("Late", s.panel);
         rect(s, late, {1, 1});
         GameObject::DestroyImmediate(s.row1);
       },
       nullptr},
      {"a rectangle given to a rect-less part and destroyed now",
       [&](SubtreeScene& s) {
         rect(s, s.part1, {1, 1});
         // Body has nothing to place again after this, while Tail gains something on the next
         // line: the marks have to follow a removal as well as an addition.
         GameObject::DestroyImmediate(s.part1->GetComponent<RectTransform>());
         rect(s, s.tailLeaf, {1, 1});
       },
       nullptr},
      {"a handler moves a later rectangle first", nullptr,
       [](SubtreeScene& s) { s.row3->transform()->SetAsFirstSibling(); }},
      {"a handler gives a later childless rectangle a child", nullptr,
       [&](SubtreeScene& s) { rect(s, GameObject::Create("Added", s.row3), {0.5f, 0.5f}); }},
  };
  // Without the group RebuildAll takes its placing-only branch with PlacePass<false>; with it, the
  // branch that rebuilds root by root with PlacePass<true>.
  for (bool withGroup : {false, true}) {
    for (const SubtreeCase& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (withGroup ? ", with a group" : ""));
      const PassRecord walked = Record(c, withGroup, &WalkEveryRoot);
      const PassRecord passed = Record(c, withGroup, &UiLayout::RebuildAll);
      // Makes sure that Row1's handler did run where the case has one; otherwise such a case would
      // compare two undisturbed passes.
      EXPECT_EQ(passed.handled, c.midPass != nullptr);
      // Compares which handlers ran, how often and in which order, which the final states alone
      // would not show.
      EXPECT_EQ(passed.told, walked.told);
      EXPECT_EQ(passed.afterFirst, walked.afterFirst);
      // The second pass covers what the first had already gone by, such as a rectangle given to
      // Part1 while Panel's rows were being placed.
      EXPECT_EQ(passed.afterSecond, walked.afterSecond);
    }
  }
}

}  // namespace
}  // namespace platform
