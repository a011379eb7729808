#pragma once
// The account was deleted on the server: wipe preferences, then the account's saves, then quit.
// The defaults reach the save model, which keeps a copy of every save before the wipe.
#include <functional>

#include "foundation/HookSlots.h"
#include "platform/io/Preferences.h"

struct ServerAccountWipe : HookSlots<ServerAccountWipe> {
  std::function<void()> backupSaveFiles = BackupSaveFilesBeforeWipe;
  std::function<void()> deleteAllPreferences = [] { platform::Preferences::DeleteAll(); };
  std::function<void()> deleteCurrentAccountSaveFilesAndRestart = DeleteAccountSaveFiles;

  static void BackupSaveFilesBeforeWipe();
  static void DeleteAccountSaveFiles();
};
