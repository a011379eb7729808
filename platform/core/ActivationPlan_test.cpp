// Switching a subtree through its kept plan: whatever changed in the subtree since the plan was
// made, before a switch or from a callback during it, the switch does what a walk of the tree
// as it stands does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/ActivationPlan.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "testing/HeadlessEngine.h"

using platform::Component;
using platform::GameObject;
using platform::Handle;

namespace subtree_plan_test {

using Log = std::vector<std::string>;

// Told of every switch; runs its hook once from the next OnEnable or OnDisable.
class Told : public Component {
 public:
  std::string label;
  Log* log = nullptr;
  std::function<void()> hook;

 protected:
  void OnEnable() override { Tell(".OnEnable"); }
  void OnDisable() override { Tell(".OnDisable"); }

 private:
  void Tell(const char* what) {
    if (log == nullptr) return;  // the OnEnable of AddComponent, before it is labelled
    log->push_back(label + what);
    if (!hook) return;
    std::function<void()> run = std::move(hook);
    hook = nullptr;
    run();
  }
};

class Ticker : public Component {
 public:
  std::string label;
  Log* log = nullptr;

 protected:
  void Start() override { log->push_back(label + ".Start"); }
  void Update() override { log->push_back(label + ".Update"); }
};

class Quiet : public Component {};

// Each frame until it is stopped.
platform::Routine Ticking(Log& log, std::string label) {
  for (;;) {
    log.push_back(label + ".tick");
    co_await platform::NextFrame{};
  }
}

// One tree: the root, a told row with a ticking child and a plain one, a pressable row, a child
// switched off itself with a child of its own, a last told child; and one object outside it.
struct Tree {
  Log log;
  std::map<std::string, Handle<GameObject>> objects;
  Told* hooked = nullptr;  // on "a"
  bool planned = false;    // switched until its plan was made

  GameObject* operator[](const std::string& name) const { return objects.at(name).Get(); }

  GameObject* Add(const std::string& name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    objects[name] = go;
    return go;
  }
  Told* AddTold(GameObject* go, const std::string& label) {
    auto* told = go->AddComponent<Told>();
    told->label = label;
    told->log = &log;
    return told;
  }

  void Build() {
    GameObject* root = Add("root", nullptr);
    AddTold(root, "root");
    root->AddComponent<Quiet>();
    GameObject* a = Add("a", root);
    a->AddComponent<Quiet>();
    hooked = AddTold(a, "a");
    GameObject* a1 = Add("a1", a);
    a1->AddComponent<Quiet>();
    auto* ticker = a1->AddComponent<Ticker>();
    ticker->label = "a1";
    ticker->log = &log;
    Add("a2", a)->AddComponent<Quiet>();
    GameObject* b = Add("b", root);
    b->AddComponent<Quiet>();
    b->AddComponent<platform::Button>();
    AddTold(Add("b1", b), "b1");
    GameObject* off = Add("off", root);
    AddTold(off, "off");
    AddTold(Add("off1", off), "off1");
    off->SetActive(false);
    GameObject* c = Add("c", root);
    AddTold(c, "c");
    c->AddComponent<Quiet>();
    AddTold(Add("stray", nullptr), "stray");
  }

  // Every object: where it hangs, whether it is active, and each component's state.
  std::string State() const {
    const auto& pressable = platform::World::Current()->enabledSelectables();
    std::string out;
    for (const auto& [name, handle] : objects) {
      GameObject* go = handle.Get();
      if (go == nullptr) {
        out += name + " gone\n";
        continue;
      }
      out += name + " under " + (go->parent() ? go->parent()->name() : "-") +
             (go->activeInHierarchy() ? " on [" : " off [");
      for (int i = 0; i < go->componentCount(); ++i) {
        Component* c = go->GetComponentAt(i);
        out += c->isActiveAndEnabled() ? '1' : '0';
        if (c->isSelectable()) {
          out += std::find(pressable.begin(), pressable.end(), c) != pressable.end() ? 'p' : '-';
        }
      }
      out += "]\n";
    }
    return out;
  }
};

class ActivationPlanTest : public ::testing::Test {
 protected:
  testing_support::HeadlessEngine headless;
};

TEST_F(ActivationPlanTest, EveryChangeToAPlannedSubtreeSwitchesAsAWalkOfTheTreeWould) {
  struct Case {
    const char* name;
    std::function<void(Tree&)> before;  // between the plan and the next switches
    std::function<void(Tree&)> during;  // from "a"'s next OnEnable or OnDisable
  };
  const auto none = [](Tree&) {};
  const std::vector<Case> cases = {
      {"nothing changed", none, nullptr},
      {"a child added",
       [](Tree& t) { t.AddTold(t.Add("new", t["a1"]), "new"); }, nullptr},
      {"a component added", [](Tree& t) { t.AddTold(t["b1"], "b1x"); }, nullptr},
      {"a component added to a new child after the plan was made again",
       [](Tree& t) {
         t.AddTold(t.Add("new", t["a1"]), "new");
         if (t.planned) {
           t["root"]->SetActive(false);
           t["root"]->SetActive(true);
         }
         t.AddTold(t["new"], "newer");
       },
       nullptr},
      {"a component added that has not started",
       [](Tree& t) {
         auto* ticker = t["a2"]->AddComponent<Ticker>();
         ticker->label = "a2";
         ticker->log = &t.log;
       },
       nullptr},
      {"a component removed",
       [](Tree& t) { GameObject::DestroyImmediate(t["c"]->GetComponent<Told>()); }, nullptr},
      {"an object destroyed", [](Tree& t) { GameObject::DestroyImmediate(t["a2"]); }, nullptr},
      {"a child moved out", [](Tree& t) { t["a1"]->transform()->SetParent(nullptr); }, nullptr},
      {"a child moved in", [](Tree& t) { t["stray"]->transform()->SetParent(t["b"]->transform()); },
       nullptr},
      {"children reordered", [](Tree& t) { t["c"]->transform()->SetSiblingIndex(0); }, nullptr},
      {"an object under it switched on itself", [](Tree& t) { t["off"]->SetActive(true); },
       nullptr},
      {"an object under it switched off itself", [](Tree& t) { t["a"]->SetActive(false); },
       nullptr},
      {"a plain component starts a routine",
       [](Tree& t) {
         Component* quiet = t["a2"]->GetComponent<Quiet>();
         quiet->StartRoutine(Ticking(t.log, "a2"));
       },
       nullptr},
      {"a plain component switched off",
       [](Tree& t) { t["a1"]->GetComponent<Quiet>()->SetEnabled(false); }, nullptr},
      {"a button switched off",
       [](Tree& t) { t["b"]->GetComponent<platform::Button>()->SetEnabled(false); }, nullptr},
      {"a button starts a routine",
       [](Tree& t) { t["b"]->GetComponent<platform::Button>()->StartRoutine(Ticking(t.log, "b")); },
       nullptr},
      {"a button added that has not started",
       [](Tree& t) { t["b1"]->AddComponent<platform::Button>(); }, nullptr},
      {"a callback switches a later button off", none,
       [](Tree& t) { t["b"]->GetComponent<platform::Button>()->SetEnabled(false); }},
      {"a callback destroys a later button", none,
       [](Tree& t) { GameObject::DestroyImmediate(t["b"]->GetComponent<platform::Button>()); }},
      {"a callback adds a child under its own object", none,
       [](Tree& t) { t.AddTold(t.Add("new", t["a2"]), "new"); }},
      {"a callback moves its own object away", none,
       [](Tree& t) { t["a"]->transform()->SetParent(nullptr); }},
      {"a callback destroys a child of its own object", none,
       [](Tree& t) { GameObject::DestroyImmediate(t["a1"]); }},
      {"a callback adds a child to a later object", none,
       [](Tree& t) { t.AddTold(t.Add("new", t["c"]), "new"); }},
      {"a callback moves a later object away", none,
       [](Tree& t) { t["c"]->transform()->SetParent(nullptr); }},
      {"a callback moves a later object under an earlier one", none,
       [](Tree& t) { t["c"]->transform()->SetParent(t["a"]->transform()); }},
      {"a callback moves an object in", none,
       [](Tree& t) { t["stray"]->transform()->SetParent(t["b"]->transform()); }},
      {"a callback removes a component of its own object", none,
       [](Tree& t) { GameObject::DestroyImmediate(t["a"]->GetComponent<Quiet>()); }},
      {"a callback asks to destroy a later object", none,
       [](Tree& t) { GameObject::Destroy(t["b"]); }},
      {"a callback reorders the children", none,
       [](Tree& t) { t["c"]->transform()->SetSiblingIndex(0); }},
      {"a callback switches a later object off itself", none,
       [](Tree& t) { t["c"]->SetActive(false); }},
      {"a callback switches the object under it on", none,
       [](Tree& t) { t["off"]->SetActive(true); }},
      {"a callback switches the root back", none,
       [](Tree& t) { t["root"]->SetActive(!t["root"]->activeSelf()); }},
  };
  // Sealed or not: with two nodes "a", "b" and "off" each have a plan of their own.
  struct SealAt {
    uint32_t kept = platform::detail::g_sealPlansAt;
    ~SealAt() { platform::detail::g_sealPlansAt = kept; }
  } sealAt;
  for (const uint32_t seal : {sealAt.kept, 2u}) {
    platform::detail::g_sealPlansAt = seal;
    for (const Case& test : cases) {
      SCOPED_TRACE(std::string(test.name) + (seal == 2 ? ", sealed" : ""));
      // One tree switched until its plan is made and used, one never switched: the same since.
      Tree planned;
      planned.Build();
      headless.Step();
      const int64_t plansBefore = platform::detail::g_activationPlans;
      for (int i = 0; i < 2; ++i) {
        planned["root"]->SetActive(false);
        planned["root"]->SetActive(true);
      }
      EXPECT_EQ(platform::detail::g_activationPlans, plansBefore + (seal == 2 ? 4 : 1));
      planned.planned = true;
      Tree fresh;
      fresh.Build();
      // The trees' objects go before the logs they write to.
      struct Clear {
        ~Clear() { platform::World::Current()->DestroyEverything(); }
      } clear;
      headless.Step();
      EXPECT_EQ(planned.State(), fresh.State());
      for (Tree* tree : {&planned, &fresh}) {
        test.before(*tree);
        if (test.during) tree->hooked->hook = [tree, &test] { test.during(*tree); };
        tree->log.clear();
      }
      for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step == 1 ? "switched on" : "switched off");
        for (Tree* tree : {&planned, &fresh}) tree->objects.at("root")->SetActive(step == 1);
        headless.Step();
        EXPECT_EQ(planned.State(), fresh.State());
        EXPECT_EQ(planned.log, fresh.log);
      }
    }
  }
}

TEST_F(ActivationPlanTest, APlanMadeInsideADestructionKeepsNothingThatWent) {
  // What goes switches the root twice from its OnDisable, which makes the root's plan while it
  // is still in the tree; objects and components made after take the freed places.
  struct Case {
    const char* name;
    std::function<platform::Object*(Tree&)> dying;
  };
  const std::vector<Case> cases = {
      {"an object", [](Tree& t) { return t["a"]; }},
      {"a component", [](Tree& t) { return t.hooked; }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Tree tree;
    tree.Build();
    struct Clear {
      ~Clear() { platform::World::Current()->DestroyEverything(); }
    } clear;
    headless.Step();
    GameObject* root = tree["root"];
    tree.hooked->hook = [root] {
      for (int i = 0; i < 2; ++i) {
        root->SetActive(false);
        root->SetActive(true);
      }
    };
    GameObject::DestroyImmediate(test.dying(tree));
    std::vector<Handle<GameObject>> later;
    for (int i = 0; i < 8; ++i) {
      later.emplace_back(GameObject::Create("later"));
      tree.AddTold(later.back().Get(), "later");
    }
    tree.log.clear();
    root->SetActive(false);
    EXPECT_FALSE(tree["b"]->activeInHierarchy());
    for (const Handle<GameObject>& go : later) EXPECT_TRUE(go->activeInHierarchy());
    EXPECT_EQ(std::count(tree.log.begin(), tree.log.end(), "later.OnDisable"), 0);
    root->SetActive(true);
    EXPECT_TRUE(tree["b"]->activeInHierarchy());
  }
}

}  // namespace subtree_plan_test
