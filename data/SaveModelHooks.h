#pragma once
// What the save files read from, and ask of, subsystems that may not be built yet. Each owner
// fills its slots when it starts; until then the defaults stand.
#include <functional>
#include <string>

struct SaveModelHooks {
  // GameModel debug switches: read "savetest.txt" instead of the files, skip the digest check.
  std::function<bool()> isTestMode = [] { return false; };
  std::function<bool()> loadFromTestSave = [] { return false; };
  // ChallengeTournamentModel.IsInChallengeMode.
  std::function<bool()> isInChallengeMode = [] { return false; };
  // ServerVarsModel.minutesToAutoSave.
  std::function<int()> minutesToAutoSave = [] { return 5; };
  // ServerAPI.UploadSave ("/report/upload_save"): calls `done` with whether the reply was a
  // success. The default has no server and fails.
  std::function<void(const std::string& description, const std::string& allSave,
                     std::function<void(bool success)> done)>
      uploadSave = [](const std::string&, const std::string&, std::function<void(bool)> done) {
        if (done) done(false);
      };
  // An alert with a title, a text and one confirm button.
  std::function<void(const std::string& title, const std::string& text)> showAlert =
      [](const std::string&, const std::string&) {};
  // Closes the app after the account's saves were wiped.
  std::function<void()> quitApplication = [] {};

  static SaveModelHooks& Get();
};
