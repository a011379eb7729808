// libFuzzer target for reading a save file: decryption, the record's JSON, the digest check and
// the parse of the participants' text. The first byte picks how far in the rest of the input
// goes, since random bytes almost never decrypt:
//   0: the rest is the file's bytes;
//   1: the rest is the decrypted record text;
//   2: the rest is the participants' text, in a record with its correct digest.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/CryptoController.h"
#include "data/SaveFile.h"
#include "data/TypedSaveFile.h"
#include "foundation/DateTime.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/SaveDict.h"
#include "platform/net/Json.h"
#include "platform/net/JsonRead.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

// Whether the text is one this build writes as a save text: the participants' parts, a JSON
// object, in text the save format keeps unchanged (it replaces invalid UTF-8).
bool WrittenByThisBuild(const std::string& text) {
  try {
    (void)platform::Json(text).dump();
  } catch (const platform::Json::exception&) {
    return false;
  }
  const std::optional<platform::Json> parts = platform::ReadJson(text);
  return parts && parts->is_object();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Quiet();
  if (size == 0) return 0;
  const std::uint8_t mode = data[0] % 3;
  const platform::ByteView rest(data + 1, size - 1);
  const std::string text(fuzz_support::Text(data + 1, size - 1));
  TypedSaveFile<ISavableGlobal> file;
  std::string error;
  SaveFile::ReadResult result = SaveFile::ReadResult::Unreadable;
  if (mode == 0) {
    result = file.DecodeFile(rest, &error);
  } else if (mode == 1) {
    result = file.DecodeFile(CryptoController::instance().EncryptToBytes(text), &error);
  } else {
    SaveFile written;
    written.saveString = text;
    written.saveCount = 3;
    result = file.DecodeFile(written.EncodeFile(), &error);
    // A record this build wrote reads back whole, its digest matching.
    if (WrittenByThisBuild(text)) {
      if (result != SaveFile::ReadResult::Ok) fuzz_support::Fail("own record did not read back");
      if (file.saveString != text || file.saveCount != 3) fuzz_support::Fail("record changed");
    }
  }
  if (result == SaveFile::ReadResult::Unreadable && error.empty()) {
    fuzz_support::Fail("unreadable without a reason");
  }
  if (result == SaveFile::ReadResult::Ok) {
    if (std::optional<SaveDict<ISavableGlobal>> dict = file.GetSaveDict()) {
      std::vector<std::string> names;
      for (auto it = dict->AsJson().begin(); it != dict->AsJson().end(); ++it) {
        names.push_back(it.key());
      }
      // What a participant's load reads out of its part.
      for (const std::string& name : names) {
        SaveDict<ISavableGlobal> part = dict->TakeDict(name);
        (void)part.GetValueOrDefault<int>("saveCount", 0);
        (void)part.GetValueOrEmpty<std::string>("name");
        (void)part.GetValueOrEmpty<DateTime>("lastSaved");
        (void)part.GetValueOrEmpty<std::vector<int>>("list");
      }
    }
  }
  return 0;
}
