/*
 * Forwards the default wipe steps to SaveModel and holds the single hooks object, built on first
 * use.
 */
#include "server/ServerClientHooks.h"

#include "data/SaveModel.h"

void ServerClientHooks::BackupSaveFilesBeforeWipe() {
  SaveModel::BackupSaveFilesBeforeWipe();
}

void ServerClientHooks::DeleteAccountSaveFiles() {
  SaveModel::DeleteCurrentAccountSaveFilesAndRestart();
}

ServerClientHooks& ServerClientHooks::Get() {
  static ServerClientHooks hooks;
  return hooks;
}
