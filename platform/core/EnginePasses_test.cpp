// The engine's per-frame bookkeeping: kind lookups by type id, the start queue, the update
// lists, cached world matrices and the list of enabled widgets.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

using platform::Component;
using platform::GameObject;
using platform::Vector3;

namespace {

// The recording components append to this one list, so it shows the order of calls across objects.
// The tests clear it again after their preparation, to compare only the calls that follow.
std::vector<std::string> g_calls;

class Shape : public Component {
 public:
  virtual int sides() const { return 0; }
};

class Square : public Shape {
 public:
  int sides() const override { return 4; }
};

// Not a component: found through a second base, so the pointer moves.
class Tagged {
 public:
  virtual ~Tagged() = default;
  int tagValue = 42;
};

// Component is the first base, so the Tagged part lies at an offset behind it. ResolveKind gets
// there by a dynamic_cast across the bases and stores the distance, which later lookups add to the
// Component pointer; without it the pointer would name the wrong part.
class Badge : public Component, public Tagged {};

// Overrides nothing, so it adds no line to g_calls. The tests put it beside components that do, to
// see that the engine leaves out the right ones.
class Plain : public Component {};

// Update is protected here, so Component cannot name &T::Update for this type and InheritsUpdate
// answers false: the engine then counts it as having an Update. The same holds for a type derived
// from it.
class Counter : public Component {
 public:
  std::string label = "c";

 protected:
  void Start() override { g_calls.push_back(label + ".Start"); }
  void Update() override { g_calls.push_back(label + ".Update"); }
};

// Keeps its base's Update: still updated.
class CounterChild : public Counter {};

class LateOnly : public Component {
 protected:
  void LateUpdate() override { g_calls.push_back("late.LateUpdate"); }
};

class Switched : public Component {
 public:
  std::string label = "s";

 protected:
  void OnEnable() override { g_calls.push_back(label + ".OnEnable"); }
  void OnDisable() override { g_calls.push_back(label + ".OnDisable"); }
};

// Updates by recording its label, and runs its action once from its Update.
class Actor : public Component {
 public:
  std::string label;
  std::function<void()> action;
  // SetUpdateIdle and SetLateUpdateIdle are protected in Component; these two let a test call them
  // from outside.
  void Rest(bool idle) { SetUpdateIdle(idle); }
  void RestLate(bool idle) { SetLateUpdateIdle(idle); }

 protected:
  void Update() override {
    g_calls.push_back(label);
    if (!action) return;
    // The action is moved to a local and the member cleared before the call, because the action
    // may destroy this very actor: nothing after run() touches a member. It also means that an
    // action that throws or sets off another Update is not run twice.
    std::function<void()> run = std::move(action);
    action = nullptr;
    run();
  }
  // Updates record the bare label and the others a suffix after a dot. The tests split the calls
  // by that dot, so a label must not contain one.
  void LateUpdate() override { g_calls.push_back(label + ".Late"); }
  void OnApplicationPause(bool) override { g_calls.push_back(label + ".Pause"); }
};

// Keeps its base's OnEnable and OnDisable: still told.
class SwitchedChild : public Switched {};

class Triangle : public Shape {
 public:
  int sides() const override { return 3; }
};

// Found through the pointer its object keeps, not a walk of the object's components.
class Frame : public Component {
 public:
  static constexpr bool kKeptOnObject = true;
};

// Inherits kKeptOnObject and so is a kept kind too. An object can hold a Frame first and a
// WideFrame after it, where the pointer to the first one is no answer to a search for WideFrame.
class WideFrame : public Frame {};

class EnginePassesTest : public ::testing::Test {
 protected:
  void SetUp() override { g_calls.clear(); }
  platform::World& world() { return *platform::World::Current(); }
  // googletest builds a new fixture for each test, so each gets its own engine and world. The type
  // ids and the kind tables are static and live on from one test to the next.
  testing_support::HeadlessEngine headless;
};

TEST_F(EnginePassesTest, LookupsFindTheTypeAndItsBasesAndNothingElse) {
  GameObject* go = GameObject::Create("kinds");
  Square* square = go->AddComponent<Square>();
  Badge* badge = go->AddComponent<Badge>();
  go->AddComponent<Plain>();
  EXPECT_EQ(go->GetComponent<Square>(), square);
  EXPECT_EQ(go->GetComponent<Shape>(), square);
  EXPECT_EQ(go->GetComponent<Badge>(), badge);
  Tagged* tagged = go->GetComponent<Tagged>();
  ASSERT_EQ(tagged, static_cast<Tagged*>(badge)) << "the second base is found at its own address";
  EXPECT_EQ(tagged->tagValue, 42);
  EXPECT_EQ(go->GetComponent<Counter>(), nullptr);
  // A search for Component itself skips the kind table, as ComponentAs returns the pointer
  // unchanged, so the first one added is the answer.
  EXPECT_EQ(go->GetComponent<Component>(), square) << "every component is a Component";
  EXPECT_EQ(go->GetComponents<Component>().size(), 3u);
  EXPECT_EQ(go->GetComponents<Shape>().size(), 1u);
  // ComponentAs strips const before it picks the row, so Shape and const Shape share one table.
  EXPECT_EQ(go->GetComponent<const Shape>(), square);
  // 0 stands for no type and is never stored in a kind row, so a component added to an object must
  // have another id.
  EXPECT_NE(square->typeId(), 0);
  EXPECT_NE(square->typeId(), badge->typeId());
}

TEST_F(EnginePassesTest, ARepeatedLookupNeverCastsAgain) {
  GameObject* root = GameObject::Create("root");
  for (int i = 0; i < 3; ++i) {
    GameObject* child = GameObject::Create("child", root);
    child->AddComponent<Square>();
    child->AddComponent<Plain>();
  }
  // The first lookup of each pair works the answer out once.
  EXPECT_EQ(root->GetComponentsInChildren<Shape>().size(), 3u);
  // A miss is stored as well, as kNotKind. Square and Plain are each found to be no Counter here,
  // and the searches below read that from the table.
  EXPECT_EQ(root->GetComponentsInChildren<Counter>().size(), 0u);
  EXPECT_NE(root->GetComponentInChildren<Plain>(), nullptr);
  // Compared as a difference, because the count runs on through the whole process and tests run
  // earlier may have added to it.
  const int64_t before = platform::detail::KindResolutions();
  for (int frame = 0; frame < 5; ++frame) {
    headless.Step();
    EXPECT_EQ(root->GetComponentsInChildren<Shape>().size(), 3u);
    EXPECT_EQ(root->GetComponentsInChildren<Counter>().size(), 0u);
    EXPECT_EQ(root->GetComponentInChildren<Plain>()->gameObject()->name(), "child");
  }
  // A new object of a known type needs no cast either.
  GameObject::Create("late", root)->AddComponent<Square>();
  // The three children and the new one make four. The table is keyed by type id and not by object,
  // so the new Square uses the answer of the first three.
  EXPECT_EQ(root->GetComponentsInChildren<Shape>().size(), 4u);
  EXPECT_EQ(platform::detail::KindResolutions(), before);
}

TEST_F(EnginePassesTest, TheKeptListFormFindsWhatTheReturningFormFinds) {
  GameObject* root = GameObject::Create("root");
  Square* top = root->AddComponent<Square>();
  GameObject* hidden = GameObject::Create("hidden", root);
  Square* inHidden = hidden->AddComponent<Square>();
  hidden->SetActive(false);
  GameObject* shown = GameObject::Create("shown", root);
  shown->AddComponent<Plain>();
  Square* inShown = shown->AddComponent<Square>();
  // Four entries are more than either result, which hold two and three. The capacity is enough for
  // both, so an unchanged data() pointer shows that no new storage was taken.
  std::vector<Shape*> kept{nullptr, nullptr, nullptr, nullptr};  // old content is dropped
  Shape* const* storage = kept.data();
  struct Case {
    bool includeInactive;
    std::vector<Shape*> expected;
  };
  const Case cases[] = {{false, {top, inShown}}, {true, {top, inHidden, inShown}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.includeInactive);
    root->GetComponentsInChildren(kept, c.includeInactive);
    EXPECT_EQ(kept, c.expected);
    EXPECT_EQ(kept, root->GetComponentsInChildren<Shape>(c.includeInactive));
    EXPECT_EQ(kept.data(), storage) << "the list's own storage is reused";
  }
  GameObject::DestroyImmediate(shown);
  // With shown destroyed and hidden switched off only top is left, which also shows that inactive
  // objects are left out when the flag is not given.
  root->GetComponentsInChildren(kept);
  EXPECT_EQ(kept, (std::vector<Shape*>{top}));
}

// Switching a parent reaches every child that changes with it, depth first, and none that is
// switched off itself (nor what is under one); those follow when they are switched on again.
TEST_F(EnginePassesTest, SwitchingAParentPassesOverChildrenSwitchedOffThemselves) {
  auto add = [](const char* name, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<Switched>()->label = name;
    return go;
  };
  GameObject* panel = add("panel", nullptr);
  add("a", panel);
  GameObject* b = add("b", panel);
  add("b1", b);
  GameObject* c = add("c", panel);
  GameObject* c1 = add("c1", c);
  add("c2", c);
  b->SetActive(false);
  c1->SetActive(false);
  // Drops the OnEnable calls of the building and the OnDisable calls of b, b1 and c1, so the steps
  // start from a tree with b and c1 off.
  g_calls.clear();

  struct Case {
    const char* step;
    GameObject* object;
    bool active;
    std::vector<std::string> calls;
  };
  // The steps share one tree and build on each other, so their order matters. When the panel goes
  // off the second time, c is already off itself, so neither c nor c2 is told again. Switching c
  // on under the hidden panel changes only its own flag; its calls come when the panel is shown.
  const Case cases[] = {
      {"the panel off", panel, false,
       {"panel.OnDisable", "a.OnDisable", "c.OnDisable", "c2.OnDisable"}},
      {"the panel on", panel, true, {"panel.OnEnable", "a.OnEnable", "c.OnEnable", "c2.OnEnable"}},
      {"a child off under a shown panel", c, false, {"c.OnDisable", "c2.OnDisable"}},
      {"a switched-off child on", b, true, {"b.OnEnable", "b1.OnEnable"}},
      {"the panel off again", panel, false, {"panel.OnDisable", "a.OnDisable", "b.OnDisable",
                                              "b1.OnDisable"}},
      {"a child on under a hidden panel", c, true, {}},
      {"the panel on again", panel, true,
       {"panel.OnEnable", "a.OnEnable", "b.OnEnable", "b1.OnEnable", "c.OnEnable", "c2.OnEnable"}},
  };
  for (const Case& step : cases) {
    SCOPED_TRACE(step.step);
    g_calls.clear();
    step.object->SetActive(step.active);
    EXPECT_EQ(g_calls, step.calls);
  }
  // c1 was never switched on itself, so it stays inactive though everything above it is on, while
  // c2 beside it came back with its parent.
  EXPECT_FALSE(c1->activeInHierarchy());
  EXPECT_TRUE(GameObject::Find("c2")->activeInHierarchy());
}

TEST_F(EnginePassesTest, AnObjectEnabledMidFrameStartsOnceInTheOrderItWasAdded) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  a->SetActive(false);
  // Added to an object that is already off, so it stays out of the start queue until the object is
  // switched on.
  auto* first = a->AddComponent<Counter>();
  first->label = "first";
  auto* second = b->AddComponent<Counter>();
  second->label = "second";
  headless.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"second.Start", "second.Update"}));
  EXPECT_EQ(world().startQueueSize(), 0u) << "an inactive component waits outside the queue";
  g_calls.clear();
  // Enabled during a frame (here between frames, after the pass): it starts on the next pass,
  // once, however often it is switched meanwhile.
  a->SetActive(true);
  a->SetActive(false);
  a->SetActive(true);
  // Switched on twice but queued once: going off takes the component out of the queue, and a
  // second entry would run Start again.
  EXPECT_EQ(world().startQueueSize(), 1u);
  headless.Step();
  headless.Step();
  // Updates go in the order of starting.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"first.Start", "second.Update", "first.Update",
                                               "second.Update", "first.Update"}));
  EXPECT_EQ(world().startQueueSize(), 0u);
}

TEST_F(EnginePassesTest, StartsFollowTheOrderOfAddingNotOfEnabling) {
  std::vector<GameObject*> objects;
  for (const char* name : {"x", "y", "z"}) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    go->AddComponent<Counter>()->label = name;
    objects.push_back(go);
  }
  headless.Step();
  // Switched on as z, x, y, while they were added as x, y, z. A queue that kept the order of
  // arrival would start z first.
  objects[2]->SetActive(true);
  objects[0]->SetActive(true);
  objects[1]->SetActive(true);
  g_calls.clear();
  headless.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"x.Start", "y.Start", "z.Start", "x.Update",
                                               "y.Update", "z.Update"}));
}

// Turns others on from its Start.
struct Opener : Component {
  std::vector<GameObject*> opens;
  void Start() override {
    g_calls.push_back("opener.Start");
    for (GameObject* go : opens) go->SetActive(true);
  }
};

TEST_F(EnginePassesTest, AStartThatEnablesAnotherStartsItThisPassOnlyWhenItComesLater) {
  auto inactive = [](const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go;
  };
  GameObject* early = inactive("early");
  early->AddComponent<Counter>()->label = "early";
  GameObject* opener = inactive("opener");
  auto* o = opener->AddComponent<Opener>();
  GameObject* later = inactive("later");
  later->AddComponent<Counter>()->label = "later";
  // Both are switched on from inside the start pass. The walk goes in the order of adding: early,
  // opener, later. The place of later is still ahead and it starts in this pass; the place of
  // early has been passed, so it waits.
  o->opens = {later, early};
  headless.Step();
  opener->SetActive(true);
  headless.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"opener.Start", "later.Start", "later.Update"}))
      << "the one added after the opener starts in the same pass";
  g_calls.clear();
  headless.Step();
  // Early starts one frame after later and so updates behind it, though it was added first.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"early.Start", "later.Update", "early.Update"}))
      << "the one added before it waits for the next";
}

// Records its Start and runs its action once from it.
struct Starter : Component {
  // Starter has no Update, so g_calls holds nothing but starts while these are the only
  // components.
  std::string label;
  std::function<void()> action;
  void Start() override {
    g_calls.push_back(label);
    if (!action) return;
    std::function<void()> run = std::move(action);
    action = nullptr;
    run();
  }
};

TEST_F(EnginePassesTest, StartsKeepTheirOrderWhenAStartChangesTheQueue) {
  // Eight components wait on switched-off objects, added from a to h; all but those a case
  // keeps off are switched on between two frames, and the Start of c changes the queue. Each
  // case gives the starts of the next frame and of the one after it.
  using Calls = std::vector<std::string>;
  struct Case {
    const char* change;
    std::vector<std::string> keptOff;
    std::function<void(const std::map<std::string, Starter*>&)> action;
    Calls firstFrame;
    Calls secondFrame;
  };
  // This switches off the component, while the lambda below switches on the object: the ones a
  // case keeps off wait on inactive objects with their own flag still set.
  auto off = [](const std::map<std::string, Starter*>& s, const char* label) {
    s.at(label)->SetEnabled(false);
  };
  auto on = [](const std::map<std::string, Starter*>& s, const char* label) {
    s.at(label)->gameObject()->SetActive(true);
  };
  // The start pass walks a to h, and the change happens at c: a and b are behind the walk, d to h
  // ahead of it. One switched off ahead must drop out without its neighbours being skipped or
  // started twice. One switched on ahead still starts in this frame, and one switched on behind
  // starts in the next.
  const std::vector<Case> cases = {
      {"nothing", {}, nullptr, {"a", "b", "c", "d", "e", "f", "g", "h"}, {}},
      {"one just behind it switched off", {}, [&](const auto& s) { off(s, "d"); },
       {"a", "b", "c", "e", "f", "g", "h"}, {}},
      {"one near the end switched off", {}, [&](const auto& s) { off(s, "g"); },
       {"a", "b", "c", "d", "e", "f", "h"}, {}},
      {"the last one switched off", {}, [&](const auto& s) { off(s, "h"); },
       {"a", "b", "c", "d", "e", "f", "g"}, {}},
      {"one further on destroyed at once", {},
       [&](const auto& s) { GameObject::DestroyImmediate(s.at("f")->gameObject()); },
       {"a", "b", "c", "d", "e", "g", "h"}, {}},
      {"one added before it switched on", {"b"}, [&](const auto& s) { on(s, "b"); },
       {"a", "c", "d", "e", "f", "g", "h"}, {"b"}},
      {"two added before it switched on", {"a", "b"},
       [&](const auto& s) {
         // Switched on as b, a, yet the next frame must start a first: those that wait for another
         // pass are put in the order of adding too.
         on(s, "b");
         on(s, "a");
       },
       {"c", "d", "e", "f", "g", "h"}, {"a", "b"}},
      {"one before it on, one behind it off", {"a"},
       [&](const auto& s) {
         on(s, "a");
         off(s, "e");
       },
       {"b", "c", "d", "f", "g", "h"}, {"a"}},
      {"two before it on, one behind it off", {"a", "b"},
       [&](const auto& s) {
         // Both kinds of change in one Start: a and b come in behind the walk while e leaves ahead
         // of it. The rest, d, f, g and h, must still start once each in this frame.
         on(s, "b");
         on(s, "a");
         off(s, "e");
       },
       {"c", "d", "f", "g", "h"}, {"a", "b"}},
      {"one switched on that was kept off behind it", {"e"}, [&](const auto& s) { on(s, "e"); },
       {"a", "b", "c", "d", "e", "f", "g", "h"}, {}},
      {"a new one added, and one before it switched on", {"b"},
       [&](const auto& s) {
         on(s, "b");
         // n comes on an active object but is new in this frame, so it waits for the next one even
         // though it stands behind c in the order. There it follows b, which was added earlier.
         Starter* added = GameObject::Create("n")->AddComponent<Starter>();
         added->label = "n";
       },
       {"a", "c", "d", "e", "f", "g", "h"}, {"b", "n"}},
      {"one before it on, then off again", {"a"},
       [&](const auto& s) {
         // a is queued for the next pass and taken out again before that pass begins, so it starts
         // in neither frame.
         on(s, "a");
         off(s, "a");
       },
       {"b", "c", "d", "e", "f", "g", "h"}, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.change);
    std::map<std::string, Starter*> starters;
    // Handles: a case may destroy one of them.
    std::vector<platform::Handle<GameObject>> objects;
    for (const char* label : {"a", "b", "c", "d", "e", "f", "g", "h"}) {
      GameObject* go = GameObject::Create(label);
      go->SetActive(false);
      Starter* starter = go->AddComponent<Starter>();
      starter->label = label;
      starters[label] = starter;
      objects.push_back(go);
    }
    // Captures the map and the case by reference. The action runs in the step below, within the
    // same turn of the loop, while both are still alive.
    starters["c"]->action = [&starters, &test] {
      // The first case has no action, and calling an empty std::function would throw.
      if (test.action) test.action(starters);
    };
    // Starts nothing, as all eight objects are still off.
    headless.Step();
    for (const auto& handle : objects) {
      // No action has run yet, so each handle still finds its object and the pointer can be used
      // without a check. At the end of the loop one may be gone, and there it is checked.
      GameObject* go = handle.Get();
      if (std::find(test.keptOff.begin(), test.keptOff.end(), go->name()) == test.keptOff.end()) {
        go->SetActive(true);
      }
    }
    g_calls.clear();
    headless.Step();
    EXPECT_EQ(g_calls, test.firstFrame);
    g_calls.clear();
    headless.Step();
    EXPECT_EQ(g_calls, test.secondFrame);
    EXPECT_EQ(world().startQueueSize(), 0u);
    // The next case creates objects of the same names and expects an empty start queue, so what is
    // left of this one goes now.
    for (const auto& handle : objects) {
      if (GameObject* go = handle.Get()) GameObject::DestroyImmediate(go);
    }
    // Only one of the cases creates n, which is not in the list of handles and has to be looked up
    // by name.
    if (GameObject* added = GameObject::Find("n")) GameObject::DestroyImmediate(added);
    headless.Step();
  }
}

TEST_F(EnginePassesTest, OnlyComponentsWithAnUpdateAreUpdatedAndInheritedOnesCount) {
  GameObject* go = GameObject::Create("u");
  go->AddComponent<Plain>();
  go->AddComponent<CounterChild>()->label = "child";
  go->AddComponent<LateOnly>();
  headless.Step();
  headless.Step();
  // Start comes once, in the first frame, and then each frame gives one Update and one LateUpdate.
  // Plain leaves no trace. CounterChild declares no Update of its own, and would be missing here
  // if only a type's own overrides were counted.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"child.Start", "child.Update", "late.LateUpdate",
                                               "child.Update", "late.LateUpdate"}));
}

TEST_F(EnginePassesTest, OnlyComponentsWithAnEnableHandlerAreToldAndInheritedOnesCount) {
  GameObject* go = GameObject::Create("e");
  // Switched off before the components are added, so no OnEnable comes before the first switching
  // on.
  go->SetActive(false);
  go->AddComponent<Plain>();
  go->AddComponent<SwitchedChild>()->label = "child";
  go->AddComponent<Switched>()->label = "own";
  go->SetActive(true);
  go->SetActive(false);
  go->SetActive(true);
  // The components of one object are told in the order of adding, on the way off as well as on the
  // way on; switching off does not go in reverse.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"child.OnEnable", "own.OnEnable", "child.OnDisable",
                                               "own.OnDisable", "child.OnEnable", "own.OnEnable"}));
}

TEST_F(EnginePassesTest, AnUpdateChangingOthersMidPassIsSeenAsTheWalkReachesThem) {
  using Calls = std::vector<std::string>;
  struct Actors {
    Actor* first;
    Actor* a;
    Actor* b;
    Actor* c;
  };
  struct Case {
    const char* name;
    std::function<void(Actors&)> before;  // between the frames, before the one under test
    std::function<void(Actors&)> action;  // run by a's Update in that frame
    Calls frame;                          // the Updates of that frame
    Calls next;                           // and of the one after
  };
  const Calls all = {"first", "a", "b", "c"};
  // The walk goes first, a, b, c, and the action runs at a. Switching b or c therefore shows in
  // the same frame, as the walk has yet to reach them. Switching first shows in the next frame,
  // since its place has been passed.
  const std::vector<Case> cases = {
      {"turns a later one off", {}, [](Actors& x) { x.c->SetEnabled(false); },
       {"first", "a", "b"}, {"first", "a", "b"}},
      {"turns a later one on", [](Actors& x) { x.c->SetEnabled(false); },
       [](Actors& x) { x.c->SetEnabled(true); }, all, all},
      {"turns a passed one on", [](Actors& x) { x.first->SetEnabled(false); },
       [](Actors& x) { x.first->SetEnabled(true); }, {"a", "b", "c"}, all},
      {"turns a later one off and on again", {},
       [](Actors& x) {
         // The two changes cancel out before the walk gets to c, which must keep its place and be
         // called once, not twice and not a frame later.
         x.c->SetEnabled(false);
         x.c->SetEnabled(true);
       },
       all, all},
      {"destroys a later one at once", {},
       [](Actors& x) { GameObject::DestroyImmediate(x.c->gameObject()); }, {"first", "a", "b"},
       {"first", "a", "b"}},
      {"destroys itself at once", {}, [](Actors& x) { GameObject::DestroyImmediate(x.a); },
       {"first", "a", "b", "c"}, {"first", "b", "c"}},
      {"adds one, which waits for the next frame", {},
       [](Actors&) {
         // The new actor would stand at the end, ahead of the walk, but one added during a frame
         // does not start in it, so it gets no Update before the next.
         GameObject::Create("d")->AddComponent<Actor>()->label = "d";
       },
       all, {"first", "a", "b", "c", "d"}},
      {"throws", {}, [](Actors&) { throw std::runtime_error("boom"); }, all, all},
      {"turns itself off", {}, [](Actors& x) { x.a->SetEnabled(false); }, all,
       {"first", "b", "c"}},
      {"switches a later one's object off", {},
       [](Actors& x) { x.c->gameObject()->SetActive(false); }, {"first", "a", "b"},
       {"first", "a", "b"}},
      {"switches a passed one's object on",
       [](Actors& x) { x.first->gameObject()->SetActive(false); },
       [](Actors& x) { x.first->gameObject()->SetActive(true); }, {"a", "b", "c"}, all},
      {"moves a later one under a switched-off object", {},
       [](Actors& x) {
         GameObject* shelf = GameObject::Create("shelf");
         shelf->SetActive(false);
         // c keeps its own flags; it falls out of the walk because its new parent is inactive. A
         // move has to be treated like a switching off.
         x.c->transform()->SetParent(shelf->transform());
       },
       {"first", "a", "b"}, {"first", "a", "b"}},
      {"moves a switched-off one under an active object",
       [](Actors& x) {
         GameObject* shelf = GameObject::Create("shelf");
         shelf->SetActive(false);
         x.c->transform()->SetParent(shelf->transform());
       },
       [](Actors& x) { x.c->transform()->SetParent(x.b->transform()); }, all, all},
      {"destroys a passed one at once", {},
       [](Actors& x) { GameObject::DestroyImmediate(x.first->gameObject()); }, all,
       {"a", "b", "c"}},
      {"asks for a later one's end, which waits for the end of the frame", {},
       [](Actors& x) { GameObject::Destroy(x.c->gameObject()); }, all, {"first", "a", "b"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // One capture for each case, so the check for the logged exception below sees the lines of
    // this case alone.
    testing_support::LogCapture logs;
    // The cases share the engine of one test, so the actors of the case before must go first or
    // they would update along with the new ones.
    platform::World::Current()->DestroyEverything();
    Actors x{};
    Actor** slots[] = {&x.first, &x.a, &x.b, &x.c};
    const char* labels[] = {"first", "a", "b", "c"};
    for (int i = 0; i < 4; ++i) {
      *slots[i] = GameObject::Create(labels[i])->AddComponent<Actor>();
      (*slots[i])->label = labels[i];
    }
    // Lets the four start and update before the change, so the frame under test has them all in
    // their places.
    headless.Step(2);
    if (test.before) test.before(x);
    x.a->action = [&] { test.action(x); };
    // A change made between the frames may leave calls of its own, and the earlier frames have
    // recorded theirs; only those of the next step count.
    g_calls.clear();
    headless.Step();
    Calls updates;
    for (const std::string& call : g_calls) {
      // Only the updates are compared for this frame. Its late pass begins after the change, so it
      // may call other components than the update pass did.
      if (call.find(".Late") == std::string::npos) updates.push_back(call);
    }
    EXPECT_EQ(updates, test.frame);
    g_calls.clear();
    headless.Step();
    updates.clear();
    Calls lates;
    for (const std::string& call : g_calls) {
      if (call.find(".Late") == std::string::npos) {
        updates.push_back(call);
      } else {
        // Cuts the five characters of ".Late": "first.Late" has ten and gives "first".
        lates.push_back(call.substr(0, call.size() - 5));
      }
    }
    EXPECT_EQ(updates, test.next);
    EXPECT_EQ(lates, test.next) << "the late pass follows the same components";
    // The exception is caught and logged, and the walk goes on: b and c are still expected in that
    // frame. The other cases must not log this line, which the comparison of the two truth values
    // checks in one go.
    EXPECT_EQ(logs.Contains("Update of 'a' threw: boom"), std::string(test.name) == "throws");
  }
}

// Idle components keep their places: over three words of the pass lists, each step changes
// which rest between two frames, and the frame after it calls the others in their order.
TEST_F(EnginePassesTest, IdleComponentsAreSteppedOverInTheirPlacesUntilWoken) {
  std::vector<Actor*> actors;
  // Marks the actors whose objects have been destroyed. Their pointers stay in the first list to
  // keep the numbering, and must not be followed any more.
  std::vector<bool> alive;
  // 150 actors fill two words of 64 places and 22 places of a third. The borders 63 to 64 and 127
  // to 128 lie inside the list, and 149 is the end of a word that is only partly filled.
  for (int i = 0; i < 150; ++i) {
    actors.push_back(GameObject::Create(std::to_string(i))->AddComponent<Actor>());
    actors.back()->label = std::to_string(i);
    alive.push_back(true);
  }
  // Rests before its first frame: never updated until woken.
  actors[7]->Rest(true);
  headless.Step(2);
  struct Case {
    const char* step;
    std::function<void()> change;
    // The full lists after the step and not just what it changed, as the steps build on each
    // other: 7 rests from before the first frame and stays in the list until a step destroys it.
    std::vector<int> idle, idleLate;  // of those alive, afterwards
  };
  const std::vector<Case> cases = {
      {"one rests before it starts", [] {}, {7}, {}},
      {"the first and last of each word rest",
       [&] {
         // The edges of the words, where stepping to the next component that is awake could miss
         // one or run over the end.
         for (int i : {0, 63, 64, 127, 128, 149}) actors[static_cast<size_t>(i)]->Rest(true);
       },
       {0, 7, 63, 64, 127, 128, 149}, {}},
      {"one woken, another resting late only",
       [&] {
         actors[63]->Rest(false);
         actors[5]->RestLate(true);
       },
       {0, 7, 64, 127, 128, 149}, {5}},
      {"an idle one switched off and on stays idle",
       [&] {
         // One is switched by its own flag and the other by its object. Neither touches the idle
         // mark, so both must come back resting.
         actors[64]->SetEnabled(false);
         actors[64]->SetEnabled(true);
         actors[127]->gameObject()->SetActive(false);
         actors[127]->gameObject()->SetActive(true);
       },
       {0, 7, 64, 127, 128, 149}, {5}},
      {"one switched off rests, and wakes switched off",
       [&] {
         // 90 is put to rest and woken while it is switched off, and must update again once it is
         // on: the mark has to change even while the component takes part in no pass. 91 goes off
         // and on without resting, and 128 is woken in between, so the idle list loses 128 alone.
         actors[90]->SetEnabled(false);
         actors[90]->Rest(true);
         actors[91]->SetEnabled(false);
         actors[128]->Rest(false);
         actors[91]->SetEnabled(true);
         actors[90]->Rest(false);
         actors[90]->SetEnabled(true);
       },
       {0, 7, 64, 127, 149}, {5}},
      {"the ones before move up as others end",
       [&] {
         // Ends the twenty odd ones from 1 to 39, among them 5 and 7, which empties the late list
         // and takes 7 from the other. The marks of 64, 127 and 149 must stay with their
         // components when these move to earlier places.
         for (int i = 1; i < 40; i += 2) {
           GameObject::Destroy(actors[static_cast<size_t>(i)]->gameObject());
           alive[static_cast<size_t>(i)] = false;
         }
       },
       {0, 64, 127, 149}, {}},
      {"all woken",
       [&] {
         for (size_t i = 0; i < actors.size(); ++i) {
           if (alive[i]) actors[i]->Rest(false);
         }
       },
       {}, {}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.step);
    test.change();
    headless.Step();  // destructions end
    g_calls.clear();
    headless.Step();
    std::vector<std::string> updates, lates, wanted, wantedLate;
    for (const std::string& call : g_calls) {
      // A label without a dot gives npos, and substr with that length takes the whole string, so
      // the next line serves both kinds of call.
      const size_t dot = call.find('.');
      (dot == std::string::npos ? updates : lates).push_back(call.substr(0, dot));
    }
    for (size_t i = 0; i < actors.size(); ++i) {
      if (!alive[i]) continue;
      const auto has = [i](const std::vector<int>& list) {
        return std::find(list.begin(), list.end(), static_cast<int>(i)) != list.end();
      };
      // Filled by rising index, which is also the order in which the actors started, so the
      // comparison below checks the order as well as the set.
      if (!has(test.idle)) wanted.push_back(std::to_string(i));
      if (!has(test.idleLate)) wantedLate.push_back(std::to_string(i));
      EXPECT_EQ(actors[i]->updateIdle(), has(test.idle)) << i;
    }
    EXPECT_EQ(updates, wanted);
    EXPECT_EQ(lates, wantedLate);
  }
}

// Resting and waking from an Update is seen as the walk reaches the one changed.
TEST_F(EnginePassesTest, AnUpdateRestingOrWakingOthersIsSeenAsTheWalkReachesThem) {
  using Calls = std::vector<std::string>;
  struct Case {
    const char* name;
    std::vector<int> before;               // idle before the frame under test
    std::function<void(std::vector<Actor*>&)> action;  // run by the second one's Update
    Calls frame, next;
  };
  // The walk goes 0, 1, 2, 3 and the action runs at 1. Resting or waking 3 counts at once, waking
  // 0 counts from the next frame, and 1 resting itself does not undo the call it is in.
  const std::vector<Case> cases = {
      {"rests a later one", {}, [](std::vector<Actor*>& x) { x[3]->Rest(true); }, {"0", "1", "2"},
       {"0", "1", "2"}},
      {"wakes a later one", {3}, [](std::vector<Actor*>& x) { x[3]->Rest(false); },
       {"0", "1", "2", "3"}, {"0", "1", "2", "3"}},
      {"wakes a passed one", {0}, [](std::vector<Actor*>& x) { x[0]->Rest(false); },
       {"1", "2", "3"}, {"0", "1", "2", "3"}},
      {"rests itself", {}, [](std::vector<Actor*>& x) { x[1]->Rest(true); }, {"0", "1", "2", "3"},
       {"0", "2", "3"}},
      {"rests and wakes a later one", {}, [](std::vector<Actor*>& x) {
         // The mark is set and cleared again before the walk gets to 2, which must not lose its
         // call in this frame.
         x[2]->Rest(true);
         x[2]->Rest(false);
       },
       {"0", "1", "2", "3"}, {"0", "1", "2", "3"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    world().DestroyEverything();
    std::vector<Actor*> x;
    for (int i = 0; i < 4; ++i) {
      x.push_back(GameObject::Create(std::to_string(i))->AddComponent<Actor>());
      x.back()->label = std::to_string(i);
    }
    headless.Step(2);
    // Set between two frames, after all four have started, so they rest in places they already
    // hold.
    for (int i : test.before) x[static_cast<size_t>(i)]->Rest(true);
    x[1]->action = [&] { test.action(x); };
    // The same check serves both frames. The action clears itself when it runs, so the second
    // frame shows only what the first one left behind.
    for (const Calls* wanted : {&test.frame, &test.next}) {
      g_calls.clear();
      headless.Step();
      Calls updates;
      for (const std::string& call : g_calls) {
        if (call.find('.') == std::string::npos) updates.push_back(call);
      }
      EXPECT_EQ(updates, *wanted);
    }
  }
}

TEST_F(EnginePassesTest, PassesAndBroadcastsKeepTheirOrderWhileComponentsComeAndGo) {
  // Started in the order of their labels; each step changes the set between two frames, and
  // the frame after it updates the rest in the order they started, as does a pause their
  // order of adding. Most of the list dying at once, and new components taking the places of
  // dead ones, are among the steps.
  std::map<std::string, Actor*> actors;
  auto add = [&](const std::string& label) {
    Actor* actor = GameObject::Create(label)->AddComponent<Actor>();
    actor->label = label;
    actors[label] = actor;
  };
  // Drops only the map entry; the step itself destroys the object. It must come after the last use
  // of the label, as actors[label] on an erased one would insert a null pointer.
  auto gone = [&](const std::string& label) { actors.erase(label); };
  for (const char* label : {"0", "1", "2", "3", "4", "5", "6", "7"}) add(label);
  headless.Step(2);
  using Calls = std::vector<std::string>;
  struct Case {
    const char* step;
    std::function<void()> change;
    Calls updates;
    Calls pauses;
  };
  // The two lists differ in one step, where 4 is switched off: it gets no Update, but a pause goes
  // to every awoken component, whether enabled or not.
  const std::vector<Case> cases = {
      {"most of them end",
       [&] {
         // Five of the eight end in one frame, and 0, 4 and 7 must close up without changing their
         // order.
         for (const char* label : {"1", "2", "3", "5", "6"}) {
           GameObject::Destroy(actors[label]->gameObject());
           gone(label);
         }
       },
       {"0", "4", "7"}, {"0", "4", "7"}},
      {"new ones take their places",
       [&] {
         add("8");
         add("9");
       },
       {"0", "4", "7", "8", "9"}, {"0", "4", "7", "8", "9"}},
      {"one switched off", [&] { actors["4"]->SetEnabled(false); }, {"0", "7", "8", "9"},
       {"0", "4", "7", "8", "9"}},
      {"a new one, then the switched-off one on again",
       [&] {
         // 4 is switched on after 10 was added and still returns to its old place behind 0:
         // switching off does not give up the place in the order.
         add("10");
         actors["4"]->SetEnabled(true);
       },
       {"0", "4", "7", "8", "9", "10"}, {"0", "4", "7", "8", "9", "10"}},
      {"the first and one of the new ones end at once",
       [&] {
         GameObject::DestroyImmediate(actors["0"]->gameObject());
         // Here only the component ends and its object lives on, while the line before takes a
         // whole object with it.
         GameObject::DestroyImmediate(actors["8"]);
         gone("0");
         gone("8");
       },
       {"4", "7", "9", "10"}, {"4", "7", "9", "10"}},
      {"the newest ends and another comes",
       [&] {
         // This end is asked between frames and comes at the end of the next one, so 10 is still
         // there when 11 is added and both exist during the step below.
         GameObject::Destroy(actors["10"]->gameObject());
         gone("10");
         add("11");
       },
       {"4", "7", "9", "11"}, {"4", "7", "9", "11"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.step);
    test.change();
    headless.Step();  // destructions end and new ones wait to start
    g_calls.clear();
    headless.Step();
    Calls updates;
    for (const std::string& call : g_calls) {
      if (call.find('.') == std::string::npos) updates.push_back(call);
    }
    EXPECT_EQ(updates, test.updates);
    g_calls.clear();
    // Called on the world and not through Engine::SetApplicationPaused, which ignores a value it
    // already has: after the first step a second pause in a row would reach no one.
    world().BroadcastPause(true);
    Calls pauses;
    for (const std::string& call : g_calls) pauses.push_back(call.substr(0, call.find('.')));
    EXPECT_EQ(pauses, test.pauses);
  }
}

// Runs a hook from its OnDisable, once.
class DisableHook : public Switched {
 public:
  std::function<void()> hook;

 protected:
  void OnDisable() override {
    // Records first, so the line of this component stands before those of whatever the hook sets
    // off.
    Switched::OnDisable();
    if (!hook) return;
    // Taken out before the call, so an OnDisable that comes again while the hook runs does not
    // start it a second time.
    std::function<void()> run = std::move(hook);
    hook = nullptr;
    run();
  }
};

TEST_F(EnginePassesTest, ChildrenMovedOrAddedWhileAPanelSwitchesOffAreWalkedAsTheyStoodBefore) {
  struct Case {
    const char* name;
    std::function<void(GameObject* panel, GameObject* later)> hook;  // run by the first child
    std::vector<std::string> calls;
    bool laterActive;  // afterwards
  };
  // The hook runs when a, the first child, is told; b and c have not been reached yet. In the last
  // case the panel comes on again at that point: b and c were never told off, so they must not be
  // told on either, and the rest of the walk is dropped.
  const std::vector<Case> cases = {
      {"a later child moved away is not walked",
       [](GameObject*, GameObject* later) { later->transform()->SetParent(nullptr); },
       {"panel.OnDisable", "a.OnDisable", "b.OnDisable"}, true},
      {"a later child moved under the first is switched off by the move, once",
       [](GameObject* panel, GameObject* later) {
         // Child 0 is a, which is already inactive, so the move itself switches c off. Its line
         // therefore comes before that of b, and the walk must not tell it again when its old turn
         // comes.
         later->transform()->SetParent(panel->transform()->GetChild(0));
       },
       {"panel.OnDisable", "a.OnDisable", "c.OnDisable", "b.OnDisable"}, false},
      {"a child added under the panel starts switched off and is told nothing",
       [](GameObject* panel, GameObject*) {
         // The panel counts as off while its children are being told, so d is never enabled. The
         // label is set after the component is added: an OnEnable on adding would show up in the
         // list as the default "s.OnEnable".
         GameObject::Create("d", panel)->AddComponent<Switched>()->label = "d";
       },
       {"panel.OnDisable", "a.OnDisable", "b.OnDisable", "c.OnDisable"}, false},
      {"the panel switched on again by the callback stops the walk",
       [](GameObject* panel, GameObject*) { panel->SetActive(true); },
       {"panel.OnDisable", "a.OnDisable", "panel.OnEnable", "a.OnEnable"}, true},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    world().DestroyEverything();
    GameObject* panel = GameObject::Create("panel");
    panel->AddComponent<Switched>()->label = "panel";
    GameObject* a = GameObject::Create("a", panel);
    auto* hooked = a->AddComponent<DisableHook>();
    hooked->label = "a";
    GameObject::Create("b", panel)->AddComponent<Switched>()->label = "b";
    GameObject* c = GameObject::Create("c", panel);
    c->AddComponent<Switched>()->label = "c";
    // Set last, once the panel and all three children exist, as the hook uses the panel and c.
    hooked->hook = [&] { test.hook(panel, c); };
    g_calls.clear();
    panel->SetActive(false);
    EXPECT_EQ(g_calls, test.calls);
    EXPECT_EQ(c->activeInHierarchy(), test.laterActive);
    if (platform::Transform* d = panel->transform()->Find("d")) {
      EXPECT_FALSE(d->gameObject()->activeInHierarchy());
    }
  }
}

TEST_F(EnginePassesTest, CachedWorldPlacementFollowsEveryChangeAbove) {
  GameObject* top = GameObject::Create("top");
  GameObject* mid = GameObject::Create("mid", top);
  GameObject* leaf = GameObject::Create("leaf", mid);
  GameObject* other = GameObject::Create("other");
  other->transform()->SetLocalPosition({100, 0, 0});
  leaf->transform()->SetLocalPosition({1, 0, 0});
  EXPECT_EQ(leaf->transform()->position(), (Vector3{1, 0, 0}));
  struct Case {
    const char* what;
    std::function<void()> change;
    Vector3 leafAt;
  };
  const std::vector<Case> cases = {
      {"the top moves",
       [&] {
         // Nothing is turned or scaled yet, so the places add up: 10 + 0 + 1 = 11.
         top->transform()->SetLocalPosition({10, 0, 0});
       },
       {11, 0, 0}},
      {"the middle is scaled",
       [&] {
         // The scale of the middle doubles the leaf's local 1: 10 + 2 * 1 = 12.
         mid->transform()->SetLocalScale({2, 2, 1});
       },
       {12, 0, 0}},
      {"the top turns",
       [&] {
         // The leaf is 2 away from the top along x; a quarter turn about z points that along y,
         // which gives (10, 0 + 2).
         top->transform()->SetLocalEulerAngles({0, 0, 90});
       },
       {10, 2, 0}},
      // Its local place becomes (0, 10) under the turned top.
      {"the middle is placed in the world",
       [&] {
         // The leaf keeps its distance of 2, still turned along y by the top, so it stands at (0,
         // 2) once the middle is at the origin.
         mid->transform()->SetPosition({0, 0, 0});
       },
       {0, 2, 0}},
      {"the middle moves to another parent",
       [&] { mid->transform()->SetParent(other->transform(), false); },
       {102, 10, 0}},
      {"the leaf itself moves",
       [&] {
         // The move before this kept the middle's local (0, 10) and its scale, but left the turn
         // behind: the middle stands at (100, 10) and the leaf stood at (102, 10). With a local
         // (0, 1), doubled, it comes to (100, 12).
         leaf->transform()->SetLocalPosition({0, 1, 0});
       },
       {100, 12, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Read first, so the cached value is the one that must follow.
    (void)leaf->transform()->position();
    c.change();
    const Vector3 at = leaf->transform()->position();
    // Compared with a tolerance, since the quarter turn goes through floating-point sines and
    // cosines that need not come out as exact zeros and ones.
    EXPECT_NEAR(at.x, c.leafAt.x, 1e-4);
    EXPECT_NEAR(at.y, c.leafAt.y, 1e-4);
    EXPECT_NEAR(at.z, c.leafAt.z, 1e-4);
  }
}

TEST_F(EnginePassesTest, TheWidgetListFollowsEnablingDisablingAndDestroying) {
  GameObject* go = GameObject::Create("button");
  auto* button = go->AddComponent<platform::Button>();
  auto listed = [&] {
    const auto& list = world().enabledSelectables();
    return std::find(list.begin(), list.end(), button) != list.end();
  };
  EXPECT_TRUE(listed());
  button->SetEnabled(false);
  EXPECT_FALSE(listed());
  button->SetEnabled(true);
  // The button's own flag is on again here, so only the inactive object keeps it out of the list:
  // both conditions must hold for a widget to be listed.
  go->SetActive(false);
  EXPECT_FALSE(listed());
  go->SetActive(true);
  EXPECT_TRUE(listed());
  GameObject* second = GameObject::Create("second");
  second->AddComponent<platform::Button>();
  EXPECT_EQ(world().enabledSelectables().size(), 2u);
  GameObject::Destroy(go);
  headless.Step();
  EXPECT_EQ(world().enabledSelectables().size(), 1u);
  // The list has no gap after a removal: the button that is left is found at index 0.
  EXPECT_EQ(world().enabledSelectables()[0]->gameObject(), second);
}

TEST_F(EnginePassesTest, FindingTheOneOfAKindAnswersAsTheWalkThroughTheScenesWould) {
  EXPECT_EQ(GameObject::FindObjectOfType<Square>(), nullptr) << "none alive";
  GameObject* holder = GameObject::Create("holder");
  GameObject* go = GameObject::Create("shapes", holder);
  Square* square = go->AddComponent<Square>();
  Badge* badge = go->AddComponent<Badge>();
  EXPECT_EQ(GameObject::FindObjectOfType<Square>(), square);
  EXPECT_EQ(GameObject::FindObjectOfType<Shape>(), square) << "found as its base";
  EXPECT_EQ(GameObject::FindObjectOfType<Tagged>(), static_cast<Tagged*>(badge))
      << "found as its second base, at that base's address";
  EXPECT_EQ(GameObject::FindObjectOfType<Counter>(), nullptr);

  holder->SetActive(false);
  // One Square lives, so the search can end without walking the scenes. It must still look at
  // whether the object is active, as the walk would.
  EXPECT_EQ(GameObject::FindObjectOfType<Square>(), nullptr) << "under an inactive parent";
  EXPECT_EQ(GameObject::FindObjectOfType<Square>(true), square);
  holder->SetActive(true);
  square->SetEnabled(false);
  EXPECT_EQ(GameObject::FindObjectOfType<Square>(), square) << "a disabled one is still found";
  square->SetEnabled(true);

  GameObject::DontDestroyOnLoad(holder);
  EXPECT_EQ(GameObject::FindObjectOfType<Square>(), square) << "kept across loads";

  // Two alive: the first in the scenes' order, as before.
  GameObject* first = GameObject::Create("first");
  first->AddComponent<Square>();
  // With two alive CountLive returns 2 and gives no single answer. The result is compared with the
  // front of the full list, which defines the order.
  EXPECT_EQ(GameObject::FindObjectOfType<Square>(),
            GameObject::FindObjectsOfType<Square>().front());
  EXPECT_EQ(GameObject::FindObjectsOfType<Square>().size(), 2u);

  GameObject::Destroy(first);
  headless.Step();
  EXPECT_EQ(GameObject::FindObjectOfType<Square>(), square) << "the other one is gone";
  // Ends the component alone; its object and the Badge on it live on, as the last line checks.
  GameObject::Destroy(square);
  headless.Step();
  EXPECT_EQ(GameObject::FindObjectOfType<Square>(), nullptr) << "a removed component is not found";
  EXPECT_TRUE(GameObject::FindObjectsOfType<Shape>().empty());
  EXPECT_EQ(GameObject::FindObjectOfType<Badge>(), badge);
}

TEST_F(EnginePassesTest, FindingTheOneOfAKindFollowsKindsThatComeAndGo) {
  Square* square = GameObject::Create("square")->AddComponent<Square>();
  // The first search for Shape lists the live types that are one, at this point Square. The list
  // is used until the set of live types changes.
  EXPECT_EQ(GameObject::FindObjectOfType<Shape>(), square);
  EXPECT_EQ(GameObject::FindObjectOfType<Triangle>(), nullptr);
  // A kind that comes after the answer was worked out is counted.
  Triangle* triangle = GameObject::Create("triangle")->AddComponent<Triangle>();
  EXPECT_EQ(GameObject::FindObjectOfType<Triangle>(), triangle);
  // Triangle gaining its first live component moves the generation, so the list for Shape is
  // worked out again and now holds both types.
  EXPECT_EQ(GameObject::FindObjectsOfType<Shape>().size(), 2u);
  EXPECT_EQ(GameObject::FindObjectOfType<Shape>(), square) << "the first in the scenes' order";
  // The last Square ends here and its id must leave the list for Shape. CountLive reads front() of
  // the live list for each id it kept, so it relies on none of those lists being empty.
  GameObject::DestroyImmediate(square->gameObject());
  EXPECT_EQ(GameObject::FindObjectOfType<Shape>(), triangle) << "the last of its kind is gone";
  // One more of a kind that lives already.
  Triangle* second = GameObject::Create("second")->AddComponent<Triangle>();
  // A second Triangle leaves the set of live types as it was. The list for Shape stays, and only
  // the count goes from 1 to 2.
  EXPECT_EQ(GameObject::FindObjectsOfType<Shape>(), (std::vector<Shape*>{triangle, second}));
  GameObject::DestroyImmediate(triangle);
  EXPECT_EQ(GameObject::FindObjectOfType<Shape>(), second);
  GameObject::DestroyImmediate(second);
  EXPECT_EQ(GameObject::FindObjectOfType<Shape>(), nullptr);
  Square* back = GameObject::Create("back")->AddComponent<Square>();
  EXPECT_EQ(GameObject::FindObjectOfType<Shape>(), back) << "a kind that comes back";
}

// A subtree switched off and on sets the plain components' flags without the full call; the
// others beside them on the same objects keep every effect: told, updated, started, pressable.
TEST_F(EnginePassesTest, SwitchingASubtreeKeepsEveryKindsEffectsBesidePlainComponents) {
  GameObject* root = GameObject::Create("root");
  root->AddComponent<Plain>();
  GameObject* row = GameObject::Create("row", root);
  row->AddComponent<Plain>();
  row->AddComponent<Switched>()->label = "row";
  row->AddComponent<Plain>();
  GameObject* counting = GameObject::Create("counting", row);
  counting->AddComponent<Plain>();
  counting->AddComponent<Counter>()->label = "count";
  auto* button = GameObject::Create("button", row)->AddComponent<platform::Button>();
  // The button itself is not a plain one, because MarkSelectable clears plain_. It must go through
  // the full call to leave and rejoin the widget list, whatever is done with the Plain beside it.
  button->gameObject()->AddComponent<Plain>();
  headless.Step();  // all started
  auto pressable = [&] {
    const auto& list = world().enabledSelectables();
    return std::find(list.begin(), list.end(), button) != list.end();
  };
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> calls;  // while acting and in the frame after
    bool pressable;
  };
  // Counting started in the frame before, so switching it on brings back its Updates but no second
  // Start. The steps build on each other: the late counter added in one of them updates in those
  // after it.
  const std::vector<Step> steps = {
      {"switched off", [&] { root->SetActive(false); }, {"row.OnDisable"}, false},
      {"switched on", [&] { root->SetActive(true); }, {"row.OnEnable", "count.Update"}, true},
      {"off and on in one frame",
       [&] {
         row->SetActive(false);
         row->SetActive(true);
       },
       {"row.OnDisable", "row.OnEnable", "count.Update"}, true},
      {"a component added while off starts once switched on",
       [&] {
         row->SetActive(false);
         // Its object is inactive from the outset because row is off, so it is queued to start
         // when row comes on. It then updates behind count, which started long before.
         GameObject::Create("late", row)->AddComponent<Counter>()->label = "late";
         row->SetActive(true);
       },
       {"row.OnDisable", "row.OnEnable", "late.Start", "count.Update", "late.Update"}, true},
      {"the plain ones switched off themselves stay out of it",
       [&] {
         // Switching the root off and on must not put these back: setting a plain component's flag
         // from its object has to respect that it was switched off itself.
         for (GameObject* go : {root, row, counting}) go->GetComponent<Plain>()->SetEnabled(false);
         root->SetActive(false);
         root->SetActive(true);
       },
       {"row.OnDisable", "row.OnEnable", "count.Update", "late.Update"}, true},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    g_calls.clear();
    step.act();
    headless.Step();
    EXPECT_EQ(g_calls, step.calls);
    EXPECT_EQ(pressable(), step.pressable);
  }
  for (GameObject* go : {root, row, counting}) {
    EXPECT_FALSE(go->GetComponent<Plain>()->isActiveAndEnabled());
  }
  g_calls.clear();
  root->SetActive(false);
  headless.Step();
  EXPECT_EQ(g_calls, (std::vector<std::string>{"row.OnDisable"}));
  EXPECT_FALSE(pressable());
}

TEST_F(EnginePassesTest, AKeptKindIsFoundAsAWalkOfTheObjectsComponentsWouldFindIt) {
  GameObject* go = GameObject::Create("frames");
  go->AddComponent<Plain>();
  EXPECT_EQ(go->GetComponent<Frame>(), nullptr) << "none yet";
  Frame* first = go->AddComponent<Frame>();
  WideFrame* wide = go->AddComponent<WideFrame>();
  EXPECT_EQ(go->GetComponent<Frame>(), first);
  EXPECT_EQ(go->GetComponent<const Frame>(), first);
  // The pointer the object keeps is to first here, so the search must go on past it and not answer
  // null.
  EXPECT_EQ(go->GetComponent<WideFrame>(), wide) << "the first kept one is no WideFrame";
  EXPECT_EQ(go->GetComponents<Frame>(), (std::vector<Frame*>{first, wide}));
  GameObject::Destroy(first);
  EXPECT_EQ(go->GetComponent<Frame>(), first) << "found until the end of the frame";
  headless.Step();
  // When the kept one dies the pointer moves on to the next of its kind on the object, here a
  // derived type found as its base.
  EXPECT_EQ(go->GetComponent<Frame>(), wide) << "the next one is kept";
  EXPECT_EQ(wide->GetComponent<WideFrame>(), wide);
  GameObject::DestroyImmediate(wide);
  // The pointer must be cleared when the last one ends, or the search would return a destroyed
  // component.
  EXPECT_EQ(go->GetComponent<Frame>(), nullptr);
  Frame* again = go->AddComponent<Frame>();
  // After the kind has gone from the object entirely, the next one added takes the empty place.
  EXPECT_EQ(go->GetComponent<Frame>(), again);
  EXPECT_NE(go->GetComponent<Plain>(), nullptr);
}

}  // namespace
