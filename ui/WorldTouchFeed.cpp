/*
 * Handlers and the engine hook live in one Feed shared by the whole program. Connect adds a
 * handler and, where needed, the hook; each run of the hook then turns the engine's touches into
 * handler calls.
 */
#include "ui/WorldTouchFeed.h"

#include "platform/engine/Engine.h"
#include "platform/gfx/Camera.h"
#include "platform/input/InputSystem.h"

namespace {

struct Feed {
  platform::Event<int, TouchType, const platform::Vector3&> touches;
  platform::Connection engineHook;
  platform::Engine* engine = nullptr;
};

Feed& TheFeed() {
  static Feed feed;
  return feed;
}

TouchType TypeOf(platform::TouchPhase phase) {
  switch (phase) {
    case platform::TouchPhase::Began: return TouchType::Began;
    // A cancelled touch also reads as Ended, so a handler that tracks a finger is told that it is
    // gone.
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Canceled: return TouchType::Ended;
    case platform::TouchPhase::Moved:
    case platform::TouchPhase::Stationary: break;
  }
  return TouchType::Moved;
}

}  // namespace

platform::Connection WorldTouchFeed::Connect(TouchableObject::TouchCallback handler) {
  Feed& feed = TheFeed();
  platform::Engine* engine = platform::Engine::Current();
  // A new engine or a dropped hook needs a fresh hook. Adding one while the old is still connected
  // to the same engine would report every finger twice per frame.
  if (engine != nullptr && (feed.engine != engine || !feed.engineHook.IsConnected())) {
    feed.engine = engine;
    feed.engineHook = engine->AddPostLateUpdateHook(&WorldTouchFeed::DispatchFrame);
  }
  return feed.touches.Connect(std::move(handler));
}

void WorldTouchFeed::DispatchFrame() {
  Feed& feed = TheFeed();
  platform::Engine* engine = platform::Engine::Current();
  if (engine == nullptr || feed.touches.Empty()) return;
  const platform::Camera* camera = platform::Camera::main();
  if (camera == nullptr) return;  // no plane to put the fingers on
  // A copy: a handler may open or close things that change the engine's input.
  std::vector<platform::Touch> touches = engine->input().touches();
  for (const platform::Touch& touch : touches) {
    platform::Vector3 world = camera->ScreenToWorldPoint({touch.position.x, touch.position.y, 0});
    world.z = 0;
    feed.touches.Invoke(touch.fingerId, TypeOf(touch.phase), world);
  }
}
