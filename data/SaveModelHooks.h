#pragma once
// What the save files read from, and ask of, the folders above them. The defaults stand for a
// game without those owners.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"
#include "platform/net/JsonFwd.h"

struct SaveModelHooks : HookSlots<SaveModelHooks> {
  // GameModel debug switches: read "savetest.txt" instead of the files, skip the digest check.
  SKYREND_SLOT(startup, isTestMode, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(startup, loadFromTestSave, std::function<bool()>) = [] { return false; };
  // ServerVarsModel.minutesToAutoSave, whose default is 5.
  SKYREND_SLOT(server, minutesToAutoSave, std::function<int()>) = [] { return 5; };
  // ServerAPI.UploadSave ("/report/upload_save"): calls `done` with whether the reply was a
  // success. Without the server client it logs and reports a failure.
  SKYREND_SLOT(server, uploadSave,
               std::function<void(const std::string& description, const platform::Json& allSave,
                                  std::function<void(bool success)> done)>) = NoServerUpload;
  // An alert with a title, a text and one confirm button.
  SKYREND_SLOT(ui, showAlert,
               std::function<void(const std::string& title, const std::string& text)>) =
      [](const std::string&, const std::string&) {};

  static void NoServerUpload(const std::string& description, const platform::Json& allSave,
                             std::function<void(bool success)> done);
};
