/*
 * Delivers a call by method name, reports one that nobody took, and fills the hook slot during
 * static initialisation.
 */
#include "ui/UiMessageHooks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/MethodRegistry.h"

bool UiMessageHooks::ByRegisteredName(platform::GameObject* target, const std::string& method,
                                      platform::Component* argument) {
  // Null and empty are ruled out before the target is dereferenced; zero receivers fall through to
  // the error.
  if (target != nullptr && !method.empty() &&
      platform::MethodRegistry::Send(*target, method, platform::MethodArgument(argument)) > 0) {
    return true;
  }
  platform::LogError("UI", "SendMessage " + method + " has no receiver" +
                               (target ? " on " + target->name() : std::string()));
  return false;
}

namespace {
const bool kFilled = [] {
  UiMessageHooks::Get().sendMessage = UiMessageHooks::ByRegisteredName;
  return true;
}();
}  // namespace
