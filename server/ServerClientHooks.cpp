#include "server/ServerClientHooks.h"

#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"

ServerClientHooks& ServerClientHooks::Get() {
  static ServerClientHooks hooks;
  return hooks;
}

void ServerClientHooks::BackupSaveFilesBesideThemselves() {
  for (const std::string& name : platform::FileSystem::List("")) {
    if (name.size() <= 5 || name.compare(name.size() - 5, 5, ".adat") != 0) continue;
    if (!platform::FileSystem::Copy(name, name + ".deleted")) {
      platform::LogError("server", "Could not back up save file " + name);
    }
  }
}
