#include "server/ServerClientHooks.h"

ServerClientHooks& ServerClientHooks::Get() {
  static ServerClientHooks hooks;
  return hooks;
}
