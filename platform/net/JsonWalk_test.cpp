/*
 * Tests JsonValueDepthWithin at and around its limit, and DumpJson both against the library's dump
 * and on values 100000 levels deep. NestedJson builds those values, and the expected texts are put
 * together from strings, because the library's own dump would recurse through each level.
 */
#include "platform/net/JsonWalk.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Json;

// `depth` arrays (or objects under "k") one inside the other, built without recursion; the
// innermost holds `leaf`.
Json NestedJson(int depth, bool objects, const Json& leaf = Json(1)) {
  Json root = objects ? Json::object() : Json::array();
  // `at` moves into each new container once it sits in its parent. The parent gets no further
  // member, so the address stays valid.
  Json* at = &root;
  for (int i = 1; i < depth; ++i) {
    Json inner = objects ? Json::object() : Json::array();
    if (objects) {
      at = &((*at)["k"] = std::move(inner));
    } else {
      at->push_back(std::move(inner));
      at = &at->back();
    }
  }
  if (objects) {
    (*at)["k"] = leaf;
  } else {
    at->push_back(leaf);
  }
  return root;
}

TEST(JsonWalkTest, MeasuresDepthWithoutRecursing) {
  // An empty list already counts as one deep and fails a limit of 0, while a scalar passes it. In
  // the branch case the outer list adds 1 to the 10 levels, and 11 is over 9.
  struct Case {
    const char* name;
    Json value;
    int maxDepth;
    bool within;
  } cases[] = {
      {"scalar", Json("x"), 0, true},
      {"empty list", Json::array(), 0, false},
      {"flat list", Json::array({1, 2}), 1, true},
      {"list in a dictionary", Json{{"a", Json::array({1})}}, 1, false},
      {"at the limit", NestedJson(platform::kJsonMaxDepth, false), platform::kJsonMaxDepth, true},
      {"one past", NestedJson(platform::kJsonMaxDepth + 1, true), platform::kJsonMaxDepth, false},
      {"deep branch after a shallow one", Json::array({Json::array({1}), NestedJson(10, true)}), 9,
       false},
      {"far too deep", NestedJson(100000, false), platform::kJsonMaxDepth, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::JsonValueDepthWithin(c.value, c.maxDepth), c.within);
  }
}

TEST(JsonWalkTest, DumpsAsTheLibraryDoesAndReplacesBadText) {
  Json value = {{"z", 1.5}, {"a", Json::array({true, nullptr, "q\"\n"})}, {"e", Json::object()}};
  EXPECT_EQ(platform::DumpJson(value), value.dump());
  // The byte \xff is never valid UTF-8 and comes out as the three bytes of U+FFFD.
  EXPECT_EQ(platform::DumpJson(Json::array({std::string("a\xff")})), "[\"a\xEF\xBF\xBD\"]");
}

TEST(JsonWalkTest, DumpsValuesFarDeeperThanTheLimit) {
  const int depth = 100000;
  EXPECT_EQ(platform::DumpJson(NestedJson(depth, false)),
            std::string(depth, '[') + "1" + std::string(depth, ']'));
  std::string objects;
  for (int i = 0; i < depth; ++i) objects += "{\"k\":";
  objects += "\"\xEF\xBF\xBD\"" + std::string(depth, '}');
  EXPECT_EQ(platform::DumpJson(NestedJson(depth, true, Json(std::string("\xff")))), objects);

  // Siblings before and after the deep branch keep their places and separators.
  Json mixed = Json::array();
  mixed.push_back(1);
  mixed.push_back(NestedJson(depth, false));  // moved in: a copy would recurse
  // An empty object is written whole, without being opened on the stack, and must still get its
  // commas.
  mixed.push_back(Json::object());
  mixed.push_back("x");
  EXPECT_EQ(platform::DumpJson(mixed),
            "[1," + std::string(depth, '[') + "1" + std::string(depth, ']') + ",{},\"x\"]");
}

}  // namespace
