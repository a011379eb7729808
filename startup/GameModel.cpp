/*
 * Keeps the player's dismissed start-up messages and the version marks of the save file, and turns
 * version text into numbers that can be compared. Saving writes these values into the global
 * section of the save. Loading reads them back, raises an error panel when the save is marked as
 * not production, and ends with the beta wipe check. That check compares the saved version just
 * read with the server's, so it has to come after the reading. Outside code asks about dismissed
 * messages through a slot filled in the constructor.
 */
#include "startup/GameModel.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "data/SaveModel.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Log.h"
#include "server/ServerVarHooks.h"
#include "server/ServerVarsModel.h"
#include "startup/GameController.h"
#include "startup/StartupServices.h"
#include "ui/PanelModel.h"

// The dismissed start-up messages, asked about when the controller's load chain ends; after the
// screen blocker, the first of the game's models.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ScreenBlocker"), GameModel);

// The clock's entry has always come right after this one in the save.
SKYREND_SAVE_PARTICIPANT(ISavableGlobal, GameModel, SaveOrder::Before("ZVTime"));

GameModel::GameModel() {
  // The lambda looks the model up on each call instead of capturing this, so with no instance the
  // answer is simply false.
  hookFills_.push_back(FillSlot(&ServerVarHooks::startupMessageIgnored, [](const std::string& id) {
    GameModel* model = instance();
    return model != nullptr && model->StartupMessageIgnored(id);
  }));
}

namespace {

std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, sep)) parts.push_back(part);
  return parts;
}

// Accepts two to four dot-separated parts of one to nine digits each; "7" or "7.x" gives nullopt.
// The digit limit also keeps stoll within range.
std::optional<std::vector<long long>> ParseVersion(const std::string& text) {
  auto parts = Split(text, '.');
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  std::vector<long long> numbers;
  for (const auto& p : parts) {
    if (p.empty() || !std::all_of(p.begin(), p.end(), ::isdigit) || p.size() > 9) {
      return std::nullopt;
    }
    numbers.push_back(std::stoll(p));
  }
  return numbers;
}

}  // namespace

int GameModel::BundleVersionOf(const std::string& version) {
  std::string joined;
  // Single digits are padded so that the parts keep their places: "7.10.2" becomes "071002" and
  // then 71002, while "7.9.0" gives 70900 and stays smaller.
  for (const auto& part : Split(version, '.')) joined += part.size() == 1 ? "0" + part : part;
  // Nine digits fit an int, so stoi cannot overflow; empty, longer or non-digit text gives 0.
  if (joined.empty() || joined.size() > 9 ||
      !std::all_of(joined.begin(), joined.end(), ::isdigit)) {
    return 0;
  }
  return std::stoi(joined);
}

double GameModel::majorAppVersion() {
  return ZVTool::GetMajorAppVersion(appVersion);
}

int GameModel::CompareVersions(const std::string& a, const std::string& b) {
  auto va = ParseVersion(a), vb = ParseVersion(b);
  if (!va || !vb) return -2;
  size_t n = std::max(va->size(), vb->size());
  // The shorter version is filled up with zeros, so "7.10" equals "7.10.0". Comparing numbers puts
  // "7.9" before "7.10", which comparing the text would not.
  va->resize(n, 0);
  vb->resize(n, 0);
  return *va < *vb ? -1 : (*va == *vb ? 0 : 1);
}

void GameModel::AddIgnoredStartupMessage(const std::string& id) {
  if (!StartupMessageIgnored(id)) ignoredStartUpMessageIds.push_back(id);
}

bool GameModel::StartupMessageIgnored(const std::string& id) const {
  return std::find(ignoredStartUpMessageIds.begin(), ignoredStartUpMessageIds.end(), id) !=
         ignoredStartUpMessageIds.end();
}

void GameModel::RestartAcceptedAction(PanelScript*) {
  GameController::RestartGame(true, true);
}

void GameModel::SaveToSaveDict(SaveDict<ISavableGlobal>& saveDict) {
  saveDict["ignoredMessageIds"] = platform::Json(ignoredStartUpMessageIds);
  saveDict["savedAppVersion"] = appVersion;
  saveDict["lastConnectedVersion"] = lastConnectedVersion;
  SaveModel* saves = SaveModel::instance();
  int count = saves ? saves->GetSaveCount(SavableType::ISavableGlobal) : -1;
  // A save count of zero, or no SaveModel at all (-1), marks the save as production; otherwise the
  // flag is written as it stands.
  if (count < 1) saveFileIsProduction = true;
  saveDict["production"] = saveFileIsProduction;
}

void GameModel::LoadFromSaveDict(SaveDict<ISavableGlobal>& saveDict) {
  // Cleared first because the loop below appends, and ids from an earlier load would otherwise
  // stay.
  ignoredStartUpMessageIds.clear();
  const platform::Json& ids = saveDict.AsJson().contains("ignoredMessageIds")
                                  ? saveDict.AsJson()["ignoredMessageIds"]
                                  : platform::Json::array();
  if (ids.is_array()) {
    for (const auto& id : ids) {
      if (id.is_string()) ignoredStartUpMessageIds.push_back(id.get<std::string>());
    }
  }
  savedAppVersion = ZVTool::GetStringFromDict("savedAppVersion", saveDict.AsJson());
  lastConnectedVersion =
      saveDict.GetValueOrDefault<std::string>("lastConnectedVersion", lastConnectedVersion);
  // A save without this key leaves the flag unchanged and raises no panel.
  if (saveDict.ContainsKey("production")) {
    saveFileIsProduction = saveDict.GetValueOrDefault<bool>("production", false);
    if (!saveFileIsProduction) {
      const std::string code = StartupServices::Get().supportCode();
      if (PanelModel* panels = PanelModel::instance()) {
        panels->CreateUnrecoverableErrorPanel("Error", CorruptedSaveText(code));
      }
    }
  }
  CheckBetaWipeSoon();
}

std::string GameModel::CorruptedSaveText(const std::string& supportCode) {
  return "Your save file may be corrupted. Please contact " + supportEmail +
         " with the following information:\n\nGAME: " + gameName +
         "\nERROR CODE: 12\nNAME:  staging\nSUPPORT: " + supportCode;
}

void GameModel::CheckBetaWipeSoon() {
  if (!ServerVarsModel::needToWipeBeta) return;
  CheckIfNeedToWipeSaveFiles(savedAppVersion, ServerVarsModel::wipeVersion);
}

bool GameModel::CheckIfNeedToWipeSaveFiles(const std::string& savedVersion,
                                           const std::string& serverVersion) {
  if (savedVersion.size() <= 1) return false;
  // Only -1 leads to a wipe, so equal, newer and unparsable (-2) versions leave the files alone.
  // Saved "7.9.0" against server "7.10.0" goes on to the wipe.
  if (CompareVersions(savedVersion, serverVersion) != -1) return false;
  platform::LogError("game", "Wiping beta save file! client version:" + savedVersion +
                                 ", server:" + serverVersion);
  SaveModel::DeleteCurrentAccountSaveFilesAndRestart();
  return true;
}
