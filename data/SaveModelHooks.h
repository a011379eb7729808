#pragma once
// What the save files read from, and ask of, the folders above them. The defaults stand for a
// game without those owners; the start-up code fills in the running game's.
#include <functional>
#include <string>

#include "platform/net/Json.h"

struct SaveModelHooks {
  // GameModel debug switches: read "savetest.txt" instead of the files, skip the digest check.
  std::function<bool()> isTestMode = [] { return false; };
  std::function<bool()> loadFromTestSave = [] { return false; };
  // ChallengeTournamentModel.IsInChallengeMode.
  std::function<bool()> isInChallengeMode = [] { return false; };
  // ServerVarsModel.minutesToAutoSave, whose default is 5.
  std::function<int()> minutesToAutoSave = [] { return 5; };
  // ServerAPI.UploadSave ("/report/upload_save"): calls `done` with whether the reply was a
  // success.
  std::function<void(const std::string& description, const platform::Json& allSave,
                     std::function<void(bool success)> done)>
      uploadSave;
  // An alert with a title, a text and one confirm button.
  std::function<void(const std::string& title, const std::string& text)> showAlert =
      [](const std::string&, const std::string&) {};
  // Closes the app after the account's saves were wiped; by default the running engine quits.
  std::function<void()> quitApplication;

  SaveModelHooks();
  static SaveModelHooks& Get();
};
