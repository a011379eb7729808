/*
 * Keeps self-ending connections in one list and uses them for the click that removes a tutorial
 * finger.
 */
#include "tutorials/TutorialConnections.h"

#include <algorithm>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "tutorials/TutorialFingerScript.h"

namespace {

std::vector<std::shared_ptr<platform::Connection>>& Kept() {
  // Never deleted, so it still exists for handlers that run while the program shuts down.
  static auto* kept = new std::vector<std::shared_ptr<platform::Connection>>();
  return *kept;
}

}  // namespace

std::shared_ptr<platform::Connection> TutorialConnections::Keep() {
  auto& kept = Kept();
  std::erase_if(kept, [](const std::shared_ptr<platform::Connection>& c) {
    return !c->IsConnected();
  });
  kept.push_back(std::make_shared<platform::Connection>());
  return kept.back();
}

void TutorialConnections::DropFingerOnClick(platform::Button* button, TutorialFingerScript* finger,
                                            std::function<void()> then) {
  if (button == nullptr) return;
  platform::Handle<TutorialFingerScript> handle(finger);
  auto connection = Keep();
  std::weak_ptr<platform::Connection> weak = connection;
  *connection = button->onClick.Connect([weak, handle, then = std::move(then)] {
    // Copied first, because End may destroy this handler with its captures, and run last, so that
    // it finds the finger gone and the connection ended.
    std::function<void()> next = then;
    if (TutorialFingerScript* f = handle.Get()) f->Destroy();
    End(weak);
    if (next) next();
  });
}
