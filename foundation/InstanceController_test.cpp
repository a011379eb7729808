/*
 * Tests lookups of components through the registry and through Singleton's instance(), which keeps
 * a cache of its own. Scenes are built in a headless engine, and a step lets pending destruction
 * take effect before the next lookup. The cases cover misses, destroyed and inactive objects,
 * replaced entries, registration order, scene reloads and unloads, and the answers the scene walk
 * remembers per class. The registry is a process-wide static shared by the tests, so they look for
 * particular objects in it instead of counting entries.
 */
#include "foundation/InstanceController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "foundation/Singleton.h"
#include "platform/core/GameObject.h"
#include "testing/CastCount.h"
#include "testing/HeadlessEngine.h"

using platform::GameObject;

namespace {

class HelperModel : public Singleton<HelperModel> {};
class TabBase : public platform::Component {};
// Registering from Awake files the object under TabScript, its runtime class, and not under
// TabBase.
class TabScript : public TabBase {
 protected:
  void Awake() override { InstanceController::RegisterInstance(this); }
};
// Stands for a live component that no test looks up or registers, so it must not turn up among the
// registered instances.
class Unlooked : public Singleton<Unlooked> {};

class SingletonTest : public ::testing::Test {
 protected:
  testing_support::HeadlessEngine headless;
};

TEST_F(SingletonTest, MissThenFindAndCache) {
  // A miss must not be remembered, or the model added next would not be found.
  EXPECT_EQ(HelperModel::instance(), nullptr);
  auto* model = GameObject::Create("m")->AddComponent<HelperModel>();
  EXPECT_EQ(HelperModel::instance(), model);
  EXPECT_EQ(HelperModel::instance(), model);
}

TEST_F(SingletonTest, DestroyedCacheIsReplacedByTheNewObject) {
  auto* first = GameObject::Create("m1")->AddComponent<HelperModel>();
  EXPECT_EQ(HelperModel::instance(), first);
  GameObject::Destroy(first->gameObject());
  // Destroy only marks the object; this step carries the destruction out, so the next lookup has
  // to miss.
  headless.Step();
  EXPECT_EQ(HelperModel::instance(), nullptr);
  auto* second = GameObject::Create("m2")->AddComponent<HelperModel>();
  EXPECT_EQ(HelperModel::instance(), second);
}

TEST_F(SingletonTest, InactiveObjectsAreFoundOnlyWhenRegisteredUnderTheirExactType) {
  GameObject* hidden = GameObject::Create("hiddenModel");
  // Deactivated without ever being registered, so the scene walk is the only way to the model, and
  // it skips inactive objects.
  hidden->SetActive(false);
  hidden->AddComponent<HelperModel>();
  EXPECT_EQ(HelperModel::instance(), nullptr);

  GameObject* tabObject = GameObject::Create("tab");
  auto* tab = tabObject->AddComponent<TabScript>();  // registers itself in Awake
  // Hidden only after Awake has registered it. The lookup by exact type reads the entry without
  // checking activity, while the base type has no entry and needs the walk.
  tabObject->SetActive(false);
  EXPECT_EQ(InstanceController::GetInstance<TabScript>(), tab);
  EXPECT_EQ(InstanceController::GetInstance<TabBase>(), nullptr);  // base type: scene search
  tabObject->SetActive(true);
  EXPECT_EQ(InstanceController::GetInstance<TabBase>(), tab);  // derived type matches
}

TEST_F(SingletonTest, RegisteringASecondObjectReplacesTheEntryButNotTheCache) {
  auto* a = GameObject::Create("a")->AddComponent<HelperModel>();
  EXPECT_EQ(HelperModel::instance(), a);
  auto* b = GameObject::Create("b")->AddComponent<HelperModel>();
  InstanceController::RegisterInstance(b);
  EXPECT_EQ(InstanceController::GetInstance<HelperModel>(), b);
  // The two answers differ on purpose: registering b changes the registry's entry, but the
  // singleton's cache keeps a while a lives.
  EXPECT_EQ(HelperModel::instance(), a);
}

TEST_F(SingletonTest, AllInstancesHoldsOnlyLiveLookedUpOrRegisteredObjects) {
  auto* model = GameObject::Create("m")->AddComponent<HelperModel>();
  GameObject::Create("u")->AddComponent<Unlooked>();
  // Called for its side effect: the lookup enters the model in the registry, while the Unlooked
  // object above stays out.
  HelperModel::instance();
  auto all = InstanceController::GetAllInstances();
  EXPECT_NE(std::find(all.begin(), all.end(), model), all.end());
  for (auto* c : all) EXPECT_EQ(dynamic_cast<Unlooked*>(c), nullptr);
  GameObject::Destroy(model->gameObject());
  headless.Step();
  all = InstanceController::GetAllInstances();
  for (auto* c : all) EXPECT_EQ(dynamic_cast<HelperModel*>(c), nullptr);
}

// Same-length names whose alphabetical order is the reverse of their registration order.
class ZebraTabModel : public platform::Component {};
class AlphaTabModel : public platform::Component {};

TEST_F(SingletonTest, AllInstancesKeepsFirstRegistrationOrderAcrossReplacements) {
  auto* zebra = GameObject::Create("z")->AddComponent<ZebraTabModel>();
  auto* alpha = GameObject::Create("a")->AddComponent<AlphaTabModel>();
  InstanceController::RegisterInstance(zebra);
  InstanceController::RegisterInstance(alpha);
  auto* zebra2 = GameObject::Create("z2")->AddComponent<ZebraTabModel>();
  // Alpha sits in the slot after zebra's. Overwriting zebra's slot keeps zebra2 ahead of alpha;
  // appending it would put it behind.
  InstanceController::RegisterInstance(zebra2);  // replaces in place
  auto all = InstanceController::GetAllInstances();
  auto at = [&](platform::Component* c) { return std::find(all.begin(), all.end(), c); };
  ASSERT_NE(at(zebra2), all.end());
  ASSERT_NE(at(alpha), all.end());
  EXPECT_LT(at(zebra2), at(alpha));
  EXPECT_EQ(at(zebra), all.end());
}

}  // namespace

#include "foundation/ZVToolCallbacks.h"
#include "platform/core/SceneManager.h"

namespace {

TEST_F(SingletonTest, RestartReloadsTheSceneAndLookupsFindTheNewModels) {
  // The builder runs on each load of the scene, so the reload below creates a new model.
  platform::SceneManager::Register("RestartTestScene", [](platform::Scene&) {
    GameObject::Create("model")->AddComponent<HelperModel>();
  });
  ASSERT_TRUE(platform::SceneManager::LoadScene("RestartTestScene"));
  headless.Step();
  HelperModel* first = HelperModel::instance();
  ASSERT_NE(first, nullptr);
  // The handle and the copied id let the test ask about the first model after it is destroyed,
  // when the raw pointer may no longer be used.
  platform::Handle<HelperModel> firstHandle(first);
  int firstId = first->GetInstanceID();
  int late = 0;
  ZVTool::ScheduleCallback([&] { ++late; }, 1.0f);
  ZVTool::ClearScheduledCallbacks();  // as a restart does before reloading
  platform::SceneManager::LoadScene("RestartTestScene");
  EXPECT_EQ(HelperModel::instance(), first);  // alive until the end of the frame
  headless.Step();
  EXPECT_TRUE(firstHandle.IsStale());
  HelperModel* second = HelperModel::instance();
  ASSERT_NE(second, nullptr);
  // Compares ids because a new object may be given the old one's address.
  EXPECT_NE(second->GetInstanceID(), firstId);
  // Gives a callback that survived the clearing time to run and show up in the count.
  headless.Step(120);
  EXPECT_EQ(late, 0);
}

}  // namespace

namespace {

// A global, because the watchers that write to it are destroyed before the test reads it.
std::vector<bool> g_sawModel;

// Records, at its own destruction, whether the model can still be looked up.
class ModelWatcher : public platform::Component {
 protected:
  void OnDestroy() override { g_sawModel.push_back(HelperModel::instance() != nullptr); }
};

// As in a scene unload: whatever is destroyed after its model finds the model gone, so a panel
// leaving the open list then raises no event on a torn-down manager.
TEST_F(SingletonTest, AModelWhoseDestructionHasBegunIsGoneToLaterLookups) {
  g_sawModel.clear();
  platform::SceneManager::Register("UnloadTestScene", [](platform::Scene&) {
    // The creation order is what the test relies on: one watcher is destroyed before the model and
    // one after it.
    GameObject::Create("before")->AddComponent<ModelWatcher>();
    GameObject::Create("model")->AddComponent<HelperModel>();
    GameObject::Create("after")->AddComponent<ModelWatcher>();
  });
  ASSERT_TRUE(platform::SceneManager::LoadScene("UnloadTestScene"));
  headless.Step();
  HelperModel* model = HelperModel::instance();
  ASSERT_NE(model, nullptr);
  // Ensures the registry has an entry for this model, so the last loop checks that a dead entry is
  // left out.
  InstanceController::RegisterInstance(model);
  platform::SceneManager::Register("EmptyTestScene", [](platform::Scene&) {});
  platform::SceneManager::LoadScene("EmptyTestScene");
  headless.Step();
  // The first watcher goes while the model is intact and sees it; the second goes once the model's
  // destruction has begun and gets null.
  EXPECT_EQ(g_sawModel, (std::vector<bool>{true, false}));
  EXPECT_EQ(HelperModel::instance(), nullptr);
  for (platform::Component* c : InstanceController::GetAllInstances()) EXPECT_NE(c, model);
}

// Kinds for the search's answers per component class.
class SearchedKind : public platform::Component {};
class SearchedLeaf : public SearchedKind {};
class SearchedTwig : public SearchedKind {};
// Unrelated to SearchedKind, so its remembered answer is no match and the walk has to go on past
// it.
class PassedKind : public platform::Component {};
// No object of this class is ever created, so each lookup misses and walks all the active objects.
class NeverLiving : public platform::Component {};

// The search remembers per class whether it is the asked kind; each case builds a fresh scene on
// what earlier cases taught it and must find what a walk of the scene finds.
TEST_F(SingletonTest, TheSearchFindsWhatAWalkFindsWhateverItLearntBefore) {
  struct Case {
    const char* name;
    std::function<platform::Component*()> build;  // returns what a walk finds
  };
  // The order matters: the first case teaches the search that PassedKind does not match, and later
  // cases mix that answer with classes it has not met yet.
  const Case cases[] = {
      {"only other kinds live",
       [] {
         GameObject::Create("a")->AddComponent<PassedKind>();
         GameObject::Create("b")->AddComponent<PassedKind>();
         return static_cast<platform::Component*>(nullptr);
       }},
      {"a derived kind appears after misses",
       [] {
         GameObject::Create("a")->AddComponent<PassedKind>();
         return static_cast<platform::Component*>(GameObject::Create("b")->AddComponent<SearchedLeaf>());
       }},
      {"an inactive match is passed over for an active one later",
       [] {
         // Created first, so the walk reaches the hidden match before the shown one and must not
         // settle for it.
         GameObject* hidden = GameObject::Create("hidden");
         hidden->AddComponent<SearchedLeaf>();
         hidden->SetActive(false);
         return static_cast<platform::Component*>(GameObject::Create("shown")->AddComponent<SearchedKind>());
       }},
      {"a kind first met now, in a child beside a passed kind",
       [] {
         GameObject* root = GameObject::Create("root");
         // The remembered no for the root's component must not end the search of its branch, since
         // the match is in the child.
         root->AddComponent<PassedKind>();
         return static_cast<platform::Component*>(GameObject::Create("child", root)->AddComponent<SearchedTwig>());
       }},
      {"a match being destroyed is passed over",
       [] {
         // Destroys the component only, so its object stays active and the check on the component
         // itself has to pass it over. No step runs before the lookup, so it is still attached.
         GameObject::Destroy(GameObject::Create("going")->AddComponent<SearchedKind>());
         return static_cast<platform::Component*>(GameObject::Create("staying")->AddComponent<SearchedLeaf>());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::Component* expected = c.build();
    EXPECT_EQ(InstanceController::GetInstance<SearchedKind>(), expected);
    for (platform::Scene* scene : platform::SceneManager::LoadedScenesView()) {
      // Walks a copy of the roots, so the loop does not depend on what destroying does to the
      // scene's own list.
      for (GameObject* root : std::vector<GameObject*>(scene->roots())) GameObject::Destroy(root);
    }
    // Without this step the object found in this case would still live, and the next lookup would
    // return it from the registry without searching.
    headless.Step();
  }
}

TEST_F(SingletonTest, ASingletonLookedForEveryFrameCastsOnlyOncePerClass) {
  if (!testing_support::CastCountingAvailable()) GTEST_SKIP() << "casts are not counted here";
  for (int i = 0; i < 4; ++i) {
    GameObject* go = GameObject::Create("object");
    go->AddComponent<PassedKind>();
    go->AddComponent<HelperModel>();
  }
  // This first miss fills the row for NeverLiving, asking about each class once. The counter is
  // created afterwards, so those casts are not counted.
  EXPECT_EQ(InstanceController::GetInstance<NeverLiving>(), nullptr);
  const testing_support::CastCount count;
  for (int frame = 0; frame < 5; ++frame) {
    headless.Step();
    EXPECT_EQ(InstanceController::GetInstance<NeverLiving>(), nullptr);
  }
  // Without remembered answers, 5 frames over 4 objects with 2 added components each would make at
  // least 40 casts.
  EXPECT_EQ(count.casts(), 0);
}

}  // namespace
