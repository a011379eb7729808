/*
 * Fills the static game variables from two documents and acts on a few of them: the version check,
 * the start-up message and the store links. LoadVars first reads both documents into maps of key
 * to text, then walks the variable table, applying the base value and after it the override. Lists
 * follow in a separate pass that uses the base document only. Listeners of VarsLoaded run once
 * everything is assigned. A text that does not convert is logged and leaves the variable as it
 * was, so one bad cell does not stop the load.
 */
#include "server/ServerVarsModel.h"

#include "data/InfoDocCell.h"
#include "data/InfoDocs.h"
#include "data/SaveModelHooks.h"
#include "foundation/ExceptionHandlerScript.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolScreen.h"
#include "platform/core/Log.h"
#include "server/ServerReplyInterface.h"
#include "server/ServerVarHooks.h"
#include "server/ServerVarText.h"

// Loads the variables in its Awake; the models after it read them. The panels and the toasts come
// before it (declared there).
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Place{}, ServerVarsModel);

namespace {

// The number display and the camera sizing below this folder read these variables.
const bool kHelperQueriesInstalled = [] {
  // The queries are installed during static initialization but read the variables at each call, so
  // they return the loaded values once LoadVars has run.
  ZVTool::SetMinScientificQuery([] { return ServerVarsModel::minScientific; });
  ZVTool::SetCameraAspectLimitsQuery([] {
    return ZVTool::CameraAspectLimits{ServerVarsModel::minCameraAspectRatio,
                                      ServerVarsModel::minCameraAspectRatioIPhone};
  });
  return true;
}();

// The save files below this folder save on the interval the variables set.
const bool kSaveIntervalInstalled = [] {
  SaveModelHooks::Get().minutesToAutoSave = [] { return ServerVarsModel::minutesToAutoSave; };
  return true;
}();

constexpr std::string_view kLog = "ServerVarsModel";

bool IsBlank(std::string_view text) {
  return InfoDocCell::TrimBlanks(text).empty();
}

void LogChangeTypeFailed(const std::string& failure, std::string_view text,
                         const std::string& kind) {
  platform::LogError(
      kLog, "ChangeType failed: " + failure + ": convert " + std::string(text) + " to " + kind);
}

}  // namespace

void ServerVarsModel::Awake() {
  LoadVars();
}

// Both documents must be in their maps before ApplyDocuments looks keys up, and the lists must be
// read before VarsLoaded tells listeners that the values are ready. The version check comes last
// so that it sees the loaded `minVersion`; its result is not used here, as it opens the update
// panel itself.
void ServerVarsModel::LoadVars() {
  ReadOverrides();
  ReadBaseDocument();
  ApplyDocuments();
  ReadLists();
  VarsLoaded.Invoke();
  CheckVersions(ServerVarHooks::Get().appVersion(), minVersion);
}

void ServerVarsModel::ReadOverrides() {
  InfoDoc doc = InfoDocs::GetInfoDoc("ServerVarOverride");
  allServerVarsOverride.clear();
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    const std::string& key = doc.GetCellString(row, "ServerVarsKey", false);
    const std::string& value = doc.GetCellString(row, "Value", false);
    // An empty value means no override, so an override cannot blank a variable that the base
    // document sets. When a key appears twice, the later row wins.
    if (IsBlank(key) || value.empty()) continue;
    allServerVarsOverride[key] = value;
  }
}

void ServerVarsModel::ReadBaseDocument() {
  InfoDoc doc = InfoDocs::GetInfoDoc("ServerVarsInfo");
  allServerVars.clear();
  auto& hooks = ServerVarHooks::Get();
  // Huawei builds share the "Amazon" column; there is no third one.
  const char* column = hooks.isAmazonAppStore() || hooks.isHuaweiBuild() ? "Amazon" : "Google";
  for (int row = 0; row < doc.GetRowCount(); ++row) {
    const std::string& key = doc.GetCellString(row, "ServerVarsKey", false);
    if (key.empty()) continue;
    const std::string& value = doc.GetCellString(row, column, false);
    // An empty cell is kept as a key without text, unlike a key that is absent: it later resets a
    // string to empty and is logged as a failure for other kinds, while an absent key touches
    // nothing.
    allServerVars[key] = value.empty() ? std::nullopt : std::optional<std::string>(value);
  }
}

void ServerVarsModel::ApplyDocuments() {
  for (const ServerVarSlot& slot : ServerVarTable()) {
    if (slot.role != ServerVarRole::Scalar && slot.role != ServerVarRole::Fixed) continue;
    // SetServerVar finds the slot through this map, so the entry must exist before the calls
    // below. The map points into the table's own elements, which therefore must not move.
    allFieldInfos[slot.key] = &slot;
    if (auto base = allServerVars.find(slot.key); base != allServerVars.end()) {
      SetServerVar(slot.key,
                   base->second ? std::optional<std::string_view>(*base->second) : std::nullopt);
    }
    // Applied second so that it wins. If the override does not convert, the base value just
    // assigned remains.
    if (auto over = allServerVarsOverride.find(slot.key); over != allServerVarsOverride.end()) {
      SetServerVar(slot.key, over->second);
    }
  }
}

void ServerVarsModel::ReadLists() {
  for (const ServerVarSlot& slot : ServerVarTable()) {
    if (slot.role == ServerVarRole::List) AssignListFromBase(slot.value, slot.key, ',');
  }
}

// Writes to a slot the caller supplies, without needing an entry in `allFieldInfos`.
void ServerVarsModel::AssignFromBase(const ServerVarPointer& slot, std::string_view key) {
  auto found = allServerVars.find(key);
  if (found == allServerVars.end()) return;
  std::optional<std::string_view> text;
  if (found->second) text = *found->second;
  std::string failure;
  if (!ServerVarText::Assign(slot, text, failure)) {
    LogChangeTypeFailed(failure, text.value_or(""),
                        ServerVarText::KindName(slot, ServerVarRole::Scalar));
  }
}

bool ServerVarsModel::AssignListFromBase(const ServerVarPointer& slot, std::string_view key,
                                         char separator) {
  auto found = allServerVars.find(key);
  // Nothing to read counts as success and keeps the current list; false means only that a piece
  // did not convert.
  if (found == allServerVars.end() || !found->second || found->second->empty()) return true;
  std::string failure;
  if (ServerVarText::AssignList(slot, *found->second, separator, failure)) return true;
  LogChangeTypeFailed(failure, *found->second, ServerVarText::KindName(slot, ServerVarRole::List));
  return false;
}

void ServerVarsModel::SetServerVar(std::string_view serverVarName,
                                   std::optional<std::string_view> value) {
  // Looks up the document key, not the slot's `name`. Unknown keys are ignored without a log, and
  // before ApplyDocuments has run that is every key.
  auto found = allFieldInfos.find(std::string(serverVarName));
  if (found == allFieldInfos.end()) return;
  const ServerVarSlot& slot = *found->second;
  std::string failure;
  if (!ServerVarText::Assign(slot.value, value, failure)) {
    LogChangeTypeFailed(failure, value.value_or(""),
                        ServerVarText::KindName(slot.value, slot.role));
  }
}

std::string ServerVarsModel::GetServerVarValue(std::string_view serverVarName) const {
  auto found = allFieldInfos.find(std::string(serverVarName));
  // Lists and unlisted variables are not in the map, so they give an empty string just as unknown
  // keys do.
  if (found == allFieldInfos.end()) return "";
  return ServerVarText::Format(found->second->value);
}

// Accepts two to four non-negative numbers: "7.10.0" gives {7, 10, 0}, while "7", "7..1" and
// "7.-1" give no version. Signs are refused before the conversion, so "+7.1" fails too.
std::optional<std::vector<int>> ServerVarsModel::ParseVersion(std::string_view text) {
  std::vector<int> parts;
  size_t start = 0;
  while (true) {
    size_t end = text.find('.', start);
    std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
    int value = -1;
    std::string failure;
    if (piece.empty() || piece.front() == '-' || piece.front() == '+' ||
        !InfoDocCell::Convert(piece, value, failure) || value < 0) {
      return std::nullopt;
    }
    parts.push_back(value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (parts.size() < 2 || parts.size() > 4) return std::nullopt;
  return parts;
}

bool ServerVarsModel::CheckVersions(const std::string& clientVersionString,
                                    const std::string& serverVersionString) {
  auto client = ParseVersion(clientVersionString);
  auto server = ParseVersion(serverVersionString);
  if (!client || !server) {
    std::string message =
        "(ServerVarsModel.CheckVersions) Version string was not in a correct "
        "format: \"" +
        (client ? serverVersionString : clientVersionString) + "\"";
    ExceptionHandlerScript::HandleException(message, ExceptionHandlerScript::CurrentStackTrace());
    // An unreadable version counts as recent enough, so a malformed document does not bring up the
    // update panel.
    return true;
  }
  // A missing part counts lower than any present part: 6.2 is lower than 6.2.0.
  if (*client < *server) {
    ServerReplyInterface::Get().createUpdateGamePanel(serverVersionString);
    return false;
  }
  return true;
}

void ServerVarsModel::CheckStartMessage() {
  if (startUpMessageShown || !needToShowStartMessage) return;
  if (ServerVarHooks::Get().startupMessageIgnored(startMessageId)) return;
  // Set before the panel is tried, so a missing panel gives one warning and no further attempts.
  // An ignored message returns earlier and leaves the flag unset.
  startUpMessageShown = true;
  if (!ServerVarHooks::Get().createStartupMessagePanel()) {
    platform::LogWarning(kLog, "No panel to show the start-up message " + startMessageId);
  }
}

void ServerVarsModel::StartMessageYesButtonAction() {
  // A link of one character counts as no link, the same as an empty one.
  if (startMessageButtonLink.size() <= 1) return;
  auto& hooks = ServerVarHooks::Get();
  if (hooks.isTestMode()) platform::LogInfo(kLog, "Opening url:" + startMessageButtonLink);
  hooks.openURL(startMessageButtonLink);
}

void ServerVarsModel::DownloadNewVersionHandler() {
  auto& hooks = ServerVarHooks::Get();
  // This slot has no default function, and calling an empty std::function would throw.
  if (hooks.showRateGamePage) {
    hooks.showRateGamePage();
  } else {
    platform::LogError(kLog, "AdsModel.instance is null");
  }
}

// Amazon is asked first, so it wins if both hooks say true; Google is the fallback.
std::string ServerVarsModel::GetRateGameURL() {
  auto& hooks = ServerVarHooks::Get();
  if (hooks.isAmazonAppStore()) return amazonAppStoreLink;
  if (hooks.isHuaweiBuild()) return huaweiAppStoreLink;
  return googleAppStoreLink;
}

// The variable holds plain seconds, a kind the documents can set, whereas no text converts to a
// TimeSpan. A value of 90 gives one and a half minutes.
TimeSpan ServerVarsModel::challengeTournamentPreviewDuration() {
  return TimeSpan::FromSeconds(challengeTournamentPreviewDurationSeconds);
}

TimeSpan ServerVarsModel::challengeTournamentParticipationDuration() {
  return TimeSpan::FromSeconds(challengeTournamentParticipationDurationSeconds);
}
