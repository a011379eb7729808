/*
 * Turns a list of document names into one hash request and a chain of sequential downloads. Run
 * passes the names to GetInfoFilesVersion, which keeps an updater for each document that reports
 * it needs an update, and StartUpdaters hands those to a coroutine that works through them in list
 * order. Outcomes travel back through nested callbacks, so the caller gets its answer there and
 * not from a return value. The runner, the progress callback and the list override are
 * process-wide state in function-local statics, so they must be set before a run that relies on
 * them.
 */
#include "server/InfoDocsUpdater.h"

#include <optional>

#include "data/LocalizationModel.h"
#include "data/TextFormat.h"
#include "platform/engine/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/RoutineRunner.h"
#include "platform/io/FileSystem.h"
#include "server/ServerAPI.h"
#include "server/ServerVarsModel.h"
#include "server/api/SessionAPI.h"

#if __has_include("foundation/ZVConst.h")
#include "foundation/ZVConst.h"
#define SKYREND_HAS_ZVCONST 1
#endif

namespace {

constexpr std::string_view kLog = "InfoDocsUpdater";

// Borrowed: whoever sets the runner keeps it alive until it is replaced. While it is null,
// StartUpdaters falls back to the running engine's runner.
platform::RoutineRunner*& Runner() {
  static platform::RoutineRunner* runner = nullptr;
  return runner;
}

InfoDocsUpdater::ProgressCallback& Progress() {
  static InfoDocsUpdater::ProgressCallback progress;
  return progress;
}

// An engaged optional wins even when its vector is empty, so an empty override means "no
// documents" and not "use the default list".
std::optional<std::vector<std::string>>& DownloadListOverride() {
  static std::optional<std::vector<std::string>> names;
  return names;
}

std::vector<std::string> DownloadList() {
  if (DownloadListOverride()) return *DownloadListOverride();
#ifdef SKYREND_HAS_ZVCONST
  return std::vector<std::string>(std::begin(ZVConst::SERVER_INFO_FILES),
                                  std::end(ZVConst::SERVER_INFO_FILES));
#else
  return {};
#endif
}

// A missing key and a value that is not a string both give an empty string, so a malformed reply
// does not throw here.
std::string MemberText(const platform::Json& member, const char* key) {
  auto found = member.find(key);
  return found != member.end() && found->is_string() ? found->get<std::string>() : "";
}

// The updater for one listed name, or none when the reply has no member for it.
std::shared_ptr<InfoDocUpdater> UpdaterFor(const platform::Json& data, const std::string& name) {
  auto member = data.find(name);
  if (member == data.end()) {
    platform::LogError(kLog, "Expected infodoc <" + name + "> but server did not return hash");
    return nullptr;
  }
  // A member that is not an object is treated as an empty one: the document still gets an updater,
  // with empty hash and address. The conditional yields a temporary, which the const reference
  // keeps alive to the end of the function.
  const platform::Json& fields = member->is_object() ? *member : platform::Json::object();
  return std::make_shared<InfoDocUpdater>(name, MemberText(fields, "hash"),
                                          MemberText(fields, "url"));
}

void ReportFailure(const InfoDocsUpdater::RunCallback& callback, const std::string& errorCode) {
  if (callback) {
    callback(false, LocalizationModel::GetLocalizedString("INFODOCS_UPDATE_FAILED"), errorCode);
  }
}

// The hash request succeeded but the client is stopped; the panel the server client raised
// holds the loading scene, so only an unexpected code is reported back.
void StoppedAfterReply(const InfoDocsUpdater::RunCallback& callback, const std::string& errorCode) {
  if (errorCode.empty()) {
    platform::LogError(kLog, "Loading Stopped: A generic error occurred");
  } else if (errorCode == ServerVarsModel::maintenanceErrorCode) {
    platform::LogError(kLog, "Loading Stopped: Server is in maintenance");
  } else if (errorCode == ServerVarsModel::gameUpdatedErrorCode) {
    platform::LogError(kLog, "Loading Stopped: Client version is below server min version");
  } else {
    ReportFailure(callback, errorCode);
  }
}

// Maintenance ends the run without calling back, so a caller must not count on an answer for every
// failed request. Other codes are logged and reported.
void HashRequestFailed(const InfoDocsUpdater::RunCallback& callback, const std::string& code) {
  if (code == ServerVarsModel::maintenanceErrorCode) {
    platform::LogWarning(kLog, "Error 555 - Maintenance Code Response. Infodocs not updated.");
    return;
  }
  platform::LogError(kLog, code == ServerVarsModel::forbiddenAccessErrorCode
                               ? std::string("Error 403 - Not Enough Pylons")
                               : "Error " + code);
  ReportFailure(callback, code);
}

// Written by the download's completion and read by the waiting coroutine. The two flags are
// separate because a finished download may still have failed.
struct DownloadState {
  bool done = false;
  bool result = false;
};

}  // namespace

void InfoDocsUpdater::SetRoutineRunner(platform::RoutineRunner* runner) {
  Runner() = runner;
}

void InfoDocsUpdater::SetProgressUpdate(ProgressCallback progress) {
  Progress() = std::move(progress);
}

void InfoDocsUpdater::SetDownloadListForTesting(std::vector<std::string> names) {
  DownloadListOverride() = std::move(names);
}

void InfoDocsUpdater::Run(RunCallback callback) {
  GetInfoFilesVersion(DownloadList(), [callback](bool isSuccess, const std::string& errorCode,
                                                 Updaters updaters, bool isHashCheckSuccessful) {
    if (!isSuccess) {
      HashRequestFailed(callback, errorCode);
      return;
    }
    // A successful reply can still leave the client stopped, so these flags are tested before any
    // download starts.
    if (ServerAPI::isUnderMaintenance || ServerAPI::isOutOfDate) {
      StoppedAfterReply(callback, errorCode);
      return;
    }
    // The error code of the hash reply is carried along unchanged; a failed download is identified
    // by the message, which holds the document's name.
    StartUpdaters(
        std::move(updaters),
        [callback, errorCode](bool success, const std::string& message) {
          if (callback) callback(success, message, errorCode);
        },
        isHashCheckSuccessful);
  });
}

void InfoDocsUpdater::GetInfoFilesVersion(const std::vector<std::string>& infoFiles,
                                          VersionCallback callback) {
  // An empty list is answered at once, as not successful and without a request.
  if (infoFiles.empty()) {
    if (callback) callback(false, "", {}, false);
    return;
  }
  // The names are captured by copy because the reply may arrive after the caller's vector is gone.
  auto onReply = [infoFiles, callback](const ServerResponse& reply) {
    Updaters kept;
    if (reply.IsSuccess) {
      // Walking the requested names, not the reply's members, keeps the downloads in list order
      // and ignores documents nobody asked for.
      for (const std::string& name : infoFiles) {
        auto updater = UpdaterFor(reply.GetData(), name);
        if (updater && updater->NeedsUpdate()) kept.push_back(std::move(updater));
      }
    }
    if (callback) callback(reply.IsSuccess, reply.ErrorCode, std::move(kept), true);
  };
  try {
    ServerAPI::InfoFilesVersion(onReply);
  } catch (const std::exception& error) {
    // The server client is not initialised yet: a failed sync the caller can retry.
    platform::LogError(kLog, std::string("Document versions not requested: ") + error.what());
    if (callback) callback(false, "Unknown", {}, true);
  }
}

void InfoDocsUpdater::StartUpdaters(Updaters updaters, ResultCallback callback,
                                    bool isHashCheckSuccessful) {
  // A runner set explicitly takes precedence over the engine's. With neither, the callback gets a
  // failure with an empty message.
  platform::RoutineRunner* runner = Runner();
  if (!runner && platform::Engine::Current()) runner = &platform::Engine::Current()->routines();
  if (!runner) {
    platform::LogError(kLog, "No routine runner for the document downloads");
    if (callback) callback(false, "");
    return;
  }
  runner->Start(
      RunUpdatersRoutine(std::move(updaters), std::move(callback), isHashCheckSuccessful));
}

// The parameters are taken by value because the coroutine frame must own them across its
// suspensions; references could dangle after the first co_await.
platform::Routine InfoDocsUpdater::RunUpdatersRoutine(Updaters allUpdaters, ResultCallback callback,
                                                      bool isHashCheckSuccessful) {
  if (allUpdaters.empty()) {
    if (callback) callback(isHashCheckSuccessful, "");
    co_return;
  }
  // One budget for the whole list, not one per document. With 3 attempts, a single failure of the
  // first document leaves 2 for all that follow.
  int attemptsLeft = MAX_ATTEMPTS;
  bool lastResult = false;
  std::string failedName;
  const size_t count = allUpdaters.size();
  for (size_t index = 0; index < count && failedName.empty(); ++index) {
    InfoDocUpdater& updater = *allUpdaters[index];
    if (Progress()) {
      std::string text =
          TextFormat::Format(LocalizationModel::GetLocalizedString("INFODOCS_UPDATE_PROGRESS"),
                             {std::to_string(index + 1), std::to_string(count)});
      // Sent before the document is downloaded, so the fraction counts finished documents: with
      // two of them it is 0 and then 0.5, while the text counts 1 and 2.
      Progress()(static_cast<float>(index) / static_cast<float>(count), 0.5f, 0.0f, text);
    }
    while (true) {
      // Shared with the completion, which may outlive this routine.
      auto state = std::make_shared<DownloadState>();
      updater.Update([state](bool result) {
        state->done = true;
        state->result = result;
      });
      // A named awaitable: GCC 12 destroys capturing temporaries in a co_await twice.
      platform::WaitUntil downloaded{[done = &state->done] { return *done; }};
      // The awaitable holds a raw pointer into the state, which stays valid because the local
      // shared pointer lives in the coroutine frame during the wait.
      co_await downloaded;
      lastResult = state->result;
      if (lastResult) {
        // Parsed before the loop moves on, so the progress text of the next document can already
        // use the new strings.
        if (updater.name == LocalizationModel::LOCALIZATION_UPDATE_INFO_DOC) {
          LocalizationModel::ParseLocalizationInfoDocFromCSV(updater.name, false);
        }
        break;
      }
      platform::LogError(kLog, "Failed to download infodoc <" + updater.name + ">");
      // Failures take the budget from 3 to 2, 1 and 0. The pause comes only when an attempt is
      // left, so the last failure is reported without delay.
      if (--attemptsLeft >= 1) {
        co_await platform::WaitForSeconds{DOWNLOAD_TIMEOUT};
        continue;
      }
      // A non-empty name also ends the outer loop, so the documents after the failed one are not
      // tried.
      failedName = updater.name;
      break;
    }
  }
  if (callback) callback(isHashCheckSuccessful && lastResult, failedName);
}

void InfoDocsUpdater::UpdateLocalizationUpdate(ResultCallback callback) {
  ServerAPI::InfoFilesVersion([callback](const ServerResponse& reply) {
    if (!reply.IsSuccess) {
      if (callback) {
        callback(false, LocalizationModel::GetLocalizedString("LOCALIZATION_UPDATE_FAILED"));
      }
      return;
    }
    Updaters kept;
    std::string name(LocalizationModel::LOCALIZATION_UPDATE_INFO_DOC);
    // Checked first because UpdaterFor logs an error for an absent member, while here absence just
    // means there is nothing to refresh and the callback reports success.
    if (reply.GetData().contains(name)) {
      auto updater = UpdaterFor(reply.GetData(), name);
      if (updater && updater->NeedsUpdate()) kept.push_back(std::move(updater));
    }
    StartUpdaters(std::move(kept), callback, true);
  });
}

void InfoDocsUpdater::ClearAllInfoDocs() {
  std::string folder(folderPath);
  for (const std::string& entry : platform::FileSystem::List(folder)) {
    // The extension has 6 characters, so an entry needs at least one more in front of it to be
    // deleted.
    if (entry.size() > 6 && entry.ends_with(INFO_DOC_EXTENSION)) {
      platform::FileSystem::Delete(folder + entry);
    }
  }
}
