#include "data/SaveFile.h"

#include <limits>

#include "data/CryptoController.h"
#include "data/SaveModelHooks.h"
#include "foundation/ExceptionHandlerScript.h"
#include "platform/core/Log.h"

namespace {

bool ReadString(const platform::Json& record, const char* key, std::string& out) {
  auto it = record.find(key);
  if (it == record.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool ReadCount(const platform::Json& record, std::int32_t& out) {
  auto it = record.find("saveCount");
  if (it == record.end() || it->is_null()) return true;
  if (!it->is_number_integer()) return false;
  auto value = it->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  out = static_cast<std::int32_t>(value);
  return true;
}

}  // namespace

std::string SaveFile::Serialize(const platform::Json& value) {
  return value.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
}

bool SaveFile::Save() {
  std::optional<std::string> text = GetSaveString();
  if (!text) return false;
  saveString = std::move(*text);
  // Stops at the top of the stored 32-bit count: wrapping would turn it negative, and -1 means
  // an invalidated record.
  if (saveCount < std::numeric_limits<std::int32_t>::max()) ++saveCount;
  return true;
}

bool SaveFile::Load() {
  loadFailed_ = false;
  try {
    LoadSaveString();
    return true;
  } catch (...) {
    auto failure = std::current_exception();
    platform::LogError("Save", "LoadSaveString failed!\n" +
                                   ExceptionHandlerScript::Describe(failure) + ": " +
                                   ExceptionHandlerScript::Message(failure));
    loadFailed_ = true;
    return false;
  }
}

void SaveFile::PrepareForSave() {
  playerData =
      CryptoController::instance().TransformDigest(CryptoController::HashSHA256(saveString));
}

void SaveFile::PrepareForLoad() {
  try {
    std::string digest = CryptoController::instance().TransformDigest(playerData);
    const SaveModelHooks& hooks = SaveModelHooks::Get();
    if (hooks.isTestMode() && hooks.loadFromTestSave()) return;
    if (digest != CryptoController::HashSHA256(saveString)) {
      platform::LogError("Save", "Save file hash check failed!!");
      InvalidateSave();
    }
  } catch (...) {
    platform::LogError("Save", "Decryption fail! Save file tempered!\n" +
                                   ExceptionHandlerScript::Describe(std::current_exception()));
    InvalidateSave();
  }
}

void SaveFile::InvalidateSave() {
  saveCount = -1;
  saveString.clear();
}

std::string SaveFile::ToJsonText() {
  PrepareForSave();
  platform::Json record = platform::Json::object();
  record["saveString"] = saveString;
  record["playerData"] = playerData;
  record["saveCount"] = saveCount;
  return Serialize(record);
}

SaveFile::ReadResult SaveFile::FromJsonText(std::string_view text, std::string* error) {
  platform::Json record = platform::Json::parse(text, nullptr, false);
  std::string newString, newDigest;
  std::int32_t newCount = 0;
  const char* problem = nullptr;
  if (record.is_discarded() || !record.is_object()) {
    problem = "the record is not a JSON object";
  } else if (!ReadString(record, "saveString", newString) ||
             !ReadString(record, "playerData", newDigest) || !ReadCount(record, newCount)) {
    problem = "a record member has the wrong kind";
  }
  if (problem) {
    if (error) *error = problem;
    return ReadResult::Unreadable;
  }
  saveString = std::move(newString);
  playerData = std::move(newDigest);
  saveCount = newCount;
  PrepareForLoad();
  return IsInvalidated() ? ReadResult::Invalidated : ReadResult::Ok;
}

platform::Bytes SaveFile::EncodeFile() {
  return CryptoController::instance().EncryptToBytes(ToJsonText());
}

SaveFile::ReadResult SaveFile::DecodeFile(platform::ByteView bytes, std::string* error) {
  std::string text;
  try {
    text = CryptoController::instance().DecryptFromBytes(bytes);
  } catch (const SaveDecryptError& e) {
    if (error) *error = e.what();
    return ReadResult::Unreadable;
  }
  return FromJsonText(text, error);
}
