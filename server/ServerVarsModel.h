#pragma once
// The server variables: named values that tune every formula, timer, limit and address. Each
// is a static field read directly (`ServerVarsModel::minutesToAutoSave`); the documents
// "ServerVarOverride" and "ServerVarsInfo" replace the built-in defaults when the model starts.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/Singleton.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVDouble.h"
#include "platform/core/Event.h"
#include "server/ServerVarTable.h"

class ServerVarsModel : public Singleton<ServerVarsModel> {
 public:
#include "server/ServerVarFields.h"

  void Awake() override;

  // Reads both documents, applies them, raises VarsLoaded and checks the version.
  void LoadVars();

  void SetServerVar(std::string_view serverVarName, std::optional<std::string_view> value);
  std::string GetServerVarValue(std::string_view serverVarName) const;

  // Sets `variable` to `defaultValue`, then converts the base document's text for `key`, if any.
  template <typename T>
  void TryGetValue(T& variable, std::string_view key, const T& defaultValue) {
    variable = defaultValue;
    AssignFromBase(ServerVarPointer(&variable), key);
  }
  // Splits the base document's text for `key` at `separator`; the list changes only when every
  // piece converts. False when the text is there but does not convert.
  template <typename T>
  bool TryGetList(std::vector<T>& list, std::string_view key, char separator) {
    return AssignListFromBase(ServerVarPointer(&list), key, separator);
  }

  bool CheckVersions(const std::string& clientVersionString,
                     const std::string& serverVersionString);
  void CheckStartMessage();
  void StartMessageYesButtonAction();
  static void DownloadNewVersionHandler();
  static std::string GetRateGameURL();

  static TimeSpan challengeTournamentPreviewDuration();
  static TimeSpan challengeTournamentParticipationDuration();

  // Parses "major.minor[.build[.revision]]"; nullopt for anything else.
  static std::optional<std::vector<int>> ParseVersion(std::string_view text);

  platform::Event<> VarsLoaded;
  bool startUpMessageShown = false;

  std::unordered_map<std::string, const ServerVarSlot*> allFieldInfos;
  std::map<std::string, std::optional<std::string>, std::less<>> allServerVars;
  std::map<std::string, std::string, std::less<>> allServerVarsOverride;

 private:
  void ReadOverrides();
  void ReadBaseDocument();
  void ApplyDocuments();
  void ReadLists();
  void AssignFromBase(const ServerVarPointer& slot, std::string_view key);
  bool AssignListFromBase(const ServerVarPointer& slot, std::string_view key, char separator);
};
