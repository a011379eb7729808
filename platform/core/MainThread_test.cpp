/*
 * Runs each guarded operation on a worker thread and expects the process to die with the
 * off-main-thread message, then runs the same operations on the main thread, where they must pass.
 * With NDEBUG the checks compile to nothing, so there the test of the same name only skips.
 */
#include "platform/core/MainThread.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/net/HttpClient.h"
#include "testing/HeadlessEngine.h"

namespace {

#ifdef NDEBUG

TEST(MainThreadDeathTest, ObjectsEventsStepAndHttpStopTheProgramOffTheMainThread) {
  GTEST_SKIP() << "release builds do not check the thread";
}

#else

using platform::GameObject;

class Host : public platform::Component {};

void OnOtherThread(const std::function<void()>& use) {
  std::thread worker(use);
  worker.join();
}

TEST(MainThreadDeathTest, ObjectsEventsStepAndHttpStopTheProgramOffTheMainThread) {
  // The threadsafe style runs each death statement in a newly started process that replays the
  // test up to it, so the parent's objects stay untouched for the later cases.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing_support::HeadlessEngine headless;
  GameObject* go = GameObject::Create("main");
  platform::Event<int> event;
  platform::HttpClient client;
  struct Case {
    const char* name;
    std::function<void()> use;
  };
  // Order matters for the final pass on the main thread: go must get its component before the
  // cases that destroy it.
  const Case cases[] = {
      {"create an object", [] { GameObject::Create("worker"); }},
      {"add a component", [go] { go->AddComponent<Host>(); }},
      {"destroy an object", [go] { GameObject::Destroy(go); }},
      {"destroy an object now", [go] { GameObject::DestroyImmediate(go); }},
      {"step the engine", [&headless] { headless.engine().Step(); }},
      {"connect", [&event] { platform::Connection c = event.Connect([](int) {}); }},
      {"connect for good", [&event] { event.ConnectForever([](int) {}); }},
      {"raise", [&event] { event.Invoke(1); }},
      {"send", [&client] { client.Send({.url = "http://127.0.0.1:9/"}, nullptr); }},
      {"poll", [&client] { client.Poll(); }},
      {"cancel", [&client] { client.CancelAll(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_DEATH(OnOtherThread(c.use), "used off the main thread");
  }
  // The same uses on the main thread pass.
  for (const Case& c : cases) c.use();
}

#endif

}  // namespace
