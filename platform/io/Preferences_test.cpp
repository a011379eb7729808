/*
 * Checks Preferences through its public calls and, where the file matters, by reading or writing
 * that file directly with FileSystem. Getters answer from memory, so the tests call Reload() to
 * prove that a value really came from disk. Failed writes are simulated with the FileSystem fault
 * hook, and deleting the file shows whether a later Save() wrote at all.
 */
#include "platform/io/Preferences.h"

#include <gtest/gtest.h>

#include "platform/io/FileSystem.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace platform {
namespace {

// The state behind Preferences is static and outlives a test. Each test's own dir_ brings a
// different data folder, so the first access loads from there and values of the previous test are
// gone.
class PreferencesTest : public ::testing::Test {
 protected:
  testing_support::TempDir dir_;
  testing_support::LogCapture log_;
};

TEST_F(PreferencesTest, RoundTripThroughTheFile) {
  Preferences::SetString("current_language", "de");
  Preferences::SetInt("stage", 1234);
  Preferences::SetFloat("volume", 0.25f);
  // A whole number has to be stored as 3.0: read back as the integer 3 it would be another kind,
  // and GetFloat would return its default of 0.
  Preferences::SetFloat("whole", 3.0f);
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetString("current_language"), "de");
  EXPECT_EQ(Preferences::GetInt("stage"), 1234);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("volume"), 0.25f);
  EXPECT_FLOAT_EQ(Preferences::GetFloat("whole"), 3.0f);
  EXPECT_TRUE(Preferences::HasKey("stage"));
}

TEST_F(PreferencesTest, MissingOrOtherKindGivesDefault) {
  // The text "7" and the number 7 look alike but are never converted into each other, nor is an
  // integer read as a float.
  Preferences::SetString("text", "7");
  Preferences::SetInt("number", 7);
  EXPECT_EQ(Preferences::GetInt("text", -1), -1);
  EXPECT_EQ(Preferences::GetString("number", "none"), "none");
  EXPECT_FLOAT_EQ(Preferences::GetFloat("number", 1.5f), 1.5f);
  EXPECT_EQ(Preferences::GetString("absent", "fallback"), "fallback");
  EXPECT_FALSE(Preferences::HasKey("absent"));
}

TEST_F(PreferencesTest, UnsavedChangesAreDroppedByReloadAndDeletesPersist) {
  Preferences::SetInt("kept", 1);
  Preferences::SetInt("gone", 2);
  ASSERT_TRUE(Preferences::Save());
  // Neither this delete nor the new key below is saved, so Reload() must bring "gone" back and
  // forget "unsaved".
  Preferences::DeleteKey("gone");
  Preferences::SetInt("unsaved", 3);
  Preferences::Reload();
  EXPECT_TRUE(Preferences::HasKey("gone"));
  EXPECT_FALSE(Preferences::HasKey("unsaved"));

  Preferences::DeleteKey("gone");
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("gone"));
  EXPECT_TRUE(Preferences::HasKey("kept"));

  Preferences::DeleteAll();
  ASSERT_TRUE(Preferences::Save());
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("kept"));
}

TEST_F(PreferencesTest, DamagedFileStartsEmptyAndIsKeptAside) {
  // The brackets balance, so only the nesting depth makes this text unacceptable; the parser must
  // report an error instead of running out of stack.
  const std::string tooDeep =
      "{\"current_language\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // The cases are an object without its closing brace, valid JSON that is not an object, bytes
  // that are not JSON, and the deep nesting.
  for (const std::string& damaged : {std::string("{\"current_language\": \"de\""),
                                     std::string("[1,2]"), std::string("\x01\x02"), tooDeep}) {
    // Shortened because the last case is over 200000 characters long.
    SCOPED_TRACE(damaged.substr(0, 30));
    log_.Clear();
    // Written behind the back of Preferences, which has its state loaded already; only Reload()
    // makes it look at the file again.
    ASSERT_TRUE(FileSystem::WriteAllText(Preferences::kFileName, damaged));
    Preferences::Reload();
    EXPECT_FALSE(Preferences::HasKey("current_language"));
    EXPECT_GE(log_.Count(LogLevel::Error), 1);
    // Compared in every round, so the copy must hold the latest damaged text and not that of the
    // first round.
    EXPECT_EQ(FileSystem::ReadAllText(std::string(Preferences::kFileName) + ".damaged"), damaged);
  }
  // A damaged file must not block later saves.
  Preferences::SetInt("fresh", 1);
  EXPECT_TRUE(Preferences::Save());
}

TEST_F(PreferencesTest, FailedSaveKeepsValuesInMemoryAndOldFile) {
  Preferences::SetInt("a", 1);
  ASSERT_TRUE(Preferences::Save());
  Preferences::SetInt("a", 2);
  FileSystem::SetWriteFaultForTesting([](const std::filesystem::path&) { return true; });
  EXPECT_FALSE(Preferences::Save());
  FileSystem::SetWriteFaultForTesting(nullptr);
  // The failed write must neither lose the new value nor bring back the 1 that is still in the
  // file.
  EXPECT_EQ(Preferences::GetInt("a"), 2);
  EXPECT_TRUE(Preferences::Save());  // still dirty, so it retries
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("a"), 2);
}

TEST_F(PreferencesTest, SaveSoonWritesOnlyAtTheFlushAndSameValuesWriteNothing) {
  // Reads the file itself, past the values in memory; a missing file gives the empty string.
  auto stored = [] { return FileSystem::ReadAllText(Preferences::kFileName).value_or(""); };
  Preferences::SetInt("a", 1);
  Preferences::SaveSoon();
  EXPECT_EQ(stored(), "");
  EXPECT_TRUE(Preferences::FlushSoon());
  EXPECT_EQ(stored(), "{\"a\":1}");

  // Nothing marked: the flush leaves the file alone, even with changes in memory.
  Preferences::SetInt("a", 2);
  EXPECT_TRUE(Preferences::FlushSoon());
  EXPECT_EQ(stored(), "{\"a\":1}");
  // Writes the 2 and clears the dirty flag, so the next step starts with nothing pending.
  ASSERT_TRUE(Preferences::Save());

  // Setting what is already there is no change: the file is not written again.
  ASSERT_TRUE(FileSystem::Delete(Preferences::kFileName));
  // The file was just deleted, so it would reappear if Save() wrote anything. Memory still holds
  // the integer 2, which makes this call no change.
  Preferences::SetInt("a", 2);
  ASSERT_TRUE(Preferences::Save());
  EXPECT_FALSE(FileSystem::FileExists(Preferences::kFileName));
  // 2 and 2.0 compare equal as JSON numbers; the difference in kind alone makes this a change.
  Preferences::SetFloat("a", 2.0f);  // another kind of value is a change
  ASSERT_TRUE(Preferences::Save());
  EXPECT_EQ(stored(), "{\"a\":2.0}");

  // A Save() in between takes the marked changes along; the flush then has nothing to do.
  Preferences::SetString("b", "x");
  Preferences::SaveSoon();
  ASSERT_TRUE(Preferences::Save());
  ASSERT_TRUE(FileSystem::Delete(Preferences::kFileName));
  // The Save() above has cleared the mark, so this returns true without writing and the deleted
  // file stays away.
  EXPECT_TRUE(Preferences::FlushSoon());
  EXPECT_FALSE(FileSystem::FileExists(Preferences::kFileName));

  // A failed flush is not repeated by the next one (that would be every frame); Save() is.
  Preferences::SetString("b", "y");
  Preferences::SaveSoon();
  FileSystem::SetWriteFaultForTesting([](const std::filesystem::path&) { return true; });
  EXPECT_FALSE(Preferences::FlushSoon());
  FileSystem::SetWriteFaultForTesting(nullptr);
  // True although "y" is still unsaved: the failed flush used up its mark. The dirty flag remains,
  // which is why the Save() below writes the value.
  EXPECT_TRUE(Preferences::FlushSoon());
  EXPECT_FALSE(FileSystem::FileExists(Preferences::kFileName));
  ASSERT_TRUE(Preferences::Save());
  EXPECT_NE(stored().find("\"b\":\"y\""), std::string::npos);
}

TEST_F(PreferencesTest, ChangingTheDataFolderLoadsItsOwnFile) {
  Preferences::SetString("who", "first");
  ASSERT_TRUE(Preferences::Save());
  {
    // Creating this object switches the data folder, and its end at the closing brace switches
    // back, so each access after a switch loads that folder's file.
    testing_support::TempDir other;
    EXPECT_FALSE(Preferences::HasKey("who"));
  }
  EXPECT_EQ(Preferences::GetString("who"), "first");
}

// A kill between a write and its rename leaves a temporary holding the player's values; the
// next load removes it, whether or not the file itself was ever written.
TEST_F(PreferencesTest, LoadRemovesTemporariesOfKilledWrites) {
  // "k1LL3d" has the six letters and digits of a temporary's suffix. The lookalike has them too,
  // but after ".bak", so it belongs to another file and must survive.
  const std::string stray = ".Preferences.json.k1LL3d";
  const std::string lookalike = ".Preferences.json.bak.k1LL3d";
  // The order matters: the file saved in the second round would still be there in a later "no file
  // yet" round.
  for (bool fileWritten : {false, true}) {
    SCOPED_TRACE(fileWritten ? "file written" : "no file yet");
    if (fileWritten) {
      Preferences::SetString("playerID", "p-1");
      ASSERT_TRUE(Preferences::Save());
    }
    // The closing brace is missing, as in a torn write.
    ASSERT_TRUE(FileSystem::WriteAllText(stray, R"({"playerID":"p-1")"));
    ASSERT_TRUE(FileSystem::WriteAllText(lookalike, "kept"));
    Preferences::Reload();
    EXPECT_FALSE(FileSystem::Exists(stray));
    EXPECT_TRUE(FileSystem::FileExists(lookalike));
    // The value may come only from the real file, so the first round gives the empty default even
    // though the stray held "p-1".
    EXPECT_EQ(Preferences::GetString("playerID"), fileWritten ? "p-1" : "");
  }
}

}  // namespace
}  // namespace platform
