#include "foundation/SaveDict.h"

#include <gtest/gtest.h>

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
  EXPECT_TRUE(dict.GetValueOrEmpty<platform::Json>("missing").is_object());
}

TEST(SaveDictTest, TextWhereANumberIsExpectedFollowsTheConversionRules) {
  testing_support::LogCapture log;
  Dict dict(platform::Json::parse(R"({"digits":" 12 ","word":"many","nested":{"a":1}})"));
  EXPECT_EQ(dict.GetValueOrDefault("digits", 0), 12);
  EXPECT_EQ(dict.GetValueOrDefault("word", 5), 5);
  EXPECT_EQ(dict.GetValueOrDefault("nested", 5), 5);
  EXPECT_EQ(dict.GetValueOrDefault<std::string>("word", ""), "many");
  EXPECT_TRUE(dict.GetValueOrEmpty<Dict>("word").empty());
}

TEST(SaveDictTest, CopyKeepsOrderAndLeavesTheSourceAlone) {
  platform::Json source = platform::Json::parse(R"({"zeta":1,"alpha":2,"mid":3})");
  Dict copy(source);
  copy.Set("extra", 4);
  EXPECT_EQ(copy.AsJson().dump(), R"({"zeta":1,"alpha":2,"mid":3,"extra":4})");
  EXPECT_EQ(source.dump(), R"({"zeta":1,"alpha":2,"mid":3})");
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

}  // namespace
