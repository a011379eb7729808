/*
 * Checks ReadJson and ReadJsonTextTable in three ways: with fixed cases of what is taken and
 * refused, with a list of tricky texts, and with random texts that are partly damaged. The last
 * two go through ReadsAsTheLibrary, which reads a text with both Json::parse and ReadJson and
 * demands the same value, node kinds or error message, so the library is the reference. The table
 * test with many scalars likewise takes its expected entries from the library.
 */
#include "platform/net/JsonRead.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/net/Json.h"

namespace {

// Puts `depth` opening marks before `inner` and as many closing ones after it, so 2 square pairs
// give [[1]]. With braces the result is not JSON, as {{}} has no key, yet the test expects the
// depth message and not a parse error.
std::string Nested(int depth, char open, char close, const std::string& inner = "1") {
  return std::string(depth, open) + inner + std::string(depth, close);
}

TEST(JsonReadTest, RefusesWhatIsNotExactlyOneValueWithinTheDepth) {
  using namespace std::string_literals;
  // `errorPart` is a piece of the expected message and is looked at only for refused texts. The
  // NUL case needs the s suffix, as a plain literal turned into a string would end at the NUL and
  // leave a valid object.
  struct Case {
    const char* name;
    std::string text;
    bool accepted;
    const char* errorPart;
  } cases[] = {
      {"object", R"({"a":[1,{"b":"x"}]})", true, ""},
      {"at the limit", Nested(platform::kJsonMaxDepth, '[', ']'), true, ""},
      {"one level too deep", Nested(platform::kJsonMaxDepth + 1, '[', ']'), false, "nested deeper"},
      {"deep objects", Nested(100000, '{', '}', ""), false, "nested deeper"},
      {"brackets inside strings do not count",
       "[\"" + std::string(100000, '[') + "\\\"" + std::string(10, '{') + "\"]", true, ""},
      {"trailing garbage", R"({"a":1} x)", false, "parse"},
      {"a NUL and garbage after the value", "{\"a\":1}\0garbage"s, false, "parse"},
      {"empty", "", false, "parse"},
      {"truncated", R"({"a":)", false, "parse"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    auto value = platform::ReadJson(c.text, &error);
    EXPECT_EQ(value.has_value(), c.accepted) << error;
    if (!c.accepted) {
      EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    }
  }
}

// Every value's kind and content, the kinds of numbers included (the text of 5 and 5u is one).
std::string Kinds(const platform::Json& value) {
  // The number in front is the library's own type value, and containers add each member in angle
  // brackets, so a parsed [5] becomes 2:<6:5>, an array around an unsigned number. Members are
  // added in the order the value holds them, so order counts too.
  std::string out = std::to_string(static_cast<int>(value.type())) + ":";
  if (value.is_object()) {
    for (const auto& [key, member] : value.items()) out += "<" + key + "=" + Kinds(member) + ">";
  } else if (value.is_array()) {
    for (const auto& item : value) out += "<" + Kinds(item) + ">";
  } else {
    out += value.dump();
  }
  return out;
}

// The direct reading gives what the library's own parse gives: the value, the kind of every
// node, or the same error text.
testing::AssertionResult ReadsAsTheLibrary(const std::string& text) {
  std::optional<platform::Json> expected;
  std::string expectedError;
  try {
    expected = platform::Json::parse(text);
  } catch (const platform::Json::exception& e) {
    expectedError = e.what();
  }
  std::string error;
  const std::optional<platform::Json> read = platform::ReadJson(text, &error);
  // Acceptance is compared first, so below this point either both have a value or neither has, and
  // `expected` can be read once `read` is known to be set.
  if (read.has_value() != expected.has_value()) {
    return testing::AssertionFailure() << (read ? "read what the library refuses: " + expectedError
                                                : "refused what the library reads: " + error);
  }
  if (!read) {
    if (error == expectedError) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "error " << error << ", the library's " << expectedError;
  }
  if (read->dump() != expected->dump()) {
    return testing::AssertionFailure() << read->dump() << " against " << expected->dump();
  }
  if (Kinds(*read) != Kinds(*expected)) return testing::AssertionFailure() << "other kinds";
  return testing::AssertionSuccess();
}

TEST(JsonReadTest, ReadsWhatTheLibrarysOwnParseReads) {
  // 300 members share 250 keys, as (i * 37) % 250 runs through all 250 values before it repeats.
  // Members 0 and 250 are both k0, with [0] and [250], so this wide object also tests how repeated
  // keys are resolved.
  std::string wide = "{";
  for (int i = 0; i < 300; ++i) {
    wide +=
        (i ? ",\"k" : "\"k") + std::to_string((i * 37) % 250) + "\":[" + std::to_string(i) + "]";
  }
  wide += "}";
  const std::string texts[] = {
      R"({"a":[1,{"b":"x"}],"c":{},"d":[]})",
      R"({"dup":1,"other":2,"dup":{"inner":[3]}})",
      R"({"outer":{"x":1,"x":2,"y":[{"z":1,"z":null}]}})",
      R"([-1, 0, 18446744073709551615, 9223372036854775807, -9223372036854775808, 1.5, 1e3,
          -0.0, 2.5E-3])",
      "[1e400]",
      R"(["\u00e9\ud83d\ude00", "tab\tquote\"slash\/", "", "plain"])",
      R"("just a text")",
      "42",
      "null",
      " true ",
      wide,
      R"({"a":1,})",
      R"({"a" 1})",
      R"([1,2)",
      R"({"a":"\ud800"})",
      "",
      "{} []",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 80));
    EXPECT_TRUE(ReadsAsTheLibrary(text));
  }
}

// Random texts of the kinds a reply or a save holds, with the spacing, escapes, numbers and
// repeated keys the grammar allows; some are then damaged a byte or two.
class RandomJsonText {
 public:
  explicit RandomJsonText(unsigned seed) : random_(seed) {}

  std::string Value(int depth) {
    // Beyond depth 3 only the five scalar cases can be drawn, which ends the recursion: containers
    // open at depths 0 to 3, so at most four nest. Numbers hold two of the cases and are drawn
    // twice as often as texts.
    switch (Pick(depth > 3 ? 5 : 7)) {
      case 0: return Number();
      case 1: return Text();
      case 2: return Pick(2) ? "true" : "false";
      case 3: return "null";
      case 4: return Number();
      case 5: {
        std::string out = "[" + Space();
        const int count = Pick(5);
        for (int i = 0; i < count; ++i) {
          out += (i ? "," + Space() : "") + Value(depth + 1) + Space();
        }
        return out + "]";
      }
      default: {
        std::string out = "{" + Space();
        const int count = Pick(6);
        for (int i = 0; i < count; ++i) {
          // Few distinct keys, so repeats are common.
          const std::string key = Pick(3) ? "\"k" + std::to_string(Pick(5)) + "\"" : Text();
          out +=
              (i ? "," + Space() : "") + key + Space() + ":" + Space() + Value(depth + 1) + Space();
        }
        return out + "}";
      }
    }
  }

  // Makes one or two changes, each a replaced, inserted or removed byte. The result may still be
  // valid JSON, which is fine because the test asks only for agreement with the library.
  std::string Damaged(std::string text) {
    const int changes = 1 + Pick(2);
    // The emptiness test guards Pick, which cannot take zero: a one-byte text whose byte is
    // removed has nothing left for a second change.
    for (int i = 0; i < changes && !text.empty(); ++i) {
      const std::size_t at = static_cast<std::size_t>(Pick(static_cast<int>(text.size())));
      // The list has no terminating NUL, so sizeof counts just its 16 entries. The bytes \xc3 and
      // \xa9 are the halves of one UTF-8 character, and \xff cannot occur in UTF-8.
      const char bytes[] = {'"', '\\', ',', ':', '}',    ']',    '0',    '-',
                            'e', '.',  ' ', 'x', '\x01', '\xc3', '\xa9', '\xff'};
      const char byte = bytes[Pick(sizeof bytes)];
      switch (Pick(3)) {
        case 0: text[at] = byte; break;
        case 1: text.insert(text.begin() + static_cast<std::ptrdiff_t>(at), byte); break;
        default: text.erase(at, 1);
      }
    }
    return text;
  }

 private:
  // Plain modulo keeps the picks the same with every standard library, which the distributions in
  // <random> do not promise. `n` must be positive, since zero would divide by zero.
  int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  std::string Space() {
    static const char* const spaces[] = {"", "", "", " ", "\n  ", "\t", "\r\n"};
    return spaces[Pick(7)];
  }

  std::string Number() {
    // Several integers lie at or just past the limits of 64-bit values, where the kind of number
    // changes: 9223372036854775808 no longer fits a signed one. 2e308 is beyond a double, so even
    // an undamaged text can be refused.
    static const char* const numbers[] = {"0",
                                          "-0",
                                          "7",
                                          "-12",
                                          "4294967296",
                                          "9223372036854775807",
                                          "9223372036854775808",
                                          "-9223372036854775808",
                                          "-9223372036854775809",
                                          "18446744073709551615",
                                          "18446744073709551616",
                                          "123456789012345678901234567890",
                                          "0.5",
                                          "-1.25e-3",
                                          "1E+2",
                                          "2e308",
                                          "1e-400",
                                          "4.9e-324",
                                          "1.7976931348623157e308",
                                          "0.1",
                                          "3.0",
                                          "-0.0",
                                          "6.02214076e23"};
    return numbers[Pick(sizeof numbers / sizeof numbers[0])];
  }

  std::string Text() {
    // Each piece is a whole escape or a whole UTF-8 sequence, so pieces can be joined in any order
    // and the text stays a valid string.
    static const char* const pieces[] = {"a",
                                         "key",
                                         " ",
                                         "\\\"",
                                         "\\\\",
                                         "\\/",
                                         "\\n",
                                         "\\t",
                                         "\\b\\f\\r",
                                         "\\u0041",
                                         "\\u00e9",
                                         "\\u0000",
                                         "\\ud83d\\ude00",
                                         "\xc3\xa9",
                                         "\xe2\x82\xac",
                                         "\xf0\x9f\x98\x80",
                                         "\x7f"};
    std::string out = "\"";
    const int count = Pick(5);
    for (int i = 0; i < count; ++i) out += pieces[Pick(sizeof pieces / sizeof pieces[0])];
    return out + "\"";
  }

  std::mt19937 random_;
};

TEST(JsonReadTest, RandomTextsReadAsTheLibrarysOwnParseReadsThem) {
  RandomJsonText random(20270101);
  for (int i = 0; i < 3000; ++i) {
    std::string text = random.Value(0);
    // Odd rounds are damaged, so 1500 texts stay whole and 1500 are changed.
    if (i % 2 == 1) text = random.Damaged(std::move(text));
    SCOPED_TRACE(text);
    ASSERT_TRUE(ReadsAsTheLibrary(text));
  }
}

TEST(JsonReadTest, KeepsTheOrderOfKeys) {
  auto value = platform::ReadJson(R"({"z":1,"a":2})");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->dump(), R"({"z":1,"a":2})");
}

TEST(JsonReadTest, ATableOfTextsReadsInOrderAndRefusesAnyOtherShape) {
  using Entries = std::vector<std::pair<std::string, std::string>>;
  std::string error;
  // B comes twice and must stay two entries in their places, where a Json object would hold one.
  auto table = platform::ReadJsonTextTable(
      R"({"B":"two","A":"one","N":null,"I":3,"F":true,"B":"again"})", &error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(
      *table,
      (Entries{{"B", "two"}, {"A", "one"}, {"N", ""}, {"I", "3"}, {"F", "true"}, {"B", "again"}}));
  ASSERT_TRUE(platform::ReadJsonTextTable("{}"));
  EXPECT_TRUE(platform::ReadJsonTextTable("{}")->empty());
  // The NUL case passes a length of 10, the nine bytes of the object and the NUL after them, since
  // a string made from the literal alone would stop before it.
  struct Case {
    const char* name;
    std::string text;
  } refused[] = {
      {"a list", "[1,2]"},
      {"a scalar", R"("text")"},
      {"a nested object", R"({"A":{"B":"c"}})"},
      {"a nested list", R"({"A":[1]})"},
      {"not JSON", "{not json"},
      {"trailing bytes", R"({"A":"b"} x)"},
      {"a NUL", std::string("{\"A\":\"b\"}\0", 10)},
      {"empty", ""},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    std::string why;
    EXPECT_FALSE(platform::ReadJsonTextTable(c.text, &why));
    EXPECT_FALSE(why.empty());
  }
}

TEST(JsonReadTest, ATableReadsEachScalarAsItsTextInTheLibrarysForm) {
  const char* const values[] = {R"("plain")",
                                R"("")",
                                R"("esc\"aped\\ \/ \n\t \u00e9 \ud83d\ude00")",
                                "\"\xc3\xa9\"",
                                "null",
                                "true",
                                "false",
                                "0",
                                "-0",
                                "42",
                                "-7",
                                "18446744073709551615",
                                "18446744073709551616",
                                "-9223372036854775809",
                                "1.50",
                                "1e2",
                                "-2.5E-3",
                                "0.1",
                                "1e-400"};
  // Spacing repeats every 4 values and keys every 7, so the eighth value is k0 again and the pairs
  // of key and spacing vary.
  const char* const spaces[] = {"", " ", "\n\t", "\r\n  "};
  std::string text = "{";
  std::vector<std::pair<std::string, std::string>> expected;
  int n = 0;
  for (const char* value : values) {
    const std::string space = spaces[n % 4];
    const std::string key = "k" + std::to_string(n % 7);  // repeats stay separate entries
    text += (n ? "," : "") + space + "\"" + key + "\"" + space + ":" + space + value + space;
    // Each value is parsed alone by the library to get its expected text: a string's decoded
    // content, an empty text for null, and otherwise its dump, which turns 1.50 into 1.5.
    const platform::Json parsed = platform::Json::parse(value);
    expected.emplace_back(key, parsed.is_string() ? parsed.get<std::string>()
                               : parsed.is_null() ? ""
                                                  : parsed.dump());
    ++n;
  }
  text += "}";
  std::string error;
  const auto table = platform::ReadJsonTextTable(text, &error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(*table, expected);
  // In order: a comma before the closing brace, a missing colon, an unknown escape, a leading
  // zero, a raw control character, one brace too many and a number beyond a double.
  for (const char* damaged : {R"({"a":"b",})", R"({"a" "b"})", R"({"a":"\x"})", R"({"a":01})",
                              "{\"a\":\"\x01\"}", R"({"a":"b"}})", R"({"a":1e999})"}) {
    SCOPED_TRACE(damaged);
    std::string why;
    EXPECT_FALSE(platform::ReadJsonTextTable(damaged, &why));
    EXPECT_FALSE(why.empty());
  }
}

}  // namespace
