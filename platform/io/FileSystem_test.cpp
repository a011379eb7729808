/*
 * Runs the FileSystem calls against real files in a temporary data folder and checks both what
 * they return and what std::filesystem sees on disk. The fixture supplies the folder and a log
 * capture, so relative names passed to FileSystem can be looked up again under dir_.path(). Write
 * failures are injected through a hook that a test sets and then clears with nullptr. The default
 * root is tested outside the fixture, with environment variables that are put back afterwards.
 */
#include "platform/io/FileSystem.h"

#include <gtest/gtest.h>

#include <fstream>

#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace platform {
namespace {

// GoogleTest builds a new fixture object for each test, so files and captured messages do not
// carry over. Members are destroyed in reverse order, which ends the log capture before the folder
// object goes.
class FileSystemTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  testing_support::LogCapture log_;
};

TEST_F(FileSystemTest, WriteReadAndReplace) {
  EXPECT_FALSE(FileSystem::Exists("save.adat"));
  EXPECT_FALSE(FileSystem::ReadAllText("save.adat"));
  ASSERT_TRUE(FileSystem::WriteAllText("save.adat", "first"));
  ASSERT_TRUE(FileSystem::WriteAllText("save.adat", "second"));
  EXPECT_EQ(FileSystem::ReadAllText("save.adat"), "second");
  EXPECT_TRUE(std::filesystem::is_regular_file(dir_.path() / "save.adat"));

  // The zero bytes would cut the data short if it were handled as a C string, and 0x0a would show
  // a newline translation. Neither Sub nor Sub/Deeper exists yet, so the write has to create both.
  const Bytes binary{0x00, 0xff, 0x0a, 0x00};
  ASSERT_TRUE(FileSystem::WriteAllBytes("Sub/Deeper/blob.bin", binary));
  EXPECT_EQ(FileSystem::ReadAllBytes("Sub/Deeper/blob.bin"), binary);
  EXPECT_TRUE(FileSystem::DirectoryExists("Sub"));
  EXPECT_FALSE(FileSystem::FileExists("Sub"));
  // No temporaries are left beside the files.
  EXPECT_EQ(FileSystem::List(""), (std::vector<std::string>{"Sub/", "save.adat"}));
  // Counted without FileSystem::List, so an entry that List might leave out would still show. Sub
  // and save.adat make 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 2);
}

TEST_F(FileSystemTest, FailedWriteLeavesOldFileAndNoTemporary) {
  ASSERT_TRUE(FileSystem::WriteAllText("ISavableGlobal.adat", "old content"));
  // The hook returns true for whatever path it gets, so both the write and the copy below fail
  // until it is cleared.
  FileSystem::SetWriteFaultForTesting([](const std::filesystem::path&) { return true; });
  EXPECT_FALSE(FileSystem::WriteAllText("ISavableGlobal.adat", "new content that is torn"));
  EXPECT_FALSE(FileSystem::Copy("ISavableGlobal.adat", "ISavableGlobal.adat.bak"));
  FileSystem::SetWriteFaultForTesting(nullptr);
  EXPECT_EQ(FileSystem::ReadAllText("ISavableGlobal.adat"), "old content");
  EXPECT_FALSE(FileSystem::Exists("ISavableGlobal.adat.bak"));
  // The one entry is the old file: neither a temporary nor a partial .bak may remain.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
  EXPECT_GE(log_.Count(LogLevel::Error), 2);
}

TEST_F(FileSystemTest, WriteIntoAFileInPlaceOfAFolderFails) {
  ASSERT_TRUE(FileSystem::WriteAllText("blocker", "x"));
  // "blocker" is a regular file, so no folder of that name can be made; the failed attempts must
  // leave its content alone.
  EXPECT_FALSE(FileSystem::WriteAllText("blocker/inner.txt", "y"));
  EXPECT_FALSE(FileSystem::CreateDirectory("blocker"));
  EXPECT_EQ(FileSystem::ReadAllText("blocker"), "x");
}

TEST_F(FileSystemTest, EscapingPathsAreRefused) {
  // This absolute name is the same file that "../escaped.txt" and "a/../../escaped.txt" reach from
  // the data folder, so the single existence check after the loop covers all three.
  const std::string outside = (dir_.path().parent_path() / "escaped.txt").string();
  // c_str() keeps every list element a const char*; a std::string among the literals would stop
  // the list's type from being deduced.
  for (const std::string path :
       {"../escaped.txt", "a/../../escaped.txt", outside.c_str(), "/etc"}) {
    // Without clearing, the errors of the first path would satisfy the count for the later ones.
    log_.Clear();
    EXPECT_FALSE(FileSystem::Resolve(path)) << path;
    EXPECT_FALSE(FileSystem::WriteAllText(path, "x")) << path;
    EXPECT_FALSE(FileSystem::ReadAllText(path)) << path;
    // Deleting a missing file inside the folder succeeds, so false here means the path was
    // refused, not that nothing was found.
    EXPECT_FALSE(FileSystem::Delete(path)) << path;
    EXPECT_TRUE(FileSystem::List(path).empty()) << path;
    EXPECT_GE(log_.Count(LogLevel::Error), 1) << path;
  }
  EXPECT_FALSE(std::filesystem::exists(outside));
  // A name that merely contains dots stays inside.
  EXPECT_TRUE(FileSystem::WriteAllText("a..b/..c", "ok"));
  EXPECT_EQ(FileSystem::ReadAllText("a..b/..c"), "ok");
}

TEST_F(FileSystemTest, CopyDeleteAndFolders) {
  ASSERT_TRUE(FileSystem::WriteAllText("a.txt", "alpha"));
  ASSERT_TRUE(FileSystem::WriteAllText("b.txt", "beta"));
  EXPECT_TRUE(FileSystem::Copy("a.txt", "b.txt"));
  EXPECT_EQ(FileSystem::ReadAllText("b.txt"), "alpha");
  // A copy whose source is missing must fail before it touches the target, which keeps "alpha".
  EXPECT_FALSE(FileSystem::Copy("missing.txt", "b.txt"));
  EXPECT_EQ(FileSystem::ReadAllText("b.txt"), "alpha");

  EXPECT_TRUE(FileSystem::Delete("a.txt"));
  EXPECT_TRUE(FileSystem::Delete("a.txt"));  // already gone
  EXPECT_FALSE(FileSystem::Exists("a.txt"));

  ASSERT_TRUE(FileSystem::CreateDirectory("DownloadedImages/x"));
  ASSERT_TRUE(FileSystem::WriteAllText("DownloadedImages/x/1.png", "png"));
  // Delete does not remove a folder that still has content; DeleteDirectory below takes the whole
  // tree.
  EXPECT_FALSE(FileSystem::Delete("DownloadedImages"));
  EXPECT_EQ(FileSystem::List("DownloadedImages"), std::vector<std::string>{"x/"});
  EXPECT_TRUE(FileSystem::DeleteDirectory("DownloadedImages"));
  EXPECT_FALSE(FileSystem::Exists("DownloadedImages"));
  // The empty path names the data folder itself, which is refused; b.txt still being there shows
  // that nothing was removed.
  EXPECT_FALSE(FileSystem::DeleteDirectory(""));
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "b.txt"));
  EXPECT_TRUE(FileSystem::List("nothing-here").empty());
}

TEST(FileSystemRootTest, DefaultRootFollowsXdgThenHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer getenv returned. Afterwards savedXdg
  // only tells whether the variable was set, so that an unset one is unset again and not left
  // empty.
  const std::string xdg = savedXdg ? savedXdg : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-example", 1);
  EXPECT_EQ(FileSystem::DefaultDataRoot(), std::filesystem::path("/tmp/xdg-example/skyrend"));
  // The XDG rules accept only absolute paths, so a relative value falls through to the folder
  // under HOME.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  const char* home = std::getenv("HOME");
  if (home) {
    EXPECT_EQ(FileSystem::DefaultDataRoot(),
              std::filesystem::path(home) / ".local" / "share" / "skyrend");
  }
  if (savedXdg) {
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}

// Only the names a write of this very file gives its temporary go; every other name stays.
TEST_F(FileSystemTest, StaleTemporariesOfOneFileAreRemovedAndOtherNamesKept) {
  ASSERT_TRUE(FileSystem::WriteAllText("Preferences.json", "{}"));
  const std::string removed[] = {".Preferences.json.a1B2c3", ".Preferences.json.ZZZZZZ"};
  // Each name misses the pattern of a dot, the file name, a dot and six letters or digits in one
  // way: five characters, seven, no leading dot, a '-', the temporary of a .bak file, 'X' for the
  // dot, and another file's name.
  const std::string kept[] = {
      ".Preferences.json.a1B2c",  ".Preferences.json.a1B2c3d",    "Preferences.json.a1B2c3",
      ".Preferences.json.a1-2c3", ".Preferences.json.bak.a1B2c3", ".Preferences.jsonXa1B2c3",
      ".Other.json.a1B2c3",
  };
  for (const std::string& name : removed) ASSERT_TRUE(FileSystem::WriteAllText(name, "torn"));
  for (const std::string& name : kept) ASSERT_TRUE(FileSystem::WriteAllText(name, "kept"));
  // The name fits the pattern, but it is a folder, so it must stay and the count must still be 2.
  ASSERT_TRUE(FileSystem::CreateDirectory(".Preferences.json.d1r2c3"));
  EXPECT_EQ(FileSystem::RemoveStaleTemporaries("Preferences.json"), 2);
  for (const std::string& name : removed) EXPECT_FALSE(FileSystem::Exists(name)) << name;
  for (const std::string& name : kept) EXPECT_TRUE(FileSystem::FileExists(name)) << name;
  EXPECT_TRUE(FileSystem::DirectoryExists(".Preferences.json.d1r2c3"));
  EXPECT_EQ(FileSystem::ReadAllText("Preferences.json"), "{}");
  EXPECT_TRUE(log_.Contains("Removed 2 unfinished write(s)"));
}

}  // namespace
}  // namespace platform
