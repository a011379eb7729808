/*
 * Builds the callbacks through which the exception handler reaches the running game: they read
 * switches and game state, send reports, upload scrubbed saves and close the app. The upload and
 * the closing share one static state: uploadSaves marks it pending, and closeApp then leaves a
 * waiting quit that the upload's answer or a timer carries out, whichever comes first. The upload
 * must therefore start before closeApp runs, or the app quits without waiting for it.
 */
#include "startup/ExceptionReportSink.h"

#include <memory>
#include <set>

#include "data/SaveFile.h"
#include "data/SaveModel.h"
#include "data/SaveModelHooks.h"
#include "platform/engine/Engine.h"
#include "platform/services/Services.h"
#include "prestige/PrestigeModel.h"
#include "server/ServerVarsModel.h"
#include "server/api/ReportsAPI.h"
#include "startup/GameController.h"
#include "startup/GameModel.h"
#include "ui/PanelModel.h"
#include "ui/ScreenBlocker.h"

namespace {

// How long closing waits for the crash's save upload at most.
constexpr double kUploadWaitSeconds = 3.0;
// A developer report's closing: the screen stays blocked, dimmed soon, until the app closes.
constexpr float kCrashSoonBlockSeconds = 11.0f;
constexpr float kCrashSoonDimDelay = 0.5f;
// One second less than the block above, so the screen is still covered when the quit comes; keep
// it below that value.
constexpr double kCrashSoonSeconds = 10.0;

// The upload of the crash's saves: whether it is under way, and a quit that waits for it.
struct CrashUpload {
  bool pending = false;
  bool quitWaiting = false;
};
// One instance for the whole process, because the hooks capture nothing and the upload's answer
// and the timer arrive after the hook that started them has returned.
CrashUpload& Upload() {
  static CrashUpload upload;
  return upload;
}

void Quit() {
  // Clearing first makes the later of the two triggers, answer or timer, find quitWaiting false
  // and do nothing.
  Upload() = CrashUpload{};
  if (platform::Engine* engine = platform::Engine::Current()) engine->RequestQuit();
}

// The uploaded saves carry no sign-in secrets.
void Scrub(platform::Json& value) {
  // Keys are compared exactly, including case, so each spelling needs its own entry.
  static const std::set<std::string> kSecrets = {"authToken", "auth_token", "password",
                                                 "passwordHash", "token"};
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end();) {
      if (kSecrets.count(it.key())) {
        // erase returns the following member, so only the other branch advances; stepping here too
        // would skip a member unchecked.
        it = value.erase(it);
      } else {
        Scrub(*it);
        ++it;
      }
    }
  } else if (value.is_array()) {
    // Reaches objects inside lists: {"a":[{"token":1}]} becomes {"a":[{}]}.
    for (auto& entry : value) Scrub(entry);
  }
}

}  // namespace

platform::Json CrashUploadSaves(const platform::Json& saveStrings) {
  platform::Json out = platform::Json::object();
  for (const auto& [name, text] : saveStrings.items()) {
    // An entry that is no string is dropped with its name, while unparsable text below keeps its
    // name.
    if (!text.is_string()) continue;
    // The false turns parse exceptions off, so a damaged save yields a discarded value instead of
    // throwing in the middle of crash handling.
    platform::Json save = platform::Json::parse(text.get<std::string>(), nullptr, false);
    // A text that is no JSON cannot be checked for secrets, so it stays behind.
    if (save.is_discarded()) {
      out[name] = "";
      continue;
    }
    Scrub(save);
    out[name] = SaveFile::Serialize(save);
  }
  return out;
}

ExceptionHandlerScript::Hooks RunningGameExceptionHooks() {
  ExceptionHandlerScript::Hooks h;
  h.nullRefNeedsToCrashGame = [] { return ServerVarsModel::nullRefNeedsToCrashGame; };
  h.sendSaveFileOnCrash = [] { return ServerVarsModel::sendSaveFileOnCrash; };
  h.isTestMode = [] { return GameModel::isTestMode; };
  h.handleCriticalExceptionFound = GameController::HandleCriticalExceptionFound;
  h.loadFlags = []() -> std::optional<ExceptionHandlerScript::LoadFlags> {
    // No value means there is no controller to ask, which differs from flags that are all false.
    if (GameController::instance() == nullptr) return std::nullopt;
    return ExceptionHandlerScript::LoadFlags{GameController::isGameLoaded(),
                                             GameController::isBonusModelLoaded(),
                                             GameController::isStageLogicLoaded(),
                                             GameController::isNewGame};
  };
  h.prestigeStatus = []() -> std::optional<bool> {
    if (PrestigeModel::instance() == nullptr) return std::nullopt;
    return PrestigeModel::isPrestiging;
  };
  h.sendCrashReport = [](const std::string& traceback) { ServerAPI::ReportCrash(traceback, {}); };
  h.setCrashReporterKey = [](const std::string& key, const std::string& value) {
    platform::Services::CrashReporter().SetCustomKey(key, value);
  };
  h.recordCrash = [](const std::string& message, const std::string& stackTrace) {
    platform::Services::CrashReporter().RecordError(message, stackTrace);
  };
  h.showErrorAlert = [](const std::string& text) {
    if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("Error", text);
  };
  h.crashSoon = [] {
    ScreenBlocker::Add(kCrashSoonBlockSeconds, true, kCrashSoonDimDelay);
    platform::Services::Queue().Post(Quit, kCrashSoonSeconds);
  };
  h.uploadSaves = [](const std::string& description) {
    // Set before the call, since an upload that answered immediately would otherwise be marked
    // pending after it had finished.
    Upload().pending = true;
    SaveModelHooks::Get().uploadSave(description, CrashUploadSaves(SaveModel::GetAllSaveStrings()),
                                     [](bool) {
                                       // The result is ignored: a failed upload ends the wait just
                                       // as a successful one does.
                                       Upload().pending = false;
                                       if (Upload().quitWaiting) Quit();
                                     });
  };
  // Closing waits a little for the upload, which would otherwise die with the app.
  h.closeApp = [] {
    if (!Upload().pending) return Quit();
    Upload().quitWaiting = true;
    // The timer is not cancelled. If the upload answers after 1 second, Quit runs then, and at 3
    // seconds this check finds nothing waiting.
    platform::Services::Queue().Post(
        [] {
          if (Upload().quitWaiting) Quit();
        },
        kUploadWaitSeconds);
  };
  return h;
}
