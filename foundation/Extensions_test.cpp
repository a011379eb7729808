/*
 * Checks the folder's small helpers with fixed inputs and exact results: enum keys filled into
 * maps, ordered visits, component copies, dictionary lists and JSON layout. Refused calls show up
 * in two ways: a wrong key type, a component type mismatch and a null source are logged, while
 * uneven key and value lists throw. The enum and components declared here exist only to feed those
 * helpers.
 */
#include "foundation/Extensions.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "foundation/ComponentExtensions.h"
#include "foundation/DictionaryExtensions.h"
#include "foundation/EnumNames.h"
#include "foundation/JsonHelper.h"
#include "foundation/SceneObjectExtensions.h"
#include "foundation/SerializableDictionary.h"
#include "platform/core/GameObject.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"

// One value is negative and the others leave gaps, so keys made by counting up from 0 would not
// match the expected map.
#define EXT_TEST_PART_MEMBERS(X) X(Head, 2) X(Arm, -1) X(Leg, 5)
ZV_ENUM(ExtTestPart, EXT_TEST_PART_MEMBERS)

namespace {

using ZVExtensions::ComponentExtensions;
using ZVExtensions::DictionaryExtensions;
using ZVExtensions::SceneObjectExtensions;

TEST(DictionaryExtensionsTest, AddsOnlyMissingEnumKeysInValueOrder) {
  std::map<ExtTestPart, int> parts{{ExtTestPart::Leg, 9}};
  DictionaryExtensions::AddEnumKeys(parts, 1);
  EXPECT_EQ(parts, (std::map<ExtTestPart, int>{
                       {ExtTestPart::Arm, 1}, {ExtTestPart::Head, 1}, {ExtTestPart::Leg, 9}}));
  testing_support::LogCapture log;
  std::map<int, int> numbers{{1, 1}};
  DictionaryExtensions::AddEnumKeys(numbers);
  EXPECT_EQ(numbers.size(), 1u);
  EXPECT_TRUE(log.Contains("TKey must be an enumerated type"));
  DictionaryExtensions::AddKeys(numbers, std::vector<int>{1, 2});
  // Key 1 was there and keeps its 1; key 2 is new and gets 0.
  EXPECT_EQ(numbers, (std::map<int, int>{{1, 1}, {2, 0}}));
}

TEST(ExtensionsTest, ForEachVisitsInOrder) {
  std::vector<int> seen;
  Extensions::ForEach(std::vector<int>{3, 1, 2}, [&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, (std::vector<int>{3, 1, 2}));
}

struct Layout : platform::Component {
  float spacing = 0;
  int padding = 0;
  // The fields are listed by hand: one added to Layout but not here would keep its default in a
  // copy.
  void CopyFieldsFrom(const Layout& other) {
    spacing = other.spacing;
    padding = other.padding;
  }
};
// Converts to Layout, so a copy between the two compiles and the mismatch has to be found at run
// time.
struct OtherLayout : Layout {};
struct Plain : platform::Component {
  int value = 0;
};

TEST(ComponentExtensionsTest, CopiesSettingsOfTheSameTypeOnly) {
  testing_support::HeadlessEngine engine;
  testing_support::LogCapture log;
  platform::GameObject* object = platform::GameObject::Create("Section");
  Layout* templateLayout = object->AddComponent<Layout>();
  templateLayout->spacing = 4.5f;
  templateLayout->padding = 3;

  platform::GameObject* target = platform::GameObject::Create("New");
  Layout* copy = SceneObjectExtensions::AddComponent(*target, templateLayout);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->spacing, 4.5f);
  EXPECT_EQ(copy->padding, 3);
  EXPECT_EQ(SceneObjectExtensions::GetOrAddComponent<Layout>(*target), copy);
  EXPECT_NE(SceneObjectExtensions::GetOrAddComponent<Plain>(*target), nullptr);

  OtherLayout* derived = target->AddComponent<OtherLayout>();
  ComponentExtensions::CopyComponentFields(*derived, *templateLayout);
  EXPECT_EQ(derived->padding, 0);
  EXPECT_TRUE(log.Contains("Type mismatch occurred.  Cannot copy "));
  EXPECT_EQ(SceneObjectExtensions::AddComponent<Layout>(*target, nullptr), nullptr);
  EXPECT_TRUE(log.Contains("initialComponent is null!"));
}

TEST(SerializableDictionaryTest, ListsMirrorTheEntriesAndRebuildThem) {
  SerializableDictionary<std::string, int> dict;
  dict["b"] = 2;
  dict["a"] = 1;
  dict.OnBeforeSerialize();
  EXPECT_EQ(dict.keys, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(dict.values, (std::vector<int>{1, 2}));
  SerializableDictionary<std::string, int> restored;
  // Must be gone after the rebuild, which replaces the entries instead of adding to them.
  restored["stale"] = 9;
  restored.keys = dict.keys;
  restored.values = dict.values;
  restored.OnAfterDeserialize();
  using Map = std::map<std::string, int>;
  EXPECT_EQ(static_cast<Map&>(restored), static_cast<Map&>(dict));
  restored.values.pop_back();
  try {
    restored.OnAfterDeserialize();
    FAIL();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(),
                 "there are 2 keys and 1 values after deserialization. Make sure that both key "
                 "and value types are serializable.");
  }
  // The old entries are gone even though the rebuild threw.
  EXPECT_TRUE(restored.empty());
}

TEST(JsonHelperTest, FormatsCompactJson) {
  struct Case {
    const char* in;
    const char* out;
  };
  // Levels indent by four spaces, and empty brackets still get an indented blank line. Punctuation
  // inside a string stays as it is: an escaped quote does not end the string, but a quote after an
  // escaped backslash does. Spaces in the input are kept, and surplus closing brackets do not push
  // the indent below zero.
  const Case cases[] = {
      {"{}", "{\n    \n}"},
      {R"({"a":[1,2],"b":{}})",
       "{\n    \"a\": [\n        1,\n        2\n    ],\n    \"b\": {\n        \n    }\n}"},
      {R"({"t":"x{,:}\"]y"})", "{\n    \"t\": \"x{,:}\\\"]y\"\n}"},
      {R"({"t":"end\\","u":1})", "{\n    \"t\": \"end\\\\\",\n    \"u\": 1\n}"},
      {"{ \"a\" : 1 }", "{\n     \"a\" :  1 \n}"},
      {"]]", "\n]\n]"},
  };
  for (const Case& c : cases) EXPECT_EQ(JsonHelper::FormatJson(c.in), c.out) << c.in;
}

}  // namespace
