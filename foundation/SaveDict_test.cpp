/*
 * Checks what a save dictionary gives back for absent, mismatched and well-formed values, and that
 * it keeps its entries in insertion order. Comparisons of whole dictionaries go through dump(), so
 * a difference in key order fails as well as a difference in values. The last test repeats the
 * same writes on a plain JSON object and uses that as the reference for the dictionary's own entry
 * lookup and growth.
 */
#include "foundation/SaveDict.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/ISavableGlobal.h"
#include "foundation/TimeSpan.h"
#include "foundation/ZVDouble.h"
#include "testing/LogCapture.h"

namespace {

using Dict = SaveDict<ISavableGlobal>;

TEST(SaveDictTest, EmptyDictionaryGivesDefaultsAndFreshEmptyValues) {
  Dict dict;
  EXPECT_EQ(dict.GetValueOrDefault("missing", 7), 7);
  auto list = dict.GetValueOrEmpty<std::vector<std::string>>("missing");
  EXPECT_TRUE(list.empty());
  EXPECT_TRUE(dict.GetValueOrEmpty<Dict>("missing").empty());
  // An absent entry read as plain JSON comes back as an empty object, not as null.
  EXPECT_TRUE(dict.GetValueOrEmpty<platform::Json>("missing").is_object());
}

TEST(SaveDictTest, TextWhereANumberIsExpectedFollowsTheConversionRules) {
  testing_support::LogCapture log;
  Dict dict(platform::Json::parse(R"({"digits":" 12 ","word":"many","nested":{"a":1}})"));
  // Text holding a number converts, surrounding spaces included; a word or a nested object does
  // not, so the default 5 comes back.
  EXPECT_EQ(dict.GetValueOrDefault("digits", 0), 12);
  EXPECT_EQ(dict.GetValueOrDefault("word", 5), 5);
  EXPECT_EQ(dict.GetValueOrDefault("nested", 5), 5);
  // The type is spelled out because a bare "" would deduce a character pointer instead of
  // std::string.
  EXPECT_EQ(dict.GetValueOrDefault<std::string>("word", ""), "many");
  EXPECT_TRUE(dict.GetValueOrEmpty<Dict>("word").empty());
}

TEST(SaveDictTest, CopyKeepsOrderAndLeavesTheSourceAlone) {
  platform::Json source = platform::Json::parse(R"({"zeta":1,"alpha":2,"mid":3})");
  Dict copy(source);
  copy.Set("extra", 4);
  EXPECT_EQ(copy.AsJson().dump(), R"({"zeta":1,"alpha":2,"mid":3,"extra":4})");
  EXPECT_EQ(source.dump(), R"({"zeta":1,"alpha":2,"mid":3})");
  // An array is no dictionary, so its elements are dropped rather than keyed by index.
  EXPECT_TRUE(Dict(platform::Json::array({1, 2})).empty());
}

TEST(SaveDictTest, TypedValuesReadBackAsTheSameKind) {
  Dict dict;
  const DateTime when(2024, 3, 1, 12, 0, 0, DateTimeKind::Utc);
  Dict inner;
  inner.Set("level", 3);
  dict.Set("gold", ZVDouble(1.5e40));
  dict.Set("when", when);
  dict.Set("span", TimeSpan::FromSeconds(90));
  dict.Set("inner", inner);
  dict.Set("flag", true);
  // Going through text makes the typed reads work from parsed JSON, as they would after loading,
  // not from the values just stored.
  Dict read(platform::Json::parse(dict.AsJson().dump()));
  EXPECT_EQ(read.GetValueOrDefault("gold", ZVDouble()), ZVDouble(1.5e40));
  EXPECT_EQ(read.GetValueOrDefault("when", DateTime()), when);
  EXPECT_EQ(read.GetValueOrDefault("span", TimeSpan()), TimeSpan::FromSeconds(90));
  EXPECT_EQ(read.GetValueOrEmpty<Dict>("inner").GetValueOrDefault("level", 0), 3);
  EXPECT_TRUE(read.GetValueOrDefault("flag", false));
  EXPECT_TRUE(read.ContainsKey("gold"));
  EXPECT_TRUE(read.Remove("gold"));
  EXPECT_FALSE(read.ContainsKey("gold"));
}

TEST(SaveDictTest, WritesBuildWhatTheJsonObjectBuildsForTheSameWrites) {
  struct Write {
    std::string key;
    bool bySet;
  };
  std::vector<Write> many;
  // 13 and 29 share no factor, so the first 29 keys are all different and i = 29 to 39 repeat
  // those of i = 0 to 10. Since 29 is odd, each repeated key is written the other way the second
  // time: k0 by Set, then by operator[].
  for (int i = 0; i < 40; ++i) many.push_back({"k" + std::to_string((i * 13) % 29), i % 2 == 0});
  // An empty dictionary reserves room for four entries at its first write and doubles when full,
  // so the six distinct keys of the second case cross a growth at the fifth.
  const struct {
    const char* name;
    std::vector<Write> writes;
    bool startFromParsed;
  } cases[] = {
      {"none", {}, false},
      {"distinct keys past each growth",
       {{"a", true}, {"b", false}, {"c", true}, {"d", true}, {"e", false}, {"f", true}},
       false},
      {"a repeated key keeps its place and takes the last value",
       {{"x", true}, {"y", true}, {"x", false}, {"z", true}, {"y", true}},
       false},
      {"the empty key", {{"", true}, {"a", false}, {"", false}}, false},
      {"on top of a parsed dictionary", {{"q", true}, {"alpha", false}, {"r", true}}, true},
      {"many, repeats among them", many, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::Json start = c.startFromParsed
                                     ? platform::Json::parse(R"({"zeta":1,"alpha":2})")
                                     : platform::Json::object();
    // Both sides start from their own copy of the same content, so neither write reaches the
    // other.
    Dict dict(start);
    platform::Json plain = start;
    for (std::size_t i = 0; i < c.writes.size(); ++i) {
      // A large value first and all along: the growth moves values rather than losing them.
      platform::Json value = {{"i", i}, {"list", platform::Json::array({i, i + 1, "t"})}};
      plain[c.writes[i].key] = value;
      if (c.writes[i].bySet) {
        dict.Set(c.writes[i].key, value);
      } else {
        // operator[] creates a missing entry as null and returns a reference, which this
        // assignment fills at once; a later write of a new key may move the entries.
        dict[c.writes[i].key] = value;
      }
    }
    EXPECT_EQ(dict.AsJson().dump(), plain.dump());
    EXPECT_EQ(dict.Count(), plain.size());
  }
}

}  // namespace
