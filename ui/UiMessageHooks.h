#pragma once
// Calls a method by its name on a target object, with a component as its argument, for widgets
// whose templates name the method to call. By default the call goes to the components of the
// target that registered the name with platform::MethodRegistry, taking a pointer to the
// sender's type; with none of them, it is reported as the engine reports a missing method.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

namespace platform {
class Component;
class GameObject;
}  // namespace platform

struct UiMessageHooks : HookSlots<UiMessageHooks> {
  // True when a receiver took the call. The interface answers this itself (filled at static
  // initialisation); tests stand in for it.
  SKYREND_SLOT(ui, sendMessage,
               std::function<bool(platform::GameObject* target, const std::string& method,
                                  platform::Component* argument)>) = ByRegisteredName;
  static bool ByRegisteredName(platform::GameObject* target, const std::string& method,
                               platform::Component* argument);
};
