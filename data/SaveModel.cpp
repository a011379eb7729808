/*
 * Loads, saves, backs up, deletes and exports the game's progress, kept as one file per
 * participant interface, with separate names for challenge mode. LoadMethod reads the records into
 * allSaveFiles and loads them; before that a save pass finds nothing to write. Save checks the
 * timer and canSave, each record builds its text, and WriteSaveFile encodes it, writes the file
 * and copies it to the backup when due. A file that does not decode is replaced by its backup on
 * reading, and keepBackup then protects that backup. canSave, keepBackup and lastBackupTime are
 * static, so they outlive a SaveModel and serve the static calls too.
 */
#include "data/SaveModel.h"

#include <cxxabi.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/SaveModelHooks.h"
#include "data/TypedSaveFile.h"
#include "foundation/ExceptionHandlerScript.h"
#include "foundation/ISaveExport.h"
#include "foundation/SaveFileParticipants.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "platform/engine/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/io/FileSystem.h"
#include "platform/net/JsonRead.h"

// Reads the autosave interval in its Awake; the participants reach it later, in the load chain. The
// clock has always come right after it.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::Before("ZVTime"), SaveModel);

namespace {

using platform::FileSystem;

constexpr const char* kLog = "Save";
constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kWipedSuffix = ".wiped";

// Read in one piece at its size: a save file is large, and a byte-wise read costs more than
// its decryption.
std::optional<platform::Bytes> ReadWhole(const std::filesystem::path& full) {
  // Opening at the end makes tellg return the file's size; the seek to 0 below is then needed
  // before reading. An empty file gives an empty buffer, not nullopt, so callers test for both.
  std::ifstream in(full, std::ios::binary | std::ios::ate);
  if (!in) return std::nullopt;
  const std::streamoff size = in.tellg();
  if (size < 0 || !in.seekg(0)) return std::nullopt;
  platform::Bytes bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), size);
  // Writes replace the file by a rename, so the open one keeps its size.
  if (in.gcount() != size) return std::nullopt;
  return bytes;
}

// A missing file gives nullopt silently, as in a new game; one that exists but cannot be read is
// logged as well.
std::optional<platform::Bytes> ReadBytes(const std::string& path) {
  if (!FileSystem::FileExists(path)) return std::nullopt;
  auto full = FileSystem::Resolve(path);
  auto bytes = full ? ReadWhole(*full) : std::nullopt;
  if (!bytes) platform::LogError(kLog, "Save file " + path + " exists but cannot be read");
  return bytes;
}

// Stands in for the encoded files in test mode. False means savetest.txt could not be read; a
// missing key or a text that is not an object still counts as read, with an empty saveString.
bool ReadTestSave(const std::string& fileName, SaveFile& record) {
  auto text = FileSystem::ReadAllText(SaveModel::GetDocumentPath() + "savetest.txt");
  if (!text) return false;
  platform::Json all = platform::ReadJson(*text).value_or(platform::Json());
  if (!all.is_object())
    platform::LogError(kLog, "savetest.txt is not a JSON object; loading it empty");
  // Challenge names such as ISavableGlobalChallenge.adat match neither case, so they load empty.
  std::string key = fileName == "ISavableGlobal.adat"   ? "ISavableGlobal"
                    : fileName == "ISavableSystem.adat" ? "ISavableSystem"
                                                        : "";
  record.saveString.clear();
  if (!key.empty() && all.is_object() && all.contains(key)) {
    const auto& member = all[key];
    // A string member is taken as save text as it stands; an object is serialized first, so the
    // test file may hold either form.
    record.saveString =
        member.is_string() ? member.get<std::string>() : SaveFile::Serialize(member);
  }
  return true;
}

// A file that no longer reads (another key, a damaged disk) is about to be replaced, by its
// backup's state or a new game: the first such copy is kept for support, so the progress in it
// is not destroyed.
void KeepUnreadableCopy(const std::string& path, const std::optional<platform::Bytes>& bytes) {
  const std::string keep = path + ".unreadable";
  if (!bytes || bytes->empty() || FileSystem::FileExists(keep)) return;
  if (FileSystem::Copy(path, keep)) {
    platform::LogError(kLog, "Kept the unreadable " + path + " as " + keep);
  }
}

std::vector<std::string> AllSaveFileNames() {
  std::vector<std::string> names;
  // The mode is passed explicitly, since leaving it out would name the current mode's files twice.
  for (bool challenge : {false, true}) {
    for (SavableType type : SaveModel::GetDerivedSavableTypes()) {
      names.push_back(SaveModel::GetSaveFileName(type, challenge));
    }
  }
  return names;
}

}  // namespace

void SaveModel::Awake() {
  int minutes = SaveModelHooks::Get().minutesToAutoSave();
  if (minutes <= 0) {
    platform::LogError(kLog, "minutesToAutoSave must be positive; using 5");
    minutes = 5;
  }
  // Minutes to seconds: 5 gives 300. The same period is passed as the first delay.
  const float period = static_cast<float>(minutes) * 60.0f;
  InvokeRepeating("SaveLoop", period, period, [this] { SaveLoop(); });
}

void SaveModel::Update() {
  // The timer may end slightly below zero; Save tests only whether it is above zero.
  if (saveTimer_ > 0) saveTimer_ -= platform::Time::deltaTime();
}

void SaveModel::ResetRunStateForTesting() {
  canSave = true;
  lastBackupTime.clear();
  keepBackup.clear();
}

// These names build the file names and are the keys of uploads and savetest.txt, so changing one
// makes existing saves unfindable. Any value other than ISavableGlobal gets the second name, so a
// new enum value needs its own case here, in GetTypedSaveFile and in GetDerivedSavableTypes.
std::string SaveModel::InterfaceName(SavableType type) {
  return type == SavableType::ISavableGlobal ? "ISavableGlobal" : "ISavableSystem";
}

std::string SaveModel::GetSaveFileName(SavableType type, std::optional<bool> isChallenge) {
  // Without an explicit mode the name follows the mode at the time of the call: ISavableGlobal
  // gives ISavableGlobal.adat, or ISavableGlobalChallenge.adat in challenge mode.
  bool challenge = isChallenge ? *isChallenge : ZVConst::IsInChallengeMode();
  return InterfaceName(type) + (challenge ? "Challenge" : "") + ".adat";
}

// On a desktop the documents live at the root of the data folder.
std::string SaveModel::GetDocumentPath() {
  return "";
}

std::vector<SavableType> SaveModel::GetDerivedSavableTypes() {
  return {SavableType::ISavableGlobal, SavableType::ISavableSystem};
}

std::unique_ptr<SaveFile> SaveModel::GetTypedSaveFile(SavableType type) {
  if (type == SavableType::ISavableGlobal) return std::make_unique<TypedSaveFile<ISavableGlobal>>();
  if (type == SavableType::ISavableSystem) return std::make_unique<TypedSaveFile<ISavableSystem>>();
  if (SaveModelHooks::Get().isTestMode())
    platform::LogError(kLog, "Returned a non typed save dict");
  return std::make_unique<SaveFile>();
}

// -1 means either that nothing is loaded yet or that this type has no record.
int SaveModel::GetSaveCount(SavableType saveType) const {
  if (!allSaveFiles) return -1;
  auto it = allSaveFiles->find(saveType);
  return it == allSaveFiles->end() ? -1 : it->second->saveCount;
}

// Returns the text the record already holds; it does not ask the participants for their present
// state.
std::string SaveModel::GetSaveString(SavableType type) const {
  if (!allSaveFiles) return "";
  auto it = allSaveFiles->find(type);
  return it == allSaveFiles->end() ? "" : it->second->saveString;
}

bool SaveModel::LoadMethod() {
  // Drops the records of any earlier load, so a second call starts from the files again.
  allSaveFiles.emplace();
  bool anyRead = false;
  for (SavableType type : GetDerivedSavableTypes()) {
    // A kill during an earlier run's write leaves its temporary behind; the file itself is whole.
    const std::string fileName = GetSaveFileName(type);
    const std::string path = GetDocumentPath() + fileName;
    FileSystem::RemoveStaleTemporaries(path);
    FileSystem::RemoveStaleTemporaries(path + kBackupSuffix);
    std::unique_ptr<SaveFile> record = GetTypedSaveFile(type);
    if (ReadSaveFile(fileName, *record)) {
      anyRead = true;
    } else {
      // The failed read was given the old record, so a new one is made to keep any remains of it
      // out of the new game.
      record = GetTypedSaveFile(type);
    }
    auto& slot = (*allSaveFiles)[type];
    // The record enters the map before Load runs, so code reached from Load can already look it up
    // by type.
    slot = std::move(record);
    if (!slot->Load() || slot->LoadFailed()) KeepBackupAfterFailedLoad(fileName);
  }
  return !anyRead;
}

// The next save holds only the participants before the failing one: the backup still has all.
void SaveModel::KeepBackupAfterFailedLoad(const std::string& fileName) {
  const std::string path = GetDocumentPath() + fileName;
  auto saved = ReadBytes(path + kBackupSuffix);
  // Without a usable backup there is nothing to keep, and blocking the path would prevent a first
  // one from being made.
  if (!saved || saved->empty()) return;
  keepBackup.insert(path);
  platform::LogError(kLog, "Keeping " + path + kBackupSuffix + " for this run: its load failed");
}

void SaveModel::Save(bool forceSave) {
  // A save within 3 seconds of the last write is put off, not dropped. The deferred call comes
  // back through this test, so a write made meanwhile can put it off again. A forced save skips
  // the timer but not canSave, which is checked when the save finally runs.
  if (!forceSave && saveTimer_ > 0) {
    Invoke("DeferredSave", MIN_SAVE_INTERVAL, [this] { Save(false); });
    return;
  }
  if (canSave) SavePass();
}

// A record whose text could not be built keeps its file as it was.
void SaveModel::SavePass() {
  // Before a load there are no records, so an early save cannot overwrite the files with state
  // that never came from them.
  if (!allSaveFiles) return;
  for (SavableType type : GetDerivedSavableTypes()) {
    auto it = allSaveFiles->find(type);
    if (it == allSaveFiles->end()) continue;
    if (!it->second->Save()) {
      platform::LogError(kLog, "Not writing " + GetSaveFileName(type) + ": its save text failed");
      continue;
    }
    // The name is chosen by the mode now, not the mode at load, so after a mode change LoadMethod
    // must replace the records before the next save.
    WriteSaveFile(*it->second, GetSaveFileName(type));
  }
}

// Tests neither canSave nor the timer: a direct caller writes at once. Failures are logged and
// passed to the exception handler, never thrown to the caller, so one file's failure does not stop
// SavePass from writing the next.
void SaveModel::WriteSaveFile(SaveFile& record, const std::string& fileName) {
  const std::string path = GetDocumentPath() + fileName;
  try {
    platform::Bytes bytes = record.EncodeFile();
    if (bytes.empty()) {
      ExceptionHandlerScript::HandleException(
          "(SaveModel.WriteSafeFile) Trying to save empty save string", "");
    } else {
      if (!FileSystem::WriteAllBytes(path, bytes)) {
        throw std::runtime_error("Could not write the save file " + path);
      }
      // The backup copies the file on disk, so it must come after the write has succeeded.
      MakeBackupIfDue(path);
    }
    // A throw skips this line, so a failed write or backup does not itself delay the next save.
    saveTimer_ = MIN_SAVE_INTERVAL;
  } catch (...) {
    auto failure = std::current_exception();
    platform::LogError(kLog, ExceptionHandlerScript::Describe(failure));
    ExceptionHandlerScript::HandleException(
        "(SaveModel.WriteSaveFile) " + ExceptionHandlerScript::Message(failure),
        ExceptionHandlerScript::CurrentStackTrace());
  }
}

// The first write of a path in a run makes a backup, unless it is blocked. After a copy at second
// 0, a write at second 899 leaves the backup alone and one at second 900 replaces it.
void SaveModel::MakeBackupIfDue(const std::string& path) {
  if (keepBackup.count(path)) return;
  const DateTime now = DateTime::UtcNow();
  auto last = lastBackupTime.find(path);
  if (last != lastBackupTime.end() && now < last->second.AddSeconds(BACKUP_TIME)) return;
  if (!FileSystem::Copy(path, path + kBackupSuffix)) {
    throw std::runtime_error("Could not copy the save file " + path + " to its backup");
  }
  // Recorded after the copy succeeds, so a failed copy is tried again at the next write.
  lastBackupTime[path] = now;
}

// Tries the main file, then the backup. With a digest mismatch in either and no good copy, the
// record is invalidated and the result is true, so LoadMethod does not take it for a new game. If
// neither decodes and no digest failed, the result is false.
bool SaveModel::ReadSaveFile(const std::string& fileName, SaveFile& record) {
  const SaveModelHooks& hooks = SaveModelHooks::Get();
  if (hooks.isTestMode() && hooks.loadFromTestSave()) return ReadTestSave(fileName, record);

  const std::string path = GetDocumentPath() + fileName;
  const std::string backup = path + kBackupSuffix;
  // Neither file exists: a new game, which is not worth an error in the log.
  if (!FileSystem::FileExists(path) && !FileSystem::FileExists(backup)) return false;

  bool invalidated = false;
  auto main = ReadBytes(path);
  if (main && !main->empty()) {
    std::string error;
    SaveFile::ReadResult result = record.DecodeFile(*main, &error);
    if (result == SaveFile::ReadResult::Ok) return true;
    invalidated = result == SaveFile::ReadResult::Invalidated;
    // A digest mismatch is handled by invalidation below, so only other decoding failures leave an
    // .unreadable copy.
    if (!invalidated) KeepUnreadableCopy(path, main);
    platform::LogError(kLog, "Deserialization failed for " + path + ": " +
                                 (invalidated ? "digest mismatch" : error) + "; trying " + backup);
  }
  auto saved = ReadBytes(backup);
  if (saved && !saved->empty()) {
    // An empty or missing backup holds nothing to protect, so it does not block backups.
    keepBackup.insert(path);
    std::string error;
    SaveFile::ReadResult result = record.DecodeFile(*saved, &error);
    if (result == SaveFile::ReadResult::Ok) {
      platform::LogWarning(kLog, "Loaded " + path + " from its backup");
      return true;
    }
    invalidated = invalidated || result == SaveFile::ReadResult::Invalidated;
    platform::LogError(
        kLog, "Deserialization failed for " + backup + ": " +
                  (result == SaveFile::ReadResult::Invalidated ? "digest mismatch" : error));
  }
  // A record that failed its digest still counts as read, with fresh state.
  if (invalidated) {
    record.InvalidateSave();
    return true;
  }
  return false;
}

// Removes the file and its .bak; the .wiped and .unreadable copies stay.
void SaveModel::RemoveSaveFile(SavableType type, std::optional<bool> isChallenge) {
  const std::string path = GetDocumentPath() + GetSaveFileName(type, isChallenge);
  // Both go even when one cannot, so a stale backup never outlives its deleted file.
  const bool fileGone = FileSystem::Delete(path);
  const bool backupGone = FileSystem::Delete(path + kBackupSuffix);
  // The kept backup is gone with it: the file that starts afresh here gets backups again.
  if (backupGone) keepBackup.erase(path);
  if (!fileGone || !backupGone) {
    platform::LogError(kLog, "Could not delete " + path + " or its backup");
  }
}

void SaveModel::DeleteCurrentAccountSaveFiles() {
  for (bool challenge : {false, true}) {
    for (SavableType type : GetDerivedSavableTypes()) RemoveSaveFile(type, challenge);
  }
}

void SaveModel::DeleteChallengeSaveFiles() {
  for (SavableType type : GetDerivedSavableTypes()) RemoveSaveFile(type, true);
}

void SaveModel::DeleteCurrentAccountSaveFilesAndRestart() {
  DeleteCurrentAccountSaveFiles();
  // The records are still in memory, and a save on the way out would write the deleted progress
  // back. Saving stays off until AllowSaving or the test reset turns it on.
  canSave = false;
  if (platform::Engine* engine = platform::Engine::Current()) engine->RequestQuit();
}

// The backup counts because ReadSaveFile can load from it alone. Only the ISavableGlobal file is
// looked at, not the ISavableSystem one.
bool SaveModel::HasChallengeSave() {
  const std::string path = GetDocumentPath() + GetSaveFileName(SavableType::ISavableGlobal, true);
  return FileSystem::FileExists(path) || FileSystem::FileExists(path + kBackupSuffix);
}

// Must run before the deletions, while the files still exist. A copy that fails is logged and the
// rest go on.
void SaveModel::BackupSaveFilesBeforeWipe() {
  for (const std::string& name : AllSaveFileNames()) {
    // The backup's copy gets both suffixes, as in ISavableGlobal.adat.bak.wiped.
    for (std::string path : {GetDocumentPath() + name, GetDocumentPath() + name + kBackupSuffix}) {
      if (FileSystem::FileExists(path) && !FileSystem::Copy(path, path + kWipedSuffix)) {
        platform::LogError(kLog, "Could not keep a copy of " + path + " before the wipe");
      }
    }
  }
}

namespace {

// Reads from disk into a temporary record and never calls Load on it, so the live model's records
// stay as they are and its unsaved changes are not seen. Reading through the backup still blocks
// that path's backups, as in a normal load.
template <typename T>
std::optional<SaveDict<T>> ReadParticipantDict(SavableType type, std::string_view className,
                                               bool isChallenge) {
  TypedSaveFile<T> record;
  // A record that failed its digest holds nothing to take: the caller keeps its own values.
  if (!SaveModel::ReadSaveFile(SaveModel::GetSaveFileName(type, isChallenge), record) ||
      record.IsInvalidated()) {
    return std::nullopt;
  }
  auto all = record.GetSaveDict();
  if (!all) return std::nullopt;
  return all->template GetValueOrEmpty<SaveDict<T>>(className);
}

}  // namespace

std::optional<SaveDict<ISavableGlobal>> SaveModel::GetSavableGlobalDict(std::string_view className,
                                                                        bool isChallenge) {
  return ReadParticipantDict<ISavableGlobal>(SavableType::ISavableGlobal, className, isChallenge);
}

std::optional<SaveDict<ISavableSystem>> SaveModel::GetSavableSystemDict(std::string_view className,
                                                                        bool isChallenge) {
  return ReadParticipantDict<ISavableSystem>(SavableType::ISavableSystem, className, isChallenge);
}

void SaveModel::UploadSaveToServer(const std::string& description,
                                   const std::string& panelMessage) {
  // Sends the texts as the records hold them, without saving first. The callback owns a copy of
  // panelMessage, so it may run after this call has returned.
  SaveModelHooks::Get().uploadSave(description, SaveStrings(), [panelMessage](bool ok) {
    if (ok && !panelMessage.empty()) SaveModelHooks::Get().showAlert("SUPPORT", panelMessage);
  });
}

platform::Json SaveModel::SaveStrings() const {
  platform::Json all = platform::Json::object();
  for (SavableType type : GetDerivedSavableTypes()) all[InterfaceName(type)] = GetSaveString(type);
  return all;
}

platform::Json SaveModel::GetAllSaveStrings() {
  if (const SaveModel* model = instance()) return model->SaveStrings();
  platform::Json all = platform::Json::object();
  // Without a model the keys stay the same with empty texts, so the receiver gets one shape in
  // both cases.
  for (SavableType type : GetDerivedSavableTypes()) all[InterfaceName(type)] = "";
  return all;
}

std::string SaveModel::GetExportString() {
  platform::Json dict = platform::Json::object();
  for (auto& entry : SaveFileParticipants<ISaveExport>::All()) {
    ISaveExport* exporter = entry.instance ? entry.instance() : nullptr;
    // A participant with no live instance has nothing to export.
    if (!exporter) continue;
    try {
      exporter->ExportToDict(dict);
    } catch (...) {
      // One failing exporter does not lose the export: the others still run, and whatever it had
      // already put in the dictionary remains.
      platform::LogError(kLog, "Export of " + entry.className + " failed: " +
                                   ExceptionHandlerScript::Describe(std::current_exception()));
    }
  }
  return SaveFile::Serialize(dict);
}

std::string SaveModel::GetSerializedString(const platform::Json& value) {
  return SaveFile::Serialize(value);
}

// Writes the plain save text, not the encoded form, to a name such as ISavableGlobaltest.txt,
// which LoadTestSave reads back.
void SaveModel::WriteTestFile(SavableType type) {
  FileSystem::WriteAllText(GetDocumentPath() + InterfaceName(type) + "test.txt",
                           GetSaveString(type));
}

// True means there was nothing to load, the same sense as LoadMethod. An empty file counts as
// nothing, which is what WriteTestFile leaves when no record exists.
bool SaveModel::LoadTestSave(SavableType type) {
  auto text = FileSystem::ReadAllText(GetDocumentPath() + InterfaceName(type) + "test.txt");
  if (!text || text->empty()) return true;
  // Allows a test load before LoadMethod. The record then belongs to the live set, so the next
  // save pass writes it to the real save file.
  if (!allSaveFiles) allSaveFiles.emplace();
  std::unique_ptr<SaveFile> record = GetTypedSaveFile(type);
  record->saveString = *text;
  auto& slot = (*allSaveFiles)[type];
  slot = std::move(record);
  slot->Load();
  return false;
}

// Gives the name under which a participant's entry is looked up: game::Inventory has its last "::"
// at index 4, so the text from index 6, Inventory, is returned.
std::string SaveModel::ShortClassName(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // If demangling fails, the raw type name is used. The text is copied here because the buffer is
  // freed next.
  std::string name = status == 0 && demangled ? demangled : type.name();
  // __cxa_demangle allocates with malloc, so the caller must release the result with free; a null
  // pointer is fine.
  std::free(demangled);
  auto colon = name.rfind("::");
  return colon == std::string::npos ? name : name.substr(colon + 2);
}
