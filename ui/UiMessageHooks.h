#pragma once
// Calls a method by its name on a target object, with a component as its argument, for widgets
// whose templates name the method to call. The engine's call-by-name targets fill the slot;
// until then no receiver exists, which is reported as the engine reports a missing method.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

namespace platform {
class Component;
class GameObject;
}  // namespace platform

struct UiMessageHooks : HookSlots<UiMessageHooks> {
  // True when a receiver took the call.
  std::function<bool(platform::GameObject* target, const std::string& method,
                     platform::Component* argument)>
      sendMessage = NoReceiver;
  static bool NoReceiver(platform::GameObject* target, const std::string& method,
                         platform::Component* argument);
};
