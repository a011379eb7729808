#pragma once
// Owns the local save files: reads both at the start of the load chain, writes both on demand
// and every `minutesToAutoSave` minutes, keeps a backup of each at most every 15 minutes, and
// serves the support upload and export. Paths are relative to the data folder.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "data/SaveFile.h"
#include "foundation/DateTime.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/ISavableSystem.h"
#include "foundation/SaveDict.h"
#include "foundation/Singleton.h"
#include "platform/core/Log.h"
#include "platform/net/JsonRead.h"

// The participant interfaces that each own a save file.
enum class SavableType { ISavableGlobal, ISavableSystem };

class SaveModel : public Singleton<SaveModel> {
 public:
  static constexpr double BACKUP_TIME = 900;
  static constexpr float MIN_SAVE_INTERVAL = 3;

  // True when neither file could be read: a new game.
  bool LoadMethod();
  void Save(bool forceSave);
  void SaveLoop() { Save(false); }
  static void AllowSaving(bool enabled) { canSave = enabled; }
  static bool CanSave() { return canSave; }

  static std::string InterfaceName(SavableType type);
  static std::string GetSaveFileName(SavableType type, std::optional<bool> isChallenge = {});
  static std::string GetDocumentPath();
  int GetSaveCount(SavableType saveType) const;
  std::string GetSaveString(SavableType type) const;
  static std::vector<SavableType> GetDerivedSavableTypes();
  static std::unique_ptr<SaveFile> GetTypedSaveFile(SavableType type);

  void WriteSaveFile(SaveFile& record, const std::string& fileName);
  // Fills `record` from the file, or from its backup when the file is missing, empty or
  // damaged. False when neither gave a record.
  static bool ReadSaveFile(const std::string& fileName, SaveFile& record);

  static void RemoveSaveFile(SavableType type, std::optional<bool> isChallenge = {});
  static void DeleteCurrentAccountSaveFiles();
  static void DeleteChallengeSaveFiles();
  static void DeleteCurrentAccountSaveFilesAndRestart();
  static bool HasChallengeSave();
  // Copies every existing save file and backup to the same name plus ".wiped", which the
  // deletions above leave alone.
  static void BackupSaveFilesBeforeWipe();

  // The entry of `className` in the named game's file; nullopt when the file cannot be read,
  // failed its digest, or its text does not parse.
  static std::optional<SaveDict<ISavableGlobal>> GetSavableGlobalDict(std::string_view className,
                                                                      bool isChallenge);
  static std::optional<SaveDict<ISavableSystem>> GetSavableSystemDict(std::string_view className,
                                                                      bool isChallenge);
  template <typename T>
  static std::optional<SaveDict<ISavableGlobal>> GetSavableGlobalDict(bool isChallenge) {
    return GetSavableGlobalDict(ShortClassName(typeid(T)), isChallenge);
  }
  template <typename T>
  static std::optional<SaveDict<ISavableSystem>> GetSavableSystemDict(bool isChallenge) {
    return GetSavableSystemDict(ShortClassName(typeid(T)), isChallenge);
  }

  void UploadSaveToServer(const std::string& description, const std::string& panelMessage);
  // What an upload sends: each interface's name and the live model's save text ("" before the
  // load, or without a model).
  static platform::Json GetAllSaveStrings();
  static std::string GetExportString();
  static std::string GetSerializedString(const platform::Json& value);
  // A T read from JSON text; a text that does not parse or convert gives a new T, logged.
  template <typename T>
  static T GetDeserializedObject(const std::string& text) {
    std::optional<platform::Json> parsed = platform::ReadJson(text);
    try {
      if (parsed) return parsed->get<T>();
    } catch (const std::exception&) {
    }
    platform::LogError("Save", "Could not read an object from its JSON text");
    return T{};
  }

  void WriteTestFile(SavableType type);
  bool LoadTestSave(SavableType type);

  float saveTimer() const { return saveTimer_; }
  // Forgets the run's backup times and blocked backups, and allows saving again.
  static void ResetRunStateForTesting();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void SavePass();
  platform::Json SaveStrings() const;
  void MakeBackupIfDue(const std::string& path);
  static void KeepBackupAfterFailedLoad(const std::string& fileName);
  static std::string ShortClassName(const std::type_info& type);

  static inline bool canSave = true;
  static inline std::map<std::string, DateTime> lastBackupTime;
  // Files whose last load fell back to the backup, was invalidated or stopped at a failing
  // participant: their backup is the last good copy and is not replaced for the rest of the run.
  static inline std::set<std::string> keepBackup;

  std::optional<std::map<SavableType, std::unique_ptr<SaveFile>>> allSaveFiles;
  float saveTimer_ = 0;
};
