#pragma once
// Connections that their own handler ends (a click that takes a finger away once). They are
// kept here, not by the handler: a handler that owned its connection would, when its event went
// first, end the connection from inside the event's own teardown. The handler holds a weak
// pointer and disconnects through it. Main thread only.
#include <functional>
#include <memory>

#include "platform/core/Event.h"

class TutorialFingerScript;
namespace platform {
class Button;
}

namespace TutorialConnections {

// A new, empty connection to assign; the ones already ended are let go.
std::shared_ptr<platform::Connection> Keep();
// Ends a kept connection if it is still there.
inline void End(const std::weak_ptr<platform::Connection>& connection) {
  if (auto c = connection.lock()) c->Disconnect();
}

// One click on `button` takes the finger away (and then runs `then`); the connection goes with
// its first run.
void DropFingerOnClick(platform::Button* button, TutorialFingerScript* finger,
                       std::function<void()> then = {});

}  // namespace TutorialConnections
