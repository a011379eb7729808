/*
 * Checks how ZVTool turns loosely typed JSON into C++ values: numbers, texts, enums, dates, lists
 * and dictionaries. Bad input is expected to yield a fallback or an empty value rather than an
 * exception, and whether it gets logged is part of what is checked. The ZVToolRead tests therefore
 * look at both the returned value and the captured log, whose counts add up within a test until
 * Clear is called. The last tests cover the cloning of dictionaries and the JSON form of enums.
 */
#include "foundation/ZVTool.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "testing/LogCapture.h"

using platform::Json;
using platform::LogLevel;

// The tests lean on these numbers: NoPet is the zero member that an unknown name falls back to, 2
// belongs to no member, and Dog | Cat is 1 | 3 = 3, which is Cat again.
#define TEST_PET_MEMBERS(X) X(NoPet, 0) X(Dog, 1) X(Cat, 3) X(Owl, -2)
ZV_ENUM(TestPet, TEST_PET_MEMBERS)
ZV_ENUM_SEQUENTIAL(TestState, Idle, Running)

namespace {

// GoogleTest builds a new fixture for each test, so every test starts with its own capture.
// Errors() counts the Error level alone; a test that cares about warnings asks the log itself.
class ZVToolRead : public ::testing::Test {
 protected:
  testing_support::LogCapture log;
  int Errors() const { return log.Count(LogLevel::Error); }
};

// Fractions that lie halfway go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2.
// Texts are held to plain integers, with blanks around them allowed, so "12.0" and "1e3" fail
// although a JSON number 2.5 passes. 2147483648 and -2147483649 are the first values beyond either
// end of int.
TEST_F(ZVToolRead, IntConversions) {
  struct Case {
    Json value;
    bool ok;
    int expected;
  } cases[] = {
      {5, true, 5},
      {2.5, true, 2},
      {3.5, true, 4},
      {-2.5, true, -2},
      {"12", true, 12},
      {" -7 ", true, -7},
      {"12.0", false, 0},
      {"1e3", false, 0},
      {"1,000", false, 0},
      {true, true, 1},
      {2147483648LL, false, 0},
      {-2147483649LL, false, 0},
      {"99999999999", false, 0},
      {Json::array(), false, 0},
      {3e10, false, 0},
  };
  for (const Case& c : cases) {
    log.Clear();
    // 77 is no expected result, so a refused value has to be seen overwriting it with 0; a
    // conversion that left the output alone would fail the test.
    int out = 77;
    EXPECT_EQ(ZVTool::TryConvert<int>(c.value, out), c.ok) << c.value.dump();
    EXPECT_EQ(out, c.expected) << c.value.dump();
    EXPECT_EQ(Errors(), c.ok ? 0 : 1) << c.value.dump();
  }
  // The loop clears the log before each case, so only the message for 3e10 is left here. Another
  // case added at the end of the table would change what this line looks at.
  EXPECT_TRUE(log.Contains("OverflowException"));  // the last case
}

TEST_F(ZVToolRead, OtherScalarConversions) {
  bool b = false;
  EXPECT_TRUE(ZVTool::TryConvert<bool>(Json("TRUE"), b) && b);
  EXPECT_TRUE(ZVTool::TryConvert<bool>(Json(2), b) && b);
  EXPECT_TRUE(ZVTool::TryConvert<bool>(Json(" false "), b) && !b);
  // For bool the words true and false are read in either case and with blanks around them, and a
  // number counts as true when it is 2, but the text "1" is refused.
  EXPECT_FALSE(ZVTool::TryConvert<bool>(Json("1"), b));
  double d = 0;
  // Texts read as double may hold thousands separators and an exponent, both of which the int
  // conversion refuses: 1,234.5e1 is 1234.5 x 10 = 12345.
  EXPECT_TRUE(ZVTool::TryConvert<double>(Json("1,234.5e1"), d));
  EXPECT_DOUBLE_EQ(d, 12345);
  EXPECT_FALSE(ZVTool::TryConvert<double>(Json("x"), d));
  float f = 0;
  EXPECT_TRUE(ZVTool::TryConvert<float>(Json(0.25), f));
  EXPECT_EQ(f, 0.25f);
  std::int64_t l = 0;
  EXPECT_TRUE(ZVTool::TryConvert<std::int64_t>(Json(9000000000LL), l));
  EXPECT_EQ(l, 9000000000LL);
  std::string s;
  EXPECT_TRUE(ZVTool::TryConvert<std::string>(Json(5), s));
  EXPECT_EQ(s, "5");
  EXPECT_TRUE(ZVTool::TryConvert<std::string>(Json(true), s));
  EXPECT_EQ(s, "True");
  EXPECT_TRUE(ZVTool::TryConvert<std::string>(Json(0.1), s));
  EXPECT_EQ(s, "0.1");
  EXPECT_FALSE(ZVTool::TryConvert<std::string>(Json::object(), s));
  // One error for each refusal above: "1" as bool, "x" as double and an object as text.
  EXPECT_EQ(Errors(), 3);
}

// Null and missing values count as absent, not as bad, hence the empty log at the end. TryConvert
// still reports false and overwrites the 9 with 0. A dictionary argument that is null or an array
// behaves as if the key were missing.
TEST_F(ZVToolRead, NullIsAFallbackWithoutALog) {
  Json dict = {{"n", nullptr}};
  int i = 9;
  EXPECT_FALSE(ZVTool::TryConvert<int>(Json(), i));
  EXPECT_EQ(i, 0);
  EXPECT_EQ(ZVTool::GetValueOrDefault<int>("n", dict, 4), 4);
  EXPECT_EQ(ZVTool::GetValueOrDefault<int>("missing", dict, 4), 4);
  EXPECT_EQ(ZVTool::GetValueOrDefault<int>("n", nullptr, 4), 4);
  EXPECT_EQ(ZVTool::GetValueOrDefault<int>("n", Json::array(), 4), 4);
  // For Json the empty value is an object, not null, so a caller can look up keys in it at once.
  EXPECT_TRUE(ZVTool::GetValueOrEmpty<Json>("n", dict).is_object());
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ZVToolRead, GetValueOrDefault) {
  Json dict = {{"big", 2147483648LL},  {"half", 2.5}, {"text", "12"}, {"bad", "12.0"},
               {"nested", {{"a", 1}}}, {"five", 5},   {"yes", true}};
  // The key exists but its number is one above the largest int, so the caller gets its own
  // default, not the 0 that TryConvert writes, and the overflow is logged.
  EXPECT_EQ(ZVTool::GetValueOrDefault<int>("big", dict, -1), -1);
  EXPECT_TRUE(log.Contains("OverflowException"));
  EXPECT_EQ(ZVTool::GetValueOrDefault<int>("half", dict, -1), 2);
  EXPECT_EQ(ZVTool::GetValueOrDefault<int>("text", dict, -1), 12);
  EXPECT_EQ(ZVTool::GetValueOrDefault<int>("bad", dict, -1), -1);
  EXPECT_TRUE(log.Contains("FormatException"));
  EXPECT_EQ(ZVTool::GetValueOrDefault<std::string>("five", dict, "x"), "5");
  EXPECT_EQ(ZVTool::GetValueOrDefault<std::string>("yes", dict, "x"), "True");
  // The overflow and format errors from above are dropped, so the count below belongs to the
  // nested read alone.
  log.Clear();
  EXPECT_EQ(ZVTool::GetValueOrDefault<std::string>("nested", dict, "x"), "x");
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(ZVTool::GetValueOrDefault<Json>("nested", dict, Json())["a"], 1);
}

TEST_F(ZVToolRead, Enums) {
  Json dict = {{"name", "Cat"}, {"unknown", "Horse"}, {"number", 42}, {"numberText", "1"}};
  EXPECT_EQ(ZVTool::GetValueOrDefault<TestPet>("name", dict, TestPet::Owl), TestPet::Cat);
  // A text that names no member gives the zero member (logged), not the fallback.
  EXPECT_EQ(ZVTool::GetValueOrDefault<TestPet>("unknown", dict, TestPet::Owl), TestPet::NoPet);
  EXPECT_TRUE(log.Contains("Non-Crash Exception: Failed to convert <Horse> to TestPet\n"));
  // A number that matches no member is kept as it is: 42 comes back as 42, neither the fallback
  // nor the zero member.
  EXPECT_EQ(static_cast<int>(ZVTool::GetValueOrDefault<TestPet>("number", dict, TestPet::Owl)), 42);
  EXPECT_EQ(ZVTool::GetValueOrDefault<TestPet>("numberText", dict, TestPet::Owl), TestPet::Dog);
  EXPECT_EQ(ZVTool::GetValueOrDefault<TestPet>("missing", dict, TestPet::Owl), TestPet::Owl);
}

// The second argument decides whether an unreadable text is logged, and the third whether case is
// ignored. An empty text gives the fallback without a log even when logging is on.
TEST_F(ZVToolRead, GetEnum) {
  EXPECT_EQ(ZVTool::GetEnum<TestPet>("", true, false, TestPet::Owl), TestPet::Owl);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(ZVTool::GetEnum<TestPet>("dog", true, true, TestPet::Owl), TestPet::Dog);
  // The cache holds the text as received, so the same text now reads without ignoreCase.
  EXPECT_EQ(ZVTool::GetEnum<TestPet>("dog", true, false, TestPet::Owl), TestPet::Dog);
  // The cache goes by the exact text, so the stored "dog" does not help "DOG". With logging
  // switched off the fallback comes back silently.
  EXPECT_EQ(ZVTool::GetEnum<TestPet>("DOG", false, false, TestPet::Owl), TestPet::Owl);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(ZVTool::GetEnum<TestPet>(" Cat ", true, false, TestPet::Owl), TestPet::Cat);
  // Names separated by commas are combined bit by bit, 1 | 3 = 3. Numbers in text form need not
  // belong to a member, as 17 shows, but they must fit the range.
  EXPECT_EQ(static_cast<int>(ZVTool::GetEnum<TestPet>("Dog, Cat", true, false, TestPet::Owl)), 3);
  EXPECT_EQ(static_cast<int>(ZVTool::GetEnum<TestPet>("-2", true, false, TestPet::NoPet)), -2);
  EXPECT_EQ(static_cast<int>(ZVTool::GetEnum<TestPet>("17", true, false, TestPet::NoPet)), 17);
  EXPECT_EQ(ZVTool::GetEnum<TestPet>("99999999999", true, false, TestPet::Owl), TestPet::Owl);
  EXPECT_EQ(ZVTool::GetEnum<TestPet>("Dog,", true, false, TestPet::Owl), TestPet::Owl);
  // The two errors come from 99999999999, which is out of range, and from "Dog,", whose trailing
  // comma leaves an empty name.
  EXPECT_EQ(Errors(), 2);
  EXPECT_EQ(ZVTool::GetEnum<TestState>("Running"), TestState::Running);
}

TEST_F(ZVToolRead, ZVDoubleReads) {
  Json dict = {{"i", 7}, {"d", 2.5}, {"t", "1.5e300"}, {"bad", "abc"}, {"b", true}};
  EXPECT_TRUE(ZVTool::GetValueOrDefault<ZVDouble>("i", dict, ZVDouble(-1)) == ZVDouble(7));
  EXPECT_TRUE(ZVTool::GetValueOrDefault<ZVDouble>("d", dict, ZVDouble(-1)) == ZVDouble(2.5));
  // The text is split into mantissa 1.5 and exponent 300. A bool, in contrast, is not taken as a
  // number here: it gives the default, and without a log.
  EXPECT_TRUE(ZVTool::GetValueOrDefault<ZVDouble>("t", dict, ZVDouble(-1)) == ZVDouble(1.5, 300));
  EXPECT_TRUE(ZVTool::GetValueOrDefault<ZVDouble>("b", dict, ZVDouble(-1)) == ZVDouble(-1));
  EXPECT_TRUE(log.Entries().empty());
  // An unreadable text gives the default and a log instead of failing the read.
  EXPECT_TRUE(ZVTool::GetZVDouble("bad", dict, ZVDouble(-1)) == ZVDouble(-1));
  EXPECT_EQ(Errors(), 1);
  EXPECT_TRUE(ZVTool::GetValueOrEmpty<ZVDouble>("missing", dict).isZero());
  EXPECT_TRUE(ZVTool::GetZVDouble("t", nullptr, ZVDouble(3)) == ZVDouble(3));
}

// GetInt is stricter and quieter than GetValueOrDefault<int>: a number too wide for int and even
// the float 2.0 give the default with no log, where the other read would log the overflow or round
// the fraction. Only the unreadable text "x" is logged.
TEST_F(ZVToolRead, GetInt) {
  Json dict = {{"i", 7}, {"wide", 5000000000LL}, {"t", " 12 "}, {"bad", "x"}, {"f", 2.0}};
  EXPECT_EQ(ZVTool::GetInt("i", dict, -1), 7);
  EXPECT_EQ(ZVTool::GetInt("wide", dict, -1), -1);
  EXPECT_EQ(ZVTool::GetInt("t", dict, -1), 12);
  EXPECT_EQ(ZVTool::GetInt("f", dict, -1), -1);
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(ZVTool::GetInt("bad", dict, -1), -1);
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(ZVTool::GetInt("i", nullptr, -1), -1);
}

TEST_F(ZVToolRead, TypedValues) {
  DateTime when(2024, 5, 6, 7, 8, 9, DateTimeKind::Utc);
  Json dict = {{"when", when},
               {"plain", "2024-05-06 07:08:09"},
               {"span", TimeSpan(1, 2, 3)},
               {"list", {1, 2, 3}},
               {"mixed", {1, "x"}},
               {"pets", {"Dog", "Cat"}},
               {"set", {"a", "b"}},
               {"number", 12}};
  DateTime read = ZVTool::GetValueOrDefault<DateTime>("when", dict, DateTime::MinValue);
  EXPECT_EQ(read, when);
  // The kind has to survive the trip through JSON: a UTC time comes back as UTC, while a text that
  // names no zone is read as Unspecified.
  EXPECT_EQ(read.Kind(), DateTimeKind::Utc);
  DateTime plain = ZVTool::GetValueOrEmpty<DateTime>("plain", dict);
  EXPECT_EQ(plain, DateTime(2024, 5, 6, 7, 8, 9));
  EXPECT_EQ(plain.Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(ZVTool::GetValueOrDefault<TimeSpan>("span", dict, TimeSpan::Zero), TimeSpan(1, 2, 3));
  EXPECT_EQ(ZVTool::GetValueOrEmpty<std::vector<int>>("list", dict), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(ZVTool::GetValueOrEmpty<std::vector<TestPet>>("pets", dict),
            (std::vector<TestPet>{TestPet::Dog, TestPet::Cat}));
  EXPECT_EQ(ZVTool::GetValueOrEmpty<std::set<std::string>>("set", dict).size(), 2u);
  EXPECT_TRUE(ZVTool::GetValueOrEmpty<std::vector<Json>>("missing", dict).empty());
  EXPECT_TRUE(log.Entries().empty());
  // One unreadable element empties the whole list: {1, "x"} gives no elements, not a list holding
  // just 1.
  EXPECT_TRUE(ZVTool::GetValueOrEmpty<std::vector<int>>("mixed", dict).empty());
  EXPECT_EQ(ZVTool::GetValueOrDefault<DateTime>("number", dict, DateTime(9)), DateTime(9));
  EXPECT_EQ(Errors(), 2);
}

// A number out of an element's range makes the whole list or dictionary unreadable (logged), as
// a value of the wrong kind does; one in range, a fraction too, reads as the cast gives it.
TEST_F(ZVToolRead, TypedCollectionsRefuseNumbersOutsideTheirElementsRange) {
  // Some of these would slip through a bare cast: 4294967296 is 2^32, whose low 32 bits are 0. The
  // "fits" list holds both ends of int, which must still pass.
  const Json dict = {{"wide", {5, 7e19}},
                     {"long", {5, 4294967296LL}},
                     {"negative", {-1}},
                     {"huge", {1e300}},
                     {"byName", {{"a", 1e10}}},
                     {"fits", {1.9, -2147483648LL, 2147483647}}};
  EXPECT_TRUE(ZVTool::GetValueOrEmpty<std::vector<int>>("wide", dict).empty());
  EXPECT_TRUE(ZVTool::GetValueOrEmpty<std::vector<int>>("long", dict).empty());
  EXPECT_TRUE(ZVTool::GetValueOrEmpty<std::vector<unsigned>>("negative", dict).empty());
  EXPECT_TRUE(ZVTool::GetValueOrEmpty<std::vector<float>>("huge", dict).empty());
  EXPECT_TRUE((ZVTool::GetValueOrEmpty<std::map<std::string, int>>("byName", dict).empty()));
  EXPECT_EQ(Errors(), 5);
  // Elements are cut towards zero, so 1.9 gives 1, unlike a single int read, which rounds 3.5 to
  // 4.
  EXPECT_EQ(ZVTool::GetValueOrEmpty<std::vector<int>>("fits", dict),
            (std::vector<int>{1, -2147483648, 2147483647}));
  // The limit belongs to the element type, not to the data: the list refused as int reads whole as
  // 64-bit integers.
  EXPECT_EQ(ZVTool::GetValueOrEmpty<std::vector<std::int64_t>>("long", dict),
            (std::vector<std::int64_t>{5, 4294967296LL}));
}

TEST_F(ZVToolRead, GetValueOrEmptyGivesFreshCollections) {
  Json dict = Json::object();
  Json a = ZVTool::GetValueOrEmpty<Json>("d", dict);
  // Writing into one result must not show up in the next read, which it would if the empty value
  // were a shared object.
  a["x"] = 1;
  EXPECT_TRUE(ZVTool::GetValueOrEmpty<Json>("d", dict).empty());
  EXPECT_FALSE(ZVTool::GetValueOrEmpty<bool>("d", dict));
  EXPECT_EQ(ZVTool::GetValueOrEmpty<DateTime>("d", dict), DateTime::MinValue);
}

TEST_F(ZVToolRead, StringAndDateFromDict) {
  Json dict = {
      {"s", "hi"}, {"n", 3}, {"null", nullptr}, {"date", "03/05/2024 10:00:00"}, {"junk", "soon"}};
  EXPECT_EQ(ZVTool::GetStringFromDict("s", dict), "hi");
  EXPECT_EQ(ZVTool::GetStringFromDict("n", dict), "3");
  // A key that is present with a null value gives an empty text silently. A key that is absent is
  // logged, unless the third argument is false.
  EXPECT_EQ(ZVTool::GetStringFromDict("null", dict), "");
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(ZVTool::GetStringFromDict("missing", dict, false), "");
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(ZVTool::GetStringFromDict("missing", dict), "");
  EXPECT_TRUE(log.Contains("Key does not exist in Dictionary data:missing"));
  log.Clear();
  EXPECT_EQ(ZVTool::GetStringFromDict("s", nullptr), "");
  EXPECT_TRUE(log.Contains("Dictionary data is null for s"));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  log.Clear();
  // The month comes first in this text, so 03/05/2024 is the fifth of March.
  EXPECT_EQ(ZVTool::GetDateTimeFromDict("date", dict), DateTime(2024, 3, 5, 10, 0, 0));
  EXPECT_EQ(ZVTool::GetDateTimeFromDict("junk", dict), DateTime::MinValue);
  EXPECT_TRUE(log.Entries().empty());
  // A missing dictionary is louder than an unreadable date: "soon" gave MinValue silently, while
  // this call leaves one error and one warning.
  EXPECT_EQ(ZVTool::GetDateTimeFromDict("date", nullptr), DateTime::MinValue);
  EXPECT_EQ(Errors(), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// The text of a list or dictionary holding bytes that are no UTF-8 (a player's name, say) used to
// throw out of a read that promises never to.
TEST_F(ZVToolRead, TextOfAListWithBadBytesIsReplacedNotThrown) {
  // The byte ff never occurs in UTF-8, and c3 opens a two-byte character whose second byte is
  // missing. Each comes out as EF BF BD, the UTF-8 form of the replacement character U+FFFD.
  Json dict = {{"l", Json::array({std::string("a\xff")})}, {"d", {{"k", std::string("\xc3")}}}};
  EXPECT_EQ(ZVTool::GetStringFromDict("l", dict), "[\"a\xEF\xBF\xBD\"]");
  EXPECT_EQ(ZVTool::GetStringFromDict("d", dict), "{\"k\":\"\xEF\xBF\xBD\"}");
  // Neither value converts to int, so both entries are skipped. The message for each quotes the
  // value, so building that message has to survive the bad bytes too.
  EXPECT_EQ((ZVTool::ConvertJSONDict<std::string, int>(dict).size()), 0u);
  EXPECT_TRUE(log.Contains("ConvertJSONDict failed at entry: [l: [\"a\xEF\xBF\xBD\"]]"));
}

TEST_F(ZVToolRead, ConvertJSONDict) {
  Json source = {{"Dog", 1}, {"Horse", 2}, {"Cat", "abc"}, {"3", 4}};
  auto result = ZVTool::ConvertJSONDict<TestPet, int>(source);
  // Horse names no member and lands on the zero member; Cat's value is skipped; "3" is Cat.
  EXPECT_EQ(result.size(), 3u);
  EXPECT_EQ(result[TestPet::Dog], 1);
  EXPECT_EQ(result[TestPet::NoPet], 2);
  EXPECT_EQ(result[TestPet::Cat], 4);
  EXPECT_TRUE(log.Contains("ConvertJSONDict failed at entry: [Cat: abc]"));
  log.Clear();
  // Two texts for one key keep the first and log the second instead of failing the read.
  Json twice = {{"Dog", 1}, {"1", 2}};
  // Both keys mean TestPet::Dog. The expected 1 relies on the entries being walked in the order
  // written; a walk sorted by key would meet "1" first and keep 2.
  auto once = ZVTool::ConvertJSONDict<TestPet, int>(twice);
  EXPECT_EQ(once.size(), 1u);
  EXPECT_EQ(once[TestPet::Dog], 1);
  EXPECT_EQ(Errors(), 1);
  auto none = ZVTool::ConvertJSONDict<std::string, int>(Json::array());
  EXPECT_TRUE(none.empty());
}

// Holds its number through a shared pointer so that the two kinds of copy can be told apart: a
// plain copy would share the int, while Clone allocates a new one.
struct Cloneable {
  std::shared_ptr<int> value;
  Cloneable Clone() const { return {std::make_shared<int>(*value)}; }
};

TEST(ZVToolClone, DeepCloneDictionaryClonesValues) {
  std::unordered_map<int, Cloneable> source;
  source[1] = {std::make_shared<int>(5)};
  auto copy = ZVTool::DeepCloneDictionary(source);
  *copy[1].value = 9;
  EXPECT_EQ(*source[1].value, 5);
  // Values without a Clone method, such as int, are simply copied.
  std::unordered_map<std::string, int> plain = {{"a", 1}};
  EXPECT_EQ(ZVTool::DeepCloneDictionary(plain), plain);
}

TEST(ZVToolJson, EnumsTravelByName) {
  Json j = TestPet::Cat;
  EXPECT_EQ(j, "Cat");
  // A value with no member name is written as its number in text form, so 42 is not lost on the
  // way out.
  EXPECT_EQ(Json(static_cast<TestPet>(42)), "42");
  EXPECT_EQ(Json("Dog").get<TestPet>(), TestPet::Dog);
  EXPECT_EQ(Json(3).get<TestPet>(), TestPet::Cat);
  testing_support::LogCapture log;
  EXPECT_EQ(Json("Horse").get<TestPet>(), TestPet::NoPet);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
