#include "startup/ExceptionReportSink.h"

#include "data/SaveModel.h"
#include "data/SaveModelHooks.h"
#include "platform/core/Engine.h"
#include "platform/services/Services.h"
#include "server/ServerVarsModel.h"
#include "server/api/ReportsAPI.h"
#include "startup/GameController.h"
#include "startup/GameModel.h"

ExceptionHandlerScript::Hooks RunningGameExceptionHooks() {
  ExceptionHandlerScript::Hooks h;
  h.nullRefNeedsToCrashGame = [] { return ServerVarsModel::nullRefNeedsToCrashGame; };
  h.sendSaveFileOnCrash = [] { return ServerVarsModel::sendSaveFileOnCrash; };
  h.isTestMode = [] { return GameModel::isTestMode; };
  h.handleCriticalExceptionFound = GameController::HandleCriticalExceptionFound;
  h.sendCrashReport = [](const std::string& message, const std::string& stackTrace) {
    platform::Services::CrashReporter().RecordError(message, stackTrace);
    ServerAPI::ReportCrash(message + "\n" + stackTrace, {});
  };
  h.uploadSaves = [](const std::string& description) {
    SaveModelHooks::Get().uploadSave(description, SaveModel::GetAllSaveStrings(), nullptr);
  };
  h.closeApp = [] {
    if (platform::Engine* engine = platform::Engine::Current()) engine->RequestQuit();
  };
  return h;
}
