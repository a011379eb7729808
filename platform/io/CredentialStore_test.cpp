/*
 * Checks the store through its public calls and through the files it leaves on disk. Both tests
 * look for the folder under dir.path(), so they rely on TempDir making that the data root.
 */
#include "platform/io/CredentialStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/io/FileSystem.h"
#include "platform/io/Preferences.h"
#include "testing/TempDir.h"

namespace platform {
namespace {

mode_t ModeOf(const std::filesystem::path& path) {
  struct stat info {};
  // A failed stat gives 0, which matches neither expected mode, so a missing file fails the check.
  return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

TEST(CredentialStoreTest, KeepsEachSecretWhereOnlyTheUserReadsIt) {
  testing_support::TempDir dir;
  EXPECT_EQ(CredentialStore::Read("auth_token"), "");
  ASSERT_TRUE(CredentialStore::Store("auth_token", "tok-1"));
  ASSERT_TRUE(CredentialStore::Store("other", "tok-2"));
  EXPECT_EQ(CredentialStore::Read("auth_token"), "tok-1");
  EXPECT_EQ(CredentialStore::Read("other"), "tok-2");
  ASSERT_TRUE(CredentialStore::Store("auth_token", "tok-3"));
  EXPECT_EQ(CredentialStore::Read("auth_token"), "tok-3");

  const std::filesystem::path folder = dir.path() / "credentials";
  EXPECT_EQ(ModeOf(folder), 0700u);
  // Every entry is checked, so a temporary file left behind would need the same mode.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().string());
    EXPECT_EQ(ModeOf(entry.path()), 0600u);
  }
  EXPECT_FALSE(Preferences::HasKey("auth_token"));

  ASSERT_TRUE(CredentialStore::Store("auth_token", ""));
  EXPECT_EQ(CredentialStore::Read("auth_token"), "");
}

TEST(CredentialStoreTest, AKeyNamesNoPath) {
  testing_support::TempDir dir;
  ASSERT_TRUE(CredentialStore::Store("../../escaped", "secret"));
  // Reading it back shows that the odd key is accepted and works, not merely refused.
  EXPECT_EQ(CredentialStore::Read("../../escaped"), "secret");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "escaped"));
  // Used as a path from the credentials folder, the key would climb two levels and land beside the
  // data root.
  EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escaped"));
  for (const auto& entry : std::filesystem::directory_iterator(dir.path() / "credentials")) {
    EXPECT_EQ(entry.path().filename().string().find('/'), std::string::npos);
    EXPECT_EQ(entry.path().filename().string().find(".."), std::string::npos);
  }
}

}  // namespace
}  // namespace platform
