// libFuzzer target for the dictionary reads over outside JSON: the input is read with the
// bounded reader, then every entry goes through the typed reads, list and dictionary
// conversions and the save dictionary's reads. The same text also goes through the list
// reader and the indenting formatter.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/JsonHelper.h"
#include "foundation/SaveDict.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVDouble.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolCollections.h"
#include "platform/net/JsonRead.h"
#include "platform/net/JsonWalk.h"
#include "tools/fuzz/FuzzSupport.h"

// Sends the whole input as text through the formatter and the list reader, then through the
// bounded reader. Only text that parses goes on to the depth and round trip checks, and only an
// object goes on to the reads by key. The results of those reads are thrown away, so they show
// crashes and not wrong values.
#define FUZZ_PET_MEMBERS(X) X(NoPet, 0) X(Dog, 1) X(Cat, 3) X(Owl, -2)
// The values leave a gap at 2 and include a negative, so numbers in the input can fall on a
// member, between members or outside them.
ZV_ENUM(FuzzPet, FUZZ_PET_MEMBERS)

namespace {

// The key must be present in dict, since its entry is dereferenced below without a check.
void ReadEntry(const platform::Json& dict, const std::string& key) {
  (void)ZVTool::GetValueOrDefault<int>(key, dict, 0);
  (void)ZVTool::GetValueOrDefault<std::int64_t>(key, dict, 0);
  (void)ZVTool::GetValueOrDefault<std::uint8_t>(key, dict, 0);
  (void)ZVTool::GetValueOrDefault<float>(key, dict, 0);
  (void)ZVTool::GetValueOrDefault<bool>(key, dict, false);
  (void)ZVTool::GetValueOrDefault<DateTime>(key, dict, DateTime::MinValue);
  (void)ZVTool::GetValueOrDefault<TimeSpan>(key, dict, TimeSpan::Zero);
  (void)ZVTool::GetValueOrDefault<ZVDouble>(key, dict, ZVDouble());
  (void)ZVTool::GetValueOrDefault<FuzzPet>(key, dict, FuzzPet::NoPet);
  (void)ZVTool::GetValueOrEmpty<std::string>(key, dict);
  (void)ZVTool::GetValueOrEmpty<platform::Json>(key, dict);
  (void)ZVTool::GetValueOrEmpty<std::vector<platform::Json>>(key, dict);
  (void)ZVTool::GetValueOrEmpty<std::vector<int>>(key, dict);
  (void)ZVTool::GetValueOrEmpty<std::map<std::string, double>>(key, dict);
  (void)ZVTool::GetInt(key, dict, 0);
  (void)ZVTool::GetStringFromDict(key, dict, false);
  (void)ZVTool::GetDateTimeFromDict(key, dict);

  // Points into dict itself, so it holds only while dict is unchanged; the const reference keeps
  // this function from changing it.
  const platform::Json* value = &*dict.find(key);
  (void)ZVTool::ConvertToStringDictionary(value);
  (void)ZVTool::ConvertToIntDictionary(value);
  (void)ZVTool::ConvertToBoolDictionary(value);
  (void)ZVTool::ConvertToTimeDictionary(value);
  (void)ZVTool::ConvertToDoubleList(value);
  (void)ZVTool::ConvertToIntList(value);
  (void)ZVTool::ConvertToBoolList(value);
  (void)ZVTool::ConvertJSONDict<FuzzPet, int>(*value);
  (void)ZVTool::ConvertJSONDict<std::string, DateTime>(*value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::Quiet();
  const std::string_view text = fuzz_support::Text(data, size);
  (void)JsonHelper::FormatJson(text);
  (void)ZVTool::ParseJsonToList<int>(text);
  (void)ZVTool::ParseJsonToList<platform::Json>(text);

  std::optional<platform::Json> parsed = platform::ReadJson(text);
  // Text that doesn't parse is an ordinary outcome, not a failure.
  if (!parsed) return 0;
  if (!platform::JsonValueDepthWithin(*parsed)) fuzz_support::Fail("read past the depth limit");
  // What is read is written back the same way.
  const std::string dumped = platform::DumpJson(*parsed);
  std::optional<platform::Json> again = platform::ReadJson(dumped);
  // Compares the two dumps, not the dump with the input, because the input may spell the same
  // value differently, for example with extra spaces. The second dump must match the first
  // exactly.
  if (!again || platform::DumpJson(*again) != dumped) fuzz_support::Fail("no round trip");
  // Arrays and plain values have no keys: [1,2] stops here, after its round trip.
  if (!parsed->is_object()) return 0;

  // The keys are copied out first, so both loops below run over plain strings and not over
  // iterators into the JSON.
  std::vector<std::string> keys;
  for (auto it = parsed->begin(); it != parsed->end(); ++it) keys.push_back(it.key());
  for (const std::string& key : keys) ReadEntry(*parsed, key);

  SaveDict<ISavableGlobal> dict(*parsed);
  // TakeDict comes last for each key, so the reads before it see the entry whatever taking it does
  // to dict.
  for (const std::string& key : keys) {
    (void)dict.GetValueOrDefault<int>(key, 0);
    (void)dict.GetValueOrDefault<SaveDict<ISavableGlobal>>(key, SaveDict<ISavableGlobal>());
    (void)dict.GetValueOrEmpty<std::vector<DateTime>>(key);
    (void)dict.TakeDict(key);
  }
  return 0;
}
