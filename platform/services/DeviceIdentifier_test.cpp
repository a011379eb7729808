/*
 * Checks how the device identifier is made, stored and reused, with a temporary data folder for
 * each case. One test walks through the possible contents of the identifier file; the other
 * changes folders within a single process.
 */
#include "platform/services/DeviceIdentifier.h"

#include <gtest/gtest.h>

#include "platform/io/FileSystem.h"
#include "platform/io/Preferences.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace platform {
namespace {

TEST(DeviceIdentifierTest, MadeOnceAndKeptOutsideThePreferences) {
  struct Case {
    const char* name;
    const char* stored;  // null: no file
    bool kept;           // the stored identifier is the answer
    bool warned;
  };
  const Case cases[] = {
      {"first run", nullptr, false, false},
      {"stored", "0123456789abcdef0123456789abcdef", true, false},
      {"damaged", "not an identifier", false, true},
      {"upper case", "0123456789ABCDEF0123456789ABCDEF", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    testing_support::LogCapture log;
    if (c.stored) {
      ASSERT_TRUE(FileSystem::WriteAllText("device_identifier", c.stored));
    }
    const std::string id = DeviceUniqueIdentifier();
    ASSERT_EQ(id.size(), 32u);
    // With no file the comparison is against "", which a 32-character identifier cannot equal, so
    // "first run" expects false.
    EXPECT_EQ(id == (c.stored ? c.stored : ""), c.kept);
    EXPECT_EQ(log.Contains("device identifier is unreadable"), c.warned);
    // Whether kept or newly made, the identifier returned must be the one on disk, which also
    // proves a damaged file is overwritten.
    EXPECT_EQ(FileSystem::ReadAllText("device_identifier").value_or(""), id);
    // Wiping the preferences, as a deleted account does, keeps it.
    Preferences::DeleteAll();
    EXPECT_EQ(DeviceUniqueIdentifier(), id);
  }
}

TEST(DeviceIdentifierTest, EachDeviceHasItsOwn) {
  std::string first;
  {
    testing_support::TempDir dir;
    first = DeviceUniqueIdentifier();
  }
  // The first folder's scope has ended, so an identifier remembered for it must not answer for
  // this one.
  testing_support::TempDir other;
  EXPECT_NE(DeviceUniqueIdentifier(), first);
}

}  // namespace
}  // namespace platform
