/*
 * The converters pair one of three private loops, over a JSON object, a JSON array or a delimited
 * text, with a reader for the item type. JSON values pass through detail::ValueText first, so the
 * number 12 and the string "12" are read alike. A reader that fails still yields a value, so list
 * positions keep matching the source. Random picks draw from one process-wide generator, while
 * seeds for separate generators derive from a base of their own.
 */
#include "foundation/ZVToolCollections.h"

#include <limits>

#include "foundation/NetFormat.h"
#include "platform/core/Log.h"
#include "platform/net/JsonRead.h"

namespace ZVTool {
namespace {

std::int32_t LenientInt(std::string_view text) {
  std::int64_t v = 0;
  // The limits make a value beyond 32 bits fail and read as 0 instead of wrapping in the cast.
  return NetFormat::TryParseInteger(text, v, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max())
             ? static_cast<std::int32_t>(v)
             : 0;
}

double LenientDouble(std::string_view text) {
  double v = 0;
  return NetFormat::TryParseDouble(text, v) ? v : 0;
}

bool LenientBool(std::string_view text) {
  bool b = false;
  std::string error;
  // The text is wrapped as a JSON string, so a JSON number 1 arrives as "1" and reads as false.
  return detail::ConvertBool(platform::Json(std::string(text)), b, error) && b;
}

DateTime LenientDate(std::string_view text) {
  DateTime d;
  DateTime::TryParse(text, d);
  return d;
}

ZVDouble LenientZVDouble(std::string_view text) {
  ZVDouble v;
  ZVDouble::TryParse(text, v, true);
  return v;
}

template <typename T, typename Read>
std::unordered_map<std::string, T> ConvertDictionary(const platform::Json* dict, Read read) {
  std::unordered_map<std::string, T> result;
  if (dict == nullptr || !dict->is_object()) return result;
  for (auto it = dict->begin(); it != dict->end(); ++it) {
    result.emplace(it.key(), read(detail::ValueText(it.value())));
  }
  return result;
}

template <typename T, typename Read>
std::vector<T> ConvertList(const platform::Json* list, Read read) {
  std::vector<T> result;
  if (list == nullptr || !list->is_array()) return result;
  for (const platform::Json& item : *list) result.push_back(read(detail::ValueText(item)));
  return result;
}

template <typename T, typename Read>
std::vector<T> ParseDelimited(std::string_view text, char delimiter, Read read) {
  std::vector<T> result;
  size_t start = 0;
  while (true) {
    size_t end = text.find(delimiter, start);
    // The last piece runs to the end of the text. A trailing delimiter leaves start equal to
    // text.size(), which substr accepts, so "1," read as integers gives 1 and 0.
    result.push_back(read(text.substr(start, end == std::string_view::npos ? end : end - start)));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return result;
}

}  // namespace

std::mt19937& SharedRandom() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

namespace {
std::uint32_t& OwnSeedBase() {
  static std::uint32_t base = std::random_device{}();
  return base;
}
}  // namespace

std::uint32_t OwnGeneratorSeed(std::uint32_t salt) {
  // The multiplier is odd, so distinct salts give distinct products modulo 2^32 and thus distinct
  // seeds for one base. Salt 0 returns the base itself.
  return OwnSeedBase() ^ (salt * 0x9E3779B9u);
}

// Reaches only seeds asked for afterwards; a generator seeded earlier keeps its sequence.
void FixOwnGeneratorSeeds(std::uint32_t base) { OwnSeedBase() = base; }

int RandomIndex(int count) {
  // Returns without a draw, so the shared sequence does not move. A count of 0 also gives 0, so
  // the caller must rule out an empty list before indexing with the result.
  if (count <= 1) return 0;
  // The distribution includes both ends, hence count - 1.
  return std::uniform_int_distribution<int>(0, count - 1)(SharedRandom());
}

std::unordered_map<std::string, std::string> ConvertToStringDictionary(const platform::Json* dict) {
  return ConvertDictionary<std::string>(dict, [](std::string t) { return t; });
}

std::unordered_map<std::string, std::int32_t> ConvertToIntDictionary(const platform::Json* dict) {
  return ConvertDictionary<std::int32_t>(dict, [](const std::string& t) { return LenientInt(t); });
}

std::unordered_map<std::string, bool> ConvertToBoolDictionary(const platform::Json* dict) {
  return ConvertDictionary<bool>(dict, [](const std::string& t) { return LenientBool(t); });
}

std::unordered_map<std::string, DateTime> ConvertToTimeDictionary(const platform::Json* dict) {
  return ConvertDictionary<DateTime>(dict, [](const std::string& t) { return LenientDate(t); });
}

std::vector<double> ConvertToDoubleList(const platform::Json* list) {
  return ConvertList<double>(list, [](const std::string& t) { return LenientDouble(t); });
}

std::vector<std::int32_t> ConvertToIntList(const platform::Json* list) {
  return ConvertList<std::int32_t>(list, [](const std::string& t) { return LenientInt(t); });
}

std::vector<bool> ConvertToBoolList(const platform::Json* list) {
  return ConvertList<bool>(list, [](const std::string& t) { return LenientBool(t); });
}

std::vector<double> ParseStringToListDouble(std::string_view listString, char delimiter) {
  return ParseDelimited<double>(listString, delimiter, LenientDouble);
}

std::vector<std::int32_t> ParseStringToListInt(std::string_view listString, char delimiter) {
  return ParseDelimited<std::int32_t>(listString, delimiter, LenientInt);
}

std::vector<ZVDouble> ParseStringToListZVDouble(std::string_view listString, char delimiter) {
  return ParseDelimited<ZVDouble>(listString, delimiter, LenientZVDouble);
}

namespace detail {

std::optional<platform::Json> ReadJsonArray(std::string_view text) {
  std::string error;
  std::optional<platform::Json> parsed = platform::ReadJson(text, &error);
  if (!parsed || !parsed->is_array()) {
    platform::LogError("ZVTool", "ParseJsonToList: not a JSON array (" +
                                     (parsed ? std::string("another kind of value") : error) +
                                     "): " + std::string(text.substr(0, 80)));
    return std::nullopt;
  }
  return parsed;
}

}  // namespace detail

// Cuts at every comma first, then rejoins pieces while inQuotes is set. In a,"b,c",d the piece "b
// opens a cell holding b, and the piece c" puts the comma back and closes it as b,c.
CsvRow ParseRow(std::string_view input) {
  CsvRow cells;
  int count = 0;
  bool inQuotes = false;
  std::string current;
  auto store = [&](std::string text) {
    // count runs on past the array's end, so surplus cells fall away without an out-of-range
    // write.
    if (count < kParseRowCells) cells[static_cast<size_t>(count)] = std::move(text);
    ++count;
  };
  size_t start = 0;
  while (true) {
    size_t end = input.find(',', start);
    std::string_view piece = input.substr(start, end == std::string_view::npos ? end : end - start);
    if (inQuotes) {
      if (piece.empty()) {
        // An empty piece inside a quoted cell is dropped.
      } else if (piece.back() == '"') {
        current += ',';
        // Only the final quote is taken off, so a closing piece b"" leaves b" in the cell.
        current.append(piece.substr(0, piece.size() - 1));
        store(std::move(current));
        current.clear();
        inQuotes = false;
      } else {
        current += ',';
        current.append(piece);
      }
    } else if (piece.empty()) {
      store("");
    } else if (piece.front() == '"' && piece.size() > 1 && piece.back() == '"') {
      // The size test above keeps a lone quote out of here; it opens a cell instead, as the first
      // piece of ",a" does.
      store(std::string(piece.substr(1, piece.size() - 2)));
    } else if (piece.front() == '"') {
      current = std::string(piece.substr(1));
      inQuotes = true;
    } else {
      store(std::string(piece));
    }
    // A cell still open when the text ends is not stored: x,"open,never yields only x.
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return cells;
}

}  // namespace ZVTool
