/*
 * Compares masked values as JSON text, which checks member order as well as content, and confirms
 * that the input stays as it was. A second test does the same work on a value too deep for
 * recursion.
 */
#include "server/ServerLogMask.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/net/Json.h"

namespace {

using platform::Json;

// A null secret stays null, a secret that holds a dictionary is replaced whole, and the word
// password as a bare value is kept because only keys are matched.
TEST(ServerLogMaskTest, MasksSecretsAtAnyDepthAndKeepsTheRest) {
  struct Case {
    const char* name;
    const char* text;
    const char* masked;
  } cases[] = {
      {"top level", R"({"password":"p","n":1})", R"({"password":"***","n":1})"},
      {"in a list of dictionaries", R"({"a":[{"token":"t"},{"receipt":{"x":1}}],"token":null})",
       R"({"a":[{"token":"***"},{"receipt":"***"}],"token":null})"},
      {"order kept", R"({"z":[1,[2,{}]],"auth_token":7,"a":"s"})",
       R"({"z":[1,[2,{}]],"auth_token":"***","a":"s"})"},
      {"not a dictionary", R"([{"signature":"s"},3])", R"([{"signature":"***"},3])"},
      {"scalar", R"("password")", R"("password")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json value = Json::parse(c.text);
    EXPECT_EQ(ServerLogMask::MaskedText(value), c.masked);
    EXPECT_EQ(value.dump(), c.text);  // the original is untouched
  }
}

// A reply nested 50,000 deep once crashed the client while it was copied for the log.
TEST(ServerLogMaskTest, MasksAndPrintsValuesFarDeeperThanTheCallStackAllows) {
  const int depth = 50000;
  Json value = Json::object();
  Json* at = &value;
  // Each turn adds one object under k and steps into it. With a depth of 2 the result would be
  // {"k":{"k":{"auth_token":"***"}}}.
  for (int i = 0; i < depth; ++i) at = &((*at)["k"] = Json::object());
  (*at)["auth_token"] = "abc";
  std::string expected;
  for (int i = 0; i < depth; ++i) expected += "{\"k\":";
  expected += "{\"auth_token\":\"***\"}" + std::string(depth, '}');
  EXPECT_EQ(ServerLogMask::MaskedText(value), expected);
  EXPECT_EQ(ServerLogMask::SafeDump(ServerLogMask::Masked(value)), expected);
}

}  // namespace
