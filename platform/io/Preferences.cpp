/*
 * Holds the preferences as one JSON object in static memory and moves it to and from the file.
 * Getters, setters and deletes reach it through Loaded(), which reads the file on first use and
 * again when the data root has changed. Changes set a dirty flag, and Save() writes only when it
 * is set. SaveSoon() sets a separate flag that FlushSoon() turns into a Save().
 */
#include "platform/io/Preferences.h"

#include <climits>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/io/FileSystem.h"
#include "platform/net/Json.h"
#include "platform/net/JsonRead.h"

namespace platform {
namespace {

constexpr std::string_view kCategory = "Preferences";
constexpr std::string_view kDamagedSuffix = ".damaged";

// values is an object at all times, since loading rejects other kinds, so lookup and erase by key
// are valid. dirty means memory has changes the file lacks; saveSoon only asks for a flush and may
// be set without dirty.
struct State {
  Json values = Json::object();
  std::filesystem::path loadedRoot;
  bool loaded = false;
  bool dirty = false;
  bool saveSoon = false;
};

State& GetState() {
  static State state;
  return state;
}

// A damaged file is kept aside so a later Save cannot destroy what is left of it.
void SetAsideDamaged(const std::string& reason) {
  LogError(kCategory, "The preferences file is damaged (" + reason + "); starting empty");
  const std::string file(Preferences::kFileName);
  // The copy leaves the original in place until a later Save() replaces it. A newly damaged file
  // overwrites the earlier copy.
  if (!FileSystem::Copy(file, file + std::string(kDamagedSuffix))) {
    LogError(kCategory, "Could not keep a copy of the damaged preferences file");
  }
}

void LoadFromDisk(State& state) {
  state.values = Json::object();
  state.dirty = false;
  // Marked as loaded before reading, so a missing or damaged file counts as an empty set of
  // values. Otherwise every access would read it again, and log and copy the damage each time.
  state.loaded = true;
  state.loadedRoot = FileSystem::DataRoot();
  // Comes before the read because a missing file returns early, and its leftover temporaries must
  // go too.
  FileSystem::RemoveStaleTemporaries(Preferences::kFileName);
  const auto text = FileSystem::ReadAllText(Preferences::kFileName);
  if (!text) return;
  std::string error;
  std::optional<Json> parsed = ReadJson(*text, &error);
  if (!parsed || !parsed->is_object()) {
    SetAsideDamaged(!parsed ? "not JSON: " + error : "not an object");
    return;
  }
  state.values = std::move(*parsed);
}

State& Loaded() {
  State& state = GetState();
  // Loading replaces the values, so changes not saved before the data folder switched are dropped
  // here.
  if (!state.loaded || !FileSystem::IsDataRoot(state.loadedRoot)) LoadFromDisk(state);
  return state;
}

// The pointer leads into the shared state; use it before any call that may change or reload the
// values.
const Json* Find(std::string_view key) {
  const Json& values = Loaded().values;
  const auto it = values.find(key);  // a long key is not copied to be looked up
  return it == values.end() ? nullptr : &*it;
}

void Set(std::string_view key, Json value) {
  State& state = Loaded();
  // A new key gets a null slot, whose type differs from those the setters pass, so it always
  // counts as a change.
  Json& slot = state.values[std::string(key)];
  // Writing the same value again leaves nothing to save (numbers compare across kinds, and the
  // kind is part of what is stored).
  if (slot.type() == value.type() && slot == value) return;
  slot = std::move(value);
  state.dirty = true;
}

}  // namespace

void Preferences::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void Preferences::SetInt(std::string_view key, int value) {
  Set(key, value);
}

void Preferences::SetFloat(std::string_view key, float value) {
  Set(key, static_cast<double>(value));
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) {
  const Json* value = Find(key);
  return value && value->is_string() ? value->get<std::string>() : std::string(defaultValue);
}

int Preferences::GetInt(std::string_view key, int defaultValue) {
  const Json* value = Find(key);
  // There is no conversion between kinds: a stored 7.0 gives the default. An integer such as
  // 3000000000 passes this test but is outside int, so it gives the default as well instead of
  // being cut down.
  if (!value || !value->is_number_integer()) return defaultValue;
  const auto wide = value->get<long long>();
  if (wide < INT_MIN || wide > INT_MAX) return defaultValue;
  return static_cast<int>(wide);
}

float Preferences::GetFloat(std::string_view key, float defaultValue) {
  const Json* value = Find(key);
  return value && value->is_number_float() ? value->get<float>() : defaultValue;
}

bool Preferences::HasKey(std::string_view key) {
  return Find(key) != nullptr;
}

void Preferences::DeleteKey(std::string_view key) {
  State& state = Loaded();
  if (state.values.erase(std::string(key)) > 0) state.dirty = true;
}

void Preferences::DeleteAll() {
  State& state = Loaded();
  state.values = Json::object();
  // Set even if there was nothing to delete, so the next Save() writes an empty object.
  state.dirty = true;
}

bool Preferences::Save() {
  State& state = Loaded();
  // A failed write is not retried every frame; the changes wait in memory for the next Save().
  state.saveSoon = false;
  if (!state.dirty) return true;
  // The replace handler substitutes invalid UTF-8 in a string; the default handler would throw.
  if (!FileSystem::WriteAllText(
          kFileName, state.values.dump(-1, ' ', false, Json::error_handler_t::replace))) {
    LogError(kCategory, "Saving the preferences failed; they stay in memory");
    return false;
  }
  state.dirty = false;
  return true;
}

void Preferences::SaveSoon() {
  GetState().saveSoon = true;
}

bool Preferences::FlushSoon() {
  // Save() clears the mark before it writes, so a failed flush is reported once and the next call
  // returns true.
  return !GetState().saveSoon || Save();
}

void Preferences::Reload() {
  LoadFromDisk(GetState());
}

}  // namespace platform
