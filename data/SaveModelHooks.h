#pragma once
// What the save files read from, and ask of, other subsystems. The defaults reach the server
// variables and the server client; game and interface owners fill the rest as they start.
#include <functional>
#include <string>

#include "platform/net/Json.h"

struct SaveModelHooks {
  // GameModel debug switches: read "savetest.txt" instead of the files, skip the digest check.
  std::function<bool()> isTestMode = [] { return false; };
  std::function<bool()> loadFromTestSave = [] { return false; };
  // ChallengeTournamentModel.IsInChallengeMode, as the server client also reads it.
  std::function<bool()> isInChallengeMode;
  // ServerVarsModel.minutesToAutoSave.
  std::function<int()> minutesToAutoSave;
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
