// The save file format both ways: a file written by the earlier record code (committed in
// data/testdata) loads to the same record, and every file written now reads with the earlier
// decoding, kept below as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "data/CryptoController.h"
#include "data/SaveModel.h"
#include "data/TypedSaveFile.h"
#include "foundation/ISavableGlobal.h"
#include "platform/io/BuildPaths.h"
#include "platform/io/FileSystem.h"
#include "platform/net/Json.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

// Ends in a slash because ReadSourceFile only appends the file name.
const std::string kTestData = platform::BuildPaths::SourceDir() + "/data/testdata/";

// A file that does not open gives an empty string, not an error, so callers must check. Binary
// mode keeps newline translation away from the encrypted bytes.
std::string ReadSourceFile(const std::string& name) {
  std::ifstream in(kTestData + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

platform::Bytes AsBytes(const std::string& text) {
  return platform::Bytes(text.begin(), text.end());
}

// The earlier decoding, step by step: the record text parsed whole as one JSON value, each
// member read by kind, then the digest compared.
struct LegacyRecord {
  std::string saveString;
  std::string playerData;
  std::int32_t saveCount = 0;
  // A mismatch is recorded here and not refused, so callers can tell an invalidated record from an
  // unreadable one, which is nullopt.
  bool digestMatches = false;
};

bool LegacyReadString(const platform::Json& record, const char* key, std::string& out) {
  auto it = record.find(key);
  // An absent or null member is accepted and leaves `out` at its default; only a value of another
  // kind refuses the record.
  if (it == record.end() || it->is_null()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

bool LegacyReadCount(const platform::Json& record, std::int32_t& out) {
  auto it = record.find("saveCount");
  if (it == record.end() || it->is_null()) return true;
  // Refuses 1.0 and 1e2, which parse as floats, and also 99999999999999999999, which is too large
  // for a 64-bit integer and so becomes a float too.
  if (!it->is_number_integer()) return false;
  auto value = it->get<std::int64_t>();
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return false;
  }
  out = static_cast<std::int32_t>(value);
  return true;
}

std::optional<LegacyRecord> LegacyReadRecordText(std::string_view text) {
  // With exceptions off, malformed text comes back as a discarded value, which the next line turns
  // into nullopt.
  platform::Json record = platform::Json::parse(text, nullptr, false);
  if (record.is_discarded() || !record.is_object()) return std::nullopt;
  LegacyRecord out;
  if (!LegacyReadString(record, "saveString", out.saveString) ||
      !LegacyReadString(record, "playerData", out.playerData) ||
      !LegacyReadCount(record, out.saveCount)) {
    return std::nullopt;
  }
  // The stored digest is put through the same TransformDigest that produced it from the hash, so
  // the comparison relies on that transform undoing itself.
  out.digestMatches = CryptoController::instance().TransformDigest(out.playerData) ==
                      CryptoController::HashSHA256(out.saveString);
  return out;
}

std::optional<LegacyRecord> LegacyDecodeFile(platform::ByteView bytes) {
  std::string text;
  try {
    text = CryptoController::instance().DecryptFromBytes(bytes);
  } catch (const SaveDecryptError&) {
    // Only a decryption failure becomes nullopt; any other exception escapes and fails the test.
    return std::nullopt;
  }
  return LegacyReadRecordText(text);
}

// The earlier encoding of the record text: a JSON object of the three members, dumped compact
// with invalid UTF-8 replaced.
std::string LegacyRecordText(const std::string& saveString, std::int32_t saveCount) {
  // The members are added in the order ToJsonText writes them, since the two texts are compared
  // byte for byte.
  platform::Json record = platform::Json::object();
  record["saveString"] = saveString;
  record["playerData"] =
      CryptoController::instance().TransformDigest(CryptoController::HashSHA256(saveString));
  record["saveCount"] = saveCount;
  return record.dump(-1, ' ', false, platform::Json::error_handler_t::replace);
}

// Save texts that exercise every escaping rule, in valid and invalid UTF-8.
std::vector<std::string> AwkwardTexts() {
  // The position of a text matters: FilesWrittenNowReadWithTheEarlierDecoding pairs texts with
  // counts by index, and the random value test picks by index, so an insertion changes what both
  // cover.
  std::vector<std::string> texts = {
      "",
      "{}",
      R"({"PlayerModel":{"gold":"1.5e300","name":"Zo\u00eb"}})",
      "quote \" backslash \\ slash / end",
      "\b\f\n\r\t",
      "\x7f and \xc3\xa9 and \xe6\x97\xa5 and \xf0\x9f\x98\x80",
      "\xef\xbf\xbd replacement already",
      std::string(1, '\0') + "inner NUL",
      // Not UTF-8: a lone continuation, a cut sequence, an overlong form, a surrogate, a code
      // point past U+10FFFF and a byte that never starts a sequence.
      "\x80",
      "cut \xe6\x97",
      "\xc0\x80",
      "\xed\xa0\x80",
      "\xf4\x90\x80\x80",
      "\xff tail",
      "mixed \xc3\xa9\xc3 \xe2\x82\xac\xe2\x82",
  };
  std::string controls;
  for (int c = 0; c < 0x20; ++c) controls += static_cast<char>(c);
  texts.push_back(controls);
  // Long enough to cross the 4096-byte chunks of AppendEscaped 17 times. As 70000 is a multiple of
  // 8, the quote and the backslashes are the last 4 bytes, too few for the 8-byte step, and go
  // through the single-byte path.
  texts.push_back(std::string(70000, 'x') + "\"" + std::string(3, '\\'));
  return texts;
}

class SaveFileFormatTest : public testing::Test {
 protected:
  // Digest mismatches, which several tests cause on purpose, are logged as errors by
  // PrepareForLoad. gtest builds a new fixture for each test, so each has its own capture.
  testing_support::LogCapture log_;
};

TEST_F(SaveFileFormatTest, FileWrittenByTheEarlierCodeLoadsToTheSameRecord) {
  const platform::Bytes bytes = AsBytes(ReadSourceFile("legacy_global.adat"));
  const std::string recordText = ReadSourceFile("legacy_global_record.json");
  // Stops here when the fixture is missing, because ReadSourceFile would have returned an empty
  // string.
  ASSERT_FALSE(bytes.empty());
  const platform::Json expected = platform::Json::parse(recordText);

  TypedSaveFile<ISavableGlobal> record;
  ASSERT_EQ(record.DecodeFile(bytes), SaveFile::ReadResult::Ok);
  EXPECT_EQ(record.saveString, expected["saveString"].get<std::string>());
  EXPECT_EQ(record.playerData, expected["playerData"].get<std::string>());
  EXPECT_EQ(record.saveCount, 1234);
  // Written again, the record gives the very text the earlier code wrote.
  EXPECT_EQ(record.ToJsonText(), recordText);

  auto all = record.GetSaveDict();
  ASSERT_TRUE(all);
  auto player = all->GetValueOrEmpty<SaveDict<ISavableGlobal>>("PlayerModel");
  // The fallbacks here and below differ from the expected values, so a member that is missing or
  // of the wrong kind fails the check.
  EXPECT_EQ(player.GetValueOrDefault("gems", 0), 4500);
  EXPECT_EQ(player.GetValueOrDefault<std::string>("playerID", ""), "p-1a2b3c");
  EXPECT_EQ(all->AsJson()["HeroModel"]["heroes"].size(), 30u);

  // The same through the model's read of a data folder.
  testing_support::TempDir dir;
  ASSERT_TRUE(platform::FileSystem::WriteAllBytes("ISavableGlobal.adat", bytes));
  // A fresh record, so the values compared below can only come from the file just written.
  TypedSaveFile<ISavableGlobal> read;
  ASSERT_TRUE(SaveModel::ReadSaveFile("ISavableGlobal.adat", read));
  EXPECT_EQ(read.saveString, record.saveString);
  EXPECT_EQ(read.saveCount, 1234);
}

TEST_F(SaveFileFormatTest, FilesWrittenNowReadWithTheEarlierDecoding) {
  const auto fixtureText =
      platform::Json::parse(ReadSourceFile("legacy_global_record.json"))["saveString"]
          .get<std::string>();
  std::vector<std::string> texts = AwkwardTexts();
  texts.push_back(fixtureText);
  // Cycled over the texts by index, so text 7 gets -1. That value marks an invalidated record in
  // memory, yet ToJsonText writes it like any other count.
  const std::int32_t counts[] = {0, 1, -1, std::numeric_limits<std::int32_t>::max(),
                                 std::numeric_limits<std::int32_t>::min()};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE("text " + std::to_string(i));
    SaveFile record;
    // Set directly instead of through Save(), which would take the base class's empty
    // GetSaveString() and add one to the count.
    record.saveString = texts[i];
    record.saveCount = counts[i % std::size(counts)];
    const std::string written = record.ToJsonText();
    EXPECT_EQ(written, LegacyRecordText(texts[i], record.saveCount));

    auto legacy = LegacyDecodeFile(record.EncodeFile());
    ASSERT_TRUE(legacy);
    EXPECT_EQ(legacy->saveCount, record.saveCount);
    EXPECT_EQ(legacy->playerData, record.playerData);
    // Invalid UTF-8 was always written replaced, so only valid texts keep their digest.
    const auto replaced = platform::Json::parse(written)["saveString"].get<std::string>();
    EXPECT_EQ(legacy->saveString, replaced);
    // For "cut \xe6\x97" the file holds U+FFFD while the digest was taken over the raw bytes, so
    // the two no longer match. The text that already contains U+FFFD is valid and keeps its
    // digest.
    EXPECT_EQ(legacy->digestMatches, replaced == texts[i]);
  }
}

// Random bytes drawn mostly from the ones with escaping or UTF-8 rules of their own.
TEST_F(SaveFileFormatTest, RandomTextsAreWrittenAndReadAsTheEarlierCodeDid) {
  // The leads 0xe0, 0xed, 0xf0 and 0xf4 limit their second byte, and 0x80 and 0xbf fall on
  // opposite sides of each limit: 0xe0 0x80 is refused where 0xe0 0xbf may go on, and 0xed is the
  // reverse.
  const unsigned char interesting[] = {'"',  '\\', '/',  'a',  0x00, 0x01, 0x08, 0x09, 0x0a,
                                       0x0c, 0x0d, 0x1f, 0x20, 0x7f, 0x80, 0xbf, 0xc2, 0xc3,
                                       0xdf, 0xe0, 0xe2, 0xed, 0xef, 0xf0, 0xf4, 0xf5, 0xff};
  // A fixed seed makes a failing round repeat on the next run with the same standard library.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> length(0, 120);
  // The upper bound is inclusive, hence the minus one.
  std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(interesting)) - 1);
  // Drawn as int because the standard distribution does not accept character types.
  std::uniform_int_distribution<int> anyByte(0, 255);
  for (int round = 0; round < 3000; ++round) {
    std::string text;
    for (int n = length(random); n > 0; --n) {
      // Odd rounds draw from the list above and even rounds from all 256 values.
      text += static_cast<char>(round % 2 ? interesting[pick(random)] : anyByte(random));
    }
    SaveFile record;
    record.saveString = text;
    // A round number is never -1, so an Invalidated result below can come only from the digest
    // check.
    record.saveCount = round;
    const std::string written = record.ToJsonText();
    ASSERT_EQ(written, LegacyRecordText(text, round)) << "round " << round;
    // And read back as the earlier decoding reads it.
    auto legacy = LegacyReadRecordText(written);
    ASSERT_TRUE(legacy) << "round " << round;
    SaveFile read;
    const SaveFile::ReadResult result = read.FromJsonText(written);
    ASSERT_EQ(result,
              legacy->digestMatches ? SaveFile::ReadResult::Ok : SaveFile::ReadResult::Invalidated)
        << "round " << round;
    // An invalidated record has had its saveString cleared, so there is text to compare only when
    // the digest matched.
    if (legacy->digestMatches) {
      ASSERT_EQ(read.saveString, legacy->saveString) << "round " << round;
    }
  }
}

// The save text of every participant is written as the JSON library writes it, whatever the
// value holds.
TEST_F(SaveFileFormatTest, SaveTextsAreWrittenAsTheJsonLibraryWritesThem) {
  const std::vector<std::string> texts = AwkwardTexts();
  std::mt19937 random(11);
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<std::size_t> textIndex(0, texts.size() - 1);
  std::uniform_int_distribution<std::int64_t> anyInteger(std::numeric_limits<std::int64_t>::min(),
                                                         std::numeric_limits<std::int64_t>::max());
  // The JSON library writes NaN and infinity as null, and keeps the sign of -0.0 and the ".0" of
  // 12345678.0.
  const double floats[] = {0.0,
                           -0.0,
                           0.1,
                           1.5e300,
                           -2.5e-300,
                           12345678.0,
                           1.0 / 3.0,
                           std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity()};
  // A std::function, since the lambda has to call itself by name.
  std::function<platform::Json(int)> make = [&](int depth) -> platform::Json {
    // Past depth 4 the remainder keeps the choice within the scalar cases 0 to 5, so the recursion
    // ends: the deepest containers are at depth 4 and their items at depth 5.
    switch (depth > 4 ? kind(random) % 6 : kind(random)) {
      case 0: return nullptr;
      case 1: return kind(random) % 2 == 0;
      case 2: return anyInteger(random);
      // Within 9 of the unsigned 64-bit maximum, beyond the signed range, so the value must take
      // the unsigned branch of AppendCompact.
      case 3: return std::numeric_limits<std::uint64_t>::max() - kind(random);
      case 4: return floats[static_cast<std::size_t>(kind(random)) % std::size(floats)];
      // The cut keeps the 70000-byte text from swelling every value, yet leaves 300 bytes of it,
      // over the 64-byte limit of the short path in AppendQuoted.
      case 5: return texts[textIndex(random)].substr(0, 300);
      case 6:
      case 7: {
        platform::Json object = platform::Json::object();
        for (int n = kind(random); n > 0; --n) {
          // The number is a single digit that differs for each member, so keys stay distinct even
          // when the same text is drawn twice. Some keys hold invalid UTF-8.
          object[texts[textIndex(random)].substr(0, 40) + std::to_string(n)] = make(depth + 1);
        }
        return object;
      }
      default: {
        platform::Json array = platform::Json::array();
        for (int n = kind(random); n > 0; --n) array.push_back(make(depth + 1));
        return array;
      }
    }
  };
  for (int round = 0; round < 400; ++round) {
    const platform::Json value = make(0);
    ASSERT_EQ(SaveFile::Serialize(value),
              value.dump(-1, ' ', false, platform::Json::error_handler_t::replace))
        << "round " << round;
  }
  EXPECT_EQ(SaveFile::Serialize(platform::Json::object()), "{}");
  EXPECT_EQ(SaveFile::Serialize(platform::Json::array()), "[]");
  const platform::Json binary = platform::Json::binary({1, 2, 3});
  // AppendCompact returns false for a binary value, so this checks that Serialize then hands the
  // whole value to the library.
  EXPECT_EQ(SaveFile::Serialize(binary), binary.dump());
}

TEST_F(SaveFileFormatTest, RecordTextsReadAsTheEarlierDecodingReadThem) {
  const std::string good = LegacyRecordText(R"({"A":{"v":1}})", 3);
  // The digest belongs to the save text {"A":{"v":1}}. The variants below that embed it spell this
  // same text differently, so the digest still matches after unescaping.
  const auto digest = platform::Json::parse(good)["playerData"].get<std::string>();
  // The first text is in the written form and is read directly. Others, such as the ones with
  // added spaces, reordered members or an extra member, fail ReadWrittenForm and reach the parser.
  // Where saveString appears twice, the last one counts.
  const std::string texts[] = {
      good,
      " " + good + "\n",
      R"({ "saveString" : "{\"A\":{\"v\":1}}" , "playerData" : ")" + digest +
          R"(" , "saveCount" : 3 })",
      R"({"saveCount":3,"playerData":")" + digest + R"(","saveString":"{\"A\":{\"v\":1}}"})",
      R"({"saveString":"{\"A\":{\"v\":1}}","playerData":")" + digest + R"("})",
      R"({"saveString":"{\u0022A\u0022:{\"v\":1}}","playerData":")" + digest +
          R"(","saveCount":3})",
      R"({"saveString":"{\"A\":{\"v\":1}}","playerData":")" + digest +
          R"(","saveCount":3,"extra":[1]})",
      R"({"saveString":"x","saveString":"{\"A\":{\"v\":1}}","playerData":")" + digest +
          R"(","saveCount":3})",
      R"({"saveString":null,"playerData":null,"saveCount":null})",
      R"({"saveString":"\ud83d\ude00 \u00e9 \/ \b","playerData":"","saveCount":0})",
      R"({"saveString":"\ud800","playerData":"","saveCount":0})",
      R"({"saveString":"\udc00\ud800","playerData":"","saveCount":0})",
      "{\"saveString\":\"raw\ttab\",\"playerData\":\"\",\"saveCount\":0}",
      "{\"saveString\":\"bad \xc3\",\"playerData\":\"\",\"saveCount\":0}",
      "{\"saveString\":\"\xe2\x82\xac ok\",\"playerData\":\"\",\"saveCount\":0}",
      R"({"saveString":"\x41","playerData":"","saveCount":0})",
      R"({"saveString":"\u00G1","playerData":"","saveCount":0})",
      R"({"saveString":"","playerData":"","saveCount":-0})",
      R"({"saveString":"","playerData":"","saveCount":01})",
      R"({"saveString":"","playerData":"","saveCount":1.0})",
      R"({"saveString":"","playerData":"","saveCount":1e2})",
      R"({"saveString":"","playerData":"","saveCount":2147483647})",
      R"({"saveString":"","playerData":"","saveCount":2147483648})",
      R"({"saveString":"","playerData":"","saveCount":-2147483649})",
      R"({"saveString":"","playerData":"","saveCount":99999999999999999999})",
      R"({"saveString":"","playerData":"","saveCount":"7"})",
      R"({"saveString":{},"playerData":"","saveCount":0})",
      R"({"saveString":"","playerData":"","saveCount":0}x)",
      R"({"saveString":"","playerData":"","saveCount":0)",
      R"({"saveString":"unterminated)",
      "",
      "[]",
      "{}",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 120));
    auto legacy = LegacyReadRecordText(text);
    SaveFile record;
    // A value that neither a default (0) nor an invalidation (-1) would leave, so a record that
    // was touched by mistake shows.
    record.saveCount = 77;
    // The base class's ParseSaveString accepts everything, so Unreadable here can only come from
    // the record text itself.
    SaveFile::ReadResult result = record.FromJsonText(text);
    if (!legacy) {
      EXPECT_EQ(result, SaveFile::ReadResult::Unreadable);
      EXPECT_EQ(record.saveCount, 77);
      continue;
    }
    // InvalidateSave sets the count to -1 and clears saveString but leaves playerData as read,
    // which is why that member is not checked here.
    if (!legacy->digestMatches) {
      EXPECT_EQ(result, SaveFile::ReadResult::Invalidated);
      EXPECT_EQ(record.saveCount, -1);
      EXPECT_EQ(record.saveString, "");
      continue;
    }
    EXPECT_EQ(result, SaveFile::ReadResult::Ok);
    EXPECT_EQ(record.saveString, legacy->saveString);
    EXPECT_EQ(record.playerData, legacy->playerData);
    EXPECT_EQ(record.saveCount, legacy->saveCount);
  }
}

}  // namespace
