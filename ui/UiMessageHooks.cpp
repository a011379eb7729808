#include "ui/UiMessageHooks.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

bool UiMessageHooks::NoReceiver(platform::GameObject* target, const std::string& method,
                                platform::Component*) {
  platform::LogError("UI", "SendMessage " + method + " has no receiver" +
                               (target ? " on " + target->name() : std::string()));
  return false;
}
