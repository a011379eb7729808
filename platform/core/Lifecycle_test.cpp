/*
 * Steps a headless engine frame by frame and compares the exact order of component hooks with the
 * expected one. Recorder components append "label.Hook" lines to the shared g_log, and a test
 * clears it just before the part it checks, so each comparison covers only the calls made since
 * then. Some hooks run straight from the call that causes them, such as Awake on activation, while
 * Start, the updates and deferred destruction wait for Step; the tests pin down which is which.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

using platform::Component;
using platform::GameObject;

namespace {

std::vector<std::string> g_log;

// Update and Start log their line before they run the callback, so whatever the callback causes
// appears after it in g_log.
class Recorder : public Component {
 public:
  std::string label = "r";
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onStart;

 protected:
  void Awake() override { g_log.push_back(label + ".Awake"); }
  void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
  void Start() override {
    g_log.push_back(label + ".Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    g_log.push_back(label + ".Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { g_log.push_back(label + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
  void OnApplicationPause(bool paused) override {
    g_log.push_back(label + (paused ? ".Pause" : ".Resume"));
  }
  void OnApplicationQuit() override { g_log.push_back(label + ".Quit"); }
};

Recorder* AddRecorder(GameObject* go, std::string label) {
  platform::DeferAwakeScope scope;  // so the label is set before Awake
  auto* r = go->AddComponent<Recorder>();
  r->label = std::move(label);
  return r;
}

class LifecycleTest : public ::testing::Test {
 protected:
  // g_log outlives the fixture, so lines from an earlier test have to be dropped first.
  void SetUp() override { g_log.clear(); }
  testing_support::HeadlessEngine headless;
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, RunsHooksInOrderAcrossFrames) {
  GameObject* go = GameObject::Create("a");
  AddRecorder(go, "a");
  // Both hooks have run by the time AddRecorder returns, before any frame; only Start waits for
  // the first Step.
  EXPECT_EQ(g_log, (Log{"a.Awake", "a.OnEnable"}));
  g_log.clear();
  headless.Step();
  EXPECT_EQ(g_log, (Log{"a.Start", "a.Update", "a.LateUpdate"}));
  g_log.clear();
  headless.Step();
  EXPECT_EQ(g_log, (Log{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringFrameStartsNextFrame) {
  GameObject* go = GameObject::Create("a");
  Recorder* a = AddRecorder(go, "a");
  headless.Step();
  a->onUpdate = [](Recorder& self) {
    AddRecorder(GameObject::Create("b"), "b");
    self.onUpdate = nullptr;
  };
  g_log.clear();
  headless.Step();
  // The new object wakes in the middle of a's Update, yet gets neither Start nor LateUpdate in
  // that frame.
  EXPECT_EQ(g_log, (Log{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  g_log.clear();
  headless.Step();
  // b's Start comes before every Update of the frame, including that of the older a.
  EXPECT_EQ(g_log, (Log{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectAwakesOnFirstActivation) {
  GameObject* parent = GameObject::Create("p");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("c", parent);
  AddRecorder(child, "c");
  headless.Step();
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  // Activating the parent wakes the child within the SetActive call, without a Step.
  EXPECT_EQ(g_log, (Log{"c.Awake", "c.OnEnable"}));
  g_log.clear();
  headless.Step();
  EXPECT_EQ(g_log, (Log{"c.Start", "c.Update", "c.LateUpdate"}));
  g_log.clear();
  parent->SetActive(false);
  headless.Step();
  parent->SetActive(true);
  // The second activation only enables again: Awake is given once. The frame stepped while
  // inactive adds no lines.
  EXPECT_EQ(g_log, (Log{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotEnableOrUpdate) {
  GameObject* go = GameObject::Create("a");
  Recorder* r;
  {
    platform::DeferAwakeScope scope;
    r = go->AddComponent<Recorder>();
    // Has to happen before the scope closes, since Awake and OnEnable would otherwise already have
    // run on an enabled component.
    r->SetEnabled(false);
  }
  headless.Step();
  EXPECT_EQ(g_log, (Log{"r.Awake"}));
  g_log.clear();
  r->SetEnabled(true);
  headless.Step();
  // OnEnable follows from SetEnabled, and Start, held back while the component was disabled, comes
  // with the next frame.
  EXPECT_EQ(g_log, (Log{"r.OnEnable", "r.Start", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToEndOfFrameAndHandlesGoStale) {
  GameObject* go = GameObject::Create("a");
  GameObject* child = GameObject::Create("child", go);
  AddRecorder(go, "a");
  AddRecorder(child, "c");
  platform::Handle<GameObject> handle(go);
  platform::Handle<Recorder> childRec(child->GetComponent<Recorder>());
  headless.Step();
  g_log.clear();
  GameObject::Destroy(go);
  // Destroy only marks the object: until the end of the next frame the handle still resolves and
  // no hook has run.
  EXPECT_EQ(handle.Get(), go);
  EXPECT_TRUE(go->IsDestroyPending());
  EXPECT_TRUE(g_log.empty());
  headless.Step();
  // The marked objects still get their full frame. Then the whole tree is disabled before any
  // OnDestroy runs, parent before child in both passes.
  EXPECT_EQ(g_log, (Log{"a.Update", "c.Update", "a.LateUpdate", "c.LateUpdate", "a.OnDisable",
                        "c.OnDisable", "a.OnDestroy", "c.OnDestroy"}));
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_TRUE(handle.IsStale());
  // The child was never passed to Destroy itself; it and its components go with the parent.
  EXPECT_EQ(childRec.Get(), nullptr);
  EXPECT_EQ(platform::SceneManager::GetActiveScene()->rootCount(), 0);
  g_log.clear();
  headless.Step();
  EXPECT_TRUE(g_log.empty());
}

TEST_F(LifecycleTest, DestroyingOneComponentKeepsTheObject) {
  GameObject* go = GameObject::Create("a");
  Recorder* a = AddRecorder(go, "a");
  AddRecorder(go, "b");
  headless.Step();
  g_log.clear();
  GameObject::Destroy(a);
  GameObject::Destroy(a);  // twice is harmless
  headless.Step();
  EXPECT_EQ(g_log, (Log{"a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable",
                        "a.OnDestroy"}));
  EXPECT_EQ(go->componentCount(), 1);
  EXPECT_EQ(go->GetComponent<Recorder>()->label, "b");
}

// The end of frame's destructions reuse their working lists: one frame's objects must never be
// visited again by a later frame's pass.
TEST_F(LifecycleTest, DestructionsOnFollowingFramesEachEndOnlyTheirOwnObjects) {
  GameObject* tree = GameObject::Create("tree");
  AddRecorder(tree, "tree");
  AddRecorder(GameObject::Create("leaf", tree), "leaf");
  GameObject* keeper = GameObject::Create("keeper");
  Recorder* loose = AddRecorder(keeper, "loose");
  AddRecorder(keeper, "kept");
  GameObject* last = GameObject::Create("last");
  AddRecorder(last, "last");
  headless.Step();
  // Each case sets one of the two pointers: a single component to destroy, or a whole object.
  struct Case {
    Component* loose;
    GameObject* object;
    Log ends;
  };
  // The order matters: a two-object tree goes first, so if its entries were left in the working
  // lists, they would show up in the shorter passes after it.
  const Case cases[] = {
      {nullptr, tree, {"tree.OnDisable", "leaf.OnDisable", "tree.OnDestroy", "leaf.OnDestroy"}},
      {loose, nullptr, {"loose.OnDisable", "loose.OnDestroy"}},
      {nullptr, last, {"last.OnDisable", "last.OnDestroy"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ends.front());
    g_log.clear();
    if (c.loose) GameObject::Destroy(c.loose);
    if (c.object) GameObject::Destroy(c.object);
    headless.Step();
    Log ends;
    for (const std::string& call : g_log) {
      // Objects still alive log their updates in the same frames, so only the ending hooks are
      // kept for the comparison.
      if (call.ends_with(".OnDisable") || call.ends_with(".OnDestroy")) ends.push_back(call);
    }
    EXPECT_EQ(ends, c.ends);
  }
  EXPECT_EQ(keeper->componentCount(), 1);
  EXPECT_EQ(keeper->GetComponent<Recorder>()->label, "kept");
  EXPECT_EQ(platform::SceneManager::GetActiveScene()->rootCount(), 1);
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoOnDestroy) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  AddRecorder(go, "a");
  GameObject::Destroy(go);
  headless.Step();
  // An object that was inactive from before its component was added never woke, so its destruction
  // calls no hook at all.
  EXPECT_TRUE(g_log.empty());
}

TEST_F(LifecycleTest, DestroyedDuringUpdateIsNotUpdatedAfterItsFrame) {
  GameObject* go = GameObject::Create("a");
  Recorder* a = AddRecorder(go, "a");
  Recorder* b = AddRecorder(GameObject::Create("b"), "b");
  headless.Step();
  // a was created first and updates first, so b is gone before its own turn: neither its Update
  // nor its LateUpdate may follow.
  a->onUpdate = [b](Recorder&) { GameObject::DestroyImmediate(b->gameObject()); };
  g_log.clear();
  headless.Step();
  EXPECT_EQ(g_log, (Log{"a.Update", "b.OnDisable", "b.OnDestroy", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, PauseAndQuitReachAwokenComponents) {
  AddRecorder(GameObject::Create("a"), "a");
  GameObject* hidden = GameObject::Create("h");
  hidden->SetActive(false);
  AddRecorder(hidden, "h");
  headless.Step();
  g_log.clear();
  headless.engine().SetApplicationPaused(true);
  // Repeating the current state must not notify again, so the three calls give one Pause and one
  // Resume.
  headless.engine().SetApplicationPaused(true);
  headless.engine().SetApplicationPaused(false);
  EXPECT_EQ(g_log, (Log{"a.Pause", "a.Resume"}));
  g_log.clear();
  headless.engine().Shutdown();
  // h is left out of Quit as well as Pause, because its object was never active and it never
  // awoke.
  EXPECT_EQ(g_log, (Log{"a.Quit", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, SceneLoadReplacesObjectsButKeepsDontDestroyOnLoad) {
  platform::SceneManager::Register(
      "TestScene", [](platform::Scene&) { AddRecorder(GameObject::Create("n"), "n"); });
  AddRecorder(GameObject::Create("old"), "old");
  GameObject* kept = GameObject::Create("kept");
  AddRecorder(kept, "kept");
  GameObject::DontDestroyOnLoad(kept);
  headless.Step();
  // Success here means the load was accepted; the swap itself happens in the following Step.
  ASSERT_TRUE(platform::SceneManager::LoadScene("TestScene"));
  g_log.clear();
  headless.Step();
  // The old scene gets its whole frame and is torn down before the new scene's builder runs, so
  // old.OnDestroy precedes n.Awake.
  EXPECT_EQ(g_log, (Log{"old.Update", "kept.Update", "old.LateUpdate", "kept.LateUpdate",
                        "old.OnDisable", "old.OnDestroy", "n.Awake", "n.OnEnable"}));
  EXPECT_EQ(platform::SceneManager::GetActiveScene()->name(), "TestScene");
  EXPECT_EQ(GameObject::Find("kept"), kept);
  EXPECT_EQ(GameObject::Find("old"), nullptr);
  g_log.clear();
  headless.Step();
  // n starts before kept updates, but kept retains its earlier place in the update order.
  EXPECT_EQ(g_log, (Log{"n.Start", "kept.Update", "n.Update", "kept.LateUpdate", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, UnknownSceneIsRefusedWithError) {
  testing_support::LogCapture logs;
  EXPECT_FALSE(platform::SceneManager::LoadScene("NoSuchScene"));
  EXPECT_EQ(platform::SceneManager::LoadSceneAsync("NoSuchScene"), nullptr);
  // One error for each of the two refused calls.
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 2);
}

TEST_F(LifecycleTest, AsyncLoadReportsProgressAndWaitsForActivation) {
  platform::SceneManager::Register("AsyncScene",
                                   [](platform::Scene&) { GameObject::Create("fresh"); });
  platform::SceneManager::SetAsyncLoadFrames(3);
  auto op = platform::SceneManager::LoadSceneAsync("AsyncScene");
  ASSERT_NE(op, nullptr);
  op->allowSceneActivation = false;
  int completed = 0;
  auto c = op->completed.Connect([&] { ++completed; });
  // Five frames are more than the three set above, so only the activation flag is holding the load
  // at 0.9.
  headless.Step(5);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(GameObject::Find("fresh"), nullptr);
  op->allowSceneActivation = true;
  headless.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_NE(GameObject::Find("fresh"), nullptr);
  // The frame count is static and would carry over into later tests.
  platform::SceneManager::SetAsyncLoadFrames(2);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, DestroyAskedBetweenFramesEndsTheNextFrameAndDelayedDestroyWaits) {
  GameObject* a = GameObject::Create("a");
  AddRecorder(a, "a");
  GameObject::Destroy(a);
  GameObject* b = GameObject::Create("b");
  AddRecorder(b, "b");
  // With steps of 0.1 s the clock reaches 0.1, 0.2 and 0.3, so a delay of 0.25 runs out in the
  // third step.
  GameObject::Destroy(b, 0.25f);
  g_log.clear();
  headless.Step(1, 0.1);
  // a was marked before its first frame and still gets Start and both updates before it ends.
  EXPECT_EQ(g_log, (Log{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                        "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  g_log.clear();
  headless.Step(1, 0.1);
  EXPECT_EQ(g_log.back(), "b.LateUpdate");
  headless.Step(1, 0.1);
  EXPECT_EQ(g_log.back(), "b.OnDestroy");
}

TEST_F(LifecycleTest, PreUpdateHooksRunBeforeUpdateAndStopWithTheirConnection) {
  Recorder* r = AddRecorder(GameObject::Create("a"), "a");
  auto hook = headless.engine().AddPreUpdateHook([] { g_log.push_back("hook"); });
  auto late = headless.engine().AddPostLateUpdateHook([] { g_log.push_back("late"); });
  (void)r;
  g_log.clear();
  headless.Step();
  // The pre-update hook runs ahead even of Start, and the other one after the last LateUpdate.
  EXPECT_EQ(g_log, (Log{"hook", "a.Start", "a.Update", "a.LateUpdate", "late"}));
  hook.Disconnect();
  late.Disconnect();
  g_log.clear();
  headless.Step();
  EXPECT_EQ(g_log, (Log{"a.Update", "a.LateUpdate"}));
}

}  // namespace

namespace {

TEST_F(LifecycleTest, StepFromInsideAFrameIsRefused) {
  testing_support::LogCapture logs;
  Recorder* r = AddRecorder(GameObject::Create("a"), "a");
  r->onUpdate = [](Recorder&) { platform::Engine::Current()->Step(); };
  headless.Step();
  EXPECT_EQ(logs.Count(platform::LogLevel::Error), 1);
  // The nested call neither ran nor counted a frame: the counter shows just the outer one.
  EXPECT_EQ(platform::Time::frameCount(), 1);
}

}  // namespace

namespace {

// Starts false, so the test also fails if the probe's OnDestroy never runs. It is a global because
// a local struct cannot use the test's local variables.
bool g_childSawParent = false;

TEST_F(LifecycleTest, OnDestroyStillFindsTheRestOfTheDyingTree) {
  struct Probe : Component {
    void OnDestroy() override { g_childSawParent = GetComponentInParent<Recorder>() != nullptr; }
  };
  GameObject* parent = GameObject::Create("p");
  AddRecorder(parent, "p");  // its OnDestroy runs first
  GameObject::Create("c", parent)->AddComponent<Probe>();
  GameObject::Destroy(parent);
  headless.Step();
  // The parent's Recorder has already had its OnDestroy, yet it must stay attached and findable
  // until the children have had theirs.
  EXPECT_TRUE(g_childSawParent);
}

}  // namespace

namespace {

// A component that builds another "template" from its Awake, as panels build their rows.
class Builder : public Component {
 public:
  std::string label = "b";

 protected:
  void Awake() override {
    g_log.push_back(label + ".Awake begins");
    {
      // This scope opens while the outer template is being woken. Closing it has to wake row at
      // once, and nothing that belongs to the outer template.
      platform::DeferAwakeScope scope;
      AddRecorder(GameObject::Create("row"), "row");
    }
    g_log.push_back(label + ".Awake ends");
  }
};

TEST_F(LifecycleTest, TemplateBuiltInsideAwakeWakesOnlyItsOwnObjects) {
  {
    platform::DeferAwakeScope scope;  // the outer template
    GameObject* panel = GameObject::Create("panel");
    panel->AddComponent<Builder>();
    // AddRecorder opens and closes a scope of its own in here; sibling must still wait for the
    // outer one, and so wakes after the Builder added before it.
    AddRecorder(panel, "sibling");
  }
  EXPECT_EQ(g_log, (Log{"b.Awake begins", "row.Awake", "row.OnEnable", "b.Awake ends",
                        "sibling.Awake", "sibling.OnEnable"}));
}

}  // namespace

namespace {

GameObject* g_destroyFromOnDestroy = nullptr;

TEST_F(LifecycleTest, DestroyImmediateInsideAnotherDestructionWaitsForTheEndOfTheFrame) {
  struct DestroysParent : Component {
    void OnDestroy() override {
      g_log.push_back("child.OnDestroy");
      // Asks for the parent's immediate destruction while the child's is still under way.
      GameObject::DestroyImmediate(g_destroyFromOnDestroy);
    }
  };
  GameObject* parent = GameObject::Create("p");
  AddRecorder(parent, "p");
  GameObject* child = GameObject::Create("c", parent);
  child->AddComponent<DestroysParent>();
  g_destroyFromOnDestroy = parent;
  platform::Handle<GameObject> handle(parent);
  headless.Step();
  g_log.clear();
  GameObject::Destroy(child);
  headless.Step();
  // The parent was never passed to the deferred Destroy, yet it ends in the same frame as the
  // child, after the child's OnDestroy, with each of its hooks called once.
  EXPECT_EQ(g_log,
            (Log{"p.Update", "p.LateUpdate", "child.OnDestroy", "p.OnDisable", "p.OnDestroy"}));
  EXPECT_TRUE(handle.IsStale());
}

}  // namespace
