/*
 * Points Resources at a temporary folder holding a few small files and checks lookup, loading,
 * listing and refusal there. The root is shared by the whole process, so the fixture remembers the
 * previous one and restores it after each test. The last test needs no fixture, as the default
 * root does not depend on SetRoot().
 */
#include "platform/io/Resources.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/io/BuildPaths.h"
#include "platform/net/Json.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace platform {
namespace {

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = Resources::Root();
    Resources::SetRoot(dir_.path());
    Write("Documents/StageInfo.csv", "a,b\n1,2\n");
    Write("Documents/Broken.json", "{\"a\":");
    Write("Localization/LocalizationInfo_English.json", "{\"HELLO\":\"Hello\"}");
  }
  void TearDown() override { Resources::SetRoot(previous_); }

  void Write(const std::string& relative, const std::string& text) {
    const auto path = dir_.path() / relative;
    std::filesystem::create_directories(path.parent_path());
    // The unnamed stream closes at the end of this statement, so the text is on disk before a test
    // reads it.
    std::ofstream(path, std::ios::binary) << text;
  }

  testing_support::TempDir dir_;
  testing_support::LogCapture log_;
  std::filesystem::path previous_;
};

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutExtension) {
  EXPECT_EQ(Resources::LoadText("Documents/StageInfo.csv"), "a,b\n1,2\n");
  EXPECT_EQ(Resources::LoadText("Documents/StageInfo"), "a,b\n1,2\n");
  // Two lines of three characters and a newline each make 8; a newline translation would change
  // the count.
  EXPECT_EQ(Resources::LoadBytes("Documents/StageInfo")->size(), 8u);
  const auto json = Resources::LoadJson("Localization/LocalizationInfo_English");
  ASSERT_TRUE(json);
  EXPECT_EQ((*json)["HELLO"], "Hello");
}

TEST_F(ResourcesTest, MissingOrBadResourcesAreNone) {
  // "Documents" exists but is a folder, and "Documents/StageInfo.txt" shows that a wrong extension
  // is not swapped for the .csv that is there.
  for (const char* path :
       {"Documents/Nothing", "Nope/StageInfo", "", "Documents", "Documents/StageInfo.txt"}) {
    EXPECT_FALSE(Resources::Exists(path)) << path;
    EXPECT_FALSE(Resources::LoadText(path)) << path;
    EXPECT_FALSE(Resources::LoadJson(path)) << path;
  }
  EXPECT_FALSE(Resources::LoadJson("Documents/Broken"));
  EXPECT_TRUE(log_.Contains("not valid JSON"));
  // Drops the errors logged so far, so the count below proves exactly one error for each of the
  // two refused paths.
  log_.Clear();
  EXPECT_FALSE(Resources::LoadText("../outside"));
  EXPECT_FALSE(Resources::LoadText("/etc/hostname"));
  EXPECT_EQ(log_.Count(LogLevel::Error), 2);
}

TEST_F(ResourcesTest, JsonNestedTooDeepIsNone) {
  // The brackets balance, so the depth is the only reason to reject this text.
  Write("Documents/Deep.json", std::string(100000, '[') + std::string(100000, ']'));
  EXPECT_FALSE(Resources::LoadJson("Documents/Deep"));
  EXPECT_TRUE(log_.Contains("Documents/Deep is not valid JSON: nested deeper than 512 levels"));
}

TEST_F(ResourcesTest, ListsFolders) {
  // Only direct entries appear: the files inside the two folders are not listed here.
  EXPECT_EQ(Resources::List(""), (std::vector<std::string>{"Documents/", "Localization/"}));
  EXPECT_EQ(Resources::List("Documents"),
            (std::vector<std::string>{"Broken.json", "StageInfo.csv"}));
  EXPECT_TRUE(Resources::List("Missing").empty());
}

TEST(ResourcesDefaultTest, ShippedResourcesFolderIsTheDefault) {
  EXPECT_EQ(Resources::DefaultRoot(), std::filesystem::path(BuildPaths::SourceDir()) / "resources");
}

}  // namespace
}  // namespace platform
