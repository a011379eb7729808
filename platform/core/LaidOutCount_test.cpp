// Each object's count of laid-out components below it stays what a recount of its subtree gives,
// through every change of the tree and of its components.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "testing/HeadlessEngine.h"

namespace platform {
namespace {

// The tests expect a component type that carries this flag to be counted, and one without it to be
// left out.
class LaidOutPart : public Component {
 public:
  static constexpr bool kLaidOut = true;
};

// Inherits kLaidOut instead of declaring it, so the count has to work for derived kinds;
// GetComponent<LaidOutPart> is also expected to find it on B.
class LaidOutPartKind : public LaidOutPart {};

class UncountedPart : public Component {};

// Its OnDestroy runs a change of the tree (while the tree it is in dies).
class DyingHook : public Component {
 public:
  std::function<void()> onDestroy;

 protected:
  void OnDestroy() override {
    // Most trees set no handler, and calling an empty std::function would throw
    // std::bad_function_call.
    if (onDestroy) onDestroy();
  }
};

// What the count should be: the laid-out components (dying ones too) of the object and below.
int RecountLaidOut(GameObject* go) {
  // Starts with the object's own components, so "below" includes the object itself: a leaf with
  // one laid-out part gives 1.
  int n = 0;
  for (int i = 0; i < go->componentCount(); ++i) {
    // The cast accepts derived kinds as well, which is how the LaidOutPartKind on B comes into the
    // recount.
    if (dynamic_cast<LaidOutPart*>(go->GetComponentAt(i)) != nullptr) ++n;
  }
  for (Transform* child : go->transform()->children()) n += RecountLaidOut(child->gameObject());
  return n;
}

// Every object of the loaded scenes whose count differs from its recount, as "name kept/recount".
void CollectMiscounted(GameObject* go, std::vector<std::string>& out) {
  // Recounts from scratch at each node rather than summing the children's kept counts, so one
  // wrong count cannot hide another.
  const int recount = RecountLaidOut(go);
  if (go->laidOutBelow() != recount) {
    // For example, "A 1/2" says that A keeps 1 while its subtree really holds 2.
    out.push_back(go->name() + " " + std::to_string(go->laidOutBelow()) + "/" +
                  std::to_string(recount));
  }
  for (Transform* child : go->transform()->children()) CollectMiscounted(child->gameObject(), out);
}

std::vector<std::string> Miscounted() {
  std::vector<std::string> out;
  for (GameObject* root : GameObject::LoadedRoots()) CollectMiscounted(root, out);
  return out;
}

// Root > A > (A1 > A11, A2), Root > B > B1; a laid-out part on A11 and on B, a plain one on A2.
struct CountTree {
  GameObject* root = nullptr;
  GameObject* a = nullptr;
  GameObject* a1 = nullptr;
  GameObject* a11 = nullptr;
  GameObject* a2 = nullptr;
  GameObject* b = nullptr;
  GameObject* b1 = nullptr;
  GameObject* other = nullptr;  // a second root
};

// The kept counts start as A11 1, A1 1, A 1, B 1 and Root 2; A2, B1 and Other start at 0.
CountTree BuildCountTree() {
  CountTree t;
  t.root = GameObject::Create("Root");
  t.a = GameObject::Create("A", t.root);
  t.a1 = GameObject::Create("A1", t.a);
  t.a11 = GameObject::Create("A11", t.a1);
  t.a2 = GameObject::Create("A2", t.a);
  t.b = GameObject::Create("B", t.root);
  t.b1 = GameObject::Create("B1", t.b);
  t.other = GameObject::Create("Other");
  t.a11->AddComponent<LaidOutPart>();
  t.a2->AddComponent<UncountedPart>();
  t.b->AddComponent<LaidOutPartKind>();
  return t;
}

class LaidOutCountTest : public ::testing::Test {
 protected:
  testing_support::HeadlessEngine engine;
};

TEST_F(LaidOutCountTest, EveryChangeKeepsEachCountAtItsRecount) {
  struct Case {
    const char* what;
    std::function<void(CountTree&)> change;
    int rootCount;  // Root's count once the change and the frame's destruction are done
  };
  // Each case starts from a fresh tree whose Root count is 2. Moves inside the tree leave Root at
  // 2 but shift the counts of the objects between, which the recount of every object checks. Parts
  // on switched-off objects still count.
  const std::vector<Case> cases = {
      {"nothing", [](CountTree&) {}, 2},
      {"a part added deep down", [](CountTree& t) { t.a11->AddComponent<LaidOutPart>(); }, 3},
      {"a part of a derived kind added",
       [](CountTree& t) { t.a2->AddComponent<LaidOutPartKind>(); }, 3},
      {"an uncounted part added", [](CountTree& t) { t.b1->AddComponent<UncountedPart>(); }, 2},
      {"an object created with a part",
       [](CountTree& t) { GameObject::Create("New", t.b1)->AddComponent<LaidOutPart>(); }, 3},
      {"a subtree moved under a sibling's child",
       [](CountTree& t) { t.a1->transform()->SetParent(t.b1->transform()); }, 2},
      {"a subtree moved to another root",
       [](CountTree& t) { t.a->transform()->SetParent(t.other->transform(), false); }, 1},
      {"a subtree made a root", [](CountTree& t) { t.b->transform()->SetParent(nullptr); }, 1},
      {"a root moved under the tree",
       [](CountTree& t) {
         // Other gets its part before the move, so the move itself has to carry a count of 1 into
         // A2, A and Root: 2 + 1 = 3.
         t.other->AddComponent<LaidOutPart>();
         t.other->transform()->SetParent(t.a2->transform());
       },
       3},
      {"a subtree moved up and back",
       [](CountTree& t) {
         // The counts of A and A1 must drop to 0 and come back to 1, while Root stays at 2
         // throughout.
         t.a11->transform()->SetParent(t.root->transform());
         t.a11->transform()->SetParent(t.a1->transform());
       },
       2},
      {"objects switched off",
       [](CountTree& t) {
         t.a->SetActive(false);
         t.b1->SetActive(false);
       },
       2},
      {"a part destroyed at the frame's end",
       [](CountTree& t) { GameObject::Destroy(t.a11->GetComponent<LaidOutPart>()); }, 1},
      {"a part destroyed now",
       [](CountTree& t) { GameObject::DestroyImmediate(t.b->GetComponent<LaidOutPart>()); }, 1},
      {"an uncounted part destroyed now",
       [](CountTree& t) { GameObject::DestroyImmediate(t.a2->GetComponent<UncountedPart>()); }, 2},
      {"a subtree destroyed at the frame's end", [](CountTree& t) { GameObject::Destroy(t.a1); },
       1},
      {"a subtree destroyed now", [](CountTree& t) { GameObject::DestroyImmediate(t.b); }, 1},
      {"a dying object's handler adds a part elsewhere",
       [](CountTree& t) {
         GameObject* b1 = t.b1;
         // The handler runs inside the DestroyImmediate below. A2 holds no counted part, so Root
         // only gains the one added to B1 and ends at 3.
         t.a2->AddComponent<DyingHook>()->onDestroy = [b1] { b1->AddComponent<LaidOutPart>(); };
         GameObject::DestroyImmediate(t.a2);
       },
       3},
      {"a dying object's handler adds a part to its tree and moves an object into it",
       [](CountTree& t) {
         GameObject* a = t.a;
         GameObject* a2 = t.a2;
         GameObject* b1 = t.b1;
         b1->AddComponent<LaidOutPart>();
         // Runs during the later Step, after this change has returned, so it captures copies of
         // the pointers. Root stands at 3 by then (A11, B, B1); the part added to A and the moved
         // B1 both go with A's dying tree, which leaves B's part alone: 1.
         t.a1->AddComponent<DyingHook>()->onDestroy = [a, a2, b1] {
           a->AddComponent<LaidOutPart>();
           b1->transform()->SetParent(a2->transform());
         };
         GameObject::Destroy(t.a);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CountTree t = BuildCountTree();
    // The expected root counts below assume this start, so a wrongly built tree stops the test
    // here.
    ASSERT_EQ(t.root->laidOutBelow(), 2);
    c.change(t);
    // Comparing with an empty list, not just its size, makes a failure print the names and both
    // counts. At this point parts given to Destroy are still attached, and both counts include
    // them.
    EXPECT_EQ(Miscounted(), std::vector<std::string>{}) << "right after the change";
    engine.Step();
    EXPECT_EQ(Miscounted(), std::vector<std::string>{}) << "after the frame's destruction";
    // Agreement with the recount alone would also hold if a change had done nothing, so the
    // expected total is checked too.
    EXPECT_EQ(t.root->laidOutBelow(), c.rootCount);
    // The cases share one engine; trees left here would be walked again by Miscounted in the next
    // case.
    for (GameObject* root : GameObject::LoadedRoots()) GameObject::DestroyImmediate(root);
  }
}

}  // namespace
}  // namespace platform
