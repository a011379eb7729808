/*
 * Forwards the two default wipe steps to SaveModel, keeping its include out of the header.
 */
#include "server/ServerAccountWipe.h"

#include "data/SaveModel.h"

void ServerAccountWipe::BackupSaveFilesBeforeWipe() {
  SaveModel::BackupSaveFilesBeforeWipe();
}

void ServerAccountWipe::DeleteAccountSaveFiles() {
  SaveModel::DeleteCurrentAccountSaveFilesAndRestart();
}
