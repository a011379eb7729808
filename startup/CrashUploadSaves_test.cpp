// The saves a crash uploads keep the player's progress and lose the sign-in secrets.
#include <gtest/gtest.h>

#include "startup/ExceptionReportSink.h"

namespace {

// Feeds CrashUploadSaves one save with secrets in a nested object and in a list element, and one
// that is not JSON, then searches the resulting text.
TEST(CrashUploadSavesTest, SecretsAreLeftOutAtAnyDepth) {
  platform::Json saves = {
      {"ISavableGlobal",
       platform::Json({{"AccountModel", {{"playerID", "p1"}, {"authToken", "secret"}}},
                       {"List", platform::Json::array({{{"token", "t"}, {"keep", 1}}})}})
           .dump()},
      {"ISavableSystem", "not json {"},
  };
  const platform::Json out = CrashUploadSaves(saves);
  const std::string global = out["ISavableGlobal"].get<std::string>();
  EXPECT_EQ(global.find("secret"), std::string::npos);
  // With its quotes the search matches only the whole value, not the letter t in other words.
  EXPECT_EQ(global.find("\"t\""), std::string::npos);
  EXPECT_NE(global.find("p1"), std::string::npos);
  EXPECT_NE(global.find("keep"), std::string::npos);
  EXPECT_EQ(out["ISavableSystem"], "");
}

}  // namespace
