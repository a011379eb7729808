#pragma once
// The start-up sync of the game-data documents: asks the server for the hash and address of
// every document in the download list, downloads those that differ from the text in effect,
// one after the other, and reports progress to the loading bar and the outcome to the caller.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/InfoDocUpdater.h"
#include "platform/core/Routine.h"

namespace platform {
class RoutineRunner;
}

class InfoDocsUpdater {
 public:
  static constexpr const char* INFO_DOC_EXTENSION = ".fadat";
  static constexpr double DOWNLOAD_TIMEOUT = 3.0;
  static constexpr int MAX_ATTEMPTS = 3;
  // Relative to the data folder, which is the document folder on desktop.
  static constexpr const char* folderPath = "gamedata/";
  static constexpr const char* infoDocPathFormat = "gamedata/{0}.fadat";

  using Updaters = std::vector<std::shared_ptr<InfoDocUpdater>>;
  using RunCallback =
      std::function<void(bool success, const std::string& message, const std::string& errorCode)>;
  using VersionCallback = std::function<void(bool isSuccess, const std::string& errorCode,
                                             Updaters updaters, bool isHashCheckSuccessful)>;
  using ResultCallback = std::function<void(bool success, const std::string& message)>;
  // The loading bar: (progress, weight, offset, text).
  using ProgressCallback =
      std::function<void(float progress, float weight, float offset, const std::string& text)>;

  static void Run(RunCallback callback);
  static void ClearAllInfoDocs();
  static void GetInfoFilesVersion(const std::vector<std::string>& infoFiles,
                                  VersionCallback callback);
  static platform::Routine RunUpdatersRoutine(Updaters allUpdaters, ResultCallback callback,
                                              bool isHashCheckSuccessful);
  static void UpdateLocalizationUpdate(ResultCallback callback);

  // The runner that steps the download routine once a frame; the running engine's by default.
  static void SetRoutineRunner(platform::RoutineRunner* runner);
  // Set while the loading scene exists; receives the first half of its bar.
  static void SetProgressUpdate(ProgressCallback progress);
  // The documents to check; the shared list of server-updatable documents by default.
  static void SetDownloadListForTesting(std::vector<std::string> names);

 private:
  static void StartUpdaters(Updaters updaters, ResultCallback callback, bool isHashCheckSuccessful);
};
